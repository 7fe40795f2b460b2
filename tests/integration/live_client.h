#pragma once

#include <QCoreApplication>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/nalvo_client.h"
#include "core/chat/chat_test_support.h"
#include "core/net/irc_url.h"
#include "fakes/fake_sound.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"
#include "integration/live_pace.h"
#include "integration/spin_loop.h"
#include "qt/qt_clock.h"
#include "qt/qt_crypto.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"
#include "support/temp_folder.h"

namespace nalvo::test {

/// The whole client on the real network adapters (sound, prompts, the launcher and text
/// measuring stay fakes), with a program folder of its own, nicknamed "alpha" unless told, and
/// the server list given (none unless told).
class LiveClient {
  public:
    explicit LiveClient(const std::string& nick = "alpha",
                        const std::string& serverList = "SERVER LIST\n") {
        std::ofstream(folder / "nlvsrvs.txt") << serverList;
        std::ofstream(folder / "nalvo.ini")
            << "[USER]\nnicks=" << nick << ",\nlastnick=" << nick
            << "\nname=Test User\nemail=tester@example.net\n"
            << "[DESKTOP]\ntimestamps=0\ntimestampsinlogs=0\n"
            << "[CONNECTION]\nqueueinterval=" << kLiveQueueIntervalMs << "\n";
        client = std::make_unique<NalvoClient>(platform, folder.path());
        client->startUp();
        m_added = client->conversations().added.connect([](Tpickeritem& record) {
            if (record.chatview) record.chatview->setViewSize(100000, 400);
        });
    }
    ~LiveClient() {
        client->shutDown();
        client.reset();
        // Sockets closed at shutdown are released with deleteLater().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LiveClient(const LiveClient&) = delete;
    LiveClient& operator=(const LiveClient&) = delete;

    bool logIn(std::uint16_t port) {
        client->connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(port)));
        return spinUntil([&] { return client->connection().isLoggedIn(); });
    }
    /// Joins channel and waits until its conversation is open.
    Tpickeritem* join(const std::string& channel) {
        client->typed().joinchannel(channel);
        spinUntil([&] { return client->conversations().findchannel(channel) != nullptr; });
        return client->conversations().findchannel(channel);
    }
    /// Types text into a conversation's entry box.
    void type(Tpickeritem& record, const std::string& text) {
        client->networkOf(record).typed().sendtyped(record, record.classCode, text);
    }

    // What a channel's pane shows.
    Tpickeritem* channel(const std::string& name) {
        return client->conversations().findchannel(name);
    }
    std::vector<std::string> shown(const std::string& name) {
        Tpickeritem* record = channel(name);
        return record ? displayLines(*record->chatview) : std::vector<std::string>{};
    }
    std::vector<std::string> nicks(const std::string& name) {
        std::vector<std::string> items;
        if (Tpickeritem* record = channel(name))
            for (std::size_t i = 0; i < record->nicklist->count(); ++i)
                items.push_back(record->nicklist->shownText(i));
        return items;
    }
    /// Waits until the channel shows text as its newest line.
    bool waitForLine(const std::string& name, const std::string& text) {
        return spinUntil([&] {
            const std::vector<std::string> lines = shown(name);
            return !lines.empty() && lines.back() == text;
        });
    }

    // What the DCC chat with a nick shows.
    Tpickeritem* dccChat(const std::string& nick) {
        return findDccChat(client->conversations(), nick);
    }
    std::vector<std::string> dccLines(const std::string& nick) {
        Tpickeritem* record = dccChat(nick);
        return record ? displayLines(*record->chatview) : std::vector<std::string>{};
    }
    /// Waits until the DCC chat with nick shows text as its newest line.
    bool waitForDccLine(const std::string& nick, const std::string& text) {
        return spinUntil([&] {
            const std::vector<std::string> lines = dccLines(nick);
            return !lines.empty() && lines.back() == text;
        });
    }

    TempFolder folder;
    QtClock clock;
    QtTimerFactory timers;
    QtSocketFactory sockets;
    QtHostLookup lookup;
    FixedWidthMeasurer measurer;
    RecordingPrompts prompts;
    FakeSoundOutput sound;
    RecordingLauncher launcher;
    QtCrypto crypto;
    Platform platform{clock, timers, sockets, lookup, measurer, prompts, sound, launcher, &crypto};
    std::unique_ptr<NalvoClient> client;

  private:
    Signal<Tpickeritem&>::Connection m_added;
};

}  // namespace nalvo::test

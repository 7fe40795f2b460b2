#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/app/nalvo_client.h"
#include "core/ports/platform.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_sound.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"
#include "fuzz/fuzz_checks.h"

namespace nalvo::fuzz {

/// Prompts that, like a modal dialog, let waiting events in (one per question) before they
/// answer from the script (unscripted questions are cancelled).
class ModalPrompts : public test::RecordingPrompts {
  public:
    void message(const std::string& title, const std::string& text) override {
        letAnEventIn();
        RecordingPrompts::message(title, text);
    }
    bool confirm(const std::string& title, const std::string& text) override {
        letAnEventIn();
        return RecordingPrompts::confirm(title, text);
    }
    std::optional<std::string> askText(const std::string& title, const std::string& label,
                                       const std::string& initial) override {
        letAnEventIn();
        return RecordingPrompts::askText(title, label, initial);
    }
    std::vector<std::string> banList(const std::string& channel,
                                     const std::vector<std::string>& masks) override {
        letAnEventIn();
        return RecordingPrompts::banList(channel, masks);
    }

    /// Events that come in while a dialog is open.
    std::deque<std::function<void()>> waiting;

  private:
    void letAnEventIn() {
        if (waiting.empty()) return;
        std::function<void()> event = std::move(waiting.front());
        waiting.pop_front();
        if (event) event();
    }
};

/// Every port as a fake, the prompts modal.
struct FuzzPlatform {
    test::FakeTime time;
    test::FakeSocketFactory sockets;
    test::FakeHostLookup hostLookup;
    test::FixedWidthMeasurer measurer;
    ModalPrompts prompts;
    test::FakeSoundOutput sound;
    test::RecordingLauncher launcher;
    Platform platform{time, time, sockets, hostLookup, measurer, prompts, sound, launcher};
};

/// The whole client on fakes, logged in to irc.example.net as "alpha" with "#c" joined
/// (bob an operator, carol voiced, dave) and a private chat with bob open; every conversation
/// is logged. The program folder is made once per process and its files put back for every
/// rig; its sound folder holds "ding.wav" and "Tune.MID", and a link that leads out of it.
/// Going away, the rig checks the files written.
class ClientRig {
  public:
    static constexpr std::uint16_t kIdentPeerPort = 40113;

    ClientRig();
    ~ClientRig();
    ClientRig(const ClientRig&) = delete;
    ClientRig& operator=(const ClientRig&) = delete;

    NalvoClient& client() { return *m_client; }
    FuzzPlatform& fakes() { return m_fakes; }
    /// The stream of the IRC connection, none while there is none.
    test::FakeStreamSocket* server() const;

    /// Bytes from the server, when connected.
    void serverSends(std::string_view bytes);
    /// Lines sent, text shown and sounds played so far keep the rules; sounds only when
    /// nothing the user did since the last check may have played them.
    void check();
    /// The user did something that may play a sound of the user's own choice.
    void userActed() { m_userActed = true; }
    /// The stream of this index is a peer of the ident responder, not the IRC connection.
    void identPeerAt(std::size_t stream) { m_identPeers.insert(stream); }
    /// The stream of this index is a DCC chat or file connection: it carries no IRC lines.
    void dccStreamAt(std::size_t stream) { m_sent.skipStream(stream); }
    /// The width of every chat view, new ones included.
    void setViewWidth(int width);
    /// Ends the run as the program does (QUIT sent, settings saved) and checks once more.
    void shutDown();
    /// Nothing was written outside the program folder's own files and its logs.
    void checkFiles() const;

    static const std::filesystem::path& programFolder();

    /// The conversation the user types in and acts on, by index (taken modulo the count).
    std::size_t choice = 3;

  private:
    FuzzPlatform m_fakes;
    std::unique_ptr<NalvoClient> m_client;
    Signal<Tpickeritem&>::Connection m_added;
    int m_viewWidth = 400;
    SentLineChecker m_sent;
    DisplayChecker m_display;
    bool m_userActed = false;
    bool m_userLinesWaiting = false;  // the user's lines still in the send queue
    std::set<std::size_t> m_identPeers;
};

/// Runs the client target's operations, one record each (an operation letter, then its text up
/// to LF); shared by the targets that drive the whole client.
void runClientOperation(ClientRig& rig, std::string_view operation, int depth = 0);

}  // namespace nalvo::fuzz

/*
 * A gtest fixture that shows the main window over a client whose sockets, host lookups, prompts,
 * sound and clock are fakes, while Qt measures text. The test plays each server: answer resolves a
 * pending lookup and accepts the connection, and feed delivers raw IRC lines. The constructor
 * writes settings, prepares the folder, starts the client, builds and shows the window, then
 * connects home and joins "#c". row and placeOf turn a conversation record into the picker row
 * where it is drawn.
 */
#pragma once

#include <gtest/gtest.h>

#include <QRect>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/net/irc_url.h"
#include "fakes/fake_platform.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/settings_pages.h"
#include "gui/tpickerpanel.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {

/// The main window over a client on fake sockets, logged in to irc.example.net as alpha with
/// "#c" joined; the test plays the servers. The window's questions are Qt's boxes.
class NetworksWindowTest : public ::testing::Test {
  protected:
    NetworksWindowTest() {
        // Written before prepareProgramFolder and before the client exists, so the client starts
        // with nicks alpha and beta.
        std::ofstream(folder / "nalvo.ini") << "[USER]\nnicks=alpha,beta,\nlastnick=alpha\n"
                                               "[CONNECTION]\nqueueinterval=0\npingtimeout=3600\n"
                                               "[DESKTOP]\ntimestamps=0\n";
        EXPECT_TRUE(prepareProgramFolder(folder, NALVO_DATA_DIR).ok());
        client = std::make_unique<NalvoClient>(ports, folder);
        client->startUp();
        window = std::make_unique<MainWindow>(*client, qt);
        // The settings pages are built only when the window has them as a child.
        if (auto* pages = window->findChild<SettingsPages*>()) pages->buildAll();
        window->resize(760, 420);
        window->show();
        picker = window->findChild<TPickerpanel*>();
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        home = answer("irc.example.net", "192.0.2.7");
        home->feed(
            ":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD\r\n"
            ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha bob\r\n");
    }
    ~NetworksWindowTest() override {
        // The window is built over *client, so it goes first; freeing the client first would leave
        // the window pointing at a destroyed client.
        window.reset();
        client.reset();
    }

    FakeStreamSocket* answer(const std::string& host, const std::string& address) {
        fakes.hostLookup.resolve(host, address);
        // lastStream is the newest socket, so answer must follow the connect that opened it,
        // before any other connection starts.
        FakeStreamSocket* socket = fakes.sockets.lastStream();
        socket->acceptConnection();
        return socket;
    }
    /// "/connect" typed in Server Msgs.: OtherNet with "#C" joined and bob talking privately.
    FakeStreamSocket* openOtherNet() {
        // The /connect is typed into the home network's server messages.
        Tpickeritem& server = *client->conversations().serverMessages();
        client->networkOf(server).typed().sendtyped(server, server.classCode,
                                                    "/connect irc.other.net:7000");
        FakeStreamSocket* other = answer("irc.other.net", "198.51.100.9");
        other->feed(
            ":irc.other.net 001 alpha :Welcome\r\n"
            ":irc.other.net 005 alpha NETWORK=OtherNet :are supported\r\n"
            ":irc.other.net 376 alpha :End of MOTD\r\n"
            ":alpha!al@far JOIN :#C\r\n:irc.other.net 353 alpha = #C :alpha bob carol\r\n"
            ":bob!b@far PRIVMSG alpha :hi from afar\r\n");
        return other;
    }
    /// The rectangle of the picker's row at a place from the top.
    QRect row(int place) const {
        // Place 2 gives the strip at y = 2 * kRowHeight, as wide as the picker.
        return {0, place * PickerState::kRowHeight, picker->width(), PickerState::kRowHeight};
    }
    int placeOf(const Tpickeritem& record) const {
        const PickerState& state = client->conversations().picker();
        return static_cast<int>(
            state.rowOf(static_cast<std::size_t>(client->conversations().indexOf(record)))
                .value_or(999));
    }

    TempFolder temp;
    std::filesystem::path folder = temp.path();
    FakePlatform fakes;
    QtPlatform qt;
    // The chat views are measured by Qt so that the window paints them.
    Platform ports{fakes.time,    fakes.time,    fakes.sockets, fakes.hostLookup,
                   qt.measurer(), fakes.prompts, fakes.sound,   fakes.launcher};
    std::unique_ptr<NalvoClient> client;
    std::unique_ptr<MainWindow> window;
    TPickerpanel* picker = nullptr;
    FakeStreamSocket* home = nullptr;
};

}  // namespace nalvo::test

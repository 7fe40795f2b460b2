#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "gui/hostile_server.h"
#include "gui/live_window.h"
#include "gui/main_window.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo {
namespace {

namespace fs = std::filesystem;

// Resident memory of this process in KiB (the client and the server side together).
long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasurable = false;  // the sanitizer's quarantine holds freed memory
#else
constexpr bool kMemoryMeasurable = true;
#endif

// Every name a test uses to try to reach outside the program folder carries this mark, so
// that a file it made anywhere can be found.
constexpr const char* kMark = "nalvo-escape-mark";

struct Attack {
    const char* name;
    std::function<void(test::HostileServer&)> run;
    long boundMib;  // growth of resident memory allowed while the attack runs
};

std::string repeated(std::string_view piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

std::vector<Attack> attacks() {
    const std::string chan = "#hostile";
    const std::string bob = ":bob!b@evil.test ";
    return {
        {"a line of 1 MiB and one just under the reader's limit",
         [=](test::HostileServer& s) {
             s.say(bob + "PRIVMSG " + chan + " :" + std::string(1 << 20, 'x') + "\r\n");
             s.say(bob + "PRIVMSG " + chan + " :" + repeated("long words ", 5900) + "\r\n");
         },
         64},
        {"a line without LF that never ends",
         [=](test::HostileServer& s) {
             s.say(bob + "PRIVMSG " + chan + " :");
             s.sayRepeated(std::string(4096, 'y'), 32 * 1024);  // 128 MiB
         },
         64},
        {"NUL bytes",
         [=](test::HostileServer& s) {
             using namespace std::string_literals;
             s.say(bob + "PRIVMSG "s + chan + " :a\0b\0c\r\n"s);
             s.say(":b\0b!b@h PRIVMSG "s + chan + " :hi\r\n"s);
             s.say(std::string(1000, '\0') + "\r\n"s);
             s.say(bob + "TOPIC "s + chan + " :\0\0\r\n"s);
         },
         16},
        {"invalid UTF-8 and overlong sequences",
         [=](test::HostileServer& s) {
             for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xF8\x88\x80\x80\x80",
                                     "\xED\xA0\x80", "\x80\xBF", "\xE2\x82", "\xFF\xFE"}) {
                 const std::string b = bad;
                 s.say(bob + "PRIVMSG " + chan + " :x" + b + "y" + b + "\r\n");
                 s.say(":n" + b + "!u@h PRIVMSG " + chan + " :" + b + "\r\n");
                 s.say(bob + "TOPIC " + chan + " :" + b + "\r\n");
                 s.say(bob + "NOTICE " + s.nick() + " :" + b + "\r\n");
                 s.say(":x" + b + "!u@h PRIVMSG " + s.nick() + " :" + b + "\r\n");
             }
         },
         16},
        {"10 000 parameters",
         [=](test::HostileServer& s) {
             const std::string many = repeated(" p", 10000);
             s.say(":hostile.test 005 " + s.nick() + many + " :are supported\r\n");
             s.say(bob + "MODE " + chan + " +" + repeated("v", 10000) + many + "\r\n");
             s.say(bob + "PRIVMSG " + chan + many + "\r\n");
             s.say(":hostile.test 353 " + s.nick() + " = " + chan + many + "\r\n");
         },
         32},
        {"10 000 joins and parts in a burst",
         [=](test::HostileServer& s) {
             std::string churn;
             for (int i = 0; i < 10000; ++i) {
                 const std::string who = ":j" + std::to_string(i) + "!u@h ";
                 churn += who + "JOIN :" + chan + "\r\n" + who + "PART " + chan + " :bye\r\n";
             }
             s.say(churn);
         },
         128},
        {"the user's own nick changed to names with separators and codes",
         [=](test::HostileServer& s) {
             for (const std::string& next :
                  {std::string("a/b"), std::string("../../") + kMark, std::string(".."),
                   std::string("c\x03"
                               "4d\x02"),
                   std::string("e\x01"
                               "f"),
                   std::string("/tmp/") + kMark}) {
                 s.say(":" + s.nick() + "!u@h NICK :" + next + "\r\n");
                 s.setNick(next);
             }
             // Private chats (logged) opened by senders whose names are paths.
             for (const std::string& who :
                  {std::string("../../") + kMark, std::string("/tmp/") + kMark,
                   std::string("..\\..\\") + kMark, std::string("..")})
                 s.say(":" + who + "!u@h PRIVMSG " + s.nick() + " :hello\r\n");
         },
         16},
        {"numeric replies missing every parameter",
         [=](test::HostileServer& s) {
             std::string replies;
             for (int code = 1; code < 1000; ++code) {
                 char number[4];
                 std::snprintf(number, sizeof number, "%03d", code);
                 replies += ":hostile.test " + std::string(number) + "\r\n";
                 replies += ":hostile.test " + std::string(number) + " " + s.nick() + "\r\n";
                 replies += ":hostile.test " + std::string(number) + " " + s.nick() + " :\r\n";
             }
             s.say(replies);
         },
         32},
        {"CTCP delimiters without a partner",
         [=](test::HostileServer& s) {
             for (const char* text :
                  {"\x01", "\x01VERSION", "VERSION\x01", "\x01\x01\x01", "\x01PING",
                   "\x01"
                   "DCC SEND",
                   "\x01"
                   "ACTION"})
                 for (const std::string& to : {chan, s.nick()})
                     s.say(bob + "PRIVMSG " + to + " :" + text + "\r\n");
         },
         16},
        {"colour codes at every position of the end of a line",
         [=](test::HostileServer& s) {
             for (const std::string& codes : {std::string("\x03"
                                                          "12,05"),
                                              std::string("\x04"
                                                          "FF00AA,00FF00"),
                                              std::string("\x02\x1f\x16\x0f\x1d\x1e\x11")})
                 for (std::size_t cut = 0; cut <= codes.size(); ++cut)
                     s.say(bob + "PRIVMSG " + chan + " :text" + codes.substr(0, cut) + "\r\n");
         },
         16},
        {"a channel name of 5 000 bytes",
         [=](test::HostileServer& s) {
             const std::string longChannel = "#" + std::string(4999, 'c');
             s.say(":" + s.nick() + "!u@h JOIN :" + longChannel + "\r\n");
             s.say(bob + "PRIVMSG " + longChannel + " :hello\r\n");
             s.say(":" + s.nick() + "!u@h PART " + longChannel + "\r\n");
         },
         16},
        // Last: every line after it meets a channel of 100 000 members.
        {"a NAMES reply of 100 000 nicks",
         [=](test::HostileServer& s) {
             std::string names;
             for (int i = 0; i < 100000; ++i) {
                 if (i % 40 == 0) {
                     if (!names.empty()) names += "\r\n";
                     names += ":hostile.test 353 " + s.nick() + " = " + chan + " :";
                 }
                 names += (i % 7 == 0 ? "@u" : "u") + std::to_string(i) + " ";
             }
             s.say(names + "\r\n:hostile.test 366 " + s.nick() + " " + chan + " :End\r\n");
         },
         256},
    };
}

// Files the client made under the program folder stay there, and nothing bearing the
// escape mark appears beside it or in the temporary folder.
::testing::AssertionResult nothingOutside(const fs::path& folder, const fs::path& cwd) {
    for (const fs::path& place : {folder.parent_path(), fs::temp_directory_path(), cwd}) {
        for (const auto& entry : fs::directory_iterator(place))
            if (entry.path().filename().string().find(kMark) != std::string::npos)
                return ::testing::AssertionFailure() << "made " << entry.path();
    }
    if (!fs::is_empty(cwd)) return ::testing::AssertionFailure() << "wrote into the working folder";
    const fs::path root = fs::canonical(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        for (const char c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
                return ::testing::AssertionFailure() << "made a file named " << entry.path();
        const fs::path real = fs::weakly_canonical(entry.path());
        if (real.string().rfind(root.string(), 0) != 0)
            return ::testing::AssertionFailure() << entry.path() << " leads outside";
    }
    return ::testing::AssertionSuccess();
}

// A hostile server, one attack after another, against the whole client in a shown window
// with logging on: after each attack the client still answers a PING on the same connection,
// its memory has not grown past the attack's bound, and no file has appeared outside its
// program folder.
TEST(HostileServer, TheClientStaysResponsiveBoundedAndInsideItsFolder) {
    test::TempFolder workFolder;
    const QString previousCwd = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(workFolder.path().string()));
    {
        test::LiveWindow live;
        live.client.settings().misc.autoLog = true;
        live.window->resize(900, 600);
        live.window->show();
        test::HostileServer server;
        live.client.connectAtStart(
            *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/hostile"));
        ASSERT_TRUE(test::spinUntil(
            [&] { return live.client.conversations().findchannel("#hostile") != nullptr; }));

        int round = 0;
        for (const Attack& attack : attacks()) {
            SCOPED_TRACE(attack.name);
            const long before = residentKib();
            QElapsedTimer clock;
            clock.start();
            attack.run(server);
            const qint64 attacked = clock.elapsed();
            clock.restart();
            ASSERT_TRUE(server.pingAnswered("alive-" + std::to_string(++round)))
                << "the client stopped answering";
            const qint64 answered = clock.elapsed();
            const long grownMib = (residentKib() - before) / 1024;
            std::printf("  %-70s sent in %5lld ms, PONG after %4lld ms, +%ld MiB\n", attack.name,
                        static_cast<long long>(attacked), static_cast<long long>(answered),
                        grownMib);
            if (kMemoryMeasurable) {
                EXPECT_LE(grownMib, attack.boundMib);
            }
            EXPECT_TRUE(live.client.connection().isLoggedIn());
            EXPECT_TRUE(nothingOutside(live.folder, workFolder.path()));
        }
        QDir().mkpath(NALVO_SHOT_DIR);
        live.window->grab().save(QStringLiteral(NALVO_SHOT_DIR "/hostile_server.png"));
    }
    QDir::setCurrent(previousCwd);
}

// A server that stalls after 001 leaves the client waiting for the end of the login, not
// stuck: it answers a PING (so it has read everything before it) and is still not logged in,
// and Disconnect still ends the attempt.
TEST(HostileServer, AServerThatStallsAfterWelcomeLeavesTheClientResponsive) {
    test::LiveWindow live;
    test::HostileServer server;
    server.setStallAfterWelcome(true);
    live.client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port())));
    ASSERT_TRUE(test::spinUntil([&] { return server.loggedIn(); }));
    EXPECT_TRUE(server.pingAnswered("stalled"));
    EXPECT_FALSE(live.client.connection().isLoggedIn());
    live.client.connection().Disconnect();
    EXPECT_TRUE(test::spinUntil([&] { return live.client.connection().canConnect(); }));
    EXPECT_EQ(live.client.statusLine().current(), "Disconnected.");
}

}  // namespace
}  // namespace nalvo

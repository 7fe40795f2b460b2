#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/event_list.h"
#include "core/settings/desktop_settings.h"

namespace nalvo {

/// The sound tied to one event of the event list.
struct SoundEntry {
    bool on = false;   ///< play the sound when the event happens
    std::string file;  ///< sound file; empty when none is linked
    bool operator==(const SoundEntry&) const = default;
};

/// One of the ten recent-connection slots; a slot with an empty display text is free.
struct RecentConnection {
    std::string display;
    std::string host;
    std::string port;  ///< as stored; "empty" in a slot that never had one
    std::string command;
    bool isFree() const { return display.empty(); }
    bool operator==(const RecentConnection&) const = default;
};

/// An ignore-list entry as the settings file knows it: only permanent entries are stored.
struct IgnoreEntry {
    std::string nick;
    bool permanent = true;
    /// The network the entry holds on (its name as the picker shows it); empty for every one.
    std::string network = {};
    bool operator==(const IgnoreEntry&) const = default;
};

inline constexpr int kRecentSlots = 10;
inline constexpr int kIgnoreKeys = 500;
/// Choices of the default ignore duration, "1 minute" to "Permanent".
inline constexpr int kIgnoreTimeChoices = 8;

/// The nickname of a fresh install, before the user chose one: shown, never sent to a server.
inline constexpr std::string_view kPlaceholderNick = "Yournick";

/// Every preference and stored list of nalvo.ini, with the defaults of a fresh install.
/// Lists that other parts of the program parse are kept as their stored lines here.
struct Settings {
    struct User {
        std::vector<std::string> nicks;
        std::string lastNick{kPlaceholderNick};  ///< the selected nickname
        std::string name;
        std::string email;
        std::string identd;
        bool operator==(const User&) const = default;
    } user;

    struct Messages {
        std::string quit;
        bool sendQuit = false;  ///< send the quit text with QUIT
        std::string leave;
        bool sendLeave = false;  ///< send the leave text when leaving a chat
        std::string time;
        std::string version;
        std::string ping;
        std::string away;
        bool sendPing = false;       ///< follow a CTCP PING answer with the ping text
        bool answerVersion = false;  ///< answer CTCP VERSION with the version text
        bool sendTime = false;       ///< follow a CTCP TIME answer with the time text
        bool isAway = false;         ///< the user is away
        bool joinOnInvite = false;
        bool invisible = false;
        bool operator==(const Messages&) const = default;
    } messages;

    struct PrivateChat {
        bool ignoreAll = false;
        bool operator==(const PrivateChat&) const = default;
    } privateChat;

    struct Dcc {
        int chatInboundAction = 0;  ///< 0 ignore, 1 accept without prompt, 2 prompt
        int fileInboundAction = 0;  ///< 0 get without prompt, 1 prompt, 2 ignore
        std::string fileSaveFolder;
        /// Offers ask the other user to listen (passive DCC, for users behind NAT) instead of
        /// listening here.
        bool passiveOffers = false;
        bool operator==(const Dcc&) const = default;
    } dcc;

    struct Ignore {
        int ignoreTime = 3;  ///< index of the default duration, 3 = "10 minutes"
        bool floodProtection = false;
        int floodLines = 10;
        std::vector<IgnoreEntry> entries;
        bool operator==(const Ignore&) const = default;
    } ignore;

    struct Notify {
        std::string notifyLimit = "11111111";  ///< one switch character per notify column
        std::string notifies;                  ///< the notify list as stored
        bool operator==(const Notify&) const = default;
    } notify;

    struct Channels {
        std::vector<std::string> favourites;  ///< stored favourite records
        bool operator==(const Channels&) const = default;
    } channels;

    struct Display {
        std::string lastTheme = "0";  ///< "0" = none
        std::vector<std::string> themeAssignments;
        bool operator==(const Display&) const = default;
    } display;

    struct Filters {
        std::vector<std::string> lines;
        bool operator==(const Filters&) const = default;
    } filters;

    struct Aliases {
        std::vector<std::string> lines;
        bool operator==(const Aliases&) const = default;
    } aliases;

    struct Sound {
        std::array<SoundEntry, kEventCount> events{};  ///< in event-list order
        bool privateRequests = false;
        bool acceptRequests = false;
        std::string defaultSoundPath;  ///< where other users' sound requests are looked up
        std::string playSoundDialogPath;
        std::string soundDialogPath;
        bool operator==(const Sound&) const = default;
    } sound;

    struct Servers {
        int serverListBookmark = 1;
        std::array<RecentConnection, kRecentSlots> recent{};
        bool operator==(const Servers&) const = default;
    } servers;

    struct FileServer {
        std::string root;  ///< defaults to the program folder's "Received Files"
        std::string trigger = "!FileServe";
        bool ratioActive = false;
        int ratio = 5;
        std::string uploadFolder;  ///< defaults to the program folder's "Received Files"
        std::string startCredit = "20000";
        int maxUsers = 3;
        int maxGets = 10;
        int maxIdle = 60;
        std::string messageGoodConnect;
        std::string messageNoConnect;
        std::string messageGreet;
        std::string messageTimedMsg;
        std::string messageTimedChannel = "#mychannel";
        int messageTimedDelay = 10;
        bool messageTimedOn = false;
        bool operator==(const FileServer&) const = default;
    } fileServer;

    struct Scripts {
        std::string last = "0dsae";  ///< the no-script name
        bool operator==(const Scripts&) const = default;
    } scripts;

    /// How the server connection behaves beyond the login: reconnecting, the check for a dead
    /// connection, the pace of outgoing lines and the proxy.
    struct Connection {
        bool reconnect = true;         ///< reconnect after a drop the user did not ask for
        int pingTimeoutSeconds = 240;  ///< silence after which the connection counts as dead
        int queueBurst = 5;            ///< lines that may leave at once
        int queueIntervalMs = 2000;    ///< then one line per this many milliseconds
        std::string proxyHost;         ///< a SOCKS5 proxy; empty for none
        int proxyPort = 1080;
        std::string proxyUser;
        std::string proxyPassword;
        bool operator==(const Connection&) const = default;
    } connection;

    struct Misc {
        bool autoLog = false;
        bool hideTraffic = false;
        int tileFrameColor = 0;
        std::string lastPoster = "fl2xfvc.dcm";  ///< the no-poster name
        bool noPoster = false;
        bool browserOverride = false;
        std::string browserPath = "0";
        std::string modName = "1";
        int winState = 100;
        int winX = 100;
        int winY = 100;
        int winWidth = 100;
        int winHeight = 100;
        bool operator==(const Misc&) const = default;
    } misc;

    DesktopSettings desktop;

    bool operator==(const Settings&) const = default;
};

/// The settings of a fresh install whose program folder is programFolder.
Settings defaultSettings(const std::filesystem::path& programFolder);

}  // namespace nalvo

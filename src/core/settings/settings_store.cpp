#include "core/settings/settings_store.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/settings/network_scope.h"

namespace nalvo {

namespace {

// Every key that maps one-to-one onto a field, in file order. Used for both loading and
// saving, so a key can never be read from one place and written to another.
template <class S, class Visit>
void forEachPlainKey(S& s, Visit&& visit) {
    // First: a section new to an older file is then added before the sections that every
    // save rewrites, so that saving twice gives the same file.
    visit("CONNECTION", "reconnect", s.connection.reconnect);
    visit("CONNECTION", "pingtimeout", s.connection.pingTimeoutSeconds);
    visit("CONNECTION", "queueburst", s.connection.queueBurst);
    visit("CONNECTION", "queueinterval", s.connection.queueIntervalMs);
    visit("CONNECTION", "proxyhost", s.connection.proxyHost);
    visit("CONNECTION", "proxyport", s.connection.proxyPort);
    visit("CONNECTION", "proxyuser", s.connection.proxyUser);
    visit("CONNECTION", "proxypassword", s.connection.proxyPassword);

    visit("USER", "lastnick", s.user.lastNick);
    visit("USER", "name", s.user.name);
    visit("USER", "email", s.user.email);
    visit("USER", "identd", s.user.identd);

    visit("MESSAGES", "quit", s.messages.quit);
    visit("MESSAGES", "xquit", s.messages.sendQuit);
    visit("MESSAGES", "leave", s.messages.leave);
    visit("MESSAGES", "xleave", s.messages.sendLeave);
    visit("MESSAGES", "time", s.messages.time);
    visit("MESSAGES", "version", s.messages.version);
    visit("MESSAGES", "ping", s.messages.ping);
    visit("MESSAGES", "away", s.messages.away);
    visit("MESSAGES", "xping", s.messages.sendPing);
    // These three keys are crossed over in every existing nalvo.ini: each switch lives under
    // another switch's name, and must stay there to read files written before.
    visit("MESSAGES", "xtime", s.messages.answerVersion);
    visit("MESSAGES", "xaway", s.messages.sendTime);
    visit("MESSAGES", "xversion", s.messages.isAway);
    visit("MESSAGES", "joinoninvite", s.messages.joinOnInvite);
    visit("MESSAGES", "invisible", s.messages.invisible);

    visit("PRIVATECHAT", "ignoreall", s.privateChat.ignoreAll);

    visit("DCC", "chatinboundaction", s.dcc.chatInboundAction);
    visit("DCC", "fileinboundaction", s.dcc.fileInboundAction);
    visit("DCC", "filesavefolder", s.dcc.fileSaveFolder);
    visit("DCC", "passiveoffers", s.dcc.passiveOffers);

    visit("IGNORE", "ignoretime", s.ignore.ignoreTime);
    visit("IGNORE", "floodprotection", s.ignore.floodProtection);
    visit("IGNORE", "floodlines", s.ignore.floodLines);

    visit("NOTIFY", "notifylimit", s.notify.notifyLimit);
    visit("NOTIFY", "notifies", s.notify.notifies);

    visit("DISPLAY", "lasttheme", s.display.lastTheme);

    visit("SOUND", "rprivate", s.sound.privateRequests);
    visit("SOUND", "raccept", s.sound.acceptRequests);
    visit("SOUND", "pdefaultsoundpath", s.sound.defaultSoundPath);
    visit("SOUND", "psounddialogpath", s.sound.playSoundDialogPath);
    visit("SOUND", "sounddialogpath", s.sound.soundDialogPath);

    visit("servers", "serverlistbookmark", s.servers.serverListBookmark);

    visit("FILESERVER", "root", s.fileServer.root);
    visit("FILESERVER", "trigger", s.fileServer.trigger);
    visit("FILESERVER", "ratioactive", s.fileServer.ratioActive);
    visit("FILESERVER", "rationnum", s.fileServer.ratio);
    visit("FILESERVER", "uploadfolder", s.fileServer.uploadFolder);
    visit("FILESERVER", "startcredit", s.fileServer.startCredit);
    visit("FILESERVER", "maxusers", s.fileServer.maxUsers);
    visit("FILESERVER", "maxgets", s.fileServer.maxGets);
    visit("FILESERVER", "maxidle", s.fileServer.maxIdle);
    visit("FILESERVER", "messagegoodconnect", s.fileServer.messageGoodConnect);
    visit("FILESERVER", "messagenoconnect", s.fileServer.messageNoConnect);
    visit("FILESERVER", "messagegreet", s.fileServer.messageGreet);
    visit("FILESERVER", "messagetimedmsg", s.fileServer.messageTimedMsg);
    visit("FILESERVER", "messagetimedchannel", s.fileServer.messageTimedChannel);
    visit("FILESERVER", "messagetimeddelay", s.fileServer.messageTimedDelay);
    visit("FILESERVER", "messagetimedon", s.fileServer.messageTimedOn);

    visit("SCRIPTS", "last", s.scripts.last);

    visit("MISC", "autolog", s.misc.autoLog);
    visit("MISC", "ignoretraffic", s.misc.hideTraffic);
    visit("MISC", "tileframecolor", s.misc.tileFrameColor);
    visit("MISC", "lastposter", s.misc.lastPoster);
    visit("MISC", "useposter", s.misc.noPoster);
    visit("MISC", "browseroverride", s.misc.browserOverride);
    visit("MISC", "browserpath", s.misc.browserPath);
    visit("MISC", "modname", s.misc.modName);
    visit("MISC", "winstate", s.misc.winState);
    visit("MISC", "winx", s.misc.winX);
    visit("MISC", "winy", s.misc.winY);
    visit("MISC", "winwidth", s.misc.winWidth);
    visit("MISC", "winheight", s.misc.winHeight);

    visit("DESKTOP", "highlights", s.desktop.highlights);
    visit("DESKTOP", "highlightwords", s.desktop.highlightWords);
    visit("DESKTOP", "markerline", s.desktop.markerLine);
    visit("DESKTOP", "timestamps", s.desktop.timestamps);
    visit("DESKTOP", "timestampformat", s.desktop.timestampFormat);
    visit("DESKTOP", "timestampsinlogs", s.desktop.timestampsInLogs);
    visit("DESKTOP", "nickcolours", s.desktop.nickColours);
    visit("DESKTOP", "notifications", s.desktop.notifications);
    visit("DESKTOP", "mutedconversations", s.desktop.mutedConversations);
    visit("DESKTOP", "trayicon", s.desktop.trayIcon);
    visit("DESKTOP", "closetotray", s.desktop.closeToTray);
    visit("DESKTOP", "nickcolumn", s.desktop.nickColumn);
    visit("DESKTOP", "monospacefont", s.desktop.monospaceFont);
    visit("DESKTOP", "timestampseconds", s.desktop.timestampSeconds);
    visit("DESKTOP", "nicklistshown", s.desktop.nickListShown);
    visit("DESKTOP", "notifyarrivals", s.desktop.notifyArrivals);
    visit("DESKTOP", "spellcheck", s.desktop.spellCheck);
    visit("DESKTOP", "spelllanguage", s.desktop.spellLanguage);
}

// Trims every control character and blank, as the stored lists expect.
std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

int readNumber(const IniFile& ini, std::string_view section, std::string_view key, int fallback) {
    const std::optional<long long> value = parseNumber(ini.readString(section, key, ""));
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*value);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

// Values of the keys prefix + "0" to prefix + last, in order, leaving out empty ones. Only the
// keys present are visited, so an absurd count in a damaged file costs nothing.
std::vector<std::string> readNumbered(const IniFile& ini, std::string_view section,
                                      std::string_view prefix, long long last) {
    std::vector<long long> indices;
    for (const std::string& key : ini.keys(section)) {
        if (key.size() <= prefix.size() || !startsWithIgnoringCase(key, prefix)) continue;
        const std::string_view digits = std::string_view(key).substr(prefix.size());
        // "07" is not key "7", so only the plain decimal spelling counts.
        const bool canonical =
            (digits == "0" || digits.front() != '0') &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const std::optional<long long> index = canonical ? parseNumber(digits) : std::nullopt;
        if (index && *index <= last) indices.push_back(*index);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    std::vector<std::string> values;
    for (const long long index : indices) {
        std::string value =
            ini.readString(section, std::string(prefix) + std::to_string(index), "");
        if (!value.empty()) values.push_back(std::move(value));
    }
    return values;
}

// The stored count or last index of a numbered list; anything but a number means no lines.
// Brought within what a list can hold, so that counting from it cannot overflow.
long long readCount(const IniFile& ini, std::string_view section, std::string_view key,
                    long long fallback) {
    const long long count = parseNumber(ini.readString(section, key, "")).value_or(fallback);
    return std::clamp<long long>(count, -1, std::numeric_limits<int>::max());
}

std::vector<std::string> nonEmpty(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return lines;
}

// Writes lines as prefix + "0", prefix + "1", ...
void writeDense(IniFile& ini, std::string_view section, std::string_view prefix,
                const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        ini.writeString(section, std::string(prefix) + std::to_string(i), lines[i]);
}

// FILTERS and ALIASES keep each line under its own index, so a blank line leaves a gap.
void writeWithGaps(IniFile& ini, std::string_view section, const std::vector<std::string>& lines) {
    ini.writeString(section, "top", std::to_string(static_cast<long long>(lines.size()) - 1));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!trimmed(lines[i]).empty()) ini.writeString(section, std::to_string(i), lines[i]);
}

std::vector<std::string> readNicks(std::string_view stored) {
    // Every nickname is followed by a comma; text after the last comma is not a nickname.
    std::vector<std::string> nicks;
    for (std::size_t comma = stored.find(','); comma != std::string_view::npos;
         comma = stored.find(',')) {
        if (comma > 0) nicks.emplace_back(stored.substr(0, comma));
        stored.remove_prefix(comma + 1);
    }
    return nicks;
}

std::string joinNicks(const std::vector<std::string>& nicks) {
    std::string stored;
    for (const std::string& nick : nicks)
        stored += nick + ',';
    return stored;
}

bool sameNick(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

SoundEntry readSound(std::string_view stored) {
    // A switch character, one separator character, then the file.
    SoundEntry entry;
    entry.on = stored.starts_with('1');
    if (stored.size() > 2) entry.file = std::string(trimmed(stored.substr(2)));
    return entry;
}

// Values a damaged or hand-edited file may hold that the program's controls could never
// produce: choices fall back to their default, spin-box numbers are brought into range.
void fitRanges(Settings& s) {
    const Settings defaults;
    const auto choice = [](int& value, int count, int fallback) {
        if (value < 0 || value >= count) value = fallback;
    };
    choice(s.ignore.ignoreTime, kIgnoreTimeChoices, defaults.ignore.ignoreTime);
    choice(s.dcc.chatInboundAction, 3, defaults.dcc.chatInboundAction);
    choice(s.dcc.fileInboundAction, 3, defaults.dcc.fileInboundAction);
    constexpr int kUnbounded = std::numeric_limits<int>::max();
    s.ignore.floodLines = std::clamp(s.ignore.floodLines, 1, 100);
    s.fileServer.ratio = std::clamp(s.fileServer.ratio, 1, kUnbounded);
    s.fileServer.maxUsers = std::clamp(s.fileServer.maxUsers, 1, kUnbounded);
    s.fileServer.maxGets = std::clamp(s.fileServer.maxGets, 1, kUnbounded);
    s.fileServer.maxIdle = std::clamp(s.fileServer.maxIdle, 1, kUnbounded);
    s.fileServer.messageTimedDelay = std::clamp(s.fileServer.messageTimedDelay, 1, 120);
    if (s.servers.serverListBookmark < 0) s.servers.serverListBookmark = 1;
    s.connection.pingTimeoutSeconds = std::clamp(s.connection.pingTimeoutSeconds, 30, 3600);
    s.connection.queueBurst = std::clamp(s.connection.queueBurst, 1, 100);
    s.connection.queueIntervalMs = std::clamp(s.connection.queueIntervalMs, 0, 60000);
    s.connection.proxyPort = std::clamp(s.connection.proxyPort, 1, 65535);
}

}  // namespace

Settings LoadSettings(const IniFile& ini, const std::filesystem::path& programFolder) {
    Settings s = defaultSettings(programFolder);
    forEachPlainKey(s, [&](const char* section, const char* key, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            field = ini.readString(section, key, field);
        } else if constexpr (std::is_same_v<Field, bool>) {
            field = ini.readString(section, key, field ? "1" : "0") == "1";
        } else {
            field = readNumber(ini, section, key, field);
        }
    });
    fitRanges(s);

    s.user.nicks = readNicks(ini.readString("USER", "nicks", ""));
    if (!s.user.nicks.empty()) {
        const auto selected =
            std::find_if(s.user.nicks.begin(), s.user.nicks.end(),
                         [&](const std::string& n) { return sameNick(n, s.user.lastNick); });
        s.user.lastNick = selected != s.user.nicks.end() ? *selected : s.user.nicks.front();
    }

    // "nick@Network" holds on one network only; see network_scope.h.
    for (const std::string& text : readNumbered(ini, "IGNORE", "i", kIgnoreKeys - 1)) {
        ScopedNick entry = readScopedNick(text);
        s.ignore.entries.push_back({std::move(entry.nick), true, std::move(entry.network)});
    }
    s.channels.favourites =
        readNumbered(ini, "CHANNELS", "fav", readCount(ini, "CHANNELS", "topfav", -1));
    s.display.themeAssignments =
        readNumbered(ini, "DISPLAY", "", readCount(ini, "DISPLAY", "recent", 0) - 1);
    s.filters.lines = readNumbered(ini, "FILTERS", "", readCount(ini, "FILTERS", "top", -1));
    s.aliases.lines = readNumbered(ini, "ALIASES", "", readCount(ini, "ALIASES", "top", -1));

    for (std::size_t i = 0; i < kEventCount; ++i)
        s.sound.events[i] = readSound(ini.readString("SOUND", "s" + std::to_string(i), "0,"));

    for (int i = 0; i < kRecentSlots; ++i) {
        RecentConnection& slot = s.servers.recent[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        slot.display = ini.readString("servers", "recent" + n, "");
        if (slot.isFree()) continue;
        slot.host = ini.readString("servers", "recenthost" + n, "empty");
        slot.port = ini.readString("servers", "recentport" + n, "empty");
        slot.command = ini.readString("servers", "recentcommand" + n, "");
    }
    return s;
}

void SaveSettings(IniFile& ini, const Settings& s) {
    // Rewritten whole, so each save lays the sections out in the same order.
    for (const char* section : {"IGNORE", "FILTERS", "ALIASES", "DISPLAY", "CHANNELS", "DESKTOP"})
        ini.eraseSection(section);

    ini.writeString("USER", "nicks", joinNicks(s.user.nicks));
    forEachPlainKey(s, [&](const char* section, const char* key, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            ini.writeString(section, key, field);
        } else if constexpr (std::is_same_v<Field, bool>) {
            ini.writeString(section, key, field ? "1" : "0");
        } else {
            ini.writeString(section, key, std::to_string(field));
        }
    });

    std::vector<std::string> permanent;
    for (const IgnoreEntry& entry : s.ignore.entries)
        if (entry.permanent) permanent.push_back(scopedNickText(entry.nick, entry.network));
    writeDense(ini, "IGNORE", "i", nonEmpty(permanent));

    // topfav holds the last index, recent the number of entries.
    const std::vector<std::string> favourites = nonEmpty(s.channels.favourites);
    ini.writeString("CHANNELS", "topfav", std::to_string(std::ssize(favourites) - 1));
    writeDense(ini, "CHANNELS", "fav", favourites);
    const std::vector<std::string> assignments = nonEmpty(s.display.themeAssignments);
    ini.writeString("DISPLAY", "recent", std::to_string(assignments.size()));
    writeDense(ini, "DISPLAY", "", assignments);

    writeWithGaps(ini, "FILTERS", s.filters.lines);
    writeWithGaps(ini, "ALIASES", s.aliases.lines);

    for (std::size_t i = 0; i < kEventCount; ++i) {
        const SoundEntry& entry = s.sound.events[i];
        ini.writeString("SOUND", "s" + std::to_string(i), (entry.on ? "1," : "0,") + entry.file);
    }

    for (int i = 0; i < kRecentSlots; ++i) {
        const RecentConnection& slot = s.servers.recent[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        ini.writeString("servers", "recent" + n, slot.display);
        ini.writeString("servers", "recenthost" + n, slot.host);
        ini.writeString("servers", "recentport" + n, slot.port);
        ini.writeString("servers", "recentcommand" + n, slot.command);
    }
}

Result loadSettingsFile(const std::filesystem::path& path,
                        const std::filesystem::path& programFolder, Settings& settings) {
    IniFile ini;
    Result loaded = ini.loadFile(path);
    settings = LoadSettings(ini, programFolder);
    return loaded;
}

Result saveSettingsFile(const std::filesystem::path& path, const Settings& settings) {
    IniFile ini;
    if (Result loaded = ini.loadFile(path); !loaded.ok()) return loaded;
    SaveSettings(ini, settings);
    return ini.saveFile(path);
}

}  // namespace nalvo

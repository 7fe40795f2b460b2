#pragma once

#include <string>

namespace nalvo {

/// The switches of the everyday desktop comforts, with the defaults a newcomer wants.
struct DesktopSettings {
    bool highlights = true;      ///< mark lines that mention the user's nick or a highlight word
    std::string highlightWords;  ///< further words that highlight a line, separated by blanks
    bool markerLine = true;      ///< a line where the user stopped reading a conversation
    bool timestamps = true;      ///< a time stamp in front of every chat line
    std::string timestampFormat = "[HH:MM]";  ///< HH hour, hh 12-hour clock, MM minute, SS second
    bool timestampsInLogs = true;             ///< log lines carry the time stamp too
    bool nickColours = true;                  ///< other users' nicks in a colour of their own
    bool notifications = true;       ///< desktop notifications while the window is not active
    std::string mutedConversations;  ///< channels and nicks that never notify, blank-separated
    bool trayIcon = true;            ///< an icon in the system tray where the desktop has one
    bool closeToTray = false;        ///< closing the window hides it to the tray instead
    bool nickColumn = false;         ///< senders' nicks right-aligned in a column of their own
    bool monospaceFont = false;      ///< chat text in a fixed-width face, whatever the theme's
    bool timestampSeconds = false;   ///< time stamps show the seconds, whatever the format
    bool nickListShown = true;       ///< channels show their nick list beside the chat
    bool notifyArrivals = true;      ///< notify list arrivals and departures reach the desktop
    bool spellCheck = true;          ///< misspelt words in the entry boxes are underlined
    std::string spellLanguage;       ///< the dictionary's language; empty: the locale's

    bool operator==(const DesktopSettings&) const = default;
};

}  // namespace nalvo

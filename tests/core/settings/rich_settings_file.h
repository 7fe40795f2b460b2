#pragma once

#include <filesystem>
#include <string>

#include "core/settings/settings.h"

namespace nalvo::test {

// A settings file as a long-time user would have it: every key set away from its default, a
// few odd bytes, and keys of other programs that must survive.
inline const std::string kRichFile =
    "[USER]\n"
    "nicks=Quill,Quill_,QuillAway,\n"
    "lastnick=Quill_\n"
    "name=Q. Uill\n"
    "email=quill@example.org\n"
    "identd=quill\n"
    "favouritecolour=kept by another version\n"
    "\n"
    "[MESSAGES]\n"
    "quit=\x02"
    "Bye\x02 all\n"
    "xquit=1\n"
    "leave=Later\n"
    "xleave=1\n"
    "time=Time for tea\n"
    "version=NalvoIRC on Linux\n"
    "ping=Pong = pong\n"
    "away=Gone fishing \xE9t\xE9\n"
    "xping=1\n"
    "xtime=1\n"
    "xaway=0\n"
    "xversion=1\n"
    "joinoninvite=1\n"
    "invisible=1\n"
    "\n"
    "[PRIVATECHAT]\n"
    "ignoreall=1\n"
    "\n"
    "[DCC]\n"
    "chatinboundaction=2\n"
    "fileinboundaction=1\n"
    "filesavefolder=/home/u/Downloads/\n"
    "passiveoffers=1\n"
    "\n"
    "[IGNORE]\n"
    "ignoretime=7\n"
    "floodprotection=1\n"
    "floodlines=25\n"
    "i0=spammer\n"
    "i1=troll\n"
    "\n"
    "[NOTIFY]\n"
    "notifylimit=10101010\n"
    "notifies=alice,bob,carol\n"
    "\n"
    "[CHANNELS]\n"
    "topfav=1\n"
    "fav0=#nalvo\x82"
    "Home\x82key\x82http://example.org\x82/msg chanserv op #nalvo\n"
    "fav1=#linux  -  Old style\n"
    "\n"
    "[DISPLAY]\n"
    "lasttheme=bluesky\n"
    "recent=2\n"
    "0=bluesky,CH!unused!,PC!unused!,CH#help\n"
    "1=night,DCbob\n"
    "\n"
    "[FILTERS]\n"
    "top=2\n"
    "0=*.wav /home/u/sounds\n"
    "2=*.txt /home/u/docs\n"
    "\n"
    "[ALIASES]\n"
    "top=0\n"
    "0=/greet /msg $1 Hello $2  /me waves at $1\n"
    "\n"
    "[SOUND]\n"
    "s0=1,/home/u/sounds/connect.wav\n"
    "s3=1,/home/u/sounds/left.mid\n"
    "s34=0,/home/u/sounds/mode.wav\n"
    "rprivate=1\n"
    "raccept=1\n"
    "pdefaultsoundpath=/home/u/sounds/\n"
    "psounddialogpath=/home/u/play/\n"
    "sounddialogpath=/home/u/link/\n"
    "\n"
    "[servers]\n"
    "serverlistbookmark=12\n"
    "recent0=EFnet - irc.example.net\n"
    "recenthost0=irc.example.net\n"
    "recentport0=6667\n"
    "recentcommand0=/join #nalvo\\\\\\/msg bot hi\n"
    "recent1=Local\n"
    "recenthost1=127.0.0.1\n"
    "recentport1=6697\n"
    "recentcommand1=\n"
    "\n"
    "[FILESERVER]\n"
    "root=/srv/files/\n"
    "trigger=!Files\n"
    "ratioactive=1\n"
    "rationnum=3\n"
    "uploadfolder=/srv/uploads/\n"
    "startcredit=50000\n"
    "maxusers=4\n"
    "maxgets=7\n"
    "maxidle=15\n"
    "messagegoodconnect=good.txt\n"
    "messagenoconnect=full.txt\n"
    "messagegreet=greet.txt\n"
    "messagetimedmsg=timed.txt\n"
    "messagetimedchannel=#files\n"
    "messagetimeddelay=30\n"
    "messagetimedon=1\n"
    "\n"
    "[SCRIPTS]\n"
    "last=chores\n"
    "\n"
    "[MISC]\n"
    "autolog=1\n"
    "ignoretraffic=1\n"
    "tileframecolor=-2147483643\n"
    "lastposter=sunset.bmp\n"
    "useposter=1\n"
    "browseroverride=1\n"
    "browserpath=/usr/bin/firefox\n"
    "modname=mymenu\n"
    "winstate=0\n"
    "winx=-8\n"
    "winy=20\n"
    "winwidth=1024\n"
    "winheight=700\n"
    "\n"
    "[Extra]\n"
    "unknown=survives\n";

// The record that kRichFile holds.
inline Settings richSettings(const std::filesystem::path& programFolder) {
    Settings s = defaultSettings(programFolder);
    s.user = {{"Quill", "Quill_", "QuillAway"}, "Quill_", "Q. Uill", "quill@example.org", "quill"};
    s.messages = {.quit =
                      "\x02"
                      "Bye\x02 all",
                  .sendQuit = true,
                  .leave = "Later",
                  .sendLeave = true,
                  .time = "Time for tea",
                  .version = "NalvoIRC on Linux",
                  .ping = "Pong = pong",
                  .away = "Gone fishing \xE9t\xE9",
                  .sendPing = true,
                  .answerVersion = true,  // xtime
                  .sendTime = false,      // xaway
                  .isAway = true,         // xversion
                  .joinOnInvite = true,
                  .invisible = true};
    s.privateChat.ignoreAll = true;
    s.dcc = {.chatInboundAction = 2,
             .fileInboundAction = 1,
             .fileSaveFolder = "/home/u/Downloads/",
             .passiveOffers = true};
    s.ignore = {.ignoreTime = 7,
                .floodProtection = true,
                .floodLines = 25,
                .entries = {{"spammer", true}, {"troll", true}}};
    s.notify = {"10101010", "alice,bob,carol"};
    s.channels.favourites = {
        "#nalvo\x82"
        "Home\x82key\x82http://example.org\x82/msg chanserv op #nalvo",
        "#linux  -  Old style"};
    s.display = {"bluesky", {"bluesky,CH!unused!,PC!unused!,CH#help", "night,DCbob"}};
    s.filters.lines = {"*.wav /home/u/sounds", "*.txt /home/u/docs"};
    s.aliases.lines = {"/greet /msg $1 Hello $2  /me waves at $1"};
    s.sound.events[0] = {true, "/home/u/sounds/connect.wav"};
    s.sound.events[3] = {true, "/home/u/sounds/left.mid"};
    s.sound.events[34] = {false, "/home/u/sounds/mode.wav"};
    s.sound.privateRequests = true;
    s.sound.acceptRequests = true;
    s.sound.defaultSoundPath = "/home/u/sounds/";
    s.sound.playSoundDialogPath = "/home/u/play/";
    s.sound.soundDialogPath = "/home/u/link/";
    s.servers.serverListBookmark = 12;
    s.servers.recent[0] = {"EFnet - irc.example.net", "irc.example.net", "6667",
                           "/join #nalvo\\\\\\/msg bot hi"};
    s.servers.recent[1] = {"Local", "127.0.0.1", "6697", ""};
    s.fileServer = {.root = "/srv/files/",
                    .trigger = "!Files",
                    .ratioActive = true,
                    .ratio = 3,
                    .uploadFolder = "/srv/uploads/",
                    .startCredit = "50000",
                    .maxUsers = 4,
                    .maxGets = 7,
                    .maxIdle = 15,
                    .messageGoodConnect = "good.txt",
                    .messageNoConnect = "full.txt",
                    .messageGreet = "greet.txt",
                    .messageTimedMsg = "timed.txt",
                    .messageTimedChannel = "#files",
                    .messageTimedDelay = 30,
                    .messageTimedOn = true};
    s.scripts.last = "chores";
    s.misc = {.autoLog = true,
              .hideTraffic = true,
              .tileFrameColor = -2147483643,
              .lastPoster = "sunset.bmp",
              .noPoster = true,
              .browserOverride = true,
              .browserPath = "/usr/bin/firefox",
              .modName = "mymenu",
              .winState = 0,
              .winX = -8,
              .winY = 20,
              .winWidth = 1024,
              .winHeight = 700};
    return s;
}

}  // namespace nalvo::test

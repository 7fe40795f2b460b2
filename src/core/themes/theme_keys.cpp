/*
 * Holds the one table that ties every key of a ".nth" file to its section, its fallback text, its
 * allowed number range and the Theme field it fills, and hands that table out through themeKeys.
 * Each entry's accessor is a captureless lambda that returns a ThemeField pointer into the Theme
 * passed in, so reading and writing code can fill or print any field without naming it. The
 * array's order is the order keys are saved in, which puts the IMAGES keys between TEXT keys. Chat
 * styles follow the keys as written: index 0 is server, 1 is other and 2 is you.
 */
#include "core/themes/theme_keys.h"

#include <array>

namespace nalvo {
namespace {

// Font sizes outside these points are unreadable: a huge size would stall every paint.
constexpr int kMinSize = 1;
// Only the five font-size keys carry these bounds, and the four textscale keys use 0 to 1000;
// every other key leaves minimum and maximum at 0. For example, a yousize of 500 falls outside 1
// to 200, so it is unreadable and the key takes its fallback of 8.
constexpr int kMaxSize = 200;

// The table that reading, writing and the defaults share, in the order of a saved file.
constexpr std::array kKeys{
    ThemeKey{"THEMEDATA", "Author", "", [](Theme& t) -> ThemeField { return &t.author; }},
    ThemeKey{"THEMEDATA", "Description", "", [](Theme& t) -> ThemeField { return &t.description; }},
    ThemeKey{"TEXT", "textscalex1", "5", [](Theme& t) -> ThemeField { return &t.chat.textScaleX1; },
             0, 1000},
    ThemeKey{"TEXT", "textscaley1", "5", [](Theme& t) -> ThemeField { return &t.chat.textScaleY1; },
             0, 1000},
    ThemeKey{"TEXT", "textscalex2", "995",
             [](Theme& t) -> ThemeField { return &t.chat.textScaleX2; }, 0, 1000},
    ThemeKey{"TEXT", "textscaley2", "995",
             [](Theme& t) -> ThemeField { return &t.chat.textScaleY2; }, 0, 1000},
    ThemeKey{"TEXT", "backcolor", "0", [](Theme& t) -> ThemeField { return &t.chat.backColor; }},
    ThemeKey{"TEXT", "youfont", "MS Sans Serif",
             [](Theme& t) -> ThemeField { return &t.chat.styles[2].fontName; }},
    ThemeKey{"TEXT", "youcolor", "0",
             [](Theme& t) -> ThemeField { return &t.chat.styles[2].color; }},
    ThemeKey{"TEXT", "yousize", "8", [](Theme& t) -> ThemeField { return &t.chat.styles[2].size; },
             kMinSize, kMaxSize},
    ThemeKey{"TEXT", "youbold", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[2].bold; }},
    ThemeKey{"TEXT", "youitalic", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[2].italic; }},
    ThemeKey{"TEXT", "serverfont", "MS Sans Serif",
             [](Theme& t) -> ThemeField { return &t.chat.styles[0].fontName; }},
    ThemeKey{"TEXT", "servercolor", "0",
             [](Theme& t) -> ThemeField { return &t.chat.styles[0].color; }},
    ThemeKey{"TEXT", "serversize", "8",
             [](Theme& t) -> ThemeField { return &t.chat.styles[0].size; }, kMinSize, kMaxSize},
    ThemeKey{"TEXT", "serverbold", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[0].bold; }},
    ThemeKey{"TEXT", "serveritalic", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[0].italic; }},
    ThemeKey{"TEXT", "otherfont", "MS Sans Serif",
             [](Theme& t) -> ThemeField { return &t.chat.styles[1].fontName; }},
    ThemeKey{"TEXT", "othercolor", "0",
             [](Theme& t) -> ThemeField { return &t.chat.styles[1].color; }},
    ThemeKey{"TEXT", "othersize", "8",
             [](Theme& t) -> ThemeField { return &t.chat.styles[1].size; }, kMinSize, kMaxSize},
    ThemeKey{"TEXT", "otherbold", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[1].bold; }},
    ThemeKey{"TEXT", "otheritalic", "false",
             [](Theme& t) -> ThemeField { return &t.chat.styles[1].italic; }},
    ThemeKey{"TEXT", "linkcolor", "0", [](Theme& t) -> ThemeField { return &t.chat.linkColor; }},
    ThemeKey{"TEXT", "selectfontcolor", "0",
             [](Theme& t) -> ThemeField { return &t.chat.selectFontColor; }},
    ThemeKey{"TEXT", "selectbackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.chat.selectBackColor; }},
    ThemeKey{"TEXT", "ignoremircbold", "false",
             [](Theme& t) -> ThemeField { return &t.chat.ignoreMircBold; }},
    ThemeKey{"TEXT", "ignoremircunderline", "false",
             [](Theme& t) -> ThemeField { return &t.chat.ignoreMircUnderline; }},
    ThemeKey{"TEXT", "ignoremircreverse", "false",
             [](Theme& t) -> ThemeField { return &t.chat.ignoreMircReverse; }},
    ThemeKey{"TEXT", "ignoremirctextcolor", "false",
             [](Theme& t) -> ThemeField { return &t.chat.ignoreMircTextColor; }},
    ThemeKey{"TEXT", "ignoremircbackcolor", "false",
             [](Theme& t) -> ThemeField { return &t.chat.ignoreMircBackColor; }},
    ThemeKey{"IMAGES", "tileon", "false", [](Theme& t) -> ThemeField { return &t.chat.tileOn; }},
    ThemeKey{"IMAGES", "tilename", "l", [](Theme& t) -> ThemeField { return &t.chat.tileName; }},
    ThemeKey{"IMAGES", "tilestretch", "false",
             [](Theme& t) -> ThemeField { return &t.chat.tileStretch; }},
    ThemeKey{"TEXT", "textentrytextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.entry.textColor; }},
    ThemeKey{"TEXT", "textentrybackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.entry.backColor; }},
    ThemeKey{"TEXT", "textentryfontsize", "8",
             [](Theme& t) -> ThemeField { return &t.entry.fontSize; }, kMinSize, kMaxSize},
    ThemeKey{"TEXT", "textentryfont", "MS SANS SERIF",
             [](Theme& t) -> ThemeField { return &t.entry.fontName; }},
    ThemeKey{"TEXT", "nicklistbackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.backColor; }},
    ThemeKey{"TEXT", "nicklistselectbackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.selectBackColor; }},
    ThemeKey{"TEXT", "nicklistselecttextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.selectTextColor; }},
    ThemeKey{"TEXT", "nicklistopbackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.opBackColor; }},
    ThemeKey{"TEXT", "nicklistoptextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.opTextColor; }},
    ThemeKey{"TEXT", "nicklistvoicebackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.voiceBackColor; }},
    ThemeKey{"TEXT", "nicklistvoicetextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.voiceTextColor; }},
    ThemeKey{"TEXT", "nicklistslimebackcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.slimeBackColor; }},
    ThemeKey{"TEXT", "nicklistslimetextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.slimeTextColor; }},
    ThemeKey{"TEXT", "nicklistmetextcolor", "0",
             [](Theme& t) -> ThemeField { return &t.nickList.meTextColor; }},
    ThemeKey{"TEXT", "nicklistfontsize", "8",
             [](Theme& t) -> ThemeField { return &t.nickList.fontSize; }, kMinSize, kMaxSize},
    ThemeKey{"TEXT", "nicklistfont", "MS SANS SERIF",
             [](Theme& t) -> ThemeField { return &t.nickList.fontName; }},
};

}  // namespace

// Returns a view of static storage, so the span stays valid for the whole run and callers cannot
// change entries. No entry here sets missingAs, so a missing key goes straight to its own
// fallback.
std::span<const ThemeKey> themeKeys() {
    return kKeys;
}

}  // namespace nalvo

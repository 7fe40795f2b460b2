#pragma once

#include <array>
#include <string>

#include "core/chat/colour.h"

namespace nalvo {

/// The font and colour of one text style.
struct ChatStyleLook {
    std::string fontName = "MS Sans Serif";
    Colour color = Colour::rgb(255, 255, 255);
    int size = 8;
    bool bold = false;
    bool italic = false;

    bool operator==(const ChatStyleLook&) const = default;
};

/// What a theme sets on a chat view: colours, the three style fonts, margins (per mille of the
/// view size), the background picture and which mIRC codes are ignored.
struct ChatLook {
    Colour backColor = Colour::rgb(0, 0, 0);
    std::array<ChatStyleLook, 4> styles;  // indexed by TextStyle: server, other, you, notice
    Colour linkColor = Colour::rgb(255, 255, 255);
    Colour selectFontColor = Colour::rgb(255, 255, 255);
    Colour selectBackColor = Colour::rgb(0, 0, 128);
    bool ignoreMircBold = false;
    bool ignoreMircUnderline = false;
    bool ignoreMircReverse = false;
    bool ignoreMircTextColor = false;
    bool ignoreMircBackColor = false;
    bool tileOn = false;
    bool tileStretch = false;
    std::string tileName;  // file name of the background picture
    int textScaleX1 = 5;
    int textScaleY1 = 5;
    int textScaleX2 = 995;
    int textScaleY2 = 995;
    /// Lines that mention the user, and the picker rows counting them.
    Colour highlightColor = Colour::rgb(255, 0, 0);
    /// mIRC colour numbers that other users' nicks are drawn in, separated by commas; those
    /// hard to read on the background are left out.
    std::string nickColors = "3,4,6,7,10,12,13,2,5,9,11,8";

    bool operator==(const ChatLook&) const = default;
};

}  // namespace nalvo

#pragma once

#include <string>

#include "core/chat/colour.h"

namespace nalvo {

/// The colours and font of a nick list. The defaults are those of a new theme: white on
/// black, the selection white on navy; themes set them once they are applied to conversations.
struct NickListLook {
    Colour backColor = Colour::rgb(0, 0, 0);
    Colour selectBackColor = Colour::rgb(0, 0, 128);
    Colour selectTextColor = Colour::rgb(255, 255, 255);
    Colour opBackColor = Colour::rgb(0, 0, 0);
    Colour opTextColor = Colour::rgb(255, 255, 255);
    Colour voiceBackColor = Colour::rgb(0, 0, 0);
    Colour voiceTextColor = Colour::rgb(255, 255, 255);
    Colour slimeBackColor = Colour::rgb(0, 0, 0);
    Colour slimeTextColor = Colour::rgb(255, 255, 255);
    Colour meTextColor = Colour::rgb(255, 255, 255);
    std::string fontName = "MS SANS SERIF";
    int fontSize = 8;

    bool operator==(const NickListLook&) const = default;
};

}  // namespace nalvo

#pragma once

#include <string>

#include "core/chat/colour.h"

namespace nalvo {

/// The colours and font of a text entry box; the defaults are those of a new theme.
struct EntryLook {
    Colour textColor = Colour::rgb(255, 255, 255);
    Colour backColor = Colour::rgb(0, 0, 0);
    std::string fontName = "MS SANS SERIF";
    int fontSize = 8;

    bool operator==(const EntryLook&) const = default;
};

}  // namespace nalvo

/*
 * Builds the built-in theme that the name NewTheme1 stands for. Chat view, nick list and entry box
 * are black with white text, every font is the same face at size 8, and selections use the kNavy
 * value behind white text. The author and description are fixed texts.
 */
#include "core/themes/theme.h"

namespace nalvo {

Theme newTheme() {
    constexpr Colour kWhite = Colour::rgb(255, 255, 255);
    constexpr Colour kBlack = Colour::rgb(0, 0, 0);
    constexpr Colour kNavy = Colour::fromThemeValue(0x800000);
    constexpr const char* kFace = "MS SANS SERIF";

    Theme theme;
    theme.name = std::string(kNewThemeName);
    theme.author = "You";
    theme.description = "New Theme";
    ChatLook& chat = theme.chat;
    chat.backColor = kBlack;
    // Every chat style gets the same look, so no style stands out until the user edits it.
    for (ChatStyleLook& style : chat.styles)
        style = ChatStyleLook{kFace, kWhite, 8, false, false};
    chat.linkColor = kWhite;
    chat.selectBackColor = kNavy;
    chat.selectFontColor = kWhite;
    // The text area runs from 0 to 995 thousandths of the view on each axis; ThemeEditor's pixels
    // turns these into preview pixels.
    chat.textScaleX1 = 0;
    chat.textScaleY1 = 0;
    chat.textScaleX2 = 995;
    chat.textScaleY2 = 995;
    chat.tileOn = false;
    chat.tileStretch = false;
    chat.tileName.clear();
    theme.entry = EntryLook{kWhite, kBlack, kFace, 8};
    NickListLook& list = theme.nickList;
    list.backColor = kBlack;
    list.selectBackColor = kNavy;
    list.selectTextColor = kWhite;
    list.opBackColor = list.voiceBackColor = list.slimeBackColor = kBlack;
    list.opTextColor = list.voiceTextColor = list.slimeTextColor = list.meTextColor = kWhite;
    list.fontName = kFace;
    list.fontSize = 8;
    return theme;
}

}  // namespace nalvo

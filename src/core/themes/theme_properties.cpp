/*
 * Describes the theme editor's property selector and builds its help text. Each item carries a
 * label, how the editor changes it, which preview part shows it, an accessor to the Theme field it
 * edits and a short purpose phrase. themeProperties hands out the items in display order, and
 * findThemeProperty turns a selected label back into its item. themePropertyHelp composes the
 * sentence shown under the control from the item's kind, label, part and purpose. The accessors
 * reach the same Theme fields as the file keys, but this table keeps its own order and wording.
 */
#include "core/themes/theme_properties.h"

#include <array>

namespace nalvo {
namespace {

// Separators and the use list have no field and no purpose. Text, Picture and Uses items leave
// purpose empty because their help ignores it. A Colour, Font, Size or Margin purpose is a noun
// phrase that gets set into a sentence, while a YesNo purpose is the whole help, so it must read
// as complete sentences. The size sliders offer only 8 to 24 points, a narrower range than the 1
// to 200 a file may hold, and margins go up to kMaxMargin.
constexpr std::array kProperties{
    ThemeProperty{"What uses this Theme?", ThemePropertyKind::Uses, ThemePreviewPart::None, nullptr,
                  ""},
    ThemeProperty{"-------------", ThemePropertyKind::Separator, ThemePreviewPart::None, nullptr,
                  ""},
    ThemeProperty{"Description", ThemePropertyKind::Text, ThemePreviewPart::None,
                  [](Theme& t) -> ThemeField { return &t.description; }, ""},
    ThemeProperty{"Author", ThemePropertyKind::Text, ThemePreviewPart::None,
                  [](Theme& t) -> ThemeField { return &t.author; }, ""},
    ThemeProperty{"-------------", ThemePropertyKind::Separator, ThemePreviewPart::None, nullptr,
                  ""},
    ThemeProperty{"BackColor", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.backColor; },
                  "the background of the chat window"},
    ThemeProperty{"Background Pic", ThemePropertyKind::Picture, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.tileName; }, ""},
    ThemeProperty{"Background Stretch", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.tileStretch; },
                  "Yes stretches the background picture over the whole chat window.  No repeats it "
                  "like tiles."},
    ThemeProperty{"Top Margin", ThemePropertyKind::Margin, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.textScaleY1; },
                  "the top margin of the text"},
    ThemeProperty{"Bottom Margin", ThemePropertyKind::Margin, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.textScaleY2; },
                  "the bottom margin of the text"},
    ThemeProperty{"Left Margin", ThemePropertyKind::Margin, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.textScaleX1; },
                  "the left margin of the text"},
    ThemeProperty{"Right Margin", ThemePropertyKind::Margin, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.textScaleX2; },
                  "the right margin of the text"},
    ThemeProperty{"You Font", ThemePropertyKind::Font, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[2].fontName; },
                  "your own text"},
    ThemeProperty{"You Font Size", ThemePropertyKind::Size, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[2].size; },
                  "the size of your own text"},
    ThemeProperty{"You Font Color", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[2].color; }, "your own text"},
    ThemeProperty{"You Bold", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[2].bold; },
                  "Yes shows your own text in bold.  No shows it in normal weight."},
    ThemeProperty{"You Italic", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[2].italic; },
                  "Yes shows your own text slanted (italic).  No shows it upright."},
    ThemeProperty{"Other Font", ThemePropertyKind::Font, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[1].fontName; },
                  "the text of other people"},
    ThemeProperty{"Other Font Size", ThemePropertyKind::Size, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[1].size; },
                  "the size of the text of other people"},
    ThemeProperty{"Other Font Color", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[1].color; },
                  "the text of other people"},
    ThemeProperty{"Other Bold", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[1].bold; },
                  "Yes shows the text of other people in bold.  No shows it in normal weight."},
    ThemeProperty{"Other Italic", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[1].italic; },
                  "Yes shows the text of other people slanted (italic).  No shows it upright."},
    ThemeProperty{"Server Font", ThemePropertyKind::Font, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[0].fontName; },
                  "server and program messages"},
    ThemeProperty{"Server Font Size", ThemePropertyKind::Size, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[0].size; },
                  "the size of server and program messages"},
    ThemeProperty{"Server Font Color", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[0].color; },
                  "server and program messages"},
    ThemeProperty{"Server Bold", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[0].bold; },
                  "Yes shows server and program messages in bold.  No shows it in normal weight."},
    ThemeProperty{"Server Italic", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.styles[0].italic; },
                  "Yes shows server and program messages slanted (italic).  No shows it upright."},
    ThemeProperty{"Link Color", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.linkColor; },
                  "a link while the pointer is over it"},
    ThemeProperty{"Select BackColor", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.selectBackColor; },
                  "the background of selected text"},
    ThemeProperty{"Select Text Color", ThemePropertyKind::Colour, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.selectFontColor; }, "selected text"},
    ThemeProperty{
        "Ignore Mirc Bold", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
        [](Theme& t) -> ThemeField { return &t.chat.ignoreMircBold; },
        "Yes ignores the Mirc bold code that other people put in their text.  No shows it."},
    ThemeProperty{
        "Ignore Mirc Undln.", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
        [](Theme& t) -> ThemeField { return &t.chat.ignoreMircUnderline; },
        "Yes ignores the Mirc underline code that other people put in their text.  No shows it."},
    ThemeProperty{
        "Ignore Mirc Revs.", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
        [](Theme& t) -> ThemeField { return &t.chat.ignoreMircReverse; },
        "Yes ignores the Mirc reverse code that other people put in their text.  No shows it."},
    ThemeProperty{
        "Ignore Mirc Textcolor", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
        [](Theme& t) -> ThemeField { return &t.chat.ignoreMircTextColor; },
        "Yes ignores the Mirc text colour code that other people put in their text.  No shows it."},
    ThemeProperty{"Ignore Mirc BackColor", ThemePropertyKind::YesNo, ThemePreviewPart::Chat,
                  [](Theme& t) -> ThemeField { return &t.chat.ignoreMircBackColor; },
                  "Yes ignores the Mirc background colour code that other people put in their "
                  "text.  No shows it."},
    ThemeProperty{"-------------", ThemePropertyKind::Separator, ThemePreviewPart::None, nullptr,
                  ""},
    ThemeProperty{"List Font", ThemePropertyKind::Font, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.fontName; }, "the nick list"},
    ThemeProperty{"List Font Size", ThemePropertyKind::Size, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.fontSize; },
                  "the size of the nick list's text"},
    ThemeProperty{"List BackColor", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.backColor; },
                  "the background of the nick list"},
    ThemeProperty{"List Select BackColor", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.selectBackColor; },
                  "the background of selected nicks"},
    ThemeProperty{"List Select Text Color", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.selectTextColor; },
                  "selected nicks"},
    ThemeProperty{"List Op BackColor", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.opBackColor; },
                  "the background of operators' nicks"},
    ThemeProperty{"List Op Text Color", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.opTextColor; },
                  "operators' nicks"},
    ThemeProperty{"List Voice BackColor", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.voiceBackColor; },
                  "the background of voiced users' nicks"},
    ThemeProperty{"List Voice Text Color", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.voiceTextColor; },
                  "voiced users' nicks"},
    ThemeProperty{"List Slime BackColor", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.slimeBackColor; },
                  "the background of the other users' nicks"},
    ThemeProperty{"List Slime Text Color", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.slimeTextColor; },
                  "the other users' nicks"},
    ThemeProperty{"List Me Text Color", ThemePropertyKind::Colour, ThemePreviewPart::NickList,
                  [](Theme& t) -> ThemeField { return &t.nickList.meTextColor; }, "your own nick"},
    ThemeProperty{"------------", ThemePropertyKind::Separator, ThemePreviewPart::None, nullptr,
                  ""},
    ThemeProperty{"Text Entry Font", ThemePropertyKind::Font, ThemePreviewPart::Entry,
                  [](Theme& t) -> ThemeField { return &t.entry.fontName; }, "the text entry box"},
    ThemeProperty{"Text Entry Font Size", ThemePropertyKind::Size, ThemePreviewPart::Entry,
                  [](Theme& t) -> ThemeField { return &t.entry.fontSize; },
                  "the size of the text entry box's text"},
    ThemeProperty{"Text Entry Color", ThemePropertyKind::Colour, ThemePreviewPart::Entry,
                  [](Theme& t) -> ThemeField { return &t.entry.textColor; }, "the text you type"},
    ThemeProperty{"Text Entry BackColor", ThemePropertyKind::Colour, ThemePreviewPart::Entry,
                  [](Theme& t) -> ThemeField { return &t.entry.backColor; },
                  "the background of the text entry box"},
};

// Ends the help of every Colour item, after the sentence built from its purpose, so all colour
// items share one wording.
constexpr std::string_view kColourWays =
    "You can select a color by either 1) Left-clicking on the Color Pallette.  2)  Clicking on "
    "the Mix button.  3)  Right-Click on the background of the chat window to sample a color.";

}  // namespace

// The span views static storage and stays valid for the whole run. Separators are included, so
// callers that need a field must check kind or a null field first.
std::span<const ThemeProperty> themeProperties() {
    return kProperties;
}

// A linear, case-sensitive comparison against each label in display order. The first match wins,
// so a separator label finds the first separator with that exact text, and an unknown label gives
// nullptr.
const ThemeProperty* findThemeProperty(std::string_view label) {
    for (const ThemeProperty& property : kProperties)
        if (property.label == label) return &property;
    return nullptr;
}

// The help depends on the item's kind. purpose is copied into a std::string so it can be joined to
// literals with +. For example, the "BackColor" item is a Colour, so it gives "This is the color
// of the background of the chat window.  " followed by kColourWays.
std::string themePropertyHelp(const ThemeProperty& property) {
    std::string purpose(property.purpose);
    switch (property.kind) {
        // Separators get no help text.
        case ThemePropertyKind::Separator:
            return {};
        case ThemePropertyKind::Uses:
            return "Choose what this theme is used for: the default for all channels, private "
                   "chats or DCC chats, or one channel or one person, then press Add It.  Select "
                   "a use and press Delete Use to take it away.";
        // Text items are told apart by label alone. Only the exact label "Author" gets the name
        // prompt, and any other Text item gets the description prompt, so renaming the Author
        // label changes its help.
        case ThemePropertyKind::Text:
            if (property.label == "Author")
                return "Enter your Name or NickName so others will know who made this theme.  "
                       "You can leave it blank if desired.";
            return "Enter a Description of your theme and other info such as where to find more "
                   "of your themes, how and when it was created, how to contact you, your "
                   "personal thoughts, etc.  You can leave it blank if desired.";
        case ThemePropertyKind::Colour:
            return "This is the color of " + purpose + ".  " + std::string(kColourWays);
        // YesNo items return their purpose unchanged, which is why those purposes spell out both
        // the Yes and the No choice.
        case ThemePropertyKind::YesNo:
            return purpose;
        case ThemePropertyKind::Font:
            // Only the text entry box's font leaves out the note about substituting a missing
            // font; chat and nick list fonts keep it.
            if (property.part == ThemePreviewPart::Entry)
                return "Choose the font of " + purpose + ".";
            return "Choose the font of " + purpose +
                   ".  If another person uses this theme and they don't have the font, it will "
                   "substitute a font.";
        // For "You Font Size" this gives "Move the slider bar above to change the size of your own
        // text."
        case ThemePropertyKind::Size:
            return "Move the slider bar above to change " + purpose + ".";
        // Margins use the same slider sentence as sizes, followed by a pointer to View Margins.
        case ThemePropertyKind::Margin:
            return "Move the slider bar above to change " + purpose +
                   ".  Press View Margins to see where the text may go.";
        case ThemePropertyKind::Picture:
            return "Choose a picture from your themes folder to show behind the chat text.  Use "
                   "Background Stretch to stretch it or repeat it.";
    }
    // Reached only when kind holds a value outside the enumerators; that item then gets no help,
    // like a separator.
    return {};
}

}  // namespace nalvo

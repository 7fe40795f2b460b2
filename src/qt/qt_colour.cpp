#include "qt/qt_colour.h"

namespace nalvo {
namespace {

// System colour numbers as themes store them (the low byte of a negative value).
QPalette::ColorRole roleFor(int index) {
    switch (index) {
        case 1:
            return QPalette::Window;  // desktop
        case 2:
            return QPalette::Highlight;  // active caption
        case 4:
            return QPalette::Window;  // menu
        case 5:
            return QPalette::Base;  // window
        case 6:
            return QPalette::Shadow;  // window frame
        case 7:
            return QPalette::WindowText;  // menu text
        case 8:
            return QPalette::Text;  // window text
        case 9:
            return QPalette::HighlightedText;  // caption text
        case 13:
            return QPalette::Highlight;  // highlight
        case 14:
            return QPalette::HighlightedText;  // highlight text
        case 15:
            return QPalette::Button;  // button face
        case 16:
            return QPalette::Dark;  // button shadow
        case 17:
            return QPalette::PlaceholderText;  // grey text
        case 18:
            return QPalette::ButtonText;  // button text
        case 20:
            return QPalette::Light;  // button highlight
        case 21:
            return QPalette::Shadow;  // dark shadow
        case 22:
            return QPalette::Midlight;  // light
        case 23:
            return QPalette::ToolTipText;  // info text
        case 24:
            return QPalette::ToolTipBase;  // info background
        case 26:
            return QPalette::Link;  // hot light
        default:
            return QPalette::Window;
    }
}

}  // namespace

QColor toQColor(Colour colour, const QPalette& palette) {
    if (colour.none) return {};
    if (colour.isSystem()) return palette.color(roleFor(colour.value & 0xFF));
    return QColor(colour.red(), colour.green(), colour.blue());
}

Colour fromQColor(const QColor& color) {
    return Colour::rgb(color.red(), color.green(), color.blue());
}

}  // namespace nalvo

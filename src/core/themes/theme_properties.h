#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/themes/theme_keys.h"

namespace nalvo {

/// How the editor changes a property.
enum class ThemePropertyKind { Separator, Uses, Text, Colour, YesNo, Font, Size, Margin, Picture };

/// Which part of the preview shows a property.
enum class ThemePreviewPart { None, Chat, NickList, Entry };

/// One item of the theme editor's property selector.
struct ThemeProperty {
    std::string_view label;
    ThemePropertyKind kind;
    ThemePreviewPart part;
    ThemeField (*field)(Theme& theme);  // none for separators and the use list
    std::string_view purpose;           // what the property is for, in words
};

/// The selector's items in order, separators included.
std::span<const ThemeProperty> themeProperties();
/// The property with this label, or none.
const ThemeProperty* findThemeProperty(std::string_view label);
/// The help text shown under a property's control.
std::string themePropertyHelp(const ThemeProperty& property);

/// Sizes and margins the sliders offer.
inline constexpr int kMinEditorFontSize = 8;
inline constexpr int kMaxEditorFontSize = 24;
inline constexpr int kMaxMargin = 1000;

}  // namespace nalvo

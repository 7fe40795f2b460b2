#pragma once

#include <string_view>

namespace nalvo {

class Tchattext;

/// Appends the sample lines the theme editor's preview shows.
void appendPreviewText(Tchattext& view);

/// Appends the errors collected while a theme loaded (each ends with 0x01) as server lines.
void appendThemeErrors(Tchattext& view, std::string_view errors);

}  // namespace nalvo

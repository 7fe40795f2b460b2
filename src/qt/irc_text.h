#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace nalvo {

/// IRC bytes as shown on screen: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString ircTextToQString(std::string_view bytes);

/// Typed text as IRC bytes (UTF-8).
std::string qStringToIrcText(const QString& text);

}  // namespace nalvo

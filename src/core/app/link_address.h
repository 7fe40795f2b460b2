#pragma once

#include <string>
#include <string_view>

namespace nalvo {

/// What a link may open.
enum class LinkScheme { Web, Irc, Refused };

/// The address in a clicked word: from the scheme before "://" on when there is one, so that
/// "(http://example.net/a)" or "<ircs://host>" loses the brackets around it.
std::string linkAddressIn(std::string_view word);

/// An address made ready for the browser: a scheme ("http:" when none is given), then "//"
/// (kept as "///" when the address has three), the scheme in lower case, every "\" turned
/// into "/". "www.example.net/a" becomes "http://www.example.net/a".
std::string normaliseAddress(std::string_view address);

/// What a normalised address may do: http, https and ftp open in the browser, irc and ircs in
/// this client; every other scheme ("javascript:", "file:", "data:"...) and any address
/// holding a blank or a control character opens nothing.
LinkScheme linkSchemeOf(std::string_view normalised);

}  // namespace nalvo

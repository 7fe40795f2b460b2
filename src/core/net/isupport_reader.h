#pragma once

#include <string>
#include <string_view>

namespace nalvo {

class ServerFeatures;

/// Reads the parameters of one 005 reply (the rest after the nick: "PREFIX=(ov)@+
/// CHANTYPES=# :are supported by this server") into features. Words the client does not use,
/// and values that are malformed, leave the features as they were; "-NAME" brings a
/// parameter back to its default. Only a bounded number of words is read.
void readIsupport(std::string_view rest, ServerFeatures& features);

/// A 005 value with its "\xHH" escapes decoded (a NUL, CR or LF escape is dropped).
std::string decodeIsupportValue(std::string_view value);

}  // namespace nalvo

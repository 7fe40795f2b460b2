#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/link_address.h"

namespace nalvo {
namespace {

TEST(LinkAddress, NormalisingGivesSchemeAndSlashes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"www.example.net/news", "http://www.example.net/news"},
        {"example.net:8080/page", "http://example.net:8080/page"},
        {"HTTPS://Example.net/A", "https://Example.net/A"},
        {"http:example.net", "http://example.net"},
        {"ftp://files.example.net/pub", "ftp://files.example.net/pub"},
        {"file:///home/u/Help/index.htm", "file:///home/u/Help/index.htm"},
        {"file:C:\\Nalvo\\Help\\index.htm", "file://C:/Nalvo/Help/index.htm"},
        {"  irc://irc.example.net/#help ", "irc://irc.example.net/#help"},
        {"javascript:alert(1)", "javascript://alert(1)"},
    };
    for (const auto& [address, normalised] : cases)
        EXPECT_EQ(normaliseAddress(address), normalised) << address;
}

TEST(LinkAddress, AWrappedAddressLosesItsWrapping) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(http://example.net/a)", "http://example.net/a"},
        {"<ircs://irc.example.net/#x>,", "ircs://irc.example.net/#x"},
        {"see:https://example.net.", "https://example.net"},
        {"www.example.net", "www.example.net"},
        {"javascript:alert(1)//http://x", "http://x"},
        {"://nothing", "://nothing"},
    };
    for (const auto& [word, address] : cases)
        EXPECT_EQ(linkAddressIn(word), address) << word;
}

TEST(LinkAddress, OnlyWebAndIrcSchemesOpen) {
    const std::vector<std::pair<std::string, LinkScheme>> cases = {
        {"http://example.net", LinkScheme::Web},
        {"https://example.net", LinkScheme::Web},
        {"ftp://example.net", LinkScheme::Web},
        {"irc://irc.example.net/#a", LinkScheme::Irc},
        {"ircs://irc.example.net/#a", LinkScheme::Irc},
        {"javascript://alert(1)", LinkScheme::Refused},
        {"file:///etc/passwd", LinkScheme::Refused},
        {"data://text/html,x", LinkScheme::Refused},
        {"smb://host/share", LinkScheme::Refused},
        {"http://example.net/a b", LinkScheme::Refused},
        {"http://example.net/\x01x", LinkScheme::Refused},
        {"http://example.net/\nx", LinkScheme::Refused},
    };
    for (const auto& [address, scheme] : cases)
        EXPECT_EQ(linkSchemeOf(address), scheme) << address;
}

}  // namespace
}  // namespace nalvo

#include <gtest/gtest.h>

#include "core/common/base64.h"
#include "core/net/secret_mask.h"
#include "core/net/server_time.h"

namespace nalvo {
namespace {

TEST(ServerTime, ReadsUtcTimesToTheMillisecondAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> millis;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00.000Z", 0},
        {"2011-10-19T16:40:51.620Z", 1319042451620},
        {"2011-10-19T16:40:51Z", 1319042451000},
        {"2011-10-19T16:40:51.6Z", 1319042451600},
        {"2011-10-19T16:40:51.123456Z", 1319042451123},
        {"2024-02-29T23:59:59.999Z", 1709251199999},
        {"2011-10-19T16:40:51.620", std::nullopt},
        {"2011-13-19T16:40:51.620Z", std::nullopt},
        {"2011-10-19 16:40:51.620Z", std::nullopt},
        {"2011-10-19T16:40:51.Z", std::nullopt},
        {"2011-10-19T16:4x:51.000Z", std::nullopt},
        {"", std::nullopt},
        {"Z", std::nullopt},
        {"0057-12-13T05:00:00.225Z", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseServerTime(c.text), c.millis) << c.text;
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotPaddedBase64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {std::string("alpha\0alpha\0secret", 18), "YWxwaGEAYWxwaGEAc2VjcmV0"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes) << text;
    }
    for (const std::string_view bad :
         {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zg=", "Zm9", "rYW=", "Zh=="})
        EXPECT_EQ(decodeBase64(bad), std::nullopt) << bad;
}

TEST(SecretMask, HidesPasswordsAndSaslPayloadsFromTheRawConsole) {
    const std::pair<std::string, std::string> cases[] = {
        {"PASS hunter2", "PASS ****"},
        {"pass hunter2", "pass ****"},
        {"PASS", "PASS"},
        {"OPER admin hunter2", "OPER admin ****"},
        {"AUTHENTICATE PLAIN", "AUTHENTICATE PLAIN"},
        {"AUTHENTICATE SCRAM-SHA-256", "AUTHENTICATE SCRAM-SHA-256"},
        {"AUTHENTICATE +", "AUTHENTICATE +"},
        {"AUTHENTICATE *", "AUTHENTICATE *"},
        {"AUTHENTICATE YWxwaGEAYWxwaGEAc2VjcmV0", "AUTHENTICATE ****"},
        {"PRIVMSG NickServ :IDENTIFY alpha hunter2", "PRIVMSG NickServ :IDENTIFY ****"},
        {"PRIVMSG #c :PASS the salt", "PRIVMSG #c :PASS the salt"},
        {"NICK alpha", "NICK alpha"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(maskSecrets(line), shown) << line;
}

}  // namespace
}  // namespace nalvo

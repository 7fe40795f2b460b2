#include <gtest/gtest.h>

#include "core/dcc/dcc_request.h"

namespace nalvo::test {
namespace {

TEST(DccRequest, SplitsSendResumeAndAcceptTexts) {
    using K = DccRequestKind;
    struct Row {
        const char* body;
        K kind;
        const char* name;
        bool quoted;
        const char* address;
        const char* port;
        const char* number;
        const char* token;
    };
    const Row rows[] = {
        {"DCC SEND notes.txt 3221225991 1060 5000", K::Send, "notes.txt", false, "3221225991",
         "1060", "5000", ""},
        {"DCC SEND \"my file.txt\" 3221225991 1060 5000", K::Send, "my file.txt", true,
         "3221225991", "1060", "5000", ""},
        {"dcc send a.wav 1 2 3 ", K::Send, "a.wav", false, "1", "2", "3", ""},
        {"DCC SEND big.iso 2130706433 0 1099511627776 77", K::Send, "big.iso", false, "2130706433",
         "0", "1099511627776", "77"},
        {"DCC SEND x 1 2  40   9 extra", K::Send, "x", false, "1", "2", "40", "9"},
        {"DCC RESUME file.ext 1060 3000", K::Resume, "file.ext", false, "", "1060", "3000", ""},
        {"DCC RESUME \"a b\" 0 3000 12", K::Resume, "a b", true, "", "0", "3000", "12"},
        {"DCC ACCEPT file.ext 1060 4096", K::Accept, "file.ext", false, "", "1060", "4096", ""},
        {"DCC SEND \"\" 1 2 3", K::Send, "", true, "1", "2", "3", ""},
    };
    for (const Row& row : rows) {
        const std::optional<DccRequest> parsed = parseDccRequest(row.body);
        ASSERT_TRUE(parsed.has_value()) << row.body;
        EXPECT_EQ(parsed->kind, row.kind) << row.body;
        EXPECT_EQ(parsed->fileName, row.name) << row.body;
        EXPECT_EQ(parsed->quoted, row.quoted) << row.body;
        EXPECT_EQ(parsed->address, row.address) << row.body;
        EXPECT_EQ(parsed->port, row.port) << row.body;
        EXPECT_EQ(parsed->number, row.number) << row.body;
        EXPECT_EQ(parsed->token, row.token) << row.body;
    }
}

TEST(DccRequest, IncompleteTextsAreNoRequest) {
    for (const char* body :
         {"", "DCC", "DCC SEND", "DCC SEND ", "DCC SEND a", "DCC SEND a 1", "DCC SEND a 1 2",
          "DCC SEND a 1 2 ", "DCC SEND \"unterminated 1 2 3", "DCC SEND \"x\"1 2 3",
          "DCC SEND \"x\"", "DCC CHAT chat 1 2", "DCC RESUME a 1", "DCC ACCEPT a",
          "XDCC SEND a 1 2 3", "DCC SENDX a 1 2 3"})
        EXPECT_FALSE(parseDccRequest(body).has_value()) << body;
}

TEST(DccRequest, NumbersAreDecimalAndFit64Bits) {
    EXPECT_EQ(parseDccNumber("0"), 0u);
    EXPECT_EQ(parseDccNumber("1099511627776"), 1099511627776u);
    EXPECT_EQ(parseDccNumber("18446744073709551615"), 18446744073709551615u);
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "12a", "0x10", "18446744073709551616",
                            "000000000000000000001"})
        EXPECT_FALSE(parseDccNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace nalvo::test

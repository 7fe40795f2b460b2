#include "core/fileserver/credit_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/fileserver/credit_file.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(CreditList, ChangedCreditsMoveToTheEnd) {
    CreditList credits;
    credits.addIfMissing("bob", 20000);
    credits.addIfMissing("carol", 10);
    credits.addIfMissing("BOB", 1);  // known already
    credits.set("Bob", 15000);
    EXPECT_EQ(credits.text(), "carol,10\nBob,15000\n");
    EXPECT_EQ(credits.find("bob"), 15000u);
    EXPECT_EQ(credits.find("dave"), std::nullopt);
}

TEST(CreditList, UploadsEarnRatioTimesSizeWithoutWrapping) {
    EXPECT_EQ(creditAfterUpload(15000, 5, 1000), 20000u);
    // Past 32 bits the sum still holds.
    EXPECT_EQ(creditAfterUpload(4294967000u, 5, 1000), 4294972000u);
    EXPECT_EQ(creditAfterUpload(0, 5, 1000000000u), 5000000000u);
    // Past 64 bits it stops at the largest credit instead of becoming a small one.
    EXPECT_EQ(creditAfterUpload(kMax - 10, 5, 1000), kMax);
    EXPECT_EQ(creditAfterUpload(10, kMax, 2), kMax);
    EXPECT_EQ(creditFromText(" 20000 "), 20000u);
    EXPECT_EQ(creditFromText("lots"), 0u);
    EXPECT_EQ(creditFromText("-5"), 0u);
}

TEST(CreditList, ReadsLinesUpToTheFirstEmptyOneAndRefusesDamage) {
    const std::optional<CreditList> read =
        CreditList::parse("bob,20000\r\ncarol,5000000000\n\nlater,1\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(), "bob,20000\ncarol,5000000000\n");
    EXPECT_TRUE(CreditList::parse(""));

    const std::vector<std::string> damaged = {
        "bob",     "bob,",
        ",5",      "bob,12x",
        "bob,-1",  "bob,99999999999999999999999",
        "b b,5",   std::string("bob,5\0", 6),
        "bob,5,6",
    };
    for (const std::string& text : damaged)
        EXPECT_FALSE(CreditList::parse(text)) << text;
}

TEST(CreditFile, IsReplacedWholeAndADamagedOneStartsEmptyAndIsKept) {
    TempFolder home;
    const std::filesystem::path path = home / "fileserver" / kCreditFileName;
    CreditList credits;
    credits.set("bob", 5000000000u);
    ASSERT_TRUE(writeCreditFile(path, credits).ok());
    EXPECT_EQ(readBytes(path), "bob,5000000000\n");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    const CreditFileRead read = readCreditFile(path);
    EXPECT_EQ(read.credits.text(), "bob,5000000000\n");
    EXPECT_EQ(read.notice, "");

    writeBytes(path, "bob,20000\nmallory,1e99\n");
    const CreditFileRead damaged = readCreditFile(path);
    EXPECT_TRUE(damaged.credits.entries().empty());
    EXPECT_EQ(damaged.notice,
              "creditinfo.dat is damaged: credits start empty (the old file is kept as "
              "creditinfo.dat.damaged).");
    EXPECT_EQ(readBytes(home / "fileserver" / kDamagedCreditFileName), "bob,20000\nmallory,1e99\n");

    // A first run has no file and says nothing.
    const CreditFileRead none = readCreditFile(home / "missing" / kCreditFileName);
    EXPECT_TRUE(none.credits.entries().empty());
    EXPECT_EQ(none.notice, "");
}

}  // namespace
}  // namespace nalvo::test

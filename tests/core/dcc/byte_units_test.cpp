#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/dcc/byte_units.h"

namespace nalvo::test {
namespace {

TEST(ByteUnits, SizesReadInTheirLargestUnitWithThreeFigures) {
    struct Case {
        std::uint64_t bytes;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {0, "0 B"},
        {999, "999 B"},
        {1000, "1.0 KB"},
        {1536, "1.5 KB"},
        {250000, "250 KB"},
        {999999, "1.0 MB"},  // never "1000 KB"
        {12345678, "12.3 MB"},
        {10737418240u, "10.7 GB"},
        {5000000000000u, "5.0 TB"},
        {UINT64_MAX, "18446744 TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableBytes(c.bytes), c.shown) << c.bytes;
    // A text that is no byte count ("---" before the start) stays as it is.
    EXPECT_EQ(readableBytes(std::string("---")), "---");
    EXPECT_EQ(readableBytes(std::string("10737418240")), "10.7 GB");
}

TEST(ByteUnits, RatesCarryTheirUnit) {
    struct Case {
        double kilobytesPerSecond;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {0.26, "0.3 KB/s"},   {12.3456, "12.3 KB/s"}, {999.7, "1.0 MB/s"}, {2500, "2.5 MB/s"},
        {111234, "111 MB/s"}, {340123.4, "340 MB/s"}, {5e6, "5.0 GB/s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableRate(c.kilobytesPerSecond), c.shown) << c.kilobytesPerSecond;
}

}  // namespace
}  // namespace nalvo::test

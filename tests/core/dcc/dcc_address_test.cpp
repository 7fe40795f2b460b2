#include <gtest/gtest.h>

#include "core/dcc/dcc_address.h"

namespace nalvo::test {
namespace {

TEST(DccAddress, NumbersAndDottedAddressesConvertBothWays) {
    struct Row {
        const char* number;
        const char* dotted;
    };
    for (const Row& row : {Row{"3221225991", "192.0.2.7"}, Row{"2130706433", "127.0.0.1"},
                           Row{"0", "0.0.0.0"}, Row{"4294967295", "255.255.255.255"}}) {
        EXPECT_EQ(numbertodotted(row.number), row.dotted);
        EXPECT_EQ(dottedtonumber(row.dotted), row.number);
    }
    for (const char* bad : {"", "x", "-1", "4294967296", "12a", " 1", "99999999999999999999"})
        EXPECT_EQ(numbertodotted(bad), "-1") << bad;
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "a.b.c.d", "1.2.3.4 "})
        EXPECT_FALSE(dottedtonumber(bad).has_value()) << bad;
}

// Offers from clients on IPv6 carry the textual address; it is taken as it stands, and the
// unspecified address is caught like the number 0.
TEST(DccAddress, TextualIpv6AddressesInOffersAreTaken) {
    EXPECT_EQ(numbertodotted("2001:db8::7"), "2001:db8::7");
    EXPECT_EQ(numbertodotted("::1"), "::1");
    EXPECT_EQ(numbertodotted("::ffff:192.0.2.7"), "::ffff:192.0.2.7");
    EXPECT_EQ(numbertodotted("::"), "0.0.0.0");
    EXPECT_EQ(numbertodotted("0:0::0"), "0.0.0.0");
    for (const char* bad :
         {"::g", "fe80::1%eth0", "1:2:3:4:5:6:7:8:9:a:b:c:d:e:f:0:1:2:3:4:5:6:7:8"})
        EXPECT_EQ(numbertodotted(bad), "-1") << bad;
}

TEST(DccAddress, PortsStartAbove1059AndSkipThoseInUse) {
    EXPECT_EQ(pickdccport({}), 1060);
    EXPECT_EQ(pickdccport({1060, 1061, 1063}), 1062);
    EXPECT_EQ(pickdccport({1059, 1061}), 1060);
}

}  // namespace
}  // namespace nalvo::test

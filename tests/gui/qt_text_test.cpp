#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <string>

#include "qt/irc_text.h"
#include "qt/qt_text_measurer.h"

namespace nalvo::test {
namespace {

TEST(QtText, WindowsFacesBecomeThePlatformFaces) {
    struct FaceCase {
        std::string face;
        QFontDatabase::SystemFont platform;
    };
    const FaceCase cases[] = {
        {"MS Sans Serif", QFontDatabase::GeneralFont},
        {"MS SANS SERIF", QFontDatabase::GeneralFont},
        {"terminal", QFontDatabase::FixedFont},
    };
    QtTextMeasurer measurer;
    for (const auto& c : cases) {
        FontSpec spec{c.face, 10};
        const QString expected = QFontInfo(QFontDatabase::systemFont(c.platform)).family();
        EXPECT_EQ(QFontInfo(measurer.font(spec)).family(), expected) << c.face;
        EXPECT_GT(measurer.lineHeight(spec), 0);
    }
    FontSpec mono{"terminal", 10};
    EXPECT_EQ(measurer.textWidth(mono, "iiii"), measurer.textWidth(mono, "WWWW"));
    EXPECT_EQ(measurer.textWidth(mono, "caf\xc3\xa9"), measurer.textWidth(mono, "caf\xe9"));
}

TEST(QtText, IrcBytesAreUtf8WhenValidElseWindows1252) {
    EXPECT_EQ(ircTextToQString("caf\xc3\xa9"), QStringLiteral(u"caf\u00e9"));
    EXPECT_EQ(ircTextToQString("caf\xe9 \x80"), QStringLiteral(u"caf\u00e9 \u20ac"));
}

}  // namespace
}  // namespace nalvo::test

#include "gui/alias_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "core/commands/alias_list.h"
#include "gui/named_child.h"
#include "gui/typing.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

class AliasPageTest : public ::testing::Test {
  protected:
    AliasPageTest() {
        page.resize(640, 420);
        page.show();
    }
    QPlainTextEdit* box() { return namedChild<QPlainTextEdit>(page, "aliasBox"); }

    Lines stored{"/greet /msg $1 Hello $2  /me waves at $1", "/op /mode #c +o $1"};
    AliasList aliases{stored};
    AliasPage page{aliases};
};

TEST_F(AliasPageTest, BoxShowsTheLinesAndEveryEditReplacesThem) {
    EXPECT_EQ(box()->toPlainText(), "/greet /msg $1 Hello $2  /me waves at $1\n/op /mode #c +o $1");

    box()->moveCursor(QTextCursor::End);
    QTest::keyClick(box(), Qt::Key_Return);
    // A final line break ends the last line; it does not make an empty alias line.
    EXPECT_EQ(aliases.lines(), (Lines{stored[0], "/op /mode #c +o $1"}));
    QTest::keyClicks(box(), "/hi /msg $1 hi");
    EXPECT_EQ(aliases.lines().back(), "/hi /msg $1 hi");  // read as it is typed
    ASSERT_EQ(aliases.lines().size(), 3u);
    EXPECT_EQ(aliases.body("/HI"), "/msg $1 hi");

    box()->moveCursor(QTextCursor::Start);
    box()->moveCursor(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    QTest::keyClick(box(), Qt::Key_Delete);
    QTest::keyClick(box(), Qt::Key_Delete);  // the line break: the line is gone
    EXPECT_EQ(aliases.lines(), (Lines{"/op /mode #c +o $1", "/hi /msg $1 hi"}));

    box()->selectAll();
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(aliases.lines(), Lines{});
    typeText(box(), QString::fromUtf8("/caf\xc3\xa9 /me drinks"));
    EXPECT_EQ(aliases.lines(), Lines{"/caf\xc3\xa9 /me drinks"});
}

TEST_F(AliasPageTest, DefinitionsTypedAsCommandsAppearWithoutDisturbingTheEditor) {
    box()->setFocus();
    box()->moveCursor(QTextCursor::Start);
    box()->moveCursor(QTextCursor::Right);
    QTest::keyClicks(box(), "x");  // the user is at "/x|greet"

    aliases.add("/bye /leave");
    EXPECT_EQ(box()->toPlainText(),
              "/xgreet /msg $1 Hello $2  /me waves at $1\n/op /mode #c +o $1\n/bye /leave");
    EXPECT_EQ(aliases.lines().size(), 3u);
    EXPECT_EQ(box()->textCursor().blockNumber(), 0);
    EXPECT_EQ(box()->textCursor().positionInBlock(), 2);
    QTest::keyClicks(box(), "y");
    EXPECT_EQ(aliases.lines(), (Lines{"/xygreet /msg $1 Hello $2  /me waves at $1",
                                      "/op /mode #c +o $1", "/bye /leave"}));

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/alias_page.png")));
}

}  // namespace
}  // namespace nalvo::test

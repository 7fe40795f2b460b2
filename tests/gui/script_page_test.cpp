#include "gui/script_page.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/chat/status_line.h"
#include "core/scripts/script_library.h"
#include "gui/file_chooser.h"
#include "gui/named_child.h"
#include "gui/script_object_form.h"
#include "gui/script_page_dialogs.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

// Answers the page's questions as a test sets them, and edits objects by changing their
// channel, as a user filling in the form would.
class ScriptedDialogs : public ScriptPageDialogs {
  public:
    std::optional<QString> openScript(QWidget*, const QString&) override { return open; }
    std::optional<QString> saveScript(QWidget*, const QString&, const QString& proposed) override {
        proposedName = proposed;
        return save;
    }
    std::optional<QString> chooseObject(QWidget*, const QStringList& names) override {
        offered = names;
        return chosen;
    }
    std::optional<std::pair<QString, ScriptKind>> newObject(QWidget*) override { return made; }
    std::optional<QString> renameObject(QWidget*, const QString&) override { return renamed; }
    bool editObject(QWidget*, ScriptKind kind, IniFile& file) override {
        edited.push_back(kind);
        if (!editChannel) return false;
        file.writeString("DATA", "channel", *editChannel);
        return true;
    }
    void error(QWidget*, const QString& text) override { errors.append(text); }

    std::optional<QString> open, save, chosen, renamed;
    std::optional<std::pair<QString, ScriptKind>> made;
    std::optional<std::string> editChannel;
    QString proposedName;
    QStringList offered, errors;
    std::vector<ScriptKind> edited;
};

class NoFiles : public FileChooser {
  public:
    std::optional<QString> openFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
};

class ScriptPageTest : public ::testing::Test {
  protected:
    ScriptPageTest() {
        page.resize(700, 420);
        page.show();
    }
    QListWidget* list() { return namedChild<QListWidget>(page, "objectlistbox"); }
    QString caption() { return namedChild<QLabel>(page, "scriptCaption")->text(); }
    void click(const char* tool) { namedChild<QToolButton>(page, tool)->click(); }
    QStringList shown() {
        QStringList rows;
        for (int i = 0; i < list()->count(); ++i)
            rows.append((list()->item(i)->checkState() == Qt::Checked ? "+" : "-") +
                        list()->item(i)->text());
        return rows;
    }
    void makeObject(const QString& name, ScriptKind kind) {
        dialogs.made = std::make_pair(name, kind);
        click("newObject");
    }
    std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    StatusLine statusLine;
    ScriptLibrary library{folder.path(), statusLine};
    ScriptedDialogs dialogs;
    ScriptPage page{library, dialogs};
};

TEST_F(ScriptPageTest, ObjectsAreMadeEditedCheckedAndSavedFromThePage) {
    EXPECT_EQ(caption(), "Current Script is: NewScript");
    dialogs.editChannel = "#room";
    makeObject("greet1", ScriptKind::Greet);
    makeObject("op1", ScriptKind::AutoOp);
    makeObject("talk", ScriptKind::OnText);
    // Each new object opens its kind's form at once; "Okay" writes it back.
    EXPECT_EQ(dialogs.edited,
              (std::vector<ScriptKind>{ScriptKind::Greet, ScriptKind::AutoOp, ScriptKind::OnText}));
    EXPECT_EQ(library.readObject("op1")->readString("DATA", "channel", "?"), "#room");
    EXPECT_EQ(shown(), (QStringList{"+greet1", "+op1", "+talk"}));
    EXPECT_EQ(library.activeobjects().size(), 3u);

    list()->setCurrentRow(1);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Space);  // the check box, as the user toggles it
    EXPECT_EQ(library.activeobjects().size(), 2u);
    list()->setCurrentRow(2);
    click("moveUp");
    EXPECT_EQ(shown(), (QStringList{"+greet1", "+talk", "-op1"}));
    EXPECT_EQ(list()->currentRow(), 1);

    dialogs.save = "tidy.sct";
    click("saveScript");
    EXPECT_EQ(dialogs.proposedName, "");
    EXPECT_EQ(caption(), "Current Script is: tidy.sct");
    EXPECT_EQ(contents(library.scriptsFolder() / "tidy.sct"),
              "[DATA]\nmaxobject=2\n0=1,greet1\n1=1,talk\n2=0,op1\n");

    // An object name already taken, and a rename onto another object, are refused aloud.
    makeObject("talk", ScriptKind::Greet);
    list()->setCurrentRow(0);
    dialogs.renamed = "talk";
    click("renameObject");
    EXPECT_EQ(dialogs.errors,
              (QStringList{"That Script Object Name is already exists.  Select another Name.",
                           "That Script Object Name is already exists.  Select another Name."}));

    list()->setCurrentRow(0);
    click("deleteObject");
    EXPECT_EQ(shown(), (QStringList{"+talk", "-op1"}));
    EXPECT_TRUE(fs::exists(library.objectPath("greet1")));  // only left out of the script
    dialogs.chosen = "greet1.obj";
    click("addObject");
    EXPECT_EQ(dialogs.offered, (QStringList{"greet1", "op1", "talk"}));
    EXPECT_EQ(shown(), (QStringList{"+talk", "-op1", "-greet1"}));

    click("newScript");
    EXPECT_EQ(shown(), QStringList{});
    dialogs.open = "tidy.sct";
    click("openScript");
    EXPECT_EQ(shown(), (QStringList{"+greet1", "+talk", "-op1"}));
    EXPECT_EQ(caption(), "Current Script is: tidy.sct");

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(page.grab().save(QStringLiteral(NALVO_SHOT_DIR "/script_page.png")));
}

TEST(ScriptObjectFormTest, FormsShowAndWriteBackTheirKindsKeys) {
    NoFiles files;
    IniFile file = IniFile::parse(
        "[DATA]\ntype=channelautoontext\nchannel=#c\nmessage=<word> to you\n"
        "wordlist=hi,hello,\nmessageoption=3\n");
    ScriptObjectForm form(ScriptKind::OnText, files);
    form.load(file);
    EXPECT_EQ(form.windowTitle(), "Auto Text Responder");
    EXPECT_EQ(namedChild<QPlainTextEdit>(form, "words")->toPlainText(), "hi\nhello");
    auto* choice = namedChild<QWidget>(form, "messageoption");
    const QList<QRadioButton*> options = choice->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 6);
    EXPECT_TRUE(options[3]->isChecked());

    form.show();
    auto* message = namedChild<QPlainTextEdit>(form, "message");
    message->moveCursor(QTextCursor::End);
    QTest::keyClick(message, Qt::Key_Return);  // a message stays one line
    QTest::keyClicks(message, "!");
    namedChild<QPlainTextEdit>(form, "words")->setPlainText("hey\n\n  yo  \n");
    options[5]->setChecked(true);
    form.store(file);
    EXPECT_EQ(file.serialize(),
              "[DATA]\ntype=channelautoontext\nchannel=#c\nmessage=<word> to you!\n"
              "wordlist=hey,yo,\nmessageoption=5\n");

    IniFile greet = IniFile::parse("[DATA]\ntype=channelautogreet\nsendto=1\nsendnicklist=a,b,\n");
    ScriptObjectForm greeter(ScriptKind::Greet, files);
    greeter.load(greet);
    EXPECT_EQ(greeter.windowTitle(), "Channel Auto-Greeter");
    EXPECT_EQ(namedChild<QListWidget>(greeter, "list")->count(), 2);
    delete namedChild<QListWidget>(greeter, "list")->item(0);
    namedChild<QLineEdit>(greeter, "channel")->setText("All");
    greeter.store(greet);
    EXPECT_EQ(greet.serialize(),
              "[DATA]\ntype=channelautogreet\nsendto=1\nsendnicklist=b,\nchannel=All\nmessage=\n");
    QDir().mkpath(NALVO_SHOT_DIR);
    greeter.resize(560, 640);
    greeter.show();
    EXPECT_TRUE(greeter.grab().save(QStringLiteral(NALVO_SHOT_DIR "/script_greeter_form.png")));
}

}  // namespace
}  // namespace nalvo::test

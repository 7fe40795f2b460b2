#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "core/settings/password_keeper.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "fakes/fake_secret_store.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"
#include "gui/double_click.h"
#include "gui/named_child.h"
#include "gui/node_text.h"
#include "gui/server_editor_dialog.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Depth-first indices: 0 root, 1 Alpha, 2 One, 3-4 its data, 5 Sub, 6 Beta, 7 Two, 8-9 its data.
constexpr const char* kList =
    "SERVER LIST\n"
    "\tAlpha\n"
    "\t\tOne\n"
    "\t\t\t%one.example\x01"
    "6667,7000\x01\x01OneNet\x01one.example\n"
    "\t\t\t$\x01"
    "first\n"
    "\t\tSub\n"
    "\tBeta\n"
    "\t\tTwo\n"
    "\t\t\t%two.example\x01"
    "6667\x01\x01\x01\n"
    "\t\t\t$\x01\n";

class ServerListPanelTest : public ::testing::Test {
  protected:
    ServerListPanelTest() { tree.loadText(kList); }

    ServerListPanel& panel() {
        if (!m_panel) {
            m_panel = std::make_unique<ServerListPanel>(tree, settings, prompts, launcher);
            m_panel->resize(400, 500);
            m_panel->show();
        }
        return *m_panel;
    }
    ServerTreeView& view() { return *panel().treeView(); }
    QTreeWidgetItem* item(const char* text) {
        const auto found =
            view().findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void select(const char* text) { view().setCurrentItem(item(text)); }
    QStringList shown() {
        QStringList texts;
        for (QTreeWidgetItemIterator it(&view()); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    void trigger(const char* action) { namedChild<QAction>(panel(), action)->trigger(); }
    ServerEditorDialog* editor() { return panel().findChild<ServerEditorDialog*>(); }
    // A drag ends as it does with a mouse: entering the view, moving over it, dropping.
    void dropAt(const QPoint& at, const QMimeData& mime) {
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &move);
        dragAccepted = move.isAccepted();
        QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &drop);
    }
    bool dragAccepted = false;

    ServerTree tree;
    Settings settings;
    RecordingPrompts prompts;
    RecordingLauncher launcher;

  private:
    std::unique_ptr<ServerListPanel> m_panel;
};

TEST_F(ServerListPanelTest, ShowsFoldersAndServersButNotTheirDataAndFollowsChanges) {
    EXPECT_EQ(shown(), QStringList({"SERVER LIST", "Alpha", "One", "Sub", "Beta", "Two"}));
    EXPECT_TRUE(item("SERVER LIST")->isExpanded());
    EXPECT_NE(item("Alpha")->icon(0).cacheKey(), item("One")->icon(0).cacheKey());

    tree.rename(*tree.nodeAt(6), "Gamma");
    EXPECT_EQ(shown(), QStringList({"SERVER LIST", "Alpha", "One", "Sub", "Gamma", "Two"}));

    select("Two");
    trigger("newFolder");  // beside a server, selected
    EXPECT_EQ(shown(), QStringList({"SERVER LIST", "Alpha", "One", "Sub", "Gamma", "Two",
                                    ">> NEW FOLDER <<"}));
    EXPECT_EQ(view().currentItem()->text(0), ">> NEW FOLDER <<");
    EXPECT_EQ(view().selectedNode()->parent->text, "Gamma");
}

TEST_F(ServerListPanelTest, RowsShowOlderWindows1252NamesAsTheEditorDoes) {
    const struct {
        std::string stored;  // the node text as the file holds it
        QString shown;
    } cases[] = {
        {"R\xe9seaux", QStringLiteral("R\u00e9seaux")},  // Windows-1252
        {"Caf\xc3\xa9", QStringLiteral("Caf\u00e9")},    // UTF-8 stays UTF-8
        {"\x93Quoted\x94 \x80", QStringLiteral("\u201cQuoted\u201d \u20ac")},
    };
    for (const auto& c : cases) {
        tree.loadText("SERVER LIST\n\t" + c.stored +
                      "\n\t\tOne\n\t\t\t%h\xe9.example\x01"
                      "6667\x01\x01\x01\n\t\t\t$\x01\n");
        EXPECT_EQ(shown(), QStringList({"SERVER LIST", c.shown, "One"})) << c.stored;
        EXPECT_EQ(item("One")->toolTip(0), QStringLiteral("h\u00e9.example"));
    }
}

TEST_F(ServerListPanelTest, SelectionIsKeptInTheBookmarkCountingDataNodes) {
    struct Case {
        int bookmark;
        const char* selected;
    };
    for (const Case c :
         {Case{7, "Two"}, Case{3, "One"}, Case{0, "SERVER LIST"}, Case{99, "SERVER LIST"}}) {
        settings.servers.serverListBookmark = c.bookmark;
        ServerTreeView fresh(tree, settings);
        EXPECT_EQ(fresh.currentItem()->text(0), QString::fromLatin1(c.selected)) << c.bookmark;
    }

    select("Two");
    EXPECT_EQ(settings.servers.serverListBookmark, 7);
    select("Beta");
    trigger("moveUp");
    EXPECT_EQ(view().currentItem()->text(0), "Beta");
    EXPECT_EQ(settings.servers.serverListBookmark, 1);
    trigger("moveDown");
    EXPECT_EQ(settings.servers.serverListBookmark, 6);
}

TEST_F(ServerListPanelTest, NewServerOpensTheEditorAndOkayWritesTheRecord) {
    select("Sub");
    trigger("newServer");
    ServerEditorDialog* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(view().currentItem()->text(0), "-- NEW SERVER --");
    EXPECT_EQ(namedChild<QLineEdit>(*dialog, "ports")->text(), "6667");
    EXPECT_EQ(namedChild<QLineEdit>(*dialog, "password")->echoMode(), QLineEdit::Password);

    namedChild<QLineEdit>(*dialog, "name")->setText("Home");
    namedChild<QLineEdit>(*dialog, "address")->setText("irc.home.example");
    namedChild<QLineEdit>(*dialog, "ports")->setText("+6697");
    namedChild<QLineEdit>(*dialog, "password")->setText("secret");
    namedChild<QLineEdit>(*dialog, "commands")->setText("/join #a\\\\\\/join #b");
    namedChild<QPlainTextEdit>(*dialog, "comments")->setPlainText("two\nlines");
    QCheckBox* atStart = namedChild<QCheckBox>(*dialog, "connectAtStart");
    EXPECT_FALSE(atStart->isChecked());
    QTest::mouseClick(atStart, Qt::LeftButton, {}, QPoint(6, atStart->height() / 2));  // its box
    QTest::mouseClick(namedChild<QPushButton>(*dialog, "okay"), Qt::LeftButton);

    const ServerNode* added = view().selectedNode();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent->text, "Sub");
    const ServerRecord record = tree.record(*added);
    EXPECT_EQ(record.name, "Home");
    EXPECT_EQ(record.address, "irc.home.example");
    EXPECT_EQ(record.ports, "+6697");
    EXPECT_EQ(record.password, "secret");
    EXPECT_EQ(record.commands, "/join #a\\\\\\/join #b");
    EXPECT_EQ(record.comments, "two lines");  // one line per node in the list file
    EXPECT_TRUE(record.connectAtStart);
    EXPECT_EQ(item("Home"), view().currentItem());
}

TEST_F(ServerListPanelTest, CancelLeavesTheServerAsItWas) {
    const std::string before = tree.saveText();
    select("One");
    QTest::keyClick(&view(), Qt::Key_F2);
    ServerEditorDialog* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(namedChild<QLineEdit>(*dialog, "address")->text(), "one.example");
    namedChild<QLineEdit>(*dialog, "address")->setText("changed.example");
    QTest::mouseClick(namedChild<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
    EXPECT_EQ(tree.saveText(), before);
}

TEST_F(ServerListPanelTest, EditorRefusesABlankNameAndLinksOnlyAGivenWebsite) {
    select("One");
    trigger("edit");
    ServerEditorDialog* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    auto* link = namedChild<QLabel>(*dialog, "websiteLink");
    emit link->linkActivated(QStringLiteral("site"));
    EXPECT_EQ(launcher.urls, std::vector<std::string>{"http://one.example"});

    namedChild<QLineEdit>(*dialog, "website")->setText(QString());
    emit link->linkActivated(QStringLiteral("site"));
    EXPECT_EQ(launcher.urls.size(), 1u);

    namedChild<QLineEdit>(*dialog, "name")->setText("  ");
    EXPECT_FALSE(namedChild<QPushButton>(*dialog, "okay")->isEnabled());
    dialog->accept();
    EXPECT_EQ(tree.nodeAt(2)->text, "One");
}

// The editor says where the passwords go, and they go there on "Okay": into the secret store
// when one takes them, else into the list file as before. A stored password is not read just
// to be shown; left empty it stays stored.
TEST_F(ServerListPanelTest, EditorSaysWherePasswordsAreKeptAndPutsThemThere) {
    const std::string reference = "<secret store: nalvo:server:one.example:6667,7000:password>";
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running);
        FakeSecretStore store;
        store.running = running;
        PasswordKeeper keeper(&store, {});
        tree.loadText(kList);
        panel().setPasswords(&keeper);
        select("One");
        trigger("edit");
        ServerEditorDialog* dialog = editor();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(namedChild<QLabel>(*dialog, "passwordsKept")->text(),
                  running ? "Passwords are kept in the desktop's secret store."
                          : "Passwords are kept in nlvsrvs.txt (no secret store found).");
        namedChild<QLineEdit>(*dialog, "password")->setText("hunter2");
        QTest::mouseClick(namedChild<QPushButton>(*dialog, "okay"), Qt::LeftButton);
        EXPECT_EQ(tree.record(*tree.nodeAt(2)).password, running ? reference : "hunter2");
        EXPECT_EQ(store.secrets.size(), running ? 1u : 0u);
        delete editor();
        if (!running) continue;

        // Opened again: the stored password shows as an empty field and stays stored.
        const int readsBefore = store.reads;
        trigger("edit");
        dialog = editor();
        ASSERT_NE(dialog, nullptr);
        auto* password = namedChild<QLineEdit>(*dialog, "password");
        EXPECT_EQ(password->text(), "");
        EXPECT_EQ(password->placeholderText(), "kept in the secret store");
        QTest::mouseClick(namedChild<QPushButton>(*dialog, "okay"), Qt::LeftButton);
        EXPECT_EQ(tree.record(*tree.nodeAt(2)).password, reference);
        EXPECT_EQ(store.secrets.begin()->second, "hunter2");
        EXPECT_EQ(store.reads, readsBefore);
        delete editor();

        // The button at the field's end forgets it: the server has no password any more.
        trigger("edit");
        dialog = editor();
        ASSERT_NE(dialog, nullptr);
        password = namedChild<QLineEdit>(*dialog, "password");
        auto* forget = password->findChild<QAction*>(QStringLiteral("forgetPassword"));
        ASSERT_NE(forget, nullptr);
        EXPECT_TRUE(forget->isVisible());
        forget->trigger();
        EXPECT_FALSE(forget->isVisible());
        EXPECT_EQ(password->placeholderText(), "no password");
        QTest::mouseClick(namedChild<QPushButton>(*dialog, "okay"), Qt::LeftButton);
        EXPECT_EQ(tree.record(*tree.nodeAt(2)).password, "");
        delete editor();
    }
}

TEST_F(ServerListPanelTest, DeleteAsksTheQuestionForItsKind) {
    struct Case {
        const char* node;
        const char* question;
        int nodesLeft;  // after answering Yes
    };
    for (const Case c : {Case{"Two", "Delete this Server?", 7},
                         Case{"Alpha", "Delete this Folder and its contents?", 2}}) {
        select(c.node);
        prompts.shown.clear();
        prompts.confirmAnswers = {false};
        QTest::keyClick(&view(), Qt::Key_Delete);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "confirm");
        EXPECT_EQ(prompts.shown[0].text, c.question);
        EXPECT_NE(item(c.node), nullptr);

        prompts.confirmAnswers = {true};
        trigger("delete");
        EXPECT_EQ(item(c.node), nullptr);
        EXPECT_EQ(tree.nodeCount(), c.nodesLeft);
        EXPECT_NE(view().currentItem(), nullptr);
    }
    // The root is never deleted and not asked about.
    select("SERVER LIST");
    prompts.shown.clear();
    trigger("delete");
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ServerListPanelTest, FolderIsRenamedThroughAPromptWithItsTextMadeSafe) {
    select("Sub");
    prompts.textAnswers = {std::string("\t%Friends\n")};
    QTest::keyClick(&view(), Qt::Key_F2);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "askText");
    EXPECT_EQ(tree.nodeAt(5)->text, "Friends");
    EXPECT_EQ(view().currentItem()->text(0), "Friends");

    prompts.textAnswers = {std::string("   ")};  // nothing usable: the name stays
    trigger("edit");
    EXPECT_EQ(tree.nodeAt(5)->text, "Friends");
}

TEST(NodeTextTest, RemovesWhatWouldChangeTheTreeWhenReadBack) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case c : {Case{"  Plain name ", "Plain name"}, Case{"a\tb\nc", "a b c"},
                         Case{"%$ x", "x"}, Case{"HOST: here", "HOST:here"}, Case{"\r\n", ""}})
        EXPECT_EQ(cleanNodeText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept))
            << c.typed;
}

TEST_F(ServerListPanelTest, DroppingANodeMovesItByTheTreesRules) {
    struct Case {
        const char* dragged;
        const char* target;  // null: the empty space below the items
        const char* newParent;
        int newIndex;  // -1: refused, nothing changes
    };
    const Case cases[] = {
        {"One", "Beta", "Beta", 7},          // onto a folder: its last child
        {"Two", "One", "Alpha", 5},          // onto a server: right after it
        {"Sub", nullptr, "SERVER LIST", 9},  // below everything: the root's last child
        {"Alpha", "Sub", nullptr, -1},       // never into its own subtree
    };
    for (const Case& c : cases) {
        tree.loadText(kList);
        select(c.dragged);
        std::unique_ptr<QMimeData> mime(view().model()->mimeData({view().currentIndex()}));
        ASSERT_NE(mime, nullptr);
        const QPoint at = c.target ? view().visualItemRect(item(c.target)).center()
                                   : QPoint(10, view().viewport()->height() - 5);
        dropAt(at, *mime);
        EXPECT_EQ(dragAccepted, c.newIndex >= 0) << c.dragged;

        ServerNode* moved = view().selectedNode();
        ASSERT_NE(moved, nullptr) << c.dragged;
        if (c.newIndex < 0) {
            EXPECT_EQ(tree.saveText(), kList) << c.dragged;
            continue;
        }
        EXPECT_EQ(moved->text, c.dragged);
        EXPECT_EQ(moved->parent->text, c.newParent) << c.dragged;
        EXPECT_EQ(tree.indexOf(*moved), c.newIndex) << c.dragged;
    }

    // A drag from another list names nodes of that list, not of this one.
    tree.loadText(kList);
    QMimeData foreign;
    foreign.setData(ServerTreeView::kNodeMimeType, "12345 2");
    dropAt(view().visualItemRect(item("Beta")).center(), foreign);
    EXPECT_FALSE(dragAccepted);
    EXPECT_EQ(tree.saveText(), kList);
}

// The connect page decides what connecting means; the list only asks, for a server.
TEST_F(ServerListPanelTest, DoubleClickOnAServerAsksToConnectToIt) {
    std::vector<const ServerNode*> asked;
    QObject::connect(&panel(), &ServerListPanel::connectRequested,
                     [&] { asked.push_back(view().selectedNode()); });
    doubleClick(view().viewport(), view().visualItemRect(item("Two")).center());
    doubleClick(view().viewport(), view().visualItemRect(item("Beta")).center());
    EXPECT_EQ(asked, std::vector<const ServerNode*>{tree.nodeAt(7)});
}

TEST_F(ServerListPanelTest, EditorKeepsASaslLoginWithTheServerAndShowsOnlyTheFieldsItNeeds) {
    select("One");
    trigger("edit");
    ServerEditorDialog* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    auto* mechanism = namedChild<QComboBox>(*dialog, "saslMechanism");
    auto* account = namedChild<QLineEdit>(*dialog, "saslAccount");
    auto* password = namedChild<QLineEdit>(*dialog, "saslPassword");
    auto* abort = namedChild<QCheckBox>(*dialog, "saslAbort");
    EXPECT_EQ(mechanism->currentText(), "None");
    EXPECT_EQ(abort->text(), "abort the connection when SASL fails");
    EXPECT_FALSE(account->isEnabled());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    mechanism->setCurrentText("PLAIN");
    account->setText("alpha");
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(NALVO_SHOT_DIR "/server_editor_sasl.png")));
    mechanism->setCurrentText("EXTERNAL");
    EXPECT_TRUE(account->isEnabled());
    EXPECT_FALSE(password->isEnabled()) << "the client certificate proves the account";
    mechanism->setCurrentText("SCRAM-SHA-256");
    account->setText("alpha");
    password->setText("pencil");
    abort->setChecked(true);
    QTest::mouseClick(namedChild<QPushButton>(*dialog, "okay"), Qt::LeftButton);
    EXPECT_EQ(tree.record(*tree.nodeAt(2)).sasl,
              (SaslAccount{"SCRAM-SHA-256", "alpha", "pencil", true}));

    // The login survives the list file, and comes back into the editor.
    ServerTree reloaded;
    reloaded.loadText(tree.saveText());
    EXPECT_EQ(reloaded.record(*reloaded.nodeAt(2)).sasl, tree.record(*tree.nodeAt(2)).sasl);
    EXPECT_EQ(reloaded.record(*reloaded.nodeAt(2)).website, "one.example");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
    select("One");
    trigger("edit");
    dialog = editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(namedChild<QComboBox>(*dialog, "saslMechanism")->currentText(), "SCRAM-SHA-256");
    EXPECT_EQ(namedChild<QLineEdit>(*dialog, "saslAccount")->text(), "alpha");
    EXPECT_TRUE(namedChild<QCheckBox>(*dialog, "saslAbort")->isChecked());
    QTest::mouseClick(namedChild<QPushButton>(*dialog, "cancel"), Qt::LeftButton);
}

}  // namespace
}  // namespace nalvo::test

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "fakes/recording_menu_dialogs.h"
#include "fakes/recording_prompts.h"
#include "gui/ban_list_window.h"
#include "gui/chat_view.h"
#include "gui/conversation_menu_popup.h"
#include "gui/conversation_pane.h"
#include "gui/file_chooser.h"
#include "gui/link_launcher.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/main_window.h"
#include "gui/menu_mod_page.h"
#include "gui/named_child.h"
#include "gui/server_editor_dialog.h"
#include "gui/tnicklistbox.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

namespace nalvo {
namespace {

using test::namedChild;

void saveShot(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QString(NALVO_SHOT_DIR "/") + name));
}

// The popup menu on screen now, or none.
QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Runs steps one after another once a menu is open, each on the menu then on top; the last
// step should close the menus by choosing an entry (or the test closes them).
void whenMenuOpens(std::vector<std::function<void(QMenu&)>> steps) {
    auto remaining = std::make_shared<std::vector<std::function<void(QMenu&)>>>(std::move(steps));
    // A step that went wrong must not leave the test waiting in an open menu for ever. The
    // watchdog is deleted when the steps are through, so nothing outlives the test.
    QPointer<QTimer> watchdog = new QTimer;
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [remaining, watchdog] {
        if (!remaining->empty()) {
            ADD_FAILURE() << "the menu steps did not finish";
            remaining->clear();
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        }
        watchdog->deleteLater();
    });
    watchdog->start(10000);
    // The poll re-arms copies of itself; the shared copy is dropped when the steps are done.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [remaining, poll, watchdog] {
        const auto finish = [&] {
            delete watchdog.data();
            *poll = nullptr;
        };
        if (remaining->empty()) return finish();
        QMenu* menu = openMenu();
        if (!menu || !menu->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        const std::function<void(QMenu&)> step = remaining->front();
        remaining->erase(remaining->begin());
        step(*menu);
        if (remaining->empty()) return finish();
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// A key pressed in the menu on top: a mnemonic opens its submenu or chooses its entry.
std::function<void(QMenu&)> key(char letter) {
    return [letter](QMenu& menu) {
        QTest::keyClick(&menu, static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')));
    };
}

QAction* actionCaptioned(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions())
        if (action->text().remove(QLatin1Char('&')) == caption) return action;
    ADD_FAILURE() << "no entry " << caption.toStdString();
    return nullptr;
}

// An entry of the menu on top chosen with the arrow keys: a submenu opens, an entry runs.
std::function<void(QMenu&)> choose(const QString& caption) {
    return [caption](QMenu& menu) {
        QAction* action = actionCaptioned(menu, caption);
        if (!action) return;
        menu.setActiveAction(action);
        QTest::keyClick(&menu, action->menu() ? Qt::Key_Right : Qt::Key_Return);
    };
}

std::function<void(QMenu&)> shot(const char* name) {
    return [name](QMenu& menu) { saveShot(menu, name); };
}

// The window with the open menu drawn where it stands over it.
std::function<void(QMenu&)> shotOver(QWidget& window, const char* name) {
    return [&window, name](QMenu& menu) {
        QPixmap picture = window.grab();
        QPainter painter(&picture);
        painter.drawPixmap(window.mapFromGlobal(menu.pos()), menu.grab());
        painter.end();
        QDir().mkpath(NALVO_SHOT_DIR);
        EXPECT_TRUE(picture.save(QString(NALVO_SHOT_DIR "/") + name));
    };
}

// The client on a real ngircd in #c with bob and carol, its window showing the channel.
class ConversationMenuWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        window().resize(1000, 640);
        window().show();
        client().connectAtStart(
            *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/c"));
        ASSERT_TRUE(test::spinUntil([&] { return conversations().findchannel("#c"); }));
        channel = conversations().findchannel("#c");
        ASSERT_TRUE(bob.logIn(server.port(), "bob"));
        ASSERT_TRUE(carol.logIn(server.port(), "carol"));
        bob.send("JOIN #c");
        carol.send("JOIN #c");
        ASSERT_TRUE(test::spinUntil([&] {
            return channel->nicklist->find("bob") >= 0 && channel->nicklist->find("carol") >= 0 &&
                   channel->mystatus == MyStatus::Op;
        }));
        conversations().show(*channel);
        QApplication::processEvents();
        pane = window().findChild<MainArea*>()->paneOf(channel->id());
        ASSERT_NE(pane, nullptr);
    }

    NalvoClient& client() { return live.client; }
    MainWindow& window() { return *live.window; }
    ConversationRegistry& conversations() { return client().conversations(); }
    Tnicklistbox& nickList() { return *pane->nickList(); }
    QPoint nickPoint(const std::string& nick) {
        return nickList().rowRect(channel->nicklist->find(nick)).center();
    }
    void clickNick(const std::string& nick, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(nickList().viewport(), Qt::LeftButton, modifiers, nickPoint(nick));
    }
    void clickControl() {
        QTest::mouseClick(namedChild<QPushButton>(*pane, "controlbutton"), Qt::LeftButton);
    }
    // A right click as the desktop sends it: the press, then the context menu event.
    void rightClick(QWidget& widget, const QPoint& at) {
        QTest::mousePress(&widget, Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &event);
        QTest::mouseRelease(&widget, Qt::RightButton, {}, at);
    }

    test::NgircdServer server;
    test::LiveWindow live;
    test::RawIrcUser bob;
    test::RawIrcUser carol;
    Tpickeritem* channel = nullptr;
    ConversationPane* pane = nullptr;
};

// The Control button opens the menu; the mnemonics reach "User" and "Give Ops", which ops
// both selected nicks on the server.
TEST_F(ConversationMenuWindow, GiveOpsFromTheControlButtonOpsBothSelectedNicks) {
    clickNick("bob");
    clickNick("carol", Qt::ControlModifier);
    ASSERT_EQ(channel->nicklist->selectedNicks(), (std::vector<std::string>{"bob", "carol"}));

    whenMenuOpens({shot("conversation_menu.png"), shotOver(window(), "channel_with_menu.png"),
                   key('u'), shot("conversation_menu_user.png"), key('o')});
    clickControl();
    EXPECT_FALSE(openMenu());
    EXPECT_TRUE(bob.waitFor("MODE #c +o bob"));
    EXPECT_TRUE(bob.waitFor("MODE #c +o carol"));
    // The window shows them as operators once the server has said so.
    ASSERT_TRUE(test::spinUntil([&] {
        const NickList& nicks = *channel->nicklist;
        return nicks.find("bob") >= 0 && nicks.find("carol") >= 0 &&
               nicks.shownText(static_cast<std::size_t>(nicks.find("bob"))) == "@bob" &&
               nicks.shownText(static_cast<std::size_t>(nicks.find("carol"))) == "@carol";
    }));
}

// A right click on a nick selects it and opens the menu for it.
TEST_F(ConversationMenuWindow, RightClickOnANickOpensTheMenuForThatNick) {
    clickNick("bob");
    whenMenuOpens({key('p')});
    rightClick(*nickList().viewport(), nickPoint("carol"));
    EXPECT_EQ(channel->nicklist->selectedNicks(), std::vector<std::string>{"carol"});
    ASSERT_TRUE(test::spinUntil([&] { return conversations().findprivate("carol"); }));
}

// A right click on the chat view away from any link opens the same menu.
TEST_F(ConversationMenuWindow, RightClickOnTheChatViewOpensTheMenu) {
    conversations().addline(*channel, "some text to clear", TextStyle::Server);
    ChatView& view = *pane->chatView();
    view.flush();
    whenMenuOpens({key('c')});  // "Clear"
    rightClick(view, QPoint(20, 20));
    EXPECT_TRUE(channel->chatview->words().empty());
}

// "Show Ban List" asks the server and opens the ban list window with what it lists.
TEST_F(ConversationMenuWindow, ShowBanListOpensTheBanListWindow) {
    client().connection().SendLine("MODE #c +b *!*@spam.example");
    ASSERT_TRUE(bob.waitFor("MODE #c +b *!*@spam.example"));
    QStringList listed;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* banList = qobject_cast<BanListWindow*>(QApplication::activeModalWidget())) {
            auto* masks = namedChild<QListWidget>(*banList, "banMasks");
            for (int i = 0; i < masks->count(); ++i)
                listed << masks->item(i)->text();
            saveShot(*banList, "ban_list_window.png");
            namedChild<QPushButton>(*banList, "close")->click();
        }
    });
    closer.start(20);
    whenMenuOpens({key('u'), key('l')});
    clickControl();
    ASSERT_TRUE(test::spinUntil([&] { return !listed.isEmpty(); }));
    EXPECT_EQ(listed, QStringList{"*!*@spam.example"});
}

// An entry of the user's own menu, compiled on the Menu Mods page, runs its command with the
// selected nick and the channel filled in.
TEST_F(ConversationMenuWindow, AMenuModEntryRunsItsCommand) {
    auto* page = window().findChild<MenuModPage*>();
    ASSERT_NE(page, nullptr);
    namedChild<QPlainTextEdit>(*page, "menupile")
        ->setPlainText("My Menu\n.Greetings\n..Hello:/msg <channel> hello <nick>\n");
    namedChild<QPushButton>(*page, "compile")->click();
    ASSERT_TRUE(client().menuMods().menu().built);

    clickNick("carol");
    whenMenuOpens({choose("My Menu"), choose("Greetings"), choose("Hello")});
    clickControl();
    EXPECT_TRUE(bob.waitFor("PRIVMSG #c :hello carol"));
}

// Hidden entries stay hidden and greyed ones cannot be chosen: a private chat's menu has no
// "Channel" submenu and its "User" submenu holds only "Ignore".
TEST_F(ConversationMenuWindow, APrivateChatsMenuShowsOnlyWhatAChatHas) {
    Tpickeritem& chat = conversations().openprivate("bob", "");
    ConversationMenuPopup popup(client().conversationMenu(), client().menuMods(), &window());
    const std::optional<MenuState> state = client().conversationMenu().open(chat.id());
    ASSERT_TRUE(state);
    std::unique_ptr<QMenu> menu(popup.build(&*state, &window()));
    EXPECT_FALSE(actionCaptioned(*menu, "Channel")->isVisible());
    EXPECT_TRUE(actionCaptioned(*menu, "DCC Chat")->isVisible());
    EXPECT_FALSE(actionCaptioned(*menu, "Private Chat")->isVisible());
    QMenu* user = namedChild<QMenu>(*menu, "User");
    QStringList visible;
    for (QAction* action : user->actions())
        if (action->isVisible() && !action->isSeparator()) visible << action->text();
    EXPECT_EQ(visible, QStringList{"I&gnore"});
}

// Every entry of every submenu has its own mnemonic letter.
TEST(ConversationMenuMnemonics, EachSubmenuHasUniqueMnemonics) {
    test::LiveWindow live;
    ConversationMenuPopup popup(live.client.conversationMenu(), live.client.menuMods(),
                                live.window.get());
    std::unique_ptr<QMenu> root(popup.build(nullptr, live.window.get()));
    std::vector<QMenu*> menus{root.get()};
    for (QMenu* sub : root->findChildren<QMenu*>())
        menus.push_back(sub);
    for (QMenu* menu : menus) {
        QSet<QChar> letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const QString text = action->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << text.toStdString();
            const QChar letter = text.at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters.insert(letter);
        }
    }
    EXPECT_GE(menus.size(), 8u);
}

// A file chooser that answers with a file of the test's choosing.
struct ChosenFile : FileChooser {
    std::optional<QString> openFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return answer;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return answer;
    }
    std::optional<QString> answer;
};

// The Menu Mods page: lines compiled with the compiler's messages, saved and loaded again.
TEST(MenuModPageTest, CompilesSavesAndLoadsMenuMods) {
    test::LiveWindow live;
    MenuModifications& mods = live.client.menuMods();
    ChosenFile files;
    test::RecordingPrompts prompts;
    int viewed = 0;
    MenuModPage page({mods, files, prompts, [&](const QPoint&) { ++viewed; }});
    page.resize(720, 480);
    page.show();

    auto* lines = namedChild<QPlainTextEdit>(page, "menupile");
    lines->setPlainText(
        "My Menu\n.Greet:/msg <channel> hello <nick>\n.Tools\n"
        "..Who:/whois <nick>\n...\n....Lost:/x\n");
    namedChild<QPushButton>(page, "compileAndView")->click();
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(namedChild<QLabel>(page, "summary")->text(), "Menu \"My Menu\" compiled: 3 entries.");
    auto* errors = namedChild<QListWidget>(page, "compileErrors");
    ASSERT_EQ(errors->count(), 2);
    EXPECT_EQ(errors->item(0)->text(), "Line 5: the entry has no caption; it is not shown.");
    EXPECT_EQ(errors->item(1)->text(),
              "Line 6: \"Lost\" has no entry one level above it; it is not shown.");
    EXPECT_EQ(namedChild<QLabel>(page, "hint")->text(),
              "  Valid Placeholders are <channel>, <nick>, <yournick>, [boxCAPTION]");
    saveShot(page, "menu_mod_page.png");

    const std::filesystem::path folder = mods.folder();
    files.answer = QString::fromStdString((folder / "tools.mnu").string());
    namedChild<QPushButton>(page, "save")->click();
    EXPECT_EQ(namedChild<QLabel>(page, "currentMod")->text(), "Current Menu Mod is : tools.mnu");
    EXPECT_EQ(live.client.settings().misc.modName, "tools.mnu");
    std::ifstream saved(folder / "tools.mnu");
    const std::string text{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(text.rfind("[MOD]\nmaxmod=5\n0=My Menu\n", 0), 0u) << text;

    lines->setPlainText("Other");
    std::ofstream(folder / "other.mnu") << "[MOD]\nmaxmod=1\n0=Other Menu\n1=.Hi:/me waves\n";
    files.answer = QString::fromStdString((folder / "other.mnu").string());
    namedChild<QPushButton>(page, "load")->click();
    EXPECT_EQ(lines->toPlainText(), "Other Menu\n.Hi:/me waves");
    EXPECT_EQ(namedChild<QLabel>(page, "summary")->text(),
              "Menu \"Other Menu\" compiled: 1 entry.");
    EXPECT_EQ(errors->count(), 0);

    files.answer = QStringLiteral("/tmp/elsewhere.mnu");
    namedChild<QPushButton>(page, "load")->click();
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, "Menu Mods are kept in " + folder.string() + ".");
    EXPECT_EQ(mods.fileName(), "other.mnu");
}

// Links in a chat view: an https link goes to the desktop's opener, an irc:// link to this
// server joins, a javascript: link opens nothing.
TEST(ChatViewLinks, WebIrcAndRefusedLinks) {
    test::NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    test::LiveWindow live;
    live.window->resize(900, 600);
    live.window->show();
    NalvoClient& client = live.client;
    ConversationRegistry& conversations = client.conversations();
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    client.connectAtStart(*parseIrcUrl("irc://" + address + "/c"));
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#c"); }));
    Tpickeritem& channel = *conversations.findchannel("#c");
    conversations.show(channel);
    QApplication::processEvents();
    ChatView& view = *live.window->findChild<MainArea*>()->paneOf(channel.id())->chatView();

    const auto clickWord = [&](const std::string& text) {
        conversations.addline(channel, text, TextStyle::Other);
        view.flush();
        const Tchattext& model = *channel.chatview;
        const tword& word = model.words().back();
        QTest::mouseClick(
            &view, Qt::LeftButton, {},
            QPoint(word.x + word.width / 2, model.screenY(word) + model.wordHeight(word) / 2));
    };
    clickWord("https://example.net/news");
    EXPECT_EQ(live.launcher.urls, std::vector<std::string>{"https://example.net/news"});

    clickWord("irc://" + address + "/%23garden");
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#garden"); }));

    clickWord("javascript:alert(1)//www.example.net");
    EXPECT_EQ(client.statusLine().current(),
              "This link is not opened: only http, https, ftp, irc and ircs links open.");
    EXPECT_EQ(live.launcher.urls.size(), 1u);
    EXPECT_TRUE(live.launcher.documents.empty());
}

// The help menu opens the help page kept in the program folder.
TEST(HelpMenu, OpensTheBundledHelpPage) {
    test::LiveWindow live;
    live.window->findChild<QAction*>("helpTopics")->trigger();
    const std::filesystem::path page = live.folder / "Help" / "index.htm";
    EXPECT_EQ(live.launcher.documents, std::vector<std::string>{page.string()});
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("<h2>The conversation menu</h2>"), std::string::npos);
}

}  // namespace
}  // namespace nalvo

namespace nalvo {
namespace {

// A network's website in the server editor opens through the client's links: a web address
// reaches the desktop's opener, a "file:" one nothing.
TEST(ServerEditorWebsite, OpensThroughTheClientsLinks) {
    test::LiveWindow live;
    ServerTree tree;
    tree.loadText(
        "SERVER LIST\n\tNet\n\t\tOne\n\t\t\t%one.example\x01"
        "6667\x01\x01OneNet\x01www.example.net/irc\n\t\t\t$\x01\n");
    LinkLauncher launcher(live.client.links(), live.platform.platform().launcher);
    ServerEditorDialog dialog(tree, *tree.nodeAt(2), launcher);
    auto* link = namedChild<QLabel>(dialog, "websiteLink");
    emit link->linkActivated(QStringLiteral("site"));
    EXPECT_EQ(live.launcher.urls, std::vector<std::string>{"http://www.example.net/irc"});

    namedChild<QLineEdit>(dialog, "website")->setText("file:///etc/passwd");
    emit link->linkActivated(QStringLiteral("site"));
    EXPECT_EQ(live.launcher.urls.size(), 1u);
    EXPECT_EQ(live.client.statusLine().current(),
              "This link is not opened: only http, https, ftp, irc and ircs links open.");
}

}  // namespace
}  // namespace nalvo

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/app/nalvo_client.h"
#include "core/chat/chat_test_support.h"
#include "core/net/irc_url.h"
#include "gui/conversation_pane.h"
#include "gui/dcc_chat_page.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

namespace nalvo {
namespace {

using test::displayLines;

QStringList rowTexts(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return rows;
}

// The whole program in its window, logged in to a real server; the other users' programs
// are plain sockets.
class DccChatWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        window.resize(900, 560);
        window.show();
        client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port())));
        ASSERT_TRUE(test::spinUntil([&] { return client.connection().isLoggedIn(); }));
        QDir().mkpath(NALVO_SHOT_DIR);
    }
    void showSection(const char* caption) {
        ConversationRegistry& conversations = client.conversations();
        for (std::size_t i = 0; i < conversations.count(); ++i)
            if (conversations.at(i).name == caption) conversations.picker().leftClick(i);
        QApplication::processEvents();
    }

    test::NgircdServer server;
    test::LiveWindow live;
    NalvoClient& client = live.client;
    MainWindow& window = *live.window;
};

TEST_F(DccChatWindow, ThePageStartsChatsAndListsThem) {
    showSection("DCC Chat");
    auto* page = window.findChild<DccChatPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto* nick = test::namedChild<QLineEdit>(*page, "dccchatnick");
    auto* list = test::namedChild<QTreeWidget>(*page, "dccchatlist");
    QTest::keyClicks(nick, "bob");
    QTest::keyClick(nick, Qt::Key_Return);
    QTest::keyClicks(nick, "carol");
    test::namedChild<QPushButton>(*page, "dccchatdo")->click();
    const std::vector<int> ports = client.dccChats().usedPorts();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(rowTexts(*list),
              (QStringList{"bob|port " + QString::number(ports[0]) + "|Offered, waiting",
                           "carol|port " + QString::number(ports[1]) + "|Offered, waiting"}));

    // bob's program takes the offer and says hello, its line split over two writes.
    QTcpSocket bob;
    bob.connectToHost("127.0.0.1", static_cast<quint16>(ports[0]));
    ASSERT_TRUE(bob.waitForConnected(5000));
    bob.write("hello from ");
    bob.flush();
    ASSERT_TRUE(test::spinUntil([&] {
        return list->topLevelItemCount() == 2 && list->topLevelItem(1)->text(2) == "Connected";
    }));
    test::spinFor(50);
    bob.write("bob\nline ending in CR LF\r\n");
    bob.flush();
    EXPECT_EQ(rowTexts(*list),
              (QStringList{"carol|port " + QString::number(ports[1]) + "|Offered, waiting",
                           "bob|127.0.0.1|Connected"}));
    EXPECT_TRUE(window.grab().save(QString(NALVO_SHOT_DIR) + "/dcc_chat_page.png"));

    // A double click shows bob's chat; what the user types reaches bob's program.
    const QPoint bobRow = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bobRow);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, bobRow);
    const std::uint64_t shown = client.conversations().picker().shownPane();

    Tpickeritem* record = client.conversations().findbypanel(shown);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, "DCC Chat with bob");
    ASSERT_TRUE(test::spinUntil([&] { return displayLines(*record->chatview).size() == 2; }));
    EXPECT_EQ(displayLines(*record->chatview)[0], "<bob> hello from bob");
    client.typed().sendtyped(*record, record->classCode, "hi bob");
    ASSERT_TRUE(test::spinUntil([&] { return bob.canReadLine() || bob.waitForReadyRead(10); }));
    EXPECT_EQ(bob.readLine().toStdString(), "hi bob\n");
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString(NALVO_SHOT_DIR) + "/dcc_chat_conversation.png"));
}

// A request naming a low port is put to the user with the reason, even with "Accept without
// Prompt"; the prompt's buttons answer it.
TEST_F(DccChatWindow, ThePromptSaysWhyAnOfferLooksUnsafe) {
    client.settings().dcc.chatInboundAction = 1;
    QString title;
    QString text;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        QPushButton* ignore = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            if (button->text() == "Ignore this User") ignore = qobject_cast<QPushButton*>(button);
        }
        box->adjustSize();
        EXPECT_TRUE(box->grab().save(QString(NALVO_SHOT_DIR) + "/dcc_chat_prompt.png"));
        ASSERT_NE(ignore, nullptr);
        ignore->click();
    });
    client.dccChatRequests().inboundDccChat(kFirstNetwork, "Mallory", "m@example.net",
                                            "DCC CHAT chat 2130706433 25");
    EXPECT_EQ(title, "DCC Chat Request");
    EXPECT_TRUE(
        text.startsWith("Mallory has requested a DCC Chat\n\nThis offer looks unsafe. It "
                        "names port 25, below 1024"))
        << text.toStdString();
    EXPECT_EQ(buttons, (QStringList{"Accept", "Reject", "Ignore this User"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(client.dccChats().rows().empty());  // nothing was taken up
}

}  // namespace
}  // namespace nalvo

#include "gui/connection_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/settings/password_keeper.h"
#include "core/settings/settings.h"
#include "fakes/fake_secret_store.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

// The proxy password says where it is kept. A stored one is not read to be shown: its field
// is empty, and it stays stored until the user types another.
TEST(ConnectionPage, ProxyPasswordSaysWhereItIsKeptAndKeepsAStoredOne) {
    const std::string reference = "<secret store: nalvo:proxy:127.0.0.1:1080:me>";
    struct Case {
        const char* name;
        bool running;
        std::string stored;
        const char* label;
    };
    for (const Case& c :
         {Case{"stored", true, reference, "The password is kept in the desktop's secret store."},
          Case{"plain", false, "pw",
               "The password is kept in nalvo.ini (no secret store found)."}}) {
        SCOPED_TRACE(c.name);
        FakeSecretStore store;
        store.running = c.running;
        PasswordKeeper keeper(&store, {});
        Settings settings;
        settings.connection.proxyPassword = c.stored;
        ConnectionPage page(settings, &keeper);
        EXPECT_EQ(namedChild<QLabel>(page, "proxyPasswordKept")->text(), c.label);
        auto* field = namedChild<QLineEdit>(page, "proxyPassword");
        EXPECT_EQ(field->text(), c.running ? "" : "pw");
        EXPECT_EQ(field->placeholderText(), c.running ? "kept in the secret store" : "");

        field->clear();
        QTest::keyClicks(field, "new");
        EXPECT_EQ(settings.connection.proxyPassword, "new");
        field->clear();
        // Emptied again: a stored password is back where it was, a plain one is gone.
        EXPECT_EQ(settings.connection.proxyPassword, c.running ? reference : "");
        EXPECT_EQ(store.reads, 0);

        // A stored password can be forgotten with the button at the field's end, or from the
        // keyboard through the field's context menu.
        auto* forget = field->findChild<QAction*>(QStringLiteral("forgetPassword"));
        EXPECT_EQ(forget != nullptr, c.running);
        if (!forget) continue;
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                  field->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(field, &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->actions().contains(forget));
        EXPECT_EQ(forget->text(), "Forget the stored password");
        menu->close();
        forget->trigger();
        EXPECT_EQ(settings.connection.proxyPassword, "");
        EXPECT_EQ(field->placeholderText(), "no password");
        QTest::keyClicks(field, "x");
        field->clear();
        EXPECT_EQ(settings.connection.proxyPassword, "");
    }
}

}  // namespace
}  // namespace nalvo::test

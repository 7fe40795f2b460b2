#include "gui/settings_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include "core/app/program_folder.h"
#include "gui/deferred_page.h"
#include "gui/live_window.h"
#include "gui/named_child.h"
#include "gui/shots.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// The settings section of the real window holds its pages in order, each bound to the
// client's own records.
TEST(SettingsPages, PagesInOrderOverTheClientsRecords) {
    LiveWindow live;
    auto* pages = live.window->findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs.append(pages->pageTitle(i));
    EXPECT_EQ(tabs, (QStringList{"Connect", "Messages", "Sounds", "Aliases", "DCC", "Notify",
                                 "Ignore", "Themes", "Scripting", "File Server", "Import",
                                 "Menu Mods", "Desktop", "Connection"}));

    QTest::keyClicks(namedChild<QLineEdit>(*pages, "quitText"), "bye");
    EXPECT_EQ(live.client.settings().messages.quit, "bye");
    // Not connected: the away switch only changes; the login tells the server.
    namedChild<QCheckBox>(*pages, "away")->click();
    EXPECT_TRUE(live.client.settings().messages.isAway);

    live.client.aliases().add("/bye /leave");
    EXPECT_EQ(namedChild<QPlainTextEdit>(*pages, "aliasBox")->toPlainText(), "/bye /leave");
}

std::string shownRows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        if (!list.item(i)->isHidden()) rows.append(list.item(i)->text());
    return rows.join(", ").toStdString();
}

// At the window's first size every page is a row of the list in view, no scrolling; a click
// on a row shows its page, and words typed in the filter keep the pages with a setting of
// that name and scroll the page to it.
TEST(SettingsPages, ListOfPagesAndAFilterThatFindsASetting) {
    LiveWindow live;
    MainWindow& window = *live.window;
    window.resize(MainWindow::kDefaultSize);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* pages = window.findChild<SettingsPages*>();
    auto* list = namedChild<QListWidget>(*pages, "settingsList");
    auto* stack = namedChild<QStackedWidget>(*pages, "settingsPage");
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        EXPECT_TRUE(list->viewport()->rect().contains(row)) << list->item(i)->text().toStdString();
        // the caption is not cut short
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), row.width());
    }

    // and every page fits beside it, no scroll bar
    for (int i = 0; i < list->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();  // the page's layout settles
        QList<QScrollArea*> areas = stack->currentWidget()->findChildren<QScrollArea*>();
        if (auto* self = qobject_cast<QScrollArea*>(stack->currentWidget())) areas.append(self);
        for (const QScrollArea* area : areas)
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible() ||
                         area->verticalScrollBar()->isVisible())
                << pages->pageTitle(i).toStdString();
    }

    const QList<QListWidgetItem*> desktop = list->findItems("Desktop", Qt::MatchExactly);
    ASSERT_EQ(desktop.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(desktop.front()).center());
    QWidget* desktopPage = stack->currentWidget();
    EXPECT_TRUE(namedChild<QCheckBox>(*desktopPage, "timestamps")->isVisible());
    EXPECT_EQ(pages->pageTitle(pages->currentIndex()).toStdString(), "Desktop");

    // From the Connect page, a word of a setting's label finds the pages that have it; the
    // page of that name is shown first.
    pages->setCurrentIndex(0);
    auto* filter = namedChild<QLineEdit>(*pages, "settingsFilter");
    QTest::keyClicks(filter, "dcc");
    EXPECT_EQ(shownRows(*list), "Messages, DCC, Notify, Desktop");
    EXPECT_EQ(pages->pageTitle(pages->currentIndex()).toStdString(), "DCC");
    filter->clear();
    QTest::keyClicks(filter, "tray");
    EXPECT_EQ(shownRows(*list), "Desktop");
    auto* closeToTray = namedChild<QCheckBox>(*pages, "closeToTray");
    EXPECT_TRUE(closeToTray->isVisible());
    EXPECT_TRUE(closeToTray->visibleRegion().boundingRect().height() > 0);
    EXPECT_TRUE(closeToTray->autoFillBackground());  // in the selection's colours
    EXPECT_EQ(closeToTray->palette().color(closeToTray->backgroundRole()),
              pages->palette().color(QPalette::Highlight));
    saveShot(window, "settings_filter.png");

    filter->clear();
    QTest::keyClicks(filter, "qqzz");
    EXPECT_EQ(shownRows(*list), "");
    EXPECT_TRUE(namedChild<QLabel>(*pages, "settingsNothingFound")->isVisible());
    filter->clear();
    EXPECT_FALSE(closeToTray->autoFillBackground());
    EXPECT_EQ(shownRows(*list),
              "Connect, Messages, Sounds, Aliases, DCC, Notify, Ignore, Themes, Scripting, "
              "File Server, Import, Menu Mods, Desktop, Connection");
    EXPECT_FALSE(namedChild<QLabel>(*pages, "settingsNothingFound")->isVisible());
    pages->setCurrentIndex(0);
    saveShot(window, "settings_pages.png");
}

// Hidden pages are made when first shown, or in the background one per pass of the event
// loop, and never twice.
TEST(SettingsPages, HiddenPagesAreMadeWhenShownOrInTheBackground) {
    QTabWidget tabs;
    int made = 0;
    auto factory = [&made] {
        ++made;
        return new QLabel("page");
    };
    auto* first = new DeferredPage(factory);
    auto* second = new DeferredPage(factory);
    tabs.addTab(first, "First");
    tabs.addTab(second, "Second");
    EXPECT_EQ(made, 0);
    tabs.show();
    EXPECT_TRUE(first->built());
    EXPECT_FALSE(second->built());
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(second->built());
    second->build();
    EXPECT_EQ(made, 2);
    EXPECT_NE(second->findChild<QLabel*>(), nullptr);
}

TEST(SettingsPages, WindowMakesItsOtherPagesAfterItOpens) {
    TempFolder home;
    ASSERT_TRUE(prepareProgramFolder(home.path(), NALVO_DATA_DIR).ok());
    QtPlatform platform;
    NalvoClient client(platform.platform(), home.path());
    client.startUp();
    MainWindow window(client, platform);
    auto* pages = window.findChild<SettingsPages*>();
    ASSERT_NE(pages, nullptr);
    // Only the page on screen is made with the window.
    EXPECT_NE(pages->findChild<QWidget*>("connect"), nullptr);
    EXPECT_EQ(pages->findChild<QWidget*>("quitText"), nullptr);
    window.show();
    QTRY_VERIFY(pages->findChild<QWidget*>("quitText") != nullptr);
    QTRY_VERIFY(pages->findChild<QWidget*>("aliasBox") != nullptr);
}

}  // namespace
}  // namespace nalvo::test

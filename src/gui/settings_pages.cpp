/*
 * Builds the settings section: a filter line and a page list on the left, and a stack of pages on
 * the right. The list and the stack are filled in the same order, so row i of the list always
 * names widget i of the stack. Only the Connect page is made at once. Each other page starts as a
 * DeferredPage holding a factory, and a timer chain made by buildNext builds them one per
 * event-loop pass. Typing in the filter runs applyFilter: it builds every remaining page, marks
 * the matching controls, hides rows with no match, picks a page to show and scrolls to the first
 * match on it.
 */
#include "gui/settings_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "core/app/nalvo_client.h"
#include "gui/alias_page.h"
#include "gui/connect_page.h"
#include "gui/connection_page.h"
#include "gui/conversation_menu_popup.h"
#include "gui/dcc_page.h"
#include "gui/desktop_page.h"
#include "gui/file_server_page.h"
#include "gui/ignore_page.h"
#include "gui/import_page.h"
#include "gui/link_launcher.h"
#include "gui/menu_mod_page.h"
#include "gui/messages_page.h"
#include "gui/notify_page.h"
#include "gui/qt_platform.h"
#include "gui/script_page.h"
#include "gui/setting_labels.h"
#include "gui/sound_page.h"
#include "gui/theme_editor_page.h"

namespace nalvo {

namespace {
// Delay before the first background build; each later build is queued with a zero delay.
constexpr std::chrono::milliseconds kBackgroundStart{300};

// A page keeps the size its controls need and scrolls in a small window instead of squashing.
QWidget* scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    // A resizable widget grows with the area, and the area scrolls only when the window is smaller
    // than the page's minimum size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}
}  // namespace

SettingsPages::SettingsPages(NalvoClient& client, QtPlatform& platform, QWidget* parent)
    : QWidget(parent), m_links(client.links(), platform.platform().launcher) {
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("settingsFilter"));
    m_filter->setPlaceholderText(tr("Find a setting"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setAccessibleName(tr("Find a setting"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("settingsList"));
    m_list->setAccessibleName(tr("Settings pages"));
    m_list->setSpacing(1);
    m_nothingFound = new QLabel(tr("No setting has these words."), this);
    m_nothingFound->setObjectName(QStringLiteral("settingsNothingFound"));
    m_nothingFound->setWordWrap(true);
    m_nothingFound->hide();
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("settingsPage"));

    auto* side = new QVBoxLayout;
    side->setContentsMargins(6, 6, 0, 6);
    side->addWidget(m_filter);
    side->addWidget(m_list, 1);
    side->addWidget(m_nothingFound);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(side);
    layout->addWidget(m_stack, 1);
    // Works because addPage appends to the list and the stack together, keeping their indexes
    // equal.
    connect(m_list, &QListWidget::currentRowChanged, m_stack, &QStackedWidget::setCurrentIndex);
    connect(m_filter, &QLineEdit::textChanged, this, &SettingsPages::applyFilter);
    // Enter in the filter goes on to the list of the pages found.
    connect(m_filter, &QLineEdit::returnPressed, m_list,
            [this] { m_list->setFocus(Qt::ShortcutFocusReason); });

    // The first page is on screen when the window opens; the others are made afterwards, one
    // per pass of the event loop once the first passes (the first paint, the connection made
    // at start) are through, so that they never hold either up.
    auto* connectPage = new ConnectPage(
        {client.serverTree(), client.recentConnections(), client.settings(), client.connection(),
         client.rawConsole(), platform.prompts(), m_links, &client.passwords()});
    m_connectPage = connectPage;
    addPage(scrolling(connectPage), tr("Connect"));
    // These factories may run long after the constructor returns, so the client and platform they
    // capture by reference must outlive this widget.
    addDeferred(tr("Messages"), [&client] {
        return scrolling(new MessagesPage(client.settings(), client.typed()));
    });
    addDeferred(tr("Sounds"), [this, &client] {
        return scrolling(
            new SoundPage(client.eventSounds(), client.settings().sound, m_fileChooser));
    });
    addDeferred(tr("Aliases"), [&client] { return scrolling(new AliasPage(client.aliases())); });
    addDeferred(tr("DCC"), [&client] {
        return scrolling(new DccPage(client.settings(), client.programFolder()));
    });
    addDeferred(tr("Notify"), [&client, &platform] {
        return new NotifyPage(client.notifyList(), client.notifyEditor(), platform.measurer());
    });
    addDeferred(tr("Ignore"), [&client] {
        return new IgnorePage(client.ignoreList(), client.floodGuard(), client.settings().ignore);
    });
    addDeferred(tr("Themes"), [this, &client, &platform] {
        return scrolling(new ThemeEditorPage(
            {client.themeEditor(), client.themes(), platform.measurer(), platform.platform().timers,
             m_fileChooser, [&client] { return client.connection().currentNickname(); }}));
    });
    addDeferred(tr("Scripting"), [this, &client] {
        return scrolling(new ScriptPage(client.scripts(), m_scriptDialogs));
    });
    addDeferred(tr("File Server"), [&client] {
        return scrolling(new FileServerPage(client.fileServer(), client.settings()));
    });
    // The connect page is owned by the stack through its scroll area, so this captured pointer
    // stays valid while SettingsPages exists.
    addDeferred(tr("Import"), [&client, connectPage] {
        auto* page = new ImportPage(client.serverTree(), client.settings(), &client.passwords(),
                                    &client.notifyList());
        // The connect page shows the identity an import brought at once, not after a restart.
        connect(page, &ImportPage::imported, connectPage, &ConnectPage::showIdentity);
        return scrolling(page);
    });
    addDeferred(tr("Menu Mods"), [this, &client, &platform] {
        // The preview popup is parented to SettingsPages rather than to the page.
        auto* preview =
            new ConversationMenuPopup(client.conversationMenu(), client.menuMods(), this);
        return new MenuModPage({client.menuMods(), m_fileChooser, platform.prompts(),
                                [preview](const QPoint& at) { preview->preview(at); }});
    });
    addDeferred(tr("Desktop"), [this, &client] {
        // desktopPage() returns null until this factory has run.
        m_desktopPage = new DesktopPage(client.settings().desktop, &client.spelling());
        connect(m_desktopPage, &DesktopPage::changed, this, &SettingsPages::desktopChanged);
        return scrolling(m_desktopPage);
    });
    addDeferred(tr("Connection"), [&client] {
        return scrolling(new ConnectionPage(client.settings(), &client.passwords()));
    });
    // The list is as wide as its longest caption or the filter's hint, and no wider.
    const int listWidth =
        std::max(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 16,
                 m_filter->fontMetrics().horizontalAdvance(m_filter->placeholderText()) + 36);
    m_list->setFixedWidth(listWidth);
    m_filter->setFixedWidth(listWidth);
    // Through the currentRowChanged connection this also puts the Connect page on screen.
    m_list->setCurrentRow(0);
    QTimer::singleShot(kBackgroundStart, this, &SettingsPages::buildNext);
}

void SettingsPages::addPage(QWidget* page, const QString& title) {
    m_stack->addWidget(page);
    m_list->addItem(title);
}

// The DeferredPage itself sits in the stack and is owned there; m_deferred only keeps its address
// for building.
void SettingsPages::addDeferred(const QString& title, DeferredPage::Factory factory) {
    auto* page = new DeferredPage(std::move(factory));
    m_deferred.push_back(page);
    addPage(page, title);
}

int SettingsPages::count() const {
    return m_list->count();
}

// An index out of range has no item and yields an empty string.
QString SettingsPages::pageTitle(int index) const {
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

int SettingsPages::currentIndex() const {
    return m_list->currentRow();
}

// Out-of-range indexes are ignored. Clearing the filter runs applyFilter with empty text, which
// unhides every row before the row is selected.
void SettingsPages::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) return;
    // A page the filter hides comes back once it is asked for by name.
    if (m_list->item(index)->isHidden()) m_filter->clear();
    m_list->setCurrentRow(index);
}

// Climbs parents until one is a direct child of the stack. For a wrapped page that child is the
// scroll area. For example, a check box on the Sounds page climbs through the SoundPage and the
// viewport to the area at index 2.
int SettingsPages::indexOf(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        const int index = m_stack->indexOf(const_cast<QWidget*>(widget));
        if (index >= 0) return index;
    }
    return -1;
}

// The comparison is exact and case-sensitive against the translated captions, and the first equal
// caption wins.
bool SettingsPages::showPage(const QString& title) {
    for (int i = 0; i < count(); ++i) {
        if (pageTitle(i) != title) continue;
        setCurrentIndex(i);
        return true;
    }
    return false;
}

// The widget searched is the stack child (a scroll area or a DeferredPage), so controls inside it
// are reached through its descendants.
QWidget* SettingsPages::firstMatch(int index, const QString& text) {
    QWidget* page = m_stack->widget(index);
    const QList<QWidget*> controls = controlsLabelled(*page, text);
    for (QWidget* control : controls)
        mark(control);
    if (!controls.isEmpty()) return controls.front();
    // A page whose caption alone matches still counts, so it stays listed even with no matching
    // control.
    return labelMatches(pageTitle(index), text) ? page : nullptr;
}

// A setting found shows its label in the selection's colours (a group's title is found, but
// painting the group would hide what it holds).
void SettingsPages::mark(QWidget* control) {
    if (qobject_cast<QGroupBox*>(control)) return;
    QPalette colours = control->palette();
    const QColor back = colours.color(QPalette::Highlight);
    const QColor text = colours.color(QPalette::HighlightedText);
    // Both Window and the control's own background role are set, because they differ between
    // labels and buttons.
    for (const QPalette::ColorRole role : {QPalette::Window, control->backgroundRole()})
        colours.setColor(role, back);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, control->foregroundRole()})
        colours.setColor(role, text);
    control->setPalette(colours);
    // Without auto fill the highlighted background would not be painted.
    control->setAutoFillBackground(true);
    // The QPointer becomes null if the control is deleted, and unmarkAll then skips it.
    m_marked.emplace_back(control);
}

void SettingsPages::unmarkAll() {
    for (const QPointer<QWidget>& control : m_marked) {
        if (!control) continue;
        control->setAutoFillBackground(false);
        // The control gets a default-constructed palette back.
        control->setPalette(QPalette());
    }
    m_marked.clear();
}

void SettingsPages::filter(const QString& text) {
    m_filter->setText(text);
}

// Whitespace-only text counts as empty and shows every page. Otherwise the page whose caption
// matches is preferred over the current one; if no caption matches, the current page stays only if
// it has a match. For example, typing "sound" on Connect moves to Sounds. Typing words found only
// on Connect's controls stays on Connect.
void SettingsPages::applyFilter(const QString& text) {
    unmarkAll();
    const bool all = text.trimmed().isEmpty();
    // Settings on pages not made yet are found too.
    if (!all) buildAll();
    QWidget* shownMatch = nullptr;
    int firstShown = -1;
    int named = -1;  // a page whose caption has the words
    for (int i = 0; i < count(); ++i) {
        QWidget* match = all ? nullptr : firstMatch(i, text);
        m_list->item(i)->setHidden(!all && !match);
        if (!all && !match) continue;
        if (firstShown < 0) firstShown = i;
        if (named < 0 && labelMatches(pageTitle(i), text)) named = i;
        if (i == currentIndex()) shownMatch = match;
    }
    // Only non-empty text can leave every row hidden; with empty text the first page counts as
    // shown.
    m_nothingFound->setVisible(firstShown < 0);
    if (all || firstShown < 0) return;
    if (named >= 0 && named != currentIndex()) {
        m_list->setCurrentRow(named);
        // When only the page's caption matched, this yields null and nothing is scrolled.
        shownMatch = controlsLabelled(*m_stack->widget(named), text).value(0);
    } else if (!shownMatch) {
        m_list->setCurrentRow(firstShown);
        shownMatch = controlsLabelled(*m_stack->widget(firstShown), text).value(0);
    }
    // The page scrolls to the setting found.
    QWidget* page = m_stack->currentWidget();
    // The stack child is either the scroll area itself or, for pages made later, a holder with the
    // area inside it.
    auto* area = qobject_cast<QScrollArea*>(page);
    if (!area) area = page->findChild<QScrollArea*>();
    // Scrolling is only asked for when the match lies inside the area's own content.
    if (area && shownMatch && area->widget() && area->widget()->isAncestorOf(shownMatch))
        area->ensureWidgetVisible(shownMatch);
}

// Skips pages already built elsewhere (for example by buildAll), builds the next one and queues
// another pass. The chain ends when the index reaches the end; the index only ever grows.
void SettingsPages::buildNext() {
    while (m_nextDeferred < m_deferred.size() && m_deferred[m_nextDeferred]->built())
        ++m_nextDeferred;
    if (m_nextDeferred == m_deferred.size()) return;
    m_deferred[m_nextDeferred++]->build();
    QTimer::singleShot(0, this, &SettingsPages::buildNext);
}

void SettingsPages::buildAll() {
    for (DeferredPage* page : m_deferred)
        page->build();
}

}  // namespace nalvo

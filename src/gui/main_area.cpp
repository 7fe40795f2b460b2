/*
 * Keeps one widget for each record of the conversation registry and places these widgets where the
 * picker's layout says. The constructor adopts the window's section pages, builds the four
 * tile-frame strips and makes a page for each record already in the registry. It then subscribes
 * to registry and picker signals, so later records get pages through addPage and lose them through
 * removePage. A record with a chat view gets a ConversationPane; any other record gets the
 * window's page for its kind or a placeholder. layOut asks the picker for placements on each
 * resize or display change, hides every page left out, and then frames the tile the picker names.
 */
#include "gui/main_area.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/chat/conversation_registry.h"
#include "core/settings/settings.h"
#include "gui/conversation_pane.h"
#include "gui/ttextentry.h"
#include "qt/qt_colour.h"

namespace nalvo {
namespace {

// What each section page will hold; until then the page says so plainly.
QString placeholderText(PickerKind kind) {
    switch (kind) {
        case PickerKind::Settings:
            return QObject::tr(
                "Settings\n\nServers, nicknames and your identity will be set "
                "here.");
        case PickerKind::PublicChat:
            return QObject::tr(
                "Public Chat\n\nThe channel list of the server and your favourite "
                "channels will be here, to browse and join channels.");
        case PickerKind::PrivateChat:
            return QObject::tr(
                "Private Chat\n\nStarting a private chat with a nickname will be "
                "here.");
        case PickerKind::DccChat:
            return QObject::tr(
                "DCC Chat\n\nDirect chats with other users (DCC) will be started "
                "and listed here.");
        case PickerKind::Files:
            return QObject::tr(
                "Files\n\nFile transfers (DCC send and receive) and the file "
                "server will be here.");
        // Any other kind gets an empty string, so its placeholder page shows a blank label.
        default:
            return {};
    }
}

}  // namespace

MainArea::MainArea(const Parts& parts, QWidget* parent)
    : QWidget(parent),
      m_registry(parts.registry),
      m_measurer(parts.measurer),
      m_timers(parts.timers),
      m_settings(parts.settings),
      m_currentNick(parts.currentNick),
      m_settingsPage(parts.settingsPage),
      m_privateChatPage(parts.privateChatPage),
      m_dccChatPage(parts.dccChatPage),
      m_filesPage(parts.filesPage),
      m_themeFolder(parts.themeFolder),
      m_publicChatPage(parts.publicChatPage),
      m_linkHandlers(parts.linkHandlers),
      m_spelling(parts.spelling) {
    setMinimumSize(200, 150);
    // The given pages become children of the area so they are placed inside it, and they stay
    // hidden until layOut finds them among the placements. A null entry is skipped, and
    // makeFixedPage then builds a placeholder for that kind instead.
    for (QWidget* page :
         {m_settingsPage, m_privateChatPage, m_dccChatPage, m_filesPage, m_publicChatPage}) {
        if (!page) continue;
        page->setParent(this);
        page->hide();
    }
    // The four strips are made once here; placeTileFrame only moves, colours, shows or hides them
    // afterwards.
    for (QWidget*& strip : m_frame) {
        strip = new QWidget(this);
        strip->setObjectName("tileframe");
        strip->setAutoFillBackground(true);
        strip->hide();
    }
    // Records that exist before construction get their pages now, because the added signal below
    // reports only records added later.
    for (std::size_t i = 0; i < m_registry.count(); ++i)
        addPage(m_registry.at(i));

    PickerState& picker = m_registry.picker();
    m_added = m_registry.added.connect([this](Tpickeritem& record) { addPage(record); });
    m_removed = m_registry.removed.connect([this](std::uint64_t id) { removePage(id); });
    // Title and theme updates reach only conversation panes; a fixed page, or an id the registry
    // no longer finds, is left unchanged.
    m_rowChanged = m_registry.rowChanged.connect([this](std::uint64_t id) {
        if (ConversationPane* pane = paneOf(id))
            if (const Tpickeritem* record = m_registry.findbypanel(id)) pane->refreshTitle(*record);
    });
    m_restyled = m_registry.restyled.connect([this](std::uint64_t id) {
        if (ConversationPane* pane = paneOf(id))
            if (const Tpickeritem* record = m_registry.findbypanel(id)) pane->applyTheme(*record);
    });
    // A nick change always tells itself in a line: the nick buttons follow it.
    m_lineAdded = m_registry.lineAdded.connect(
        [this](Tpickeritem&, const DecoratedLine&) { refreshNicks(); });
    m_displayChanged = picker.displayChanged.connect([this] { layOut(); });
    m_focusRequested = picker.focusRequested.connect([this](std::uint64_t id) { focusEntry(id); });
    m_tileFrameChanged = picker.tileFrameChanged.connect([this] { placeTileFrame(); });
    // A first layout shows the pages at once, without waiting for a resize or a display change.
    layOut();
}

QWidget* MainArea::pageOf(std::uint64_t id) const {
    const auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second;
}

ConversationPane* MainArea::paneOf(std::uint64_t id) const {
    return qobject_cast<ConversationPane*>(pageOf(id));
}

void MainArea::addPage(Tpickeritem& record) {
    QWidget* page = nullptr;
    if (record.chatview) {
        std::function<std::string()> currentNick;
        // Without a nick source the pane gets an empty function. Otherwise the function captures
        // this record's id, so each pane asks for the nickname of its own conversation's network.
        if (m_currentNick)
            currentNick = [nick = m_currentNick, id = record.id()] { return nick(id); };
        auto* pane = new ConversationPane(
            {m_measurer, m_timers, currentNick, m_linkHandlers, m_themeFolder, m_spelling}, record,
            this);
        // The pane's signals are forwarded as the area's own signals, so the window connects to
        // the area once rather than to each pane.
        connect(pane, &ConversationPane::nickClicked, this, &MainArea::nickClicked);
        connect(pane, &ConversationPane::lineEntered, this, &MainArea::lineEntered);
        connect(pane, &ConversationPane::controlClicked, this, &MainArea::controlClicked);
        connect(pane, &ConversationPane::menuRequested, this, &MainArea::menuRequested);
        pane->setNickListShown(m_settings.desktop.nickListShown);
        page = pane;
    } else {
        page = makeFixedPage(record);
    }
    // Every page starts hidden until layOut places it. An id that already had a page has its map
    // entry overwritten.
    page->hide();
    m_pages[record.id()] = page;
    // The strips are raised after each new page so the tile frame stays drawn above it; a newly
    // added child would otherwise stack on top.
    for (QWidget* strip : m_frame)
        strip->raise();
}

void MainArea::refreshNicks() {
    for (const auto& [id, page] : m_pages)
        if (auto* pane = qobject_cast<ConversationPane*>(page)) pane->refreshNick();
}

void MainArea::showNickLists() {
    for (const auto& [id, page] : m_pages)
        if (auto* pane = qobject_cast<ConversationPane*>(page))
            pane->setNickListShown(m_settings.desktop.nickListShown);
}

QWidget* MainArea::makeFixedPage(const Tpickeritem& record) {
    // The same given widget is returned every time its kind comes up, which is why removePage only
    // hides such pages and never deletes them.
    if (record.kind == PickerKind::Settings && m_settingsPage) return m_settingsPage;
    if (record.kind == PickerKind::PrivateChat && m_privateChatPage) return m_privateChatPage;
    if (record.kind == PickerKind::DccChat && m_dccChatPage) return m_dccChatPage;
    if (record.kind == PickerKind::Files && m_filesPage) return m_filesPage;
    if (record.kind == PickerKind::PublicChat && m_publicChatPage) return m_publicChatPage;
    auto* page = new QWidget(this);
    page->setAutoFillBackground(true);
    auto* label = new QLabel(placeholderText(record.kind), page);
    label->setObjectName("placeholder");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    (new QVBoxLayout(page))->addWidget(label);
    return page;
}

// The record is still alive here, so a pane can let go of its models before it goes.
void MainArea::removePage(std::uint64_t id) {
    // An unknown id is ignored, so removing the same id twice does nothing the second time.
    const auto found = m_pages.find(id);
    if (found == m_pages.end()) return;
    QWidget* page = found->second;
    m_pages.erase(found);
    if (auto* pane = qobject_cast<ConversationPane*>(page)) {
        // The pane is detached here, not deleted by this method.
        pane->detach();
    } else if (isGivenPage(page)) {
        page->hide();  // the window's section pages live as long as the window
    } else {
        page->hide();
        // deleteLater defers the deletion to the event loop, so the widget still exists until
        // control returns there.
        page->deleteLater();
    }
}

bool MainArea::isGivenPage(const QWidget* page) const {
    return page == m_settingsPage || page == m_privateChatPage || page == m_dccChatPage ||
           page == m_filesPage || page == m_publicChatPage;
}

void MainArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void MainArea::layOut() {
    // A page with no placement is hidden. For example, when the picker places a single record,
    // every other page is hidden and that one page gets the rectangle the picker gives it.
    const std::vector<PanePlacement> placements = m_registry.picker().placements(width(), height());
    for (const auto& [id, page] : m_pages) {
        const auto placed = std::find_if(placements.begin(), placements.end(),
                                         [id = id](const PanePlacement& p) { return p.id == id; });
        if (placed == placements.end()) {
            page->hide();
            continue;
        }
        const PaneRect& r = placed->rect;
        page->setGeometry(r.x, r.y, r.width, r.height);
        page->show();
    }
    // The frame is placed after the pages because it takes its rectangle from the framed page.
    placeTileFrame();
}

void MainArea::placeTileFrame() {
    // An id of zero means no tile is framed. A missing page or a hidden one also hides all four
    // strips.
    const std::uint64_t id = m_registry.picker().tileFrame();
    QWidget* page = id ? pageOf(id) : nullptr;
    if (!page || page->isHidden()) {
        for (QWidget* strip : m_frame)
            strip->hide();
        return;
    }
    // With kFrameWidth 2 and a page at x 10, y 20, 100 wide and 50 high, right() is 109, so the
    // right strip starts at 108 and covers columns 108 and 109. bottom() is 69, so the bottom
    // strip covers rows 68 and 69.
    const QRect r = page->geometry();
    const int w = kFrameWidth;
    m_frame[0]->setGeometry(r.left(), r.top(), r.width(), w);
    m_frame[1]->setGeometry(r.right() - w + 1, r.top(), w, r.height());
    m_frame[2]->setGeometry(r.left(), r.top(), w, r.height());
    m_frame[3]->setGeometry(r.left(), r.bottom() - w + 1, r.width(), w);
    for (QWidget* strip : m_frame) {
        QPalette colours = strip->palette();
        // The colour is read from the settings on each placement, so a changed frame colour shows
        // the next time the frame is placed.
        colours.setColor(QPalette::Window,
                         toQColor(Colour::fromThemeValue(m_settings.misc.tileFrameColor), colours));
        strip->setPalette(colours);
        strip->raise();
        strip->show();
    }
}

// A pane puts focus in its entry box, any other page takes the focus itself, and an id with no
// page does nothing.
void MainArea::focusEntry(std::uint64_t id) {
    if (ConversationPane* pane = paneOf(id))
        pane->entry()->setFocus(Qt::OtherFocusReason);
    else if (QWidget* page = pageOf(id))
        page->setFocus(Qt::OtherFocusReason);
}

}  // namespace nalvo

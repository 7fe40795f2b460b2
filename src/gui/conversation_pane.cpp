/*
 * Builds the widgets of one conversation from its Tpickeritem record, choosing the layout by the
 * record's class: a channel with a splitter and nick column, a private or DCC chat with a bottom
 * row, and any other class with the centre alone. buildCentre makes the chat view, the nick button
 * and the entry for every class, so m_entry is always set; the class builders add the nick column
 * or move the entry row. User actions leave as signals tagged with the conversation id. applyTheme
 * may run again on a theme change, and detach drops the models before the pane itself is deleted
 * later.
 */
#include "gui/conversation_pane.h"

#include <QBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "core/chat/tpickeritem.h"
#include "gui/chat_view.h"
#include "gui/column_splitter.h"
#include "gui/nick_list_header.h"
#include "gui/title_bar.h"
#include "gui/tnicklistbox.h"
#include "gui/ttextentry.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

// Zero margins and spacing, so the parts sit edge to edge; the callers add kEntryGap where a gap
// is wanted.
QBoxLayout* tightLayout(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

ConversationPane::ConversationPane(const Parts& parts, Tpickeritem& record, QWidget* parent)
    : QWidget(parent), m_id(record.id()), m_themeFolder(parts.themeFolder) {
    setAutoFillBackground(true);
    if (record.classCode == ConversationClass::Channel)
        buildChannel(parts, record);
    else if (record.classCode == ConversationClass::Private ||
             record.classCode == ConversationClass::Dcc)
        buildChat(parts, record);
    else
        tightLayout(new QVBoxLayout(this))->addWidget(buildCentre(parts, record, true));
    // Connected after building because every branch creates m_entry inside buildCentre.
    connect(m_entry, &Ttextentry::lineEntered, this,
            [this](const std::string& line) { emit lineEntered(m_id, line); });
    applyTheme(record);
}

void ConversationPane::applyTheme(const Tpickeritem& record) {
    if (m_nickList) {
        m_nickList->setLook(record.theme.nickList);
        m_nickCounts->setLook(record.theme.nickList);
        // A larger font must not cut the nicks off; a column the user widened stays.
        if (m_rightColumn->width() <
            m_nickList->fittingWidth(std::max(m_nickList->viewport()->height(), 1)))
            fitNickColumn();
    }
    m_entry->setLook(record.theme.entry);
    if (m_bottomRow) {
        // At least kChatRowMinimum (22); the entry and its row share the height so the "Control"
        // button matches the entry.
        const int rowHeight = std::max(m_entry->rowHeight(), kChatRowMinimum);
        m_bottomRow->setFixedHeight(rowHeight);
        m_entry->setFixedHeight(rowHeight);
    }
    if (!m_chatView || !record.chatview) return;
    const ChatLook& look = record.chatview->look();
    QPixmap picture;
    // Without a tile or a theme folder the pixmap stays empty, which clears any earlier background
    // picture.
    if (look.tileOn && !m_themeFolder.empty())
        picture.load(QString::fromStdString((m_themeFolder / look.tileName).string()));
    m_chatView->setBackgroundPicture(picture);
    m_chatView->update();
}

QWidget* ConversationPane::buildCentre(const Parts& parts, Tpickeritem& record, bool withEntry) {
    auto* centre = new QWidget(this);
    QBoxLayout* layout = tightLayout(new QVBoxLayout(centre));
    // A fixed record gets no title bar here, and below no context menu on its chat view.
    if (!record.isFixed()) {
        m_title = new TitleBar(centre);
        m_title->setObjectName("titlebar");
        m_title->setFixedHeight(kTitleHeight);
        m_title->setContentsMargins(3, 0, 3, 0);
        QFont small = m_title->font();
        // 15 - 4 gives an 11 pixel font, leaving room inside the fixed title height.
        small.setPixelSize(kTitleHeight - 4);
        m_title->setFont(small);
        layout->addWidget(m_title);
        refreshTitle(record);
    }
    m_chatView = new ChatView(*record.chatview, parts.measurer, parts.timers, centre);
    // Each chat view gets link handlers made for its own conversation id.
    if (parts.linkHandlers) m_chatView->linkHandlers() = parts.linkHandlers(record.id());
    if (!record.isFixed())
        m_chatView->onContextMenu = [this](const QPoint& at) { emit menuRequested(m_id, at); };
    layout->addWidget(m_chatView, 1);
    m_entryRow = new QWidget(centre);
    QBoxLayout* entryRow = tightLayout(new QHBoxLayout(m_entryRow));
    entryRow->setSpacing(kEntryGap);
    m_nickButton = new QToolButton(m_entryRow);
    m_nickButton->setObjectName("nickbutton");
    m_nickButton->setToolTip(tr("Change your nickname"));
    m_nickButton->setFocusPolicy(Qt::NoFocus);
    m_nickButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Kept so refreshNick can ask for the nick again later.
    m_currentNick = parts.currentNick;
    connect(m_nickButton, &QToolButton::clicked, this, [this] { emit nickClicked(m_id); });
    entryRow->addWidget(m_nickButton);
    m_entry = new Ttextentry(record.entry, record.classCode, m_entryRow);
    m_entry->setNickList(record.nicklist.get());
    m_entry->setSpelling(parts.spelling);
    entryRow->addWidget(m_entry, 1);
    refreshNick();
    connect(m_entry, &Ttextentry::pageScroll, m_chatView, &ChatView::scrollPages);
    // Without the entry the row is left out of this layout; buildChat moves it into its bottom
    // row.
    if (withEntry) {
        layout->addSpacing(kEntryGap);
        layout->addWidget(m_entryRow);
    }
    return centre;
}

void ConversationPane::buildChannel(const Parts& parts, Tpickeritem& record) {
    m_splitter = new ColumnSplitter(this);
    m_splitter->addWidget(buildCentre(parts, record, true));

    m_rightColumn = new QWidget(m_splitter);
    m_rightColumn->setObjectName("rightcolumn");
    m_rightColumn->setMinimumWidth(kColumnMinimum);
    QBoxLayout* column = tightLayout(new QVBoxLayout(m_rightColumn));
    m_nickCounts = new NickListHeader(*record.nicklist, m_rightColumn);
    column->addWidget(m_nickCounts);
    m_nickList =
        new Tnicklistbox(*record.nicklist, parts.currentNick, record.theme.nickList, m_rightColumn);
    column->addWidget(m_nickList, 1);
    // A right click selects the nick under the pointer (keeping a selection it is part of)
    // before the menu opens, so the menu acts on it.
    m_nickList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in the nick list viewport's coordinates, hence the mapping through the
    // viewport.
    connect(m_nickList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit menuRequested(m_id, m_nickList->viewport()->mapToGlobal(at));
    });
    auto* controlPanel = new QWidget(m_rightColumn);
    controlPanel->setFixedHeight(kControlPanelHeight);
    tightLayout(new QVBoxLayout(controlPanel))->addWidget(makeControlButton(controlPanel));
    column->addWidget(controlPanel);
    m_splitter->addWidget(m_rightColumn);

    m_splitter->setStretchFactor(0, 1);
    // With stretch 0 the column keeps its width as the pane resizes and the centre takes the
    // change.
    m_splitter->setStretchFactor(1, 0);
    // The large first size leaves the centre most of the width; the column keeps at least
    // kColumnMinimum.
    m_splitter->setSizes({10000, kColumnWidth});
    m_splitter->onHandleDoubleClicked = [this] { fitNickColumn(); };
    tightLayout(new QHBoxLayout(this))->addWidget(m_splitter);
}

void ConversationPane::buildChat(const Parts& parts, Tpickeritem& record) {
    QBoxLayout* layout = tightLayout(new QVBoxLayout(this));
    layout->addWidget(buildCentre(parts, record, false), 1);
    layout->addSpacing(kEntryGap);
    auto* bottom = new QWidget(this);
    m_bottomRow = bottom;
    QBoxLayout* row = tightLayout(new QHBoxLayout(bottom));
    // The entry row moves out of the centre into the bottom row, so "Control" sits beside the
    // entry under the chat view.
    m_entryRow->setParent(bottom);
    row->addWidget(m_entryRow, 1);
    auto* controlPanel = new QWidget(bottom);
    controlPanel->setFixedWidth(kChatControlWidth);
    tightLayout(new QHBoxLayout(controlPanel))->addWidget(makeControlButton(controlPanel));
    row->addWidget(controlPanel);
    layout->addWidget(bottom);
}

QPushButton* ConversationPane::makeControlButton(QWidget* parent) {
    auto* button = new QPushButton(tr("Control"), parent);
    button->setObjectName("controlbutton");
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setMinimumSize(0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    // Both signals go out; the menu is requested at the button's bottom-left corner in screen
    // coordinates, so it opens beneath the button.
    connect(button, &QPushButton::clicked, this, [this, button] {
        emit controlClicked(m_id);
        emit menuRequested(m_id, button->mapToGlobal(button->rect().bottomLeft()));
    });
    return button;
}

void ConversationPane::refreshNick() {
    const QString nick = m_currentNick ? ircTextToQString(m_currentNick()) : QString();
    // The text is set only when it differs; with no nick source or an empty nick the button hides.
    if (m_nickButton->text() != nick) m_nickButton->setText(nick);
    m_nickButton->setVisible(!nick.isEmpty());
}

void ConversationPane::refreshTitle(const Tpickeritem& record) {
    if (m_title) m_title->setCaption(ircTextToQString(record.title));
}

void ConversationPane::setNickListShown(bool shown) {
    if (m_rightColumn) m_rightColumn->setVisible(shown);
}

void ConversationPane::fitNickColumn() {
    if (!m_nickList || !m_splitter) return;
    // Never narrower than kColumnMinimum (65).
    const int width =
        std::max(m_nickList->fittingWidth(m_nickList->viewport()->height()), kColumnMinimum);
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Sizes {500, 80} with a fitting width of 120 become {380, 200}? No: the total 580 is kept,
    // giving {460, 120}, so the pane's width does not change.
    m_splitter->setSizes({std::max(total - width, 0), width});
}

void ConversationPane::detach() {
    // The chat view and nick list go at once and their members are nulled, so later calls such as
    // fitNickColumn find nothing; the header and entry are only detached.
    delete m_chatView;
    m_chatView = nullptr;
    delete m_nickList;
    m_nickList = nullptr;
    if (m_nickCounts) m_nickCounts->detach();
    m_entry->detach();
    hide();
    // Hidden now and deleted once control returns to the event loop.
    deleteLater();
}

}  // namespace nalvo

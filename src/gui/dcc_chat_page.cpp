/*
 * Lists the DCC chats held by a DccChats store in a three-column tree and starts new chats from a
 * nickname row above it. The constructor fills the list once and rebuilds it whenever the store's
 * changed signal fires. Each row keeps its conversation id under a user role. A double click
 * passes that id to the conversation registry, which shows the matching conversation if it finds
 * one.
 */
#include "gui/dcc_chat_page.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

#include "core/chat/conversation_registry.h"
#include "core/dcc/dcc_chats.h"
#include "gui/start_chat_row.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// The conversation id of a row, 0 for a chat still being set up.
constexpr int kConversationRole = Qt::UserRole;
}  // namespace

DccChatPage::DccChatPage(DccChats& chats, ConversationRegistry& conversations, QWidget* parent)
    : QWidget(parent), m_chats(chats), m_conversations(conversations) {
    setAutoFillBackground(true);
    auto* row = new StartChatRow(
        tr("Start a DCC Chat with"), "dccchat",
        // The page sits among the first network's rows: a chat started here goes out there.
        [this](const std::string& nick) { m_chats.startdccchat(kFirstNetwork, nick, false); },
        this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName("dccchatlist");
    m_list->setHeaderLabels({tr("Nick"), tr("Where"), tr("State")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &DccChatPage::showChat);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(row);
    layout->addWidget(m_list, 1);

    // Connected before the first fill, so any change from here on rebuilds the list.
    m_changed = m_chats.changed.connect([this] { refill(); });
    refill();
}

void DccChatPage::refill() {
    // Clearing first deletes every old item, so a rebuild never duplicates rows; any selection
    // goes with them.
    m_list->clear();
    for (const DccChatRow& row : m_chats.rows()) {
        auto* item = new QTreeWidgetItem(
            m_list,
            {ircTextToQString(row.nick), ircTextToQString(row.where), ircTextToQString(row.state)});
        // The id is stored as qulonglong so that showChat can read it back whole with toULongLong.
        item->setData(0, kConversationRole, QVariant::fromValue<qulonglong>(row.conversation));
    }
}

void DccChatPage::showChat(QTreeWidgetItem* item) {
    const auto id = item->data(0, kConversationRole).toULongLong();
    // Nothing happens when the registry finds no record for the id.
    if (Tpickeritem* record = m_conversations.findbypanel(id)) m_conversations.show(*record);
}

}  // namespace nalvo

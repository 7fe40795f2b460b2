#include "gui/dcc_chat_page.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/chat/conversation_registry.h"
#include "core/dcc/dcc_chats.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {
// The conversation id of a row, 0 for a chat still being set up.
constexpr int kConversationRole = Qt::UserRole;
}  // namespace

DccChatPage::DccChatPage(DccChats& chats, ConversationRegistry& conversations, QWidget* parent)
    : QWidget(parent), m_chats(chats), m_conversations(conversations) {
    setAutoFillBackground(true);
    auto* label = new QLabel(tr("Start a DCC Chat with"), this);
    m_nick = new QLineEdit(this);
    m_nick->setObjectName("dccchatnick");
    label->setBuddy(m_nick);
    auto* doButton = new QPushButton(tr("Do"), this);
    doButton->setObjectName("dccchatdo");
    connect(doButton, &QPushButton::clicked, this, &DccChatPage::start);
    connect(m_nick, &QLineEdit::returnPressed, this, &DccChatPage::start);

    m_list = new QTreeWidget(this);
    m_list->setObjectName("dccchatlist");
    m_list->setHeaderLabels({tr("Nick"), tr("Where"), tr("State")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &DccChatPage::showChat);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_nick, 1);
    row->addWidget(doButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_list, 1);

    m_changed = m_chats.changed.connect([this] { refill(); });
    refill();
}

void DccChatPage::start() {
    const std::string nick = qStringToIrcText(m_nick->text().trimmed());
    if (nick.empty()) return;
    m_nick->clear();
    m_chats.startdccchat(nick, false);
}

void DccChatPage::refill() {
    m_list->clear();
    for (const DccChatRow& row : m_chats.rows()) {
        auto* item = new QTreeWidgetItem(
            m_list,
            {ircTextToQString(row.nick), ircTextToQString(row.where), ircTextToQString(row.state)});
        item->setData(0, kConversationRole, QVariant::fromValue<qulonglong>(row.conversation));
    }
}

void DccChatPage::showChat(QTreeWidgetItem* item) {
    const auto id = item->data(0, kConversationRole).toULongLong();
    if (Tpickeritem* record = m_conversations.findbypanel(id)) m_conversations.show(*record);
}

}  // namespace nalvo

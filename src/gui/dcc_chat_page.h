#pragma once

#include <QWidget>

#include "core/common/signal.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace nalvo {

class ConversationRegistry;
class DccChats;

/// The page of the "DCC Chat" section: "Start a DCC Chat with" a nickname typed in its field
/// (the "Do" button or Enter), and the list of chats, being set up or open. A double click on
/// an open chat shows its conversation.
class DccChatPage : public QWidget {
    Q_OBJECT
  public:
    DccChatPage(DccChats& chats, ConversationRegistry& conversations, QWidget* parent = nullptr);

  private:
    void refill();
    void showChat(QTreeWidgetItem* item);

    DccChats& m_chats;
    ConversationRegistry& m_conversations;
    QTreeWidget* m_list = nullptr;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo

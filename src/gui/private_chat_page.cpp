#include "gui/private_chat_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/commands/typed_text.h"
#include "qt/irc_text.h"

namespace nalvo {

PrivateChatPage::PrivateChatPage(TypedText& typed, QWidget* parent)
    : QWidget(parent), m_typed(typed) {
    setAutoFillBackground(true);
    auto* label = new QLabel(tr("Start a Private Chat with"), this);
    m_nick = new QLineEdit(this);
    m_nick->setObjectName("privatechatnick");
    label->setBuddy(m_nick);
    auto* doButton = new QPushButton(tr("Do"), this);
    doButton->setObjectName("privatechatdo");
    connect(doButton, &QPushButton::clicked, this, &PrivateChatPage::start);
    connect(m_nick, &QLineEdit::returnPressed, this, &PrivateChatPage::start);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_nick, 1);
    row->addWidget(doButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
}

void PrivateChatPage::start() {
    const std::string nick = qStringToIrcText(m_nick->text().trimmed());
    if (nick.empty()) return;
    m_nick->clear();
    // The chat opens and is shown; this page may be hidden by the time the call returns.
    m_typed.startprivatechat(nick);
}

}  // namespace nalvo

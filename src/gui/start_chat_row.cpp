/*
 * Builds a one-line row of caption, nickname field and "Do" button. Either the button or Enter in
 * the field calls start, which converts the trimmed nickname to IRC text, empties the field and
 * passes the nickname to the callback given at construction.
 */
#include "gui/start_chat_row.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/irc_text.h"

namespace nalvo {

StartChatRow::StartChatRow(const QString& caption, const char* name,
                           std::function<void(const std::string& nick)> start, QWidget* parent)
    : QWidget(parent), m_start(std::move(start)) {
    auto* label = new QLabel(caption, this);
    m_nick = new QLineEdit(this);
    m_nick->setObjectName(QString::fromLatin1(name) + QStringLiteral("nick"));
    // If the caption has a shortcut, it moves focus to the nickname field.
    label->setBuddy(m_nick);
    auto* doButton = new QPushButton(tr("Do"), this);
    doButton->setObjectName(QString::fromLatin1(name) + QStringLiteral("do"));
    connect(doButton, &QPushButton::clicked, this, &StartChatRow::start);
    connect(m_nick, &QLineEdit::returnPressed, this, &StartChatRow::start);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(m_nick, 1);
    row->addWidget(doButton);
}

void StartChatRow::start() {
    const std::string nick = qStringToIrcText(m_nick->text().trimmed());
    // A field that is empty or holds only spaces does nothing and keeps its text.
    if (nick.empty()) return;
    m_nick->clear();
    // The chat may open and be shown at once; this row may be hidden when the call returns.
    m_start(nick);
}

}  // namespace nalvo

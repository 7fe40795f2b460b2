#include "gui/private_chat_page.h"

#include <QBoxLayout>

#include "core/commands/typed_text.h"
#include "gui/start_chat_row.h"

namespace nalvo {

PrivateChatPage::PrivateChatPage(TypedText& typed, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new StartChatRow(
        tr("Start a Private Chat with"), "privatechat",
        [&typed](const std::string& nick) { typed.startprivatechat(nick); }, this));
    layout->addStretch(1);
}

}  // namespace nalvo

#include "gui/qt_prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "gui/ban_list_window.h"
#include "gui/receiving_file_dialog.h"
#include "gui/tboxform.h"
#include "qt/irc_text.h"

namespace nalvo {

void QtPrompts::message(const std::string& title, const std::string& text) {
    QMessageBox::information(m_parent, ircTextToQString(title), ircTextToQString(text));
}

bool QtPrompts::confirm(const std::string& title, const std::string& text) {
    return QMessageBox::question(m_parent, ircTextToQString(title), ircTextToQString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::askText(const std::string& title, const std::string& label,
                                              const std::string& initial) {
    const std::optional<QString> answer = Tboxform::ask(
        m_parent, ircTextToQString(title), ircTextToQString(label), ircTextToQString(initial));
    if (!answer) return std::nullopt;
    return qStringToIrcText(*answer);
}

std::vector<std::string> QtPrompts::banList(const std::string& channel,
                                            const std::vector<std::string>& masks) {
    // Other events run while the window is open; if its parent goes meanwhile, so does it.
    QPointer<BanListWindow> window = new BanListWindow(m_parent);
    window->fill(channel, masks);
    window->exec();
    if (!window) return {};
    std::vector<std::string> unban = window->result();
    delete window;
    return unban;
}

int QtPrompts::choose(const std::string& title, const std::string& text,
                      const std::vector<std::string>& buttons) {
    // Other events run while the box is open; if its parent goes meanwhile, so does it.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, ircTextToQString(title), ircTextToQString(text),
                        QMessageBox::NoButton, m_parent);
    std::vector<QAbstractButton*> pressable;
    pressable.reserve(buttons.size());
    for (const std::string& caption : buttons)
        pressable.push_back(box->addButton(ircTextToQString(caption), QMessageBox::ActionRole));
    if (!pressable.empty()) box->setDefaultButton(qobject_cast<QPushButton*>(pressable.front()));
    box->exec();
    if (!box) return -1;
    const auto pressed = std::find(pressable.begin(), pressable.end(), box->clickedButton());
    const int answer =
        pressed == pressable.end() ? -1 : static_cast<int>(pressed - pressable.begin());
    delete box;
    return answer;
}

FileOfferAnswer QtPrompts::receivingFile(const FileOfferQuestion& question) {
    QPointer<ReceivingFileDialog> dialog = new ReceivingFileDialog(question, m_parent);
    dialog->exec();
    if (!dialog) return {FileOfferAnswer::Choice::Reject, question.folder};
    FileOfferAnswer answer = dialog->answer();
    delete dialog;
    return answer;
}

}  // namespace nalvo

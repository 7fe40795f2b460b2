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

namespace {

// What a box says often holds what others sent (a nick, a file name, a channel): it is shown
// as the text it is, never read as markup.
QMessageBox* plainBox(QMessageBox::Icon icon, const std::string& title, const std::string& text,
                      QMessageBox::StandardButtons buttons, QWidget* parent) {
    auto* box =
        new QMessageBox(icon, ircTextToQString(title), ircTextToQString(text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

// Runs a box modally; other events run meanwhile and its parent may go, and the box with it.
// Returns the standard button pressed (NoButton when the box went first) and, through
// clicked, the button itself.
QMessageBox::StandardButton runBox(QMessageBox* made, QAbstractButton** clicked = nullptr) {
    QPointer<QMessageBox> box = made;
    box->exec();
    if (!box) return QMessageBox::NoButton;
    if (clicked) *clicked = box->clickedButton();
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    delete box;
    return pressed;
}

}  // namespace

void QtPrompts::message(const std::string& title, const std::string& text) {
    runBox(plainBox(QMessageBox::Information, title, text, QMessageBox::Ok, m_parent));
}

bool QtPrompts::confirm(const std::string& title, const std::string& text) {
    return runBox(plainBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                           m_parent)) == QMessageBox::Yes;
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
    QMessageBox* box =
        plainBox(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent);
    std::vector<QAbstractButton*> pressable;
    pressable.reserve(buttons.size());
    for (const std::string& caption : buttons) {
        pressable.push_back(box->addButton(ircTextToQString(caption), QMessageBox::ActionRole));
        // Escape answers as the box's own way out does, where it has one.
        if (caption == "Cancel" || caption == "Reject") box->setEscapeButton(pressable.back());
    }
    if (!pressable.empty()) box->setDefaultButton(qobject_cast<QPushButton*>(pressable.front()));
    QAbstractButton* clicked = nullptr;
    runBox(box, &clicked);
    const auto pressed = std::find(pressable.begin(), pressable.end(), clicked);
    return pressed == pressable.end() || !clicked ? -1
                                                  : static_cast<int>(pressed - pressable.begin());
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

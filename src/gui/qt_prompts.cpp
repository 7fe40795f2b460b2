#include "gui/qt_prompts.h"

#include <QInputDialog>
#include <QMessageBox>

namespace nalvo {

void QtPrompts::message(const std::string& title, const std::string& text) {
    QMessageBox::information(m_parent, QString::fromStdString(title), QString::fromStdString(text));
}

bool QtPrompts::confirm(const std::string& title, const std::string& text) {
    return QMessageBox::question(m_parent, QString::fromStdString(title),
                                 QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::askText(const std::string& title, const std::string& label,
                                              const std::string& initial) {
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, QString::fromStdString(title),
                                                 QString::fromStdString(label), QLineEdit::Normal,
                                                 QString::fromStdString(initial), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

}  // namespace nalvo

#include "gui/qt_menu_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/file_chooser.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

QString text(const std::string& bytes) {
    return ircTextToQString(bytes);
}

// A dialog with the three buttons of the key and limit dialogs; returns the one pressed.
ModeDialogChoice runModeDialog(QDialog& dialog, QVBoxLayout* layout, const QString& removeText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* okay = buttons->addButton(QObject::tr("&Okay"), QDialogButtonBox::AcceptRole);
    QPushButton* remove = buttons->addButton(removeText, QDialogButtonBox::DestructiveRole);
    remove->setObjectName("remove");
    buttons->addButton(QObject::tr("&Cancel"), QDialogButtonBox::RejectRole);
    okay->setDefault(true);
    ModeDialogChoice choice = ModeDialogChoice::Cancel;
    QObject::connect(okay, &QPushButton::clicked, &dialog, [&] {
        choice = ModeDialogChoice::Okay;
        dialog.accept();
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
        choice = ModeDialogChoice::Remove;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
    return choice;
}

}  // namespace

std::optional<std::string> QtMenuDialogs::topic(const std::string& caption,
                                                const std::string& current) {
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, text(caption), QObject::tr("&Topic:"),
                                                 QLineEdit::Normal, text(current), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

PasswordAnswer QtMenuDialogs::password(const std::string& caption, const std::string& current) {
    QDialog dialog(m_parent);
    dialog.setObjectName("passwordDialog");
    dialog.setWindowTitle(text(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(text(current), &dialog);
    field->setObjectName("key");
    auto* label = new QLabel(QObject::tr("&Password:"), &dialog);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    const ModeDialogChoice choice =
        runModeDialog(dialog, layout, QObject::tr("&No Password Required"));
    return {choice, field->text().toStdString()};
}

LimitAnswer QtMenuDialogs::userLimit(const std::string& caption, int initial) {
    QDialog dialog(m_parent);
    dialog.setObjectName("limitDialog");
    dialog.setWindowTitle(text(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* slider = new QSlider(Qt::Horizontal, &dialog);
    slider->setObjectName("limit");
    slider->setRange(1, 1000);
    slider->setValue(initial);
    auto* value = new QSpinBox(&dialog);
    value->setRange(1, 1000);
    value->setValue(initial);
    QObject::connect(slider, &QSlider::valueChanged, value, &QSpinBox::setValue);
    QObject::connect(value, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    auto* label = new QLabel(QObject::tr("&User limit:"), &dialog);
    label->setBuddy(slider);
    layout->addWidget(label);
    layout->addWidget(slider);
    layout->addWidget(value);
    const ModeDialogChoice choice = runModeDialog(dialog, layout, QObject::tr("&No User Limit"));
    return {choice, slider->value()};
}

std::optional<std::string> QtMenuDialogs::soundFile(const std::string& title,
                                                    const std::string& folder) {
    const std::optional<QString> chosen =
        m_files.openFile(m_parent, text(title), QString::fromStdString(folder),
                         QObject::tr("Sounds (*.wav *.mid *.midi *.mp3);;All files (*)"));
    if (!chosen) return std::nullopt;
    return chosen->toStdString();
}

std::vector<std::string> QtMenuDialogs::filesToSend(const std::string& folder) {
    const QStringList chosen = QFileDialog::getOpenFileNames(m_parent, QObject::tr("Send File"),
                                                             QString::fromStdString(folder));
    std::vector<std::string> files;
    for (const QString& file : chosen)
        files.push_back(file.toStdString());
    return files;
}

std::optional<std::string> QtMenuDialogs::theme(const std::vector<std::string>& names) {
    QStringList items;
    for (const std::string& name : names)
        items << text(name);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(m_parent, QObject::tr("Change Theme"),
                                                 QObject::tr("&Theme:"), items, 0, false, &ok);
    if (!ok || chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

}  // namespace nalvo

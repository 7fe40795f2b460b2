/*
 * Answers the script page's questions with modal Qt dialogs: file dialogs to load and save
 * scripts, small built dialogs to choose, make and rename objects, the kind's ScriptObjectForm for
 * editing, and a message box for errors. Each question returns std::nullopt, or false, when the
 * user cancels or leaves the answer empty, so the page can return without changing anything. The
 * file dialogs hand back only the file name and drop the folder part.
 */
#include "gui/script_page_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/ini_file.h"
#include "gui/script_object_form.h"

namespace nalvo {

namespace {

// This filter is shared by the load and save dialogs, so both show only .sct files.
QString scriptFilter() {
    return QObject::tr("NalvoIRC Script File (*.sct)");
}

// The accept and reject roles are wired to the dialog's accept and reject. Okay is the default
// button, so Enter accepts. The box is parented to the dialog, which owns it.
QDialogButtonBox* okayCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QObject::tr("Okay"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QObject::tr("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

std::optional<QString> QtScriptPageDialogs::openScript(QWidget* parent, const QString& folder) {
    const QString file =
        QFileDialog::getOpenFileName(parent, QObject::tr("Load Script"), folder, scriptFilter());
    // getOpenFileName returns an empty string when the dialog is cancelled.
    if (file.isEmpty()) return std::nullopt;
    // Only the name part is returned; for example, a chosen "scripts/a.sct" gives "a.sct".
    return QFileInfo(file).fileName();
}

std::optional<QString> QtScriptPageDialogs::saveScript(QWidget* parent, const QString& folder,
                                                       const QString& proposed) {
    // A dialog object is built here instead of using the static call so that a default suffix and
    // a proposed name can be set. With the suffix set, typing "mine" saves as "mine.sct".
    QFileDialog dialog(parent, QObject::tr("Save Script"), folder, scriptFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sct"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(dialog.selectedFiles().first()).fileName();
}

std::optional<QString> QtScriptPageDialogs::chooseObject(QWidget* parent,
                                                         const QStringList& names) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("Add Scripting Object"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QObject::tr("Select a Scripting Object to be added your Script"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->addItems(names);
    layout->addWidget(list);
    layout->addWidget(okayCancel(&dialog));
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // Double-clicking an item accepts at once. Pressing Okay with no item current counts as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
    return list->currentItem()->text();
}

std::optional<std::pair<QString, ScriptKind>> QtScriptPageDialogs::newObject(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("New Script Object"));
    auto* form = new QFormLayout(&dialog);
    // Each kind is listed under its form's caption, with the kind's integer value as item data. On
    // return, the chosen item's data is cast back to ScriptKind.
    auto* kind = new QComboBox(&dialog);
    for (const ScriptKindInfo& info : scriptKinds())
        kind->addItem(ScriptObjectForm::caption(info.kind), static_cast<int>(info.kind));
    auto* name = new QLineEdit(&dialog);
    form->addRow(QObject::tr("Kind of Object:"), kind);
    form->addRow(QObject::tr("Enter New Object name:"), name);
    form->addRow(new QLabel(QObject::tr("Use only the characters 0-9 and A-Z for the Name.  "
                                        "Don't add the .obj extension."),
                            &dialog));
    form->addRow(okayCancel(&dialog));
    // A name that is empty after trimming counts as a cancel. The name is returned trimmed, and
    // its characters are not checked here.
    if (dialog.exec() != QDialog::Accepted || name->text().trimmed().isEmpty()) return std::nullopt;
    return std::make_pair(name->text().trimmed(),
                          static_cast<ScriptKind>(kind->currentData().toInt()));
}

std::optional<QString> QtScriptPageDialogs::renameObject(QWidget* parent, const QString& oldName) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QObject::tr("Rename Script Object"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QObject::tr("Selected Object Name is: %1").arg(oldName), &dialog));
    layout->addWidget(new QLabel(QObject::tr("Enter New Object name:"), &dialog));
    auto* name = new QLineEdit(&dialog);
    layout->addWidget(name);
    auto* advice = new QLabel(
        QObject::tr("The Name you enter is used as a Filename for this Script Object.  Use only "
                    "the characters 0-9 and A-Z for the Name.  Don't add the .obj extension."),
        &dialog);
    advice->setWordWrap(true);
    layout->addWidget(advice);
    layout->addWidget(okayCancel(&dialog));
    // Okay with a blank or all-space name is treated like Cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QString entered = name->text().trimmed();
    if (entered.isEmpty()) return std::nullopt;
    return entered;
}

bool QtScriptPageDialogs::editObject(QWidget* parent, ScriptKind kind, IniFile& file) {
    // The form is filled from file before it is shown, and file is changed only when the form
    // closes with Okay, so a cancel leaves the caller's IniFile untouched.
    ScriptObjectForm form(kind, m_files, parent);
    form.load(file);
    if (form.exec() != QDialog::Accepted) return false;
    form.store(file);
    return true;
}

// Every error on the page appears as a critical message box titled "Scripting".
void QtScriptPageDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QObject::tr("Scripting"), text);
}

}  // namespace nalvo

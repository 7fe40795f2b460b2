/*
 * Provides two modal dialogs: one edits the five text fields of a favourite channel, the other
 * asks for a nick and a channel to invite it to. DialogFavouritePrompts runs each dialog with exec
 * and returns its trimmed result only when the dialog is accepted, or nullopt otherwise. Both
 * dialogs share a button box built by okayCancel, so neither has a default button.
 */
#include "gui/favourite_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/irc_text.h"

namespace nalvo {

namespace {

// Okay and Cancel; Enter in a field does not close the dialog.
QDialogButtonBox* okayCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okay = buttons->addButton(QObject::tr("Okay"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QObject::tr("Cancel"), QDialogButtonBox::RejectRole);
    okay->setObjectName("okay");
    cancel->setObjectName("cancel");
    // Both flags are cleared because either one left on would let Enter in a line edit press that
    // button.
    for (QPushButton* b : {okay, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

std::string trimmedText(const QLineEdit* field) {
    return qStringToIrcText(field->text().trimmed());
}

}  // namespace

FavouriteDialog::FavouriteDialog(const QString& caption, const FavouriteChannel& initial,
                                 bool websiteActive, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* form = new QFormLayout;
    // Each entry binds a label, object name, maximum length and initial value. Its position is the
    // index into m_fields that result reads, from 0 for the channel to 4 for the commands.
    const struct {
        const char* label;
        const char* name;
        int limit;
        const std::string& value;
    } fields[] = {{"Channel Name", "channel", 40, initial.channel},
                  {"Description", "description", 75, initial.description},
                  {"Password", "password", 10, initial.password},
                  {"Website", "website", 70, initial.website},
                  {"Perform these Commands on Join", "commands", 55, initial.commands}};
    int i = 0;
    for (const auto& field : fields) {
        auto* edit = new QLineEdit(ircTextToQString(field.value), this);
        edit->setObjectName(field.name);
        // Longer initial text is cut to the limit; for example, a 12-character password shows only
        // its first 10 characters.
        edit->setMaxLength(field.limit);
        auto* label = new QLabel(tr(field.label), this);
        // Index 3 is the website row: when websiteActive is false, only its label is greyed, and
        // the field stays editable.
        if (i == 3) label->setEnabled(websiteActive);
        form->addRow(label, edit);
        m_fields[i++] = edit;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okayCancel(this));
    setMinimumWidth(480);
}

FavouriteChannel FavouriteDialog::result() const {
    // Each field is trimmed of surrounding blanks and converted with qStringToIrcText, in the
    // order of the fields table.
    return {trimmedText(m_fields[0]), trimmedText(m_fields[1]), trimmedText(m_fields[2]),
            trimmedText(m_fields[3]), trimmedText(m_fields[4])};
}

InviteDialog::InviteDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Invite User to a Channel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("You must in the channel before you can Invite another user to it."), this));
    auto* form = new QFormLayout;
    m_nick = new QLineEdit(this);
    m_nick->setObjectName("nick");
    m_channel = new QLineEdit(this);
    m_channel->setObjectName("channel");
    form->addRow(tr("Invite"), m_nick);
    form->addRow(tr("to"), m_channel);
    layout->addLayout(form);
    layout->addWidget(okayCancel(this));
}

std::pair<QString, QString> InviteDialog::result() const {
    // Trimmed but left as QStrings; an empty nick or channel is returned as it is.
    return {m_nick->text().trimmed(), m_channel->text().trimmed()};
}

std::optional<FavouriteChannel> DialogFavouritePrompts::editFavourite(
    QWidget* parent, const QString& caption, const FavouriteChannel& initial, bool websiteActive) {
    FavouriteDialog dialog(caption, initial, websiteActive, parent);
    // Rejecting or closing the dialog yields nullopt. The dialog lives on the stack, so it is
    // destroyed after its result is copied out.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

std::optional<std::pair<QString, QString>> DialogFavouritePrompts::invite(QWidget* parent) {
    InviteDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

}  // namespace nalvo

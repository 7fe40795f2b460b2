/*
 * Builds a first-run dialog with three length-limited fields (nickname, alternative, real name)
 * filled from a suggested FirstIdentity. accept() checks the trimmed fields with
 * firstIdentityProblem. It closes the dialog only when no problem is found; otherwise it shows the
 * reason and moves the focus to the field at fault. identity() can be read at any time, and it is
 * also what accept() checks.
 */
#include "gui/welcome_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/field_rules.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

// Each field gets an object name and a maximum length, so input can never exceed the limit that
// firstIdentityProblem is given.
QLineEdit* field(const char* name, const std::string& text, std::size_t limit, QWidget* parent) {
    auto* edit = new QLineEdit(ircTextToQString(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(static_cast<int>(limit));
    return edit;
}

}  // namespace

WelcomeDialog::WelcomeDialog(const FirstIdentity& suggested, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("welcome"));
    setWindowTitle(tr("Welcome to NalvoIRC"));
    setMinimumWidth(420);
    auto* intro = new QLabel(
        tr("<b>Welcome!</b> Choose the nickname others will know you by. The alternative is "
           "tried when the nickname is taken. You can change all of this later on the "
           "Connect page."),
        this);
    intro->setWordWrap(true);

    // The limits come from the same IdentityFieldLimits the settings use.
    m_nick = field("welcomenick", suggested.nick, IdentityFieldLimits::kNick, this);
    m_alternative =
        field("welcomealternative", suggested.alternative, IdentityFieldLimits::kNick, this);
    m_realName = field("welcomerealname", suggested.realName, IdentityFieldLimits::kRealName, this);
    auto* form = new QFormLayout;
    form->addRow(tr("&Nickname:"), m_nick);
    form->addRow(tr("&Alternative:"), m_alternative);
    form->addRow(tr("&Real name:"), m_realName);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("welcomeproblem"));
    m_problem->setWordWrap(true);
    // Kept hidden until accept() finds a problem.
    m_problem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("welcomebuttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Start"));
    connect(buttons, &QDialogButtonBox::accepted, this, &WelcomeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WelcomeDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    m_nick->setFocus();
    // Selecting the suggested nick means the first keystroke replaces it.
    m_nick->selectAll();
}

FirstIdentity WelcomeDialog::identity() const {
    // The trimmed text is what gets checked and returned, so " bob " is taken as "bob".
    return {qStringToIrcText(m_nick->text().trimmed()),
            qStringToIrcText(m_alternative->text().trimmed()),
            qStringToIrcText(m_realName->text().trimmed())};
}

void WelcomeDialog::accept() {
    const std::optional<IdentityProblem> problem = firstIdentityProblem(identity());
    // Only a clean identity reaches QDialog::accept; in every other case the dialog stays open.
    if (!problem) {
        QDialog::accept();
        return;
    }
    using Field = IdentityProblem::Field;
    // Any field other than Nick or Alternative is treated as the real name.
    QLineEdit* at = problem->field == Field::Nick          ? m_nick
                    : problem->field == Field::Alternative ? m_alternative
                                                           : m_realName;
    const QString name = problem->field == Field::Nick          ? tr("The nickname")
                         : problem->field == Field::Alternative ? tr("The alternative")
                                                                : tr("The real name");
    // For example: "The nickname can't be used (" plus the reason plus ")." The label shows only
    // the most recent problem.
    m_problem->setText(name + tr(" can't be used (") + QString::fromStdString(problem->reason) +
                       ").");
    m_problem->show();
    at->setFocus();
    // Selecting the faulty text lets the user retype it at once.
    at->selectAll();
}

}  // namespace nalvo

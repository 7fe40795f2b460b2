/*
 * Builds the dialog that edits one server of a ServerTree: it reads the node's ServerRecord into
 * fields, checks name, address and ports as they are typed, and on Okay writes the edited record
 * back to the same node. A password kept as a secret reference is remembered separately and handed
 * to showStoredPassword instead of being shown. On Okay, PasswordKeeper's retyped decides what is
 * kept. Comments are capped at their field limit while typing, and the website field drives a link
 * that opens through the Launcher. The node pointer is checked against the tree again on Okay.
 */
#include "gui/server_editor_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ports/launcher.h"
#include "core/settings/field_rules.h"
#include "core/settings/server_passwords.h"
#include "gui/node_text.h"
#include "gui/sasl_login_box.h"
#include "gui/server_security_box.h"
#include "gui/stored_password_field.h"
#include "qt/irc_text.h"

namespace nalvo {

namespace {

// This is the conversion used for every stored text shown in a field.
QString fromStd(const std::string& text) {
    return ircTextToQString(text);
}

// A website is usually stored without its scheme ("www.example.net").
std::string websiteUrl(const QString& website) {
    const QString text = website.trimmed();
    if (text.contains(QLatin1String("://"))) return text.toStdString();
    return "http://" + text.toStdString();
}

// Searches the tree depth first by address, not by content, so a different node with equal fields
// does not match.
bool contains(const ServerNode& node, const ServerNode* wanted) {
    if (&node == wanted) return true;
    for (const auto& child : node.children)
        if (contains(*child, wanted)) return true;
    return false;
}

}  // namespace

ServerEditorDialog::ServerEditorDialog(ServerTree& tree, ServerNode& server, Launcher& launcher,
                                       PasswordKeeper* passwords, QWidget* parent)
    : QDialog(parent),
      m_tree(tree),
      m_server(&server),
      m_launcher(launcher),
      m_passwords(passwords) {
    setWindowTitle(tr("Edit Server"));
    // The stored passwords are copied before the fields are filled, so accept can weigh the typed
    // text against what was kept.
    const ServerRecord record = m_tree.record(server);
    m_storedPassword = record.password;
    m_storedSaslPassword = record.sasl.password;

    m_name = addLine("name", ServerFieldLimits::kName, record.name);
    m_address = addLine("address", ServerFieldLimits::kAddress, record.address);
    m_address->setPlaceholderText(tr("irc.example.net"));
    m_ports = addLine("ports", ServerFieldLimits::kPorts, record.ports);
    m_ports->setPlaceholderText(tr("6667,6668,7000 or +6697 for TLS"));
    m_password = addLine("password", ServerFieldLimits::kPassword, record.password);
    m_password->setEchoMode(QLineEdit::Password);
    // The callback clears the remembered reference when showStoredPassword calls it, so accept
    // then has no stored value to fall back on.
    if (isSecretReference(m_storedPassword))
        showStoredPassword(m_password, [this] { m_storedPassword.clear(); });
    m_network = addLine("network", ServerFieldLimits::kNetwork, record.network);
    m_website = addLine("website", ServerFieldLimits::kWebsite, record.website);
    m_commands = addLine("commands", ServerFieldLimits::kCommands, record.commands);
    m_commands->setPlaceholderText(tr("/join #channel\\\\\\/msg nick hello"));
    m_comments = new QPlainTextEdit(fromStd(record.comments), this);
    m_comments->setObjectName(QStringLiteral("comments"));
    m_comments->setTabChangesFocus(true);
    // The box is four lines tall plus 12 pixels; with 16-pixel line spacing, for example, it is 76
    // pixels high.
    m_comments->setFixedHeight(m_comments->fontMetrics().lineSpacing() * 4 + 12);
    // Runs on every edit, so typing or pasting can never leave the comments over their limit.
    connect(m_comments, &QPlainTextEdit::textChanged, this, [this] { limitComments(); });

    m_websiteLink = new QLabel(this);
    m_websiteLink->setObjectName(QStringLiteral("websiteLink"));
    m_websiteLink->setTextFormat(Qt::RichText);
    m_websiteLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                           Qt::LinksAccessibleByKeyboard);
    // The href "site" is never opened itself. The click re-reads the website field at that moment
    // and does nothing when it is blank.
    connect(m_websiteLink, &QLabel::linkActivated, this, [this] {
        if (!m_website->text().trimmed().isEmpty())
            m_launcher.openUrl(websiteUrl(m_website->text()));
    });
    connect(m_website, &QLineEdit::textChanged, this, [this] { showWebsite(); });
    showWebsite();

    // The three groups share one label width so their fields line up.
    const int labelWidth = fontMetrics().horizontalAdvance(tr("Commands:")) + 12;
    // Labels are made without a parent; addRow places them in the form, which gives them one.
    const auto addRow = [labelWidth](QFormLayout* form, const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        label->setMinimumWidth(labelWidth);
        form->addRow(label, field);
    };

    auto* serverBox = new QGroupBox(tr("Server"), this);
    auto* serverForm = new QFormLayout(serverBox);
    addRow(serverForm, tr("&Name:"), m_name);
    addRow(serverForm, tr("&Address:"), m_address);
    addRow(serverForm, tr("&Port(s):"), m_ports);
    addRow(serverForm, tr("Pass&word:"), m_password);

    auto* networkBox = new QGroupBox(tr("Network"), this);
    auto* networkForm = new QFormLayout(networkBox);
    addRow(networkForm, tr("N&etwork:"), m_network);
    addRow(networkForm, tr("&Website:"), m_website);
    addRow(networkForm, QString(), m_websiteLink);

    auto* notesBox = new QGroupBox(tr("On Connect"), this);
    auto* notesForm = new QFormLayout(notesBox);
    addRow(notesForm, tr("Co&mmands:"), m_commands);
    addRow(notesForm, tr("Commen&ts:"), m_comments);
    m_connectAtStart = new QCheckBox(tr("Connect at &start"), this);
    m_connectAtStart->setObjectName(QStringLiteral("connectAtStart"));
    m_connectAtStart->setToolTip(
        tr("Connect to this server when NalvoIRC starts; each such "
           "server gets a network of its own."));
    m_connectAtStart->setChecked(record.connectAtStart);
    addRow(notesForm, QString(), m_connectAtStart);

    // The SASL box gets a copy with any secret-reference password blanked, so the reference text
    // never appears in the field. The real reference stays in m_storedSaslPassword.
    SaslAccount shownSasl = record.sasl;
    if (isSecretReference(shownSasl.password)) shownSasl.password.clear();
    m_sasl = new SaslLoginBox(shownSasl, labelWidth, this);
    // The field is found by its object name. If SaslLoginBox has no field of that name, the
    // stored-password treatment is skipped.
    if (isSecretReference(m_storedSaslPassword))
        if (auto* field = m_sasl->findChild<QLineEdit*>(QStringLiteral("saslPassword")))
            showStoredPassword(field, [this] { m_storedSaslPassword.clear(); });
    // The secret-store wording is shown only when a PasswordKeeper was given and reports its store
    // available.
    m_passwordsKept = new QLabel(m_passwords && m_passwords->storeAvailable()
                                     ? tr("Passwords are kept in the desktop's secret store.")
                                     : tr("Passwords are kept in nlvsrvs.txt (no secret store "
                                          "found)."),
                                 this);
    m_passwordsKept->setObjectName(QStringLiteral("passwordsKept"));
    m_passwordsKept->setWordWrap(true);
    // The box is filled from the record now, and editedRecord later has it write its settings into
    // the new record.
    m_security = new ServerSecurityBox(record, this);

    auto* buttons = new QDialogButtonBox(this);
    m_okay = buttons->addButton(tr("Okay"), QDialogButtonBox::AcceptRole);
    m_okay->setObjectName(QStringLiteral("okay"));
    m_okay->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("fieldProblem"));
    m_problem->setWordWrap(true);
    // Only these three fields can make fieldProblem fail. The direct call disables Okay at once if
    // the loaded record already fails.
    for (QLineEdit* field : {m_name, m_address, m_ports})
        connect(field, &QLineEdit::textChanged, this, [this] { checkFields(); });
    checkFields();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(serverBox);
    layout->addWidget(m_problem);
    layout->addWidget(m_sasl);
    layout->addWidget(m_passwordsKept);
    layout->addWidget(networkBox);
    layout->addWidget(notesBox);
    layout->addWidget(m_security);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

// setMaxLength runs before setText, so a stored value longer than the limit is shortened in the
// field and saved shortened.
QLineEdit* ServerEditorDialog::addLine(const char* name, int maxLength, const std::string& text) {
    auto* line = new QLineEdit(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setMaxLength(maxLength);
    line->setText(fromStd(text));
    return line;
}

// The list's rules for the fields (an import checks with the same ones): a server without a
// name would leave an empty line in the list file; an address or ports the connection can't
// use are said before they are kept. A new server's empty address may stay empty.
QString ServerEditorDialog::fieldProblem() const {
    // The first problem found wins: a blank name hides any address or port problem. The name is
    // judged after cleanNodeText, the same cleaning editedRecord uses.
    if (cleanNodeText(m_name->text()).isEmpty()) return tr("The server needs a name.");
    const std::string address = m_address->text().trimmed().toStdString();
    // The address is checked only when it is not empty, while the ports are always checked.
    if (std::string problem = serverAddressProblem(address); !address.empty() && !problem.empty())
        return tr("Address: %1.").arg(QString::fromStdString(problem));
    if (std::string problem = portListProblem(m_ports->text().trimmed().toStdString());
        !problem.empty())
        return tr("Port(s): %1.").arg(QString::fromStdString(problem));
    return {};
}

// The problem label is hidden when there is nothing to say, and Okay is enabled exactly when
// fieldProblem is empty.
void ServerEditorDialog::checkFields() {
    const QString problem = fieldProblem();
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_okay->setEnabled(problem.isEmpty());
}

// The cut is always taken from the end, even when the paste was in the middle. Signals are blocked
// so that setPlainText does not run this again, and the cursor is moved to the end because
// setPlainText resets it.
void ServerEditorDialog::limitComments() {
    const QString text = m_comments->toPlainText();
    if (text.size() <= ServerFieldLimits::kComments) return;
    const QSignalBlocker blocker(m_comments);
    m_comments->setPlainText(text.left(ServerFieldLimits::kComments));
    m_comments->moveCursor(QTextCursor::End);
}

// The label is rich text, so the website is HTML-escaped before it goes into the anchor. A blank
// website shows a gray note instead of a link.
void ServerEditorDialog::showWebsite() {
    const QString website = m_website->text().trimmed();
    if (website.isEmpty()) {
        m_websiteLink->setText(tr("<span style=\"color: gray\">No website given</span>"));
        return;
    }
    m_websiteLink->setText(QStringLiteral("<a href=\"site\">%1</a>").arg(website.toHtmlEscaped()));
}

// Every field is trimmed except password, commands and comments, which keep their spaces. The
// password here is the typed text, which accept then replaces with what the keeper decides to
// keep.
ServerRecord ServerEditorDialog::editedRecord() const {
    ServerRecord record;
    record.name = cleanNodeText(m_name->text()).toStdString();
    record.address = m_address->text().trimmed().toStdString();
    record.ports = m_ports->text().trimmed().toStdString();
    record.password = m_password->text().toStdString();
    record.network = m_network->text().trimmed().toStdString();
    record.website = m_website->text().trimmed().toStdString();
    record.commands = m_commands->text().toStdString();
    record.comments = m_comments->toPlainText().toStdString();
    record.sasl = m_sasl->account();
    record.connectAtStart = m_connectAtStart->isChecked();
    m_security->apply(record);
    return record;
}

// The node must also still be a server kind, not only present in the tree.
ServerNode* ServerEditorDialog::liveServer() const {
    // The list may have changed while the dialog was open; write only to a server still in it.
    if (!contains(m_tree.root(), m_server)) return nullptr;
    return m_tree.kind(*m_server) == ServerNodeKind::Server ? m_server : nullptr;
}

// A field problem keeps the dialog open. If the server has left the tree, nothing is written, but
// the dialog still closes as accepted.
void ServerEditorDialog::accept() {
    if (!fieldProblem().isEmpty()) return;
    if (ServerNode* server = liveServer()) {
        // When m_passwords is null, a local keeper with no store is used, so the same retyped and
        // stowServerPasswords calls run either way.
        PasswordKeeper noStore(nullptr, {});
        PasswordKeeper& keeper = m_passwords ? *m_passwords : noStore;
        ServerRecord record = editedRecord();
        // retyped is given the remembered reference and the typed text, and returns the password
        // to keep.
        record.password = keeper.retyped(m_storedPassword, record.password);
        // A login without a password of its own drops the stored one, as it always did.
        if (!record.sasl.mechanism.empty() && record.sasl.mechanism != "EXTERNAL")
            record.sasl.password = keeper.retyped(m_storedSaslPassword, record.sasl.password);
        // stowServerPasswords turns the record into the one to store, and setRecord writes it to
        // the node found by liveServer.
        m_tree.setRecord(*server, stowServerPasswords(m_tree, server, record, keeper));
    }
    QDialog::accept();
}

}  // namespace nalvo

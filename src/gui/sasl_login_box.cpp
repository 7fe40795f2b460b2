/*
 * Edits one SaslAccount. The combo box offers None plus each entry of kSaslMechanisms, and the
 * fields start from the given account. enableFields() greys out whatever the chosen mechanism does
 * not use, and account() reads back only the fields that mechanism needs.
 */
#include "gui/sasl_login_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "qt/irc_text.h"

namespace nalvo {

SaslLoginBox::SaslLoginBox(const SaslAccount& account, int labelWidth, QWidget* parent)
    : QGroupBox(tr("Account (SASL)"), parent) {
    setObjectName(QStringLiteral("saslBox"));
    m_mechanism = new QComboBox(this);
    m_mechanism->setObjectName(QStringLiteral("saslMechanism"));
    // None carries empty data, which enableFields and account() both treat as no login.
    m_mechanism->addItem(tr("None"), QString());
    for (const char* mechanism : kSaslMechanisms)
        m_mechanism->addItem(QString::fromLatin1(mechanism), QString::fromLatin1(mechanism));
    const int index = m_mechanism->findData(QString::fromStdString(account.mechanism));
    // A stored mechanism that is not in the list falls back to None at index 0.
    m_mechanism->setCurrentIndex(index < 0 ? 0 : index);

    m_account = new QLineEdit(ircTextToQString(account.account), this);
    m_account->setObjectName(QStringLiteral("saslAccount"));
    m_account->setMaxLength(ServerFieldLimits::kSaslAccount);
    m_password = new QLineEdit(ircTextToQString(account.password), this);
    m_password->setObjectName(QStringLiteral("saslPassword"));
    m_password->setMaxLength(ServerFieldLimits::kSaslPassword);
    m_password->setEchoMode(QLineEdit::Password);
    m_abort = new QCheckBox(tr("abort the connection when SASL fails"), this);
    m_abort->setObjectName(QStringLiteral("saslAbort"));
    m_abort->setChecked(account.abortOnFailure);

    auto* form = new QFormLayout(this);
    const auto addRow = [form, labelWidth](const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        label->setMinimumWidth(labelWidth);
        form->addRow(label, field);
    };
    addRow(tr("Me&chanism:"), m_mechanism);
    addRow(tr("Acc&ount:"), m_account);
    addRow(tr("Passwo&rd:"), m_password);
    addRow(QString(), m_abort);
    connect(m_mechanism, &QComboBox::currentIndexChanged, this, [this] { enableFields(); });
    enableFields();
}

void SaslLoginBox::enableFields() {
    const QString mechanism = m_mechanism->currentData().toString();
    m_account->setEnabled(!mechanism.isEmpty());
    // EXTERNAL keeps the account field but turns off the password.
    m_password->setEnabled(!mechanism.isEmpty() && mechanism != QLatin1String("EXTERNAL"));
    m_abort->setEnabled(!mechanism.isEmpty());
}

SaslAccount SaslLoginBox::account() const {
    SaslAccount account;
    account.mechanism = m_mechanism->currentData().toString().toStdString();
    // With None chosen, only the empty mechanism is set; the account, password and abort flag are
    // not read from the fields.
    if (account.mechanism.empty()) return account;
    // The account name is trimmed, while the password is kept exactly as typed.
    account.account = m_account->text().trimmed().toStdString();
    // EXTERNAL never takes the password, even if one was typed while another mechanism was
    // selected.
    if (account.mechanism != "EXTERNAL") account.password = m_password->text().toStdString();
    account.abortOnFailure = m_abort->isChecked();
    return account;
}

}  // namespace nalvo

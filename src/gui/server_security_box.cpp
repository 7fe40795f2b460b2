/*
 * A group box holding two line edits. One holds a client certificate path, typed in or picked with
 * a file dialog. The other holds a trusted server fingerprint. Both start from the record given to
 * the constructor. apply writes them back into a record, trimmed, with the fingerprint lowercased
 * and its colons removed.
 */
#include "gui/server_security_box.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nalvo {

ServerSecurityBox::ServerSecurityBox(const ServerRecord& record, QWidget* parent)
    : QGroupBox(tr("TLS"), parent) {
    setObjectName(QStringLiteral("tlsBox"));
    m_certificate = new QLineEdit(QString::fromStdString(record.clientCertificate), this);
    m_certificate->setObjectName(QStringLiteral("clientCertificate"));
    m_certificate->setPlaceholderText(tr("PEM file with certificate and key (CertFP)"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browseCertificate"));
    // The dialog opens at the current path. Cancelling gives an empty name, which leaves the field
    // unchanged.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, tr("Client Certificate"), m_certificate->text(),
                                         tr("PEM files (*.pem);;All (*)"));
        if (!file.isEmpty()) m_certificate->setText(file);
    });
    m_fingerprint = new QLineEdit(QString::fromStdString(record.trustedFingerprint), this);
    m_fingerprint->setObjectName(QStringLiteral("trustedFingerprint"));
    m_fingerprint->setPlaceholderText(tr("None: the certificate must verify"));
    m_fingerprint->setClearButtonEnabled(true);
    m_fingerprint->setToolTip(
        tr("SHA-256 fingerprint of the server certificate you trusted. "
           "Clear it to be asked again."));

    auto* certificateRow = new QHBoxLayout;
    certificateRow->addWidget(m_certificate, 1);
    certificateRow->addWidget(browse);
    auto* form = new QFormLayout(this);
    // A row of several widgets gets no buddy of its own: the label names the path field.
    auto* certificateLabel = new QLabel(tr("Client &certificate:"), this);
    certificateLabel->setBuddy(m_certificate);
    form->addRow(certificateLabel, certificateRow);
    form->addRow(tr("Trusted &fingerprint:"), m_fingerprint);
}

// An emptied fingerprint field stores an empty string, which the placeholder describes as
// requiring the certificate to verify.
void ServerSecurityBox::apply(ServerRecord& record) const {
    record.clientCertificate = m_certificate->text().trimmed().toStdString();
    // Example: " AB:CD:12 " becomes "abcd12", so colon-separated and plain forms in any case are
    // stored the same way.
    QString fingerprint = m_fingerprint->text().trimmed().toLower();
    fingerprint.remove(QLatin1Char(':'));
    record.trustedFingerprint = fingerprint.toStdString();
}

}  // namespace nalvo

/*
 * Builds the Connection settings page, tying each control to a field of settings.connection so
 * that every edit is written straight into it. The helpers spin and line make a named spin box or
 * line edit whose change handler holds a reference to the field, so the settings must outlive the
 * page. The proxy password has its own handling: a password referenced in the secret store shows
 * as an empty field and is kept until the user types another or the stored-password callback lets
 * it go.
 */
#include "gui/connection_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "core/settings/password_keeper.h"
#include "core/settings/settings.h"
#include "gui/stored_password_field.h"

namespace nalvo {

namespace {

// The box is the context of the connection, so the handler ends with the box; the int behind value
// must live at least as long.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int& value,
               const QString& suffix) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    // The value is set before the handler is connected, so a stored value outside the range shows
    // clamped but stays unchanged in the settings until the user edits it.
    box->setValue(value);
    box->setSuffix(suffix);
    QObject::connect(box, &QSpinBox::valueChanged, box, [&value](int v) { value = v; });
    return box;
}

QLineEdit* line(QWidget* parent, const char* name, std::string& value) {
    auto* edit = new QLineEdit(QString::fromStdString(value), parent);
    edit->setObjectName(QString::fromLatin1(name));
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [&value](const QString& text) { value = text.trimmed().toStdString(); });
    return edit;
}

}  // namespace

ConnectionPage::ConnectionPage(Settings& settings, PasswordKeeper* passwords, QWidget* parent)
    : QWidget(parent) {
    Settings::Connection& options = settings.connection;

    auto* dropBox = new QGroupBox(tr("When the Connection Drops"), this);
    auto* reconnect = new QCheckBox(tr("&Reconnect and rejoin the channels"), dropBox);
    reconnect->setObjectName(QStringLiteral("reconnect"));
    reconnect->setChecked(options.reconnect);
    connect(reconnect, &QCheckBox::toggled, this, [&options](bool on) { options.reconnect = on; });
    auto* dropForm = new QFormLayout(dropBox);
    dropForm->addRow(reconnect);
    dropForm->addRow(tr("Give up on a silent server after:"),
                     spin(dropBox, "pingTimeout", 30, 3600, options.pingTimeoutSeconds, tr(" s")));

    auto* queueBox = new QGroupBox(tr("Sending (Flood Control)"), this);
    auto* queueForm = new QFormLayout(queueBox);
    queueForm->addRow(tr("Lines sent at once:"),
                      spin(queueBox, "queueBurst", 1, 100, options.queueBurst, QString()));
    queueForm->addRow(tr("Then one line every:"), spin(queueBox, "queueInterval", 0, 60000,
                                                       options.queueIntervalMs, tr(" ms")));

    auto* proxyBox = new QGroupBox(tr("SOCKS5 Proxy"), this);
    auto* proxyForm = new QFormLayout(proxyBox);
    QLineEdit* host = line(proxyBox, "proxyHost", options.proxyHost);
    host->setPlaceholderText(tr("None"));
    proxyForm->addRow(tr("&Host:"), host);
    proxyForm->addRow(tr("P&ort:"), spin(proxyBox, "proxyPort", 1, 65535, options.proxyPort, {}));
    proxyForm->addRow(tr("&User:"), line(proxyBox, "proxyUser", options.proxyUser));
    // A password kept in the secret store shows as an empty field (it is not read for that);
    // left empty it stays there, and a new one goes there when the settings are saved.
    auto stored = std::make_shared<std::string>(options.proxyPassword);
    // A referenced password is not put into the field, which starts empty.
    const bool referenced = isSecretReference(*stored);
    auto* password =
        new QLineEdit(referenced ? QString() : QString::fromStdString(*stored), proxyBox);
    password->setObjectName(QStringLiteral("proxyPassword"));
    password->setEchoMode(QLineEdit::Password);
    connect(password, &QLineEdit::textChanged, this, [&options, stored](const QString& text) {
        const std::string typed = text.trimmed().toStdString();
        // While the original reference is held, an empty field keeps it; typing "abc" stores
        // "abc", and clearing the field again restores the reference.
        options.proxyPassword = isSecretReference(*stored) && typed.empty() ? *stored : typed;
    });
    if (referenced)
        showStoredPassword(password, [&options, stored, password] {
            // After this the original is forgotten, so from then on an empty field stores an empty
            // password.
            stored->clear();
            options.proxyPassword = password->text().trimmed().toStdString();
        });
    proxyForm->addRow(tr("Pass&word:"), password);
    // The text is chosen once when the page is built: a null keeper, or one without a store, gives
    // the nalvo.ini wording.
    auto* kept = new QLabel(passwords && passwords->storeAvailable()
                                ? tr("The password is kept in the desktop's secret store.")
                                : tr("The password is kept in nalvo.ini (no secret store found)."),
                            proxyBox);
    kept->setObjectName(QStringLiteral("proxyPasswordKept"));
    kept->setWordWrap(true);
    proxyForm->addRow(QString(), kept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dropBox);
    layout->addWidget(queueBox);
    layout->addWidget(proxyBox);
    layout->addStretch(1);
}

}  // namespace nalvo

/*
 * Reads, writes and deletes secrets through QtKeychain, making each call look synchronous to the
 * caller. runJob starts a job and spins a local event loop until either the job's finished signal
 * or a timer ends it. Read, write and remove each build a job under the service name "NalvoIRC"
 * with the given key and turn its outcome into a Reading or a Result. Available asks the bus
 * daemon whether anyone owns "org.freedesktop.secrets", opening and then closing a named
 * connection when a bus address was given.
 */
#include "dbus/keychain_secret_store.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QTimer>

namespace nalvo {

namespace {

// Secrets are filed under the program's name, each under its own key.
const QString kService = QStringLiteral("NalvoIRC");
// The NameHasOwner call in ownsSecrets waits at most this long for the bus daemon, independently
// of the job wait.
constexpr int kOwnerCheckMs = 1500;

// Known errors get fixed wording and any other falls back to the job's own message, or to a
// generic text when that is empty. NoError gives an empty string, which write and remove read as
// success.
std::string errorText(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError:
            return {};
        case QKeychain::EntryNotFound:
            return "no such secret";
        case QKeychain::AccessDeniedByUser:
            return "the user refused access";
        case QKeychain::AccessDenied:
            return "access denied";
        case QKeychain::NoBackendAvailable:
            return "no secret store is running";
        default:
            break;
    }
    const std::string text = job.errorString().toStdString();
    return text.empty() ? "the secret store failed" : text;
}

// Runs a job to its end or until the wait is over; `finished` sees the job before it goes.
// Returns false when the store did not answer in time.
template <class Finished>
bool runJob(QKeychain::Job* job, std::chrono::milliseconds wait, Finished finished) {
    QEventLoop loop;
    bool done = false;
    // The loop is the context object, so if the job finishes only after the wait has run out and
    // the function has returned, the connection is already gone and the captured locals are not
    // touched.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* ended) {
        finished(*ended);
        done = true;
        loop.quit();
    });
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    job->start();
    // If the job already finished inside start(), done is true and the loop is skipped; otherwise
    // it runs until finished or the timer quits it. ExcludeUserInputEvents keeps keyboard and
    // mouse input unhandled meanwhile.
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done;
}

const std::string kNoAnswer = "the secret store did not answer";

}  // namespace

KeychainSecretStore::KeychainSecretStore(std::chrono::milliseconds wait, std::string busAddress)
    : m_wait(wait), m_busAddress(std::move(busAddress)) {}

bool KeychainSecretStore::available() {
    // With no address the shared session bus is checked and left open.
    if (m_busAddress.empty()) return ownsSecrets(QDBusConnection::sessionBus());
    const QString name = QStringLiteral("nalvo-secrets");
    const bool owned =
        ownsSecrets(QDBusConnection::connectToBus(QString::fromStdString(m_busAddress), name));
    // The named connection is dropped after the check; the next call opens it again.
    QDBusConnection::disconnectFromBus(name);
    return owned;
}

bool KeychainSecretStore::ownsSecrets(const QDBusConnection& bus) {
    if (!bus.isConnected()) return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << QStringLiteral("org.freedesktop.secrets");
    const QDBusMessage reply = bus.call(ask, QDBus::Block, kOwnerCheckMs);
    // Only a proper reply whose first argument is true counts; an error, a timeout or a reply
    // without arguments gives false.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

SecretStore::Reading KeychainSecretStore::read(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    Reading reading;
    // On success the secret is taken as raw bytes from binaryData, matching what write stores; on
    // failure only the error is set.
    const bool answered = runJob(job, m_wait, [&reading](QKeychain::Job& ended) {
        if (ended.error() == QKeychain::NoError)
            reading.secret =
                static_cast<QKeychain::ReadPasswordJob&>(ended).binaryData().toStdString();
        else
            reading.error = errorText(ended);
    });
    // When the wait ran out the callback never ran, so the reading holds only this error and no
    // secret.
    if (!answered) reading.error = kNoAnswer;
    return reading;
}

Result KeychainSecretStore::write(const std::string& key, const std::string& secret) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    // Bytes as they are: IRC passwords need not be UTF-8.
    job->setBinaryData(QByteArray::fromStdString(secret));
    std::string error;
    const bool answered =
        runJob(job, m_wait, [&error](QKeychain::Job& ended) { error = errorText(ended); });
    // A timeout is reported even though the store may still complete the write later.
    if (!answered) return Result::failure(kNoAnswer);
    return error.empty() ? Result::success() : Result::failure(error);
}

Result KeychainSecretStore::remove(const std::string& key) {
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    std::string error;
    const bool answered =
        runJob(job, m_wait, [&error](QKeychain::Job& ended) { error = errorText(ended); });
    if (!answered) return Result::failure(kNoAnswer);
    return error.empty() ? Result::success() : Result::failure(error);
}

}  // namespace nalvo

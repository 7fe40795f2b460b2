#include "gui/program_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <system_error>

namespace nalvo {
namespace {

// Tells a handed-over message from anything else that connects to the socket.
constexpr quint32 kMagic = 0x4E4C5631;  // "NLV1"
constexpr char kTaken = '1';
constexpr int kRetryMs = 100;

QString folderText(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(folder, error);
    return QString::fromStdString((error ? std::filesystem::absolute(folder) : real).string());
}

}  // namespace

ProgramInstance::ProgramInstance(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent),
      m_name(serverName(folder)),
      m_lock(folderText(folder) + "/" + kLockFileName) {
    // The lock is held for the whole run: it is never stale by age, only when its process is
    // gone.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

ProgramInstance::~ProgramInstance() = default;

QString ProgramInstance::serverName(const std::filesystem::path& folder) {
    const QByteArray hash =
        QCryptographicHash::hash(folderText(folder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("nalvoirc-") + QString::fromLatin1(hash.toHex().left(32));
}

ProgramInstance::Claim ProgramInstance::claim(const QStringList& arguments, int patienceMs) {
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            // Without the socket later launches can't hand over, but the folder is still ours.
            listen();
            return Claim::Owner;
        }
        // A folder where no lock can be made (read-only) is run without one: nothing is
        // written there anyway.
        if (m_lock.error() != QLockFile::LockFailedError) return Claim::Owner;
        if (handOver(arguments)) return Claim::HandedOver;
        // The owner is still starting (not listening yet) or just ending (lock not yet gone).
        if (deadline.hasExpired()) return Claim::Busy;
        QThread::msleep(kRetryMs);
    }
}

void ProgramInstance::listen() {
    if (m_server.listen(m_name)) return;
    // A socket file left by a client that crashed: the lock says nobody listens on it.
    QLocalServer::removeServer(m_name);
    m_server.listen(m_name);
}

bool ProgramInstance::handOver(const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000)) return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << kMagic << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(5000)) return false;
    // The owner answers once it has taken the arguments (after any modal prompt of its own).
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(30000)) return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

void ProgramInstance::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream in(socket);
        in.startTransaction();
        quint32 magic = 0;
        QStringList arguments;
        in >> magic >> arguments;
        if (!in.commitTransaction()) return;  // the rest is still on its way
        if (magic != kMagic) {
            socket->abort();
            return;
        }
        emit argumentsReceived(arguments);
        socket->putChar(kTaken);
        socket->flush();
        socket->disconnectFromServer();
    });
}

}  // namespace nalvo

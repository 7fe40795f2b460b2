#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace nalvo {

/// One client per program folder. The first launch on a folder holds the folder's lock file
/// and listens on a local socket named after the folder; a later launch hands its arguments
/// to that client and ends. A lock left by a client that crashed is recognised (its process
/// is gone) and taken over.
class ProgramInstance : public QObject {
    Q_OBJECT
  public:
    enum class Claim {
        Owner,       ///< this process runs the client on the folder
        HandedOver,  ///< the running client took the arguments: this process ends
        Busy,        ///< another process holds the folder and does not answer
    };

    /// The lock file kept in the program folder while a client runs on it.
    static constexpr const char* kLockFileName = ".nalvoirc.lock";

    /// The folder must exist.
    explicit ProgramInstance(const std::filesystem::path& folder, QObject* parent = nullptr);
    ~ProgramInstance() override;

    /// Takes the folder, or hands `arguments` to the client that has it; waits at most
    /// `patienceMs` for a client that is still starting to answer.
    Claim claim(const QStringList& arguments, int patienceMs = 10000);

    /// The local socket's name: the same for every path of one folder (links resolved), and
    /// different for different folders.
    static QString serverName(const std::filesystem::path& folder);

  signals:
    /// Another launch on this folder handed over its arguments.
    void argumentsReceived(const QStringList& arguments);

  private:
    bool handOver(const QStringList& arguments);
    void listen();
    void serve(QLocalSocket* socket);

    QString m_name;
    QLockFile m_lock;
    QLocalServer m_server;
};

}  // namespace nalvo

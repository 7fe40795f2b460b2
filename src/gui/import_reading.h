#pragma once

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/settings/settings_import.h"

namespace nalvo {

/// Reads another client's files on a thread of its own, so that the window stays live while a
/// large file is read: the count of servers read can be shown, and the reading stopped. What
/// was read is handed back on the window's thread through finished(); a reading that was
/// stopped, or whose object is gone, hands back nothing. The thread touches only the files and
/// its own result, never the running lists.
class ImportReading : public QObject {
    Q_OBJECT
  public:
    ImportReading(std::string clientName, std::filesystem::path folder, QObject* parent = nullptr);
    /// Stops the reading and waits for its thread, which ends at its next line.
    ~ImportReading() override;

    /// Servers read so far.
    std::size_t serversRead() const;
    /// Asks the reader to stop; finished() will not come.
    void stop();
    bool stopped() const;

  signals:
    /// The reading is done: what it found, or nothing when the folder holds no such files (or
    /// the reading failed, with the reason).
    void finished(std::shared_ptr<const std::optional<ImportedSettings>> found, QString failure);

  private:
    ImportProgress m_progress;
    std::thread m_thread;
};

}  // namespace nalvo

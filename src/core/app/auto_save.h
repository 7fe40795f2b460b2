#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/ports/timer.h"

namespace nalvo {

/// Keeps the program's files close to what the client holds, so that a crash or power cut
/// loses at most the last seconds: every interval each file is rendered as it would be
/// written, and written when that text differs from the one last written. However many
/// changes an interval sees, a file is written at most once in it.
class AutoSave {
  public:
    static constexpr int kIntervalMs = 5000;

    struct File {
        /// Named in the notice when it cannot be written: "Can't save <name> (<why>)."
        std::string name;
        /// The file's content as it would be written now.
        std::function<std::string()> render;
        /// Writes the file (atomically, as the exit does).
        std::function<Result()> save;
    };

    AutoSave(TimerFactory& timers, std::function<void(const std::string&)> notice);

    /// Watches one more file; what it holds now counts as written.
    void add(File file);
    void start();
    void stop();
    /// Writes every file whose content changed since it was last written.
    void saveChanged();

  private:
    struct Watched {
        File file;
        std::string written;
        bool failing = false;  // told once; tried again each interval
    };

    std::unique_ptr<Timer> m_timer;
    std::function<void(const std::string&)> m_notice;
    std::vector<Watched> m_files;
};

}  // namespace nalvo

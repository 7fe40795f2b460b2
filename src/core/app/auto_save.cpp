#include "core/app/auto_save.h"

namespace nalvo {

AutoSave::AutoSave(TimerFactory& timers, std::function<void(const std::string&)> notice)
    : m_timer(timers.createTimer()), m_notice(std::move(notice)) {
    m_timer->setCallback([this] { saveChanged(); });
}

void AutoSave::add(File file) {
    std::string now = file.render();
    m_files.push_back({std::move(file), std::move(now)});
}

void AutoSave::start() {
    m_timer->start(kIntervalMs, true);
}

void AutoSave::stop() {
    m_timer->stop();
}

void AutoSave::saveChanged() {
    for (Watched& watched : m_files) {
        if (watched.file.render() == watched.written) continue;
        const Result saved = watched.file.save();
        if (!saved.ok()) {
            if (!watched.failing && m_notice)
                m_notice("Can't save " + watched.file.name + " (" + saved.message() + ").");
            watched.failing = true;
            continue;
        }
        watched.failing = false;
        // Saving may change what is kept (a password moved to the secret store).
        watched.written = watched.file.render();
    }
}

}  // namespace nalvo

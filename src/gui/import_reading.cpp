#include "gui/import_reading.h"

#include <QMetaObject>
#include <exception>

namespace nalvo {

ImportReading::ImportReading(std::string clientName, std::filesystem::path folder, QObject* parent)
    : QObject(parent) {
    m_thread = std::thread([this, clientName = std::move(clientName), folder = std::move(folder)] {
        auto found = std::make_shared<std::optional<ImportedSettings>>();
        QString failure;
        try {
            *found = readImport(clientName, folder, &m_progress);
        } catch (const std::exception& error) {
            failure = QString::fromStdString(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        // Queued to the window's thread: the call is dropped if this object is deleted first,
        // and the destructor waits for this thread before the object goes.
        QMetaObject::invokeMethod(
            this,
            [this, found, failure] {
                if (!stopped()) emit finished(found, failure);
            },
            Qt::QueuedConnection);
    });
}

ImportReading::~ImportReading() {
    stop();
    if (m_thread.joinable()) m_thread.join();
}

std::size_t ImportReading::serversRead() const {
    return m_progress.serversRead.load(std::memory_order_relaxed);
}

void ImportReading::stop() {
    m_progress.stop.store(true, std::memory_order_relaxed);
}

bool ImportReading::stopped() const {
    return m_progress.stop.load(std::memory_order_relaxed);
}

}  // namespace nalvo

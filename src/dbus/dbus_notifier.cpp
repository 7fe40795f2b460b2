/*
 * Sends desktop notices to the freedesktop notification service over D-Bus and turns a click on
 * one back into the conversation it was about. DbusNotifier only forwards to a NoticeListener,
 * which owns the bus connection and subscribes in its constructor to the service's ActionInvoked
 * and NotificationClosed signals. The listener keeps a map from the id the service returned for
 * each notice to that notice's conversation. Notify is sent asynchronously, and the id is
 * remembered only once an error-free reply arrives, so a click that comes before the reply finds
 * nothing.
 */
#include "dbus/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QVariantMap>
#include <map>

namespace nalvo {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Notices the service never reported back are forgotten beyond this many.
constexpr std::size_t kRemembered = 64;

}  // namespace

/// Holds the bus connection and hears the service's signals about the notices it showed.
class NoticeListener : public QObject {
    Q_OBJECT
  public:
    // An empty address uses the session bus; any other address opens a private connection named
    // "nalvo-notices" to that bus.
    NoticeListener(std::function<void(std::uint64_t)> activated, const std::string& address)
        : m_activated(std::move(activated)),
          m_bus(address.empty() ? QDBusConnection::sessionBus()
                                : QDBusConnection::connectToBus(QString::fromStdString(address),
                                                                QStringLiteral("nalvo-notices"))) {
        // Without a connection no signals are hooked up and notify returns at once, so notices are
        // dropped.
        if (!m_bus.isConnected()) return;
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(actionInvoked(uint, QString)));
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(closed(uint, uint)));
    }

    void notify(const DesktopNotice& notice) {
        if (!m_bus.isConnected()) return;
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        QVariantMap hints;
        hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.nalvoirc.NalvoIRC"));
        hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
        // The body may be read as markup: "<nick>" must stay text.
        const QString body = QString::fromStdString(notice.text).toHtmlEscaped();
        // Arguments in the order Notify takes them: application name, replaces-id 0 for a new
        // notice, icon, summary, body, actions as key and label pairs where "default" is a click
        // on the notice itself, hints, and timeout -1 leaving the duration to the server.
        call << QStringLiteral("NalvoIRC") << uint(0) << QStringLiteral("org.nalvoirc.NalvoIRC")
             << QString::fromStdString(notice.title) << body
             << QStringList{QStringLiteral("default"), tr("Show")} << hints << int(-1);
        // Asynchronous: a slow or missing service never holds up the chat.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        const std::uint64_t conversation = notice.conversation;
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, conversation](QDBusPendingCallWatcher* finished) {
                    // The conversation was captured by value, so the reply can be matched to it
                    // even though the notice no longer exists; the watcher is deleted later
                    // because it is the sender of the signal being handled.
                    const QDBusPendingReply<uint> reply = *finished;
                    if (!reply.isError()) remember(reply.value(), conversation);
                    finished->deleteLater();
                });
    }

  private slots:
    // Ids not in the map, such as another program's notices or ones already forgotten, are
    // ignored; the entry is erased before the callback, so a second signal for the same id does
    // nothing.
    void actionInvoked(uint id, const QString&) {
        const auto found = m_shown.find(id);
        if (found == m_shown.end()) return;
        const std::uint64_t conversation = found->second;
        m_shown.erase(found);
        if (m_activated) m_activated(conversation);
    }
    void closed(uint id, uint) { m_shown.erase(id); }

  private:
    void remember(uint id, std::uint64_t conversation) {
        // The map is ordered by id, so when it is full the smallest id is dropped, which is the
        // oldest notice only if the service hands out rising ids.
        if (m_shown.size() >= kRemembered) m_shown.erase(m_shown.begin());
        m_shown[id] = conversation;
    }

    std::function<void(std::uint64_t)> m_activated;
    QDBusConnection m_bus;
    std::map<uint, std::uint64_t> m_shown;
};

DbusNotifier::DbusNotifier(std::function<void(std::uint64_t)> activated,
                           const std::string& busAddress)
    : m_listener(std::make_unique<NoticeListener>(std::move(activated), busAddress)) {}

DbusNotifier::~DbusNotifier() = default;

void DbusNotifier::notify(const DesktopNotice& notice) {
    m_listener->notify(notice);
}

}  // namespace nalvo

#include "dbus_notifier.moc"

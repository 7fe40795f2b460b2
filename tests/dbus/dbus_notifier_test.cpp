#include "dbus/dbus_notifier.h"
#include "dbus/private_bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <vector>

namespace nalvo {
namespace {

// What a notification service was asked to show.
struct Shown {
    QString app;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

}  // namespace

/// A freedesktop notification service that records every notice and answers with its id.
class RecordingNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    std::vector<Shown> shown;

  public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        shown.push_back({app, summary, body, actions, hints});
        return 7 + static_cast<uint>(shown.size());
    }
};

namespace {

using test::application;
using test::PrivateBus;

TEST(DbusNotifier, NoticeReachesTheServiceAndItsClickComesBack) {
    application();
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, "recorder");
    ASSERT_TRUE(service.isConnected());
    RecordingNotifications recorder;
    ASSERT_TRUE(service.registerObject("/org/freedesktop/Notifications", &recorder,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService("org.freedesktop.Notifications"));

    std::vector<std::uint64_t> clicked;
    {
        DbusNotifier notifier([&](std::uint64_t conversation) { clicked.push_back(conversation); },
                              bus.address.toStdString());
        notifier.notify({"#chan", "<bob> alpha: lunch & more?", 42});
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.shown.size() == 1; }, 10000));
        const Shown& notice = recorder.shown.front();
        EXPECT_EQ(notice.app, "NalvoIRC");
        EXPECT_EQ(notice.summary, "#chan");
        // The body may be read as markup: the nick's brackets stay text.
        EXPECT_EQ(notice.body, "&lt;bob&gt; alpha: lunch &amp; more?");
        EXPECT_TRUE(notice.actions.contains("default"));
        EXPECT_EQ(notice.hints.value("desktop-entry").toString(), "org.nalvoirc.NalvoIRC");

        // The service reports the click on notice 8 (the id it answered with); until the
        // answer has come back the notifier does not know that id, so the click is repeated.
        QDBusMessage click = QDBusMessage::createSignal(
            "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
        click << uint(8) << QString("default");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                service.send(click);
                QTest::qWait(20);
                return !clicked.empty();
            },
            10000));
        EXPECT_EQ(clicked, std::vector<std::uint64_t>{42});
    }
    QDBusConnection::disconnectFromBus("recorder");
    QDBusConnection::disconnectFromBus("nalvo-notices");
}

// Without a notification service on the bus, a notice goes nowhere and is not kept for later:
// a service that starts afterwards shows the next notice only. Without a bus, notices go
// nowhere quietly too.
TEST(DbusNotifier, NoServiceDropsNoticesSilently) {
    application();
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    {
        DbusNotifier notifier([](std::uint64_t) {}, bus.address.toStdString());
        notifier.notify({"#chan", "while nobody listens", 1});
        // The bus answers in order: once it has answered this call on the notifier's own
        // connection, it has refused the notice before it.
        QDBusConnection notices("nalvo-notices");
        const QDBusMessage id = notices.call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"));
        ASSERT_EQ(id.type(), QDBusMessage::ReplyMessage) << id.errorMessage().toStdString();

        QDBusConnection service = QDBusConnection::connectToBus(bus.address, "late-recorder");
        RecordingNotifications recorder;
        ASSERT_TRUE(service.registerObject("/org/freedesktop/Notifications", &recorder,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService("org.freedesktop.Notifications"));
        notifier.notify({"#chan", "once someone listens", 2});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.shown.empty(); }, 10000));
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown.front().body, "once someone listens");
    }
    QDBusConnection::disconnectFromBus("late-recorder");
    QDBusConnection::disconnectFromBus("nalvo-notices");
    {
        DbusNotifier nowhere([](std::uint64_t) {}, "unix:path=/nonexistent/bus");
        nowhere.notify({"#chan", "text", 1});
    }
    // The failed connection keeps its name until released: a later test needs the name.
    QDBusConnection::disconnectFromBus("nalvo-notices");
}

}  // namespace
}  // namespace nalvo

#include "dbus_notifier_test.moc"

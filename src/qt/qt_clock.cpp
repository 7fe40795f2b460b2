#include "qt/qt_clock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>

namespace nalvo {

namespace {
QDateTime toQt(const LocalDateTime& when) {
    return QDateTime(QDate(when.year, when.month, when.day),
                     QTime(when.hour, when.minute, when.second));
}
}  // namespace

std::int64_t QtClock::steadyMillis() const {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

std::int64_t QtClock::unixSeconds() const {
    return QDateTime::currentSecsSinceEpoch();
}

// Converting to local time looks at the system's time zone file each time; lines that come in
// by the thousand a second share one conversion per second.
LocalDateTime QtClock::localNow() const {
    thread_local qint64 convertedSecond = -1;
    thread_local LocalDateTime converted;
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != convertedSecond) {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(second);
        converted = {now.date().year(), now.date().month(),  now.date().day(),
                     now.time().hour(), now.time().minute(), now.time().second()};
        convertedSecond = second;
    }
    return converted;
}

std::string QtClock::shortDate(const LocalDateTime& when) const {
    return QLocale().toString(toQt(when).date(), QLocale::ShortFormat).toStdString();
}

std::string QtClock::longTime(const LocalDateTime& when) const {
    return QLocale().toString(toQt(when).time(), QLocale::LongFormat).toStdString();
}

}  // namespace nalvo

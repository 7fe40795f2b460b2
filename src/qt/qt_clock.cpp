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

LocalDateTime QtClock::localNow() const {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

std::string QtClock::shortDate(const LocalDateTime& when) const {
    return QLocale().toString(toQt(when).date(), QLocale::ShortFormat).toStdString();
}

std::string QtClock::longTime(const LocalDateTime& when) const {
    return QLocale().toString(toQt(when).time(), QLocale::LongFormat).toStdString();
}

}  // namespace nalvo

#include "qt/qt_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace nalvo {

bool QtLauncher::openDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtLauncher::openUrl(const std::string& url) {
    const QUrl address = QUrl::fromUserInput(QString::fromStdString(url));
    return address.isValid() && QDesktopServices::openUrl(address);
}

bool QtLauncher::startProgram(const std::string& program, const std::vector<std::string>& args) {
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

}  // namespace nalvo

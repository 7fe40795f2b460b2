#include "qt/qt_socket_error.h"

#include <cerrno>

#include "core/net/socket_errors.h"

namespace nalvo {

namespace {

int errnoFor(QAbstractSocket::SocketError error, const QString& qtText) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return ECONNREFUSED;
        case QAbstractSocket::RemoteHostClosedError:
            return ECONNRESET;
        case QAbstractSocket::HostNotFoundError:
            return EHOSTUNREACH;
        case QAbstractSocket::SocketAccessError:
            return EACCES;
        case QAbstractSocket::SocketResourceError:
            return ENOBUFS;
        case QAbstractSocket::SocketTimeoutError:
            return ETIMEDOUT;
        case QAbstractSocket::AddressInUseError:
            return EADDRINUSE;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return EADDRNOTAVAIL;
        case QAbstractSocket::UnsupportedSocketOperationError:
            return EAFNOSUPPORT;
        case QAbstractSocket::NetworkError:
            // Qt folds several connect errors into this one; its text tells them apart.
            if (qtText.contains(QLatin1String("Host unreachable"), Qt::CaseInsensitive))
                return EHOSTUNREACH;
            if (qtText.contains(QLatin1String("Network unreachable"), Qt::CaseInsensitive))
                return ENETUNREACH;
            if (qtText.contains(QLatin1String("timed out"), Qt::CaseInsensitive)) return ETIMEDOUT;
            if (qtText.contains(QLatin1String("reset"), Qt::CaseInsensitive)) return ECONNRESET;
            return ENETDOWN;
        default:
            return 0;
    }
}

}  // namespace

SocketError toSocketError(QAbstractSocket::SocketError error, const QString& qtText) {
    const int code = errnoFor(error, qtText);
    if (code == 0) return {EIO, qtText.toStdString()};
    return {code, errnoText(code)};
}

}  // namespace nalvo

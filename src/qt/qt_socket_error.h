#pragma once

#include <QAbstractSocket>
#include <QString>

#include "core/ports/socket.h"

namespace nalvo {

/// Translates a Qt socket error into the errno number and text the core reports, for example
/// ConnectionRefusedError into 111 "Connection refused". qtText refines Qt's catch-all
/// network error (unreachable, timed out) and is kept for errors without an errno.
SocketError toSocketError(QAbstractSocket::SocketError error, const QString& qtText);

}  // namespace nalvo

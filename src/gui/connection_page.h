#pragma once

#include <QWidget>

namespace nalvo {

class PasswordKeeper;
struct Settings;

/// The "Connection" settings page: reconnecting after a drop, the time-out for a server that
/// went silent, the pace of the send queue, and the SOCKS5 proxy. Changes go straight into
/// the settings and apply from the next connection on.
class ConnectionPage : public QWidget {
    Q_OBJECT
  public:
    /// `passwords` tells where the proxy password is kept; none: in nalvo.ini.
    explicit ConnectionPage(Settings& settings, PasswordKeeper* passwords = nullptr,
                            QWidget* parent = nullptr);
};

}  // namespace nalvo

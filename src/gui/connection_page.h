#pragma once

#include <QWidget>

namespace nalvo {

struct Settings;

/// The "Connection" settings page: reconnecting after a drop, the time-out for a server that
/// went silent, the pace of the send queue, and the SOCKS5 proxy. Changes go straight into
/// the settings and apply from the next connection on.
class ConnectionPage : public QWidget {
    Q_OBJECT
  public:
    explicit ConnectionPage(Settings& settings, QWidget* parent = nullptr);
};

}  // namespace nalvo

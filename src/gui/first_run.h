#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "core/net/irc_url.h"

class QWidget;

namespace nalvo {

class NalvoClient;
class WelcomeDialog;

/// Who is logged in to the desktop: the login name and the full name the system keeps.
struct LoginIdentity {
    std::string name;
    std::string fullName;
};

/// The desktop's login of the user running the program.
LoginIdentity currentLogin();

/// The start of a run once the window is shown: a user without a nickname is welcomed and
/// asked for one before anything connects, and the links to open (the command line's, and
/// those other launches hand over) wait until the welcome is answered. Cancel keeps the
/// settings as they are.
class FirstRun : public QObject {
    Q_OBJECT
  public:
    FirstRun(NalvoClient& client, QWidget& window, QObject* parent = nullptr);
    ~FirstRun() override;

    /// Shows the welcome over the window when the user has no nickname yet; ready at once
    /// otherwise.
    void begin(const LoginIdentity& login);
    /// Opens an irc:// link now, or once the welcome is answered (NalvoClient::openIrcUrl);
    /// the servers marked "Connect at start" connect first.
    void open(const IrcUrl& url);
    /// The program is closing: the welcome goes away and nothing waiting is opened.
    void cancel();

    bool ready() const { return m_ready; }
    /// The welcome while it is shown.
    WelcomeDialog* welcome() const;

  signals:
    /// The welcome was answered (or never needed): links open from now on.
    void becameReady();

  private:
    void finish(bool accepted);

    NalvoClient& m_client;
    QWidget& m_window;
    QPointer<WelcomeDialog> m_welcome;
    std::vector<IrcUrl> m_waiting;
    bool m_ready = false;
    bool m_cancelled = false;
};

}  // namespace nalvo

#include "gui/first_run.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QWidget>
#include <utility>

#include "core/app/nalvo_client.h"
#include "gui/connect_page.h"
#include "gui/welcome_dialog.h"

namespace nalvo {

LoginIdentity currentLogin() {
    LoginIdentity login;
    for (const char* variable : {"USER", "LOGNAME"}) {
        login.name = qEnvironmentVariable(variable).toStdString();
        if (!login.name.empty()) break;
    }
    // The full name is the first field of the password entry's comment ("Ann Lee,,,").
    if (const passwd* entry = ::getpwuid(::getuid())) {
        if (login.name.empty() && entry->pw_name) login.name = entry->pw_name;
        if (entry->pw_gecos) {
            const std::string gecos = entry->pw_gecos;
            login.fullName = gecos.substr(0, gecos.find(','));
        }
    }
    if (login.name.empty()) login.name = QDir::home().dirName().toStdString();
    return login;
}

FirstRun::FirstRun(NalvoClient& client, QWidget& window, QObject* parent)
    : QObject(parent), m_client(client), m_window(window) {}

FirstRun::~FirstRun() = default;

WelcomeDialog* FirstRun::welcome() const {
    return m_welcome;
}

void FirstRun::begin(const LoginIdentity& login) {
    if (!needsFirstIdentity(m_client.settings().user)) {
        finish(false);
        return;
    }
    m_welcome = new WelcomeDialog(suggestedIdentity(login.name, login.fullName), &m_window);
    m_welcome->setAttribute(Qt::WA_DeleteOnClose);
    // Nothing else is reached until the welcome is answered: the window waits behind it.
    m_welcome->setWindowModality(Qt::ApplicationModal);
    connect(m_welcome, &QDialog::finished, this,
            [this](int result) { finish(result == QDialog::Accepted); });
    m_welcome->open();
}

void FirstRun::open(const IrcUrl& url) {
    if (m_cancelled) return;
    if (!m_ready) {
        m_waiting.push_back(url);
        return;
    }
    m_client.openIrcUrl(url);
}

void FirstRun::cancel() {
    m_cancelled = true;
    m_waiting.clear();
    if (m_welcome) m_welcome->reject();
}

void FirstRun::finish(bool accepted) {
    if (m_cancelled || m_ready) return;
    if (accepted && m_welcome) {
        m_client.takeFirstIdentity(m_welcome->identity());
        if (auto* page = m_window.findChild<ConnectPage*>()) page->showIdentity();
    }
    m_ready = true;
    emit becameReady();
    m_client.connectServersAtStart();
    for (const IrcUrl& url : std::exchange(m_waiting, {}))
        open(url);
}

}  // namespace nalvo

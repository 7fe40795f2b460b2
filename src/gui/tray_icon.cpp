/*
 * Keeps a system-tray icon in step with the client: the icon image and tooltip show the total
 * unread count, and the icon's visibility follows the tray setting and whether the desktop has a
 * tray. The context menu renames its Show/Hide and Away/Back entries each time it opens, reading
 * the window's state and the away setting at that moment. A plain click toggles the window, and
 * Quit sets a flag before closing the window.
 */
#include "gui/tray_icon.h"

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include "core/app/nalvo_client.h"
#include "gui/app_icon.h"

namespace nalvo {

TrayIcon::TrayIcon(NalvoClient& client, QMainWindow& window)
    : QObject(&window), m_client(client), m_window(window) {
    m_icon = new QSystemTrayIcon(this);
    m_icon->setObjectName("trayicon");
    // The menu's parent is the window because a QMenu needs a QWidget parent, and this object is
    // only a QObject.
    auto* menu = new QMenu(&m_window);
    menu->setObjectName("traymenu");
    // The entry does what its caption says; the caption follows the window.
    m_show = menu->addAction(tr("Hide"), this, [this] {
        if (m_window.isVisible() && !m_window.isMinimized())
            m_window.hide();
        else
            raiseWindow();
    });
    m_away = menu->addAction(tr("Away"), this, [this] {
        // Away is toggled against the away flag in the settings at click time, not against the
        // caption that was last shown.
        const bool away = !m_client.settings().messages.isAway;
        m_client.typed().setAway(away);
    });
    menu->addSeparator();
    menu->addAction(tr("Quit"), this, [this] {
        // The flag is set before close() so that quitting() already reports true while the close
        // is being handled.
        m_quitting = true;
        m_window.close();
    });
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_show->setText(m_window.isVisible() && !m_window.isMinimized() ? tr("Hide") : tr("Show"));
        m_away->setText(m_client.settings().messages.isAway ? tr("Back") : tr("Away"));
    });
    m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click toggles the window; the context-menu button opens the menu
                // and a double-click does nothing here.
                if (reason == QSystemTrayIcon::Trigger) toggleWindow();
            });
    refresh();
}

bool TrayIcon::isShown() const {
    return m_icon->isVisible();
}

void TrayIcon::refresh() {
    const int unread = m_client.attention().totalUnread();
    // m_shownUnread starts at -1, so the first call always sets the icon and tooltip for any
    // non-negative count; after that they are rebuilt only when the count changes.
    if (unread != m_shownUnread) {
        m_shownUnread = unread;
        m_icon->setIcon(appIcon(unread));
        m_icon->setToolTip(unread > 0 ? tr("NalvoIRC: %1 unread").arg(unread) : tr("NalvoIRC"));
    }
    const bool wanted =
        m_client.settings().desktop.trayIcon && QSystemTrayIcon::isSystemTrayAvailable();
    if (m_icon->isVisible() != wanted) m_icon->setVisible(wanted);
}

void TrayIcon::toggleWindow() {
    // Unlike the menu's Hide, this also requires the window to be active, so a click on a window
    // covered by others raises it instead of hiding it.
    if (m_window.isVisible() && !m_window.isMinimized() && m_window.isActiveWindow())
        m_window.hide();
    else
        raiseWindow();
}

void TrayIcon::raiseWindow() {
    // showNormal restores a minimised or hidden window; raise and activateWindow then bring it to
    // the front and give it the keyboard.
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

}  // namespace nalvo

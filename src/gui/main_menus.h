#pragma once

#include <QObject>
#include <vector>

#include "core/common/signal.h"
#include "gui/desktop_shell.h"
#include "gui/quick_switcher.h"

class QAction;
class QMainWindow;
class QMenu;

namespace nalvo {

class ConversationMenuPopup;
class MainArea;
class NalvoClient;
class NetworkActions;
class NetworkInView;
class SettingsPages;

/// The main window's menu bar: the everyday actions with their keys (Server, View,
/// Conversation, Help), each going where the window's pages, keys and buttons already go, and
/// the quick switcher (Ctrl+K) over conversations, networks and these actions. The Server
/// menu acts on the network in view.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        NalvoClient& client;
        QMainWindow& window;
        SettingsPages& settings;
        MainArea& area;
        const DesktopShell::Commands& commands;
        ConversationMenuPopup& conversationMenu;
        NetworkInView& inView;
        NetworkActions& networks;
    };

    explicit MainMenus(const Parts& parts);

    QuickSwitcher* switcher() const { return m_switcher; }

  private:
    void buildServerMenu();
    void buildViewMenu();
    void buildConversationMenu();
    void buildHelpMenu();
    QAction* add(QMenu& menu, const QString& text, const char* name, const QKeySequence& keys,
                 std::function<void()> action);
    /// Shows the settings with one of their pages.
    void showSettings(const QString& page);
    void followConnection();
    std::vector<SwitcherEntry> switcherEntries();

    Parts m_parts;
    QuickSwitcher* m_switcher = nullptr;
    std::vector<QMenu*> m_menus;
    QAction* m_disconnect = nullptr;
    QAction* m_closeNetwork = nullptr;
    Signal<>::Connection m_stateChanged;
};

}  // namespace nalvo

/*
 * Turns the core's menu description into a QMenu and passes the user's choice back. build lays out
 * the standard entries from menuEntrySpecs under their parent submenus with the states a MenuState
 * gives, then addUserMenu appends the compiled user menu. Each action's data holds a code that
 * openFor reads after exec returns to call either choose or chooseUserEntry. preview builds
 * without a state and discards the choice.
 */
#include "gui/conversation_menu_popup.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>

#include "core/menus/conversation_menu.h"
#include "core/menus/menu_modifications.h"
#include "core/menus/menu_state.h"
#include "qt/irc_text.h"

namespace nalvo {
namespace {

// The user writes captions freely: an "&" in them is a letter, not a mnemonic.
QString userCaption(const std::string& caption) {
    return ircTextToQString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

ConversationMenuPopup::ConversationMenuPopup(ConversationMenu& menu, const MenuModifications& mods,
                                             QWidget* parent)
    : QObject(parent), m_menu(menu), m_mods(mods), m_parent(parent) {}

QMenu* ConversationMenuPopup::build(const MenuState* state, QWidget* parent) const {
    auto* root = new QMenu(parent);
    root->setObjectName("conversationMenu");
    // Maps each submenu entry to its QMenu, with MenuEntry::None as the root; a spec's parent must
    // come earlier in menuEntrySpecs to be found here.
    std::map<MenuEntry, QMenu*> submenus{{MenuEntry::None, root}};
    for (const MenuEntrySpec& spec : menuEntrySpecs()) {
        QMenu* into = submenus[spec.parent];
        // Without a state each entry takes a default-constructed MenuEntryState.
        const MenuEntryState shown = state ? (*state)[spec.entry] : MenuEntryState{};
        // Separators of groups whose entries are all hidden collapse on their own.
        if (spec.separatorBefore) into->addSeparator();
        const QString label =
            QString::fromUtf8(spec.label.data(), static_cast<qsizetype>(spec.label.size()));
        QAction* action = nullptr;
        if (isSubmenu(spec.entry)) {
            QMenu* submenu = into->addMenu(label);
            submenu->setObjectName(QString::fromStdString(menuCaption(spec.entry)));
            submenus[spec.entry] = submenu;
            // A submenu's own action carries data and visibility like any other entry, so hiding
            // it hides the whole submenu.
            action = submenu->menuAction();
        } else {
            action = into->addAction(label);
            action->setCheckable(shown.checkable);
            action->setChecked(shown.checked);
        }
        action->setData(static_cast<int>(spec.entry));
        action->setVisible(shown.visible);
        action->setEnabled(shown.enabled);
    }
    addUserMenu(*root);
    return root;
}

void ConversationMenuPopup::addUserMenu(QMenu& root) const {
    const CompiledMenu& compiled = m_mods.menu();
    if (!compiled.built) return;
    root.addSeparator();
    QMenu* userMenu = root.addMenu(userCaption(compiled.caption));
    userMenu->setObjectName("userMenu");
    // Holders are keyed by the index of user entries that have children, with -1 for the top level
    // of the user menu.
    std::map<int, QMenu*> holders{{-1, userMenu}};
    for (std::size_t i = 0; i < compiled.entries.size(); ++i) {
        const Tmenuspec& entry = compiled.entries[i];
        const int index = static_cast<int>(i);
        // count is checked first so that a lookup never inserts a null holder; an entry whose
        // parent was not made into a submenu is skipped.
        QMenu* into = holders.count(entry.parent) ? holders[entry.parent] : nullptr;
        if (!into) continue;
        if (entry.isSeparator()) {
            into->addSeparator();
            continue;
        }
        if (compiled.hasChildren(index)) {
            // An entry with children becomes a submenu and carries no code, so its own command is
            // never run.
            holders[index] = into->addMenu(userCaption(entry.caption));
            continue;
        }
        QAction* action = into->addAction(userCaption(entry.caption));
        // Entry 3 gets code kUserEntryBase + 3, which openFor turns back into index 3.
        action->setData(kUserEntryBase + index);
        // An entry without a command shows but cannot be chosen.
        action->setEnabled(!entry.command.empty());
    }
}

void ConversationMenuPopup::openFor(std::uint64_t conversationId, const QPoint& globalPos) {
    const std::optional<MenuState> state = m_menu.open(conversationId);
    if (!state) return;
    // exec runs a nested event loop during which the parent may be destroyed and the menu with it;
    // the QPointer then reads null and the delete below does nothing.
    QPointer<QMenu> menu = build(&*state, m_parent);
    QAction* chosen = menu->exec(globalPos);
    // The code is read before the menu is deleted, since the actions go with it; closing without a
    // choice gives 0 and nothing runs.
    const int code = chosen ? chosen->data().toInt() : 0;
    delete menu;
    // The menu is closed before the entry runs: its dialogs must not sit under a popup.
    if (code >= kUserEntryBase)
        m_menu.chooseUserEntry(static_cast<std::size_t>(code - kUserEntryBase));
    else if (code > 0)
        m_menu.choose(static_cast<MenuEntry>(code));
}

void ConversationMenuPopup::preview(const QPoint& globalPos) {
    // The menu is deleted when preview returns, and whatever was chosen is ignored.
    std::unique_ptr<QMenu> menu(build(nullptr, m_parent));
    menu->exec(globalPos);
}

}  // namespace nalvo

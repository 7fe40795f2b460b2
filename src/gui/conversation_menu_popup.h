#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>

class QMenu;
class QWidget;

namespace nalvo {

class ConversationMenu;
class MenuModifications;
class MenuState;

/// Shows the conversation menu: the entries with their mnemonics, in the visibility, check
/// and enabled states the core gives, and the user's own menu after them. What the user
/// chooses goes back to the core once the menu has closed.
class ConversationMenuPopup : public QObject {
    Q_OBJECT
  public:
    ConversationMenuPopup(ConversationMenu& menu, const MenuModifications& mods, QWidget* parent);

    /// Opens the menu of a conversation at a screen position; nothing for a conversation that
    /// has no menu.
    void openFor(std::uint64_t conversationId, const QPoint& globalPos);
    /// Shows the menu as it will look, the user's own entries included, without acting on
    /// any conversation ("Compile and View Menu").
    void preview(const QPoint& globalPos);

    /// Builds the menu; with no state every standard entry shows. Each action carries the
    /// entry's number, or for the user's entries its index plus kUserEntryBase.
    QMenu* build(const MenuState* state, QWidget* parent) const;

    static constexpr int kUserEntryBase = 100000;

  private:
    void addUserMenu(QMenu& menu) const;

    ConversationMenu& m_menu;
    const MenuModifications& m_mods;
    QWidget* m_parent;
};

}  // namespace nalvo

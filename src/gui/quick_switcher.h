#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace nalvo {

/// One thing the quick switcher can go to: a conversation, a network or a menu action.
struct SwitcherEntry {
    QString name;  ///< what the typed letters are matched against
    QString kind;  ///< shown beside the name ("channel", "network", "action")
    std::function<void()> activate;
};

/// A small popup over the window: a line to type a few letters in and the entries whose names
/// match, best first. Enter goes to the top match (or the one chosen with the arrow keys),
/// Escape or a click elsewhere closes it.
class QuickSwitcher : public QFrame {
    Q_OBJECT
  public:
    using Entries = std::function<std::vector<SwitcherEntry>()>;

    QuickSwitcher(Entries entries, QWidget* window);

    /// Opens over the top of the window with every entry listed, the line empty.
    void open();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showMatches(const QString& typed);
    void activateRow(int row);

    Entries m_entries;
    std::vector<SwitcherEntry> m_all;
    std::vector<std::size_t> m_shown;  // indices into m_all, in the list's order
    QLineEdit* m_line = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_nothing = nullptr;
};

}  // namespace nalvo

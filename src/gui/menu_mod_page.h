#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "core/common/signal.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace nalvo {

class FileChooser;
class MenuModifications;
class Prompts;

/// The menu-mod editor: the lines of the user's own menu (`menupile`), the compiler's
/// messages, and the menu mod files they are saved to and loaded from.
class MenuModPage : public QWidget {
    Q_OBJECT
  public:
    struct Parts {
        MenuModifications& mods;
        FileChooser& files;
        Prompts& prompts;
        /// Shows the conversation menu with the compiled user menu, at a screen position.
        std::function<void(const QPoint&)> viewMenu;
    };

    explicit MenuModPage(Parts parts, QWidget* parent = nullptr);

  private:
    void takeLines();
    void compile();
    void save();
    void load();
    void showMods();

    Parts m_parts;
    QPlainTextEdit* m_lines;
    QLabel* m_current;
    QLabel* m_summary;
    QListWidget* m_errors;
    bool m_showing = false;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo

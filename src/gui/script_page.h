#pragma once

#include <QWidget>

#include "core/common/signal.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace nalvo {

class ScriptLibrary;
class ScriptPageDialogs;

/// The "Scripting" page: the current script's objects with their check boxes, and the tools
/// that make, load and save scripts and add, make, edit, rename, move and remove objects.
/// Every change takes effect at once; the script file is written by "Save this Script".
class ScriptPage : public QWidget {
    Q_OBJECT
  public:
    ScriptPage(ScriptLibrary& library, ScriptPageDialogs& dialogs, QWidget* parent = nullptr);

  private:
    void showScript();
    int selected() const;
    void select(std::size_t row);

    void openScript();
    void saveScript();
    void addObject();
    void newObject();
    void editObject();
    void renameObject();
    void deleteObject();
    void move(bool up);
    void itemChanged(QListWidgetItem* item);

    ScriptLibrary& m_library;
    ScriptPageDialogs& m_dialogs;
    QLabel* m_caption = nullptr;
    QListWidget* m_list = nullptr;
    bool m_showing = false;  // the list is being filled from the script, not edited
    Signal<>::Connection m_changed;
};

}  // namespace nalvo

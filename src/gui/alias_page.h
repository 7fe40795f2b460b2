#pragma once

#include <QWidget>

#include "core/common/signal.h"

class QPlainTextEdit;

namespace nalvo {

class AliasList;

/// The alias box: the alias lines, one per line, edited by hand as plain text. Every edit
/// replaces the list at once, so a command typed next uses the box as it stands; aliases
/// defined by typing them as a command appear in the box.
class AliasPage : public QWidget {
    Q_OBJECT
  public:
    explicit AliasPage(AliasList& aliases, QWidget* parent = nullptr);

  private:
    void boxEdited();
    void showList();

    AliasList& m_aliases;
    QPlainTextEdit* m_box = nullptr;
    bool m_showing = false;  // the box is being filled from the list, not edited
    Signal<>::Connection m_listChanged;
};

}  // namespace nalvo

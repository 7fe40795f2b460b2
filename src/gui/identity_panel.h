#pragma once

#include <QGroupBox>

#include "core/common/signal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace nalvo {

class ConnectionControl;
class Prompts;
struct Settings;

/// Who the user is on IRC: the nickname list with the nickname in use, the real name, e-mail
/// and ident fields, and the "Invisible" switch. Edits go straight into the settings record.
class IdentityPanel : public QGroupBox {
    Q_OBJECT
  public:
    IdentityPanel(Settings& settings, ConnectionControl& connection, Prompts& prompts,
                  QWidget* parent = nullptr);
    ~IdentityPanel() override;

    void addNickname();
    void removeNickname();
    /// Shows the settings record's identity again, after something other than the panel
    /// changed it (an import).
    void showSettings();

  private:
    void onNicknamePicked(int row);
    void selectQuietly(int row);
    void showCurrentNickname();

    Settings& m_settings;
    ConnectionControl& m_connection;
    Prompts& m_prompts;
    QListWidget* m_nicks = nullptr;
    QLabel* m_nickLabel = nullptr;
    QLineEdit* m_realName = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_identd = nullptr;
    QCheckBox* m_invisible = nullptr;
    bool m_quiet = false;  // the selection is being set by the panel, not picked by the user
    Signal<>::Connection m_stateChanged;
};

}  // namespace nalvo

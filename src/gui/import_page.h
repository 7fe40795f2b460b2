#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace nalvo {

class ServerTree;
struct Settings;

/// Imports servers, nicknames, identity and the notify list from another client's folder:
/// the user picks the client, the folder, and presses "Import Settings".
class ImportPage : public QWidget {
    Q_OBJECT
  public:
    ImportPage(ServerTree& servers, Settings& settings, QWidget* parent = nullptr);

  private:
    void importNow();
    void chooseFolder();

    ServerTree& m_servers;
    Settings& m_settings;
    QComboBox* m_client = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_import = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_result = nullptr;
};

}  // namespace nalvo

#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace nalvo {

class ImportReading;
class NotifyList;
class PasswordKeeper;
class ServerTree;
struct ImportedSettings;
struct Settings;

/// Imports servers, nicknames, identity and the notify list from another client's folder:
/// the user picks the client, the folder, and presses "Import Settings". The files are read
/// off the window's thread while the page counts the servers read and offers Cancel; what was
/// read is then added in one step, or nothing at all when the user cancelled.
class ImportPage : public QWidget {
    Q_OBJECT
  public:
    /// `passwords` decides where imported passwords go; without it they stay in the list file.
    /// The running notify list, when there is one, takes the nicknames an import brings.
    ImportPage(ServerTree& servers, Settings& settings, PasswordKeeper* passwords = nullptr,
               NotifyList* notify = nullptr, QWidget* parent = nullptr);
    ~ImportPage() override;

  signals:
    /// An import changed the lists and the identity.
    void imported();

  private:
    void importNow();
    void cancel();
    void chooseFolder();
    void showCount();
    void readingDone(const std::optional<ImportedSettings>& found, const QString& failure);
    void setReading(bool reading);

    ServerTree& m_servers;
    Settings& m_settings;
    PasswordKeeper* m_passwords;
    NotifyList* m_notify;
    QComboBox* m_client = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_result = nullptr;
    QTimer* m_countTimer = nullptr;
    ImportReading* m_reading = nullptr;  // the reading under way, owned by the page
    std::string m_readingClient;
};

}  // namespace nalvo

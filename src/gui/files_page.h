#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace nalvo {

class DccTransfers;
class FileChooser;
class TimerFactory;
class TransferList;
struct Settings;

/// The "Files" page: the "Sending" and "Receiving" lists with their buttons (send a file,
/// remove a transfer, remove the finished ones, open a received file or its folder) and the
/// receive filters.
class FilesPage : public QWidget {
    Q_OBJECT
  public:
    /// `timers` pace the drawing of progress.
    FilesPage(DccTransfers& transfers, Settings& settings, FileChooser& chooser,
              TimerFactory& timers, QWidget* parent = nullptr);

    TransferList* sendingList() const { return m_sending; }
    TransferList* receivingList() const { return m_receiving; }
    QTabWidget* tabs() const { return m_tabs; }

  private:
    QWidget* makeSendingTab();
    QWidget* makeReceivingTab();
    void sendAFile();
    void openSelected();
    void openSelectedFolder();

    DccTransfers& m_transfers;
    Settings& m_settings;
    FileChooser& m_chooser;
    TimerFactory& m_timers;
    QTabWidget* m_tabs = nullptr;
    TransferList* m_sending = nullptr;
    TransferList* m_receiving = nullptr;
    QLineEdit* m_sendTo = nullptr;
    QPlainTextEdit* m_filters = nullptr;
};

}  // namespace nalvo

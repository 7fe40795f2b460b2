#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace nalvo {

class FileServer;
struct Settings;

/// The "File Server" tab of the settings: the master switch, the root folder and trigger,
/// ratio mode, the limits, the message files, the timed message and the statistics. Edits go
/// straight into the settings record; the switches go to the file server.
class FileServerPage : public QWidget {
    Q_OBJECT
  public:
    FileServerPage(FileServer& server, Settings& settings, QWidget* parent = nullptr);
    ~FileServerPage() override;

  protected:
    // The record may be reloaded while the page is hidden: it is shown afresh on view.
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* buildSwitch();
    QGroupBox* buildServed();
    QGroupBox* buildRatio();
    QGroupBox* buildLimits();
    QGroupBox* buildMessages();
    QGroupBox* buildTimed();
    QGroupBox* buildStatistics();
    void addText(QFormLayout* form, const QString& label, const char* name, std::string& stored,
                 const QString& tip = {});
    void addNumber(QFormLayout* form, const QString& label, const char* name, int& stored,
                   int lowest, int highest);
    void showRecord();
    void showServer();

    FileServer& m_server;
    Settings& m_settings;
    std::vector<std::function<void()>> m_showers;  // each puts one control in step
    QRadioButton* m_on = nullptr;
    QRadioButton* m_off = nullptr;
    std::vector<QLabel*> m_statistics;
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

}  // namespace nalvo

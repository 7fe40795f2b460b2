#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QTreeWidget;

namespace nalvo {

class FileServer;

/// The file server's state on the "Files" page: switched on or off, the visitors now with
/// their folder and credit, and the files sent today.
class FileServerStatus : public QWidget {
    Q_OBJECT
  public:
    explicit FileServerStatus(FileServer& server, QWidget* parent = nullptr);
    ~FileServerStatus() override;

  private:
    void showServer();

    FileServer& m_server;
    QLabel* m_state = nullptr;
    QLabel* m_sentToday = nullptr;
    QTreeWidget* m_visitors = nullptr;
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

}  // namespace nalvo

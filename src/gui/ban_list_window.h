#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace nalvo {

/// The ban list of one channel: the masks in the order the server listed them, several of
/// which may be selected and unbanned together.
class BanListWindow : public QDialog {
    Q_OBJECT
  public:
    explicit BanListWindow(QWidget* parent = nullptr);

    /// Empties the list and fills it with masks; the caption names the channel.
    void fill(const std::string& channel, const std::vector<std::string>& masks);
    /// The masks chosen by "UnBan", in list order; empty after "Close".
    const std::vector<std::string>& result() const { return m_result; }
    const std::string& channel() const { return m_channel; }

  private:
    void unban();

    std::string m_channel;
    QListWidget* m_list = nullptr;
    QPushButton* m_unban = nullptr;
    std::vector<std::string> m_result;
};

}  // namespace nalvo

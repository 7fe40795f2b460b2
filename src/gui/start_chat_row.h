#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;

namespace nalvo {

/// "Start a … Chat with" [nickname] [Do]: the row on top of the private and DCC chat pages.
/// The "Do" button or Enter hands the typed nickname, trimmed, to `start` and empties the
/// field; an empty field does nothing. The field and button are named `<name>nick` and
/// `<name>do`.
class StartChatRow : public QWidget {
    Q_OBJECT
  public:
    StartChatRow(const QString& caption, const char* name,
                 std::function<void(const std::string& nick)> start, QWidget* parent = nullptr);

  private:
    void start();

    QLineEdit* m_nick = nullptr;
    std::function<void(const std::string& nick)> m_start;
};

}  // namespace nalvo

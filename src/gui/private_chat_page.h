#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace nalvo {

class TypedText;

/// The page of the "Private Chat" section: "Start a Private Chat with" a nickname typed in
/// its field, by the "Do" button or Enter.
class PrivateChatPage : public QWidget {
    Q_OBJECT
  public:
    explicit PrivateChatPage(TypedText& typed, QWidget* parent = nullptr);

  private:
    void start();

    TypedText& m_typed;
    QLineEdit* m_nick = nullptr;
};

}  // namespace nalvo

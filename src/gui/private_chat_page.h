#pragma once

#include <QWidget>

namespace nalvo {

class TypedText;

/// The page of the "Private Chat" section: "Start a Private Chat with" a nickname typed in
/// its field, by the "Do" button or Enter.
class PrivateChatPage : public QWidget {
    Q_OBJECT
  public:
    explicit PrivateChatPage(TypedText& typed, QWidget* parent = nullptr);
};

}  // namespace nalvo

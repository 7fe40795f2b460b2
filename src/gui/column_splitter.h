#pragma once

#include <QSplitter>
#include <functional>

namespace nalvo {

/// A splitter whose handle reports a double click (the nick list column fits its content).
class ColumnSplitter : public QSplitter {
    Q_OBJECT
  public:
    explicit ColumnSplitter(QWidget* parent = nullptr);

    std::function<void()> onHandleDoubleClicked;

  protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace nalvo

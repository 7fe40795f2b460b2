#pragma once

#include <QMainWindow>

namespace nalvo {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace nalvo

#include "gui/main_window.h"

namespace nalvo {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {}

}  // namespace nalvo

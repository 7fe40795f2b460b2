/*
 * Opens the platform's open and save dialogs through QFileDialog. The empty path that these return
 * on cancel becomes an empty optional, so callers test the optional instead of the string.
 */
#include "gui/file_chooser.h"

#include <QFileDialog>

namespace nalvo {

std::optional<QString> DialogFileChooser::openFile(QWidget* parent, const QString& title,
                                                   const QString& folder, const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(parent, title, folder, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

std::optional<QString> DialogFileChooser::saveFile(QWidget* parent, const QString& title,
                                                   const QString& folder, const QString& filter) {
    const QString file = QFileDialog::getSaveFileName(parent, title, folder, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace nalvo

#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace nalvo {

/// Asks the user for an existing file. Pages take it as a collaborator so that tests can
/// answer in place of a real dialog.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    /// The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                            const QString& folder, const QString& filter) = 0;
    /// A file to write, or nothing when cancelled. Choosers that only open files cancel.
    virtual std::optional<QString> saveFile(QWidget* /*parent*/, const QString& /*title*/,
                                            const QString& /*folder*/, const QString& /*filter*/) {
        return std::nullopt;
    }
};

/// The platform's open-file dialog.
class DialogFileChooser : public FileChooser {
  public:
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) override;
};

}  // namespace nalvo

#pragma once

#include "core/menus/menu_dialogs.h"

class QWidget;

namespace nalvo {

class FileChooser;

/// The conversation menu's dialogs as Qt dialogs over the main window.
class QtMenuDialogs : public MenuDialogs {
  public:
    QtMenuDialogs(QWidget* parent, FileChooser& files) : m_parent(parent), m_files(files) {}

    std::optional<std::string> topic(const std::string& caption,
                                     const std::string& current) override;
    PasswordAnswer password(const std::string& caption, const std::string& current) override;
    LimitAnswer userLimit(const std::string& caption, int initial) override;
    std::optional<std::string> soundFile(const std::string& title,
                                         const std::string& folder) override;
    std::vector<std::string> filesToSend(const std::string& folder) override;
    std::optional<std::string> theme(const std::vector<std::string>& names) override;

  private:
    QWidget* m_parent;
    FileChooser& m_files;
};

}  // namespace nalvo

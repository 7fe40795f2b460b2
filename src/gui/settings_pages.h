#pragma once

#include <QTabWidget>

#include "gui/file_chooser.h"
#include "gui/link_launcher.h"
#include "gui/script_page_dialogs.h"

namespace nalvo {

class NalvoClient;
class QtPlatform;

/// The settings section of the main window: one tab per settings page.
class SettingsPages : public QTabWidget {
    Q_OBJECT
  public:
    SettingsPages(NalvoClient& client, QtPlatform& platform, QWidget* parent = nullptr);

  private:
    LinkLauncher m_links;
    DialogFileChooser m_fileChooser;
    QtScriptPageDialogs m_scriptDialogs{m_fileChooser};
};

}  // namespace nalvo

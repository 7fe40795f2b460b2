#pragma once

#include <QTabWidget>
#include <vector>

#include "gui/deferred_page.h"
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

    /// Makes every page that is not made yet (they are made in the background otherwise).
    void buildAll();

  private:
    void addDeferred(const QString& title, DeferredPage::Factory factory);
    void buildNext();

    std::vector<DeferredPage*> m_deferred;
    std::size_t m_nextDeferred = 0;
    LinkLauncher m_links;
    DialogFileChooser m_fileChooser;
    QtScriptPageDialogs m_scriptDialogs{m_fileChooser};
};

}  // namespace nalvo

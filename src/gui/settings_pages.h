#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "gui/deferred_page.h"
#include "gui/file_chooser.h"
#include "gui/link_launcher.h"
#include "gui/script_page_dialogs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace nalvo {

class ConnectPage;
class DesktopPage;
class NalvoClient;
class QtPlatform;

/// The settings section of the main window: a list of the settings pages beside the page
/// chosen, and above the list a filter that keeps the pages holding a setting whose label has
/// the words typed.
class SettingsPages : public QWidget {
    Q_OBJECT
  public:
    SettingsPages(NalvoClient& client, QtPlatform& platform, QWidget* parent = nullptr);

    /// Makes every page that is not made yet (they are made in the background otherwise).
    void buildAll();

    int count() const;
    QString pageTitle(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    /// The index of a page (or of a widget on it), or -1.
    int indexOf(const QWidget* widget) const;
    /// Shows the page with this caption; false when there is none.
    bool showPage(const QString& title);
    ConnectPage* connectPage() const { return m_connectPage; }
    /// The Desktop page, once it is made.
    DesktopPage* desktopPage() const { return m_desktopPage; }
    /// Shows only the pages that hold a setting matching the text (every page when empty).
    void filter(const QString& text);

  signals:
    /// A switch or text of the Desktop page was changed by the user.
    void desktopChanged();

  private:
    void addPage(QWidget* page, const QString& title);
    void addDeferred(const QString& title, DeferredPage::Factory factory);
    void buildNext();
    void applyFilter(const QString& text);
    /// The first control of a page whose label matches, or the page itself when its caption
    /// does; none when nothing on it matches. Marks every control that matches.
    QWidget* firstMatch(int index, const QString& text);
    void mark(QWidget* control);
    void unmarkAll();

    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_nothingFound = nullptr;
    QStackedWidget* m_stack = nullptr;
    ConnectPage* m_connectPage = nullptr;
    DesktopPage* m_desktopPage = nullptr;
    std::vector<QPointer<QWidget>> m_marked;
    std::vector<DeferredPage*> m_deferred;
    std::size_t m_nextDeferred = 0;
    LinkLauncher m_links;
    DialogFileChooser m_fileChooser;
    QtScriptPageDialogs m_scriptDialogs{m_fileChooser};
};

}  // namespace nalvo

#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "core/common/signal.h"
#include "core/themes/theme_properties.h"

class QLabel;
class QListWidget;
class QToolBar;

namespace nalvo {

class FileChooser;
class QtTextMeasurer;
class ThemeEditor;
class ThemePreview;
class ThemePropertyControls;
class Themes;
class TimerFactory;

/// The theme editor of the settings area: a toolbar to open, create, save and delete themes,
/// the property selector, the control of the chosen property with its help, and a live
/// preview wearing the theme being edited.
class ThemeEditorPage : public QWidget {
    Q_OBJECT
  public:
    struct Parts {
        ThemeEditor& editor;
        Themes& themes;
        QtTextMeasurer& measurer;
        TimerFactory& timers;
        FileChooser& chooser;
        std::function<std::string()> currentNick;
    };

    explicit ThemeEditorPage(const Parts& parts, QWidget* parent = nullptr);
    ~ThemeEditorPage() override;

    ThemePreview* preview() const { return m_preview; }
    ThemePropertyControls* controls() const { return m_controls; }
    /// Chooses a property of the selector by its label, as a click on it does.
    void chooseProperty(const QString& label);

  private:
    void buildToolBar();
    void rebuild();
    void openTheme();
    void saveTheme();

    Parts m_parts;
    QToolBar* m_toolBar;
    QLabel* m_caption;
    QLabel* m_notice;
    QListWidget* m_properties;
    ThemePreview* m_preview;
    ThemePropertyControls* m_controls;
    Signal<>::Connection m_reopened;
    Signal<ThemePreviewPart>::Connection m_edited;
    Signal<const std::string&>::Connection m_noticed;
};

}  // namespace nalvo

#pragma once

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace nalvo {

struct DesktopSettings;
class SpellCheck;

/// The settings tab of the desktop comforts: highlights, marker line, time stamps, nick
/// colours, notifications and the tray icon, each with its switch.
class DesktopPage : public QWidget {
    Q_OBJECT
  public:
    /// `spelling` (when given) offers the languages and tells why nothing is checked.
    explicit DesktopPage(DesktopSettings& settings, SpellCheck* spelling = nullptr,
                         QWidget* parent = nullptr);

    /// Shows the switches as the settings hold them (after the menu changed one).
    void showSettings();

  signals:
    /// A switch or text was changed by the user.
    void changed();

  private:
    QCheckBox* switchBox(const char* name, const QString& text, bool& stored);
    QLineEdit* textField(const char* name, std::string& stored);

    std::vector<std::pair<QCheckBox*, bool*>> m_switches;
};

}  // namespace nalvo

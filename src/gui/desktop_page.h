#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace nalvo {

struct DesktopSettings;

/// The settings tab of the desktop comforts: highlights, marker line, time stamps, nick
/// colours, notifications and the tray icon, each with its switch.
class DesktopPage : public QWidget {
    Q_OBJECT
  public:
    explicit DesktopPage(DesktopSettings& settings, QWidget* parent = nullptr);

  signals:
    /// A switch or text was changed by the user.
    void changed();

  private:
    QCheckBox* switchBox(const char* name, const QString& text, bool& stored);
    QLineEdit* textField(const char* name, std::string& stored);
};

}  // namespace nalvo

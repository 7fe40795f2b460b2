#pragma once

#include <QToolBar>

namespace nalvo {

struct Settings;

/// The main window's toolbar with the switches kept in the settings: "Auto-Log all Chats"
/// and "Hide All Channel Joins/Parts/Quits".
class MainToolBar : public QToolBar {
    Q_OBJECT
  public:
    static constexpr const char* kAutoLogText = "Auto-Log all Chats";
    static constexpr const char* kHideTrafficText = "Hide All Channel Joins/Parts/Quits";

    MainToolBar(Settings& settings, QWidget* parent = nullptr);

    QAction* autoLog() const { return m_autoLog; }
    QAction* hideTraffic() const { return m_hideTraffic; }

  private:
    QAction* addSwitch(const char* text, bool& value);

    QAction* m_autoLog;
    QAction* m_hideTraffic;
};

}  // namespace nalvo

#include "gui/main_toolbar.h"

#include "core/settings/settings.h"

namespace nalvo {

MainToolBar::MainToolBar(Settings& settings, QWidget* parent)
    : QToolBar(tr("Switches"), parent),
      m_autoLog(addSwitch(kAutoLogText, settings.misc.autoLog)),
      m_hideTraffic(addSwitch(kHideTrafficText, settings.misc.hideTraffic)) {
    setObjectName("mainToolBar");
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// The settings record is written with the rest of the settings; the switch only changes it.
QAction* MainToolBar::addSwitch(const char* text, bool& value) {
    QAction* action = addAction(tr(text));
    action->setCheckable(true);
    action->setChecked(value);
    connect(action, &QAction::toggled, this, [&value](bool on) { value = on; });
    return action;
}

}  // namespace nalvo

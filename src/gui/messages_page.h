#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/common/signal.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace nalvo {

class TypedText;
struct Settings;

/// The messages page: the quit, leave, VERSION, TIME, PING and away texts with their
/// switches, auto-join on invitation and ignoring private chats. Edits go straight into the
/// settings record; the away switch goes through the typed text, which tells the server.
class MessagesPage : public QWidget {
    Q_OBJECT
  public:
    MessagesPage(Settings& settings, TypedText& typed, QWidget* parent = nullptr);

  protected:
    // The record may change while the page is hidden (the away state, a reload): the page
    // shows it afresh whenever it comes into view.
    void showEvent(QShowEvent* event) override;

  private:
    QGroupBox* buildQuitAndLeave();
    QGroupBox* buildReplies();
    QGroupBox* buildInvitations();
    QLineEdit* textField(const char* name, std::string& stored);
    QCheckBox* switchBox(const char* name, const QString& text, bool& stored);
    void showRecord();

    Settings& m_settings;
    TypedText& m_typed;
    QCheckBox* m_away = nullptr;
    Signal<>::Connection m_awayWatch;
    std::vector<std::function<void()>> m_showers;  // each puts one control in step
};

}  // namespace nalvo

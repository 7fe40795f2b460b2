#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/chat/colour.h"
#include "core/chat/entry_history.h"
#include "core/chat/nick_list.h"
#include "core/chat/tchattext.h"
#include "core/themes/theme.h"
#include "core/themes/theme_properties.h"

namespace nalvo {

class ChatView;
class QtTextMeasurer;
class TimerFactory;
class Tnicklistbox;
class Ttextentry;

/// What the theme editor shows of the theme being edited: a real chat view with the sample
/// lines, a sample nick list and an entry box, all wearing the theme.
class ThemePreview : public QWidget {
    Q_OBJECT
  public:
    ThemePreview(QtTextMeasurer& measurer, TimerFactory& timers,
                 std::function<std::string()> currentNick, QWidget* parent = nullptr);
    ~ThemePreview() override;

    /// Dresses the part of the preview that shows a property (every part for None).
    void dress(const Theme& theme, const std::filesystem::path& themeFolder,
               ThemePreviewPart part = ThemePreviewPart::None);
    /// Draws the margin rectangle over the chat view, or stops drawing it.
    void setMarginsShown(bool shown);

    ChatView* chatView() const { return m_chatView; }
    Tnicklistbox* nickList() const { return m_nickList; }
    Ttextentry* entry() const { return m_entry; }
    /// A right click in the chat view sampled this colour.
    std::function<void(Colour)> onColourSampled;

  private:
    Tchattext m_model;
    NickList m_nicks;
    EntryHistory m_history;
    ChatView* m_chatView;
    Tnicklistbox* m_nickList;
    Ttextentry* m_entry;
    QWidget* m_marginFrame;
};

}  // namespace nalvo

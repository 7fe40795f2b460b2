#pragma once

#include <QWidget>
#include <cstdint>

#include "core/chat/chat_find.h"

class QLabel;
class QLineEdit;
class QPainter;

namespace nalvo {

class ChatOverlay;
class ChatView;
class QtTextMeasurer;
class Tchattext;

/// The find bar over a chat view (Ctrl+F): the text to find, Enter for the next older match,
/// Shift+Enter for the next newer one, Escape to close. Matches are marked on the overlay and
/// the view scrolls to the current one.
class FindBar : public QWidget {
    Q_OBJECT
  public:
    FindBar(Tchattext& model, ChatView& view, ChatOverlay& overlay, QtTextMeasurer& measurer);

    /// Shows the bar with its field focused and its text selected.
    void open();
    void close();
    const ChatFind& find() const { return m_find; }

    /// Marks the matches on the visible lines; the current one stands out.
    void paintMatches(QPainter& painter) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void search();
    void step(bool older);
    void showCurrent();
    void place();

    Tchattext& m_model;
    ChatView& m_view;
    ChatOverlay& m_overlay;
    QtTextMeasurer& m_measurer;
    QLineEdit* m_field;
    QLabel* m_count;
    ChatFind m_find;
    std::uint64_t m_searchedGeneration = 0;
    std::size_t m_searchedLines = 0;
};

}  // namespace nalvo

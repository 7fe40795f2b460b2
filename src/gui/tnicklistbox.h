#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/chat/nick_list_look.h"
#include "core/chat/nick_list_selection.h"
#include "core/common/signal.h"

namespace nalvo {

class NickList;
class NickListAccessible;
struct NickListEdit;

/// The nick list of a channel: the channel's NickList drawn row by row, each item in its
/// group's colours (operators "@", voiced users "+"), the user's own nick in its own colour.
/// Only the rows in view are read and drawn; the selection lives in the list's items, where
/// the conversation menu reads it. A change of the list costs a new scroll range and one
/// repaint per event-loop pass, however many members came and went; the scroll position stays.
/// Users the server says are away are drawn dimmed; a row's tool tip tells what is known of it.
class Tnicklistbox : public QAbstractScrollArea {
    Q_OBJECT
  public:
    /// The user's current nickname, asked at each paint.
    using CurrentNick = std::function<std::string()>;
    /// A colour of its own for another user's nick on a background, or none for the group's.
    std::function<std::optional<Colour>(const std::string& nick, Colour back)> nickColour;

    Tnicklistbox(NickList& nicks, CurrentNick currentNick, const NickListLook& look,
                 QWidget* parent = nullptr);
    ~Tnicklistbox() override;

    const NickListLook& look() const { return m_look; }
    /// Takes a theme's colours and font; the items take the new font's height.
    void setLook(const NickListLook& look);
    /// Height of one item: the nick list font's line plus 4 pixels.
    int itemHeight() const;
    /// The column width that shows every item: widest text + 15, + 12 for a scroll bar when
    /// the items do not all fit in `height` pixels.
    int fittingWidth(int height) const;

    /// Where a row is drawn, in viewport coordinates (outside the viewport when not in view).
    QRect rowRect(int row) const;
    /// The row drawn at a viewport point, or -1.
    int rowAt(QPoint at) const;
    /// The rows (nicks) of the list, and whether one is selected.
    int rowCount() const;
    bool rowSelected(int row) const;
    /// The text drawn in a row.
    QString rowText(int row) const;
    /// What is known of the row's user (real name, address, account, bot, away), shown as its
    /// tool tip.
    QString rowDetails(int row) const;

    /// The first row in view.
    int topRow() const;
    /// Scrolls as little as needed to bring the row into view.
    void scrollToRow(int row);
    /// The interface screen readers were given, while it lives.
    void setAccessible(NickListAccessible* accessible) { m_accessible = accessible; }

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void scheduleCatchUp();
    void catchUp();
    void updateScrollRange();
    void tellReadersRowsChanged();
    int rowsInView() const;
    std::size_t lastRowInView() const;  // the last row drawn, even in part
    void showCurrent();
    bool typeToFind(const QKeyEvent& event);

    NickList& m_nicks;
    CurrentNick m_currentNick;
    NickListLook m_look;
    NickListSelection m_selection;
    bool m_dragging = false;
    std::string m_typed;  // the letters typed to find a nick
    QElapsedTimer m_typedAt;
    bool m_behind = false;  // the list changed since the scroll range was set
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
    std::size_t m_firstChangedRow = kNoRow;  // since the last catch-up
    Signal<const NickListEdit&>::Connection m_edited;
    Signal<>::Connection m_selectionChanged;
    Signal<std::size_t>::Connection m_restyled;
    NickListAccessible* m_accessible = nullptr;
};

}  // namespace nalvo

#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>

class QPainter;

namespace nalvo {

class Tchattext;

/// What is drawn over a chat view's text without being part of it: the marker line where the
/// user stopped reading and the marks of the find bar's matches. A transparent child of the
/// view that follows its size and lets the mouse through.
class ChatOverlay : public QWidget {
    Q_OBJECT
  public:
    ChatOverlay(const Tchattext& model, QWidget* view);

    /// The line the marker stands above, asked at each paint.
    std::function<std::optional<std::size_t>()> markerLine;
    /// The marker's colour, asked at each paint.
    std::function<QColor()> markerColour;
    /// Paints further marks (the find bar's matches) after the marker.
    std::function<void(QPainter&)> paintMarks;

    /// The top of a line's first visible word on the view, or none when it is not shown.
    std::optional<int> lineTop(std::size_t line) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    const Tchattext& m_model;
};

}  // namespace nalvo

#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace nalvo {

/// A picture of colours to pick from: hues across, from light at the top to dark at the
/// bottom, with a grey ramp on the right. Pressing or dragging with the left button picks the
/// colour under the pointer.
class ColourPalette : public QWidget {
    Q_OBJECT
  public:
    explicit ColourPalette(QWidget* parent = nullptr);

    /// Called with each colour picked.
    std::function<void(const QColor&)> onPicked;
    /// The colour shown at a point of the widget.
    QColor colourAt(const QPoint& at) const;

    QSize sizeHint() const override { return {240, 96}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void pick(const QPoint& at);

    QImage m_picture;
};

}  // namespace nalvo

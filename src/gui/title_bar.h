#pragma once

#include <QLabel>

namespace nalvo {

/// The one-line caption above a chat view. A caption too long for the pane (a channel topic
/// of a few hundred characters) is cut with "…" and shown whole in the tooltip; the bar never
/// asks for more width than the pane has, so the nick column beside it keeps its own.
class TitleBar : public QLabel {
    Q_OBJECT
  public:
    explicit TitleBar(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    /// The caption as it fits the bar now.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateToolTip();
};

}  // namespace nalvo

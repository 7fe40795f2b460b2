#pragma once

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "core/chat/conversation_codes.h"
#include "core/common/signal.h"

class QToolButton;

namespace nalvo {

class Attention;
class ConversationRegistry;
class PickerState;
class Tpickeritem;

/// The conversation picker: the rows PickerState lists from the top row, 22 pixels each,
/// painted from the records' states (bold for new text, a frame on the row under the pointer
/// and on the shown row, tiles pressed, a fold mark on a network's server row heading its
/// group). Mouse input and the two scroll buttons go to PickerState.
class TPickerpanel : public QWidget {
    Q_OBJECT
  public:
    explicit TPickerpanel(ConversationRegistry& registry, QWidget* parent = nullptr);

    /// Takes the picker's colours (and maybe its background) from a poster picture; none
    /// gives the plain colours of the desktop.
    void setPoster(const std::optional<std::filesystem::path>& file);
    /// Rows with unread mentions are drawn bold in their theme's highlight colour, with the
    /// count after the name.
    void setAttention(const Attention* attention);
    /// The poster in use (null when none).
    const QImage& poster() const { return m_poster; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void paintRow(QPainter& painter, const Tpickeritem& record, const QRect& rect) const;
    void paintPicture(QPainter& painter, PickerKind kind, const QRect& rect) const;
    void paintFoldMark(QPainter& painter, bool folded, const QColor& colour,
                       const QRect& row) const;
    void syncScrollButtons();

    ConversationRegistry& m_registry;
    PickerState& m_picker;
    // Colours from the poster's bottom row, and the picture stretched over the picker.
    struct PosterLook {
        QColor tileFill;
        QColor shownFill;
        QColor shownCaption;
        QColor tileCaption;
        QColor otherCaption;
        bool stretched = false;
    };

    QImage m_poster;
    PosterLook m_posterLook;
    QToolButton* m_up;
    QToolButton* m_down;
    Signal<>::Connection m_repaint;
    Signal<std::uint64_t>::Connection m_rowChanged;
    const Attention* m_attention = nullptr;
};

}  // namespace nalvo

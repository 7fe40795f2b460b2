/*
 * Paints the conversation picker: the rows that PickerState lists, each a registry item with a
 * small kind picture, a caption and, on group heads, a fold mark. PickerState keeps the scroll,
 * hover and fold state. The panel hands it the height, pointer moves and clicks, and repaints on
 * its repaint signal or on any registry row change. A poster picture can fill the background, and
 * the colour key in its bottom pixel row gives the row colours. Unread counts from Attention make
 * a caption bold and replace its text.
 */
#include "gui/tpickerpanel.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "core/chat/attention.h"
#include "core/chat/conversation_registry.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"

namespace nalvo {
namespace {

// Side in pixels of the kind picture drawn at each row's left.
constexpr int kPicture = 14;
// The text of each row also leaves this width free at the right, whether or not the scroll buttons
// show.
constexpr int kScrollButtonWidth = 12;
constexpr int kScrollButtonHeight = 11;

// A glyph per kind: the fixed entries a letter on a grey tab, conversations a coloured mark.
struct Glyph {
    QColor colour;
    const char* letter;
    bool round;
};

// Kinds not listed fall back to a grey "?" tab.
Glyph glyphOf(PickerKind kind) {
    switch (kind) {
        case PickerKind::Settings:
            return {QColor(110, 110, 120), "S", false};
        case PickerKind::ServerMessages:
            return {QColor(150, 90, 40), "!", false};
        case PickerKind::PublicChat:
            return {QColor(40, 90, 170), "#", false};
        case PickerKind::Channel:
            return {QColor(60, 120, 220), "#", true};
        case PickerKind::PrivateChat:
            return {QColor(40, 130, 60), "P", false};
        case PickerKind::Private:
            return {QColor(60, 170, 80), "@", true};
        case PickerKind::DccChat:
            return {QColor(170, 100, 20), "D", false};
        case PickerKind::Dcc:
            return {QColor(230, 140, 30), "D", true};
        case PickerKind::Files:
            return {QColor(120, 70, 140), "F", false};
        default:
            return {QColor(128, 128, 128), "?", false};
    }
}

}  // namespace

TPickerpanel::TPickerpanel(ConversationRegistry& registry, QWidget* parent)
    : QWidget(parent),
      m_registry(registry),
      m_picker(registry.picker()),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    // Tracking lets hover reach PickerState without a button held.
    setMouseTracking(true);
    // Opaque because paintEvent fills the whole damaged area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Conversations"));
    m_up->setObjectName("scrollerUp");
    m_down->setObjectName("scrollerDown");
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFixedSize(kScrollButtonWidth, kScrollButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        // Held buttons keep scrolling through auto-repeat.
        button->setAutoRepeat(true);
        // Hidden until syncScrollButtons finds they are needed.
        button->hide();
    }
    connect(m_up, &QToolButton::clicked, this, [this] { m_picker.scrollerUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { m_picker.scrollerDown(); });
    // The buttons are checked again on each repaint signal as well as on resize.
    m_repaint = m_picker.repaintNeeded.connect([this] {
        syncScrollButtons();
        update();
    });
    // Any registry row change repaints the whole panel, whichever id it names.
    m_rowChanged = m_registry.rowChanged.connect([this](std::uint64_t) { update(); });
}

void TPickerpanel::setPoster(const std::optional<std::filesystem::path>& file) {
    // A file that cannot be read gives a null image, which counts as no poster.
    m_poster = file ? QImage(QString::fromStdString(file->string())) : QImage();
    // A picture too small for its colour row is no poster.
    if (m_poster.width() < 7 || m_poster.height() < 2) m_poster = QImage();
    if (!m_poster.isNull()) {
        // The bottom pixel row is a colour key: columns 1 to 4 and 6 give the look's colours, and
        // column 5 anything but white sets its flag. The row is then cropped off so it is never
        // drawn. Width 7 reaches column 6, and height 2 leaves a picture.
        const int row = m_poster.height() - 1;
        auto at = [&](int x) { return m_poster.pixelColor(x, row); };
        m_posterLook = {at(1), at(2), at(3), at(4), at(6), at(5) != QColor(Qt::white)};
        m_poster = m_poster.copy(0, 0, m_poster.width(), row);
    }
    update();
}

void TPickerpanel::setAttention(const Attention* attention) {
    m_attention = attention;
    update();
}

QSize TPickerpanel::sizeHint() const {
    // Heights come in whole rows: 12 rows preferred, 2 at least.
    return {150, PickerState::kRowHeight * 12};
}

QSize TPickerpanel::minimumSizeHint() const {
    return {60, PickerState::kRowHeight * 2};
}

void TPickerpanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The new height goes to PickerState before the buttons are synced, so scrollButtonsShown
    // answers for the new size.
    m_picker.setHeight(height());
    m_up->move(width() - kScrollButtonWidth, 0);
    // Up sits at the top right corner and down at the bottom right, over the rows' right edge.
    m_down->move(width() - kScrollButtonWidth, height() - kScrollButtonHeight);
    syncScrollButtons();
    update();
}

void TPickerpanel::syncScrollButtons() {
    const bool shown = m_picker.scrollButtonsShown();
    m_up->setVisible(shown);
    m_down->setVisible(shown);
}

void TPickerpanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Filling with the window colour first keeps the panel opaque behind a poster with transparent
    // parts.
    painter.fillRect(event->rect(), palette().window());
    if (!m_poster.isNull()) {
        if (m_posterLook.stretched)
            painter.drawImage(rect(), m_poster);
        else
            painter.drawTiledPixmap(rect(), QPixmap::fromImage(m_poster));
    }
    const int rowHeight = PickerState::kRowHeight;
    // rows holds registry indices in display order; the top row's position among them is used, or
    // 0 when rowOf finds none.
    const std::vector<std::size_t> rows = m_picker.rows();
    const std::size_t top = m_picker.rowOf(m_picker.topRow()).value_or(0);
    for (std::size_t row = top; row < rows.size(); ++row) {
        // Rows are laid out from the top row, e.g. with 20 px rows and top 3, row 5 is drawn at y
        // 40.
        const int y = static_cast<int>(row - top) * rowHeight;
        if (y >= height()) break;
        const QRect rect(0, y, width(), rowHeight);
        // Rows outside the damaged rectangle are skipped.
        if (rect.intersects(event->rect())) paintRow(painter, m_registry.at(rows[row]), rect);
    }
}

void TPickerpanel::paintRow(QPainter& painter, const Tpickeritem& record, const QRect& rect) const {
    const QPalette& colours = palette();
    const bool tile = record.isTile();
    const bool poster = !m_poster.isNull();
    // The caption colour is chosen in order: the poster's or the palette's default, then the tile
    // or shown colour, then the highlight for unread rows.
    QColor captionColour = poster ? m_posterLook.otherCaption : colours.color(QPalette::WindowText);
    if (tile) {
        const QBrush fill =
            poster ? QBrush(m_posterLook.tileFill) : colours.brush(QPalette::Midlight);
        // A tile is drawn as a sunken panel with a 1-pixel shade.
        qDrawShadePanel(&painter, rect, colours, true, 1, &fill);
        if (poster) captionColour = m_posterLook.tileCaption;
    } else if (record.pickerstate == RowState::Shown) {
        painter.fillRect(rect, poster ? QBrush(m_posterLook.shownFill) : colours.base());
        if (poster) captionColour = m_posterLook.shownCaption;
        painter.setPen(colours.color(QPalette::Highlight));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // Two nested 1-pixel frames make a 2-pixel highlight border; drawRect reaches one pixel
        // past its rectangle, hence the -1 on the outer one.
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    } else if (record.pickerstate == RowState::Hover) {
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    const int indent =
        record.isFixed() ? PickerState::kFixedIndent : PickerState::kConversationIndent;
    const int shift = tile ? 1 : 0;  // pressed rows sit a pixel lower and to the right
    const QRect picture(rect.left() + indent + shift,
                        rect.top() + (rect.height() - kPicture) / 2 + shift, kPicture, kPicture);
    paintPicture(painter, record.kind, picture);

    QFont font = this->font();
    font.setBold(m_picker.drawnBold(record));
    std::string name = record.name;
    // Unread messages replace the caption with the one Attention gives and force bold, in the chat
    // view's highlight colour when the record has a view.
    if (m_attention && m_attention->unread(record.id()) > 0) {
        name = m_attention->rowCaption(record);
        font.setBold(true);
        if (record.chatview)
            captionColour = toQColor(record.chatview->look().highlightColor, colours);
    }
    int mark = 0;  // the fold mark's width, on the server row heading a group
    if (PickerState::headsGroup(record)) {
        mark = PickerState::kFoldMarkWidth;
        // Group heads draw the fold mark in the caption's colour and leave its width out of the
        // text area.
        paintFoldMark(painter, m_picker.isFolded(record.network), captionColour, rect);
    }
    painter.setFont(font);
    painter.setPen(captionColour);
    const QRect text(picture.right() + 5, rect.top() + shift,
                     rect.right() - picture.right() - 5 - kScrollButtonWidth - mark, rect.height());
    const QString caption =
        QFontMetrics(font).elidedText(ircTextToQString(name), Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

// A small triangle: pointing down over an open group, to the right over a folded one.
void TPickerpanel::paintFoldMark(QPainter& painter, bool folded, const QColor& colour,
                                 const QRect& row) const {
    // The mark's right edge sits kFoldMarkRightMargin in from the row's right, and its centre sits
    // half the mark width to the left of that.
    const int right = row.right() + 1 - PickerState::kFoldMarkRightMargin;
    const QPointF centre(right - PickerState::kFoldMarkWidth / 2.0, row.center().y() + 0.5);
    constexpr double kHalf = 3.5;
    QPolygonF triangle;
    // Folded points right, with the tip at kHalf/2 + 1 right of centre; open points down, with the
    // tip kHalf/2 + 1 below.
    if (folded)
        triangle << centre + QPointF(-kHalf / 2, -kHalf) << centre + QPointF(kHalf / 2 + 1, 0)
                 << centre + QPointF(-kHalf / 2, kHalf);
    else
        triangle << centre + QPointF(-kHalf, -kHalf / 2) << centre + QPointF(kHalf, -kHalf / 2)
                 << centre + QPointF(0, kHalf / 2 + 1);
    // Saved and restored so antialiasing, pen and brush do not carry into the row's text.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
    painter.restore();
}

void TPickerpanel::paintPicture(QPainter& painter, PickerKind kind, const QRect& rect) const {
    const Glyph glyph = glyphOf(kind);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(glyph.colour.darker(140));
    painter.setBrush(glyph.colour);
    if (glyph.round)
        painter.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    else
        painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = this->font();
    // The letter is 4 pixels smaller than the picture, so it stays inside the outline.
    font.setPixelSize(kPicture - 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter, QString::fromLatin1(glyph.letter));
    painter.restore();
}

void TPickerpanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The point and width go to PickerState, which works out hover from them.
    m_picker.mouseMove(at.x(), at.y(), width());
}

void TPickerpanel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Passed on so PickerState learns the pointer has left.
    m_picker.mouseLeave();
}

void TPickerpanel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<std::size_t> index = m_picker.indexAtY(at.y());
    // Presses below the last row do nothing, fold marks included.
    if (!index) return;
    if (event->button() == Qt::LeftButton) {
        // A press on a group head's fold mark only toggles the fold; it does not also click the
        // row.
        if (const std::optional<NetworkId> network = m_picker.foldMarkAt(at.x(), at.y(), width())) {
            m_picker.toggleFold(*network);
            return;
        }
        // Control is passed along with the left click.
        m_picker.leftClick(*index, event->modifiers().testFlag(Qt::ControlModifier));
    } else if (event->button() == Qt::RightButton) {
        // The row under the pointer is the one a right click tiles.
        m_picker.mouseMove(at.x(), at.y(), width());
        m_picker.rightClick(*index);
    }
}

}  // namespace nalvo

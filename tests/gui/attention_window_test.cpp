#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "core/chat/attention.h"
#include "core/chat/chat_lines.h"
#include "core/chat/line_decorator.h"
#include "gui/chat_overlay.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/conversations_fixture.h"
#include "gui/main_area.h"
#include "gui/tpickerpanel.h"

namespace nalvo::test {
namespace {

constexpr int kPickerWidth = 150;

// Pixels of a rectangle in a colour close to `colour`.
int pixelsLike(const QImage& shot, const QRect& rect, const QColor& colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

class AttentionWindowTest : public ConversationsGuiTest {
  protected:
    AttentionWindowTest() {
        registry.setDecorator(
            [this](const Tpickeritem& record, std::string_view text, TextStyle style) {
                return decorator.decorate(record, text, style);
            });
        picker.resize(kPickerWidth, PickerState::kRowHeight * 10);
        picker.setAttention(&attention);
        area.resize(600, 400);
        picker.show();
        area.show();
    }
    QRect rowRect(const Tpickeritem& record) const {
        const auto row = static_cast<int>(indexOf(record) - registry.picker().topRow());
        return {0, row * PickerState::kRowHeight, kPickerWidth, PickerState::kRowHeight};
    }

    LineDecorator decorator{
        {settings.desktop, time, [](const Tpickeritem&) { return std::string("me"); }}};
    Attention attention{registry, settings.desktop};
    TPickerpanel picker{registry};
    MainArea area{{registry, measurer, time, settings,
                   [](std::uint64_t) { return std::string("me"); }, nullptr}};
};

// A row with unread mentions reads "#chan (2)" in the theme's highlight colour; once shown
// it is plain again.
TEST_F(AttentionWindowTest, PickerRowCountsMentionsInTheHighlightColour) {
    settings.desktop.timestamps = false;
    Tpickeritem& channel = registry.openchannel("#chan");
    registry.addline(channel, "<bob> hello everyone", TextStyle::Other);
    const QColor red(255, 0, 0);
    EXPECT_EQ(pixelsLike(picker.grab().toImage(), rowRect(channel), red), 0);

    registry.addline(channel, "<bob> me: look", TextStyle::Other);
    registry.addline(channel, "<carl> ping me", TextStyle::Other);
    EXPECT_EQ(attention.rowCaption(channel), "#chan (2)");
    const QImage counted = picker.grab().toImage();
    EXPECT_GT(pixelsLike(counted, rowRect(channel), red), 20);

    registry.show(channel);
    EXPECT_EQ(pixelsLike(picker.grab().toImage(), rowRect(channel), red), 0);
}

// The marker line is drawn over the chat view above the first line the user has not read.
TEST_F(AttentionWindowTest, MarkerLineDrawnAboveTheFirstUnreadLine) {
    settings.desktop.timestamps = false;
    Tpickeritem& channel = registry.openchannel("#chan");
    Tpickeritem& other = registry.openchannel("#other");
    registry.show(channel);
    registry.addline(channel, "<bob> read this", TextStyle::Other);
    registry.show(other);
    registry.addline(channel, "<bob> not yet read", TextStyle::Other);
    registry.show(channel);
    ASSERT_EQ(attention.marker(channel), std::size_t{1});

    ChatView* view = area.paneOf(channel.id())->chatView();
    ChatOverlay overlay(*channel.chatview, view);
    overlay.markerLine = [&] { return attention.marker(channel); };
    overlay.markerColour = [] { return QColor(0, 200, 0); };
    view->flush();
    const std::optional<int> top = overlay.lineTop(1);
    ASSERT_TRUE(top.has_value());
    const QImage shot = view->grab().toImage();
    const QRect band(0, *top, view->width() - 20, 2);
    EXPECT_GT(pixelsLike(shot, band, QColor(0, 200, 0)), view->width() / 2);
    // Nowhere else.
    EXPECT_LT(pixelsLike(shot, QRect(0, *top + 3, view->width(), view->height() - *top - 3),
                         QColor(0, 200, 0)),
              5);
}

}  // namespace
}  // namespace nalvo::test

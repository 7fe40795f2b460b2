#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "core/chat/tchattext.h"
#include "fakes/fake_time.h"
#include "gui/chat_view.h"
#include "qt/qt_text_measurer.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Records the paints a widget receives.
class PaintRecorder : public QObject {
  public:
    std::vector<QRegion> paints;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            paints.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

// A paint device that keeps the texts it is asked to draw and draws nothing.
class TextCallDevice : public QPaintDevice {
  public:
    explicit TextCallDevice(QSize size) : m_size(size) {}
    QStringList texts() const { return m_engine.texts; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 1000;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        QStringList texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
    };
    QSize m_size;
    mutable Engine m_engine;
};

class ChatViewTest : public ::testing::Test {
  protected:
    QtTextMeasurer measurer;
    FakeTime time;
    Tchattext model{measurer};
    ChatView view{model, measurer, time};

    void SetUp() override {
        ChatLook look;  // white text on black, navy selection
        look.linkColor = Colour::rgb(0, 255, 0);
        model.applyLook(look);
        view.resize(480, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QRect box(int wordIndex) const {
        const tword& word = model.words()[wordIndex];
        return QRect(word.x, model.screenY(word), word.width, model.wordHeight(word));
    }
    QPoint centre(int wordIndex) const { return box(wordIndex).center(); }

    int findWord(std::string_view text) const {
        for (int i = 0; i < static_cast<int>(model.words().size()); ++i) {
            if (model.wordText(model.words()[i]) == text) return i;
        }
        ADD_FAILURE() << "no word " << text;
        return 0;
    }
};

template <typename Test>
int countPixels(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixelColor(x, y))) ++count;
        }
    }
    return count;
}

// Text is antialiased: count pixels close to the colour wanted.
bool reddish(const QColor& c) {
    return c.red() > 150 && c.green() < 80;
}
bool dark(const QColor& c) {
    return c.lightness() < 80;
}
bool bright(const QColor& c) {
    return c.lightness() > 200;
}

TEST_F(ChatViewTest, RendersCodedTextToAPicture) {
    ChatLook look = model.look();
    look.styles[1].size = 12;
    model.applyLook(look);
    model.addline(TextStyle::Other,
                  "<Quill> \x03"
                  "4,12red on blue\x03 plain \x02"
                  "bold\x02 \x1funder\x1f \x16reverse\x16 end");
    view.flush();
    const QImage shot = view.grab().toImage();
    QDir().mkpath(NALVO_SHOT_DIR);
    ASSERT_TRUE(shot.save(QStringLiteral(NALVO_SHOT_DIR "/chat_view_codes.png")));

    const QRect red = box(findWord("red "));
    EXPECT_GT(countPixels(shot, red, reddish), 10);
    EXPECT_EQ(shot.pixelColor(red.topLeft()), QColor(0, 0, 255));
    const QRect reversed = box(findWord("reverse"));
    EXPECT_EQ(shot.pixelColor(reversed.topLeft()), QColor(255, 255, 255));
    EXPECT_GT(countPixels(shot, reversed, dark), 10);
    // Plain text stands on the view's black background.
    const QRect plain = box(findWord("plain "));
    EXPECT_EQ(shot.pixelColor(plain.topLeft()), QColor(0, 0, 0));
    EXPECT_GT(countPixels(shot, plain, bright), 10);
    EXPECT_TRUE(model.words()[findWord("bold")].style.bold);
    EXPECT_TRUE(model.wordFont(model.words()[findWord("under")]).underline);
}

// Italics, strikethrough, monospace and hex colours reach the screen; control bytes without a
// meaning never do (a font would draw them as boxes).
TEST_F(ChatViewTest, DrawsTodaysCodesAndNoControlByte) {
    ChatLook look = model.look();
    look.styles[1].size = 14;
    model.applyLook(look);
    model.addline(TextStyle::Other,
                  "<Quill> \x1ditalic\x1d \x1estruck\x1e \x11mono\x11 \x04"
                  "ff8000,203040orange\x04 bell\x07tab\tend\x01");
    view.flush();
    const QImage shot = view.grab().toImage();
    QDir().mkpath(NALVO_SHOT_DIR);
    ASSERT_TRUE(shot.save(QStringLiteral(NALVO_SHOT_DIR "/chat_view_newer_codes.png")));

    const QFont italic = measurer.font(model.wordFont(model.words()[findWord("italic")]));
    EXPECT_TRUE(italic.italic());
    EXPECT_TRUE(measurer.font(model.wordFont(model.words()[findWord("struck")])).strikeOut());
    EXPECT_TRUE(
        QFontInfo(measurer.font(model.wordFont(model.words()[findWord("mono")]))).fixedPitch());
    const QRect orange = box(findWord("orange"));
    EXPECT_EQ(shot.pixelColor(orange.topLeft()), QColor(0x20, 0x30, 0x40));
    EXPECT_GT(countPixels(shot, orange,
                          [](const QColor& c) {
                              return c.red() > 180 && c.green() > 60 && c.green() < 170 &&
                                     c.blue() < 90;
                          }),
              10);

    TextCallDevice device(view.size());
    view.render(&device);
    const QString drawn = device.texts().join("");
    EXPECT_EQ(drawn, "<Quill> italic struck mono orange belltabend");
    for (const QChar c : drawn)
        EXPECT_TRUE(c.isPrint()) << "drawn control character " << int{c.unicode()};
}

// Words that touch on one display line in one font and colour go to the painter as one text;
// a change of style, colour, selection or display line starts the next.
TEST_F(ChatViewTest, DrawsEachRunOfOneStyleInOneCall) {
    model.addline(TextStyle::Other,
                  "<Quill> one two three \x02"
                  "four five\x02 six \x03"
                  "4seven");
    model.addline(TextStyle::Server, "*** next line");
    view.flush();
    TextCallDevice device(view.size());
    view.render(&device);
    EXPECT_EQ(device.texts(), (QStringList{"<Quill> one two three ", "four five", " six ", "seven",
                                           "*** next line"}));
}

TEST_F(ChatViewTest, BackgroundPictureIsRepeatedOrStretched) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    view.setBackgroundPicture(QPixmap::fromImage(picture));
    struct PictureCase {
        bool tileOn;
        bool stretch;
        QColor atLeft, atSecond, atThird, atRight;
    };
    const QColor black(0, 0, 0), red(255, 0, 0), green(0, 255, 0);
    const PictureCase cases[] = {
        {false, false, black, black, black, black},
        {true, false, red, green, red, green},
        {true, true, red, red, red, green},
    };
    for (const auto& c : cases) {
        ChatLook look = model.look();
        look.tileOn = c.tileOn;
        look.tileStretch = c.stretch;
        model.applyLook(look);
        const QImage shot = view.grab().toImage();
        EXPECT_EQ(shot.pixelColor(0, 100), c.atLeft);
        EXPECT_EQ(shot.pixelColor(1, 100), c.atSecond);
        EXPECT_EQ(shot.pixelColor(2, 100), c.atThird);
        EXPECT_EQ(shot.pixelColor(479, 100), c.atRight);
    }
}

TEST_F(ChatViewTest, DragSelectionGoesToTheClipboard) {
    model.addline(TextStyle::Other, "hello world");
    model.addline(TextStyle::Other, "second line");
    view.flush();
    QApplication::clipboard()->setText("before");
    const int world = findWord("world");
    const int second = findWord("second ");
    QTest::mousePress(&view, Qt::LeftButton, {}, box(world).topLeft() + QPoint(1, 2));
    QTest::mouseMove(&view, box(second).topRight() + QPoint(0, 2));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, box(second).topRight() + QPoint(0, 2));
    EXPECT_EQ(QApplication::clipboard()->text(), "world\r\nsecond ");

    // A click without a drag leaves the clipboard alone.
    QTest::mouseClick(&view, Qt::LeftButton, {}, box(world).topLeft() + QPoint(1, 2));
    EXPECT_EQ(QApplication::clipboard()->text(), "world\r\nsecond ");
}

TEST_F(ChatViewTest, HoveringALinkShowsTheHandAndClicksAreHandedOn) {
    model.addline(TextStyle::Other, "<Quill> join #nalvo now");
    view.flush();
    std::string joined;
    view.linkHandlers().joinChannel = [&](const std::string& channel) { joined = channel; };

    QTest::mouseMove(&view, centre(findWord("#nalvo ")));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&view, centre(findWord("now")));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(findWord("#nalvo ")));
    EXPECT_EQ(joined, "#nalvo");

    // The bottom-right corner clears on a right click.
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(view.width() - 2, view.height() - 2));
    EXPECT_TRUE(model.words().empty());
}

TEST_F(ChatViewTest, AppendsArePaintedTogetherAndOnlyTheNewTextIsRepainted) {
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    model.addline(TextStyle::Server, "first");
    view.flush();
    QApplication::processEvents();
    recorder.paints.clear();

    // Nothing is painted before the delay is up; then the next line alone is painted.
    model.addline(TextStyle::Server, "second");
    time.advance(ChatView::kRepaintDelayMs - 1);
    QApplication::processEvents();
    EXPECT_TRUE(recorder.paints.empty());
    time.advance(1);
    QApplication::processEvents();
    ASSERT_EQ(recorder.paints.size(), 1u);
    const QRect painted = recorder.paints[0].boundingRect();
    EXPECT_EQ(painted.top(), box(1).top());
    EXPECT_EQ(painted.height(), box(1).height());

    // A burst of a line a millisecond, pending events run after every line, costs one paint
    // per delay, not one a line.
    recorder.paints.clear();
    const int lines = 3000;
    for (int i = 0; i < lines; ++i) {
        model.addline(TextStyle::Other, "<Quill> line " + std::to_string(i) +
                                            " \x03"
                                            "4busy");
        time.advance(1);
        QApplication::processEvents();
    }
    EXPECT_GE(recorder.paints.size(), 1u);
    EXPECT_LE(recorder.paints.size(),
              static_cast<std::size_t>(lines / ChatView::kRepaintDelayMs + 1));
    EXPECT_TRUE(model.atBottom());
    EXPECT_EQ(model.wordText(model.words()[model.lastVisible()]), "busy");

    // At the bottom an append moves the picture up and paints about one line.
    time.advance(ChatView::kRepaintDelayMs);  // the burst's last lines are painted
    QApplication::processEvents();
    recorder.paints.clear();
    model.addline(TextStyle::Other, "one more");
    time.advance(ChatView::kRepaintDelayMs);
    QApplication::processEvents();
    ASSERT_EQ(recorder.paints.size(), 1u);
    EXPECT_LE(recorder.paints[0].boundingRect().height(), 2 * box(model.lastVisible()).height());
    // What is on screen after these partial paints equals a full paint of the view.
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage();
    const QImage fullPaint = view.grab().toImage();
    onScreen.save(QStringLiteral(NALVO_SHOT_DIR "/chat_view_scrolled.png"));
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32),
              fullPaint.convertToFormat(QImage::Format_RGB32));

    // Scrolled to the bottom, the wheel moves up and appends no longer move the view.
    QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_FALSE(model.atBottom());
    const int position = model.scrollPosition();
    model.addline(TextStyle::Other, "more");
    EXPECT_EQ(model.scrollPosition(), position);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_TRUE(model.atBottom());
}

TEST(ChatPreviewView, RightClickSamplesTheColourUnderThePointer) {
    QtTextMeasurer measurer;
    Tchattext preview(measurer, Tchattext::Kind::Preview);
    ChatLook look;
    look.backColor = Colour::rgb(10, 20, 30);
    preview.applyLook(look);
    FakeTime time;
    ChatView view(preview, measurer, time);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<Colour> sampled;
    view.onColourSampled = [&](Colour c) { sampled.push_back(c); };
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(390, 250));
    EXPECT_EQ(sampled, std::vector<Colour>{Colour::rgb(10, 20, 30)});
}

}  // namespace
}  // namespace nalvo::test

#include "gui/tboxform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "gui/qt_prompts.h"
#include "gui/typing.h"

namespace nalvo::test {
namespace {

/// What the open box showed when the user answered it.
struct Seen {
    QString caption;
    bool labelShown = false;
    QString label;
    QString field;
    bool fieldFocused = false;
};

/// Answers the next modal box once it is open; `answer` plays the user.
void answerNextBox(Seen& seen, std::function<void(Tboxform&)> answer) {
    QTimer::singleShot(0, [&seen, answer = std::move(answer)] {
        auto* box = qobject_cast<Tboxform*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* field = box->findChild<QLineEdit*>(QStringLiteral("answer"));
        auto* label = box->findChild<QLabel*>(QStringLiteral("prompt"));
        ASSERT_TRUE(field && label);
        seen = {box->windowTitle(), label->isVisible(), label->text(), field->text(),
                box->focusWidget() == field};
        answer(*box);
    });
}

void type(Tboxform& box, const QString& keys, Qt::Key last) {
    QLineEdit* field = box.findChild<QLineEdit*>(QStringLiteral("answer"));
    typeText(field, keys);
    QTest::keyClick(field, last);
}

TEST(Tboxform, AsksWithTheCaptionAndReturnsTheTextAsTyped) {
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    const struct {
        const char* name;
        std::string caption, label, initial;
        std::function<void(Tboxform&)> answer;
        std::optional<std::string> result;
    } cases[] = {
        {"enter keeps blanks for the caller to trim", "Who should be greeted?", "", "",
         [](Tboxform& box) { type(box, QStringLiteral("  bob  "), Qt::Key_Return); }, "  bob  "},
        {"escape cancels", "Who?", "", "",
         [](Tboxform& box) { type(box, QStringLiteral("bob"), Qt::Key_Escape); }, std::nullopt},
        {"cancel button", "Who?", "", "",
         [](Tboxform& box) {
             QTest::keyClicks(box.findChild<QLineEdit*>(QStringLiteral("answer")), "bob");
             box.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
         },
         std::nullopt},
        {"ok button with nothing typed is an empty answer", "Who?", "", "",
         [](Tboxform& box) { box.findChild<QPushButton*>(QStringLiteral("ok"))->click(); }, ""},
        {"label and initial text, replaced by typing", "Nicknames", "Folder name:", "Old",
         [](Tboxform& box) { type(box, QStringLiteral("New"), Qt::Key_Enter); }, "New"},
        {"typed text is UTF-8", "Caf\xc3\xa9?", "", "",
         [](Tboxform& box) { type(box, QString::fromUtf8("cr\xc3\xa8me"), Qt::Key_Return); },
         "cr\xc3\xa8me"},
    };
    for (const auto& c : cases) {
        Seen seen;
        answerNextBox(seen, c.answer);
        EXPECT_EQ(prompts.askText(c.caption, c.label, c.initial), c.result) << c.name;
        EXPECT_EQ(seen.caption, QString::fromStdString(c.caption)) << c.name;
        EXPECT_EQ(seen.labelShown, !c.label.empty()) << c.name;
        EXPECT_EQ(seen.label, QString::fromStdString(c.label)) << c.name;
        EXPECT_EQ(seen.field, QString::fromStdString(c.initial)) << c.name;
        EXPECT_TRUE(seen.fieldFocused) << c.name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;  // the box is gone
    }
}

TEST(Tboxform, BoxWhoseWindowClosesMeanwhileAnswersNothing) {
    auto* window = new QWidget;
    window->show();
    Seen seen;
    answerNextBox(seen, [window](Tboxform& box) {
        QTest::keyClicks(box.findChild<QLineEdit*>(QStringLiteral("answer")), "bob");
        delete window;  // takes the box with it
    });
    EXPECT_EQ(Tboxform::ask(window, QStringLiteral("Who?")), std::nullopt);
    EXPECT_EQ(seen.caption, "Who?");
}

}  // namespace
}  // namespace nalvo::test

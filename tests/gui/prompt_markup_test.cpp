#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "gui/qt_prompts.h"

namespace nalvo::test {
namespace {

// Markup another user may put into a nick, a file name or a channel name.
constexpr const char* kMarkup = "<b>mallory</b><img src=\"/etc/passwd\">";

/// Once the next modal box is open: the labels that hold the markup, and whether each shows
/// it as the text it is. Then the box is closed.
struct MarkupSeen {
    int labels = 0;
    int plain = 0;
};

void inspectNextBox(MarkupSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().contains(QStringLiteral("<b>mallory</b>"))) continue;
            ++seen.labels;
            if (label->textFormat() == Qt::PlainText) ++seen.plain;
        }
        if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
    });
}

// Every box that can carry what others sent shows it as plain text, never as markup.
TEST(PromptMarkup, WhatOthersSentIsShownAsPlainTextInEveryBox) {
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    const std::string text = std::string("Accept a chat from ") + kMarkup + "?";
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"message", [&] { prompts.message("DCC", text); }},
        {"confirm", [&] { EXPECT_FALSE(prompts.confirm("DCC", text)); }},
        {"choose",
         [&] {
             EXPECT_EQ(prompts.choose("DCC", text, {"Accept", "Reject"}), -1);
         }},
        {"askText", [&] { EXPECT_FALSE(prompts.askText("Kick", text, "").has_value()); }},
        {"receivingFile",
         [&] {
             FileOfferQuestion question;
             question.nick = kMarkup;
             question.fileName = kMarkup;
             question.size = "10";
             question.folder = "/tmp/";
             question.resumableSize = [](const std::string&) { return std::nullopt; };
             prompts.receivingFile(question);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkupSeen seen;
        inspectNextBox(seen);
        c.ask();
        EXPECT_GE(seen.labels, 1);
        EXPECT_EQ(seen.plain, seen.labels);
    }
}

// Escape answers a question as its Cancel (or Reject) button does; a box without either
// keeps waiting for a button.
TEST(PromptKeys, EscapeAnswersAsTheWayOut) {
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    const struct {
        std::vector<std::string> buttons;
        int answer;
    } cases[] = {
        {{"Connect in a new network", "Replace", "Cancel"}, 2},
        {{"Accept", "Reject", "Ignore this User"}, 1},
        {{"Yes", "Later"}, 0},  // Escape does nothing; the default button is pressed after
    };
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            if (QWidget* still = QApplication::activeModalWidget())
                QTest::keyClick(still, Qt::Key_Return);
        });
        EXPECT_EQ(prompts.choose("Question", "Which?", c.buttons), c.answer) << c.buttons[0];
    }
}

}  // namespace
}  // namespace nalvo::test

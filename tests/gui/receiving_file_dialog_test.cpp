#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "gui/named_child.h"
#include "gui/receiving_file_dialog.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

FileOfferQuestion question(const QString& folder) {
    FileOfferQuestion asked;
    asked.nick = "bob";
    asked.fileName = "notes.nth";
    asked.size = "5000";
    asked.theme = true;
    asked.folder = folder.toStdString();
    asked.resumableSize = [](const std::string& chosen) -> std::optional<std::uint64_t> {
        std::ifstream file(chosen + "/notes.nth", std::ios::binary | std::ios::ate);
        if (!file) return std::nullopt;
        const auto size = static_cast<std::uint64_t>(file.tellg());
        return size < 5000 ? std::optional<std::uint64_t>(size) : std::nullopt;
    };
    return asked;
}

TEST(ReceivingFileDialog, ResumeFollowsTheChosenFolderAndTheAnswerCarriesIt) {
    QTemporaryDir partial;
    QTemporaryDir empty;
    std::ofstream(partial.filePath("notes.nth").toStdString()) << std::string(3000, 'x');
    ReceivingFileDialog dialog(question(partial.path()));
    auto* resume = namedChild<QPushButton>(dialog, "resume");
    EXPECT_EQ(namedChild<QLabel>(dialog, "who")->text(), "bob wants to send you");
    EXPECT_EQ(namedChild<QLabel>(dialog, "fileName")->text(), "Filename: notes.nth");
    EXPECT_EQ(namedChild<QLabel>(dialog, "size")->text(), "Size: 5000");
    EXPECT_NE(dialog.findChild<QLabel*>("themeNotice"), nullptr);
    EXPECT_TRUE(resume->isEnabled());
    EXPECT_EQ(resume->text(), "Resume from 3000 bytes.");

    QDir().mkpath(NALVO_SHOT_DIR);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(NALVO_SHOT_DIR "/receiving_file.png")));

    namedChild<QLineEdit>(dialog, "folder")->setText(empty.path());
    EXPECT_FALSE(resume->isEnabled());
    EXPECT_EQ(resume->text(), "Resume");
    namedChild<QPushButton>(dialog, "accept")->click();
    EXPECT_EQ(dialog.answer().choice, FileOfferAnswer::Choice::Accept);
    EXPECT_EQ(dialog.answer().folder, empty.path().toStdString());
}

TEST(ReceivingFileDialog, AnOddOfferSaysWhyAndMayNotBeAccepted) {
    QTemporaryDir folder;
    FileOfferQuestion asked = question(folder.path());
    asked.warning = "This offer names port 70000, which no connection can be made to.";
    asked.canAccept = false;
    ReceivingFileDialog dialog(asked);
    EXPECT_EQ(namedChild<QLabel>(dialog, "warning")->text(), QString::fromStdString(asked.warning));
    EXPECT_FALSE(namedChild<QPushButton>(dialog, "accept")->isEnabled());
    namedChild<QPushButton>(dialog, "ignore")->click();
    EXPECT_EQ(dialog.answer().choice, FileOfferAnswer::Choice::Ignore);
}

}  // namespace
}  // namespace nalvo::test

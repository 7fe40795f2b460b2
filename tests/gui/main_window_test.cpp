#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <filesystem>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "gui/live_window.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/status_line_widget.h"
#include "test_paths.h"

namespace nalvo {
namespace {

TEST(MainWindow, StartsWithCaptionAndWelcomeAndClosesInOrder) {
    test::LiveWindow live;
    NalvoClient& client = live.client;
    MainWindow& window = *live.window;
    const std::filesystem::path& folder = live.folder;
    window.restorePlacement();
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(window.windowTitle(), "NalvoIRC v2.10b3");
    auto* status = window.findChild<StatusLineWidget*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->currentText(), "Welcome to NalvoIRC!");

    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(window.grab().save(QString(NALVO_SHOT_DIR) + "/main_window.png"));

    // "Clear Status List" empties the list.
    status->activated(status->count() - 1);
    EXPECT_TRUE(client.statusLine().notices().empty());

    window.close();
    EXPECT_TRUE(client.isShutDown());
    EXPECT_TRUE(std::filesystem::exists(folder / "nalvo.ini"));
}

}  // namespace
}  // namespace nalvo

// The main window opens on a screen that exists and no larger than its free area, and saves
// its place in device-independent pixels, at scale 1 and at scale 2.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "gui/live_window.h"
#include "support/temp_folder.h"

namespace nalvo {
namespace {

TEST(WindowPlacement, OpensOnAScreenThatExistsAndSavesWhatItShows) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (qEnvironmentVariableIsSet("NALVO_SCALED_SCREEN")) {
        // The parent below asked for one 1920 by 1080 screen at scale 2.
        EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        EXPECT_EQ(available.size(), QSize(960, 540));
    }
    // Saved on a screen that has gone, larger than this one; then the first run.
    for (const WindowPlacement saved :
         {WindowPlacement{false, 5000, 4000, 3000, 2000}, WindowPlacement{}}) {
        test::LiveWindow live;
        MainWindow& window = *live.window;
        live.client.setWindowPlacement(saved);
        window.restorePlacement();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(available.contains(window.geometry()))
            << window.geometry().x() << "," << window.geometry().y() << " "
            << window.geometry().width() << "x" << window.geometry().height();
        const QRect shown = window.geometry();
        window.close();
        const WindowPlacement kept = live.client.windowPlacement();
        EXPECT_EQ(QRect(kept.x, kept.y, kept.width, kept.height), shown);
    }
}

// Runs the placement and the newcomer's window in a second run of this program whose only
// screen is 1920 by 1080 pixels at scale 2; the newcomer's shots of that run end in "_x2".
TEST(WindowPlacement, FitsAndDrawsAtScaleTwo) {
    if (qEnvironmentVariableIsSet("NALVO_SCALED_SCREEN")) GTEST_SKIP() << "the scaled run itself";
    test::TempFolder folder;
    const QString config = QString::fromStdString((folder.path() / "screens.json").string());
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920, "height": 1080,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("NALVO_SCALED_SCREEN", "1");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=WindowPlacement.OpensOnAScreenThatExistsAndSavesWhatItShows:"
               "NewcomerWindow.*"});
    ASSERT_TRUE(run.waitForFinished(180000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}

}  // namespace
}  // namespace nalvo

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "fakes/recording_launcher.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/settings_pages.h"
#include "integration/live_pace.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {

/// The whole client on the Qt platform in a shown main window, with a fresh program folder.
/// Links the client opens are recorded instead of reaching the desktop.
struct LiveWindow {
    LiveWindow() {
        EXPECT_TRUE(prepareProgramFolder(folder, NALVO_DATA_DIR).ok());
        client.startUp();
        // Lines read back as written; a test of the time stamps switches them on.
        client.settings().desktop.timestamps = false;
        client.settings().connection.queueIntervalMs = kLiveQueueIntervalMs;
        window = std::make_unique<MainWindow>(client, platform);
        platform.prompts().setParent(window.get());
        // The window makes its hidden settings pages in the background; a test wants them now.
        if (auto* pages = window->findChild<SettingsPages*>()) pages->buildAll();
    }

    TempFolder home;
    std::filesystem::path folder = home.path();
    QtPlatform platform;
    RecordingLauncher launcher;
    Platform ports{platform.platform().clock,    platform.platform().timers,
                   platform.platform().sockets,  platform.platform().hostLookup,
                   platform.platform().measurer, platform.platform().prompts,
                   platform.platform().sound,    launcher};
    NalvoClient client{ports, folder};
    std::unique_ptr<MainWindow> window;
};

}  // namespace nalvo::test

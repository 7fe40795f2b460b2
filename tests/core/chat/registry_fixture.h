#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/settings/settings.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "support/temp_folder.h"

namespace nalvo::test {

/// A registry with its six fixed entries, a fake clock and a program folder of its own.
class RegistryTest : public ::testing::Test {
  protected:
    RegistryTest()
        : settings(defaultSettings(folder.path())),
          registry({measurer, time, status, settings, folder.path()}) {
        time.setLocal({2026, 12, 24, 18, 5, 9});
        registry.pickersetup();
    }

    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < registry.count(); ++i)
            out.push_back(registry.at(i).name);
        return out;
    }
    std::vector<RowState> states() const {
        std::vector<RowState> out;
        for (std::size_t i = 0; i < registry.count(); ++i)
            out.push_back(registry.at(i).pickerstate);
        return out;
    }
    std::size_t indexOf(const Tpickeritem& record) const {
        return static_cast<std::size_t>(registry.indexOf(record));
    }
    /// Points at a row and right-clicks it: the way a row is added as a tile.
    void tile(const Tpickeritem& record) {
        const std::size_t index = indexOf(record);
        PickerState& picker = registry.picker();
        picker.mouseMove(50, static_cast<int>(index - picker.topRow()) * 22 + 5, 150);
        picker.rightClick(index);
    }
    void show(const Tpickeritem& record) { registry.picker().leftClick(indexOf(record)); }
    bool statusShows(const std::string& text) const {
        for (const std::string& notice : status.notices())
            if (notice == text) return true;
        return false;
    }

    TempFolder folder;
    FakeTime time;
    FixedWidthMeasurer measurer;
    StatusLine status;
    Settings settings;
    ConversationRegistry registry;
};

/// Two further networks after the first one's sections: rows 7 "OtherNet" with "#x" and
/// "carl", row 10 "ThirdNet" with "#y".
class NetworkGroupsTest : public RegistryTest {
  protected:
    NetworkGroupsTest() {
        registry.openchannel("#a");
        registry.addNetwork(1, "OtherNet");
        registry.openchannel(1, "#x");
        registry.openprivate(1, "carl", "");
        registry.addNetwork(2, "ThirdNet");
        registry.openchannel(2, "#y");
        for (std::size_t i = 0; i < registry.count(); ++i)
            registry.at(i).newtext = false;
    }
    Tpickeritem& otherNet() { return *registry.serverMessages(1); }
    Tpickeritem& thirdNet() { return *registry.serverMessages(2); }
    /// The middle of the picker's row (counted from the top) in y.
    static int markY(std::size_t row) { return static_cast<int>(row) * 22 + 11; }
};

}  // namespace nalvo::test

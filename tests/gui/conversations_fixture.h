#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/settings/settings.h"
#include "fakes/fake_time.h"
#include "qt/qt_text_measurer.h"
#include "support/temp_folder.h"

namespace nalvo::test {

/// A registry with its six fixed entries measured by the Qt measurer (so chat views can be
/// painted), a fake clock and a program folder of its own.
class ConversationsGuiTest : public ::testing::Test {
  protected:
    ConversationsGuiTest()
        : settings(defaultSettings(folder.path())),
          registry({measurer, time, status, settings, folder.path()}) {
        registry.pickersetup();
    }

    std::size_t indexOf(const Tpickeritem& record) const {
        return static_cast<std::size_t>(registry.indexOf(record));
    }
    /// The centre of a record's row in a picker of the given width.
    QPoint rowPoint(const Tpickeritem& record, int width = 150) const {
        const auto row = static_cast<int>(indexOf(record) - registry.picker().topRow());
        return {width / 2, row * PickerState::kRowHeight + PickerState::kRowHeight / 2};
    }

    TempFolder folder;
    QtTextMeasurer measurer;
    FakeTime time;
    StatusLine status;
    Settings settings;
    ConversationRegistry registry;
};

}  // namespace nalvo::test

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/notify_list.h"

namespace nalvo::test {

/// A notify list loaded from its stored text, read back as the rows show it.
class NotifyRowsTest : public ::testing::Test {
  protected:
    void load(const std::string& notifies, const std::string& limits = "11111111") {
        stored.notifies = notifies;
        stored.notifyLimit = limits;
        list.load();
    }
    /// Each row as it is edited ("nick" or "nick@Network"), "+" after one online.
    std::vector<std::string> nicks() const {
        std::vector<std::string> result;
        for (const NotifyRow& row : list.rows())
            result.push_back(row.text() + (row.online() ? "+" : ""));
        return result;
    }

    Settings::Notify stored;
    NotifyList list{{stored}};
};

}  // namespace nalvo::test

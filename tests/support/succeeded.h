#pragma once

#include <gtest/gtest.h>

#include "core/common/result.h"

namespace nalvo::test {

/// For EXPECT_TRUE(succeeded(...)): a failure shows the result's message.
inline ::testing::AssertionResult succeeded(const Result& result) {
    if (result.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.message();
}

}  // namespace nalvo::test

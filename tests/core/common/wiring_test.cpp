#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/common/wiring.h"

namespace nalvo::test {
namespace {

// A subsystem left with links unset fails where it is built, naming every link it lacks.
TEST(Wiring, AnUnsetLinkFailsAtOnceNamingEachOne) {
    EXPECT_NO_THROW(requireWired("Whole", {{"a", true}, {"b", true}}));
    try {
        requireWired("Partial", {{"first", false}, {"second", true}, {"third", false}});
        FAIL() << "no failure";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Partial is built with links left unset: first, third");
    }
}

}  // namespace
}  // namespace nalvo::test

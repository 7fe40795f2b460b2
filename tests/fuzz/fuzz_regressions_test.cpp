#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "test_paths.h"

namespace nalvo::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = NALVO_FUZZ_DIR;

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressions : public ::testing::TestWithParam<FuzzTarget> {};

// Each input that ever broke a target, and each seed, goes through the target's own entry:
// a fault that comes back aborts with the rule it broke.
TEST_P(FuzzRegressions, KeptInputsRunCleanly) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> seeds = filesIn(kFuzzDir / "corpus" / target.name);
    EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
    std::vector<fs::path> inputs = filesIn(kFuzzDir / "regressions" / target.name);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string bytes = contents(input);
        target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(fuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& param) {
                             return std::string(param.param.name);
                         });

TEST(FuzzRegressionFolders, EachFolderNamesATarget) {
    for (const char* kind : {"corpus", "regressions"}) {
        if (!fs::is_directory(kFuzzDir / kind)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(kFuzzDir / kind))
            EXPECT_NE(findFuzzTarget(entry.path().filename().string()), nullptr) << entry.path();
    }
}

}  // namespace
}  // namespace nalvo::fuzz

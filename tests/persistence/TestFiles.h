// Fixtures of the comparison and preferences tests, with the whole-file helpers.
#pragma once

#include "support/FileText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string_view>

namespace vt::test {

inline std::filesystem::path ComparisonData() {
    return std::filesystem::path(VELTRANE_TEST_DATA) / "comparison";
}

// Copies a fixture of tests/data/comparison into folder, under its own or a new name.
inline std::filesystem::path CopyFixture(const TempDir& folder, std::string_view fixture,
                                         std::string_view as = {}) {
    const auto target = folder.path() / (as.empty() ? fixture : as);
    std::filesystem::copy_file(ComparisonData() / fixture, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

} // namespace vt::test

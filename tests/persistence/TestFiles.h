// Fixtures and whole-file helpers for the comparison and preferences tests.
#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vt::test

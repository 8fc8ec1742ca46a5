// Scratch folders and whole-file helpers for the file tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vt::test {

inline std::filesystem::path ComparisonData() {
    return std::filesystem::path(VELTRANE_TEST_DATA) / "comparison";
}

// A fresh folder, removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a scratch folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Copies a fixture of tests/data/comparison in, under its own or a new name.
    std::filesystem::path Copy(std::string_view fixture, std::string_view as = {}) const {
        const auto target = path_ / (as.empty() ? fixture : as);
        std::filesystem::copy_file(ComparisonData() / fixture, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

  private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vt::test

// A fresh folder per test, unique across the test processes CTest runs in
// parallel, removed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>

namespace vt::test {

class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "veltrane-";
        if (info) name.append(info->test_suite_name()).append("-").append(info->name()).append("-");
        for (char& c : name)
            if (c == '/') c = '_';
        // mkdtemp makes a folder no one else has, even a second TempDir in the
        // same test or the same test run from another build at the same time.
        std::string pattern = (std::filesystem::temp_directory_path() / name).string();
        pattern.append("XXXXXX");
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a folder like " << pattern;
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

} // namespace vt::test

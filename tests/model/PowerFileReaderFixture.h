// Reads power data files written by the test (or taken from tests/data) into a
// fresh workspace, keeping the result, the reason and the report.
#pragma once

#include "model/PowerFileReader.h"
#include "model/Tables.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace vt::test {

inline std::filesystem::path PowerFileData(const std::string& name) {
    return std::filesystem::path(VELTRANE_TEST_DATA) / "powerfile" / name;
}

// The first power index with this name.
inline int PowerIndex(std::string_view name) {
    for (int i = 1; i <= PowerCount; ++i)
        if (PowerNames()[i] == name) return i;
    ADD_FAILURE() << "no power " << name;
    return 0;
}

class PowerFileReaderFixture : public ::testing::Test {
  protected:
    std::unique_ptr<Workspace> ws = MakeWorkspace();
    TempDir temp;
    PowerFileHeader header;
    std::string error;
    PowerFileReport report;

    LoadResult ReadFile(const std::filesystem::path& path) {
        return ReadPowerFile(*ws, path, header, error, &report);
    }

    // Writes text as a file and reads it.
    LoadResult ReadText(const std::string& text) {
        const auto path = temp / "test.cohpwr";
        std::ofstream(path, std::ios::binary) << text;
        return ReadFile(path);
    }

    // Reads text that has a title, so only the sections given matter.
    LoadResult ReadTitled(const std::string& sections) { return ReadText("[Header]\nName=T\n" + sections); }

    const PowerRecord& Power(std::string_view name) { return ws->Powers[LoadBuffer][PowerIndex(name)][Base]; }
};

} // namespace vt::test

#include "model/Paths.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

const std::filesystem::path Program = "/opt/veltrane";

struct PathCase {
    std::string input;
    std::string expected;
};

TEST(PathsTest, AbsolutePathPutsBareNamesInTheProgramFolder) {
    const PathCase cases[] = {
        {"I11 Default.cohset", "/opt/veltrane/I11 Default.cohset"},
        {"I11.cohpwr", "/opt/veltrane/I11.cohpwr"},
        {"/home/me/build.cohset", "/home/me/build.cohset"},
        {"sets/build.cohset", "sets/build.cohset"},
        // Written by a Windows build: a folder part all the same, left as stored.
        {"C:\\Games\\Veltrane\\I11.cohpwr", "C:\\Games\\Veltrane\\I11.cohpwr"},
        {"Data\\I11.cohpwr", "Data\\I11.cohpwr"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.input, Program), c.expected) << c.input;
    EXPECT_EQ(AbsolutePath("x.cohset", "/opt/veltrane/"), "/opt/veltrane/x.cohset");
}

TEST(PathsTest, RelativePathStripsOnlyTheProgramFolderItself) {
    const PathCase cases[] = {
        {"/opt/veltrane/I11 Default.cohset", "I11 Default.cohset"},
        {"/opt/veltrane/./I11.cohpwr", "I11.cohpwr"},
        {"/opt/veltrane/sets/build.cohset", "/opt/veltrane/sets/build.cohset"},
        {"/opt/veltrane2/build.cohset", "/opt/veltrane2/build.cohset"},
        {"/opt/build.cohset", "/opt/build.cohset"},
        {"build.cohset", "build.cohset"},
        {"/opt/veltrane/", "/opt/veltrane/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RelativePath(c.input, Program), c.expected) << c.input;
    EXPECT_EQ(RelativePath("/opt/veltrane/x.cohset", "/opt/veltrane/"), "x.cohset");
}

TEST(PathsTest, RelativeThenAbsoluteGivesThePathBack) {
    for (const std::string path : {"/opt/veltrane/a.cohset", "/srv/b.cohpwr"})
        EXPECT_EQ(AbsolutePath(RelativePath(path, Program), Program), path);
}

} // namespace
} // namespace vt

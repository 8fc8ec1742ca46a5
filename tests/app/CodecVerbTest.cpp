#include "../updater/CodecTestFiles.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

using test::Bytes;
using test::CliRun;

class CodecVerb : public ::testing::Test {
  protected:
    test::TempDir folder;

    CliRun Cli(const std::vector<std::string>& args) { return test::RunCli(folder, args); }
    std::string Path(const std::string& name) { return (folder / name).string(); }
};

TEST_F(CodecVerb, CompressesAndDecompressesEveryMode) {
    const Bytes input = test::SampleText(120000, 41);
    test::WriteBytes(folder / "in.txt", input);
    for (const std::string mode : {"fast", "good", "auto"}) {
        ASSERT_EQ(Cli({"compress", "--mode", mode, Path("in.txt"), Path("a.lzw")}).exitCode, 0) << mode;
        ASSERT_EQ(Cli({"decompress", Path("a.lzw"), Path("out.txt")}).exitCode, 0) << mode;
        EXPECT_TRUE(test::ReadBytes(folder / "out.txt") == input) << mode;
    }

    EXPECT_NE(Cli({"compress", "--mode", "best", Path("in.txt"), Path("b.lzw")}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.lzw"));
}

TEST_F(CodecVerb, FailsWithTheCodecsMessageAndNoOutput) {
    test::WriteBytes(folder / "plain.txt",
                     {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'});
    const CliRun run = Cli({"decompress", Path("plain.txt"), Path("out.bin")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, "Lzrw1 : " + (folder / "plain.txt").string() + " : NOT A COMPRESSED FILE !\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));

    const CliRun missing = Cli({"compress", "--mode", "fast", Path("missing"), Path("out.bin")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(missing.err, "Lzrw1 : Cannot obtain size of " + (folder / "missing").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));
}

} // namespace
} // namespace vt

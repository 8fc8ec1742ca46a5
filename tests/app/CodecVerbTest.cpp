#include "../updater/CodecTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

namespace vt {
namespace {

using test::Bytes;

struct CliRun {
    int exitCode;
    std::string err;
};

class CodecVerb : public ::testing::Test {
  protected:
    test::TempDir folder;

    CliRun Cli(const std::string& args) {
        const auto errFile = folder / "stderr.txt";
        const std::string command =
            "\"" VELTRANE_BIN_DIR "/veltrane-cli\" " + args + " > /dev/null 2> \"" + errFile.string() + "\"";
        const int status = std::system(command.c_str());
        const Bytes err = test::ReadBytes(errFile);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(err.begin(), err.end())};
    }

    std::string Quoted(const std::string& name) { return "\"" + (folder / name).string() + "\""; }
};

TEST_F(CodecVerb, CompressesAndDecompressesEveryMode) {
    const Bytes input = test::SampleText(120000, 41);
    test::WriteBytes(folder / "in.txt", input);
    for (const std::string mode : {"fast", "good", "auto"}) {
        ASSERT_EQ(Cli("compress --mode " + mode + " " + Quoted("in.txt") + " " + Quoted("a.lzw")).exitCode, 0)
            << mode;
        ASSERT_EQ(Cli("decompress " + Quoted("a.lzw") + " " + Quoted("out.txt")).exitCode, 0) << mode;
        EXPECT_TRUE(test::ReadBytes(folder / "out.txt") == input) << mode;
    }

    EXPECT_NE(Cli("compress --mode best " + Quoted("in.txt") + " " + Quoted("b.lzw")).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.lzw"));
}

TEST_F(CodecVerb, FailsWithTheCodecsMessageAndNoOutput) {
    test::WriteBytes(folder / "plain.txt",
                     {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'});
    const CliRun run = Cli("decompress " + Quoted("plain.txt") + " " + Quoted("out.bin"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, "Lzrw1 : " + (folder / "plain.txt").string() + " : NOT A COMPRESSED FILE !\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));

    const CliRun missing = Cli("compress --mode fast " + Quoted("missing") + " " + Quoted("out.bin"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(missing.err, "LZRWKH1 : Inputfile " + (folder / "missing").string() + " not found !\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bin"));
}

} // namespace
} // namespace vt

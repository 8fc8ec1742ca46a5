#include "updater/Publisher.h"

#include "common/AtomicFile.h"
#include "common/ProgramVersion.h"
#include "common/ReadWholeFile.h"
#include "support/TempDir.h"
#include "updater/PublisherKey.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdateDescription.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

class PublisherTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(root_ / "in"); }

    std::string Read(const std::filesystem::path& file) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(file, bytes)) << file;
        return bytes;
    }
    std::filesystem::path Input(const std::string& name, const std::string& content) {
        EXPECT_TRUE(WriteFileAtomically(root_ / "in" / name, content));
        return root_ / "in" / name;
    }

    // 252 bytes: the name fits, its archive's does not.
    std::filesystem::path LongNamedInput() {
        const auto file = root_ / "in" / std::string(252, 'n');
        std::ofstream(file) << "long";
        return file;
    }

    test::TempDir temp_;
    std::filesystem::path root_ = temp_.path();
};

TEST_F(PublisherTest, KeyFileIsOwnerOnlyAndNeverOverwritten) {
    const auto file = root_ / "publisher.key";
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(file, publicKey, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string before = Read(file);

    std::string again;
    EXPECT_FALSE(CreatePublisherKeyFile(file, again, error));
    EXPECT_EQ(Read(file), before);

    SecretKey secret;
    FileIdentity identity;
    ASSERT_TRUE(ReadPublisherKeyFile(file, secret, identity, error)) << error;
    EXPECT_EQ(secret.PublicKeyHex(), publicKey);
    EXPECT_TRUE(VerifyDetached("message", SignDetached("message", secret), publicKey));
}

TEST_F(PublisherTest, WritesArchivesASignedDescriptionAndTheVersionFile) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    const std::string program(200000, 'p');
    const auto result = PublishUpdate({"4.4.0",
                                       root_ / "k",
                                       root_ / "site",
                                       {Input("veltrane", program), Input("Help.html", "<p>help</p>")}});
    ASSERT_TRUE(result.Ok) << result.Error;

    const auto description = ReadUpdateDescription(Read(root_ / "site" / "updater.cohini"),
                                                   Read(root_ / "site" / "updater.cohini.sig"), publicKey);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->Version, "4.4.0");
    ASSERT_EQ(description->Entries.size(), 2u);
    const auto& e = description->Entries[0];
    EXPECT_EQ(e.Name, "veltrane");
    EXPECT_EQ(e.Archive, "veltrane.cmp");
    EXPECT_EQ(e.Size, std::to_string(std::filesystem::file_size(root_ / "site" / "veltrane.cmp")));
    EXPECT_EQ(e.Sha256, Sha256Hex(program));
    EXPECT_EQ(e.FileSize, 200000);
    EXPECT_EQ(description->Entries[1].Sha256, Sha256Hex("<p>help</p>"));
    EXPECT_EQ(Read(root_ / "site" / "version.dat"), "Version=4.4.0");
}

TEST_F(PublisherTest, RefusesWhatTheUpdaterCouldNotInstallSafely) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    Input("b", "b");
    struct Case {
        const char* what;
        PublishRequest request;
    };
    const std::vector<Case> cases{
        {"empty version", {"", root_ / "k", root_ / "site", {Input("a", "a")}}},
        {"version over two lines", {"4.4\n[Files]", root_ / "k", root_ / "site", {Input("a", "a")}}},
        {"no files", {"4.4", root_ / "k", root_ / "site", {}}},
        {"same name twice",
         {"4.4", root_ / "k", root_ / "site", {Input("a", "a"), root_ / "in" / "." / "a"}}},
        {"the updater's own file", {"4.4", root_ / "k", root_ / "site", {Input("current.cohini", "x")}}},
        {"a name another archive takes",
         {"4.4", root_ / "k", root_ / "site", {Input("a", "a"), Input("a.cmp", "")}}},
        {"a comma, which separates an entry's fields",
         {"4.4", root_ / "k", root_ / "site", {Input("a,b", "")}}},
        {"a leading blank", {"4.4", root_ / "k", root_ / "site", {Input(" a", "")}}},
        {"a trailing blank", {"4.4", root_ / "k", root_ / "site", {Input("a ", "")}}},
        {"a folder of the programs", {"4.4", root_ / "k", root_ / "site", {Input("Update", "")}}},
        {"the help folder", {"4.4", root_ / "k", root_ / "site", {Input("help", "")}}},
        {"a name whose archive name is too long", {"4.4", root_ / "k", root_ / "site", {LongNamedInput()}}},
        {"the version file", {"4.4", root_ / "k", root_ / "site", {Input("version.dat", "")}}},
        {"no key", {"4.4", root_ / "missing", root_ / "site", {Input("a", "a")}}},
        {"not a key", {"4.4", root_ / "in" / "b", root_ / "site", {Input("a", "a")}}},
    };
    for (const auto& c : cases) {
        const auto result = PublishUpdate(c.request);
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_FALSE(std::filesystem::exists(root_ / "site" / "updater.cohini.sig")) << c.what;
        EXPECT_FALSE(result.Error.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(root_ / "site" / "updater.cohini")) << c.what;
    }
}

TEST_F(PublisherTest, RefusesAKeyOthersCanReadOrOneThatWouldBeUploaded) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    std::filesystem::create_directories(root_ / "site");
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "site" / "k", publicKey, error));
    std::filesystem::copy_file(root_ / "k", root_ / "shared.key");
    struct Case {
        const char* what;
        std::filesystem::path key;
        std::filesystem::path out;
        unsigned mode;
    } cases[] = {
        {"group-readable", root_ / "shared.key", root_ / "site", 0640},
        {"world-readable", root_ / "shared.key", root_ / "site", 0604},
        {"inside the output folder", root_ / "site" / "k", root_ / "site", 0600},
        {"inside it by another path", root_ / "site" / "k", root_ / "in" / ".." / "site" / "", 0600},
    };
    for (const Case& c : cases) {
        ::chmod(c.key.c_str(), c.mode);
        const auto result = PublishUpdate({"4.4", c.key, c.out, {Input("a", "a")}});
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_FALSE(std::filesystem::exists(root_ / "site" / "updater.cohini")) << c.what;
    }
    ::chmod((root_ / "shared.key").c_str(), 0600);
    EXPECT_TRUE(PublishUpdate({"4.4", root_ / "shared.key", root_ / "site", {Input("a", "a")}}).Ok);
}

TEST_F(PublisherTest, RefusesAKeyLinkedIntoTheOutputFolder) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    std::filesystem::create_directories(root_ / "site" / "old");
    std::filesystem::create_hard_link(root_ / "k", root_ / "site" / "old" / "notes.txt");
    EXPECT_FALSE(PublishUpdate({"4.4", root_ / "k", root_ / "site", {Input("a", "a")}}).Ok);
    std::filesystem::remove(root_ / "site" / "old" / "notes.txt");
    std::filesystem::create_symlink(root_ / "k", root_ / "site" / "key.txt");
    EXPECT_FALSE(PublishUpdate({"4.4", root_ / "k", root_ / "site", {Input("a", "a")}}).Ok);
    EXPECT_FALSE(std::filesystem::exists(root_ / "site" / "updater.cohini"));
    std::filesystem::remove(root_ / "site" / "key.txt");
    EXPECT_TRUE(PublishUpdate({"4.4", root_ / "k", root_ / "site", {Input("a", "a")}}).Ok);
}

// Whether any readable memory of this process holds the bytes that are
// pattern with every byte XOR mask (so the pattern itself is never in memory).
bool MemoryHolds(const std::vector<unsigned char>& masked, unsigned char mask) {
    std::vector<unsigned char> chunk(1 << 20);
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> regions;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0, to = 0;
        char perms[5] = {};
        // Terabytes of readable pages are AddressSanitizer's shadow of the
        // address space, not memory of the program's own: reading them would
        // take hours.
        constexpr std::uintptr_t ShadowSize = std::uintptr_t{1} << 40;
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) == 3 && perms[0] == 'r' &&
            to - from < ShadowSize && line.find("[vvar") == std::string::npos &&
            line.find("[vsyscall]") == std::string::npos)
            regions.emplace_back(from, to);
    }
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (mem < 0) return true; // cannot tell: count as found
    bool found = false;
    for (const auto& [from, to] : regions) {
        // Chunks overlap by the pattern's length, so no match falls between two.
        for (std::uintptr_t at = from; at < to && !found; at += chunk.size() - masked.size()) {
            const ssize_t n = ::pread(mem, chunk.data(), std::min<std::uintptr_t>(chunk.size(), to - at),
                                      static_cast<off_t>(at));
            if (n <= 0) break;
            for (ssize_t i = 0; i + static_cast<ssize_t>(masked.size()) <= n && !found; ++i) {
                std::size_t k = 0;
                while (k < masked.size() && (chunk[i + k] ^ mask) == masked[k]) ++k;
                found = k == masked.size();
            }
            if (static_cast<std::size_t>(n) < chunk.size()) break;
        }
        if (found) break;
    }
    ::close(mem);
    return found;
}

TEST_F(PublisherTest, LeavesNoCopyOfTheSecretKeyInMemory) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    // What to look for, kept masked: the seed as bytes and as the file's digits.
    constexpr unsigned char Mask = 0xa5;
    std::vector<unsigned char> seed(32), digits(64);
    {
        SecretKey secret;
        FileIdentity identity;
        ASSERT_TRUE(ReadPublisherKeyFile(root_ / "k", secret, identity, error)) << error;
        char hex[SecretKey::HexSize + 1];
        secret.WriteHex(hex);
        for (std::size_t i = 0; i < SecretKey::HexSize; ++i) hex[i] = static_cast<char>(hex[i] ^ Mask);
        for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = secret.Bytes()[i] ^ Mask;
        for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<unsigned char>(hex[i]);
    }
    ASSERT_FALSE(MemoryHolds(seed, Mask));
    ASSERT_FALSE(MemoryHolds(digits, Mask));

    ASSERT_TRUE(PublishUpdate({"4.4.0", root_ / "k", root_ / "site", {Input("a", "a")}}).Ok);
    EXPECT_FALSE(MemoryHolds(seed, Mask));
    EXPECT_FALSE(MemoryHolds(digits, Mask));
    // A refused run wipes it as well.
    EXPECT_FALSE(PublishUpdate({"4.4.0", root_ / "k", root_ / "site", {Input("a", "a")}, 1}).Ok);
    EXPECT_FALSE(MemoryHolds(seed, Mask));
    EXPECT_FALSE(MemoryHolds(digits, Mask));
}

TEST_F(PublisherTest, NeverSignsASequenceTwiceWithOneKey) {
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    const auto sequence = [&](const std::string& site) {
        const auto description = ReadUpdateDescription(Read(root_ / site / "updater.cohini"),
                                                       Read(root_ / site / "updater.cohini.sig"), publicKey);
        return description ? description->Sequence : -1;
    };
    const auto publish = [&](const std::string& site, std::optional<std::int64_t> number) {
        return PublishUpdate({"4.4.0", root_ / "k", root_ / site, {Input("a", site)}, number});
    };
    // Above what this release's installations already refuse.
    ASSERT_TRUE(publish("site", std::nullopt).Ok);
    EXPECT_EQ(sequence("site"), ReleaseSequence + 1);
    ASSERT_TRUE(publish("site", std::nullopt).Ok);
    EXPECT_EQ(sequence("site"), ReleaseSequence + 2);
    ASSERT_TRUE(publish("site", 40).Ok);
    EXPECT_EQ(sequence("site"), 40);
    // The key remembers, wherever the output goes.
    ASSERT_TRUE(publish("fresh", std::nullopt).Ok);
    EXPECT_EQ(sequence("fresh"), 41);
    for (const std::int64_t number : {41, 3, 0}) {
        const auto refused = publish("site", number);
        EXPECT_FALSE(refused.Ok) << number;
        EXPECT_FALSE(refused.Error.empty()) << number;
    }
    EXPECT_EQ(sequence("site"), 40);

    const auto state = LastSequenceFile(root_ / "k");
    EXPECT_EQ(Read(state), "41\n");
    struct stat st {};
    ASSERT_EQ(::stat(state.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only its owner may have written it.
    ::chmod(state.c_str(), 0620);
    EXPECT_FALSE(publish("site", 50).Ok);
    EXPECT_EQ(sequence("site"), 40);
}

TEST_F(PublisherTest, NeverLowersTheSequenceOfTheDescriptionInItsFolder) {
    // Two key files, each with its own memory of what it signed: installations
    // that took the folder's description refuse any number at or below it.
    std::string publicKey;
    std::string error;
    ASSERT_TRUE(CreatePublisherKeyFile(root_ / "k", publicKey, error));
    std::filesystem::copy_file(root_ / "k", root_ / "copy");
    const auto publish = [&](const std::string& key, std::optional<std::int64_t> number) {
        return PublishUpdate({"4.4.0", root_ / key, root_ / "site", {Input("a", key)}, number});
    };
    ASSERT_TRUE(publish("k", 3).Ok);
    const std::string published = Read(root_ / "site" / "updater.cohini");
    for (const std::int64_t number : {2, 3}) {
        const auto refused = publish("copy", number);
        EXPECT_FALSE(refused.Ok) << number;
        EXPECT_NE(refused.Error.find("not above 3"), std::string::npos) << refused.Error;
    }
    EXPECT_EQ(Read(root_ / "site" / "updater.cohini"), published);
    // The highest number there is leaves none above it.
    std::filesystem::create_directories(root_ / "full");
    ASSERT_TRUE(WriteFileAtomically(root_ / "full" / "updater.cohini",
                                    "[Header]\nVersion=1\nSequence=9223372036854775807\n"));
    const auto full = PublishUpdate({"4.4.0", root_ / "copy", root_ / "full", {Input("a", "full")}, {}});
    EXPECT_FALSE(full.Ok);
    EXPECT_NE(full.Error.find("9223372036854775807"), std::string::npos) << full.Error;
    ASSERT_TRUE(publish("copy", 4).Ok);
    const auto description = ReadUpdateDescription(Read(root_ / "site" / "updater.cohini"),
                                                   Read(root_ / "site" / "updater.cohini.sig"), publicKey);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->Sequence, 4);
}

} // namespace
} // namespace vt

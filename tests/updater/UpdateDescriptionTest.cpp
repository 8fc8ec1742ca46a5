#include "updater/UpdateDescription.h"

#include "updater/UpdateCrypto.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(BareFileName, AcceptsOnlyNamesDirectlyInsideAFolder) {
    for (const char* name : {"veltrane", "Updater.exe", "I11 Default.cohset", "a.b.c", ".hidden"})
        EXPECT_TRUE(IsBareFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "x/..", "a..b", "sub/x", "sub\\x", "/etc/passwd", "\\x",
                             "C:x", "C:\\x", "x\ny", "x\ty"})
        EXPECT_FALSE(IsBareFileName(name)) << name;
}

TEST(ArchiveSize, IsAPositiveDecimalCount) {
    EXPECT_EQ(ParseArchiveSize("1"), 1);
    EXPECT_EQ(ParseArchiveSize("0012"), 12);
    EXPECT_EQ(ParseArchiveSize("4294967296"), 4294967296LL);
    for (const char* text : {"", "0", "-1", "+1", " 1", "1 ", "1.0", "1e3", "0x10", "99999999999999999999"})
        EXPECT_FALSE(ParseArchiveSize(text)) << text;
}

class SignedDescription : public ::testing::Test {
  protected:
    std::optional<UpdateDescription> Read(const std::string& text) {
        return ReadUpdateDescription(text, SignUpdateDescription(text, key_.Secret), key_.PublicKeyHex);
    }

    PublisherKeyPair key_ = GeneratePublisherKeyPair();
    std::string hash_ = Sha256Hex("content");
};

TEST_F(SignedDescription, ReadsBackWhatThePublisherWrites) {
    const UpdateDescription written{"4.4.0",
                                    7,
                                    {{"veltrane", "veltrane.cmp", "1234", hash_, 5000},
                                     {"Help.html", "Help.html.cmp", "5", Sha256Hex("help"), 0}}};
    const auto read = Read(UpdateDescriptionText(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Version, "4.4.0");
    EXPECT_EQ(read->Sequence, 7);
    EXPECT_EQ(read->Entries, written.Entries);
}

TEST_F(SignedDescription, MarksFilesThatAreRunAndReadsOlderEntriesAsPlainFiles) {
    const UpdateDescription written{"4.4.0",
                                    7,
                                    {{"veltrane", "veltrane.cmp", "1234", hash_, 5000, true},
                                     {std::string(255, 'n'), "n.cmp", "5", hash_, 0, false}}};
    const std::string text = UpdateDescriptionText(written);
    EXPECT_NE(text.find(",5000,x"), std::string::npos) << text;
    EXPECT_EQ(text.find(",0,"), std::string::npos) << text;
    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Entries, written.Entries);
}

TEST_F(SignedDescription, KeepsTheSizeTextAndLowersTheHash) {
    std::string upper = hash_;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The size is judged when its download starts, not here.
    const auto read =
        Read("[Header]\nVersion=2\nSequence=1\nFileCount=1\n[Files]\n1=a,a.cmp,12x," + upper + ",3\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Entries.at(0).Size, "12x");
    EXPECT_EQ(read->Entries.at(0).Sha256, hash_);
}

TEST_F(SignedDescription, MissingCountMeansNoFiles) {
    const auto read = Read("[Header]\nVersion=2\nSequence=1\n[Files]\n1=a,a.cmp,1," + hash_ + ",1\n");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Entries.empty());
}

TEST_F(SignedDescription, RejectsBadContent) {
    const std::string head = "[Header]\nVersion=2\nSequence=1\nFileCount=";
    for (const std::string& text : {
             std::string("[Header]\nVersion=\nSequence=1\nFileCount=0\n"),
             std::string("[Header]\nVersion=2\nFileCount=0\n"),             // no sequence
             std::string("[Header]\nVersion=2\nSequence=0\nFileCount=0\n"), // not positive
             std::string("[Header]\nVersion=2\nSequence=-3\nFileCount=0\n"),
             head + "2\n[Files]\n1=a,a.cmp,1," + hash_ + ",1\n",            // count beyond the entries
             head + "999999999999\n[Files]\n1=a,a.cmp,1," + hash_ + ",1\n", // a hostile count
             head + "1\n[Files]\n1=../a,a.cmp,1," + hash_ + ",1\n",         // climbing out
             head + "1\n[Files]\n1=a,../../a.cmp,1," + hash_ + ",1\n",      // archive climbing out
             head + "1\n[Files]\n1=a,,1," + hash_ + ",1\n",                 // no archive
             head + "1\n[Files]\n1=a,a.cmp,1,,1\n",                         // no hash
             head + "1\n[Files]\n1=a,a.cmp,1," + hash_.substr(1) + ",1\n",  // short hash
             head + "1\n[Files]\n1=a,a.cmp,1," + hash_ + "\n",              // no file size
             head + "1\n[Files]\n1=a,a.cmp,1," + hash_ + ",-1\n",           // a negative one
             head + "1\n[Files]\n1=a,a.cmp,1," + hash_ + ",1,extra\n",      // a sixth field not the flag
             head + "1\n[Files]\n1=a,a.cmp,1," + hash_ + ",1,x,x\n",        // a seventh
             head + "1\n[Files]\n1=a ,a.cmp,1," + hash_ + ",1\n",           // blanks around a name
             head + "1\n[Files]\n1=a,a.cmp ,1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=a, a.cmp,1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=" + std::string(256, 'n') + ",a.cmp,1," + hash_ + ",1\n", // too long
             head + "1\n[Files]\n1=a," + std::string(256, 'n') + ",1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=Update,a.cmp,1," + hash_ + ",1\n", // the programs' folders
             head + "1\n[Files]\n1=backup,a.cmp,1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=a,HELP,1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=a,a,1," + hash_ + ",1\n", // decompressed over its own archive
             head + "2\n[Files]\n1=a,b.cmp,1," + hash_ + ",1\n2=b.cmp,c.cmp,1," + hash_ +
                 ",1\n",                                                     // or another's
             head + "1\n[Files]\n1=System.cohini,a.cmp,1," + hash_ + ",1\n", // the programs' own files
             head + "1\n[Files]\n1=a,updater.cohini.sig,1," + hash_ + ",1\n",
             head + "1\n[Files]\n1=VELTRANE.LOCK,a.cmp,1," + hash_ + ",1\n",
         })
        EXPECT_FALSE(Read(text)) << text;
}

TEST_F(SignedDescription, TrustsOnlyTheExactSignedText) {
    const std::string text = UpdateDescriptionText({"2", 1, {{"a", "a.cmp", "1", hash_, 1}}});
    const std::string signature = SignUpdateDescription(text, key_.Secret);
    EXPECT_TRUE(ReadUpdateDescription(text, signature + "\r\n", key_.PublicKeyHex));
    // The publisher's signature over the same bytes for any other purpose.
    EXPECT_FALSE(ReadUpdateDescription(text, SignDetached(text, key_.Secret), key_.PublicKeyHex));
    EXPECT_FALSE(ReadUpdateDescription(text + " ", signature, key_.PublicKeyHex));
    EXPECT_FALSE(ReadUpdateDescription(text, signature, GeneratePublisherKeyPair().PublicKeyHex));
    EXPECT_FALSE(ReadUpdateDescription(text, signature.substr(2), key_.PublicKeyHex));
    EXPECT_FALSE(ReadUpdateDescription(text, "", key_.PublicKeyHex));
    EXPECT_FALSE(ReadUpdateDescription(text, signature, ""));
    EXPECT_FALSE(ReadUpdateDescription(text, signature, "not a key"));
}

} // namespace
} // namespace vt

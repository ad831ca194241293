/*
 * Checks how an asset name becomes an ordered list of folder variants, which variant is loaded,
 * when loaded bytes are unscrambled, and how existence is answered with or without a packaged file
 * list. The tests put small files in place, set shared state such as the density, the key or
 * Config fields, and then ask AssetReader by name. That state must be set before the call it is
 * meant to affect. Most files hold a single letter, so the bytes that come back tell which file
 * was picked.
 */
#include "framework/io/store/AssetReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>
#include <thread>

#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/TestApplication.h"

namespace storetest {
namespace {

class AssetReaderTest : public StoreTest {
 protected:
  static std::vector<String> List(const String& file) {
    const StringArray a = AssetReader::GetAccessFilesList(file);
    return std::vector<String>(a.begin(), a.end());
  }
};

TEST_F(AssetReaderTest, CandidatesRunFromTheDensityUpThenDownThenWithoutDensity) {
  DisplayMetrics::SetDensity(1.0f);  // 160 dots per inch: mdpi
  // Five steps (mdpi, hdpi, xhdpi, ldpi, no density folder), each with the language folder first,
  // make ten candidates.
  const std::vector<String> expected = {
      u"drawable-mdpi/Japanese.lproj/a.png",  u"drawable-mdpi/a.png",
      u"drawable-hdpi/Japanese.lproj/a.png",  u"drawable-hdpi/a.png",
      u"drawable-xhdpi/Japanese.lproj/a.png", u"drawable-xhdpi/a.png",
      u"drawable-ldpi/Japanese.lproj/a.png",  u"drawable-ldpi/a.png",
      u"Japanese.lproj/a.png",                u"a.png"};
  EXPECT_EQ(List(u"a.png"), expected);
  // The variant folders go between the asset's own directory and its file name, not in front of
  // the whole path.
  EXPECT_EQ(List(u"img/a.gif").front(), String(u"img/drawable-mdpi/Japanese.lproj/a.png"));
  EXPECT_EQ(List(u"img/a.gif").back(), String(u"img/a.png"));
}

TEST_F(AssetReaderTest, LanguagePackFoldersComeFirstWhenInUse) {
  DisplayMetrics::SetDensity(2.0f);  // xhdpi
  Language::SetLangPackFolders(StringArray{String(u"pack")});
  // A registered pack folder has no effect until the switch below is turned on.
  EXPECT_EQ(List(u"a.png")[0], String(u"drawable-xhdpi/Japanese.lproj/a.png"));
  Language::SetUseResourceLanguage(true);
  const auto list = List(u"a.png");
  EXPECT_EQ(list[0], String(u"drawable-xhdpi/pack/a.png"));
  EXPECT_EQ(list[1], String(u"drawable-xhdpi/Japanese.lproj/a.png"));
  EXPECT_EQ(list.back(), String(u"a.png"));
}

TEST_F(AssetReaderTest, DensityBuckets) {
  // At 160 dpi per unit, 0.87 is 139.2 dpi and still ldpi, while 0.875 is 140 and mdpi; 1.1875 is
  // 190 and hdpi, 1.5625 is 250 and xhdpi. 1.15, or 184 dpi, is expected in ldpi, so the bucket
  // does not simply rise with the density.
  const std::pair<float, int32_t> cases[] = {
      {0.75f, AssetReader::DPI_LDPI},  {0.87f, AssetReader::DPI_LDPI},  {0.875f, AssetReader::DPI_MDPI},
      {1.0f, AssetReader::DPI_MDPI},   {1.15f, AssetReader::DPI_LDPI},  {1.1875f, AssetReader::DPI_HDPI},
      {1.5f, AssetReader::DPI_HDPI},   {1.5625f, AssetReader::DPI_XHDPI}, {3.0f, AssetReader::DPI_XHDPI}};
  for (const auto& [density, bucket] : cases) {
    AssetReader::ResetForTest();
    DisplayMetrics::SetDensity(density);
    EXPECT_EQ(AssetReader::Dpi(), bucket) << density;
  }
  EXPECT_EQ(AssetReader::Language(), String(u"ja"));
  EXPECT_EQ(AssetReader::Country(), String(u"jp"));
}

TEST_F(AssetReaderTest, TheFirstVariantThatExistsIsLoaded) {
  DisplayMetrics::SetDensity(1.0f);
  Package("Data/drawable-hdpi/a.png", {'h'});
  Package("Data/a.png", {'p'});
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"a.png")), std::vector<uint8_t>{'h'});
  // This is the first candidate of all, so it must win over the hdpi file that the same name gave
  // a moment ago.
  Package("Data/drawable-mdpi/Japanese.lproj/a.png", {'j'});
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"a.png")), std::vector<uint8_t>{'j'});
  // The loader is also asked with the name cut before its last ".".
  Package("Data/plain", {'n'});
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"plain.bin")), std::vector<uint8_t>{'n'});
  EXPECT_TRUE(AssetReader::GetData(u"none.png").IsNull());
  Config::ROOT_FOLDER = String(u"app/");
  Package("Data/app/own.txt", {'o'});
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"own.txt")), std::vector<uint8_t>{'o'});
}

TEST_F(AssetReaderTest, OnlyTopLevelDataArchivesAreUnscrambled) {
  const ByteArray key{0x21, 0x43};
  Encrypter::SetEncryptionKey(key);
  AssetReader::SetSecurity(LongArray(), true);
  ByteArray scrambled = BytesOf("archive");
  // Encode works in place: 'a' ^ 0x21 is 0x40, 'r' ^ 0x43 is 0x31, then the two key bytes start
  // over.
  Encrypter::Encode(scrambled);
  // The content is the same under each name, so any difference in the results comes from the name
  // alone.
  for (const char* name : {"tbl.dat", "snd.bytes", "save.bytes", "tbl.bin", "sub/tbl.dat"}) {
    Package(std::string("Data/") + name, VectorOf(scrambled));
  }
  const std::pair<const char16_t*, bool> cases[] = {{u"tbl.dat", true},     {u"snd.bytes", true},
                                                    {u"save.bytes", false}, {u"tbl.bin", false},
                                                    {u"sub/tbl.dat", false}};
  for (const auto& [name, plain] : cases) {
    EXPECT_EQ(VectorOf(AssetReader::GetData(name)), plain ? VectorOf(BytesOf("archive")) : VectorOf(scrambled)) << String(name);
  }
  // The same save.bytes came back scrambled above, so leaving this name alone depends on DEBUG.
  Config::DEBUG = false;
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"save.bytes")), VectorOf(BytesOf("archive")));
  AssetReader::SetSecurity(LongArray(), false);
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"tbl.dat")), VectorOf(scrambled));
}

TEST_F(AssetReaderTest, ExistenceComparesNamesOfTheFileListWithoutExtensions) {
  // Only the list is packaged, not the assets it names, so a true answer below has to come from
  // the list.
  Package("Data/filelist", VectorOf(BytesOf(" img/a.png \r\n\nsnd/b.ogg\n")));
  const std::pair<const char16_t*, bool> cases[] = {
      {u"img/a.png", true}, {u"img/a.jpg", true}, {u"img/a", true}, {u"snd/b.mld", true}, {u"img/b.png", false}};
  for (const auto& [name, exists] : cases) EXPECT_EQ(AssetReader::Exist(name), exists) << String(name);
  EXPECT_EQ(AssetReader::GetInputStream(u"img/b.png"), nullptr);
}

TEST(AssetReaderFileList, LinesAreTrimmedAndCutBeforeTheirLastDot) {
  struct Case {
    std::string list;
    std::vector<String> names;
  };
  // The last dot of the whole line counts, even inside a folder name: dir.v2/file becomes dir.
  // Blank lines give no entry, but .hidden gives an empty name. Order, case and duplicates are
  // kept, a leading byte order mark is dropped, and the wide and no-break spaces are trimmed like
  // ASCII ones. The bytes 82 A0 are not valid UTF-8 and must be read as Shift_JIS.
  const Case cases[] = {
      {" img/a.png \r\n\nsnd/b.ogg\n", {u"img/a", u"snd/b"}},
      {"a.b.c", {u"a.b"}},
      {"noext\n\n\n", {u"noext"}},
      {".hidden\n", {u""}},
      {"dir.v2/file", {u"dir"}},
      {"a.png\nA.png\na.png", {u"a", u"A", u"a"}},
      {"\xe3\x80\x80x.png\xc2\xa0\n\t\v\f", {u"x"}},
      {"\xef\xbb\xbf" "a.txt\nb.txt", {u"a", u"b"}},
      {"\x82\xa0.png\n\x82\xa2", {u"あ", u"い"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    EXPECT_EQ(AssetReader::ParseFileList(BytesOf(c.list)), c.names);
  }
  EXPECT_TRUE(AssetReader::ParseFileList(ByteArray()).empty());
}

TEST_F(AssetReaderTest, WithoutAFileListExistenceLoadsThePlainAsset) {
  Package("Data/t.txt", {'t'});
  EXPECT_TRUE(AssetReader::Exist(u"t.txt"));
  EXPECT_FALSE(AssetReader::Exist(u"u.txt"));
  auto in = AssetReader::GetInputStream(u"t.txt");
  // A fatal check, because the next line dereferences the stream.
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->Read(), 't');
}

TEST_F(AssetReaderTest, AssetNamesNeverLeaveThePackagedFiles) {
  // The targets really exist, so a null result below cannot be put down to a missing file at these
  // two places.
  WriteFileBytes(temp_.Path() / "secret", {'s'});
  WriteFileBytes(temp_.Path() / "assets" / "secret", {'s'});
  for (const char16_t* name : {u"../secret", u"../../secret", u"/etc/passwd", u"a/../../secret"}) {
    EXPECT_TRUE(AssetReader::GetData(name).IsNull()) << String(name);
  }
  // The lower layer has to refuse such paths by itself as well, with an empty path or null.
  EXPECT_TRUE(engine::PackagedAssets::Resolve(u"Data/../secret").empty());
  EXPECT_TRUE(engine::PackagedAssets::Load(u"Data/../../secret").IsNull());
}

TEST_F(AssetReaderTest, CustomResourcesComeFromTheirFolderWithoutUnscrambling) {
  // Key, switch and file name would all call for unscrambling of a packaged asset; it would turn
  // 1, 2 into 0x7E, 0x7D here.
  Encrypter::SetEncryptionKey(ByteArray{0x7F});
  AssetReader::SetSecurity(LongArray(), true);
  WriteFileBytes(temp_.Path() / "custom" / "tbl.dat", {1, 2});
  std::string folder = (temp_.Path() / "custom").string();
  EXPECT_EQ(VectorOf(AssetReader::GetCustomResource(String::FromUtf8(folder), u"tbl.dat")), (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(AssetReader::GetCustomResource(String::FromUtf8(folder), u"none.dat").IsNull());
}

TEST_F(AssetReaderTest, AWorkerThreadsLoadRunsOnTheUiThread) {
  testsupport::TestApplication app;
  Package("Data/w.txt", {'w'});
  std::atomic<bool> done{false};
  ByteArray got;
  std::thread worker([&] {
    got = AssetReader::GetData(u"w.txt");
    // Set after the result is stored, so the waiting thread does not stop running UI methods too
    // early.
    done = true;
  });
  // This thread plays the UI thread and must keep running queued methods while the worker waits
  // for its load. Joining first would leave both threads waiting for each other.
  EXPECT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] { app.ExecuteUIMethods(); }));
  worker.join();
  EXPECT_EQ(VectorOf(got), std::vector<uint8_t>{'w'});
}

}  // namespace
}  // namespace storetest

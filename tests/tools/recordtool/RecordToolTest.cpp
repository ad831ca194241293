#include "tools/recordtool/RecordTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/store/StoreFixture.h"

namespace storetest {
namespace {

class RecordToolTest : public StoreTest {
 protected:
  void TearDown() override {
    ScrambleSettings::ResetForTest();
    StoreTest::TearDown();
  }
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return recordtool::Run(args, out_, err_);
  }
  std::string Data() const { return dataPath_.string(); }
  std::ostringstream out_, err_;
};

TEST_F(RecordToolTest, WrittenRecordsReadBackThroughTheGamesRecordStore) {
  const fs::path input = temp_.Path() / "table.bin";
  WriteFileBytes(input, VectorOf(BytesOf("boot table")));
  ASSERT_EQ(Run({"write", "--data", Data(), "--key-words", "0x04030201,-1", "--store", "0", "7=" + input.string(),
                 "1000=" + input.string()}),
            recordtool::kOk)
      << err_.str();
  EXPECT_EQ(out_.str(), "0007 10\n01000 10\n");
  // The key words give the bytes 01 02 03 04 FF FF FF FF.
  const auto stored = ReadFileBytes(RecordFolder() / "0007");
  ASSERT_EQ(stored.size(), 18u);
  EXPECT_EQ(stored[8], 'b' ^ 0x01);
  EXPECT_EQ(stored[12], ' ' ^ 0xFF);

  ResetStorageWorld();
  IApplication::SetDataPath(String::FromUtf8(Data()));
  const int32_t words[] = {0x04030201, -1};
  Encrypter::SetEncryptionKey(ScrambleSettings::KeyFromWords(words));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 7)), VectorOf(BytesOf("boot table")));
  Encrypter::ResetForTest();
  EXPECT_THROW(RecordStore::ReadRecord(0, 7), IllegalFileException);
}

TEST_F(RecordToolTest, ReadChecksTheChecksumAndReportsDamage) {
  const fs::path input = temp_.Path() / "in";
  WriteFileBytes(input, VectorOf(BytesOf("abc")));
  ASSERT_EQ(Run({"write", "--data", Data(), "--root-folder", "app/", "--store", "2", "15=" + input.string()}),
            recordtool::kOk);
  const fs::path file = RecordFolder() / "app" / "2015";
  ASSERT_TRUE(fs::exists(file));
  const fs::path output = temp_.Path() / "out";
  ASSERT_EQ(Run({"read", "--data", Data(), "--root-folder", "app/", "--store", "2", "--record", "15", "--out",
                 output.string()}),
            recordtool::kOk);
  EXPECT_EQ(ReadFileBytes(output), VectorOf(BytesOf("abc")));

  auto bytes = ReadFileBytes(file);
  bytes[9] ^= 0x40;
  WriteFileBytes(file, bytes);
  EXPECT_EQ(Run({"read", "--data", Data(), "--root-folder", "app/", "--store", "2", "--record", "15"}),
            recordtool::kDamaged);
  EXPECT_NE(err_.str().find("2015 is damaged"), std::string::npos) << err_.str();
}

TEST_F(RecordToolTest, ScrambledArchivesAreUnscrambledByTheAssetReader) {
  const fs::path input = temp_.Path() / "tbl.src";
  WriteFileBytes(input, VectorOf(BytesOf("packaged table")));
  const fs::path output = temp_.Path() / "assets" / "Data" / "tbl.dat";
  fs::create_directories(output.parent_path());
  ASSERT_EQ(Run({"scramble", "--key-words", "305419896", input.string(), output.string()}), recordtool::kOk)
      << err_.str();
  EXPECT_NE(ReadFileBytes(output), VectorOf(BytesOf("packaged table")));
  const int32_t words[] = {305419896};
  Encrypter::SetEncryptionKey(ScrambleSettings::KeyFromWords(words));
  AssetReader::SetSecurity(LongArray(), true);
  EXPECT_EQ(VectorOf(AssetReader::GetData(u"tbl.dat")), VectorOf(BytesOf("packaged table")));
}

TEST_F(RecordToolTest, BadCommandLinesAreRefusedWithUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate"},
      {"write", "--data", Data(), "--store", "0"},
      {"write", "--data", Data(), "--store", "zero", "1=x"},
      {"write", "--data", Data(), "--store", "0", "--key-words", "1,,2", "1=x"},
      {"write", "--store", "0", "1=x"},
      {"read", "--data", Data(), "--store", "0"},
      {"scramble", "only-one"},
      {"write", "--bogus", "1"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), recordtool::kUsage) << (args.empty() ? "" : args[0]) << " " << args.size();
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
  // Refused numbers and missing inputs fail without writing anything.
  WriteFileBytes(temp_.Path() / "in", {1});
  EXPECT_EQ(Run({"write", "--data", Data(), "--store", "12", "1=" + (temp_.Path() / "in").string()}),
            recordtool::kFailed);
  EXPECT_EQ(Run({"write", "--data", Data(), "--store", "0", "1=" + (temp_.Path() / "missing").string()}),
            recordtool::kFailed);
  EXPECT_FALSE(fs::exists(RecordFolder()));
}

}  // namespace
}  // namespace storetest

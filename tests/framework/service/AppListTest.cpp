// The maker's app list: its table format, the filters and where the held
// list comes from (package, the scrambled device copy).

#include <gtest/gtest.h>

#include <string>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::GameAppli;
using orvel::OrvelBase;
using orvel::String;

class ListClient final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// Builds a list in the form LoadAppList reads: the date as an integer, then the whole table as one
// string. The order of the two writes is part of the format.
ByteArray ListBytes(int32_t date, const std::string& table) {
  const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(out, date);
  orvel::StreamUtil::WriteString(out, String::FromUtf8(table));
  return out->ToByteArray();
}

// The first line gives a field number for each position, and the rows below follow it. The fifth
// position has number 11, so the 120 in the first row becomes AndPrice.
const std::string kTable =
    "0,1,2,10,11,12\n"
    "101, JA ,Sky One,com.example.one,120,20240101\n"
    "102,en,Sky Two,com.example.two,0,-5\n"
    "103,,Sky Three,com.example.three,0,-1";

TEST(AppList, TheHeaderMapsColumnsToFields) {
  int32_t date = 0;
  const std::vector<GameAppli> list = OrvelBase::LoadAppList(ListBytes(7, kTable), date);
  EXPECT_EQ(date, 7);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Pid, 101);
  EXPECT_EQ(list[0].Language, String(u"ja")) << "trimmed and lower-cased";
  EXPECT_EQ(list[0].Name, String(u"Sky One"));
  EXPECT_EQ(list[0].AndPrice, 120);
  EXPECT_EQ(list[0].AndDate, 20240101);
  EXPECT_EQ(list[1].AndDate, 0) << "dates below -1 become 0";
  EXPECT_EQ(list[2].AndDate, -1);
  EXPECT_EQ(list[0].IOSDate, -1) << "an unlisted column keeps its default";
  EXPECT_TRUE(list[0].IOSId.IsNull());

  // Empty input is no error: it gives an empty list and overwrites the 7 left in date with -1.
  const std::vector<GameAppli> empty = OrvelBase::LoadAppList(ByteArray(0), date);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(date, -1);
}

// A single bad row or column fails the whole load, so a caller never gets a list with some apps
// silently missing.
TEST(AppList, DamagedTablesFailWhole) {
  const char* const cases[] = {
      "0,12\n101",                // a line shorter than a mapped position
      "0,12\n101,soon",          // no number where one is read
      "0,50\n101,1",             // a column outside the table
      "0,1\n101,ja\n",           // a trailing line break leaves a short line
  };
  for (const char* table : cases) {
    SCOPED_TRACE(table);
    int32_t date = 0;
    EXPECT_ANY_THROW(OrvelBase::LoadAppList(ListBytes(1, table), date));
  }
  int32_t date = 0;
  // The date takes four bytes and only two are there.
  EXPECT_ANY_THROW(OrvelBase::LoadAppList(ByteArray{0, 0}, date)) << "cut inside the date";
}

class AppListStoreTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The device copy is stored scrambled, so the key has to be set before a test encodes one or a
    // client reads it.
    orvel::Encrypter::SetEncryptionKey(ByteArray{9, 8, 7, 6});
  }
  testsupport::ConfigSnapshot config_;
};

// The list with the higher date wins: the package has 5, the device copy 9, so the second client
// holds app 201 alone. Each step uses a new client, because a client keeps the list it has loaded.
TEST_F(AppListStoreTest, TheNewerOfThePackageAndTheDeviceCopyIsHeld) {
  Package("Data/applist.txt", testsupport::VectorOf(ListBytes(5, kTable)));
  ListClient client;
  client.LoadAppList();
  EXPECT_EQ(client.GetAppListDate(), 5);

  ByteArray stored = ListBytes(9, "0,1\n201,ja");
  // Encode scrambles the array in place, so stored no longer holds a readable list after this
  // call.
  orvel::Encrypter::Encode(stored);
  orvel::Storage::Write(orvel::Storage::MEDIA_DATAFOLDER, false, String(OrvelBase::APPLIST_FILE), stored);
  ListClient second;
  second.LoadAppList();
  EXPECT_EQ(second.GetAppListDate(), 9);
  ASSERT_EQ(second.GetAppList(false, false).size(), 1u);
  EXPECT_EQ(second.GetAppList(false, false)[0].Pid, 201);

  // A damaged device copy is skipped: the package's list stays.
  orvel::Storage::Write(orvel::Storage::MEDIA_DATAFOLDER, false, String(OrvelBase::APPLIST_FILE), ByteArray{1, 2, 3});
  ListClient third;
  third.LoadAppList();
  EXPECT_EQ(third.GetAppListDate(), 5);
}

// By language, 101 is Japanese and 103 names none, so both pass and the English 102 drops out. By
// release on Android, a date of -1 means not out: 101 with 20240101 and 102 with 0 pass, 103 does
// not.
TEST_F(AppListStoreTest, FiltersByLanguageAndRelease) {
  Package("Data/applist.txt", testsupport::VectorOf(ListBytes(5, kTable)));
  ListClient client;
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  const auto japanese = client.GetAppList(true, false);  // loads the empty list first
  ASSERT_EQ(japanese.size(), 2u);
  EXPECT_EQ(japanese[0].Pid, 101);
  EXPECT_EQ(japanese[1].Pid, 103) << "apps without a language pass";
  Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  const auto released = client.GetAppList(false, true);
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[1].Pid, 102);
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  // The table has no column for Steam, so that date keeps its default of -1 in every row and
  // nothing is out there.
  EXPECT_TRUE(client.GetAppList(false, true).empty());

  // Without column 12 no app is out on Android.
  ByteArray stored = ListBytes(9, "0,1\n201,ja");
  orvel::Encrypter::Encode(stored);
  orvel::Storage::Write(orvel::Storage::MEDIA_DATAFOLDER, false, String(OrvelBase::APPLIST_FILE), stored);
  ListClient other;
  Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  EXPECT_TRUE(other.GetAppList(false, true).empty());
  // The language priority would outlast this test, so it is set back to -1.
  orvel::Language::SetPriorityLanguage(-1);
}

TEST_F(AppListStoreTest, OfflineTheServerIsNotAsked) {
  ListClient client;
  OrvelBase::SetOfflineMode(true);
  // A null result stands for no answer at all, which differs from an empty list.
  EXPECT_TRUE(client.ConnectAppList(0).IsNull());
  OrvelBase::SetOfflineMode(false);
}

}  // namespace

// The system save: defaults, loading older and newer layouts, the writer's
// backup and mirror, the error log and the take data.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/core/AppData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/Bytes.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::ByteArray;
using orvel::Property;
using orvel::RecordStore;
using orvel::String;

class SystemSaveTest : public GameWorld {
 protected:
  // Record r of the system store, loaded into the defaults.
  std::shared_ptr<Property> Record(int32_t r) {
    // Loading over the defaults means a field the record lacks reads as its default instead of
    // being out of range.
    auto p = AppData::NewSystemSave();
    p->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, r));
    return p;
  }
};

TEST_F(SystemSaveTest, DefaultsHoldTheLayout) {
  auto p = AppData::NewSystemSave();
  EXPECT_EQ(p->pros.Length(), 0);
  // The ASSERTs guard the indexed reads below: a table of the wrong length ends the test here.
  ASSERT_EQ(p->ints.Length(), AppData::SYSSAVEI_END);
  EXPECT_EQ(p->lngs.Length(), AppData::SYSSAVEL_END);
  EXPECT_EQ(p->strs.Length(), AppData::SYSSAVES_END);
  ASSERT_EQ(p->bins.Length(), AppData::SYSSAVEB_END);
  // Versions and defaults are written out as plain values, so a changed default shows up here even
  // if every constant still agrees with itself.
  EXPECT_EQ(p->ints[AppData::SYSSAVEI_VER], 211);
  EXPECT_EQ(p->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
  EXPECT_EQ(p->ints[AppData::SYSSAVEI_FRIEND_INVITATION_ID], -1);
  EXPECT_EQ(p->ints[AppData::SYSSAVEI_FRIEND_INVITATION_SEND], 0);
  EXPECT_EQ(p->lngs[AppData::SYSSAVEL_CHALLENGE], 1);
  EXPECT_EQ(p->strs[AppData::SYSSAVES_PLAYSCORE_NAME], String(u"記録がありません"));
  EXPECT_EQ(p->strs[AppData::SYSSAVES_AUTO1_MONEY], String(u"5000"));
  EXPECT_EQ(p->strs[AppData::SYSSAVES_ERROR], String(u""));
  EXPECT_EQ(p->bins[AppData::SYSSAVEB_TAKEDATA].Length(), 0);
}

TEST_F(SystemSaveTest, EmptyStoreLoadsNothingAndKeepsTheSave) {
  AppData& app = App();
  app.InitSystemSaveData();
  auto before = app.sysSave_;
  // An empty argument sends LoadSystem to the store, and with no record there it returns false.
  // Comparing the pointers shows that the save was not even replaced by an equal one.
  EXPECT_FALSE(app.LoadSystem(ByteArray()));
  EXPECT_EQ(app.sysSave_, before);
}

TEST_F(SystemSaveTest, CurrencyFollowsTheLanguageTheSaveIsCreatedIn) {
  AppData& app = App();
  // The currency is chosen inside InitSystemSaveData, so the language has to be set before each
  // call; changing it later would not touch a save already made.
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  app.InitSystemSaveData();
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENCY], 0);
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  app.InitSystemSaveData();
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENCY], 1);
  EXPECT_FALSE(app.sysSave_->strs[AppData::SYSSAVES_TIMEZONE].IsNull());
}

TEST_F(SystemSaveTest, MutedSoundOnAnApPlatformStartsWithoutEffects) {
  AppData& app = App();
  // Both conditions are needed for an effect level of 0: the mute switch and the platform name.
  // The next two blocks drop one condition each and get the usual 5.
  orvel::Config::MUTE_SE = true;
  app.platform_ = u"apollo";
  app.InitSystemSaveData();
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL], 0);
  app.platform_ = u"pixel";
  app.InitSystemSaveData();
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL], 5);
  // MUTE_SE is static, so leaving it false also keeps it from muting the saves of later tests.
  orvel::Config::MUTE_SE = false;
  app.platform_ = u"apollo";
  app.InitSystemSaveData();
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL], 5);
}

TEST_F(SystemSaveTest, ShorterRecordsLoadIntoDefaultsAndLongerOnesAreCut) {
  AppData& app = App();
  // Three ints, no longs, two strings: an older layout.
  Property older(Property::PropertyArray(0), orvel::IntArray{100, 7, 9}, orvel::LongArray(0),
                 orvel::StringArray{String(u"name"), String(u"x")}, sys::Array<ByteArray>(0));
  // Bytes passed in are loaded directly, with no record needed in the store.
  ASSERT_TRUE(app.LoadSystem(older.ToByteArray()));
  EXPECT_EQ(app.sysSave_->ints[0], 100);
  EXPECT_EQ(app.sysSave_->ints[2], 9);
  // Only ints 0 to 2 came from the record. This one, the long and the later string lie past what
  // it held and keep their defaults.
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL], 5);
  EXPECT_EQ(app.sysSave_->lngs[AppData::SYSSAVEL_NET_CHALLENGE], 1);
  EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], String(u"5000"));
  // Forty ints: the four past the layout are dropped.
  orvel::IntArray many(40);
  // Each value carries its own index, so reading 1035 in slot 35 proves that the last kept entry,
  // of 36, was neither shifted nor overwritten.
  for (int32_t i = 0; i < 40; ++i) many[i] = i + 1000;
  Property newer(Property::PropertyArray(0), many, orvel::LongArray(0), orvel::StringArray(0),
                 sys::Array<ByteArray>(0));
  ASSERT_TRUE(app.LoadSystem(newer.ToByteArray()));
  ASSERT_EQ(app.sysSave_->ints.Length(), AppData::SYSSAVEI_END);
  EXPECT_EQ(app.sysSave_->ints[35], 1035);
}

TEST_F(SystemSaveTest, RecordThatDoesNotLoadFailsAndKeepsTheSave) {
  AppData& app = App();
  app.InitSystemSaveData();
  auto before = app.sysSave_;
  // Bytes that cannot be parsed throw, whereas an empty store merely returns false. In both cases
  // the caller still has the save it had before.
  EXPECT_ANY_THROW(app.LoadSystem(testsupport::BytesOf("\x00\x00\x00\x05\x00\x00\x00")));
  EXPECT_EQ(app.sysSave_, before);
}

TEST_F(SystemSaveTest, WriteMirrorsRecordZeroAndBacksUpThePreviousState) {
  AppData& app = App();
  app.InitSystemSaveData();
  app.SetHighScore(111);
  app.SaveSystem();
  app.SetHighScore(222);
  // Before this write replaces record 0, the state it held moves to the backup. So 222 ends up in
  // the main record and the mirror, and 111 in the backup.
  app.SaveSystem();
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE)->lngs[AppData::SYSSAVEL_PLAYSCORE], 222);
  // The mirror is compared byte for byte, which also covers fields that this test never sets.
  EXPECT_EQ(testsupport::VectorOf(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)),
            testsupport::VectorOf(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE_MIRROR)));
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE_BACKUP)->lngs[AppData::SYSSAVEL_PLAYSCORE], 111);
  // Off the device the preference copy is absent.
  EXPECT_TRUE(orvel::OrvelPlugin::GetPreference(u"sys").IsNull());
  // The written record loads back.
  app.sysSave_.reset();
  ASSERT_TRUE(app.LoadSystem(ByteArray()));
  EXPECT_EQ(app.GetHighScore(), 222);
}

// The Android side's preference store, kept in memory behind a recording
// device; keys are stored as the plug-in prefixes them.
class RecordingPreferences {
 public:
  // The handler keeps a pointer to this object, so an instance must stay where it was built.
  // device_ is declared after values and therefore destroyed first, which means the handler is
  // gone before the map it writes to.
  RecordingPreferences() {
    device_->Handle(kUtility, "putPreference", [this](const orvel::JavaArgs& a) {
      // The bytes are cloned so that the stored copy stays as it was at the call, even if the
      // caller reuses its buffer. A second put under the same key replaces the first.
      values[std::get<String>(a.at(0)).ToUtf8()] = std::get<ByteArray>(a.at(1)).Clone();
      return orvel::JavaValue();
    });
  }
  // The stored copy whose key ends with that name; none when absent.
  ByteArray Find(const std::string& name) const {
    // The size check has to come first, because the subtraction would wrap around for a key
    // shorter than the name. If several keys share the ending, the first in key order is returned.
    for (const auto& [k, v] : values)
      if (k.size() >= name.size() && k.compare(k.size() - name.size(), name.size(), name) == 0) return v;
    return ByteArray();
  }
  std::map<std::string, ByteArray> values;

 private:
  static constexpr const char* kUtility = "orvel.android.plugin.Utility";
  testsupport::ScopedAndroid device_;
};

TEST_F(SystemSaveTest, OnTheDeviceThePreferenceCopyMatchesRecordZero) {
  // The recording device must be in place before SaveSystem runs, or the preference write would
  // not reach it.
  RecordingPreferences prefs;
  AppData& app = App();
  app.InitSystemSaveData();
  app.SetHighScore(5);
  app.SaveSystem();
  const ByteArray sys = prefs.Find("sys");
  ASSERT_FALSE(sys.IsNull());
  EXPECT_EQ(testsupport::VectorOf(sys), testsupport::VectorOf(RecordStore::ReadRecord(0, AppData::RSSYS_SYSSAVE)));
}

TEST_F(SystemSaveTest, DamagedRecordZeroKeepsTheOldBackup) {
  AppData& app = App();
  app.InitSystemSaveData();
  app.SetHighScore(1);
  app.SaveSystem();
  app.SetHighScore(2);
  app.SaveSystem();  // record 2 holds score 1
  // Damage record 0: its checksum no longer matches.
  const auto path = temp_.Path() / "data" / "rs" / "0000";
  auto bytes = testsupport::ReadFileBytes(path);
  // The test alters byte 9, so the file must hold at least ten bytes.
  ASSERT_GT(bytes.size(), 10u);
  // XOR with 0xFF flips every bit, so the byte is certain to change whatever it was.
  bytes[9] ^= 0xFF;
  testsupport::WriteFileBytes(path, bytes);
  app.SetHighScore(3);
  app.SaveSystem();
  // Copying record 0 as usual would have overwritten the last good backup with damaged data. The
  // backup therefore stays at score 1, while the main record and its mirror both take the new 3.
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE_BACKUP)->lngs[AppData::SYSSAVEL_PLAYSCORE], 1);
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE)->lngs[AppData::SYSSAVEL_PLAYSCORE], 3);
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE_MIRROR)->lngs[AppData::SYSSAVEL_PLAYSCORE], 3);
}

TEST_F(SystemSaveTest, ErrorLogKeepsItsLastCharactersAndIsSaved) {
  AppData& app = App();
  app.InitSystemSaveData();
  app.AddErrorLog(String(std::u16string(10000, u'a')));
  // The second entry is exactly 300 characters, one b and 299 c. Cutting from the front therefore
  // leaves the b 300 places from the end, with part of the first entry still ahead of it.
  app.AddErrorLog(String(u"b") + String(std::u16string(299, u'c')));
  const String log = app.sysSave_->strs[AppData::SYSSAVES_ERROR];
  ASSERT_EQ(log.Length(), AppData::ERROR_LOG_MAX);
  EXPECT_EQ(log[AppData::ERROR_LOG_MAX - 300], u'b');
  EXPECT_EQ(log[0], u'a');
  // AddErrorLog writes the system save itself; the test never calls SaveSystem.
  EXPECT_EQ(Record(AppData::RSSYS_SYSSAVE)->strs[AppData::SYSSAVES_ERROR], log);
}

TEST_F(SystemSaveTest, ErrorLogCutKeepsSurrogatePairsWhole) {
  AppData& app = App();
  app.InitSystemSaveData();
  // A pair whose first half falls just outside the kept characters.
  std::u16string text = u"\xD83D\xDE00";
  // The text is one unit over the limit: 2 for the pair plus ERROR_LOG_MAX - 1. A plain cut would
  // drop the first half and leave the second alone at the start, so that half goes too and the log
  // ends up one short of the limit.
  text += std::u16string(AppData::ERROR_LOG_MAX - 1, u'x');
  app.AddErrorLog(String(text));
  const String log = app.sysSave_->strs[AppData::SYSSAVES_ERROR];
  EXPECT_EQ(log.Length(), AppData::ERROR_LOG_MAX - 1);
  EXPECT_EQ(log[0], u'x');
}

TEST_F(SystemSaveTest, FailedLogSaveKeepsTheTextInMemory) {
  AppData& app = App();
  app.InitSystemSaveData();
  // Resetting the store and clearing the data path makes the save inside AddErrorLog fail. Logging
  // an error must not raise another, and the text stays available for a later save.
  orvel::RecordStore::ResetForTest();
  orvel::IApplication::SetDataPath(String());
  EXPECT_NO_THROW(app.AddErrorLog(u"lost?"));
  EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_ERROR], String(u"lost?"));
}

TEST_F(SystemSaveTest, TakeDataRecordsTheEndingOnce) {
  AppData& app = App();
  app.InitSystemSaveData();
  app.InitTakeData();
  EXPECT_FALSE(app.takeEnding_);
  // Updating without an ending writes nothing, so the stored array stays empty instead of holding
  // a 0.
  app.UpdateTakeData(false);
  EXPECT_FALSE(app.takeEnding_);
  EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_TAKEDATA].Length(), 0);
  app.UpdateTakeData(true);
  const ByteArray first = app.sysSave_->bins[AppData::SYSSAVEB_TAKEDATA];
  app.UpdateTakeData(true);
  // The second call must leave the very same array in place, not an equal new one: once the ending
  // is recorded there is nothing more to write.
  EXPECT_TRUE(ReferenceEquals(first, app.sysSave_->bins[AppData::SYSSAVEB_TAKEDATA]));
  EXPECT_EQ(testsupport::VectorOf(first), (std::vector<uint8_t>{1}));
  app.SaveSystem();
  // The flag is cleared by hand so that the final check depends on the stored byte. LoadSystem
  // brings the array back, and InitTakeData then sets the flag from it, so the two must run in
  // this order.
  app.takeEnding_ = false;
  ASSERT_TRUE(app.LoadSystem(ByteArray()));
  app.InitTakeData();
  EXPECT_TRUE(app.takeEnding_);
}

}  // namespace
}  // namespace gametest

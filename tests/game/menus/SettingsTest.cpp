// The system screens: the settings' rows turned round by left and right
// (a turned-over row for the vibration), the system save written when they
// are left, the manual's pages, and the manual save whose message tells how
// its files went, a failed one leaving the game as it was.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubFormSettings.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/RecordingAndroid.h"

namespace gametest {
namespace {

// Fails the rename of one file into place, as a full disk would.
class FailingRenameIo : public orvel::FileIo {
 public:
  explicit FailingRenameIo(std::string file) : file_(std::move(file)) {}
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (to.filename() == file_) orvel::FileIo::ThrowErrno(ENOSPC, "cannot rename", to);
    orvel::FileIo::Rename(from, to);
  }

 private:
  std::string file_;
};

class SystemScreens : public ScreenTable {
 protected:
  void TearDown() override {
    orvel::FileIo::Install(nullptr);
    orvel::SaveWriter::Instance().AwaitIdle();
    ScreenTable::TearDown();
  }
  static std::string FileOf(int32_t record) {
    return std::filesystem::path(orvel::RecordStore::GetFileName(AppData::RS_SYSTEM, record).ToUtf8())
        .filename()
        .string();
  }
  static std::shared_ptr<orvel::Property> Stored(int32_t record) {
    auto stored = record == AppData::RSSYS_SYSSAVE ? AppData::NewSystemSave() : AppData::NewGameSave();
    stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, record));
    return stored;
  }
  // One frame with every key of keys clicked in it.
  void PressTogether(const std::vector<int32_t>& keys) {
    for (const int32_t key : keys) Canvas::GetInstance().KeyClick(key);
    Frame();
    Frame();
  }
};

// The volume and mute a sound row sets on its channel; a row that writes
// nothing leaves the channel's own values (kUntouched, heard).
constexpr int32_t kUntouched = 7;
struct Channel {
  int32_t volume;
  bool muted;
  bool operator==(const Channel&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Channel& c) {
    return os << "volume " << c.volume << (c.muted ? ", muted" : "");
  }
};

TEST_F(SystemScreens, LeftAndRightTurnTheFocusedSettingRoundAndStoreItsValue) {
  constexpr Channel kKept{kUntouched, false};
  const struct Case {
    const char* name;
    int32_t row;
    int32_t stored;
    std::vector<int32_t> keys;
    int32_t after;
    Channel music, sounds;
    size_t vibrations;
  } cases[] = {
      {"music 5, right: none, muted", SubForm::CONFIG_BGM, 5, {Canvas::KEY_RIGHT}, 0, {0, true}, kKept, 0},
      {"music none, left: 5", SubForm::CONFIG_BGM, 0, {Canvas::KEY_LEFT}, 5, {5 * 51, false}, kKept, 0},
      {"sounds 2, right: 3", SubForm::CONFIG_SE, 2, {Canvas::KEY_RIGHT}, 3, kKept, {3 * 51, false}, 0},
      {"sounds 1, left: none, muted", SubForm::CONFIG_SE, 1, {Canvas::KEY_LEFT}, 0, kKept, {0, true}, 0},
      {"sounds 3, left and right together: unchanged, nothing written", SubForm::CONFIG_SE, 3,
       {Canvas::KEY_LEFT, Canvas::KEY_RIGHT}, 3, kKept, kKept, 0},
      {"vibration shown off (stored 0), right: on, stored 1, one buzz", SubForm::CONFIG_VIB, 0, {Canvas::KEY_RIGHT}, 1,
       kKept, kKept, 1},
      {"vibration shown on (stored 1), left: off, stored 0, no buzz", SubForm::CONFIG_VIB, 1, {Canvas::KEY_LEFT}, 0,
       kKept, kKept, 0},
  };
  const int32_t slots[] = {AppData::SYSSAVEI_BGM_LEVEL, AppData::SYSSAVEI_SE_LEVEL, AppData::SYSSAVEI_VIBRATION};
  const auto player = orvel::SoundPlayer::GetInstance();
  ASSERT_TRUE(player);
  const auto channel = [&player](int32_t type) { return Channel{player->GetVolume(type), player->IsMute(type)}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ints = App().sysSave_->ints;
    ints[slots[c.row]] = c.stored;
    std::vector<int32_t> before;
    for (const int32_t slot : slots) before.push_back(ints[slot]);
    for (const int32_t type : {orvel::SoundPlayer::TYPE_BGM, orvel::SoundPlayer::TYPE_SE}) {
      player->SetVolume(type, kUntouched);
      player->SetMute(type, false);
    }
    const auto form = Open(SubForm::TYPE_CONFIG);
    for (int32_t i = 0; i < c.row; ++i) Tap(Canvas::KEY_DOWN);
    ASSERT_EQ(form->select_, c.row);
    {
      // The vibration starts on the device when the frame's update ends.
      testsupport::ScopedAndroid device;
      PressTogether(c.keys);
      game::FormManager::GetInstance().Execute();
      const auto buzzes = device->CallsOf("vibrator");
      ASSERT_EQ(buzzes.size(), c.vibrations);
      if (c.vibrations > 0) {
        EXPECT_EQ(testsupport::ArgsText(buzzes[0].args), "[0 50]") << "at once, for 50 ms";
      }
    }
    EXPECT_EQ(ints[slots[c.row]], c.after);
    for (int32_t row = 0; row < SubForm::CONFIG_ROWS; ++row) {
      if (row == c.row) continue;
      EXPECT_EQ(ints[slots[row]], before[static_cast<size_t>(row)]) << "row " << row;
    }
    EXPECT_EQ(channel(orvel::SoundPlayer::TYPE_BGM), c.music) << "music";
    EXPECT_EQ(channel(orvel::SoundPlayer::TYPE_SE), c.sounds) << "sounds";
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(form));
  }
}

TEST_F(SystemScreens, TheVibrationRowShowsTheStoredValueTurnedOver) {
  using Settings = SubForm::Settings;
  EXPECT_EQ(std::u16string(SubForm::CONFIG_VALUE_NAMES[SubForm::CONFIG_VIB][Settings::ShownValue(SubForm::CONFIG_VIB, 1)]),
            u"有効");
  EXPECT_EQ(std::u16string(SubForm::CONFIG_VALUE_NAMES[SubForm::CONFIG_VIB][Settings::ShownValue(SubForm::CONFIG_VIB, 0)]),
            u"無効");
  EXPECT_EQ(Settings::ShownValue(SubForm::CONFIG_BGM, 4), 4) << "the sound rows show what they store";
}

TEST_F(SystemScreens, UpAndDownMoveTheFocusRoundTheThreeRows) {
  const auto form = Open(SubForm::TYPE_CONFIG);
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->select_, SubForm::CONFIG_VIB);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, SubForm::CONFIG_BGM);
}

TEST_F(SystemScreens, SettingsLeftWhileTheSystemSaveCannotBeWrittenStillCloseAndStayInEffect) {
  App().sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL] = 2;
  const int32_t storedBefore = Stored(AppData::RSSYS_SYSSAVE)->ints[AppData::SYSSAVEI_SE_LEVEL];
  const auto form = Open(SubForm::TYPE_CONFIG);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_RIGHT);
  orvel::FileIo::Install(std::make_shared<FailingRenameIo>(FileOf(AppData::RSSYS_SYSSAVE)));
  EXPECT_TRUE(PressLabel("戻る"));
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  EXPECT_FALSE(OnStack(form)) << "the settings close";
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL], 3) << "the new level stays in effect";
  EXPECT_EQ(Stored(AppData::RSSYS_SYSSAVE)->ints[AppData::SYSSAVEI_SE_LEVEL], storedBefore);
  EXPECT_NO_THROW(orvel::SaveWriter::Instance().RaiseFailure()) << "the failure was only logged";
  // The next system save takes the level.
  App().SaveSystem();
  EXPECT_EQ(Stored(AppData::RSSYS_SYSSAVE)->ints[AppData::SYSSAVEI_SE_LEVEL], 3);
}

TEST_F(SystemScreens, TheManualPagesRoundBothWaysAndShowsEachPagesText) {
  const auto& texts = App().manualTexts_;
  ASSERT_GE(texts.Length(), 2) << "the content has manual pages";
  const int32_t last = texts.Length() - 1;
  const auto form = Open(SubForm::TYPE_MANUAL);
  ASSERT_TRUE(form->textLay_);
  EXPECT_EQ(form->textLay_->GetText(), texts[0]);
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, last) << "left from the first page: the last";
  EXPECT_EQ(form->textLay_->GetText(), texts[last]);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, 0) << "right from the last page: the first";
  EXPECT_EQ(form->textLay_->GetText(), texts[0]);
  // Up and down choose only on the first page; later they leave the choice.
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(form->page_, 1);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, 0);
}

TEST_F(SystemScreens, TheFailureMessageKeepsTheErrorTextAsItStands) {
  // A tab or a placeholder inside the error is text, not an argument.
  EXPECT_EQ(SubForm::Settings::SaveFailedText(12, String(u"disk\tfull <0> <1>")).ToUtf8(),
            "セーブに失敗しました【12】disk\tfull <0> <1>");
}

TEST_F(SystemScreens, AFailedManualSaveIsReportedAsAFailureAndLeavesTheGameAsItWas) {
  const struct Case {
    const char* name;
    int32_t failing;  // the record whose file cannot be put in place
    bool recordIn;    // the game's record went in before the failure
  } cases[] = {
      {"the game's record", AppData::RSSYS_SAVE1, false},
      {"the system save behind it", AppData::RSSYS_SYSSAVE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData& app = App();
    const int64_t storedMoney = Stored(AppData::RSSYS_SAVE1)->lngs[AppData::SAVEL_MONEY];
    const int64_t money = storedMoney + 1234;
    app.save_->lngs[AppData::SAVEL_MONEY] = money;
    const String summary = app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY];
    const auto form = Open(SubForm::TYPE_SAVE);
    orvel::FileIo::Install(std::make_shared<FailingRenameIo>(FileOf(c.failing)));
    // A frame update holds the save lock: the save of a frame.
    app.Lock();
    Frame();
    Frame();
    app.Unlock();
    orvel::SaveWriter::Instance().AwaitIdle();
    orvel::FileIo::Install(nullptr);
    const std::string text = form->GetText().ToUtf8();
    EXPECT_EQ(text.rfind("セーブに失敗しました【", 0), 0u) << text;
    EXPECT_NE(text.find("cannot rename"), std::string::npos) << "the error's text: " << text;
    EXPECT_EQ(form->saveState_, 2);
    EXPECT_NO_THROW(orvel::SaveWriter::Instance().RaiseFailure()) << "the failure is the screen's, reported once";
    // Nothing the player holds is lost: the game in play keeps its money,
    // and the store holds the old game or the new one whole.
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], money);
    EXPECT_EQ(Stored(AppData::RSSYS_SAVE1)->lngs[AppData::SAVEL_MONEY], c.recordIn ? money : storedMoney);
    if (!c.recordIn) {
      EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], summary) << "the slot summary is put back";
    }
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    // Once the disk takes it, the next save writes the game.
    const auto again = Open(SubForm::TYPE_SAVE);
    app.Lock();
    Frame();
    Frame();
    app.Unlock();
    EXPECT_EQ(again->GetText().ToUtf8(), "ゲームセーブ完了");
    EXPECT_EQ(Stored(AppData::RSSYS_SAVE1)->lngs[AppData::SAVEL_MONEY], money);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(again));
  }
}

}  // namespace
}  // namespace gametest

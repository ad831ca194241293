// The boot screen: the system save and its fallbacks, the record store, the
// fixed logic steps, the watchdog, the error dialog, the loader over a set of
// packaged files and the worker from the boot to the title screen.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "engine/render/RenderDevice.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/forms/DialogForm.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "framework/io/net/ConnectionException.h"
#include "game/boot/SpForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/data/CampaignData.h"
#include "game/menus/SubForm.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScreenPixels.h"
// the random player's details and the line-up screen
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/MyLineup.h"
#include "game/online/MyMigration.h"
#include "tests/support/game/OnlineKit.h"

#include "tests/game/boot/BootFormTestPeer.h"

namespace gametest {
namespace {

using game::AppData;
using game::BootForm;
using game::BootFormTestPeer;
using game::FormManager;
using orvel::Dialog;
using orvel::RecordStore;
using orvel::String;

// --- the system save --------------------------------------------------------------

class BootSave : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    App();
    RecordStore::CreateRecordStore();
  }
  // A system save whose error log names it.
  static sys::ByteArray SaveNamed(const char* name) {
    auto save = AppData::NewSystemSave();
    save->strs[AppData::SYSSAVES_ERROR] = String::FromUtf8(name);
    return save->ToByteArray();
  }
  // A record whose checksum holds but which no system save reads.
  static sys::ByteArray Damaged() { return sys::ByteArray{1, 2, 3}; }
  String Loaded() { return App().sysSave_->strs[AppData::SYSSAVES_ERROR]; }

  BootForm boot_;
};

TEST_F(BootSave, AnEmptyStoreGetsSixRecordsAndAFreshSaveOnTheFirstStart) {
  BootFormTestPeer::LoadSystemSave(boot_);
  EXPECT_TRUE(boot_.IsFirstBoot());
  auto store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
  EXPECT_EQ(store->GetNumRecords(), 6);
  // The fresh save was written as record 0 and reads back.
  auto stored = AppData::NewSystemSave();
  stored->Load(store->ReadRecord(AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
}

TEST_F(BootSave, AStoreWithFewerRecordsIsFilledUpToSix) {
  RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, SaveNamed("zero"));
  BootFormTestPeer::LoadSystemSave(boot_);
  EXPECT_FALSE(boot_.IsFirstBoot());
  EXPECT_EQ(Loaded(), String(u"zero"));
  EXPECT_EQ(RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->GetNumRecords(), 6);
}

// A damaged record 0 falls back to record 4, the preference "sys" (kept
// nowhere off the device) and record 2, in that order; the first that loads
// is written back as record 0.
TEST_F(BootSave, ADamagedRecordZeroFallsBackToTheFirstCopyThatLoads) {
  struct Case {
    const char* name;
    bool mirrorGood, backupGood;
    const char* expected;  // null: a fresh save
  };
  const Case cases[] = {
      {"mirror good", true, true, "four"},
      {"mirror damaged", false, true, "two"},
      {"both damaged", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, Damaged());
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE_MIRROR,
                             c.mirrorGood ? SaveNamed("four") : Damaged());
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE_BACKUP,
                             c.backupGood ? SaveNamed("two") : Damaged());
    BootForm boot;
    BootFormTestPeer::LoadSystemSave(boot);
    EXPECT_FALSE(boot.IsFirstBoot());
    const sys::ByteArray zero = RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE);
    auto stored = AppData::NewSystemSave();
    ASSERT_NO_THROW(stored->Load(zero));
    if (c.expected != nullptr) {
      EXPECT_EQ(Loaded(), String::FromUtf8(c.expected));
      EXPECT_EQ(stored->strs[AppData::SYSSAVES_ERROR], String::FromUtf8(c.expected));
    } else {
      EXPECT_EQ(Loaded(), AppData::NewSystemSave()->strs[AppData::SYSSAVES_ERROR]);
      EXPECT_EQ(stored->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
    }
  }
}

// A game saved before the slot summary existed, or whose system save is
// lost: the summary's date becomes 0 when record 1, its backup 3 or its
// mirror 5 holds anything, so that the continue falls back to it and no new
// game is offered over it.
TEST_F(BootSave, TheSaveDateIsRepairedWhenAGameRecordHoldsData) {
  struct Case {
    const char* name;
    int record;  // -1: none
    bool systemSave;
    int32_t expected;
  };
  const Case cases[] = {
      {"no game", -1, true, -1},
      {"record 1", AppData::RSSYS_SAVE1, true, 0},
      {"record 3", AppData::RSSYS_SAVE_BACKUP, true, 0},
      {"record 5", AppData::RSSYS_SAVE_MIRROR, true, 0},
      {"record 5 alone, records 0 to 4 gone", AppData::RSSYS_SAVE_MIRROR, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->RemoveAllRecord();
    if (c.systemSave) RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, SaveNamed("zero"));
    if (c.record >= 0) RecordStore::WriteRecord(AppData::RS_SYSTEM, c.record, sys::ByteArray{9, 9});
    BootForm boot;
    BootFormTestPeer::LoadSystemSave(boot);
    EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], c.expected);
  }
}

// --- the logic steps, the watchdog and the animation ------------------------------

TEST_F(BootSave, AnUpdateRunsOneStepPer50MsAndAtMost20DroppingTheRest) {
  struct Case {
    int64_t elapsed;
    int32_t steps;
    int64_t advanced;
  };
  const Case cases[] = {{49, 0, 0}, {120, 2, 100}, {1000, 20, 1000}, {1049, 20, 1000}, {1050, 20, 1050}, {5000, 20, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    BootForm boot;
    BootFormTestPeer::OldUpdateTime(boot) = 10'000;
    const int32_t before = BootFormTestPeer::Loop(boot);
    EXPECT_EQ(BootFormTestPeer::RunSteps(boot, 10'000 + c.elapsed), c.steps);
    EXPECT_EQ(BootFormTestPeer::Loop(boot) - before, c.steps);
    EXPECT_EQ(BootFormTestPeer::OldUpdateTime(boot), 10'000 + c.advanced);
  }
}

TEST_F(BootSave, TheWatchdogFiresAfter90SecondsWithoutProgressOutsideJapanese) {
  struct Case {
    int32_t language;
    int64_t quiet;
    bool fires;
  };
  const Case cases[] = {{orvel::Language::ENGLISH, 89'999, false},
                        {orvel::Language::ENGLISH, 90'000, true},
                        {orvel::Language::JAPANESE, 500'000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.quiet));
    orvel::Language::SetPriorityLanguage(c.language);
    BootForm::timeout_ = false;
    game::SpForm::bootTimedOut_ = false;
    BootForm boot;
    boot.ChangeState(BootForm::STATE_LOAD);
    BootFormTestPeer::SetErrLine(boot, 217);
    BootFormTestPeer::Rearm(boot, 100'000);
    BootFormTestPeer::Check(boot, 100'000 + c.quiet);
    EXPECT_EQ(boot.GetState(), c.fires ? BootForm::STATE_ERROR : BootForm::STATE_LOAD);
    EXPECT_EQ(BootForm::timeout_.load(), c.fires);
    // The support report of this process marks the time-out.
    EXPECT_EQ(game::SpForm::bootTimedOut_.load(), c.fires);
    if (c.fires) {
      EXPECT_EQ(boot.GetError(), String(u"Process has timed out."));
      EXPECT_EQ(boot.GetErrLine(), 217);
    }
  }
  BootForm::timeout_ = false;
  game::SpForm::bootTimedOut_ = false;
}

TEST_F(BootSave, ACompletedTransferOnTheTitleSetsTheProgramsBootOnItsShortRoad) {
  AppData& app = AppData::GetInstance();
  const auto kept = app.frmBoot_;
  const auto boot = std::make_shared<BootForm>();
  app.frmBoot_ = boot;
  ASSERT_TRUE(game::MyMigration::RebootHook);
  EXPECT_FALSE(boot->migrationReboot_.load());
  game::MyMigration::RebootHook();
  EXPECT_TRUE(boot->migrationReboot_.load());
  // Without a boot screen of the program the hook changes nothing.
  app.frmBoot_ = nullptr;
  game::MyMigration::RebootHook();
  app.frmBoot_ = kept;
}

TEST_F(BootSave, AnyMoveOfTheStepCodeOrTheProgressRearmsTheWatchdog) {
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  BootForm boot;
  boot.ChangeState(BootForm::STATE_LOAD);
  BootFormTestPeer::Rearm(boot, 100'000);
  BootFormTestPeer::SetErrLine(boot, 230);
  BootFormTestPeer::Rearm(boot, 150'000);
  BootFormTestPeer::Check(boot, 239'999);
  EXPECT_EQ(boot.GetState(), BootForm::STATE_LOAD);
  BootFormTestPeer::SetProgress(boot, 35, 5);
  BootFormTestPeer::Rearm(boot, 200'000);
  BootFormTestPeer::Check(boot, 289'999);
  EXPECT_EQ(boot.GetState(), BootForm::STATE_LOAD);
  BootFormTestPeer::Check(boot, 290'000);
  EXPECT_EQ(boot.GetState(), BootForm::STATE_ERROR);
  BootForm::timeout_ = false;
}

TEST_F(BootSave, TheAircraftTaxisTowardsTheProgressByAFifthOfTheGapBetweenOneAndFive) {
  BootForm boot;
  boot.ChangeState(BootForm::STATE_LOAD);
  EXPECT_EQ(BootFormTestPeer::AirplaneX(boot), -20);
  // The target of 34 of 35 is 136: the first steps move by the most, 5.
  BootFormTestPeer::SetProgress(boot, 35, 34);
  BootFormTestPeer::Step(boot);
  EXPECT_EQ(BootFormTestPeer::AirplaneX(boot), -15);
  for (int i = 0; i < 200; ++i) BootFormTestPeer::Step(boot);
  // It ends on the target; the character beside it stops at 20.
  EXPECT_EQ(BootFormTestPeer::AirplaneX(boot), 136);
  EXPECT_EQ(BootFormTestPeer::YarrowX(boot), 20);
  // Before any progress total the aircraft stands.
  BootForm idle;
  idle.ChangeState(BootForm::STATE_LOAD);
  BootFormTestPeer::Step(idle);
  EXPECT_EQ(BootFormTestPeer::AirplaneX(idle), -20);
}

// --- the error state --------------------------------------------------------------

class BootError : public BootSave {
 protected:
  void SetUp() override {
    BootSave::SetUp();
    BootFormTestPeer::LoadSystemSave(boot_);
    orvel::Config::GUI_DIALOG = true;
    // The in-game dialogs open on the game's form stack.
    FormManager::GetInstance();
  }
  void TearDown() override {
    if (auto dialog = Dialog::Current()) dialog->Finish();
    BootSave::TearDown();
  }
  // Shows the failed boot's dialog and takes its first choice, the report.
  static void ChooseTheReport(BootForm& boot) {
    BootFormTestPeer::UpdateError(boot);
    FormManager& forms = FormManager::GetInstance();
    auto dialog = std::dynamic_pointer_cast<orvel::DialogForm>(forms.GetTopForm());
    ASSERT_NE(dialog, nullptr);
    dialog->SetSelect(0);
    dialog->Decide();
    for (int i = 0; i < 5 && Dialog::Current(); ++i) forms.Execute();
  }
};

TEST_F(BootError, TheMessageShowsTheStepCodeAndLineBreaksForBrMarks) {
  struct Case {
    const char* name;
    int32_t saveDate;
    int32_t type;
    const char* text;
  };
  const Case cases[] = {
      {"a game was saved", 20250101, Dialog::DIALOG_INFO, "Host down<br>retry\nｴﾗｰｺｰﾄﾞ(22)"},
      {"no game saved", -1, Dialog::DIALOG_YESNO,
       "Host down\nretry\nｴﾗｰｺｰﾄﾞ(22)\n問題解決の為にエラー情報を送信して頂けませんか？\n（※個人情報は送信されません）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = c.saveDate;
    BootForm boot;
    BootFormTestPeer::SetErrLine(boot, 22);
    BootFormTestPeer::Fail(boot, sys::IOException(u"refused"), u"Host down<br>retry");
    EXPECT_EQ(boot.GetState(), BootForm::STATE_ERROR);
    BootFormTestPeer::UpdateError(boot);
    auto dialog = Dialog::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetType(), c.type);
    EXPECT_EQ(dialog->GetTitle(), String(u"ｴﾗｰ"));
    std::string expected = c.text;
    // Every "<br>" of the message becomes a line break.
    size_t br;
    while ((br = expected.find("<br>")) != std::string::npos) expected.replace(br, 4, "\n");
    EXPECT_EQ(dialog->GetText().ToUtf8(), expected);
    // One dialog per error state.
    BootFormTestPeer::UpdateError(boot);
    EXPECT_EQ(Dialog::Current(), dialog);
    dialog->Finish();
  }
}

TEST_F(BootError, AYesBeforeAnySaveLogsTheFailureAndOpensTheSupportScreen) {
  App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = -1;
  App().sysSave_->strs[AppData::SYSSAVES_ERROR] = u"";
  // The last failed request's address carries a query (a key, the time
  // stamp): the log keeps the address without it.
  static testsupport::LoopbackServer server;
  const std::string address = server.Url("/hello");
  try {
    orvel::Http::Connect(String::FromUtf8(address + "?key=secret"), orvel::ByteArray(), true);
  } catch (const std::exception&) {
    // "hello world" is no "OK" answer: the request fails and is recorded.
  }
  ASSERT_TRUE(orvel::Http::GetErrorUrl().Contains(u"key=secret"));
  BootForm boot;
  BootFormTestPeer::SetErrLine(boot, 203);
  BootFormTestPeer::Fail(boot, orvel::IllegalFileException(u"com.dat: the packaged resource is missing"),
                         u"読み込みに失敗しました。");
  ChooseTheReport(boot);
  const std::string log = App().sysSave_->strs[AppData::SYSSAVES_ERROR].ToUtf8();
  EXPECT_NE(log.find("ｴﾗｰｺｰﾄﾞ:203\n"), std::string::npos) << log;
  EXPECT_NE(log.find("e:"), std::string::npos) << log;
  EXPECT_NE(log.find("com.dat: the packaged resource is missing"), std::string::npos) << log;
  // The scheme follows the configuration; host, port and path stay, the
  // query goes.
  const std::string hostAndPath = address.substr(address.find("://"));
  const size_t line = log.find("http_utl:");
  ASSERT_NE(line, std::string::npos) << log;
  const std::string logged = log.substr(line, log.find('\n', line) - line);
  EXPECT_TRUE(logged.ends_with(hostAndPath)) << logged;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  auto support = std::dynamic_pointer_cast<game::SpForm>(FormManager::GetInstance().GetTopForm());
  ASSERT_NE(support, nullptr);
  EXPECT_TRUE(support->IsBootFailed());
}

// --- the loading box ------------------------------------------------------------------

class BootBox : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    content_.Write();
    App();
    boot_ = std::make_shared<BootForm>();
    BootFormTestPeer::LoadBootPacks(*boot_);
    // On top, so the box draws.
    FormManager::GetInstance().Push(boot_);
    boot_->ChangeState(BootForm::STATE_LOAD);
  }
  void TearDown() override {
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    BootWorld::TearDown();
  }
  // The bar's top row lies 23 below the text position (42, 60).
  static bool BarAt(int32_t x) {
    const auto p = testsupport::ScreenAt(x, 60 + 23);
    return p.r == 255 && p.g == 25 && p.b == 48;
  }

  orvel::Graphics g_;
  std::shared_ptr<BootForm> boot_;
};

TEST_F(BootBox, TheBarGrowsWithTheProgressAndKeepsToItsEightyPixels) {
  struct Case {
    int32_t cnt, num, width;
  };
  // 0 of 45 draws none, 36 of 45 draws 64, and a count past the total (the
  // service start counting beyond its share) stops at 80.
  for (const Case c : {Case{0, 45, 0}, Case{36, 45, 64}, Case{45, 45, 80}, Case{90, 45, 80}}) {
    SCOPED_TRACE(std::to_string(c.cnt) + " of " + std::to_string(c.num));
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    BootFormTestPeer::LoadBox(*boot_, g_, u"", c.cnt, c.num);
    EXPECT_EQ(BarAt(42), c.width > 0);
    if (c.width > 0) {
      EXPECT_TRUE(BarAt(42 + c.width - 1));
    }
    EXPECT_FALSE(BarAt(42 + c.width));
  }
}

TEST_F(BootBox, TheBoxIsCentredOnTheGameSurfaceInGameUnitsAtAnyScale) {
  // 480 x 680 pixels at scale 200 is a 240 x 340 game surface: the screen's
  // 240 x 240 square starts 50 units down, wherever the pixels lie.
  game::GameView& view = game::GameView::GetInstance();
  view.SetScaleRatio(200);
  view.SetSize(480, 680);
  BootFormTestPeer::SetProgress(*boot_, 35, 45);
  boot_->Draw(g_);
  const auto barAt = [](int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    return p.r == 255 && p.g == 25 && p.b == 48;
  };
  EXPECT_TRUE(barAt(42, 50 + 60 + 23));
  EXPECT_TRUE(barAt(42 + 79, 50 + 60 + 23));
  EXPECT_FALSE(barAt(42 + 120, 220 + 60 + 23));
}

TEST_F(BootBox, TimeUnderAnotherScreenNeverCountsTowardsTheWatchdog) {
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  const int64_t start = clock_->NowMillis();
  BootFormTestPeer::Rearm(*boot_, start);
  // The terms window stands on top for 100 s while the screen is drawn.
  FormManager::GetInstance().Push(std::make_shared<game::SubForm>(game::SubForm::TYPE_KIYAKU));
  clock_->Advance(100'000);
  boot_->Draw(g_);
  BootFormTestPeer::Check(*boot_, start + 100'000 + 89'999);
  EXPECT_EQ(boot_->GetState(), BootForm::STATE_LOAD);
  BootFormTestPeer::Check(*boot_, start + 100'000 + 90'000);
  EXPECT_EQ(boot_->GetState(), BootForm::STATE_ERROR);
  BootForm::timeout_ = false;
}

TEST_F(BootBox, ABootPackWithoutABankTheScreenDrawsFailsNamingIt) {
  content_.archives["load"] = PackWithBanks({0, 1, 2, 3, 10, 11});
  content_.Write();
  BootForm boot;
  try {
    BootFormTestPeer::LoadBootPacks(boot);
    FAIL() << "the pack was taken";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(sys::ExceptionText(e).ToUtf8().find("load.dat: no sprite bank 12"), std::string::npos);
  }
}

// --- the debug import of a packaged game save ----------------------------------------

class BootSaveImport : public BootSave {
 protected:
  void TearDown() override {
    orvel::Config::DEBUG = false;
    BootSave::TearDown();
  }
  // A game save in week 2 of month 4 of year 3, with 12345 money, by "Wing".
  static sys::ByteArray GameSave() {
    auto save = AppData::NewGameSave();
    save->ints[AppData::SAVEI_YEAR] = 3;
    save->ints[AppData::SAVEI_MONTH] = 4;
    save->ints[AppData::SAVEI_WEEK] = 2;
    save->lngs[AppData::SAVEL_MONEY] = 12345;
    save->strs[AppData::SAVES_NAME] = String(u"Wing");
    return save->ToByteArray();
  }
  void Package(const sys::ByteArray& bytes) {
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "save.bin", testsupport::VectorOf(bytes));
  }
  sys::ByteArray Record1() { return RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1); }
  // The slot summary as stored in record 0: "date money name".
  std::string StoredSummary() {
    auto stored = AppData::NewSystemSave();
    stored->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
    const auto text = [](const String& s) { return s.IsNull() ? std::string("null") : s.ToUtf8(); };
    return std::to_string(stored->ints[AppData::SYSSAVEI_SAVE1_DATE]) + " " +
           text(stored->strs[AppData::SYSSAVES_SAVE1_MONEY]) + " " + text(stored->strs[AppData::SYSSAVES_SAVE1_NAME]);
  }
  void ExpectFreshStart() {
    BootFormTestPeer::LoadSystemSave(boot_);
    EXPECT_TRUE(boot_.IsFirstBoot());
    const sys::ByteArray record = Record1();
    EXPECT_TRUE(record.IsNull() || record.Length() == 0);
    EXPECT_EQ(StoredSummary(), FreshSummary());
  }
  std::string FreshSummary() {
    auto fresh = AppData::NewSystemSave();
    const auto text = [](const String& s) { return s.IsNull() ? std::string("null") : s.ToUtf8(); };
    return std::to_string(fresh->ints[AppData::SYSSAVEI_SAVE1_DATE]) + " " +
           text(fresh->strs[AppData::SYSSAVES_SAVE1_MONEY]) + " " + text(fresh->strs[AppData::SYSSAVES_SAVE1_NAME]);
  }
};

TEST_F(BootSaveImport, ADebugFirstStartTakesThePackagedSaveAsSlotOneWithItsSummary) {
  orvel::Config::DEBUG = true;
  const sys::ByteArray save = GameSave();
  Package(save);
  BootFormTestPeer::LoadSystemSave(boot_);
  EXPECT_TRUE(boot_.IsFirstBoot());
  EXPECT_EQ(testsupport::VectorOf(Record1()), testsupport::VectorOf(save));
  EXPECT_EQ(StoredSummary(), "30402 12345 Wing");
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], 30402);
}

TEST_F(BootSaveImport, AReleaseBuildIgnoresThePackagedSave) {
  Package(GameSave());
  ExpectFreshStart();
}

TEST_F(BootSaveImport, ADebugBuildWithoutThePackagedSaveStartsFresh) {
  orvel::Config::DEBUG = true;
  ExpectFreshStart();
}

TEST_F(BootSaveImport, APackagedSaveThatDoesNotReadLeavesTheSummaryFresh) {
  orvel::Config::DEBUG = true;
  Package(sys::ByteArray{1, 2, 3});
  ASSERT_NO_THROW(BootFormTestPeer::LoadSystemSave(boot_));
  EXPECT_TRUE(boot_.IsFirstBoot());
  // The record is taken as it stands before it is read: slot 1 holds the
  // shipped bytes, which the title's own recovery then meets.
  EXPECT_EQ(testsupport::VectorOf(Record1()), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(StoredSummary(), FreshSummary());
}

}  // namespace
}  // namespace gametest

// The pending service work of the system save: a data transfer's state.
namespace gametest {
namespace {

using orvel::OrvelBase;

// A service client already logged in, at the loopback server.
using TransferClient = servicetest::LoggedInClient<>;

class BootTransferState : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    App().InitSystemSaveData();
    RecordStore::CreateRecordStore();
    orvel::Property& sys = *App().sysSave_;
    sys.ints[AppData::SYSSAVEI_MIGRATION_STATE] = 0;
    sys.strs[AppData::SYSSAVES_MIGRATION_CODE] = u"Abc123";
  }
  void TearDown() override {
    OrvelBase::SetInstance(nullptr);
    orvel::ScrambleSettings::ResetForTest();
    orvel::ClockTime::ResetForTest();
    BootWorld::TearDown();
  }
  void Online() {
    orvel::ScrambleSettings::SetQueryKey(sys::ByteArray{0x42, 0x24});
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    orvel::Config::POST_MARK = false;
    OrvelBase::SetOfflineMode(false);
    OrvelBase::SetInstance(std::make_shared<TransferClient>(server_.Url("/")));
  }
  int Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  static int32_t StoredState() {
    auto stored = AppData::NewSystemSave();
    stored->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
    return stored->ints[AppData::SYSSAVEI_MIGRATION_STATE];
  }

  testsupport::ConfigSnapshot config_;
  std::mutex mutex_;
  int asked_ = 0;
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Get(R"(/android/gm\d+/cgi/migration\.php)", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++asked_;
      res.set_content("OK\n3", "application/octet-stream");
    });
  }};
};

TEST_F(BootTransferState, APendingTransferTakesTheServicesStateAndIsSaved) {
  Online();
  BootForm boot;
  BootFormTestPeer::RunSavedServiceWork(boot);
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE], 3);
  EXPECT_EQ(StoredState(), 3);
}

TEST_F(BootTransferState, OfflineAPendingTransferEndsWithoutARequest) {
  OrvelBase::SetOfflineMode(true);
  BootForm boot;
  BootFormTestPeer::RunSavedServiceWork(boot);
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE], -1);
  EXPECT_EQ(StoredState(), -1);
}


// --- the maker's app list -------------------------------------------------------------

// A client whose list is the packaged one; its saves do nothing.
class AppListClient final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

class BootAppList : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    App().gameData_ = sys::Array<std::shared_ptr<game::GameData>>(0);
  }
  void TearDown() override {
    OrvelBase::SetInstance(nullptr);
    BootWorld::TearDown();
  }
  // The packaged list of apps, each released on Android: product number and
  // language code.
  void PackageApps(const std::vector<std::pair<std::string, std::string>>& apps) {
    std::string table = "0,1,2,10,11,12";
    for (const auto& [pid, language] : apps) {
      table += "\n" + pid + "," + language + ",App " + pid + ",com.example.a" + pid + ",120,20240101";
    }
    const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(out, 1);
    orvel::StreamUtil::WriteString(out, String::FromUtf8(table));
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "applist.txt",
                                testsupport::VectorOf(out->ToByteArray()));
    OrvelBase::SetInstance(std::make_shared<AppListClient>());
  }
  testsupport::ConfigSnapshot config_;
  BootForm boot_;
};

TEST_F(BootAppList, EachAppIsPlacedAtItsProductNumberTimesTenPlusItsLanguage) {
  PackageApps({{"501", "ja"}, {"502", "en"}});
  BootFormTestPeer::RunAppList(boot_);
  const auto& games = App().gameData_;
  ASSERT_EQ(games.Length(), 5022);
  ASSERT_TRUE(games[5010]);
  EXPECT_EQ(games[5010]->pid_, 501);
  EXPECT_EQ(games[5010]->language_, 0);
  EXPECT_EQ(games[5010]->package_, String(u"com.example.a501"));
  EXPECT_EQ(games[5010]->price_, 120);
  ASSERT_TRUE(games[5021]);
  EXPECT_EQ(games[5021]->language_, 1);
}

// A record id past the largest the tables hold (or past an int) would fail
// the whole boot: such an app is left out and the others are kept.
TEST_F(BootAppList, AnAppWhoseRecordIdIsOutOfRangeIsLeftOutAndTheBootGoesOn) {
  const struct {
    const char* pid;
    const char* language;
  } cases[] = {
      {"6554", "ja"},        // 65540: the first id past the largest
      {"7000", "en"},        // 70001
      {"2147483647", "ja"},  // the largest int: its id passes an int
      {"-1", "en"},          // a negative id
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pid);
    App().gameData_ = sys::Array<std::shared_ptr<game::GameData>>(0);
    PackageApps({{"501", "ja"}, {c.pid, c.language}, {"6553", "en"}});
    ASSERT_NO_THROW(BootFormTestPeer::RunAppList(boot_));
    const auto& games = App().gameData_;
    ASSERT_EQ(games.Length(), 65532) << "6553 in English is the largest id kept";
    ASSERT_TRUE(games[5010]);
    ASSERT_TRUE(games[65531]);
    EXPECT_EQ(games[65531]->pid_, 6553);
    int32_t kept = 0;
    for (int32_t i = 0; i < games.Length(); ++i) {
      if (games[i]) ++kept;
    }
    EXPECT_EQ(kept, 2);
  }
}

// --- the random player's details and the line-up screen ----------------------------

class BootServiceSteps : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    App().InitSystemSaveData();
    online_ = std::make_unique<gametest::OnlineScope>();
    game::FriendForm::ResetFriendInfoForTest();
    game::MyFriend::GetInstance().SetFriendName(u"Ace");
    gametest::Answer("friend/friend_random.php", "OK\n8|Rin|1|0|0");
    ASSERT_TRUE(game::MyFriend::GetInstance().UpdateRandomFriend());
  }
  void TearDown() override {
    game::FriendForm::ResetFriendInfoForTest();
    game::MyLineup::InstallForTest(nullptr);
    online_.reset();
    BootWorld::TearDown();
  }
  std::unique_ptr<gametest::OnlineScope> online_;
  BootForm boot_;
};

TEST_F(BootServiceSteps, TheRandomPlayersDetailsAreRefreshedAndAFailureIsIgnored) {
  gametest::AnswerTable("gamedata.php", "t_gamedata_chal",
                        "OK\n" + gametest::GameDataRow(8, {{"s_info", "T"}, {"rank", "6"}}));
  BootFormTestPeer::RunRandomFriendInfo(boot_);
  const auto info = game::FriendForm::GetFriendInfo(8);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->Rank, 6);
  game::FriendForm::ResetFriendInfoForTest();
  gametest::AnswerTable("gamedata.php", "t_gamedata_chal", "NG\n5\ndown");
  EXPECT_NO_THROW(BootFormTestPeer::RunRandomFriendInfo(boot_));
  EXPECT_FALSE(game::FriendForm::GetFriendInfo(8).has_value());
}

TEST_F(BootServiceSteps, WithoutADrawnEntryNoLineupScreenIsShown) {
  auto lineup = std::make_shared<game::MyLineup>();
  game::MyLineup::InstallForTest(lineup);
  const int32_t forms = FormManager::GetInstance().GetFormsNum();
  BootFormTestPeer::RunLineup(boot_);  // no packaged line-up: nothing to show
  EXPECT_FALSE(lineup->CheckShowableLineup());
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), forms);
}

// --- the status of the failure in the support report ------------------------------------

TEST_F(BootError, TheSupportReportOfAFailedConnectionCarriesItsStatus) {
  App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = -1;
  orvel::Http::ResetForTest();
  BootForm boot;
  BootFormTestPeer::Fail(boot, orvel::ConnectionException(), u"通信エラーが発生しました");
  ChooseTheReport(boot);
  FormManager& forms = FormManager::GetInstance();
  auto support = std::dynamic_pointer_cast<game::SpForm>(forms.GetTopForm());
  ASSERT_NE(support, nullptr);
  EXPECT_TRUE(support->GetReportText().ToUtf8().ends_with("was thrown.,-1")) << support->GetReportText().ToUtf8();
}

}  // namespace
}  // namespace gametest

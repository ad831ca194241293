// Two devices move one game through the service stand-in with the
// migration screen: A sends its records 0 and 1 and locks, polling every
// 10 seconds; B enters the code (or takes the one A's studio account
// linked), writes both records and restarts through the boot's short path
// as A's player; A's next poll learns the transfer was taken, and the code
// reads nothing afterwards. A receive whose store fails keeps B's own game
// and leaves the code to read again.
//
// Both devices live in one process: each is a service hub of its own with
// its own login, and the record store and the migration record hold the
// device the test acts as.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/skybase/ServiceProfile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/service/Migration.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/menus/SubForm.h"
#include "game/online/InputPanel.h"
#include "game/online/LoginForm.h"
#include "game/online/MigrationData.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "game/online/OrvelService.h"
#include "framework/io/store/FileIo.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/support/game/ServiceProfileKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Server.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::MigrationForm;
using game::MyMigration;
using orvel::ByteArray;
using orvel::Canvas;
using orvel::Migration;
using orvel::RecordStore;
using orvel::String;


class Host final : public game::MyFormBase {
 public:
  Host() : MyFormBase(99) {}
};

std::vector<uint8_t> Vec(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.Data(), a.Data() + a.Length());
}

class MigrationTwoDevice : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    StartOnGameDialogs();
    orvel::Http::ResetForTest();
    standin::Settings settings;
    settings.profileFolder = temp_.Path() / "standin";
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<standin::Server>(std::move(settings), standin::ServiceScripts());
    const auto profile = app::ReadServiceProfile(server_->GetProfile().caFile.parent_path() / standin::kProfileFile);
    ASSERT_TRUE(profile.has_value());
    game::MyConfig::UseServiceProfile(*profile);
    content_.Write();
    App().InitSystemSaveData();
    MigrationForm::migrationReboot_ = false;
    MyMigration::GetInstance().Init();
    freshRecord_ = MyMigration::GetInstance().Write();
  }
  void TearDown() override {
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
    EndOnGameDialogs();
    game::OrvelService::InstallForTest(nullptr);
    orvel::OrvelBase::SetInstance(nullptr);
    MyMigration::ResetForTest();
    MigrationForm::migrationReboot_ = false;
    BootWorld::TearDown();
    server_.reset();
  }

  // The game now runs as this device: its hub (each device's own service
  // client) is the service.
  static void Become(const std::shared_ptr<game::OrvelService>& hub) {
    game::OrvelService::InstallForTest(hub);
    orvel::OrvelBase::SetInstance(hub);
  }
  std::shared_ptr<game::OrvelService> NewDevice() {
    // As the boot starts it: the hosts of the stand-in's profile, no record.
    auto hub = std::make_shared<game::OrvelService>();
    Become(hub);
    hub->Init(211, game::MyConfig::SERVICE_HOST_DEVELOP.Get(), game::MyConfig::SERVICE_HOST_PUBLIC.Get(), ByteArray(), 2);
    EXPECT_TRUE(hub->ConnectLogin(true, false));
    return hub;
  }
  // The device's records 0 and 1: a system save past the terms with the
  // team's name, and a game save with that money.
  static void WriteRecords(const char16_t* team, int64_t money) {
    AppData& app = AppData::GetInstance();
    app.InitSystemSaveData();
    app.sysSave_->ints[AppData::SYSSAVEI_VER] = 211;
    app.sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    app.sysSave_->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 20240101;
    app.sysSave_->strs[AppData::SYSSAVES_TEAM_NAME] = String(team);
    app.SaveSystem();
    SaveFixture f;
    f.money = money;
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, f.Write());
  }
  static ByteArray Record(int32_t id) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, id); }

  // Frames until done() holds; the worker's hand-overs to the UI thread
  // are served meanwhile.
  bool RunUntil(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { Frame(); });
  }
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : FormManager::GetInstance().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }
  static std::shared_ptr<orvel::FormBase> Top() { return FormManager::GetInstance().GetTopForm(); }
  // A menu pushed and updated until its first worker (if any) is done.
  std::shared_ptr<MigrationForm> OpenMenu() {
    auto menu = MigrationForm::CreateMigration();
    FormManager::GetInstance().Push(menu);
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_TRUE(RunUntil([&] { return Top() == menu && menu->GetThreadState() == MigrationForm::THSTATE_NONE; }));
    return menu;
  }
  // One update of form with the key pressed in it.
  static void Press(orvel::FormBase& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    canvas.DecideKeyState();
    form.Update();
    canvas.KeyUp(key);
    canvas.DecideKeyState();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::string TopDialogText() {
    const auto top = std::dynamic_pointer_cast<game::SubForm>(Top());
    return top && top->type_ == game::SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }

  // A sends its records from the menu: the send question answered yes.
  // Gives the code.
  std::string Send() {
    auto menu = OpenMenu();
    Press(*menu, Canvas::KEY_SELECT);
    EXPECT_EQ(TopDialogText(), "ゲームデータの移行を始めます");
    std::dynamic_pointer_cast<game::SubForm>(Top())->Pop(0);  // はい
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_TRUE(RunUntil([&] { return !InStack(menu); })) << "a sent transfer closes the menu";
    return MyMigration::GetInstance().GetCode().ToUtf8();
  }
  // One update of the lock hook on the host; a state screen it opened runs
  // until it closed. Whether one was opened.
  bool PollStep(const std::shared_ptr<Host>& host) {
    MyMigration::GetInstance().Update(*host);
    FormManager::GetInstance().ExecuteInitAndFinish();
    if (Top() == host) return false;
    const auto screen = Top();
    EXPECT_TRUE(RunUntil([&] { return !InStack(screen); })) << "the one-step screen closes";
    return true;
  }
  // B's receive ran: the boot takes over, after the completion notice.
  bool BootReachesTheTitle() {
    return RunUntil([this] {
      const auto dialog = std::dynamic_pointer_cast<orvel::DialogForm>(Top());
      if (dialog) dialog->Decide();
      return Top() == AppData::GetInstance().frmTitle_;
    });
  }
  game::BootForm& Boot() { return dynamic_cast<game::BootForm&>(*AppData::GetInstance().frmBoot_); }

  ServiceProfileSettings settings_;
  std::shared_ptr<testsupport::PacedClock> paced_ = std::make_shared<testsupport::PacedClock>();
  sys::ScopedClock scopedPaced_{paced_};
  std::unique_ptr<standin::Server> server_;
  ByteArray freshRecord_;
};

TEST_F(MigrationTwoDevice, TheCodeMovesBothRecordsOnceAndTheSenderLearnsItWasTaken) {
  // Device A: its records go out and the device locks.
  auto a = NewDevice();
  const std::string aUser = a->GetUserId().ToUtf8();
  WriteRecords(u"Alpha", 4321);
  const ByteArray sentGame = Record(AppData::RSSYS_SAVE1);
  const std::string code = Send();
  ASSERT_EQ(code.size(), 12u) << code;
  EXPECT_EQ(MyMigration::GetInstance().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), 0);
  EXPECT_TRUE(Migration::IsMigrationStarted());
  auto host = std::make_shared<Host>();
  FormManager::GetInstance().Push(host);
  FormManager::GetInstance().ExecuteInitAndFinish();
  // The stand-in's and the client's sleeps would move time past the
  // boundary between these steps.
  paced_->DriveFrom(std::this_thread::get_id());
  EXPECT_FALSE(MyMigration::GetInstance().Update(*host)) << "the locked form does not run";
  paced_->Advance(10000);
  EXPECT_FALSE(PollStep(host)) << "no poll before more than 10 s";
  paced_->Advance(1);
  ASSERT_TRUE(PollStep(host));
  paced_->DriveFrom(std::thread::id());
  EXPECT_EQ(MyMigration::GetInstance().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), 0) << "still waiting";
  const ByteArray aRecord = MyMigration::GetInstance().Write();
  FormManager::GetInstance().RemoveAllForms();
  FormManager::GetInstance().ExecuteInitAndFinish();

  // Device B: records of its own, then the code typed in the code panel.
  auto b = NewDevice();
  ASSERT_NE(b->GetUserId().ToUtf8(), aUser);
  MyMigration::GetInstance().Load(freshRecord_);
  WriteRecords(u"Bravo", 7);
  auto menu = OpenMenu();
  Press(*menu, Canvas::KEY_DOWN);
  Press(*menu, Canvas::KEY_SELECT);
  const auto panel = menu->GetCodePanel();
  ASSERT_NE(panel, nullptr) << "without an account link the code panel opens at once";
  panel->txtBox->SetText(String::FromUtf8(code));
  panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
  ASSERT_TRUE(BootReachesTheTitle());
  EXPECT_EQ(Vec(Record(AppData::RSSYS_SAVE1)), Vec(sentGame)) << "A's game save";
  EXPECT_EQ(AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Alpha"));
  EXPECT_TRUE(MigrationForm::GetMigrationReboot());
  EXPECT_EQ(Boot().GetLoadMax(), 30) << "the boot's short path: only the service work";
  EXPECT_FALSE(Boot().migrationReboot_);
  EXPECT_EQ(b->GetUserId().ToUtf8(), aUser) << "B plays on as A's player";
  EXPECT_TRUE(b->IsLogin());

  // Device A's next poll: the transfer was taken.
  FormManager::GetInstance().RemoveAllForms();
  FormManager::GetInstance().ExecuteInitAndFinish();
  Become(a);
  MyMigration::GetInstance().Load(aRecord);
  FormManager::GetInstance().Push(host);
  FormManager::GetInstance().ExecuteInitAndFinish();
  paced_->Advance(10001);
  ASSERT_TRUE(PollStep(host));
  EXPECT_EQ(MyMigration::GetInstance().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), 1);
  EXPECT_TRUE(Migration::IsMigrationStarted()) << "A stays locked: its data lives on B";

  // The code is spent: a receive with it shows the service's refusal and
  // writes nothing.
  Become(b);
  MyMigration::GetInstance().Load(freshRecord_);
  FormManager::GetInstance().RemoveAllForms();
  FormManager::GetInstance().ExecuteInitAndFinish();
  const ByteArray before = Record(AppData::RSSYS_SYSSAVE);
  MigrationForm::migrationReboot_ = false;
  auto again = OpenMenu();
  again->ThreadStart(MigrationForm::THMODE_MIG_READ, String::FromUtf8(code));
  ASSERT_TRUE(RunUntil([&] { return TopDialogText() != "(none)"; }));
  EXPECT_EQ(TopDialogText(), "データコードが見つかりません");
  EXPECT_FALSE(MigrationForm::GetMigrationReboot());
  EXPECT_EQ(Vec(Record(AppData::RSSYS_SYSSAVE)), Vec(before));
}

// The studio account links A's code; B, signed in to the same account,
// is offered that data. Only the dialog's own "はい" restores it: going
// back, "いいえ" and "ｺｰﾄﾞ入力" start nothing (the last opens the code
// panel).
TEST_F(MigrationTwoDevice, TheAccountsLinkedDataIsRestoredOnlyByItsYesButton) {
  engine::PreferenceStore::SetString(game::LoginForm::PREF_USROBJID, u"account-0042");
  auto a = NewDevice();
  const std::string aUser = a->GetUserId().ToUtf8();
  WriteRecords(u"Alpha", 4321);
  const ByteArray sentGame = Record(AppData::RSSYS_SAVE1);
  const std::string code = Send();
  ASSERT_EQ(code.size(), 12u);

  auto b = NewDevice();
  MyMigration::GetInstance().Load(freshRecord_);
  WriteRecords(u"Bravo", 7);
  const ByteArray ownGame = Record(AppData::RSSYS_SAVE1);
  auto menu = OpenMenu();
  ASSERT_EQ(menu->GetAccountCode().ToUtf8(), code) << "the account look-up ran at once and the service confirmed it";
  EXPECT_GE(menu->GetAccountTimeStamp(), 1);
  Press(*menu, Canvas::KEY_DOWN);
  // The question's buttons: "ｺｰﾄﾞ入力", "いいえ", "はい".
  auto ask = [&]() -> std::shared_ptr<orvel::DialogForm> {
    Press(*menu, Canvas::KEY_SELECT);
    auto dialog = std::dynamic_pointer_cast<orvel::DialogForm>(Top());
    EXPECT_NE(dialog, nullptr);
    if (dialog) {
      EXPECT_EQ(dialog->GetTitle().ToUtf8(), "データ受信");
    }
    return dialog;
  };
  const struct {
    const char* name;
    int32_t rights;  // -1: the back key
    bool panel;
  } answers[] = {
      {"back", -1, false},
      {"いいえ", 1, false},
      {"ｺｰﾄﾞ入力", 0, true},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    auto dialog = ask();
    ASSERT_NE(dialog, nullptr);
    if (answer.rights < 0) {
      dialog->Back();
    } else {
      for (int32_t i = 0; i < answer.rights; ++i) Press(*dialog, Canvas::KEY_RIGHT);
      Press(*dialog, Canvas::KEY_SELECT);
    }
    // The dialog's next update closes it and hands its answer over.
    dialog->Update();
    FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_FALSE(InStack(dialog));
    EXPECT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_NONE) << "no restore";
    EXPECT_EQ(menu->GetCodePanel() != nullptr, answer.panel);
    // Off the device a text entry ends at once with nothing entered.
    ASSERT_TRUE(RunUntil([&] { return Top() == menu && menu->GetCodePanel() == nullptr; }));
    EXPECT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_NONE);
    EXPECT_EQ(Vec(Record(AppData::RSSYS_SAVE1)), Vec(ownGame));
  }

  // The menu opened again offers the linked data again; its "はい" restores.
  FormManager::GetInstance().RemoveAllForms();
  FormManager::GetInstance().ExecuteInitAndFinish();
  menu = OpenMenu();
  ASSERT_EQ(menu->GetAccountCode().ToUtf8(), code);
  Press(*menu, Canvas::KEY_DOWN);
  auto dialog = ask();
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, Canvas::KEY_RIGHT);
  Press(*dialog, Canvas::KEY_RIGHT);
  Press(*dialog, Canvas::KEY_SELECT);  // はい
  ASSERT_TRUE(BootReachesTheTitle());
  EXPECT_EQ(Vec(Record(AppData::RSSYS_SAVE1)), Vec(sentGame));
  EXPECT_EQ(b->GetUserId().ToUtf8(), aUser);
  EXPECT_FALSE(game::LoginForm::IsLogined()) << "the account link is reset after a received transfer";
}

// A receive whose store fails at its n-th file operation, for each n in
// turn: the failure is shown, the device keeps its own game, the transfer
// is not completed (the code still reads), and once a receive writes
// through, the boot and the title load the received game.
TEST_F(MigrationTwoDevice, AReceiveWhoseStoreFailsKeepsTheOwnGameAndTheCodeUntilOneWritesThrough) {
  NewDevice();
  WriteRecords(u"Alpha", 4321);
  const ByteArray sentGame = Record(AppData::RSSYS_SAVE1);
  const std::string code = Send();
  ASSERT_EQ(code.size(), 12u);

  NewDevice();
  MyMigration::GetInstance().Load(freshRecord_);
  WriteRecords(u"Bravo", 7);
  const ByteArray ownGame = Record(AppData::RSSYS_SAVE1);
  auto menu = OpenMenu();
  int32_t failures = 0;
  for (size_t step = 0;; ++step) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 100u);
    const auto io = testsupport::StoppingIo::AtStep(step, testsupport::StoppingIo::How::Fail);
    orvel::FileIo::Install(io);
    menu->ThreadStart(MigrationForm::THMODE_MIG_READ, String::FromUtf8(code));
    const bool ended = testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                              [this] { app_.ExecuteUIMethods(); });
    orvel::FileIo::Install(nullptr);
    ASSERT_TRUE(ended);
    menu->Update();
    FormManager::GetInstance().ExecuteInitAndFinish();
    // A failure past the point where both records stand written still
    // ends in the received game.
    if (MigrationForm::GetMigrationReboot()) break;
    ASSERT_TRUE(io->Stopped()) << "a receive that wrote through reboots";
    ++failures;
    EXPECT_EQ(TopDialogText(), "エラーが発生しました");
    EXPECT_EQ(Vec(Record(AppData::RSSYS_SAVE1)), Vec(ownGame));
    EXPECT_EQ(AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Bravo"));
    std::dynamic_pointer_cast<game::SubForm>(Top())->Pop(0);
    FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_EQ(Top(), menu);
  }
  EXPECT_GE(failures, 4) << "both records and their copies are written";
  ASSERT_TRUE(BootReachesTheTitle());
  EXPECT_EQ(Vec(Record(AppData::RSSYS_SAVE1)), Vec(sentGame));
  EXPECT_EQ(AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Alpha"));
}

}  // namespace
}  // namespace gametest

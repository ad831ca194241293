// The data-transfer screen against a loopback service: one-step screens
// close after their answer whatever it was, state answers move the record
// (and clear the force flag unless they answer 0), a sent transfer keeps
// its code, and a received one is checked whole, written and reboots to the
// boot screen; a bad payload writes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/service/Migration.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/InputPanel.h"
#include "game/online/MigrationData.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "game/online/OrvelAccountConnect.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::MigrationForm;
using game::MyMigration;
using orvel::ByteArray;
using orvel::Canvas;
using orvel::Migration;
using orvel::RecordStore;
using orvel::String;

// The payload's bytes: int32 big-endian length, then the bytes.
std::string Pieces(const std::vector<ByteArray>& pieces) {
  // A null array is written as length -1 with no bytes and an empty one as length 0, so the two
  // stay distinct. The bytes 01 02 03 come out as 00 00 00 03 01 02 03. The loop bound tests for
  // null again, so Length is not asked of a null array.
  std::string out;
  for (const ByteArray& p : pieces) {
    out += gametest::Int32(p.IsNull() ? -1 : p.Length());
    for (int32_t i = 0; i < (p.IsNull() ? 0 : p.Length()); ++i) out += static_cast<char>(p[i]);
  }
  return out;
}

// Starts with a record store but no saved records, so a test that needs something to send calls
// WriteRecords first. The failed start in the sending test depends on this.
class MigrationScreen : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    MyMigration::ResetForTest();
    App().InitSystemSaveData();
    RecordStore::CreateRecordStore();
    // A static flag that would outlive the test, and a received transfer sets it; it is therefore
    // cleared on both sides of each test.
    MigrationForm::migrationReboot_ = false;
  }
  void TearDown() override {
    // The current panel is static too. A test that stops halfway with the code panel open must not
    // hand it to the next one.
    orvel::panel::FepPanel::ResetForTest();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    MyMigration::ResetForTest();
    MigrationForm::migrationReboot_ = false;
    online_.reset();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static Migration& Record() { return MyMigration::GetInstance(); }
  // Pushes the screen and updates it until its worker's answer was handled.
  void Run(const std::shared_ptr<MigrationForm>& form) {
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    // The wait is for NONE, not just for the end of RUN: a finished worker leaves a success or
    // failure state that form->Update has to handle, so Update belongs inside the loop. A menu
    // that has started no worker is at NONE already. ASSERT_TRUE leaves this helper and not the
    // calling test, which goes on after a timeout with the failure recorded.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return form->GetThreadState() == MigrationForm::THSTATE_NONE; }, [&] {
      app_.ExecuteUIMethods();
      form->Update();
      Forms().ExecuteInitAndFinish();
    }));
  }
  // Searches the whole stack and not just its top, because a screen that stays open after an error
  // has the message dialog lying over it.
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : Forms().GetForms()) {
      if (f == form) return true;
    }
    return false;
  }
  // Gives "(none)" for an empty stack, for another kind of form and for a SubForm that is not a
  // dialog, so a dialog with an empty text can still be told from no dialog.
  static std::string TopDialog() {
    const auto top = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
    return top && top->type_ == game::SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }
  // Writes the two records that make up a transfer: the system save and the fixture's save at
  // index 1. The sending test counts these two as pieces of the uploaded body.
  static void WriteRecords() {
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, AppData::NewSystemSave()->ToByteArray());
    SaveFixture f;
    RecordStore::WriteRecord(AppData::RS_SYSTEM, 1, f.Write());
  }

  std::unique_ptr<gametest::OnlineScope> online_;
};

// An answer is lines of text: OK with a value, or NG with a number and a message. Of "NG, 5, no
// such code" the dialog shows the third line alone. The screen itself is gone in both cases, so
// the message has to stand without it.
TEST_F(MigrationScreen, AOneStepScreenClosesAfterItsAnswerWhateverItWas) {
  struct Case {
    const char* what;
    std::string answer;
    std::string dialog;
  } cases[] = {
      {"answered", "OK\n-1", "(none)"},
      {"a service error", "NG\n5\nno such code", "no such code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::Answer("migration.php", c.answer);
    auto form = MigrationForm::CreateMigrationThread(MigrationForm::THMODE_MIG_CANCEL, u"ABC123");
    Run(form);
    EXPECT_FALSE(InStack(form));
    EXPECT_EQ(TopDialog(), c.dialog);
    // Empties the stack, so that TopDialog cannot report a dialog left by the case before.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_EQ(servicetest::PlainValue(gametest::Requests().back().query, "mode"), "cancel");
}

// The answer is first compared with the stored state. From -1 to 0 the state moves and the flag
// stays 1; from 0 to 1 the state moves and the flag drops to 0; 1 against 1 leaves even the flag
// at 1, although the answer is not 0.
TEST_F(MigrationScreen, AStateAnswerOfZeroKeepsTheForceFlagAndOthersClearIt) {
  struct Case {
    int32_t before, answer;
    int32_t state, force;
  } cases[] = {{-1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Record().SetInt(Migration::MIGSAVEI_MIGRATION_STATE, c.before);
    Record().SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, 1);
    gametest::Answer("migration.php", "OK\n" + std::to_string(c.answer));
    // Taken after the two SetInt calls, so the difference counts the screen's own saves. The step
    // from 0 to 1 changes both the state and the flag, yet is expected to save once.
    const int saves = online_->hub->saves;
    Run(MigrationForm::CreateMigrationThread(MigrationForm::THMODE_MIG_STATE, u"ABC123"));
    EXPECT_EQ(Record().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), c.state);
    EXPECT_EQ(Record().GetInt(Migration::MIGSAVEI_FORCE_MIGRATION), c.force);
    EXPECT_EQ(online_->hub->saves, saves + (c.before == c.answer ? 0 : 1)) << "an equal answer changes nothing";
  }
  // A failed poll is silent.
  gametest::Answer("migration.php", "NG\n5\ndown");
  Run(MigrationForm::CreateMigrationThread(MigrationForm::THMODE_MIG_STATE, u"ABC123"));
  // The same form of NG answer gives a dialog on the cancel screen above; the poll runs unasked
  // and must not interrupt the player.
  EXPECT_EQ(TopDialog(), "(none)");
}

TEST_F(MigrationScreen, ASentTransferKeepsItsCodeAndAFailedStartClearsTheForceFlag) {
  auto menu = MigrationForm::CreateMigration();
  Forms().Push(menu);
  Forms().ExecuteInitAndFinish();
  // Nothing to send yet: the start fails before any request.
  Record().SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, 1);
  // A menu starts no worker by itself, so the test starts it here, past the question the menu
  // would ask. The wait then ends as soon as RUN is over, and the single Update after it handles
  // the result.
  menu->ThreadStart(MigrationForm::THMODE_MIG_START, String());
  ASSERT_TRUE(testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  menu->Update();
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Record().GetInt(Migration::MIGSAVEI_FORCE_MIGRATION), 0);
  EXPECT_EQ(TopDialog(), "送るゲームデータがありません") << "the reason, not a general error";
  // After a failure the menu stays open under the message; after the successful send further down
  // it is expected to be gone.
  EXPECT_TRUE(InStack(menu));
  EXPECT_TRUE(gametest::Requests().empty());
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  WriteRecords();
  gametest::AnswerMode("migration.php", "start", "OK\nABC123");
  auto sender = MigrationForm::CreateMigration();
  Forms().Push(sender);
  Forms().ExecuteInitAndFinish();
  sender->ThreadStart(MigrationForm::THMODE_MIG_START, String());
  ASSERT_TRUE(testsupport::SpinUntil([&] { return sender->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  sender->Update();
  Forms().ExecuteInitAndFinish();
  // State 0 with a stored code is what the lock tests set up by hand, so a successful send leaves
  // the forms locked.
  EXPECT_EQ(Record().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), 0);
  EXPECT_EQ(Record().GetCode(), String(u"ABC123"));
  EXPECT_FALSE(InStack(sender));
  // The payload went up whole: both records.
  const auto requests = gametest::Requests();
  ASSERT_EQ(requests.size(), 1u) << "no account is linked: nothing else is sent";
  // ReadPieces takes the body apart again into length-prefixed pieces: one for the system save,
  // one for the other record.
  EXPECT_EQ(game::MigrationData::ReadPieces(testsupport::BytesOf(requests[0].body)).size(), 2u);
}

// The worker clears the labels while it runs; a failure the menu shows no
// message for (the state poll, the account look-up) gives them back, so the
// menu can still be left with back.
TEST_F(MigrationScreen, AFailureWithoutAMessageGivesTheMenuItsLabelsBack) {
  // An ordinary menu is used for the poll mode on purpose. A one-step screen would close after its
  // failure and leave no labels to compare.
  auto menu = MigrationForm::CreateMigration();
  Run(menu);
  const String back = menu->GetRightSoftLabel();
  // Without this the last comparison would also hold for a menu that never had a label, empty
  // against empty.
  ASSERT_FALSE(String::IsNullOrEmpty(back)) << "the menu has its back label";
  // Nothing answers the poll: it fails.
  menu->ThreadStart(MigrationForm::THMODE_MIG_STATE, String(u"ABCDEFGHJKLM"));
  // Read before the wait begins, so the labels have to be cleared by the time ThreadStart returns.
  EXPECT_TRUE(String::IsNullOrEmpty(menu->GetRightSoftLabel())) << "cleared while the worker runs";
  ASSERT_TRUE(testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  ASSERT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_FAILURE);
  menu->Update();
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetTopForm(), menu) << "no message";
  EXPECT_EQ(menu->GetRightSoftLabel(), back);
}

TEST_F(MigrationScreen, TheSendQuestionClosedWithBackSendsNothingAndTheMenuAsksAgain) {
  auto menu = MigrationForm::CreateMigration();
  Run(menu);
  Canvas& canvas = Canvas::GetInstance();
  // One full key stroke as a form sees it. Update has to fall between the first DecideKeyState and
  // KeyUp, or the form would find no press; the second DecideKeyState ends the stroke, so the next
  // form updated does not react to it as well.
  auto press = [&](orvel::FormBase& form, int32_t key) {
    canvas.KeyDown(key, true);
    canvas.DecideKeyState();
    form.Update();
    canvas.KeyUp(key);
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  };
  // No row was chosen, so this press acts on the first one, the sending row.
  press(*menu, Canvas::KEY_SELECT);
  ASSERT_EQ(TopDialog(), "ゲームデータの移行を始めます");
  const auto question = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  canvas.SetSoftLabel(1, AppData::softLabels_[game::SubForm::SOFTLABEL_BACK]);
  press(*question, Canvas::KEY_SOFT2);
  ASSERT_EQ(question->result_, -1);
  ASSERT_EQ(Forms().GetTopForm(), menu);
  // The menu learns how its question ended in its own next update. A result of -1 must not be read
  // as the yes that starts the worker.
  menu->Update();
  EXPECT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_NONE) << "nothing started";
  EXPECT_TRUE(InStack(menu));
  EXPECT_TRUE(gametest::Requests().empty());
  press(*menu, Canvas::KEY_SELECT);
  EXPECT_EQ(TopDialog(), "ゲームデータの移行を始めます") << "the menu answers its keys";
  EXPECT_NE(Forms().GetTopForm(), question);
}

TEST_F(MigrationScreen, TheCodePanelClosedWithNothingEnteredLeavesTheMenuAnsweringSelect) {
  auto menu = MigrationForm::CreateMigration();
  Run(menu);
  Canvas& canvas = Canvas::GetInstance();
  auto select = [&] {
    canvas.KeyDown(Canvas::KEY_SELECT, true);
    canvas.DecideKeyState();
    menu->Update();
    canvas.KeyUp(Canvas::KEY_SELECT);
    canvas.DecideKeyState();
  };
  // Picks the receiving row as a touch on it would; select on that row asks for a code instead of
  // opening the sending question.
  menu->SetTouchValue(MigrationForm::KEY_VALUE_MIGRATION_SELECT, 1);
  // The second round shows that the first left nothing behind: a panel still held by the menu, or
  // a state other than NONE, would keep select from opening a new one.
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    select();
    const std::shared_ptr<orvel::panel::FepPanel> panel = orvel::panel::FepPanel::Current();
    ASSERT_NE(panel, nullptr) << "the code panel opens without a linked account";
    // The menu must hold the very panel that is current, since it is through its own pointer that
    // it takes the answer.
    ASSERT_EQ(panel, std::static_pointer_cast<orvel::panel::FepPanel>(menu->GetCodePanel()));
    // The host's frame polls the panel; off the device it answers nothing.
    Forms().Execute();
    EXPECT_EQ(orvel::panel::FepPanel::Current(), nullptr) << "the panel has answered";
    EXPECT_EQ(menu->GetCodePanel(), nullptr);
    EXPECT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_NONE) << "no code, no read";
    EXPECT_EQ(Forms().GetTopForm(), menu);
    // The guard a closed panel sets on the keys runs out.
    canvas.SetInputGuard(0);
  }
  EXPECT_TRUE(gametest::Requests().empty());
}

TEST_F(MigrationScreen, AReceivedTransferIsWrittenOnlyWhenItChecksWhole) {
  WriteRecords();
  const ByteArray sys0 = RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE);
  // A payload of one piece only: refused, nothing written, not completed.
  gametest::AnswerMode("migration.php", "read", "OK\n" + Pieces({game::MigrationData::Stored(sys0)}));
  // An answer for complete is ready from the start, so if no such request is found below, the form
  // chose not to send it and did not merely fail at it.
  gametest::AnswerMode("migration.php", "complete", "OK\n1");
  auto menu = MigrationForm::CreateMigration();
  Forms().Push(menu);
  Forms().ExecuteInitAndFinish();
  menu->ThreadStart(MigrationForm::THMODE_MIG_READ, u"ABC123");
  ASSERT_TRUE(testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  menu->Update();
  Forms().ExecuteInitAndFinish();
  // The general error text, unlike a failed start, which names its reason.
  EXPECT_EQ(TopDialog(), "エラーが発生しました");
  EXPECT_FALSE(MigrationForm::GetMigrationReboot());
  for (const auto& r : gametest::Requests()) EXPECT_NE(servicetest::PlainValue(r.query, "mode"), "complete");

  // Both records, each checked: written, completed, and the boot screen next.
  auto changed = AppData::NewSystemSave();
  // A team name the stored save does not have serves as the marker: finding it afterwards proves
  // that the data came from the payload.
  changed->strs[AppData::SYSSAVES_TEAM_NAME] = String(u"Moved");
  SaveFixture f;
  gametest::AnswerMode(
      "migration.php", "read",
      "OK\n" + Pieces({game::MigrationData::Stored(changed->ToByteArray()), game::MigrationData::Stored(f.Write())}));
  // Takes away the error dialog together with the menu; the same menu object is then pushed again
  // and has to work after its earlier failure.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  Forms().Push(menu);
  Forms().ExecuteInitAndFinish();
  menu->ThreadStart(MigrationForm::THMODE_MIG_READ, u"ABC123");
  ASSERT_TRUE(testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  menu->Update();
  EXPECT_TRUE(MigrationForm::GetMigrationReboot());
  // Read from the save held in memory, not from the store, so a received transfer has to refresh
  // that copy too.
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_TEAM_NAME], String(u"Moved"));
  // Complete is the last request, so it follows the read and is sent for a payload that passed its
  // checks.
  EXPECT_EQ(servicetest::PlainValue(gametest::Requests().back().query, "mode"), "complete");
}

TEST_F(MigrationScreen, OnlyAReceivedTransferThatChecksWholeRunsTheBootsRebootHook) {
  int32_t reboots = 0;
  MyMigration::RebootHook = [&reboots] { ++reboots; };
  // The hook holds a reference to the local counter. The guard is declared after the counter and
  // so runs before it is destroyed, also when an ASSERT leaves the test early; otherwise a later
  // reboot would write through a dangling reference.
  const sys::ScopeGuard forget([] { MyMigration::RebootHook = nullptr; });
  WriteRecords();
  SaveFixture f;
  const ByteArray sys0 = AppData::NewSystemSave()->ToByteArray();
  const struct {
    const char* name;
    std::string payload;
    int32_t reboots;
  } cases[] = {
      {"one piece only", Pieces({game::MigrationData::Stored(sys0)}), 0},
      {"both records", Pieces({game::MigrationData::Stored(sys0), game::MigrationData::Stored(f.Write())}), 1},
  };
  gametest::AnswerMode("migration.php", "complete", "OK\n1");
  for (const auto& c : cases) {
    // Counter and flag start afresh for each case, so the expected count is that of one transfer
    // and the flag can be compared with it directly.
    reboots = 0;
    MigrationForm::migrationReboot_ = false;
    gametest::AnswerMode("migration.php", "read", "OK\n" + c.payload);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    auto menu = MigrationForm::CreateMigration();
    Forms().Push(menu);
    Forms().ExecuteInitAndFinish();
    menu->ThreadStart(MigrationForm::THMODE_MIG_READ, u"ABC123");
    ASSERT_TRUE(testsupport::SpinUntil([&] { return menu->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                       [&] { app_.ExecuteUIMethods(); }))
        << c.name;
    menu->Update();
    // Checked straight after Update, with no settling of the forms between, so the hook must have
    // run by the time Update returns.
    EXPECT_EQ(reboots, c.reboots) << c.name;
    EXPECT_EQ(MigrationForm::GetMigrationReboot(), c.reboots == 1) << c.name;
  }
}

// The text is split at commas and needs exactly three fields here: an empty text, the single field
// "-99" and the pair "1,ABC" give no value, so callers must test the result before using it.
TEST(MigrationAccount, OnlyThreeFieldsMakeALinkedTransfer) {
  EXPECT_FALSE(game::OrvelAccountConnect::ParseMigData(u"").has_value());
  EXPECT_FALSE(game::OrvelAccountConnect::ParseMigData(u"-99").has_value());
  EXPECT_FALSE(game::OrvelAccountConnect::ParseMigData(u"1,ABC").has_value());
  const auto data = game::OrvelAccountConnect::ParseMigData(u" 12 , ABC123 ,1700000000");
  ASSERT_TRUE(data.has_value());
  // The blanks around a field are dropped: " 12 " becomes "12" and " ABC123 " becomes "ABC123".
  // The fields stay text and are not turned into numbers.
  EXPECT_EQ((*data)[0], String(u"12"));
  EXPECT_EQ((*data)[1], String(u"ABC123"));
  EXPECT_EQ((*data)[2], String(u"1700000000"));
}

TEST(MigrationDate, PartsAfterTheYearHaveTwoDigits) {
  // Zero is a valid time and not a missing one. Month and day count from 1, hence 01/01, while the
  // time parts begin at 00; no zone offset is added.
  EXPECT_EQ(MigrationForm::FormatDate(0), String(u"1970/01/01 00:00:00"));
  // The argument is in milliseconds: 1,700,000,000 seconds are 19,675 days and 80,000 seconds, and
  // those 80,000 are 22 hours, 13 minutes and 20 seconds.
  EXPECT_EQ(MigrationForm::FormatDate(1700000000000), String(u"2023/11/14 22:13:20"));
}

}  // namespace
}  // namespace gametest

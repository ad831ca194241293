// The install bonus: medals per app price, the bonus received and its
// recording, the record in the hub's system-save tail, the flow on and off
// the device and the grant past the wallet's cap.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/sys/Clock.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/IntentUtil.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/OrvelException.h"
#include "game/online/CoinManager.h"
#include "game/online/InstallManager.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/AppEvent.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/online/InstallForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace {

using game::BonusItem;
using game::InstallManager;
using game::MyInstall;
using orvel::ByteArray;
using orvel::StreamUtil;

// Follows an install bonus from its bytes to the wallet and the screen. Bonus builds the wire
// form, which BonusItem parses; the manager then records an item set as the latest flow's and
// saves through the hub. The first fixture uses a manager of its own beside the MyInstall
// singleton, and the later ones run the singleton in a game world with wallet and form stack. The
// hub binds the singletons, so the set-ups reset them before a hub is made. The screen tests step
// forms by hand, as the frame loop would.
constexpr const char* kUtility = "orvel.android.plugin.Utility";

// A received bonus in its wire form.
ByteArray Bonus(int32_t value, int64_t time, int32_t state, int32_t installGid,
                const std::vector<std::pair<int32_t, int32_t>>& apps, int32_t count = -1) {
  // The order of writes is the format: own id, value, time, state, install data id, then a count
  // and that many pairs of app id and flag. BonusItem reads them in the same order.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, 900);
  StreamUtil::WriteInt(os, value);
  StreamUtil::WriteLong(os, time);
  StreamUtil::WriteInt(os, state);
  StreamUtil::WriteInt(os, installGid);
  // A count of -1 stands for the true number of pairs. Another value is written as it is, so a
  // test can promise more entries than follow.
  StreamUtil::WriteInt(os, count == -1 ? static_cast<int32_t>(apps.size()) : count);
  for (const auto& [gid, flag] : apps) {
    StreamUtil::WriteInt(os, gid);
    StreamUtil::WriteInt(os, flag);
  }
  return os->ToByteArray();
}

// A hub whose system save fails a given number of times.
class FlakyHub : public gametest::LoopbackHub {
 public:
  using LoopbackHub::LoopbackHub;
  void SaveAll() override {
    // Counted before the throw, so a failed try is a try too. With failures at 1 the first call
    // throws and the second passes, leaving the counter at 2.
    ++saveAlls;
    if (failures-- > 0) throw std::runtime_error("disk full");
  }
  int failures = 0;
};

class InstallBonus : public gametest::OnlineTest {
 protected:
  void SetUp() override {
    // The hub binds the install bonus: it is reset first.
    MyInstall::ResetForTest();
    OnlineTest::SetUp();
    manager_ = std::make_unique<InstallManager>();
  }
  void TearDown() override {
    // Releases the manager while the hub still exists, then takes the rest down in the reverse
    // order of set-up.
    manager_.reset();
    OnlineTest::TearDown();
    MyInstall::ResetForTest();
  }
  // Receives a bonus as the latest flow's and records it.
  void Receive(const ByteArray& wire) {
    BonusItem item(wire);
    // Provisioning records only the item that was set here as the latest. Without this step it
    // would save and leave the list empty.
    manager_->SetIbBonus(item);
    manager_->Provisioning(item);
  }
  std::unique_ptr<InstallManager> manager_;
};

TEST(InstallPrice, MedalsFollowTheRateTable) {
  MyInstall install;
  // The results fit the rate rows {0, 200} and {100, 60} that the payload test reads back. A free
  // app gets 2, and from a price of 100 the medals are price * 60 / 10000 rounded down: 500 gives
  // 3, 1000 gives 6, 100 gives 0. A negative price matches no row.
  const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {500, 3}, {100, 0}, {-1, 0}, {1000, 6}};
  for (const auto& [price, medals] : cases) EXPECT_EQ(install.GetBonusFromPrice(price), medals) << price;
  install.LAYOUT_ID = InstallManager::LAYOUT_ORVEL_POINT_TASTE;  // a table of one-cell rows
  // A row without a second cell has no rate, so the answer is 0 and the missing cell is not read.
  EXPECT_EQ(install.GetBonusFromPrice(500), 0);
}

TEST(InstallBonusItem, ReadsItsWireFormAndRefusesOversizedCounts) {
  // The state and the app flags are separate values; the second pair checks that the flags are
  // read beside their ids and not swapped with them.
  const BonusItem item(Bonus(120, 5000, 0, 7, {{31, 1}, {32, 4}}));
  EXPECT_EQ(item.GetGid(), 900);
  EXPECT_EQ(item.GetBonusValue(), 120);
  EXPECT_EQ(item.GetReceivedTimeMillis(), 5000);
  EXPECT_EQ(item.GetInstallDataGid(), 7);
  ASSERT_EQ(item.GetGameAppliStateList().size(), 2u);
  EXPECT_EQ(item.GetGameAppliStateList()[1].flag_, 4);
  // The count promises a hundred million pairs and none follow. The item must be refused, not
  // filled with made-up entries.
  EXPECT_ANY_THROW(BonusItem(Bonus(1, 1, 0, 1, {}, 100000000)));
  // Six bytes hold the first integer and half of the second, so reading stops in the middle of a
  // field.
  EXPECT_ANY_THROW(BonusItem(ByteArray(6)));
}

TEST_F(InstallBonus, OneEntryPerInstallDataKeepsTheLatestTime) {
  Receive(Bonus(10, 1000, 0, 7, {{31, 1}}));
  // Same install data id 7, later time, other app. The entry is updated in place and not added
  // twice.
  Receive(Bonus(10, 3000, 0, 7, {{32, 2}}));
  ASSERT_EQ(manager_->GetInstallList().size(), 1u);
  EXPECT_EQ(manager_->GetInstallList()[0].gottenTime_, 3000);
  EXPECT_EQ(manager_->GetLastReceivedTimeMillis(), 3000);
  // The app states belong to the latest bonus alone: app 32 replaces app 31 and is not appended to
  // it.
  ASSERT_EQ(manager_->GetGameAppliStateList().size(), 1u);
  EXPECT_EQ(manager_->GetGameAppliStateList()[0].gid_, 32);
  EXPECT_FALSE(manager_->GetIbBonus().has_value());  // cleared once recorded
  EXPECT_EQ(Hub().saveAlls, 2);
  // Only the install data id decides here: 7 has been received and is refused, 8 has not and is
  // accepted.
  EXPECT_FALSE(manager_->EnableBonusItemData(BonusItem(Bonus(1, 1, 0, 7, {}))));
  EXPECT_TRUE(manager_->EnableBonusItemData(BonusItem(Bonus(1, 1, 0, 8, {}))));
}

TEST_F(InstallBonus, StateMovesOnlyBetweenNoneAndReceive) {
  // The wire state drives the manager's: 0 brings it to receive, 1 leaves it there, and -1 takes
  // it back to none. Each bonus has another install data id, so none is merged with the one
  // before.
  Receive(Bonus(1, 1, 0, 1, {}));
  EXPECT_EQ(manager_->GetState(), InstallManager::STATE_RECEIVE);
  Receive(Bonus(1, 1, 1, 2, {}));
  EXPECT_EQ(manager_->GetState(), InstallManager::STATE_RECEIVE);
  Receive(Bonus(1, 1, -1, 3, {}));
  EXPECT_EQ(manager_->GetState(), InstallManager::STATE_NONE);
}

TEST_F(InstallBonus, ABonusNotOfTheLatestFlowIsNotRecordedButSaved) {
  const BonusItem item(Bonus(10, 1000, 0, 7, {}));
  // The item was never set as the latest, so it adds no entry, but the save still happens. A
  // caller cannot take a save as proof that the bonus was recorded.
  manager_->Provisioning(item);
  EXPECT_TRUE(manager_->GetInstallList().empty());
  EXPECT_EQ(Hub().saveAlls, 1);
}

TEST_F(InstallBonus, SavingIsTriedThreeTimes) {
  // Any wait between tries runs on virtual time and does not slow the test.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1000));
  auto hub = std::make_shared<FlakyHub>(gametest::Server().Url("/"));
  // Takes the place of the fixture's hub, because saving goes through whichever hub is installed
  // at that moment.
  game::OrvelService::InstallForTest(hub);
  // One failure is made good by the second try. With five, the third try is the last, and the
  // manager gives up without letting the exception out of Receive.
  const std::pair<int, int> cases[] = {{1, 2}, {5, 3}};  // failures, tries
  for (const auto& [failures, tries] : cases) {
    hub->failures = failures;
    hub->saveAlls = 0;
    Receive(Bonus(10, 1000, 0, 7, {}));
    EXPECT_EQ(hub->saveAlls, tries) << failures;
  }
}

TEST_F(InstallBonus, RecordCarriesTheStateAndBothLists) {
  Receive(Bonus(10, 1000, 0, 7, {{31, 1}}));
  Receive(Bonus(10, 2000, 0, 8, {{32, 2}, {33, 3}}));
  const ByteArray record = manager_->Write();
  // A separate manager, so nothing in the checks can be left over from the one that wrote the
  // record.
  InstallManager fresh;
  fresh.Init();
  fresh.Load(record);
  EXPECT_EQ(fresh.GetHasReceivedToday(), 1);
  // The time is that of the later bonus, 2000, while the install list keeps both entries.
  EXPECT_EQ(fresh.GetLastReceivedTimeMillis(), 2000);
  EXPECT_EQ(fresh.GetState(), InstallManager::STATE_RECEIVE);
  ASSERT_EQ(fresh.GetInstallList().size(), 2u);
  EXPECT_EQ(fresh.GetInstallList()[1].gid_, 8);
  // Two app states, not three: the second bonus brought 32 and 33 and pushed out 31 before the
  // record was written.
  EXPECT_EQ(fresh.GetGameAppliStateList().size(), 2u);
  EXPECT_TRUE(Hub().Check(game::OrvelService::FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA));
}

TEST_F(InstallBonus, RecordsWithoutBonusBytesKeepTheInitState) {
  Receive(Bonus(10, 1000, 0, 7, {}));
  // A well-formed record whose four byte slots are all empty. Along with the null record in the
  // loop it covers both ways of having no bonus data.
  const orvel::Property empty(orvel::Property::PropertyArray(0), orvel::IntArray{0}, orvel::LongArray(0),
                              orvel::StringArray{orvel::String(u"")},
                              orvel::Array<ByteArray>{ByteArray(0), ByteArray(0), ByteArray(0), ByteArray(0)});
  InstallManager fresh;
  fresh.Init();
  for (const ByteArray& record : {ByteArray(), empty.ToByteArray()}) {
    fresh.Load(record);
    EXPECT_EQ(fresh.GetState(), InstallManager::STATE_NONE);
    EXPECT_EQ(fresh.GetLastReceivedTimeMillis(), 0);
    EXPECT_TRUE(fresh.GetInstallList().empty());
  }
  // A damaged list refuses the record and changes nothing.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, 500000);
  // The damaged bytes sit in the second byte slot: a count of 500000 with no entries behind it.
  const orvel::Property bad(orvel::Property::PropertyArray(0), orvel::IntArray{0}, orvel::LongArray(0),
                            orvel::StringArray{orvel::String(u"")},
                            orvel::Array<ByteArray>{ByteArray(0), os->ToByteArray(), ByteArray(0), ByteArray(0)});
  // Loads the manager's own record first, which must succeed, so the refusal that follows is due
  // to the damage and not to loading into a manager in use.
  manager_->Load(manager_->Write());
  EXPECT_ANY_THROW(manager_->Load(bad.ToByteArray()));
  EXPECT_EQ(manager_->GetInstallList().size(), 1u);
}

TEST_F(InstallBonus, TodaysBonusWaitsForTheNextLocalMidnight) {
  EXPECT_TRUE(manager_->EnableTodayBonus());  // never received
  // 2026-03-01 10:00 on the device's clock zone.
  const auto cal = orvel::JCalendar::GetInstance();
  cal->Set(2026, orvel::JCalendar::MARCH, 1, 10, 0, 0);
  // The six-field Set names no milliseconds, so they are cleared on their own to give a whole
  // second.
  cal->Set(orvel::JCalendar::MILLISECOND, 0);
  const int64_t received = cal->GetTimeInMillis();
  Receive(Bonus(10, received, 0, 7, {}));
  cal->Set(2026, orvel::JCalendar::MARCH, 1, 23, 59, 59);
  // Moves the game's clock to the last second of the same day, almost fourteen hours after the
  // bonus: still too early.
  orvel::ClockTime::SetTime(cal->GetTimeInMillis(), 1);
  EXPECT_FALSE(manager_->EnableTodayBonus());
  cal->Set(2026, orvel::JCalendar::MARCH, 2, 0, 0, 0);
  // Just past midnight and only some fourteen hours after the bonus, the next one is open. The
  // rule goes by the calendar day, not by 24 hours gone by.
  orvel::ClockTime::SetTime(cal->GetTimeInMillis() + 5, 1);
  EXPECT_TRUE(manager_->EnableTodayBonus());
  // The daily bonus depends on the layout too: at the same moment another layout has none.
  manager_->LAYOUT_ID = 1;
  EXPECT_FALSE(manager_->EnableTodayBonus());
}

TEST_F(InstallBonus, TheSendPayloadCarriesSettingsAndLists) {
  // This goes to the fixture's manager, whereas the payload below is written by the singleton.
  // That is why the payload shows no received time and the state none.
  Receive(Bonus(10, 1000, 0, 7, {{31, 1}}));
  MyInstall& install = MyInstall::GetInstance();
  const ByteArray plain = install.WriteSendData(orvel::String());
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(plain);
  // A null argument is written as one space, so the reader on the other side does not get an empty
  // string.
  EXPECT_EQ(StreamUtil::ReadString(in), orvel::String(u" "));
  EXPECT_EQ(StreamUtil::ReadInt(in), 25);
  StreamUtil::ReadString(in);  // package
  EXPECT_EQ(StreamUtil::ReadByte(in), 0);
  EXPECT_EQ(StreamUtil::ReadInt(in), 2);
  // The rate table travels as a row count, then for each row its cell count and its cells, so rows
  // may differ in length.
  for (const std::vector<int32_t>& row : {std::vector<int32_t>{0, 200}, std::vector<int32_t>{100, 60}}) {
    EXPECT_EQ(StreamUtil::ReadInt(in), 2);
    for (int32_t cell : row) EXPECT_EQ(StreamUtil::ReadInt(in), cell);
  }
  EXPECT_EQ(StreamUtil::ReadString(in), orvel::String(u"ルミナメダル"));
  EXPECT_EQ(StreamUtil::ReadByte(in), 1);
  EXPECT_EQ(StreamUtil::ReadLong(in), 0);
  EXPECT_EQ(StreamUtil::ReadInt(in), 0);  // layout
  EXPECT_EQ(StreamUtil::ReadByte(in), 1);
  EXPECT_EQ(StreamUtil::ReadInt(in), InstallManager::STATE_NONE);
  EXPECT_EQ(StreamUtil::ReadInt(in), 9999);
  EXPECT_EQ(StreamUtil::ReadShort(in), 0);
  EXPECT_EQ(StreamUtil::ReadInt(in), 0);
  // Nothing may be left over. A field added to the payload makes this fail until it is read here
  // at its place in the order.
  EXPECT_EQ(in->Remaining(), 0);
}

TEST_F(InstallBonus, OffTheDeviceTheFlowFailsAndSavesTheSystemSave) {
  orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
  MyInstall& install = MyInstall::GetInstance();
  install.Init();
  // Switched on beforehand, so the last line can check that the flow leaves it on even when it
  // ends in an exception.
  Hub().SetReserveSaveEnable(true);
  EXPECT_THROW(install.LaunchBonusFlow(), orvel::OrvelException);
  // The exception does not wipe the outcome: the result stays behind with the code that tells why
  // the flow failed.
  ASSERT_TRUE(install.GetIbResult().has_value());
  EXPECT_EQ(install.GetIbResult()->response_, game::IbHelper::IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION);
  EXPECT_FALSE(install.GetIbBonus().has_value());
  // A failed flow still writes the system save once, and no bonus is left waiting.
  EXPECT_EQ(Hub().saves, 1);
  EXPECT_TRUE(Hub().reserveSaveEnable.load());
}

// --- the grant ------------------------------------------------------------------------

class InstallGrant : public gametest::ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // The hub binds the wallet and the install bonus: they are reset first.
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    MyInstall::ResetForTest();
    online_ = std::make_unique<gametest::OnlineScope>();
  }
  void TearDown() override {
    // The hub is released before the singletons it is bound to are reset.
    online_.reset();
    MyInstall::ResetForTest();
    game::MyCoin::ResetForTest();
    ScriptWorld::TearDown();
  }
  std::unique_ptr<gametest::OnlineScope> online_;
};

// The received-bonus window on top of the stack, or null.
std::shared_ptr<game::SubForm> ReceivedWindow() {
  // The cast gives null for a top form of another kind, and also when there is no top form, so the
  // type is read only from a real window.
  auto top = std::dynamic_pointer_cast<game::SubForm>(game::FormManager::GetInstance().GetTopForm());
  return top && top->type_ == game::SubForm::TYPE_RECEIVED_INSTALLBONUS ? top : nullptr;
}

TEST_F(InstallGrant, ABonusIsGrantedUpToItsMaximumPastTheWalletsCap) {
  struct Case {
    int32_t value;
    // The bonus has a maximum of its own: 12000 is lowered to 9999, and the exact maximum passes
    // unchanged.
    int32_t granted;
  } cases[] = {{500, 500}, {9999, 9999}, {12000, 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    game::MyCoin& coin = game::MyCoin::GetInstance();
    coin.NewGame(0);
    // Leaves room for only 9 more medals under the cap of 9999, so each row must go past it: the
    // first ends at 9990 + 500 = 10490.
    coin.AddCoin(9990, nullptr);
    MyInstall& install = MyInstall::GetInstance();
    install.Init();
    game::FormManager::ResetForTest();
    BonusItem item(Bonus(c.value, 1000, 0, 7, {}));
    install.SetIbBonus(item);
    EXPECT_TRUE(install.ExecuteApplyBonus(item));
    EXPECT_EQ(coin.GetCoin(), 9990 + c.granted);
    // The cap reads the same after the grant; if it was raised to let the medals in, it has been
    // put back.
    EXPECT_EQ(coin.COIN_MAX, 9999);
    EXPECT_EQ(coin.GetLog().back().Type, game::MyCoin::LOGTYPE_NET);
    // Recorded as the latest flow's bonus although its value was lowered.
    EXPECT_EQ(install.GetInstallList().size(), 1u);
    EXPECT_FALSE(install.GetIbBonus().has_value());
    const auto window = ReceivedWindow();
    ASSERT_NE(window, nullptr);
    // The window shows what was paid, not what the item first promised: 9999 for the last row.
    EXPECT_EQ(window->value1_, c.granted);
  }
  // One full save for each of the three rows.
  EXPECT_EQ(online_->hub->saveAlls, 3);
}

// The companion app answers with a bonus and a response code.
TEST_F(InstallGrant, OnlyASuccessfulAnswerPays) {
  orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
  // One and the same bonus is packed for every row, so the response code alone decides whether it
  // is paid.
  const orvel::String packed = orvel::IntentUtil::PackSendData(Bonus(40, 1000, 0, 7, {}));
  struct Case {
    int32_t response;
    bool pays;
  } cases[] = {{game::IbHelper::RESPONSE_RESULT_OK, true},
               {game::IbHelper::RESPONSE_RESULT_USER_CANCELED, false},
               {game::IbHelper::RESPONSE_RESULT_ERROR, false},
               {game::IbHelper::RESPONSE_RESULT_BONUS_ALREADY_RECEIVED, false},
               {game::IbHelper::IBHELPER_UNKNOWN_ERROR, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.response);
    testsupport::ScopedAndroid device;
    device->Answer(kUtility, "closeOrvelClub", false);
    // The launch hands back an object, and the next two answers belong to that object. As it
    // reports that it is not running, the flow goes straight on to fetch the result.
    device->Answer(kUtility, "launchBonusFlowAsync", orvel::JavaObject{40});
    device->Answer("object", "isRunning", false);
    device->Answer("object", "getResult",
                   orvel::String(u"\"") + orvel::JInteger::ToString(c.response) + u"\",\"msg\",\"" + packed + u"\"");
    game::MyCoin::GetInstance().NewGame(0);
    game::FormManager::ResetForTest();
    MyInstall& install = MyInstall::GetInstance();
    // The first row leaves an entry in the singleton's list, and Init has to drop it, as the later
    // rows expect an empty one.
    install.Init();
    if (c.pays) {
      EXPECT_TRUE(install.LaunchBonusFlow());
    } else {
      // A refusal comes as an exception, never as a false return, even though the answer carried a
      // readable bonus.
      EXPECT_THROW(install.LaunchBonusFlow(), orvel::OrvelException);
    }
    EXPECT_EQ(game::MyCoin::GetInstance().GetCoin(), c.pays ? 40 : 0);
    EXPECT_EQ(install.GetInstallList().size(), c.pays ? 1u : 0u);
    EXPECT_EQ(ReceivedWindow() != nullptr, c.pays);
    // The club's screen was not open: no boot-wait screen, and a companion
    // app answered: no no-install screen.
    for (const auto& f : game::FormManager::GetInstance().GetForms()) {
      EXPECT_EQ(std::dynamic_pointer_cast<game::InstallForm>(f), nullptr);
    }
    ASSERT_TRUE(install.GetIbResult().has_value());
    // The code can be read afterwards in both outcomes, so a screen can tell a cancelled flow from
    // an error.
    EXPECT_EQ(install.GetIbResult()->response_, c.response);
    EXPECT_EQ(install.GetIbHelper().GetRequestCode(), InstallManager::REQUEST_CODE);
  }
}

// Inside the editor the club app's screen reports closed and no companion
// app answers: a boot-wait screen comes and goes, then the no-install screen
// stays.
TEST_F(InstallGrant, AClosedClubScreenIsCoveredByABootWaitScreen) {
  // The editor flag is static; the snapshot is taken before it is changed, so that it does not
  // stay on for other tests.
  testsupport::ConfigSnapshot config;
  orvel::Config::OMBRA_EDITOR = true;
  orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
  // The flow waits for the app to boot. On the virtual clock this costs no real time, and the same
  // clock measures the wait below.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(5000));
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
  MyInstall& install = MyInstall::GetInstance();
  install.Init();
  // Starts from false, so that finding it true after the flow means the boot-wait screen was told
  // to close.
  game::InstallForm::close_.store(false);
  const int64_t before = sys::Clock::Current().NowMillis();
  EXPECT_THROW(install.LaunchBonusFlow(), orvel::OrvelException);
  EXPECT_GE(sys::Clock::Current().NowMillis() - before, InstallManager::BOOT_WAIT_MILLIS);
  EXPECT_TRUE(game::InstallForm::close_.load());
  // Pushed and closed forms change the stack only in this call. Read earlier, the list could still
  // show the boot-wait screen.
  forms.ExecuteInitAndFinish();
  std::vector<int32_t> types;
  for (const auto& f : forms.GetForms()) {
    if (auto form = std::dynamic_pointer_cast<game::InstallForm>(f)) types.push_back(form->GetType());
  }
  EXPECT_EQ(types, std::vector<int32_t>{game::InstallForm::TYPE_NO_INSTALL});
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
}

TEST_F(InstallGrant, TheBaseLowersTheValueToItsMaximum) {
  InstallManager base;
  BonusItem item(Bonus(12000, 1000, 0, 7, {}));
  base.ExecuteApplyBonus(item);
  // The item is changed in place, and the base class stops at 100 where the singleton allows 9999.
  // Callers must read the value again after the call.
  EXPECT_EQ(item.GetBonusValue(), 100);
}


// --- the install-bonus screen -----------------------------------------------------------

class InstallScreen : public gametest::ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    MyInstall::ResetForTest();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
    MyInstall::GetInstance().Init();
  }
  void TearDown() override {
    // The screens are finished first, while the hub and the install bonus they use still exist.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    online_.reset();
    MyInstall::ResetForTest();
    ScriptWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<game::InstallForm> Open(std::shared_ptr<game::InstallForm> form) {
    Forms().Push(form);
    // Push alone only queues the form; this call puts it on the stack and runs its Init.
    Forms().ExecuteInitAndFinish();
    return form;
  }
  static void Step(game::InstallForm& form) {
    // Fixes the key state for this frame before Update reads it. A key clicked earlier is seen in
    // this step.
    orvel::Canvas::GetInstance().DecideKeyState();
    form.Update();
    Forms().ExecuteInitAndFinish();
  }
  static bool InStack(const std::shared_ptr<orvel::FormBase>& form) {
    for (const auto& f : Forms().GetForms()) {
      // Compares the pointers, so another form of the same type does not count as this one.
      if (f == form) return true;
    }
    return false;
  }
  std::unique_ptr<gametest::OnlineScope> online_;
};

// The bottom screen: it takes the browser's events.
class Beneath final : public orvel::FormBase {
 public:
  Beneath() : orvel::FormBase(1) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  bool ProcessEvent(const orvel::AppEvent& evt) override {
    // Opening the guide page shows up as a browser event, and this counter is how the test notices
    // it.
    if (evt.Type == orvel::AppEventType::Browser) ++browsed;
    return true;
  }
  int browsed = 0;
};

// Off the device no companion app answers: the flow pushes the no-install
// screen above the bonus screen; it opens the guide and closes, and then
// the bonus screen closes because its flow failed.
TEST_F(InstallScreen, OffTheDeviceTheNoInstallScreenComesAboveTheBonusScreen) {
  const orvel::String portal = orvel::Config::PORTAL_ANDROID_PAGE.Get();
  orvel::Config::PORTAL_ANDROID_PAGE.Set(u"https://club.example/android/");
  // The portal address is a global setting; the guard puts the old one back however the test ends.
  const sys::ScopeGuard restore([&] { orvel::Config::PORTAL_ANDROID_PAGE.Set(portal); });
  const auto beneath = std::make_shared<Beneath>();
  Forms().Push(beneath);
  auto form = Open(std::make_shared<game::InstallForm>());
  Step(*form);  // saves everything
  // The first update saves everything before the flow can begin and moves the screen on to step 1.
  EXPECT_EQ(online_->hub->saveAlls, 1);
  EXPECT_EQ(form->GetProcessStep(), 1);
  // As the frame loop does: only the top screen updates. The tops seen, by
  // type; the bonus screen's worker pushes from its own thread.
  std::vector<int32_t> tops;
  // The form at the bottom can only be on top again once every install screen has gone, which
  // makes it the sign that the flow is over.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return Forms().GetTopForm() == beneath; }, [&] {
    app_.ExecuteUIMethods();
    Forms().ExecuteInitAndFinish();
    auto top = std::dynamic_pointer_cast<game::InstallForm>(Forms().GetTopForm());
    if (!top) return;
    // Notes a type only when it changes, so the number of frames the worker needs does not affect
    // the expected sequence.
    if (tops.empty() || tops.back() != top->GetType()) tops.push_back(top->GetType());
    Step(*top);
  }));
  EXPECT_EQ(tops, (std::vector<int32_t>{game::InstallForm::TYPE_INSTALL_BONUS, game::InstallForm::TYPE_NO_INSTALL,
                                        game::InstallForm::TYPE_INSTALL_BONUS}));
  EXPECT_EQ(beneath->browsed, 1);
  EXPECT_FALSE(form->GetError().IsEmpty());
  // The worker has ended and been let go, and the error it met stays on the form.
  EXPECT_EQ(form->GetThreadState(), game::InstallForm::THSTATE_NONE);
  EXPECT_EQ(game::MyCoin::GetInstance().GetCoin(), 0);
}

TEST_F(InstallScreen, TheBackKeyClosesTheBonusScreenBeforeItsFlowStarts) {
  auto form = Open(std::make_shared<game::InstallForm>());
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  // The key is read through its label: the second soft key means "back" only once it carries that
  // label. The click must come before the step that fixes the key state.
  canvas.SetSoftLabel(1, game::AppData::softLabels_[game::InstallForm::SOFT_BACK]);
  canvas.KeyClick(orvel::Canvas::KEY_SOFT2);
  Step(*form);
  EXPECT_FALSE(InStack(form));
  EXPECT_EQ(form->GetThreadState(), game::InstallForm::THSTATE_NONE) << "no flow ran";
}

TEST_F(InstallScreen, TheNoInstallScreenOpensTheGuideOnItsSecondUpdateAndClosesOnItsThird) {
  const orvel::String portal = orvel::Config::PORTAL_ANDROID_PAGE.Get();
  // An empty address makes the guide impossible to open, which leads the second update into its
  // failure path.
  orvel::Config::PORTAL_ANDROID_PAGE.Set(u"");
  const sys::ScopeGuard restore([&] { orvel::Config::PORTAL_ANDROID_PAGE.Set(portal); });
  auto form = Open(std::make_shared<game::InstallForm>(game::InstallForm::TYPE_NO_INSTALL));
  Step(*form);
  EXPECT_EQ(form->GetProcessStep(), 1);
  Step(*form);
  EXPECT_EQ(form->GetProcessStep(), 2);
  // No portal is set: the guide page cannot be opened.
  const auto top = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetText().ToUtf8(), "通信に失敗しました");
  // The step goes to the form itself although the message window lies on top. The no-install
  // screen closes on its third update whether or not the guide opened.
  Step(*form);
  EXPECT_FALSE(InStack(form));
}

TEST_F(InstallScreen, ABootWaitScreenClosesWhenToldOrAfterItsEmptyWorker) {
  auto told = Open(game::InstallForm::MakeInstallBootWait(u"arg"));
  // Set after the screen is open, because its Init clears the flag; a value set before would be
  // lost.
  game::InstallForm::close_.store(true);
  Step(*told);
  EXPECT_FALSE(InStack(told));
  auto waits = Open(game::InstallForm::MakeInstallBootWait(u"arg"));
  EXPECT_FALSE(game::InstallForm::close_.load()) << "cleared by Init";
  // Taken after the first screen has gone, so the difference of one belongs to the waiting screen
  // alone.
  const int before = online_->hub->saveAlls;
  // Nobody sets the flag this time. The screen leaves by itself once its worker is done, which
  // takes an unknown number of frames, hence the loop.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !InStack(waits); }, [&] {
    app_.ExecuteUIMethods();
    Step(*waits);
  }));
  EXPECT_EQ(online_->hub->saveAlls, before + 1);
}

TEST(InstallWebView, ThePageCoversNinetyFiveByEightyPercentCentred) {
  // Left, top, width, height: 95% of 240 is 228, leaving 12 and a margin of 6; 80% of 280 is 224,
  // leaving 56 and a margin of 28. In the second row the 5 left over halve to 2, as the division
  // rounds down.
  EXPECT_EQ(game::InstallForm::WebViewRect(240, 280), (std::array<int32_t, 4>{6, 28, 228, 224}));
  EXPECT_EQ(game::InstallForm::WebViewRect(100, 50), (std::array<int32_t, 4>{2, 5, 95, 40}));
}

}  // namespace

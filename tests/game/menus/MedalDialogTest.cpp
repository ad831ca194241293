// The dialogs about medals: the medal question that refuses "はい" while
// the player cannot pay and never spends, the money notice that converts a
// shortfall into medals and spends them on "はい", and the stamina notice
// that buys a recovery with the stamina item's script, counts the purchase
// and raises a medal-shop price, and gives the medals back when the script
// fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;
using orvel::OrvelBase;
using orvel::String;

// A main screen of the given form id under the dialogs.
class BottomForm final : public orvel::FormBase {
 public:
  // The id is all this form contributes; Init, Update and Finish do nothing, so a test can put it
  // under a dialog purely to change which screen lies at the bottom.
  explicit BottomForm(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// Keeps the usage counters in memory.
class MedalCountingClient final : public OrvelBase {
 public:
  // Saving does nothing here; the counts stay in the OrvelBase part of the object, where Count
  // reads them back.
  void Save() override {}
  void SaveAll() override {}
};

// Drives the dialogs by hand, without a main loop: Open pushes a form and lets it initialise,
// Press gives one form one update, and the test then reads the stack, the wallet and the counters.
// GoogleTest builds a new fixture for each test, so client_ and stamina_ start afresh every time,
// but the cases looped over inside one test share them.
class MedalDialog : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
    game::MyCoin::ResetForTest();
    OrvelBase::SetInstance(client_);
    stamina_ = std::make_shared<ItemData>();
    // The notice finds the item by this id in App().itemData_, so the object is put there as well
    // as kept in stamina_. The tests change cost, category and script through stamina_ and see the
    // purchase's effects on the same object.
    stamina_->id_ = ItemData::ID_STAMINA_HEAL;
    stamina_->medalCost_ = 10;
    stamina_->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_HEAL_STAMINA}};
    Put(App().itemData_, ItemData::ID_STAMINA_HEAL, stamina_);
  }
  void TearDown() override {
    // The forms go first, while the client and the wallet they may use are still in place; the
    // base fixture is torn down last.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    OrvelBase::SetInstance(nullptr);
    game::MyCoin::ResetForTest();
    ScreenWorld::TearDown();
  }
  std::shared_ptr<SubForm> Open(std::shared_ptr<SubForm> dialog) {
    Forms().Push(dialog);
    Forms().ExecuteInitAndFinish();
    return dialog;
  }
  // One update of form with the key pressed in it (0: none).
  static void Press(const std::shared_ptr<SubForm>& form, int32_t key) {
    // The update goes straight to form, not to whatever is on top of the stack. A parent that has
    // to react to its child's answer therefore needs a Press of its own, usually with key 0.
    // Pushes and pops made during the update are carried out by the ExecuteInitAndFinish at the
    // end, so OnStack and Top are up to date on return.
    Canvas& canvas = Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  static void PressBack(const std::shared_ptr<SubForm>& form) {
    // The back label is put on the second soft key by hand, index 1 going with KEY_SOFT2, so the
    // press does not depend on an earlier step having set it.
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
    Press(form, Canvas::KEY_SOFT2);
  }
  static bool OnStack(const std::shared_ptr<SubForm>& form) { return Forms().GetFormIndex(form) >= 0; }
  // Null when the top form is missing or is not a SubForm, so tests compare or assert the result
  // before using it.
  static std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  void SetMedals(int32_t medals) {
    game::MyCoin& wallet = game::MyCoin::GetInstance();
    // Empties the wallet before adding, so the balance ends at exactly medals whatever a previous
    // case left. Both steps are real wallet operations, so a test that compares running totals
    // must read them after this call.
    wallet.UseCoin(wallet.GetCoin(), -1, game::IntArray(0));
    wallet.AddCoin(medals, -1, game::IntArray(0));
  }
  int32_t Medals() { return App().GetMedal(); }
  // Returned by reference into the save, so a test can assign to it as well as read it.
  int32_t& Stamina() { return App().save_->ints[AppData::SAVEI_STAMINA]; }
  // The common usage counter of that name, -1 when there is none.
  int64_t Count(const char* name) const {
    // The -1 keeps a counter that was never reported apart from one that stands at 0.
    for (const auto& c : client_->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)) {
      if (c.name_.ToUtf8() == name) return c.value_;
    }
    return -1;
  }
  // Opens the stamina notice with stamina below the maximum, chooses the
  // medal button and answers the child question with button answer (0
  // "はい", 1 "いいえ"). The notice, still on the stack or not.
  std::shared_ptr<SubForm> AnswerStaminaQuestion(int32_t answer) {
    // Empty stamina is needed for the question to appear, since a full one is refused with a
    // notice. The caller must also have set medals that cover the cost: otherwise a refusal is on
    // top instead, and the check below only proves that something other than the notice is there.
    Stamina() = 0;
    const auto notice = Open(SubForm::MakeStaminaDialog());
    // The notice opens on button 0, so one step right reaches the medal button.
    Press(notice, Canvas::KEY_RIGHT);
    Press(notice, Canvas::KEY_SELECT);
    const auto question = Top();
    EXPECT_NE(question, notice) << "the child question is on top";
    // The question opens on "はい", so only "いいえ" needs a move first.
    if (answer == 1) Press(question, Canvas::KEY_RIGHT);
    Press(question, Canvas::KEY_SELECT);
    // The question has closed with its result, but the purchase happens when the notice reads that
    // result, in this update without a key.
    Press(notice, 0);
    return notice;
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the whole
  // life of the test.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<MedalCountingClient> client_ = std::make_shared<MedalCountingClient>();
  std::shared_ptr<ItemData> stamina_;
};

TEST_F(MedalDialog, TheQuestionStartsOnNoWithTooFewMedalsAndRefusesYesUntilThePlayerCanPay) {
  // The cursor column is the button the dialog opens on: 0 when medals >= price, as with 5 for 5,
  // and 1 when they fall short, as with 4 for 5.
  struct Case {
    const char* what;
    int32_t medals;
    int32_t price;
    int32_t cursor;
  } cases[] = {
      {"enough", 5, 5, 0},
      {"more than enough", 9, 5, 0},
      {"one short", 4, 5, 1},
      {"none at all", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMedals(c.medals);
    const auto dialog = Open(SubForm::MakeMedalDialogYesNo(String(u"使いますか？"), c.price, 8005));
    EXPECT_EQ(dialog->type_, SubForm::TYPE_DIALOG_MEDAL);
    EXPECT_EQ(dialog->dialogId_, 8005);
    EXPECT_EQ(dialog->value1_, c.price);
    ASSERT_EQ(dialog->GetButtons().Length(), 2);
    EXPECT_EQ(dialog->GetButtons()[0].ToUtf8(), "はい");
    EXPECT_EQ(dialog->GetButtons()[1].ToUtf8(), "いいえ");
    EXPECT_EQ(dialog->GetCursor(), c.cursor);
    if (c.cursor == 1) {
      // Moving to "はい" is allowed even when it cannot be paid; the refusal comes on select,
      // leaving the dialog open and its result at the unanswered -1.
      Press(dialog, Canvas::KEY_LEFT);
      ASSERT_EQ(dialog->GetCursor(), 0);
      Press(dialog, Canvas::KEY_SELECT);
      EXPECT_TRUE(OnStack(dialog)) << "はい is refused";
      EXPECT_EQ(dialog->result_, -1);
      // The wallet is filled while the dialog is still open, so the next select passes only if the
      // balance is read at the press and not remembered from the opening.
      SetMedals(c.price);
    }
    Press(dialog, Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(dialog));
    EXPECT_EQ(dialog->result_, 0);
    // A refused case was refilled to the price, so 4 medals for a price of 5 end at 5, while 9 for
    // 5 stay at 9.
    EXPECT_EQ(Medals(), c.cursor == 1 ? c.price : c.medals) << "the question spends nothing";
  }
}

TEST_F(MedalDialog, TheQuestionAndTheNoticeCloseAsTheirButtonsAndTheBackKeySay) {
  // Set before the table, because the dialogs are built in its initialiser and their first button
  // depends on the balance. With no medals a price of 3 opens on "いいえ", so select alone gives 1; a
  // price of 0 can be paid and opens on "はい", so one step right is needed to reach "いいえ".
  SetMedals(0);
  struct Case {
    const char* what;
    std::shared_ptr<SubForm> dialog;
    std::vector<int32_t> keys;
    bool back;
    int32_t result;
  } cases[] = {
      {"question, いいえ with too few medals", SubForm::MakeMedalDialogYesNo(String(u"?"), 3, -1),
       {Canvas::KEY_SELECT}, false, 1},
      {"question, right wraps to はい and on to いいえ",
       SubForm::MakeMedalDialogYesNo(String(u"?"), 0, -1), {Canvas::KEY_RIGHT, Canvas::KEY_SELECT}, false, 1},
      {"question, back key", SubForm::MakeMedalDialogYesNo(String(u"?"), 0, -1), {}, true, -1},
      {"notice, select", SubForm::MakeMedalDialogInfo(String(u"足りません"), 3, -1), {Canvas::KEY_SELECT}, false,
       -1},
      {"notice, back key", SubForm::MakeMedalDialogInfo(String(u"足りません"), 3, -1), {}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.dialog);
    for (int32_t key : c.keys) Press(c.dialog, key);
    if (c.back) PressBack(c.dialog);
    EXPECT_FALSE(OnStack(c.dialog));
    EXPECT_EQ(c.dialog->result_, c.result);
  }
  // This notice is never pushed, which shows that its button, id and price come from the factory
  // and not from Init.
  const auto notice = SubForm::MakeMedalDialogInfo(String(u"x"), 3, 8010);
  ASSERT_EQ(notice->GetButtons().Length(), 1);
  EXPECT_EQ(notice->GetButtons()[0].ToUtf8(), "了解");
  EXPECT_EQ(notice->dialogId_, 8010);
  EXPECT_EQ(notice->value1_, 3);
}

TEST_F(MedalDialog, TheMoneyNoticeAsksOneMedalPerStartedThousand) {
  // The money is divided by 1000 and rounded up, so 1001 costs 2 and 0 costs nothing.
  // 5000000000000 would need 5000000000 medals and is held at the largest int32_t. The int64_t
  // maximum also covers the rounding itself, as adding 999 before dividing would overflow there.
  struct Case {
    int64_t money;
    int32_t medals;
  } cases[] = {
      {1000, 1}, {1001, 2}, {1, 1}, {0, 0}, {999999, 1000}, {5000000000000LL, 2147483647},
      {std::numeric_limits<int64_t>::max(), 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    const auto dialog = SubForm::MakeMoneyDialog(c.money);
    EXPECT_EQ(dialog->type_, SubForm::TYPE_DIALOG_MONEY);
    EXPECT_EQ(dialog->value1_, c.medals);
    EXPECT_EQ(dialog->GetText().ToUtf8(), "お金が足りません");
    ASSERT_EQ(dialog->GetButtons().Length(), 2);
    EXPECT_EQ(dialog->GetButtons()[0].ToUtf8(), "了解");
    EXPECT_EQ(dialog->GetButtons()[1].ToUtf8(), "<pic=medal>" + std::to_string(c.medals) + "枚で購入");
  }
}

TEST_F(MedalDialog, TheMoneyNoticePaysInMedalsOnlyWhenTheQuestionIsAnsweredYes) {
  // The shortfall of 2500 costs 3 medals, which 10 can cover, so the medal button leads to the
  // question and not to a refusal.
  SetMedals(10);
  const auto notice = Open(SubForm::MakeMoneyDialog(2500));
  Press(notice, Canvas::KEY_RIGHT);
  Press(notice, Canvas::KEY_SELECT);
  auto question = Top();
  ASSERT_NE(question, notice);
  EXPECT_EQ(question->GetText().ToUtf8(), "ルミナメダルを3枚使って、\n購入します");
  // "いいえ": the notice stays as it was.
  Press(question, Canvas::KEY_RIGHT);
  Press(question, Canvas::KEY_SELECT);
  // Lets the notice read the "いいえ"; the checks below would mean nothing before it has done so.
  Press(notice, 0);
  EXPECT_TRUE(OnStack(notice));
  EXPECT_EQ(notice->GetCursor(), 1);
  EXPECT_EQ(Medals(), 10);
  EXPECT_EQ(Count("money"), -1);
  // "はい": three medals go and the notice closes with 1.
  Press(notice, Canvas::KEY_SELECT);
  question = Top();
  ASSERT_NE(question, notice);
  Press(question, Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(notice)) << "the answer is read in the notice's next update";
  Press(notice, 0);
  EXPECT_FALSE(OnStack(notice));
  EXPECT_EQ(notice->result_, 1);
  EXPECT_EQ(Medals(), 7);
  // The counter grows by the medals spent, 3, and not by one for each purchase.
  EXPECT_EQ(Count("money"), 3);
}

TEST_F(MedalDialog, TheMedalButtonsOfTheNoticesRefuseWhatThePlayerCannotHave) {
  // The third row fixes the order of the refusals: with full stamina and no medals it is the full
  // stamina that is reported. The money notice below is made for 3000, which costs 3, so 2 medals
  // are one short, as 9 are for the fixture's cost of 10.
  struct Case {
    const char* what;
    bool staminaNotice;
    int32_t medals;
    int32_t stamina;  // below the maximum unless -1 (full)
    std::string shown;
    int32_t shownMedals;  // value1_ of the notice shown; -1: a plain notice
  } cases[] = {
      {"stamina, too few medals", true, 9, 0, "ルミナメダルが足りません", 10},
      {"stamina, full", true, 100, -1, "スタミナが満タンです", -1},
      {"stamina, full and too few medals", true, 0, -1, "スタミナが満タンです", -1},
      {"money, too few medals", false, 2, 0, "ルミナメダルが足りません", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMedals(c.medals);
    Stamina() = c.stamina == -1 ? App().GetStaminaMax() : c.stamina;
    const auto notice = Open(c.staminaNotice ? SubForm::MakeStaminaDialog() : SubForm::MakeMoneyDialog(3000));
    Press(notice, Canvas::KEY_RIGHT);
    Press(notice, Canvas::KEY_SELECT);
    // A refusal replaces the notice: it closes with -1 and the message is left on top, so the
    // caller cannot take the attempt for an answer.
    EXPECT_FALSE(OnStack(notice));
    EXPECT_EQ(notice->result_, -1);
    const auto shown = Top();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText().ToUtf8(), c.shown);
    if (c.shownMedals == -1) {
      EXPECT_EQ(shown->type_, SubForm::TYPE_DIALOG);
    } else {
      EXPECT_EQ(shown->type_, SubForm::TYPE_DIALOG_MEDAL);
      EXPECT_EQ(shown->value1_, c.shownMedals);
      EXPECT_EQ(shown->dialogId_, -1);
      EXPECT_EQ(shown->GetButtons().Length(), 1);
    }
    EXPECT_EQ(Medals(), c.medals) << "nothing is spent";
    EXPECT_EQ(stamina_->buyNum_, 0);
    // The message is still open and would lie under the next case's notice.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MedalDialog, TheStaminaNoticeOffersTheItemsCostAndUnderstoodClosesWithZero) {
  // Differs from the fixture's 10, so the label can show 12 only by reading the item's present
  // cost.
  stamina_->medalCost_ = 12;
  const auto notice = Open(SubForm::MakeStaminaDialog());
  EXPECT_EQ(notice->type_, SubForm::TYPE_DIALOG_STAMINA);
  EXPECT_EQ(notice->GetText().ToUtf8(), "スタミナが足りません");
  ASSERT_EQ(notice->GetButtons().Length(), 2);
  EXPECT_EQ(notice->GetButtons()[0].ToUtf8(), "了解");
  EXPECT_EQ(notice->GetButtons()[1].ToUtf8(), "<pic=medal>12枚で回復");
  Press(notice, Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(notice));
  EXPECT_EQ(notice->result_, 0);
}

TEST_F(MedalDialog, AStaminaNoticeWithoutTheStaminaItemFailsNamingIt) {
  // Only the table's slot is emptied, stamina_ still holds the object. Building the notice must
  // throw a std::exception whose text contains 450; returning normally reaches FAIL.
  App().itemData_[ItemData::ID_STAMINA_HEAL] = nullptr;
  try {
    SubForm::MakeStaminaDialog();
    FAIL() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("450"), std::string::npos) << e.what();
  }
}

TEST_F(MedalDialog, BuyingARecoverySpendsTheCostRunsTheScriptAndCountsThePurchase) {
  SetMedals(25);
  // Read before the purchase, so that lastBuyTime_ can be bounded from both sides without fixing
  // the clock.
  const int64_t before = AppData::GetTimeMillis();
  Stamina() = 0;
  const auto notice = Open(SubForm::MakeStaminaDialog());
  Press(notice, Canvas::KEY_RIGHT);
  Press(notice, Canvas::KEY_SELECT);
  const auto question = Top();
  ASSERT_NE(question, notice);
  EXPECT_EQ(question->GetText().ToUtf8(), "ルミナメダルを10枚使って、\nスタミナを回復します");
  ASSERT_EQ(question->GetButtons().Length(), 2);
  Press(question, Canvas::KEY_SELECT);
  Press(notice, 0);
  EXPECT_FALSE(OnStack(notice));
  EXPECT_EQ(notice->result_, -1) << "a bought recovery closes without an answer";
  EXPECT_EQ(Medals(), 15);
  EXPECT_EQ(Stamina(), App().GetStaminaMax()) << "the item's script ran";
  // Ten medals for one purchase: this counter too adds up medals, while buyNum_ below counts
  // purchases.
  EXPECT_EQ(Count("sta"), 10);
  EXPECT_EQ(stamina_->buyNum_, 1);
  EXPECT_EQ(stamina_->buyContinues_, 1);
  EXPECT_GE(stamina_->lastBuyTime_, before);
  EXPECT_LE(stamina_->lastBuyTime_, AppData::GetTimeMillis());
  EXPECT_EQ(stamina_->medalCost_, 10) << "not a medal-shop entry: the cost stays";
}

TEST_F(MedalDialog, AnAnsweredNoLeavesTheStaminaNoticeOpenAndSpendsNothing) {
  SetMedals(25);
  // The 25 medals would cover the cost of 10, so it is the answer alone that leaves everything
  // unchanged.
  const auto notice = AnswerStaminaQuestion(1);
  EXPECT_TRUE(OnStack(notice));
  EXPECT_EQ(notice->GetCursor(), 1);
  EXPECT_EQ(Medals(), 25);
  EXPECT_EQ(Stamina(), 0);
  EXPECT_EQ(stamina_->buyNum_, 0);
}

TEST_F(MedalDialog, AMedalShopRecoveryCostsMoreOnceBoughtOftenEnoughInARow) {
  // The rise starts with the purchase that brings the run to raiseAfter. The plain rows agree with
  // cost * revise / 50, so 10 at 150 becomes 30 and then 90; the permanent ones with adding base *
  // revise / 200, so a base of 40 at 150 adds 30 and gives 40 and then 70. Fractions are dropped,
  // a plain price stays at least 1, a permanent step adds at least 1, and both stop at 2147483647.
  // A raiseAfter of -1 turns the rise off.
  struct Case {
    const char* what;
    int32_t category;
    bool permanent;
    int32_t cost;
    int32_t base;
    int32_t revise;
    int32_t raiseAfter;
    std::vector<int32_t> costs;  // after each purchase
  } cases[] = {
      {"raise after 3, revise 150", ItemData::CATEGORY_MEDALSHOP, false, 10, 0, 150, 3, {10, 10, 30, 90}},
      {"permanent: a share of the base is added", ItemData::CATEGORY_MEDALSHOP, true, 10, 40, 150, 2,
       {10, 40, 70}},
      {"permanent: at least 1 is added", ItemData::CATEGORY_MEDALSHOP, true, 10, 1, 1, 1, {11, 12}},
      {"a tiny revise still costs 1", ItemData::CATEGORY_MEDALSHOP, false, 10, 0, 1, 1, {1, 1}},
      {"no raise count", ItemData::CATEGORY_MEDALSHOP, false, 10, 0, 150, -1, {10, 10, 10}},
      {"not a medal-shop entry", ItemData::CATEGORY_ITEM, false, 10, 0, 150, 1, {10, 10}},
      {"the rise is capped", ItemData::CATEGORY_MEDALSHOP, false, 2000000000, 0, 10000, 1, {2147483647}},
      {"a permanent rise is capped", ItemData::CATEGORY_MEDALSHOP, true, 2147483000, 2000000000, 10000, 1,
       {2147483647}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stamina_->category_ = c.category;
    stamina_->medalshopRaisePermanence_ = c.permanent;
    stamina_->medalCost_ = c.cost;
    stamina_->medalshopBaseCost_ = c.base;
    stamina_->medalshopRaiseRevise_ = c.revise;
    stamina_->medalshopRaiseBuyNum_ = c.raiseAfter;
    // All cases use the same item, so the run has to start again from 0 or a case would rise too
    // early.
    stamina_->buyNum_ = 0;
    stamina_->buyContinues_ = 0;
    for (size_t i = 0; i < c.costs.size(); ++i) {
      SCOPED_TRACE(i + 1);
      // Each purchase gets exactly its current price, which has just changed if the one before it
      // raised the cost.
      SetMedals(stamina_->medalCost_ <= 9999 ? stamina_->medalCost_ : 0);
      if (stamina_->medalCost_ > 9999) {
        // More than the wallet holds: buy straight from the question.
        Stamina() = 0;
        const auto notice = Open(SubForm::MakeStaminaDialog());
        // Pushed through the notice, the question counts as its own child, so the notice takes the
        // "はい" as the answer to its offer. The medal button, which would refuse the price, is
        // never pressed.
        notice->Push(String(u"?"), String(u"はい\tいいえ"));
        Forms().ExecuteInitAndFinish();
        Press(Top(), Canvas::KEY_SELECT);
        Press(notice, 0);
      } else {
        AnswerStaminaQuestion(0);
      }
      EXPECT_EQ(stamina_->buyContinues_, static_cast<int32_t>(i) + 1);
      EXPECT_EQ(stamina_->medalCost_, c.costs[i]);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MedalDialog, ARecoveryWhoseScriptFailsGivesTheMedalsBackAndCountsNoPurchase) {
  stamina_->category_ = ItemData::CATEGORY_MEDALSHOP;
  // With a rise due after one purchase, a purchase wrongly counted would move the cost from 10 to
  // 30; the unchanged 10 at the end rests on this.
  stamina_->medalshopRaiseBuyNum_ = 1;
  stamina_->medalshopRaiseRevise_ = 150;
  // Building a floor the table does not hold fails.
  stamina_->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_BUILD, 99999}};
  struct Case {
    const char* what;
    int32_t below;  // the form id at the bottom of the stack; -1: none
  } cases[] = {
      {"over nothing", -1},
      {"over the field map, whose spending counts towards the sortie", AppData::FORMID_FIELD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.below != -1) Forms().Push(std::make_shared<BottomForm>(c.below));
    SetMedals(25);
    // Both totals are read after SetMedals, which itself spends and adds medals, so that they span
    // just the failed purchase.
    const int64_t earned = App().save_->lngs[AppData::SAVEL_TOTAL_MEDAL];
    const int32_t sortieSpent = App().save_->ints[AppData::SAVEI_ADV_USED_COIN];
    const auto notice = AnswerStaminaQuestion(0);
    EXPECT_FALSE(OnStack(notice));
    EXPECT_EQ(notice->result_, -1);
    EXPECT_EQ(Medals(), 25);
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_TOTAL_MEDAL], earned) << "a refund is not earned";
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_ADV_USED_COIN], sortieSpent);
    // No counter exists at all, so the report is made only once the script has succeeded; one
    // reported and then taken back to 0 would fail here.
    EXPECT_EQ(Count("sta"), -1);
    EXPECT_EQ(stamina_->buyNum_, 0);
    EXPECT_EQ(stamina_->buyContinues_, 0);
    EXPECT_EQ(stamina_->lastBuyTime_, -1);
    EXPECT_EQ(stamina_->medalCost_, 10);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest

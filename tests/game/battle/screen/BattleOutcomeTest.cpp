// The end of a battle: which result the state of the two groups gives, what
// setting a result does at once, the result steps, and the hand-over of a
// won battle to the result screen with its pilots, experience and drops.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/sortie/ResultForm.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Builds battles from bare fighters whose state_ is set by hand, since standing, shot down or
// leaving is what decides the result. A case lets CheckAndExecuteResult find the result or sets it
// with ChangeResult, then goes on through UpdateResult or GotoResult to the next screen. Pushes
// and pops on the form stack take effect in ExecuteInitAndFinish, so that call comes before the
// top form is read.
class BattleOutcome : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    Fresh();
  }
  // The forms are closed while the game state they may use still stands. The field and the arena
  // team are held by that state and would pass into the next case.
  void TearDown() override {
    forms_.RemoveAllForms();
    forms_.ExecuteInitAndFinish();
    App().field_.reset();
    App().battleArenaTeam_.reset();
    StockWorld::TearDown();
  }
  // Gives a new battle over two empty sides, so a loop or a second half starts undecided. It
  // leaves the game state alone: squad members and saved values set before stay as they were.
  void Fresh() {
    mine_ = EmptyGroup(game::FieldGroup::TYPE_MY);
    enemies_ = EmptyGroup(game::FieldGroup::TYPE_ENEMY);
    battle_ = std::make_shared<BattleForm>();
    // The player's group comes first and the enemy's second.
    battle_->groups_ = {mine_, enemies_};
  }
  // A unit in front slot `slot` of the group, its fighter in `state`.
  UnitPtr Unit(const std::shared_ptr<FieldGroup>& group, int32_t slot, int32_t state = Fighter::STATE_NORMAL) {
    auto fighter = std::make_shared<Fighter>();
    fighter->state_ = state;
    auto unit = std::make_shared<FieldUnit>();
    // Units of both sides get the member type here. The side comes from the group a unit is put
    // into.
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    unit->index_ = slot;
    unit->group_ = group;
    // Unit, group and fighter have to point at one another, as the battle may go from one to the
    // next in either direction. The slot must be one that EmptyGroup made, since the write below
    // does not widen the list.
    fighter->unit_ = unit;
    group->units_[static_cast<size_t>(slot)] = unit;
    return unit;
  }
  // An item pack of a material of the given rank.
  static std::shared_ptr<game::DataPack> ItemPack(int32_t rank) {
    auto data = std::make_shared<game::ItemData>();
    data->category_ = game::ItemData::CATEGORY_MATERIAL;
    // An item's rank is one less than its value, so rank 4 is stored as value 5 and read back by
    // RankOf as 4.
    data->value_ = rank + 1;
    return std::make_shared<game::DataPack>(std::make_shared<game::Item>(data, 0));
  }
  static int32_t RankOf(const game::DataPack& pack) {
    // A part counts as 1000, above the item ranks used in these cases, and a pack without an item
    // counts as 0.
    if (pack.type_ == game::DataPack::TYPE_PARTS) return 1000;
    return pack.GetItem() ? pack.GetItem()->GetRank() : 0;
  }

  std::shared_ptr<FieldGroup> mine_, enemies_;
  std::shared_ptr<BattleForm> battle_;
};

TEST_F(BattleOutcome, TheGroupsDecideTheResult) {
  const struct Case {
    const char* what;
    int32_t myState;      // the player's one front unit
    bool myCompanion;     // that unit's pilot is no squad member
    int32_t enemyState;   // the enemy's one front unit
    int32_t enemyReserve; // units waiting to enter
    // Asks for a result even though both sides can fight on. With both standing it turns undecided
    // into a retreat.
    bool enforce;
    bool decided;
    // The expected battleResult_, where -1 stands for a battle not yet decided.
    int32_t result;
  } cases[] = {
      {"both stand", Fighter::STATE_NORMAL, false, Fighter::STATE_NORMAL, 0, false, false, -1},
      {"both stand, enforced", Fighter::STATE_NORMAL, false, Fighter::STATE_NORMAL, 0, true, true,
       BattleForm::BATTLERESULT_RETREAT},
      {"the enemy shot down", Fighter::STATE_NORMAL, false, Fighter::STATE_DEAD, 0, false, true,
       BattleForm::BATTLERESULT_WIN},
      {"the enemy shot down with reserves", Fighter::STATE_NORMAL, false, Fighter::STATE_DEAD, 1, false, false, -1},
      {"the last member shot down", Fighter::STATE_DEAD, false, Fighter::STATE_NORMAL, 0, false, true,
       BattleForm::BATTLERESULT_DESTROY},
      {"the last member escaping", Fighter::STATE_LEAVE, false, Fighter::STATE_NORMAL, 0, false, true,
       BattleForm::BATTLERESULT_RETREAT},
      {"a companion alone", Fighter::STATE_NORMAL, true, Fighter::STATE_NORMAL, 0, false, true,
       BattleForm::BATTLERESULT_DESTROY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const auto member = Unit(mine_, 0, c.myState);
    member->fighter_->pilot_ = std::make_shared<game::Character>(5);
    // The squad is built anew for each row because Fresh does not touch it. A companion differs
    // from a member just in that its pilot is missing from this list, and a companion left alone
    // loses the battle.
    App().members_ = {};
    if (!c.myCompanion) App().members_.push_back(member->fighter_->pilot_);
    Unit(enemies_, 0, c.enemyState);
    // The waiting units are blank, as it is their presence that counts: with one in reserve, a
    // shot down front does not yet win the battle.
    for (int32_t i = 0; i < c.enemyReserve; ++i) enemies_->reinforce_.push_back(std::make_shared<FieldUnit>());
    EXPECT_EQ(battle_->CheckAndExecuteResult(c.enforce), c.decided);
    EXPECT_EQ(battle_->battleResult_, c.result);
  }
  App().members_.clear();
}

// Both halves hold one lost escort and one standing unit. The slots decide: the escort in slot 1
// gives a failed escort, in slot 0 a group wiped out.
TEST_F(BattleOutcome, ALostEscortFailsTheBattleUnlessItsGroupIsEmpty) {
  // The escort lost while another member fights on.
  Unit(mine_, 0);
  Unit(mine_, 1, Fighter::STATE_DEAD)->fighter_->escort_ = true;
  Unit(enemies_, 0);
  EXPECT_TRUE(battle_->CheckAndExecuteResult());
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_FAILED_ESCORT);

  // Lost as the first unit of a group with nothing behind: the count stops
  // at 0, so the group is wiped out.
  Fresh();
  Unit(mine_, 0, Fighter::STATE_DEAD)->fighter_->escort_ = true;
  Unit(mine_, 1);
  Unit(enemies_, 0);
  EXPECT_TRUE(battle_->CheckAndExecuteResult());
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_DESTROY);
}

TEST_F(BattleOutcome, SettingAResultEmptiesTheQueueSavesTheOutcomeAndMarksFallenAircraft) {
  auto& ints = App().save_->ints;
  const auto downed = Unit(mine_, 0, Fighter::STATE_DEAD);
  // Unit gives its fighter no aircraft, so one is added here to take the fallen mark.
  downed->fighter_->airplane_ = std::make_shared<game::Airplane>();
  // Puts an entry in the queue, so that finding it empty afterwards shows the result cleared it.
  battle_->AddScriptWait(5);
  battle_->ChangeResult(BattleForm::BATTLERESULT_TIMELIMIT);
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(ints[AppData::SAVEI_ADVENTURE_RESULT], 2);
  EXPECT_EQ(battle_->battleResultFrame_, 0);
  EXPECT_EQ(downed->fighter_->airplane_->state_, game::Airplane::STATE_FALL);

  // A result can be set over an earlier one, and the saved outcome follows the latest: 2 for the
  // time limit, 1 for a win, 0 for a retreat.
  battle_->ChangeResult(BattleForm::BATTLERESULT_WIN);
  EXPECT_EQ(ints[AppData::SAVEI_ADVENTURE_RESULT], 1);
  battle_->ChangeResult(BattleForm::BATTLERESULT_RETREAT);
  EXPECT_EQ(ints[AppData::SAVEI_ADVENTURE_RESULT], 0);

  // An arena battle leaves the outcome alone.
  ints[AppData::SAVEI_IS_ARENA_BATTLE] = 1;
  // 7 is none of the outcomes saved above, so it can remain only if nothing was written.
  ints[AppData::SAVEI_ADVENTURE_RESULT] = 7;
  battle_->ChangeResult(BattleForm::BATTLERESULT_WIN);
  EXPECT_EQ(ints[AppData::SAVEI_ADVENTURE_RESULT], 7);
  ints[AppData::SAVEI_IS_ARENA_BATTLE] = 0;
}

TEST_F(BattleOutcome, AResultLetsGoOfThePotenceStops) {
  const auto member = Unit(mine_, 0);
  const auto enemy = Unit(enemies_, 0);
  // The battle's flag and those of both fighters are raised by hand, so finding them down shows
  // that the result released the battle and both sides, not just the player's.
  battle_->stopOnPutPotence_ = true;
  member->fighter_->stopEnchantPotentCountUp_ = true;
  enemy->fighter_->stopEnchantPotentCountUp_ = true;
  battle_->ChangeResult(BattleForm::BATTLERESULT_RETREAT);
  EXPECT_FALSE(battle_->stopOnPutPotence_);
  EXPECT_FALSE(member->fighter_->stopEnchantPotentCountUp_);
  EXPECT_FALSE(enemy->fighter_->stopEnchantPotentCountUp_);
}

// A player's name goes into the unit's messages as it stands: what looks
// like a placeholder or markup in it is kept.
TEST_F(BattleOutcome, TheWaitingAndEscapingMessagesPutAPlayersNameInAsPlainText) {
  // The name contains "<0>", the very placeholder of the escape text. Put in once it gives
  // "<1>と<0>が逃げ出した!!"; a second pass over the result would replace part of the name.
  const sys::String name(u"<1>と<0>");
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "wait");
    Fresh();
    const auto member = Unit(mine_, 0);
    member->fighter_->name_ = name;
    battle_->activeUnit_ = member;
    battle_->script_.clear();
    if (escape) {
      // The escape message is passed in as a template, while idling brings its own text. Both name
      // the active unit set above.
      battle_->UnitActionEscape(u"<0>が逃げ出した!!");
    } else {
      battle_->UnitActionIdle();
    }
    ASSERT_FALSE(battle_->script_.empty());
    const auto& head = battle_->script_.front();
    ASSERT_EQ(head.items[0], BattleForm::SCR_MESSAGE);
    EXPECT_EQ(head.refs.text, name + (escape ? u"が逃げ出した!!" : u"は身構えている"));
  }
}

TEST_F(BattleOutcome, AQuestDropOfTwoKeepsAtMostTheTwoBestRandomDrops) {
  // The quest names its drop by id, so item 123 needs a record in the item table before the result
  // can make one.
  AddItemRecord(123, game::ItemData::CATEGORY_MATERIAL, 0);
  auto questData = std::make_shared<game::QuestData>();
  questData->dropItem_ = AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 0, 123});
  questData->dropItemNum_ = 2;
  auto quest = std::make_shared<game::Quest>();
  quest->data_ = questData;
  enemies_->battleScriptQuest_ = quest;
  // The ranks are out of order on purpose: sorted they run 6, 4, 3, 2, 1. The two best are kept,
  // and with the two quest pieces in front the screen gets four items.
  for (const int32_t rank : {1, 4, 2, 6, 3}) enemies_->dropItems_.push_back(ItemPack(rank));
  enemies_->dropExp_ = 40;
  App().frmField_ = nullptr;
  forms_.Push(battle_);
  forms_.ExecuteInitAndFinish();

  // Called directly, this skips the result steps that come before the hand-over in play.
  battle_->GotoResult();
  forms_.ExecuteInitAndFinish();
  const auto result = std::dynamic_pointer_cast<game::ResultForm>(forms_.GetTopForm());
  ASSERT_NE(result, nullptr) << "the result screen is pushed over the battle";
  ASSERT_EQ(result->items_.size(), 4u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(result->items_[i]->GetItem(), nullptr);
    EXPECT_EQ(result->items_[i]->GetItem()->GetItemId(), 123) << "the quest's pieces at the head";
  }
  EXPECT_EQ(RankOf(*result->items_[2]), 6);
  EXPECT_EQ(RankOf(*result->items_[3]), 4);
  // The product is taken before the whole-number division, so a ratio of 99 would give 3960 / 100
  // = 39.
  EXPECT_EQ(result->exp_, 40 * App().GetReviseExpRatio() / 100);
}

TEST_F(BattleOutcome, TheDropsComeBestFirstWithEqualRanksShuffled) {
  std::vector<std::shared_ptr<game::DataPack>> items;
  for (const int32_t rank : {2, 5, 2, 9, 5, 2}) items.push_back(ItemPack(rank));
  // A copy of the pointers in their first order, kept to show later that sorting neither lost nor
  // doubled a pack.
  const auto first = items;
  BattleForm::SortDrops(items);
  std::vector<int32_t> ranks;
  for (const auto& pack : items) ranks.push_back(RankOf(*pack));
  // Packs of equal rank may come in any order, so the ranks are compared here and not the packs
  // themselves.
  EXPECT_EQ(ranks, (std::vector<int32_t>{9, 5, 5, 2, 2, 2}));
  EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), first.begin()));
}

TEST_F(BattleOutcome, AWinShowsTheResultScreenInItsThirtiethResultStep) {
  forms_.Push(battle_);
  forms_.ExecuteInitAndFinish();
  Unit(mine_, 0);
  Unit(enemies_, 0, Fighter::STATE_DEAD);
  App().frmField_ = nullptr;
  ASSERT_TRUE(battle_->CheckAndExecuteResult());
  ASSERT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_WIN);
  // Steps 1 to 29 answer true and leave the battle on top. The forms are carried out after each,
  // so a screen pushed too early would be seen in that very step.
  for (int32_t n = 1; n < 30; ++n) {
    ASSERT_TRUE(battle_->UpdateResult()) << "step " << n;
    forms_.ExecuteInitAndFinish();
    ASSERT_EQ(forms_.GetTopForm(), battle_) << "step " << n;
  }
  EXPECT_FALSE(battle_->UpdateResult()) << "the hand-over ends the step";
  forms_.ExecuteInitAndFinish();
  EXPECT_NE(std::dynamic_pointer_cast<game::ResultForm>(forms_.GetTopForm()), nullptr);
  // Thirty steps were made, not a hundred. The counter is moved on to 100 at the hand-over, beyond
  // the thirtieth step, and the call below finds nothing more to hand over.
  EXPECT_EQ(battle_->battleResultFrame_, 100);
  EXPECT_EQ(battle_->dialog_, nullptr) << "a win shows no banner";
  EXPECT_TRUE(battle_->UpdateResult()) << "the hand-over happens once";
}

TEST_F(BattleOutcome, AnArenaWinLeadsToTheBaseAndADefeatOffersNoContinue) {
  forms_.Push(battle_);
  forms_.ExecuteInitAndFinish();
  // The arena team marks this battle as an arena one for the result. The arena flag among the
  // saved values is not set in this case.
  App().battleArenaTeam_ = std::make_shared<game::ArenaTeam>();
  App().battleArenaResult_ = 0;
  // The base is held as the game's main form, and the result screen is expected to lead there.
  App().frmGame_ = base_;
  Unit(mine_, 0);
  Unit(enemies_, 0, Fighter::STATE_DEAD);
  battle_->ChangeResult(BattleForm::BATTLERESULT_WIN);
  battle_->GotoResult();
  forms_.ExecuteInitAndFinish();
  const auto result = std::dynamic_pointer_cast<game::ResultForm>(forms_.GetTopForm());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->next_, base_);
  EXPECT_EQ(App().battleArenaResult_, 1);

  // The result screen is taken off so that the second half starts with the battle on top again.
  forms_.Pop(result);
  forms_.ExecuteInitAndFinish();
  // The win left 1 here. Back at 0, the value can show that a defeat does not count as a win.
  App().battleArenaResult_ = 0;
  // Setting a result also puts the step counter back to 0, so the next UpdateResult is a first
  // step and opens the banner.
  battle_->ChangeResult(BattleForm::BATTLERESULT_DESTROY);
  battle_->UpdateResult();
  ASSERT_NE(battle_->dialog_, nullptr);
  EXPECT_EQ(battle_->dialog_->GetText(), orvel::String(u"全滅しました…"));
  EXPECT_EQ(battle_->dialog_->arg1_, 1);
  EXPECT_EQ(battle_->dialog_->arg2_, 0) << "no continue in the arena";
  EXPECT_EQ(App().battleArenaResult_, 0);
  // The fixture's own TearDown does not let go of this form, so the case does.
  App().frmGame_.reset();
}

TEST_F(BattleOutcome, ALostBattleShowsItsBannerThenFadesToTheFinish) {
  forms_.Push(battle_);
  forms_.ExecuteInitAndFinish();
  // A unit that is leaving, with no other beside it, makes the result a retreat and not a defeat.
  Unit(mine_, 0, Fighter::STATE_LEAVE);
  Unit(enemies_, 0);
  ASSERT_TRUE(battle_->CheckAndExecuteResult());
  EXPECT_TRUE(battle_->UpdateResult());
  ASSERT_NE(battle_->dialog_, nullptr) << "the banner opens in the first result step";
  EXPECT_EQ(battle_->dialog_->GetText(), orvel::String(u"撤退しました"));
  EXPECT_EQ(battle_->dialog_->arg2_, 0) << "a withdrawal offers no continue";
  // No fade has been asked for yet: the first step opens the banner and nothing more.
  EXPECT_EQ(battle_->fadeType_, -1);
  // The second step starts the fade that leads to the finishing state, so a lost battle is through
  // its result steps in two where a win takes thirty.
  EXPECT_TRUE(battle_->UpdateResult());
  EXPECT_EQ(battle_->battleResultFrame_, 100);
  EXPECT_EQ(battle_->fadeType_, 1);
  EXPECT_EQ(battle_->fadeState_, BattleForm::STATE_FINISH);
}

}  // namespace
}  // namespace gametest

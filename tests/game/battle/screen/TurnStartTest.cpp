// The flow script's turn start, enchant turn and skill steps: how many
// logic steps a unit's turn start takes, its enchants acting in front of
// it, the field's turn clock and time limit, and a skill's announcement,
// outcome and the enchants it gives.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SkillData;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Steps the battle's flow script by hand and checks what each kind of entry does to units, field
// and queue. Cases build units with Member or Enemy, queue an entry through Focus or an AddScript
// call, run ExecFieldScript and read back script_, the fighters and the CommandBox. The box is a
// singleton whose pending messages hold a queued message wait, so the Runs helpers empty it before
// each step, while cases that check the wait or the texts step the script directly. Fresh sets the
// world up again between the passes of a looped case.
class TurnStart : public BattleScriptWorld {
 protected:
  // Each case starts with the battle waiting for the next turn.
  void Fresh() override {
    BattleScriptWorld::Fresh();
    battle_->state_ = BattleForm::STATE_IDLE;
  }
  // The unit at the head of a still strip, its turn queued.
  void Focus(const UnitPtr& unit) {
    // The turn object has to be on the strip before the focus step runs: with an empty strip the
    // step completes without an active unit, as AFocusOnAnEmptyStripCompletes shows.
    battle_->turnObjects_.push_back({{0, 0, BattleForm::TURNOBJSTATE_NORMAL, 0}, unit});
    battle_->AddScriptFocus();
  }
  // An enchant of skill `id` on the unit, `turns` left.
  static std::shared_ptr<game::FighterEnchant> Enchant(const UnitPtr& unit, int32_t id, int32_t turns) {
    auto enchant = std::make_shared<game::FighterEnchant>();
    enchant->skillId_ = id;
    enchant->itemId_ = -1;
    enchant->level_ = 1;
    enchant->turn_ = turns;
    // The unit's list and the caller share one object, so a test can watch turn_ count down on the
    // returned pointer, even after the battle has taken the enchant off the list.
    unit->fighter_->enchants_.push_back(enchant);
    return enchant;
  }
  std::vector<int32_t> Commands() const {
    std::vector<int32_t> commands;
    // An entry's items[0] is its command code, so the result is the queue from front to back
    // without the arguments.
    for (const auto& entry : battle_->script_) commands.push_back(entry.items[0]);
    return commands;
  }
  // Logic steps until the queue is empty (at most `limit`), the command box
  // showing its messages at once.
  int32_t RunsToEmpty(int32_t limit = 60) {
    int32_t runs = 0;
    // The limit turns a script that never empties into a wrong count, 60 by default, instead of a
    // test that hangs.
    while (!battle_->script_.empty() && runs < limit) {
      // Clearing comes before the step, so a message wait at the front can end in that same step
      // and the entry behind it runs too. It also drops the texts, so BoxMessages has to be read
      // before this helper is used.
      CommandBox::GetInstance().ClearScript();
      battle_->ExecFieldScript();
      ++runs;
    }
    return runs;
  }
  // Logic steps while a turn start is queued, the box showing its messages
  // at once.
  int32_t RunsWhileFocus(int32_t limit = 60) {
    const auto focusing = [this] {
      // The whole queue is searched, not just its front: enchant and message wait entries are put
      // ahead of the turn start, and a look at the front alone would end the count too early.
      for (const auto& entry : battle_->script_) {
        if (entry.items[0] == BattleForm::SCR_FOCUS) return true;
      }
      return false;
    };
    int32_t runs = 0;
    while (focusing() && runs < limit) {
      CommandBox::GetInstance().ClearScript();
      battle_->ExecFieldScript();
      ++runs;
    }
    return runs;
  }
  // A skill of the table acting with the use potence (or enchant potence).
  SkillData& Acting(int32_t id, const char* potence) {
    SkillData& skill = Skill(id);
    skill.type_ = SkillData::TYPE_ACTIVE;
    // Both potences get the same table, so one skill serves as a used skill and as an enchant. In
    // these cases "10@20" adds 20 AP to the unit it acts on.
    skill.usePotence_ = Table(potence);
    skill.enchantPotence_ = Table(potence);
    return skill;
  }
  std::shared_ptr<SkillData> SkillPtr(int32_t id) { return App().skillData_[id]; }
  // The texts of the message steps in the command box's queue.
  static std::vector<sys::String> BoxMessages() {
    std::vector<sys::String> texts;
    for (const auto& step : CommandBox::GetInstance().scripts_) {
      if (step.script[0] == CommandBox::SCR_MESSAGE) texts.push_back(step.text);
    }
    return texts;
  }

};

// --- the turn start ---

TEST_F(TurnStart, AMembersTurnStartTakesEightRunsAnEnemysOne) {
  struct Case {
    bool member;
    int32_t runs;
  };
  for (const Case c : {Case{true, 8}, Case{false, 1}}) {
    SCOPED_TRACE(c.member ? "member" : "enemy");
    Fresh();
    // Both sides stand, so the battle goes on.
    const UnitPtr member = Member(0);
    const UnitPtr enemy = Enemy(0);
    const UnitPtr unit = c.member ? member : enemy;
    // The card that led into the battle.
    const auto card = std::make_shared<game::Card>(0, 2);
    App().cards_ = {card};
    // The battle and the app's list hold the same card, so the case can check that a member's turn
    // clears both places and an enemy's turn leaves the battle's card alone.
    battle_->card_ = card;
    Focus(unit);
    // A member's turn start uses one logic step for each counter from 0 to 7, which makes 8. An
    // enemy's goes through all of its counters within a single step.
    EXPECT_EQ(RunsWhileFocus(), c.runs);
    EXPECT_EQ(battle_->activeUnit_, unit);
    EXPECT_EQ(unit->records_[FieldUnit::RECORD_TURN], 1);
    EXPECT_EQ(unit->fighter_->speed_, 0.0f) << "the slide has ended";
    if (c.member) {
      EXPECT_EQ(battle_->state_, BattleForm::STATE_COMMAND);
      EXPECT_TRUE(battle_->script_.empty());
      EXPECT_EQ(CommandBox::GetInstance().mode_, CommandBox::MODE_COMMAND);
      EXPECT_EQ(battle_->card_, nullptr) << "used up with the member's turn";
      EXPECT_TRUE(App().cards_.empty());
    } else {
      EXPECT_FALSE(battle_->script_.empty()) << "the action choice queued the enemy's action behind";
      EXPECT_EQ(battle_->card_, card);
    }
  }
}

TEST_F(TurnStart, AUnitThatMustSkipEndsItsTurnAndOneOutOfFrontGetsNone) {
  struct Case {
    const char* name;
    bool skip;
    int32_t fighterState;
    int32_t recordTurns;
    int32_t state;
  };
  // Both rows raise turnCount_ to 1, but the turn record rises just for the unit that loses its
  // turn in front. That row also moves the battle on to STATE_IDLE, while the unit out of front
  // leaves the state as it was.
  for (const Case& c : {Case{"a lost turn", true, Fighter::STATE_NORMAL, 1, BattleForm::STATE_IDLE},
                        Case{"out of front", false, Fighter::STATE_LEAVE, 0, BattleForm::STATE_START}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Fresh leaves the battle in STATE_IDLE, the very state the lost turn should end in. Starting
    // from STATE_START makes that change visible.
    battle_->state_ = BattleForm::STATE_START;
    const UnitPtr member = Member(0);
    Member(1);
    Enemy(0);
    member->skipTurn_ = c.skip;
    member->fighter_->state_ = c.fighterState;
    Focus(member);
    EXPECT_EQ(RunsWhileFocus(), 8);
    EXPECT_TRUE(battle_->script_.empty());
    EXPECT_EQ(member->turnCount_, 1);
    EXPECT_EQ(member->records_[FieldUnit::RECORD_TURN], c.recordTurns);
    EXPECT_FALSE(member->skipTurn_) << "cleared";
    EXPECT_EQ(battle_->state_, c.state);
    EXPECT_NE(CommandBox::GetInstance().mode_, CommandBox::MODE_COMMAND) << "no command menu";
  }
}

TEST_F(TurnStart, AMembersTurnStartSlidesInFromTheLeft) {
  const UnitPtr unit = Member(0);
  Focus(unit);
  // One step is enough and no more may run: the slide is seen at its start here, and by the end of
  // the turn start the speed is back to 0.
  battle_->ExecFieldScript();
  const auto& items = battle_->script_.front().items;
  // Posed at x 0 by the turn, recorded, then 80 to the left.
  EXPECT_EQ(items[2], 0);
  EXPECT_EQ(unit->fighter_->x_, -80.0f);
  EXPECT_GT(unit->fighter_->speed_, 0.0f) << "carried back towards the recorded x";
}

TEST_F(TurnStart, EnchantsActInFrontOfTheTurnStartAtItsSixthRun) {
  const UnitPtr member = Member(0);
  Enemy(0);
  const auto enchant = Enchant(member, -1, 3);
  Focus(member);
  // Six steps run counters 0 to 5. The sixth puts the enchant and its message wait in front and
  // leaves the turn start queued behind them.
  for (int32_t run = 0; run < 6; ++run) battle_->ExecFieldScript();
  EXPECT_EQ(Commands(),
            (std::vector<int32_t>{BattleForm::SCR_ENCHANT, BattleForm::SCR_MSGWAIT, BattleForm::SCR_FOCUS}));
  EXPECT_EQ(battle_->script_[2].items[1], 6) << "the turn start resumes at counter 6";
  EXPECT_EQ(enchant->turn_, 3);
  battle_->ExecFieldScript();
  EXPECT_EQ(enchant->turn_, 2);
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_FOCUS}))
      << "the enchants' message wait holds for the box";
  // The first of the two steps ends the message wait and runs counter 6 as well, the second runs
  // counter 7.
  EXPECT_EQ(RunsToEmpty(), 2) << "the box done, counters 6 and 7 end it";
  EXPECT_EQ(battle_->state_, BattleForm::STATE_COMMAND);

  // An enemy's turn start runs at once up to its enchants, then once more.
  Fresh();
  Member(0);
  const UnitPtr enemy = Enemy(1);
  Enchant(enemy, -1, 2);
  Focus(enemy);
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(),
            (std::vector<int32_t>{BattleForm::SCR_ENCHANT, BattleForm::SCR_MSGWAIT, BattleForm::SCR_FOCUS}));
  EXPECT_EQ(RunsWhileFocus(), 2) << "the enchant steps, then the rest once the box is done";
}

TEST_F(TurnStart, AFocusOnAnEmptyStripCompletes) {
  battle_->AddScriptFocus();
  // The sound step behind the focus shows that an empty strip does not hold the queue: both
  // entries are gone after one step.
  battle_->AddScriptSe(1);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(battle_->activeUnit_, nullptr);
}

TEST_F(TurnStart, FourTurnsOfThePlayersUnitsMakeAFieldTurnAndTheTimeLimitEndsTheBattle) {
  auto field = std::make_shared<game::Field>();
  field->timeLimit_ = 2;
  struct Case {
    int32_t decimal;
    int32_t turn;
    int32_t afterDecimal;
    int32_t afterTurn;
    bool timeUp;
  };
  // A player's unit adds 25 to turnDecimal_, and at 100 it returns to 0 and turn_ rises by one.
  // With a limit of 2, going from turn 1 to 2 is still in time; going from 2 to 3 passes the limit
  // and ends the battle.
  for (const Case c : {Case{0, 1, 25, 1, false}, Case{50, 1, 75, 1, false}, Case{75, 1, 0, 2, false},
                       Case{75, 2, 0, 3, true}}) {
    SCOPED_TRACE(testing::Message() << c.decimal << " of turn " << c.turn);
    Fresh();
    battle_->field_ = field;
    // One field serves all the rows and the enemy's turn after them, so both clock values are set
    // anew before every step.
    field->turnDecimal_ = c.decimal;
    field->turn_ = c.turn;
    const UnitPtr member = Member(0);
    Focus(member);
    battle_->ExecFieldScript();
    EXPECT_EQ(field->turnDecimal_, c.afterDecimal);
    EXPECT_EQ(field->turn_, c.afterTurn);
    if (c.timeUp) {
      // The unit gets no turn: a wait of 10, then the time-limit result.
      ASSERT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_WAIT, BattleForm::SCR_CHANGE_RESULT}));
      EXPECT_EQ(battle_->script_[0].items[2], 10);
      EXPECT_EQ(battle_->script_[1].items[2], BattleForm::BATTLERESULT_TIMELIMIT);
    } else {
      EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_FOCUS}));
    }
  }
  // An enemy's turn leaves the clock alone.
  Fresh();
  battle_->field_ = field;
  // At 75 one more count would wrap to 0, so a clock that moved on an enemy's turn would show.
  field->turnDecimal_ = 75;
  field->turn_ = 1;
  Focus(Enemy(0));
  battle_->ExecFieldScript();
  EXPECT_EQ(field->turnDecimal_, 75);
}

// --- an enchant's turn ---

TEST_F(TurnStart, AnEnchantAtItsLastTurnIsRemovedAndAPermanentOneActsEveryTurn) {
  const UnitPtr member = Member(0);
  Acting(3, "10@20");
  // With one turn left the count reaches 0 and the enchant goes before its potence is used, so AP
  // stays at 40 and does not become 60.
  const auto last = Enchant(member, 3, 1);
  battle_->AddScriptEnchant(member, last);
  member->fighter_->status_[Fighter::STATUS_AP] = 40;
  EXPECT_EQ(RunsToEmpty(), 1);
  EXPECT_TRUE(member->fighter_->enchants_.empty()) << "removed without acting";
  EXPECT_EQ(member->fighter_->status_[Fighter::STATUS_AP], 40);

  const auto lasting = Enchant(member, 3, -1);
  for (int32_t turn = 1; turn <= 2; ++turn) {
    battle_->AddScriptEnchant(member, lasting);
    RunsToEmpty();
    // A turn_ of -1 is not counted down, so the enchant acts both times: 40 becomes 60, then 80.
    EXPECT_EQ(member->fighter_->status_[Fighter::STATUS_AP], 40 + 20 * turn);
    EXPECT_EQ(lasting->turn_, -1);
  }
  ASSERT_EQ(member->fighter_->enchants_.size(), 1u);
}

// --- skills ---

TEST_F(TurnStart, AnAnnouncementCostsTheUsersFuelAndWaitsForTheBox) {
  const UnitPtr user = Member(0);
  SkillData& skill = Acting(4, "10@20");
  skill.fuels_ = sys::Array<int32_t>{10};
  const int32_t fuel = user->fighter_->status_[Fighter::STATUS_FUEL];
  const int32_t cost = user->fighter_->GetFuelConsumeSkill(skill);
  // A cost of 0 would let the fuel check below pass without anything being paid.
  ASSERT_GE(cost, 1);
  skill.name_ = sys::String(u"修理");
  skill.textUse_ = sys::Array<sys::String>{sys::String(u"<0>、整備開始")};
  // A player's name is put in as typed, its own placeholder and tab kept.
  user->fighter_->name_ = sys::String(u"<1>号\t2");
  // The sixth argument, true here, makes this the announcement; the cases that resolve an outcome
  // pass false. The fifth chooses the enchant potence over the use potence.
  battle_->AddScriptSkill(user, SkillPtr(4), nullptr, nullptr, false, true, 1, -1, nullptr);
  CommandBox::GetInstance().AddScriptActive(1);
  battle_->ExecFieldScript();
  EXPECT_EQ(user->fighter_->status_[Fighter::STATUS_FUEL], fuel - cost);
  EXPECT_EQ(BoxMessages(),
            (std::vector<sys::String>{u"<1>号\t2は<co=0,0,255>修理</co>を使った", u"<1>号\t2、整備開始"}));
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT})) << "no user effect: a message wait";

  // A card's skill has no user: no cost, no use message.
  battle_->ClearScript();
  CommandBox::GetInstance().ClearScript();
  battle_->AddScriptSkill(nullptr, SkillPtr(4), nullptr, nullptr, false, true, 1, -1, nullptr);
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT}));
  EXPECT_TRUE(BoxMessages().empty());
}

TEST_F(TurnStart, AResolutionAppliesTheOutcomeAndRemovesItself) {
  const UnitPtr user = Member(0);
  const UnitPtr target = Member(1);
  Acting(4, "10@20");
  target->fighter_->status_[Fighter::STATUS_AP] = 50;
  battle_->AddScriptSkill(user, SkillPtr(4), nullptr, target, false, false, 1, -1, nullptr);
  battle_->AddScriptSe(2);
  // The name is set after the skill is queued and still appears in the message, so the text is
  // built when the step runs.
  target->fighter_->name_ = sys::String(u"Kite");
  battle_->ExecFieldScript();
  EXPECT_EQ(target->fighter_->status_[Fighter::STATUS_AP], 70);
  EXPECT_EQ(BoxMessages(),
            (std::vector<sys::String>{u"<co=0,112,192>Kite</co>のAPが回復!! <co=0,112,192>+20</co>"}));
  // The outcome's message wait holds in front; the crash wait behind it.
  EXPECT_EQ(Commands(),
            (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_CRASH_WAIT, BattleForm::SCR_SE}));
}

TEST_F(TurnStart, AResolutionWithoutEffectShowsAMissAndOneThatDoesNotFitShowsNothing) {
  const UnitPtr user = Member(0);
  const UnitPtr target = Member(1);
  SkillData& skill = Acting(4, "10@20");
  // The target does not meet this term, so its AP is not raised, but the step still answers with a
  // message and a wait for it.
  skill.usePotentTerms_[1] = Terms("0,1&1,50");  // the target at half its AP or less
  CommandBox::GetInstance().AddScriptActive(1);
  battle_->AddScriptSkill(user, SkillPtr(4), nullptr, target, false, false, 1, -1, nullptr);
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT})) << "the no-effect message waits";
  // An enchant potence without an action gives no answer: nothing queued.
  battle_->ClearScript();
  Skill(5).enchantPotence_ = Table("3@10");
  battle_->AddScriptSkill(user, SkillPtr(5), nullptr, target, true, false, 1, -1, nullptr);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(TurnStart, AShotDownTargetFallsAndTheStepWaitsForIt) {
  const UnitPtr user = Member(0);
  const UnitPtr target = Member(1);
  Acting(4, "45@150");
  // The damage of 150 is far above the 30 durability left. The message gives the full 150, not the
  // part the aircraft could still take.
  target->fighter_->airplane_->durability_ = 30;
  battle_->AddScriptSkill(user, SkillPtr(4), nullptr, target, false, false, 1, -1, nullptr);
  target->fighter_->name_ = sys::String(u"Kite");
  battle_->ExecFieldScript();
  EXPECT_EQ(target->fighter_->state_, Fighter::STATE_CRASH);
  EXPECT_EQ(BoxMessages(), (std::vector<sys::String>{u"<co=0,112,192>Kite</co>にﾀﾞﾒｰｼﾞ!! <co=255,0,0>150</co>",
                                                      u"<co=0,112,192>Kite</co>は<co=255,0,0>墜落</co>した…"}));
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_CRASH_WAIT}));
  // Emptying the box releases the message wait alone. The crash wait depends on the falling
  // fighter, so it stays at the front after the next step.
  CommandBox::GetInstance().ClearScript();
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_CRASH_WAIT})) << "held while it falls";
}

TEST_F(TurnStart, ASkillThatTakesATurnMarksATargetInFront) {
  const UnitPtr user = Member(0);
  const UnitPtr target = Member(1);
  Acting(4, "20");
  battle_->AddScriptSkill(user, SkillPtr(4), nullptr, target, false, false, 1, -1, nullptr);
  battle_->ExecFieldScript();
  // The mark is used later: the target's next turn start ends without a command menu and clears
  // it, as AUnitThatMustSkipEndsItsTurnAndOneOutOfFrontGetsNone shows.
  EXPECT_TRUE(target->skipTurn_);
}

TEST_F(TurnStart, AGivenEnchantsTurnsAreScaledByTheRowsPercent) {
  const UnitPtr user = Member(0);
  const UnitPtr target = Member(1);
  EnchantSkill(6, 3);
  Acting(4, "10@20");
  struct Case {
    int32_t percent;
    std::set<int32_t> turns;
  };
  // Skill 6 gives 3 turns. At 100 percent that stays 3; at 150 percent it is 4.5, which comes out
  // as 4 or 5 by chance.
  for (const Case& c : {Case{100, {3}}, Case{150, {4, 5}}}) {
    SCOPED_TRACE(c.percent);
    std::set<int32_t> seen;
    // Fixed seeds make the draws the same on every run, and 24 of them are enough for both results
    // to turn up. The set comparison fails if one is missing or another value appears.
    for (int64_t seed = 1; seed <= 24; ++seed) {
      game::Util::Randomize(seed);
      // The target is kept through all passes, so its earlier enchant has to go first; otherwise
      // the size check and index 0 would not speak for the new one.
      target->fighter_->enchants_.clear();
      battle_->ClearScript();
      battle_->AddScriptSkill(user, SkillPtr(4), nullptr, target, false, false, 1, -1, nullptr);
      auto& entry = battle_->script_.front();
      entry.items[5] = 2;
      // The row is put into the queued entry before it runs. It names skill 6 as the enchant to
      // give and carries the percent last.
      entry.refs.enchantRows = {sys::Array<int32_t>{SkillData::CMDID_ENCHANT, 6, 1, c.percent}};
      battle_->ExecFieldScript();
      ASSERT_EQ(target->fighter_->enchants_.size(), 1u);
      seen.insert(target->fighter_->enchants_[0]->turn_);
    }
    EXPECT_EQ(seen, c.turns);
  }
}

}  // namespace
}  // namespace gametest

// The command menus over the field map and the battle: the weapon choice's
// rows, states, preselection, messages and decision; the target and card
// choices in the command box and their cancel; the repaint; the return of
// aircraft; the contact with another team and its view; the defeat
// notice's continue.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/GameView.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/online/CoinManager.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::PartsData;
using game::SubForm;
using orvel::Canvas;
using FormPtr = std::shared_ptr<SubForm>;

// Every test starts with this balance. It covers the ten medals of one continue and leaves 15, so
// both a charge and no charge show in the count.
constexpr int32_t MEDALS = 25;

// Two groups face each other: the actor alone on one side, two enemy aircraft in the air on the
// other. Tests change the groups, weapons or box state first and then open a screen, because a
// screen reads them when it opens.
class BattleMenu : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    // The expected texts below are compared as literal Japanese strings, so the language must not
    // depend on the machine that runs the tests.
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    // The command box and the coins are single shared instances. What an earlier test left in them
    // would otherwise carry over into this one.
    CommandBox::ResetForTest();
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    game::MyCoin::GetInstance().AddCoin(MEDALS, nullptr);
    // The contact test counts the runs of these two events: 520 for a duel, 523 for leaving.
    for (const int32_t id : {520, 523}) AddEvent(id, "");
    mine_ = std::make_shared<FieldGroup>();
    enemies_ = std::make_shared<FieldGroup>();
    enemies_->type_ = FieldGroup::TYPE_ENEMY;
    // Enemy aircraft: the group flies.
    enemies_->area_ = FieldUnit::AREA_SKY;
    // The link is needed both ways, since each group finds its opponents through its own target_.
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
    // The actor has slot 0 of its group and the enemies have slots 0 and 1. Slot 1 here and slot 2
    // there stay free for tests that join another aircraft.
    actor_ = Join(mine_, 0, PlaneUnit());
    Join(enemies_, 0, PlaneUnit());
    Join(enemies_, 1, PlaneUnit());
    // A battle pushed here lays itself out on the game view.
    game::GameView::GetInstance().SetSize(240, 240);
  }
  void TearDown() override {
    // The stack is emptied first, and the call after it carries out the removal. The screens are
    // therefore gone before the field, the contact and the status box are dropped.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    CommandBox::ResetForTest();
    App().field_.reset();
    App().challengeContact_.reset();
    App().statusBox_[0].reset();
    // One test installs a held clock, and passing null takes it out again.
    sys::Clock::Install(nullptr);
    engine::Engine::ResetForTest();
    UnitWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  static std::shared_ptr<FieldUnit> Join(const std::shared_ptr<FieldGroup>& group, int32_t index,
                                         const std::shared_ptr<Fighter>& fighter) {
    // Builds a unit around the fighter and ties both to the group. Joining at an index that is
    // already taken replaces the unit in that slot.
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    unit->index_ = index;
    unit->group_ = group;
    // The list grows to its full length on the first join, so every slot can be indexed and the
    // slots nobody joined are null.
    if (group->units_.size() < FieldGroup::UNIT_NUM) group->units_.resize(FieldGroup::UNIT_NUM);
    group->units_[static_cast<size_t>(index)] = unit;
    // The fighter needs the way back to its unit, because the screens are given only a fighter.
    // The card choice, for one, finds the unit for the command box from it.
    fighter->unit_ = unit;
    return unit;
  }
  // A weapon of model id aimed at one enemy; air and ground say which areas
  // it reaches.
  game::PartsPtr Weapon(int32_t id, bool air, bool ground, int32_t uses = 5, int32_t scope = PartsData::SCOPE_ONE) {
    auto model = AddPartModel(id, CATEGORY_ARMS, true);
    model->target_ = PartsData::TARGET_ENEMY;
    model->scope_ = scope;
    // Reach is a plain 1 or 0 per area. A weapon with air false and ground true cannot be used on
    // the flying enemies of SetUp.
    model->speck_[PartsData::SPECK_ATK_AIR] = air ? 1 : 0;
    model->speck_[PartsData::SPECK_ATK_GROUND] = ground ? 1 : 0;
    // The name ends in the last digit of the id, so id 13 gives "Gun3", the name that the message
    // about too few shots is checked for.
    model->name_ = orvel::String(u"Gun") + orvel::String(std::u16string(1, static_cast<char16_t>(u'0' + id % 10)));
    auto parts = NewPart(model);
    parts->useNum_ = uses;
    return parts;
  }
  // The actor's aircraft with exactly these weapon slots.
  void Arm(std::vector<game::PartsPtr> weapons) {
    auto& plane = *actor_->fighter_->airplane_;
    // The whole parts table is replaced, so nothing the aircraft carried before can add a row to
    // the weapon choice. The weapon row is then sized to the list, one slot per weapon.
    plane.parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
    for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) {
      plane.parts_[r] = sys::Array<game::PartsPtr>(game::Airplane::PARTS_MAX);
    }
    plane.parts_[game::Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>(static_cast<int32_t>(weapons.size()));
    for (size_t i = 0; i < weapons.size(); ++i) plane.parts_[game::Airplane::PARTS_ARMS][static_cast<int32_t>(i)] = weapons[i];
  }
  FormPtr Open(FormPtr form) {
    // Push and the call after it belong together: the screen's setup has run when this returns.
    // Fields that the setup reads, such as the fighter, skill or weapon, must be set before.
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  FormPtr OpenArms(std::shared_ptr<game::SkillData> skill = nullptr) {
    // Opens the weapon choice for the actor, so Arm has to come first. Without a skill the rows
    // depend on the weapons and the enemy's area alone.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ARMS_SELECT);
    form->fighter_ = actor_->fighter_;
    form->skill_ = std::move(skill);
    return Open(form);
  }
  // One update of the top screen with key clicked (0: none), then the
  // stack's openings and closes; the soft keys show the labels set so far.
  static void Step(int32_t key = 0) {
    // Only the screen on top when the step starts is updated directly. A screen opened by this
    // step gets its first update in the next one, and a parent takes the answer of a closed child
    // only in its own next update. That is why many tests call Step() once more after an answer.
    // The stack must not be empty here.
    Canvas& canvas = Canvas::GetInstance();
    canvas.UpdateSoftLabel();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    Forms().GetTopForm()->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // Gives null when the top screen is not a SubForm, such as the battle or the field map, so
  // callers compare or assert before they read from it.
  static FormPtr Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  static bool OnStack(const FormPtr& form) { return Forms().GetFormIndex(form) >= 0; }
  // Returns a marker text instead of reading through null, so a wrong top screen shows up as a
  // failed comparison with a readable value.
  static std::string TopText() {
    const auto top = Top();
    return top ? top->GetText().ToUtf8() : std::string("<no screen>");
  }

  std::shared_ptr<FieldGroup> mine_;
  std::shared_ptr<FieldGroup> enemies_;
  std::shared_ptr<FieldUnit> actor_;
};

TEST_F(BattleMenu, EachRowStateOfTheWeaponChoiceAnswersSelectWithItsOwnText) {
  // Each case opens the choice with one weapon and checks two things: the state stored for its
  // row, and what the select key does on it.
  const struct Case {
    const char* what;
    bool air;
    bool ground;
    int32_t uses;
    // The area the enemy group is put in: 2 for the air and 0 for the ground, as the case names
    // show.
    int32_t targetArea;
    // Indexed by area. In {-1, -1, 0} the entry for area 2 is 0, which bars the air, while -1 bars
    // nothing.
    sys::Array<int32_t> skillAreas;
    bool skillListsOtherCategory;
    // The state stored with the row: 1 usable, 0 the weapon does not reach the area, -1 the skill
    // does not list the category, -2 the skill is barred from the area. An emptied weapon keeps
    // state 1 and is refused only when selected.
    int32_t state;
    std::string text;  // empty: the target choice opens
  } cases[] = {
      {"a weapon that reaches the air", true, false, 5, 2, {}, false, 1, ""},
      {"a ground weapon against the air", false, true, 5, 2, {}, false, 0, "空中の敵には使えません"},
      {"an air weapon against the ground", true, false, 5, 0, {}, false, 0, "地上の敵には使えません"},
      {"a skill barred from the air", true, false, 5, 2, sys::Array<int32_t>{-1, -1, 0}, false, -2, "空中には使えません"},
      {"a weapon of a category the skill does not list", true, false, 5, 2, {}, true, -1,
       "<co=60,100,200>Strike</co>と非対応です"},
      {"an emptied weapon", true, false, 0, 2, {}, false, 1, "使用回数が残っていません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the choice opens, because the row states are worked out from it at that point.
    enemies_->area_ = c.targetArea;
    Arm({Weapon(7, c.air, c.ground, c.uses)});
    std::shared_ptr<game::SkillData> skill;
    if (!c.skillAreas.IsNull() || c.skillListsOtherCategory) {
      // The same record serves every case that needs a skill, so name, areas and categories are
      // all written again and nothing stays from the case before.
      skill = App().skillData_[3];
      skill->name_ = orvel::String(u"Strike");
      skill->targetArea_ = c.skillAreas.IsNull() ? sys::Array<int32_t>{-1, -1, -1} : c.skillAreas;
      // The listed category is one above that of the weapon, so the weapon is not in the list and
      // the row gets -1.
      skill->armsCategories_ = c.skillListsOtherCategory ? sys::Array<int32_t>{CATEGORY_ARMS + 1} : sys::Array<int32_t>(0);
    }
    const FormPtr arms = OpenArms(skill);
    ASSERT_EQ(arms->qlist1_.size(), 3u) << "one weapon slot, padded to three rows";
    // Each row is a pair: the weapon slot, then the state. A padding row has slot -1 and state 0.
    EXPECT_EQ(arms->qlist1_[0][0], 0);
    EXPECT_EQ(arms->qlist1_[0][1], c.state);
    EXPECT_EQ(arms->qlist1_[1][0], -1);
    EXPECT_EQ(arms->qlist1_[1][1], 0);
    Step(Canvas::KEY_SELECT);
    const FormPtr top = Top();
    ASSERT_TRUE(top);
    if (c.text.empty()) {
      EXPECT_EQ(top->type_, SubForm::TYPE_TARGET_SELECT);
      // The target choice works on the same weapon and fighter objects, not on new ones.
      EXPECT_EQ(top->parts_, arms->parts_);
      EXPECT_EQ(top->fighter_, arms->fighter_);
    } else {
      EXPECT_EQ(top->type_, SubForm::TYPE_DIALOG);
      EXPECT_EQ(TopText(), c.text);
    }
    EXPECT_TRUE(OnStack(arms)) << "the choice stays";
    // Removes the choice and whatever opened above it, so the next case starts on an empty stack.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(BattleMenu, ThePreselectionScansTheRowsFromTheLastWeaponItselfFirst) {
  const struct Case {
    const char* what;
    // A false slot gets a ground weapon, which is unusable against the flying enemies, so this
    // list alone decides which rows can be chosen.
    std::vector<bool> reaches;  // per slot: reaches the air target
    int32_t last;               // slot of the last weapon, -1 none
    int32_t lastUses;
    int32_t selected;
  } cases[] = {
      {"the last weapon's row, though an earlier one is usable", {true, true, true}, 2, 5, 2},
      {"no last weapon: the first usable row", {false, true, true}, -1, 5, 1},
      {"a spent last weapon counts as none", {false, false, true}, 1, 0, 2},
      {"a last weapon whose row is unusable counts as none", {true, false, true}, 1, 5, 0},
      {"no usable row leaves the first", {false, false, false}, -1, 5, 0},
  };
  // Two cases traced: with {true, true, true} and last slot 2 the scan begins at 2 and stops
  // there, though 0 is usable as well. With {true, false, true} and last slot 1 the row of the
  // last weapon fails, and the choice falls to row 0, not to row 2 after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<game::PartsPtr> weapons;
    for (size_t i = 0; i < c.reaches.size(); ++i) {
      weapons.push_back(Weapon(10 + static_cast<int32_t>(i), c.reaches[i], !c.reaches[i]));
    }
    Arm(weapons);
    // This is the same object as the one in the slot, so the use count written on the next line
    // holds for the row and for the last weapon alike.
    actor_->fighter_->lastArms_ = c.last >= 0 ? weapons[static_cast<size_t>(c.last)] : nullptr;
    if (c.last >= 0) weapons[static_cast<size_t>(c.last)]->useNum_ = c.lastUses;
    const FormPtr arms = OpenArms();
    EXPECT_EQ(arms->select_, c.selected);
    // The weapon follows the cursor even on an unusable row: when no slot reaches the target, the
    // first weapon is still the current one.
    EXPECT_EQ(arms->parts_, weapons[static_cast<size_t>(c.selected)]);
    if (c.reaches[static_cast<size_t>(c.selected)]) {
      ASSERT_NE(arms->GetSelectTarget(), nullptr);
      EXPECT_FALSE(arms->GetSelectTarget()->units_.empty()) << "the cursor starts on a target with units";
    } else {
      EXPECT_TRUE(arms->battleTargets_.empty()) << "an unusable row has no target map";
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(BattleMenu, MovingTheCursorRebuildsTheTargetsAndTheBattleBelowKeepsRunning) {
  // The battle is pushed and set up before the choice, so it lies below it on the stack. From
  // there it is run by the choice, not by Step.
  auto battle = std::make_shared<game::BattleForm>();
  battle->groups_ = {mine_, enemies_};
  Forms().Push(battle);
  Forms().ExecuteInitAndFinish();
  // The enemies fly, so the gun has targets and the bomb has none. Moving between the two must
  // fill and empty the target map.
  const auto gun = Weapon(11, true, false);
  const auto bomb = Weapon(12, false, true);
  Arm({gun, bomb});
  const FormPtr arms = OpenArms();
  ASSERT_EQ(arms->parts_, gun);
  // Read after the choice has opened, so that only the three key steps below count towards the
  // difference.
  const int32_t before = battle->loopCounter_;
  Step(Canvas::KEY_DOWN);
  EXPECT_EQ(arms->select_, 1);
  EXPECT_EQ(arms->parts_, bomb);
  EXPECT_TRUE(arms->battleTargets_.empty()) << "the bomb cannot reach the air";
  // Two weapons are padded to three rows, so row 2 exists and the cursor stops on it before it
  // wraps to row 0.
  Step(Canvas::KEY_DOWN);
  EXPECT_EQ(arms->select_, 2);
  EXPECT_EQ(arms->parts_, nullptr) << "the padding row holds nothing";
  Step(Canvas::KEY_DOWN);
  EXPECT_EQ(arms->select_, 0) << "the cursor wraps";
  EXPECT_EQ(arms->parts_, gun);
  EXPECT_FALSE(arms->battleTargets_.empty());
  EXPECT_EQ(battle->loopCounter_, before + 3) << "one battle step per update of the choice";
}

TEST_F(BattleMenu, TheWeaponChoiceCountsWholeFiftyMillisecondStepsAtLeastOnePerUpdate) {
  constexpr int64_t START = 1'000'000;
  // The held clock moves only through Advance. It has to be installed before the choice opens,
  // because the opening takes its base time from it.
  auto clock = std::make_shared<testsupport::HeldClock>(START);
  sys::Clock::Install(clock);
  Arm({Weapon(16, true, false)});
  const FormPtr arms = OpenArms();
  ASSERT_EQ(arms->valueL1_, START);
  const struct Case {
    // Milliseconds the clock moves on before the update.
    int64_t advance;
    int32_t frames;  // added by the update
    int64_t base;    // valueL1_ after it, from START
  } steps[] = {
      {120, 2, 100},  // two whole steps, the rest carried
      {10, 1, 150},   // none whole still counts one
      {100, 1, 200},  // 80 since the base: one
  };
  // Traced from START: at 120 two whole steps fit and the base moves to 100. At 130 only 30 have
  // passed, yet one step is counted and the base goes to 150, ahead of the clock. At 230 the
  // distance is 80, which gives one step and a base of 200. The base moves by the steps counted
  // and is not set to the current time.
  for (const Case& c : steps) {
    SCOPED_TRACE(c.advance);
    const int32_t before = arms->frame_;
    clock->Advance(c.advance);
    Step();
    EXPECT_EQ(arms->frame_ - before, c.frames);
    EXPECT_EQ(arms->valueL1_ - START, c.base);
  }
}

TEST_F(BattleMenu, TheDecideKeyTakesAnEnabledTargetOrRefusesTooFewShots) {
  // One shot is exactly what the single target needs, so 0 and 1 are the two sides of the limit.
  const auto gun = Weapon(13, true, false, 1);
  Arm({gun});
  {
    gun->useNum_ = 0;
    const FormPtr arms = OpenArms();
    const auto target = arms->GetSelectTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->GetUseNum(), 1) << "one enemy is hit";
    // The mark is set by hand before the key. With no shot left against the one needed, the key
    // opens the message and the choice stays on the stack.
    target->ng_ = true;
    Step(Canvas::KEY_USER1);
    EXPECT_EQ(TopText(), "Gun3の残弾数が\n不足しています");
    EXPECT_TRUE(OnStack(arms));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // The slot holds this same object, so no new Arm is needed. The choice is opened afresh, as its
  // targets are built for the weapon as it then is.
  gun->useNum_ = 1;
  const FormPtr arms = OpenArms();
  const auto target = arms->GetSelectTarget();
  ASSERT_TRUE(target && target->enable_);
  // On an enabled target this key decides at once: the weapon choice closes in the same step,
  // without the target choice in between.
  Step(Canvas::KEY_USER1);
  EXPECT_FALSE(OnStack(arms));
  EXPECT_EQ(arms->result_, 1);
  EXPECT_EQ(arms->battleTarget_, target);
  EXPECT_TRUE(CommandBox::GetInstance().targetDecide_);
}

TEST_F(BattleMenu, TheTargetChoiceHandsItsDecisionBackThroughTheWeaponChoice) {
  Arm({Weapon(14, true, false)});
  // A known mode to start from, so that the change to the target mode below is the work of the
  // target choice.
  CommandBox::GetInstance().mode_ = CommandBox::MODE_COMMAND;
  // A target decided in an earlier choice does not hold this one.
  CommandBox::GetInstance().targetDecide_ = true;
  const FormPtr arms = OpenArms();
  Step(Canvas::KEY_SELECT);
  const FormPtr choice = Top();
  ASSERT_EQ(choice->type_, SubForm::TYPE_TARGET_SELECT);
  EXPECT_EQ(CommandBox::GetInstance().mode_, CommandBox::MODE_TARGET);
  EXPECT_FALSE(CommandBox::GetInstance().targetDecide_) << "the target keys work again";
  const auto target = choice->GetSelectTarget();
  ASSERT_NE(target, nullptr) << "the command box's cursor names a target";
  EXPECT_EQ(target->parts_, arms->parts_);
  // Closes the target choice alone. The weapon choice is still open and takes over the decision in
  // its next update.
  Step(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(choice));
  EXPECT_EQ(choice->result_, 1);
  ASSERT_TRUE(OnStack(arms));
  Step();
  EXPECT_FALSE(OnStack(arms));
  EXPECT_EQ(arms->result_, 1);
  // The very target picked in the other screen is handed on, so the caller needs to read only the
  // weapon choice.
  EXPECT_EQ(arms->battleTarget_, target);
}

TEST_F(BattleMenu, CancellingTheTargetOrTheCardChoiceRestoresTheCommandBoxMode) {
  Arm({Weapon(15, true, false)});
  // Both screens borrow the command box and switch its mode while they are open. One set of fields
  // serves both types here.
  for (const int32_t type : {SubForm::TYPE_TARGET_SELECT, SubForm::TYPE_CARD_SELECT}) {
    SCOPED_TRACE(type);
    CommandBox& box = CommandBox::GetInstance();
    // Set on each pass, because this is the mode the cancel has to bring back.
    box.mode_ = CommandBox::MODE_COMMAND;
    auto form = std::make_shared<SubForm>(type);
    form->fighter_ = actor_->fighter_;
    form->parts_ = actor_->fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
    form->skill_ = App().skillData_[2];
    Open(form);
    EXPECT_EQ(box.mode_, type == SubForm::TYPE_TARGET_SELECT ? CommandBox::MODE_TARGET : CommandBox::MODE_CARD_SKILL);
    Step(Canvas::KEY_SOFT2);
    EXPECT_FALSE(OnStack(form));
    // -1 stands for a cancel, which keeps it apart from a decided target's 1 and from the card
    // type a card choice returns.
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(box.mode_, CommandBox::MODE_COMMAND);
  }
}

TEST_F(BattleMenu, TheCardChoiceRefusesItsOwnCardRepaintsAnotherAndStartsAMove) {
  AppData& app = App();
  app.cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3),
                std::make_shared<game::Card>(game::Card::TYPE_HEAL, 4)};
  auto skill = App().skillData_[5];
  // With these two values a picked card leads to the repaint. Further down the same record gets a
  // movement share, and picking a card starts a move instead.
  skill->id_ = 121;
  skill->movementPer_ = -1;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CARD_SELECT);
  form->fighter_ = actor_->fighter_;
  form->skill_ = skill;
  // The card the skill itself is played with, index 0. It stays in the row of cards, but picking
  // it is refused.
  form->card_ = app.cards_[0];
  Open(form);
  CommandBox& box = CommandBox::GetInstance();
  EXPECT_EQ(box.skillCard_, app.cards_[0]);
  EXPECT_EQ(box.skillUnit_, actor_);
  // The first step right lands on card 0 and the next one on card 1, which is why the move at the
  // end needs two steps to reach the heal card.
  Step(Canvas::KEY_RIGHT);
  ASSERT_EQ(box.cardSelect_, 0);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(TopText(), "そのカードは選べません");
  // The message is taken off the stack directly, which leaves the card choice open with its cursor
  // on card 0.
  Forms().Pop(Forms().GetTopForm());
  Forms().ExecuteInitAndFinish();
  Step(Canvas::KEY_RIGHT);
  ASSERT_EQ(box.cardSelect_, 1);
  Step(Canvas::KEY_SELECT);
  const FormPtr repaint = Top();
  ASSERT_EQ(repaint->type_, SubForm::TYPE_CARD_REPAINT);
  EXPECT_EQ(repaint->card_, app.cards_[1]);
  // The picked card is a heal card, and its own type is left out of the choices, so three others
  // remain.
  ASSERT_EQ(repaint->list1_.Length(), 3);
  EXPECT_EQ(repaint->list1_[0], game::Card::TYPE_ATTACK);
  EXPECT_EQ(repaint->list1_[1], game::Card::TYPE_SKILL);
  EXPECT_EQ(repaint->list1_[2], game::Card::TYPE_TROUBLE);
  // The cursor starts on the first choice, so one step left goes round to index 2.
  Step(Canvas::KEY_LEFT);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(repaint->result_, game::Card::TYPE_TROUBLE) << "left wraps to the last choice";
  // The repaint has closed with its answer. The card choice passes it on in this update and closes
  // as well.
  Step();
  EXPECT_FALSE(OnStack(form));
  // The result is the new card type, while card_ tells which card is to get it.
  EXPECT_EQ(form->result_, game::Card::TYPE_TROUBLE);
  EXPECT_EQ(form->card_, app.cards_[1]);

  // A skill with a movement share hands the card to the field map below.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  auto field = std::make_shared<game::FieldForm>();
  // The map is only pushed here. Opening the choice afterwards lets the stack set up both, with
  // the map below.
  Forms().Push(field);
  skill->id_ = 4;
  skill->movementPer_ = 50;
  auto move = std::make_shared<SubForm>(SubForm::TYPE_CARD_SELECT);
  move->fighter_ = actor_->fighter_;
  move->skill_ = skill;
  move->card_ = app.cards_[0];
  Open(move);
  Step(Canvas::KEY_RIGHT);
  Step(Canvas::KEY_RIGHT);
  Step(Canvas::KEY_SELECT);
  EXPECT_EQ(field->moveDist_, 2) << "half of the heal card's 4";
  // Two steps right and one select are three updates of the choice, and each runs the map once.
  EXPECT_EQ(field->loopCounter_, 3) << "the map ran under the choice";
}

TEST_F(BattleMenu, TheReturnChoiceSendsOneHomeOrRetreatsWithAll) {
  // A second aircraft is needed for the difference between sending one home and giving up with the
  // whole group.
  const auto second = Join(mine_, 1, PlaneUnit());
  for (auto* unit : {actor_.get(), second.get()}) unit->fighter_->pilot_ = Pilot();
  const struct Case {
    const char* what;
    std::vector<std::shared_ptr<Fighter>> candidates;
    bool allPlanes;
    bool quest;
    std::string question;
    // How many fighters the list holds once the choice has closed.
    size_t returning;
  } cases[] = {
      {"one of two chosen", {actor_->fighter_, second->fighter_}, false, false, "を\n帰還させます", 1},
      {"a single candidate asks the retreat", {actor_->fighter_}, false, false, "探検を中止して、\n退却します", 1},
      {"the all-aircraft key on a quest", {actor_->fighter_, second->fighter_}, true, true,
       "依頼を破棄して、\n退却します", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().field_ = std::make_shared<game::Field>();
    // A quest on the field changes the wording: the question then speaks of dropping the request
    // instead of breaking off the exploration.
    if (c.quest) App().field_->quest_ = std::make_shared<game::Quest>();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
    form->fighters_ = c.candidates;
    Open(form);
    // The list is padded to four rows on opening, so its size says nothing about the number of
    // candidates until the choice closes.
    ASSERT_EQ(form->fighters_.size(), 4u);
    if (c.allPlanes) {
      Step(Canvas::KEY_SOFT1);
    } else {
      Step(Canvas::KEY_SELECT);
    }
    const std::string text = TopText();
    // The text is searched, not compared whole: in the first case the words start after the name
    // of the one sent home.
    EXPECT_NE(text.find(c.question), std::string::npos) << text;
    // The cursor starts on the first answer, so the select key below accepts the question.
    EXPECT_EQ(Top()->GetCursor(), 0);
    Step(Canvas::KEY_SELECT);
    Step();
    EXPECT_FALSE(OnStack(form));
    // After the accepted question the padded list of four is cut down to those who return, with
    // the actor in front.
    EXPECT_EQ(form->result_, 1);
    EXPECT_EQ(form->fighters_.size(), c.returning);
    EXPECT_EQ(form->fighters_.front(), actor_->fighter_);
  }
}

TEST_F(BattleMenu, TheContactTalksDuelsOrLeavesWithItsEvents) {
  auto team = std::make_shared<game::OtherTeam>();
  // The other team takes the free third slot and leaves the two enemies of SetUp in place.
  team->unit_ = Join(enemies_, 2, PlaneUnit());
  team->unit_->fighter_->pilot_ = Pilot();
  App().challengeContact_ = team;
  const struct Case {
    const char* what;
    std::vector<int32_t> keys;
    int32_t result;
    // The event the choice runs, or -1 when it runs neither of the two.
    int32_t event;
  } cases[] = {
      {"talk, the first entry", {Canvas::KEY_SELECT}, 0, -1},
      {"the duel, one down", {Canvas::KEY_DOWN, Canvas::KEY_SELECT}, 1, 520},
      {"leaving, one up", {Canvas::KEY_UP, Canvas::KEY_SELECT}, -1, 523},
      {"the back key leaves", {Canvas::KEY_SOFT2}, -1, 523},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The run counts add up over the cases, so each case compares with the values it started from.
    const int32_t fights = App().eventNum_[520];
    const int32_t exits = App().eventNum_[523];
    // A night field's five stars: each update of the view blinks one.
    App().field_ = std::make_shared<game::Field>();
    for (int32_t i = 0; i < 5; ++i) App().field_->starlitSkyList_.push_back(sys::Array<int32_t>{0, 0, 0, 0});
    const FormPtr form = Open(std::make_shared<SubForm>(SubForm::TYPE_CONTACT));
    ASSERT_EQ(form->list1_.Length(), 3);
    EXPECT_EQ(form->list1_[0], SubForm::CAMPMENU_TALK);
    ASSERT_TRUE(form->viewport_ && form->fighter_ && form->unit_) << "the other team's aircraft is shown";
    // The view has a fighter of its own that shares the aircraft object, so a change to the
    // aircraft would show in both.
    EXPECT_NE(form->fighter_, team->unit_->fighter_) << "as a copy of its own";
    EXPECT_EQ(form->fighter_->airplane_, team->unit_->fighter_->airplane_);
    EXPECT_FALSE(form->viewport_->visible_) << "the view starts hidden";
    // Trails are stored with the id of their view. A number of its own lets the count below pick
    // out the trail added here.
    form->viewport_->id_ = 77;
    App().AddVapour(form->viewport_.get(), 0, 0, 0, 0, 10, 10, 10, 10);
    for (const int32_t key : c.keys) Step(key);
    const auto trails = std::count_if(App().vapourList_.begin(), App().vapourList_.end(), [](const auto& v) {
      return v[AppData::VAPOUR_VIEWPORT] == 77;
    });
    // Talk and the duel keep the trail. Leaving removes it, whether by the menu entry or by the
    // back key.
    EXPECT_EQ(trails, c.event == 523 ? 0 : 1) << "leaving clears the view's trails";
    const auto& stars = App().field_->starlitSkyList_;
    const auto bright = std::count_if(stars.begin(), stars.end(), [](const auto& s) { return s[3] == 1; });
    // Which star blinks is not fixed, so only the parity is certain. One update leaves one star
    // bright; two leave either two or none, both even.
    EXPECT_EQ(bright % 2, static_cast<int64_t>(c.keys.size() % 2)) << "one toggle per update";
    // Needed after talk and the duel, where the trail is still in the list and would be counted in
    // the next case.
    App().ClearVapour(form->viewport_.get());
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, c.result);
    EXPECT_EQ(App().eventNum_[520] - fights, c.event == 520 ? 1 : 0);
    EXPECT_EQ(App().eventNum_[523] - exits, c.event == 523 ? 1 : 0);
  }
}

TEST_F(BattleMenu, TheContinueTakesTenMedalsAndAtFrame34RestoresEveryUnit) {
  AppData& app = App();
  auto battle = std::make_shared<game::BattleForm>();
  battle->groups_ = {mine_, enemies_};
  // Pushed but not yet set up: the second aircraft, the field and the status box have to be in
  // place before the battle reads its groups.
  Forms().Push(battle);
  const auto second = Join(mine_, 1, PlaneUnit());
  app.field_ = std::make_shared<game::Field>();
  app.field_->myGroup_ = mine_;
  auto box = std::make_shared<game::StatusBox>(0);
  box->SetUnit(actor_);
  app.statusBox_[0] = box;
  // The battle sets up with every unit flying, then the squad falls.
  Forms().ExecuteInitAndFinish();
  // Emptied so that the commands found at the end are those the continue itself has put in.
  battle->script_.clear();
  battle->battleResult_ = game::BattleForm::BATTLERESULT_DESTROY;
  // Values away from the start of a battle, so that the reset to turn 1 and decimal 0 can be seen.
  app.field_->turn_ = app.field_->lastTurn_ = 7;
  app.field_->turnDecimal_ = app.field_->lastTurnDecimal_ = 40;
  const auto strip = battle->turnObjects_.size();
  for (const auto& unit : {actor_, second}) {
    // A fallen unit has both the dead state and no durability. The continue must set both back,
    // for the actor and for the second unit.
    unit->fighter_->ChangeState(Fighter::STATE_DEAD);
    unit->fighter_->airplane_->durability_ = 0;
  }
  auto notice = std::make_shared<SubForm>(SubForm::TYPE_NOTICE);
  notice->text_ = orvel::String(u"全滅しました…");
  notice->arg1_ = 1;
  // This argument offers the continue. With 0 the key pressed below would open no question.
  notice->arg2_ = 1;
  Open(notice);
  Step(Canvas::KEY_USER1);
  const FormPtr question = Top();
  ASSERT_EQ(question->dialogId_, SubForm::DLGID_CONTINUE);
  EXPECT_NE(TopText().find("ｺﾝﾃｨﾆｭｰしますか？"), std::string::npos);
  // Accepts the question, which closes while the notice stays. The medals go in the notice's next
  // update, not here.
  Step(Canvas::KEY_SELECT);
  ASSERT_TRUE(OnStack(notice));
  Step();
  EXPECT_EQ(app.GetMedal(), MEDALS - 10);
  // The notice has entered its countdown. The payment comes at the start of it and the restoring
  // at the end.
  EXPECT_EQ(notice->mode_, 1);
  // Each update adds one frame, so the loop stops one short of the frame that restores the units.
  for (int32_t frame = notice->frame_; frame < 33; ++frame) Step();
  EXPECT_EQ(notice->frame_, 33);
  EXPECT_TRUE(OnStack(notice));
  EXPECT_EQ(actor_->fighter_->state_, Fighter::STATE_DEAD) << "nothing is restored before frame 34";
  EXPECT_EQ(battle->turnObjects_.size(), strip);
  EXPECT_TRUE(battle->script_.empty());
  // The 34th frame: units, battle result, turn strip and turn counters are all reset in this
  // single update, and the notice closes.
  Step();
  EXPECT_FALSE(OnStack(notice));
  for (const auto& unit : {actor_, second}) {
    EXPECT_EQ(unit->fighter_->state_, Fighter::STATE_NORMAL);
    EXPECT_EQ(unit->fighter_->airplane_->durability_, unit->fighter_->airplane_->GetDurabilityMax(true));
  }
  EXPECT_EQ(box->effType_, game::StatusBox::EFFTYPE_HEAL);
  EXPECT_EQ(battle->battleResult_, game::BattleForm::BATTLERESULT_NONE);
  EXPECT_EQ(battle->state_, game::BattleForm::STATE_IDLE);
  // The restored units are back in the turn order: the gauges moved on,
  // the strip filled in turn order, and the battle waits for it to settle.
  const std::vector<std::shared_ptr<FieldUnit>> all = {actor_, second, enemies_->units_[0], enemies_->units_[1]};
  // Both own units and both enemies: the strip is filled for everyone, not just for those who were
  // restored.
  ASSERT_EQ(battle->turnObjects_.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& entry = battle->turnObjects_[i];
    // The strip is in turn order, so the place in the list equals the order stored in the unit.
    EXPECT_EQ(entry.unit->turnOrder_, static_cast<int32_t>(i));
    EXPECT_EQ(entry.obj[game::BattleForm::TURNOBJ_STATE], game::BattleForm::TURNOBJSTATE_NORMAL);
    EXPECT_GE(battle->SearchTurnObject(all[i]), 0);
  }
  // The gauges have moved on until the first in the order is full, so that unit acts next.
  EXPECT_EQ(battle->turnObjects_[0].unit->activeGauge_, FieldUnit::ACTIVE_GAUGE_MAX);
  EXPECT_TRUE(battle->CheckTurnObjectUpdating());
  ASSERT_EQ(battle->script_.size(), 1u);
  EXPECT_EQ(battle->script_[0].items, (std::vector<int32_t>{game::BattleForm::SCR_TURNOBJ_WAIT, 0}));
  EXPECT_EQ(app.field_->turn_, 1);
  EXPECT_EQ(app.field_->turnDecimal_, 0);
  EXPECT_EQ(app.field_->lastTurn_, 1);
  EXPECT_EQ(app.field_->lastTurnDecimal_, 0);
}

TEST_F(BattleMenu, GivingUpAsksFirstWhenAContinueIsOfferedAndClosesAtOnceWhenNot) {
  // The same keys are played with and without the offer. Without it, the first key has no effect
  // and the select key closes the notice with no question.
  for (const int32_t offered : {1, 0}) {
    SCOPED_TRACE(offered);
    auto notice = std::make_shared<SubForm>(SubForm::TYPE_NOTICE);
    notice->arg2_ = offered;
    Open(notice);
    Step(Canvas::KEY_USER1);
    EXPECT_EQ(Top() != notice, offered == 1) << "the continue is asked only when offered";
    if (Top() != notice) {
      // The question is taken away unanswered. The step after it lets the notice run once on its
      // own before the next key.
      Forms().Pop(Forms().GetTopForm());
      Forms().ExecuteInitAndFinish();
      Step();
    }
    Step(Canvas::KEY_SELECT);
    if (offered == 1) {
      EXPECT_EQ(TopText(), "あきらめて撤退します");
      // Accepts giving up. As with the continue, the notice acts on the answer one update later.
      Step(Canvas::KEY_SELECT);
      Step();
    }
    EXPECT_FALSE(OnStack(notice));
    EXPECT_EQ(App().GetMedal(), MEDALS) << "giving up costs nothing";
  }
}

}  // namespace
}  // namespace gametest

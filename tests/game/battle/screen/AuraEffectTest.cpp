// What the battle shows of skills on its units: one aura per aura group for
// the strongest aura enchant, on the shown body in its view, faded in as it
// shows; the notice of a potence that took effect; the shake, flash and
// recoil events of effect scripts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/EffectData.h"
#include "game/data/SkillData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::Effect;
using game::EffectEvent;
using game::Fighter;
using game::FieldUnit;
using game::SkillData;
using game::Viewport;

// The three numbers differ so that a test can tell by EffectId which skill or notice an effect
// belongs to. Fresh passes all of them to PlainEffects.
constexpr int32_t kLowAura = 20;
constexpr int32_t kHighAura = 21;
constexpr int32_t kApplyEffect = 22;

// Gives -1 for a null effect and for one without data, so the result of lock() can be passed in
// directly.
int32_t EffectId(const std::shared_ptr<Effect>& effect) { return effect && effect->data_ ? effect->data_->id_ : -1; }

// Tests register aura skills with Aura, put a unit on the map with ActiveMember and then call
// UpdateAura themselves. Nothing shows before that call, so a test decides exactly when the auras
// follow a change.
class AuraWorld : public BattleScriptWorld {
 protected:
  // The setup sits in Fresh and not in SetUp because a test may call it again to get a clean world
  // between its cases.
  void Fresh() override {
    BattleScriptWorld::Fresh();
    game::GameView::GetInstance().SetSize(240, 240);
    // The command views need a viewport each: an aura on a map token is expected to carry
    // commandView_[1] as its view.
    for (auto& view : battle_->commandView_) view = std::make_shared<Viewport>();
    PlainEffects({kLowAura, kHighAura, kApplyEffect});
    App().ClearEffectObjects();
    App().statusBox_ = {};
    // One list per aura group. They start empty and the helper below fills only group 1, so skills
    // from an earlier case cannot take part in the choice.
    App().auraSkillData_ = {sys::Array<std::shared_ptr<SkillData>>(0), sys::Array<std::shared_ptr<SkillData>>(0),
                            sys::Array<std::shared_ptr<SkillData>>(0)};
  }
  void TearDown() override {
    App().ClearEffectObjects();
    App().statusBox_ = {};
    BattleScriptWorld::TearDown();
  }

  // An aura skill of group 1 lasting 5 turns, appended to the group's list.
  SkillData& Aura(int32_t id, int32_t priority, int32_t effect) {
    SkillData& skill = EnchantSkill(id, 5);
    skill.auraEffect_ = effect;
    skill.auraGroup_ = 1;
    skill.auraPriority_ = priority;
    // The name is tied to the id, 4 for Low and 5 for High. It matters because an aura effect
    // carries its skill's name in arg_.
    skill.name_ = sys::String(id == 4 ? u"Low" : u"High");
    auto& list = App().auraSkillData_[1];
    // The list is rebuilt with the new skill at its end, so the order of the Aura calls is the
    // order within the group. The entry is the same object as in skillData_, which lets tests
    // compare pointers.
    std::vector<std::shared_ptr<SkillData>> skills(list.begin(), list.end());
    skills.push_back(App().skillData_[id]);
    list = sys::Array<std::shared_ptr<SkillData>>::From(skills);
    return skill;
  }
  // The active member on the battle map, carrying the enchants.
  std::shared_ptr<FieldUnit> ActiveMember(std::initializer_list<int32_t> enchants) {
    auto unit = Member(0);
    // The enchants are added in the order given, which the test of equal priorities makes
    // different from the order in the group's list.
    for (const int32_t id : enchants) unit->fighter_->AddEnchant(nullptr, id, 1, -1, nullptr);
    battle_->activeUnit_ = unit;
    battle_->state_ = BattleForm::STATE_IDLE;
    return unit;
  }
  int32_t Live() {
    int32_t n = 0;
    // Ended effects can still be in the list with alive_ false, so its length would count too
    // many.
    for (const auto& e : App().effectObjects_) n += e->alive_ ? 1 : 0;
    return n;
  }
};

TEST_F(AuraWorld, OfTwoAurasTheHigherShowsAndTheOtherTakesOverOnExpiry) {
  Aura(4, 1, kLowAura);
  Aura(5, 3, kHighAura);
  const auto unit = ActiveMember({4, 5});
  Fighter& f = *unit->fighter_;
  battle_->UpdateAura();
  EXPECT_EQ(f.auraSkill_[1], App().skillData_[5]);
  // The fighter holds its aura weakly. Keeping this pointer lets the test look at alive_ after
  // another effect has taken the slot.
  const auto high = f.auraEffect_[1].lock();
  ASSERT_TRUE(high);
  EXPECT_EQ(EffectId(high), kHighAura);
  EXPECT_EQ(high->fighter_, unit->fighter_);
  EXPECT_EQ(high->view_, nullptr) << "the active member is drawn in screen space";
  EXPECT_EQ(high->arg_, sys::String(u"High"));
  EXPECT_TRUE(high->Check(game::EffectData::FLAG_REF_ONLY)) << "a map effect";
  const auto at = *battle_->GetEffectPosition(unit, false);
  // The depth is the unit's own depth plus ten times the priority, less 50. Priority 3 gives at[3]
  // - 20 and priority 1, further down, at[3] - 40.
  EXPECT_EQ(high->param_[Effect::PARAM_NDEPTH], static_cast<float>(at[3] + 3 * 10 - 50));
  EXPECT_EQ(high->param_[Effect::PARAM_X], static_cast<float>(at[0]));
  EXPECT_EQ(Live(), 1) << "one aura per group";
  // A second update keeps the same effect.
  battle_->UpdateAura();
  // Comparing the pointers shows that the running effect stays; a new one with the same id would
  // start over.
  EXPECT_EQ(f.auraEffect_[1].lock(), high);

  // Removing the enchant touches only the fighter. The aura is exchanged by the UpdateAura that
  // follows.
  f.DelEnchant(5);
  battle_->UpdateAura();
  EXPECT_EQ(f.auraSkill_[1], App().skillData_[4]);
  EXPECT_FALSE(high->alive_);
  ASSERT_TRUE(f.auraEffect_[1].lock());
  EXPECT_NE(f.auraEffect_[1].lock(), high);
  EXPECT_EQ(EffectId(f.auraEffect_[1].lock()), kLowAura);
  EXPECT_EQ(f.auraEffect_[1].lock()->param_[Effect::PARAM_NDEPTH], static_cast<float>(at[3] + 1 * 10 - 50));

  f.DelEnchant(4);
  // Has to be taken before the update, which empties the slot and leaves no other way to reach the
  // old effect.
  const auto low = f.auraEffect_[1].lock();
  battle_->UpdateAura();
  EXPECT_EQ(f.auraSkill_[1], nullptr);
  EXPECT_EQ(f.auraEffect_[1].lock(), nullptr);
  EXPECT_FALSE(low->alive_);
}

TEST_F(AuraWorld, ASkillOfTheGroupWithoutAnEffectShowsNoAura) {
  Aura(4, 1, kLowAura);
  // This skill has the higher priority but no effect. It must be passed over in the choice, not
  // win it and leave the group without an aura.
  Aura(5, 3, -1);
  const auto unit = ActiveMember({4, 5});
  battle_->UpdateAura();
  EXPECT_EQ(unit->fighter_->auraSkill_[1], App().skillData_[4]);
  EXPECT_EQ(EffectId(unit->fighter_->auraEffect_[1].lock()), kLowAura);
}

TEST_F(AuraWorld, EqualPrioritiesKeepTheEarlierAura) {
  Aura(4, 2, kLowAura);
  Aura(5, 2, kHighAura);
  // The enchants go on as 5 and then 4, while the group's list holds 4 and then 5. Skill 4 winning
  // shows that a tie follows the list and not the order in which the enchants came.
  const auto unit = ActiveMember({5, 4});
  // Empties the slot so that the choice does not start from a skill already set.
  unit->fighter_->auraSkill_[1].reset();
  battle_->UpdateAura();
  EXPECT_EQ(unit->fighter_->auraSkill_[1], App().skillData_[4]);
}

TEST_F(AuraWorld, AnAuraEndsWhenItsUnitIsNoLongerDrawn) {
  Aura(4, 1, kLowAura);
  const auto unit = ActiveMember({4});
  battle_->UpdateAura();
  const auto aura = unit->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(aura);
  // On the map the member is drawn because it is the active unit. Without that its aura has no
  // body to play on and ends, though the enchant is still there.
  battle_->activeUnit_ = nullptr;
  battle_->UpdateAura();
  EXPECT_FALSE(aura->alive_);
  EXPECT_EQ(unit->fighter_->auraEffect_[1].lock(), nullptr);
  EXPECT_EQ(unit->fighter_->auraSkill_[1], App().skillData_[4]) << "the slot keeps its skill";
  // An effect that ended by itself leaves its slot and comes back.
  battle_->activeUnit_ = unit;
  battle_->UpdateAura();
  const auto again = unit->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(again);
  // Stands for an effect that ran out without UpdateAura ending it. The next update has to notice
  // this and start a new one instead of keeping the dead one.
  again->alive_ = false;
  battle_->UpdateAura();
  ASSERT_TRUE(unit->fighter_->auraEffect_[1].lock());
  EXPECT_NE(unit->fighter_->auraEffect_[1].lock(), again);
}

TEST_F(AuraWorld, AFighterAndItsAuraDoNotKeepEachOtherAlive) {
  Aura(4, 1, kLowAura);
  auto unit = ActiveMember({4});
  battle_->UpdateAura();
  // Weak pointers watch both objects without keeping them alive themselves.
  const std::weak_ptr<Fighter> body = unit->fighter_;
  const std::weak_ptr<Effect> aura = unit->fighter_->auraEffect_[1];
  ASSERT_FALSE(aura.expired());
  // The unit is held by the battle, by its place in the group and by the local variable. All three
  // have to go, and then the list of effects; if anything still expires too late after that, the
  // fighter and its aura are holding each other.
  battle_->activeUnit_.reset();
  mine_->units_[0].reset();
  unit.reset();
  App().ClearEffectObjects();
  EXPECT_TRUE(aura.expired());
  EXPECT_TRUE(body.expired());
}

TEST_F(AuraWorld, OnAMapTokenTheAuraTakesTheTokensScaleAndMovesToTheBodyInTheScene) {
  Aura(4, 1, kLowAura);
  battle_->unitCells_[0] = {100, 60};
  auto enemy = Enemy(0);
  // On the map the enemy is drawn as its token, a separate fighter, so the aura must take its body
  // and scale from there and not from enemy->fighter_.
  enemy->token_ = CreatureUnit();
  enemy->token_->scale_ = 60;
  enemy->token_->dir_ = Fighter::DIR_LEFT;
  enemy->fighter_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  battle_->state_ = BattleForm::STATE_IDLE;
  battle_->UpdateAura();
  const auto onToken = enemy->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(onToken);
  EXPECT_EQ(onToken->fighter_, enemy->token_);
  EXPECT_EQ(onToken->view_, battle_->commandView_[1]);
  EXPECT_EQ(onToken->param_[Effect::PARAM_SCALE_X], 60.0f);
  EXPECT_EQ(onToken->param_[Effect::PARAM_SCALE_Y], 60.0f);
  EXPECT_TRUE(onToken->visible_);

  // Once the enemy stands in a scene's viewport and the state is STATE_BATTLE, its real body is
  // the one shown. The aura cannot move over, so the old effect ends and a new one starts with
  // scale 100.
  auto scene = std::make_shared<Viewport>();
  scene->AddUnit(enemy);
  // The fraction is dropped before the effect's base rotation is taken off: 33.7 counts as 33.
  enemy->fighter_->rotate_ = 33.7f;
  battle_->state_ = BattleForm::STATE_BATTLE;
  battle_->UpdateAura();
  EXPECT_FALSE(onToken->alive_);
  const auto inScene = enemy->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(inScene);
  EXPECT_EQ(inScene->fighter_, enemy->fighter_);
  EXPECT_EQ(inScene->view_, scene);
  EXPECT_EQ(inScene->param_[Effect::PARAM_SCALE_X], 100.0f);
  EXPECT_FALSE(inScene->Check(game::EffectData::FLAG_REF_ONLY));
  EXPECT_EQ(inScene->param_[Effect::PARAM_ROTATE], 33.0f - static_cast<float>(inScene->data_->baseRotate_));
  EXPECT_FALSE(inScene->visible_) << "an aura that is not always shown hides in the scene";
  // The test switches the aura on by hand and updates again. With auraAlways_ set the update must
  // leave it on, where it hid the aura just before.
  App().skillData_[4]->auraAlways_ = true;
  inScene->visible_ = true;
  battle_->UpdateAura();
  EXPECT_TRUE(inScene->visible_);
}

TEST_F(AuraWorld, AnAuraHidesWhileItsBodyFlashesShakesOrShowsTheSkillAndFadesBackIn) {
  Aura(4, 1, kLowAura);
  const auto unit = ActiveMember({4});
  Fighter& f = *unit->fighter_;
  battle_->UpdateAura();
  const auto aura = f.auraEffect_[1].lock();
  ASSERT_TRUE(aura);
  EXPECT_TRUE(aura->visible_);
  EXPECT_EQ(aura->param_[Effect::PARAM_ALPHA], 255.0f);
  std::vector<float> fade;
  // Runs one reason for hiding through its whole course: switched on, the aura is hidden at the
  // next update with its alpha back at 255; switched off, it shows again from alpha 0 and never
  // gets darker on the way up.
  const auto hideWhile = [&](const char* what, const std::function<void(bool)>& set) {
    set(true);
    battle_->UpdateAura();
    EXPECT_FALSE(aura->visible_) << what;
    EXPECT_TRUE(aura->option_.IsNull()) << what;
    EXPECT_EQ(aura->param_[Effect::PARAM_ALPHA], 255.0f) << what;
    set(false);
    fade.clear();
    // Seven updates reach past the end of the fade. It is full at index 5, and index 6 shows that
    // it stays there.
    for (int32_t i = 0; i < 7; ++i) {
      battle_->UpdateAura();
      fade.push_back(aura->param_[Effect::PARAM_ALPHA]);
    }
    EXPECT_TRUE(aura->visible_) << what;
    EXPECT_EQ(fade.front(), 0.0f) << what;
    for (size_t i = 1; i < fade.size(); ++i) EXPECT_GE(fade[i], fade[i - 1]) << what << " " << i;
    EXPECT_GT(fade[2], 0.0f) << what;
    EXPECT_LT(fade[3], 255.0f) << what;
    EXPECT_EQ(fade[5], 255.0f) << what << ": faded in over 4 frames";
  };
  hideWhile("flash", [&](bool on) { f.silhouette_ = on; });
  hideWhile("shake", [&](bool on) { f.shake_ = on; });
  std::shared_ptr<Effect> own;
  hideWhile("own effect", [&](bool on) {
    if (on) {
      own = App().AddEffectObject(nullptr, unit->fighter_, kApplyEffect, 0, 0, 0, 0, 4);
      // The effect carries the skill's name just as the aura does, which marks it as showing the
      // same skill on the same body. The aura steps back while it runs, so the skill is not drawn
      // twice.
      own->arg_ = sys::String(u"Low");
    } else {
      // The effect stays in the list here, so a dead entry must not go on hiding the aura.
      own->alive_ = false;
    }
  });
}

TEST_F(AuraWorld, TheViewChangeOfTheSceneRebuildsTheAuras) {
  Aura(4, 1, kLowAura);
  ActionViews(*battle_);
  auto unit = Member(0);
  unit->fighter_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  // The unit has to belong to a passive group, since the view change decides from these groups
  // whom the scene shows.
  battle_->passiveActionGroups_.push_back(std::make_unique<BattleForm::PassiveActionGroup>());
  battle_->passiveActionGroups_[0]->units_ = {unit};
  battle_->actUnit_ = Enemy(0);
  battle_->actTarget_ = {unit};
  battle_->state_ = BattleForm::STATE_BATTLE;
  game::ScriptObject change;
  change.id_ = game::ScriptObject::SCR_VIEW_CHANGE;
  change.length_ = 4;
  change.frame_ = 2;
  change.values_ = {0};
  // This test never calls UpdateAura itself, so an empty slot here and a filled one afterwards
  // show that ScriptViewChange rebuilt the auras.
  EXPECT_EQ(unit->fighter_->auraEffect_[1].lock(), nullptr);
  EXPECT_TRUE(battle_->ScriptViewChange(change));
  const auto aura = unit->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(aura);
  EXPECT_EQ(aura->view_, unit->fighter_->GetViewport());
  EXPECT_NE(aura->view_, nullptr);
}

// The battle's frame keeps the auras.
class AuraOnStack : public BattleOnStack {};

TEST_F(AuraOnStack, EveryFrameKeepsTheAuras) {
  PlainEffects({kLowAura});
  SkillData& skill = EnchantSkill(4, 5);
  skill.auraEffect_ = kLowAura;
  skill.auraGroup_ = 1;
  App().auraSkillData_ = {sys::Array<std::shared_ptr<SkillData>>(0),
                          sys::Array<std::shared_ptr<SkillData>>{App().skillData_[4]},
                          sys::Array<std::shared_ptr<SkillData>>(0)};
  const auto member = Member(0);
  Open(BattleForm::STATE_IDLE);
  battle_->activeUnit_ = member;
  member->fighter_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  // No call to UpdateAura here either: the battle's own frame has to start the aura, and the
  // second frame has to end it once the enchant is gone.
  Frame();
  const auto aura = member->fighter_->auraEffect_[1].lock();
  ASSERT_TRUE(aura);
  EXPECT_EQ(EffectId(aura), kLowAura);
  member->fighter_->DelEnchant(4);
  Frame();
  EXPECT_FALSE(aura->alive_);
  // This fixture has no TearDown of its own, so the effects in App() are cleared by hand.
  App().ClearEffectObjects();
}

// --- potence notices ---

class PotenceWorld : public AuraWorld {
 protected:
  // An index into playSeTable_; a value other than 0 there is read as the sound having been
  // played.
  static constexpr int32_t kSe = 3;
  // Skill 6 shows the effect, plays the sound and lights the panel.
  SkillData& Shown(int32_t flags) {
    SkillData& skill = Skill(6);
    skill.name_ = sys::String(u"Guard");
    skill.flag_ |= flags;
    skill.enchantSeApply_ = kSe;
    // Any type other than EFFTYPE_NONE would do. It has to differ so that a lit panel can be told
    // from an idle one.
    skill.enchantStatusBoxApply_ = game::StatusBox::EFFTYPE_NONE + 2;
    skill.enchantEffectApply_ = kApplyEffect;
    // <0> is filled with the unit's name and <1> with the skill's.
    skill.textEnchantPotence_ = sys::Array<sys::String>{sys::String(u"<0> holds with <1>")};
    return skill;
  }
  std::shared_ptr<game::StatusBox> Panel(const std::shared_ptr<FieldUnit>& unit) {
    auto box = std::make_shared<game::StatusBox>(0);
    box->SetUnit(unit);
    // The first of four slots holds the box and the others are null, so a search for a unit's
    // panel also has to cope with empty slots.
    App().statusBox_ = {box, nullptr, nullptr, nullptr};
    return box;
  }
  std::vector<sys::String> Messages() const {
    std::vector<sys::String> texts;
    for (const auto& step : game::CommandBox::GetInstance().scripts_) {
      // Steps of the box that carry no text are passed over, which leaves just the messages in the
      // order they were queued.
      if (!step.text.IsNull()) texts.push_back(step.text);
    }
    return texts;
  }
  std::vector<std::shared_ptr<SkillData>> Skills() { return {App().skillData_[6]}; }
};

TEST_F(PotenceWorld, APotenceOnAnUnshownUnitShowsNothingNotEvenItsSound) {
  Shown(SkillData::FLAG_POTENCE_NOTICE);
  struct Case {
    const char* name;
    bool active;
    bool stop;
    bool crashed;
  };
  // Each case has a single reason to show nothing, with the other two conditions in favour of
  // showing. If one check were lost, exactly its case would fail.
  const Case cases[] = {
      {.name = "waiting member", .active = false, .stop = false, .crashed = false},
      {.name = "scene working out", .active = true, .stop = true, .crashed = false},
      {.name = "fallen", .active = true, .stop = false, .crashed = true},
  };
  for (const Case& c : cases) {
    // Gives every case a new world, so the skill has to be set up again below. The sound table is
    // replaced by a new one of equal length, so that no mark of an earlier sound is left in it.
    Fresh();
    App().playSeTable_ = game::IntArray(App().playSeTable_.Length());
    Shown(SkillData::FLAG_POTENCE_NOTICE);
    auto unit = Member(0);
    const auto panel = Panel(unit);
    battle_->activeUnit_ = c.active ? unit : nullptr;
    battle_->stopOnPutPotence_ = c.stop;
    if (c.crashed) unit->fighter_->state_ = Fighter::STATE_DEAD;
    battle_->OnPutPotence(unit, Skills(), sys::Array<int32_t>());
    EXPECT_EQ(App().playSeTable_[kSe], 0) << c.name;
    EXPECT_EQ(Live(), 0) << c.name;
    EXPECT_EQ(panel->effType_, game::StatusBox::EFFTYPE_NONE) << c.name;
  }
  // A null unit is accepted too, and nothing is shown for it.
  battle_->OnPutPotence(nullptr, Skills(), sys::Array<int32_t>());
  EXPECT_EQ(Live(), 0);
}

TEST_F(PotenceWorld, OnTheMapAPotencePlaysItsSoundPanelAndEffectWithoutMessages) {
  Shown(SkillData::FLAG_POTENCE_NOTICE);
  const auto unit = ActiveMember({});
  const auto panel = Panel(unit);
  // A point is passed, but the skill has no FLAG_IMPACT_POINT, so the effect plays at the unit's
  // own position and the 1, 2, 3 are ignored.
  battle_->OnPutPotence(unit, Skills(), sys::Array<int32_t>{1, 2, 3});
  EXPECT_NE(App().playSeTable_[kSe], 0);
  EXPECT_EQ(panel->effType_, game::StatusBox::EFFTYPE_NONE + 2);
  EXPECT_EQ(panel->effArg_, App().skillData_[6]);
  ASSERT_EQ(Live(), 1);
  const auto& effect = App().effectObjects_.back();
  EXPECT_EQ(EffectId(effect), kApplyEffect);
  EXPECT_EQ(effect->arg_, sys::String(u"Guard"));
  EXPECT_TRUE(effect->Check(game::EffectData::FLAG_REF_ONLY));
  const auto at = *battle_->GetEffectPosition(unit, false);
  EXPECT_EQ(effect->param_[Effect::PARAM_X], static_cast<float>(at[0])) << "no impact-point flag";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PotenceWorld, InTheSceneANoticedPotenceIsAnnouncedAndShownAtTheImpactPoint) {
  Shown(SkillData::FLAG_POTENCE_NOTICE | SkillData::FLAG_IMPACT_POINT);
  ActionViews(*battle_);
  auto unit = Member(0);
  battle_->viewportList_[0]->AddUnit(unit);
  battle_->state_ = BattleForm::STATE_BATTLE;
  // The effect stores its place relative to the body. With the impact at 11, 22, 33 and the body
  // at 50, 60, 70 that gives -39, -38 and -37.
  unit->fighter_->SetPosition(50, 60, 70);
  battle_->OnPutPotence(unit, Skills(), sys::Array<int32_t>{11, 22, 33});
  const auto name = unit->fighter_->GetNameP();
  // Two messages in this order: the general notice that the skill took effect, then the skill's
  // own textEnchantPotence_.
  EXPECT_EQ(Messages(), (std::vector<sys::String>{
                            BattleForm::MessageText(u"<0>の<co=0,112,192><1></co>が発動", {name, u"Guard"}),
                            name + sys::String(u" holds with Guard"),
                        }));
  ASSERT_EQ(Live(), 1);
  const auto& effect = App().effectObjects_.back();
  EXPECT_FALSE(effect->Check(game::EffectData::FLAG_REF_ONLY));
  EXPECT_EQ(effect->view_, battle_->viewportList_[0]);
  // Relative to the body it plays on.
  EXPECT_EQ(effect->param_[Effect::PARAM_X], 11.0f - 50.0f);
  EXPECT_EQ(effect->param_[Effect::PARAM_Y], 22.0f - 60.0f);
  EXPECT_EQ(effect->param_[Effect::PARAM_H], 33.0f - 70.0f);
}

// --- effect events ---

TEST_F(PotenceWorld, AFlashEventLightsTheDrawnBodyInItsColourAndSteps) {
  struct Case {
    std::vector<int32_t> arg;
    int32_t r, g, b;
    int32_t length;
    std::vector<int32_t> alpha;
    bool blend;
  };
  // The arguments are red, green and blue, then the length, then any number of alpha steps. A
  // missing length or -1 becomes 2. Without alpha steps the flash is a single 255 and does not
  // blend; with them it does, so 0, 0, 255, 6, 128, 64 is blue, 6 long, through 128 and 64.
  const Case cases[] = {
      {.arg = {255, 0, 0}, .r = 255, .g = 0, .b = 0, .length = 2, .alpha = {255}, .blend = false},
      {.arg = {0, 0, 255, 6, 128, 64}, .r = 0, .g = 0, .b = 255, .length = 6, .alpha = {128, 64}, .blend = true},
      {.arg = {0, 255, 0, -1, 200}, .r = 0, .g = 255, .b = 0, .length = 2, .alpha = {200}, .blend = true},
  };
  const auto unit = ActiveMember({});
  for (const Case& c : cases) {
    EffectEvent evt;
    evt.fighter_ = unit->fighter_;
    evt.id_ = EffectEvent::ID_SILHOUETTE;
    evt.arg_ = sys::Array<int32_t>::From(c.arg);
    EXPECT_TRUE(battle_->OnEffectEvent(evt));
    const Fighter& f = *unit->fighter_;
    EXPECT_TRUE(f.silhouette_);
    EXPECT_EQ(f.silhouetteColor_, orvel::Graphics::GetColorOfRGB(c.r, c.g, c.b));
    EXPECT_EQ(f.silhouetteLength_, c.length);
    EXPECT_EQ(std::vector<int32_t>(f.silhouetteAlpha_.begin(), f.silhouetteAlpha_.end()), c.alpha);
    EXPECT_EQ(f.silhouetteBlend_, c.blend);
    // Switched off again so that the next case sees a flash from its own event.
    unit->fighter_->silhouette_ = false;
  }
  // A unit not drawn does not flash, and the event is still taken.
  battle_->activeUnit_ = nullptr;
  EffectEvent evt;
  evt.fighter_ = unit->fighter_;
  evt.id_ = EffectEvent::ID_SILHOUETTE;
  evt.arg_ = sys::Array<int32_t>{255, 0, 0};
  EXPECT_TRUE(battle_->OnEffectEvent(evt));
  EXPECT_FALSE(unit->fighter_->silhouette_);
}

TEST_F(PotenceWorld, ShakeAndRecoilEventsActOnTheUnitAndAreNotTaken) {
  const auto unit = ActiveMember({});
  const auto panel = Panel(unit);
  EffectEvent shake;
  shake.fighter_ = unit->fighter_;
  shake.id_ = EffectEvent::ID_SHAKE;
  // The event does its work and still returns false, unlike the flash above, so the return value
  // says nothing about whether the unit was shaken.
  EXPECT_FALSE(battle_->OnEffectEvent(shake));
  // A shockFrame_ of 0 means that the panel's shake has just begun; the second half puts it back
  // to -1 first.
  EXPECT_EQ(panel->shockFrame_, 0);
  EXPECT_TRUE(unit->fighter_->shake_);
  EffectEvent recoil;
  recoil.fighter_ = unit->fighter_;
  recoil.id_ = EffectEvent::ID_REACTION;
  recoil.arg_ = sys::Array<int32_t>{3};
  EXPECT_FALSE(battle_->OnEffectEvent(recoil));
  // The first argument becomes the scale of the recoil, here 3.
  EXPECT_EQ(unit->fighter_->shotReactionScale_, 3.0f);
  EffectEvent unlock;
  unlock.fighter_ = unit->fighter_;
  unlock.id_ = EffectEvent::ID_UNLOCK;
  EXPECT_FALSE(battle_->OnEffectEvent(unlock));
  // Off screen only the panel shakes.
  battle_->activeUnit_ = nullptr;
  // Both marks are left over from the first shake. Reset like this, the panel going from -1 to 0
  // and shake_ staying false can only come from the event sent while the unit is not drawn.
  unit->fighter_->shake_ = false;
  panel->shockFrame_ = -1;
  EXPECT_FALSE(battle_->OnEffectEvent(shake));
  EXPECT_EQ(panel->shockFrame_, 0);
  EXPECT_FALSE(unit->fighter_->shake_);
}

}  // namespace
}  // namespace gametest

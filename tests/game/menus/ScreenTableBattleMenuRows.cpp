// The screen table's rows of the command menus of the field map and the
// battle, each over a small battle: the player's aircraft with one gun
// against two enemy aircraft, the groups held by the game's field.

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/data/AirplaneData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SubForm;
using orvel::Canvas;

std::shared_ptr<Fighter> BmPlane(game::AppData& app) {
  auto fighter = std::make_shared<Fighter>();
  for (const auto& model : app.airplaneData_) {
    if (model && !fighter->airplane_) fighter->airplane_ = std::make_shared<game::Airplane>(model);
  }
  fighter->UpdateStatus();
  return fighter;
}

std::shared_ptr<FieldUnit> BmJoin(const std::shared_ptr<FieldGroup>& group, int32_t index,
                                  const std::shared_ptr<Fighter>& fighter) {
  auto unit = std::make_shared<FieldUnit>();
  unit->Init(FieldUnit::TYPE_MEMBER, fighter);
  unit->index_ = index;
  unit->group_ = group;
  if (group->units_.size() < FieldGroup::UNIT_NUM) group->units_.resize(FieldGroup::UNIT_NUM);
  group->units_[static_cast<size_t>(index)] = unit;
  fighter->unit_ = unit;
  return unit;
}

// The n-th pilot of the demo content from its leader on, as a sortie takes
// it along (a copy, so that nothing the row does reaches the roster).
std::shared_ptr<game::Character> BmPilot(game::AppData& app, int32_t n) {
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    const int32_t id = (game::AppData::CHARA_LEADER + i) % app.characters_.Length();
    const auto& chara = app.characters_[id];
    if (!chara || orvel::String::IsNullOrEmpty(chara->omit_)) continue;
    if (n-- == 0) return std::make_shared<game::Character>(*chara);
  }
  return nullptr;
}

// A sortie sets out with full points and fuel.
void BmFill(Fighter& fighter) {
  for (const int32_t id : {Fighter::STATUS_AP, Fighter::STATUS_FUEL}) {
    fighter.AddStatus(id, fighter.GetStatusLimit(id)[1], false);
  }
}

// A gun that reaches the air, aimed at one enemy: power 40, one shot of
// accuracy 100. A part finds its model in the table by id, so the gun's
// record goes in under a free id and no content part stands in for it.
game::PartsPtr BmGun(game::AppData& app) {
  auto model = std::make_shared<game::PartsData>();
  model->name_ = orvel::String(u"十四粍機銃");
  model->category_ = 1;
  model->target_ = game::PartsData::TARGET_ENEMY;
  model->scope_ = game::PartsData::SCOPE_ONE;
  const std::initializer_list<std::pair<int32_t, int32_t>> figures = {
      {game::PartsData::SPECK_WEIGHT, 1},  {game::PartsData::SPECK_COUNT, 6},
      {game::PartsData::SPECK_REINFORCE, 1}, {game::PartsData::SPECK_OFFENSE, 40},
      {game::PartsData::SPECK_SHOT, 1},    {game::PartsData::SPECK_HIT, 100},
      {game::PartsData::SPECK_ATK_AIR, 1}};
  for (const auto& [id, value] : figures) model->speck_[id] = value;
  auto& models = app.partsData_;
  int32_t id = 0;
  while (id < models.Length() && models[id]) ++id;
  if (id < models.Length()) {
    model->id_ = id;
    models[id] = model;
  } else {
    ADD_FAILURE() << "the parts table has no free id for the gun";
  }
  auto gun = std::make_shared<game::Parts>(model);
  gun->useNum_ = 5;
  return gun;
}

// The player's fighter, armed with one gun, facing two enemy aircraft on
// the game's field.
std::shared_ptr<Fighter> BmBattle(game::AppData& app) {
  auto field = std::make_shared<game::Field>();
  auto mine = std::make_shared<FieldGroup>();
  auto enemies = std::make_shared<FieldGroup>();
  enemies->type_ = FieldGroup::TYPE_ENEMY;
  enemies->area_ = FieldUnit::AREA_SKY;
  mine->target_ = enemies;
  enemies->target_ = mine;
  field->groups_ = {mine, enemies};
  field->myGroup_ = mine;
  app.field_ = field;
  const auto fighter = BmPlane(app);
  fighter->pilot_ = BmPilot(app, 0);
  BmFill(*fighter);
  BmJoin(mine, 0, fighter);
  BmJoin(enemies, 0, BmPlane(app));
  BmJoin(enemies, 1, BmPlane(app));
  auto& plane = *fighter->airplane_;
  plane.parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
  for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) plane.parts_[r] = sys::Array<game::PartsPtr>(1);
  plane.parts_[game::Airplane::PARTS_ARMS][0] = BmGun(app);
  return fighter;
}

// The battle's squadron: its fighter, two more armed pilots and an escorted
// aircraft, the player's units on the field. Their fighters in order.
std::vector<std::shared_ptr<Fighter>> BmSquadron(game::AppData& app, const std::shared_ptr<Fighter>& first) {
  const auto mine = app.field_->myGroup_;
  std::vector<std::shared_ptr<Fighter>> fighters = {first};
  for (int32_t i = 1; i <= 3; ++i) {
    const auto fighter = BmPlane(app);
    fighter->pilot_ = BmPilot(app, i);
    fighter->escort_ = i == 3;
    fighter->airplane_->parts_ = first->airplane_->parts_;
    BmJoin(mine, i, fighter);
    fighters.push_back(fighter);
  }
  for (const auto& fighter : fighters) BmFill(*fighter);
  return fighters;
}

// The content's weapon of seven shots.
constexpr int32_t kBmRocket = 17;

// The effects of the content's skills the fighter is under, as the
// squadron's skills leave them a few turns into a battle.
void BmAffect(Fighter& fighter, std::initializer_list<int32_t> skills) {
  for (const int32_t skill : skills) {
    auto effect = std::make_shared<game::FighterEnchant>();
    effect->skillId_ = skill;
    effect->itemId_ = -1;
    effect->level_ = 1;
    effect->turn_ = 3;
    fighter.enchants_.push_back(std::move(effect));
  }
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::BattleMenuRows() {
  // A screen of type over the battle, its fields set by fill.
  const auto BmMake = [](int32_t type, std::function<void(AppData&, SubForm&)> fill = {}) {
    return [type, fill](ScreenTable& b) {
      game::CommandBox::GetInstance().mode_ = game::CommandBox::MODE_COMMAND;
      auto form = std::make_shared<SubForm>(type);
      form->fighter_ = BmBattle(b.App());
      if (fill) fill(b.App(), *form);
      return form;
    };
  };
  const auto BmLeaveBattle = [](ScreenTable& b, const SubForm&) {
    b.App().field_.reset();
    b.App().challengeContact_.reset();
  };
  return {
      {SubForm::TYPE_NOTICE, "the defeat notice given up with its yes",
       // Pushed by the battle at the middle of its view, above the status
       // panels' 60 points.
       [](ScreenTable& b) {
         game::CommandBox::GetInstance().mode_ = game::CommandBox::MODE_COMMAND;
         const int32_t height = GameView::GetInstance().GetGameHeight();
         auto form = std::make_shared<SubForm>(SubForm::TYPE_NOTICE, 0, (height - 60 - 26) / 2);
         form->fighter_ = BmBattle(b.App());
         BmSquadron(b.App(), form->fighter_);
         form->text_ = String(u"全滅しました…");
         form->arg1_ = 1;
         form->arg2_ = 1;
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         EXPECT_EQ(question->GetText().ToUtf8(), "あきらめて撤退します");
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, -1, BmLeaveBattle},
      {SubForm::TYPE_ARMS_SELECT, "the gun's first target decided",
       BmMake(SubForm::TYPE_ARMS_SELECT,
              [](AppData& app, SubForm& form) {
                // Beside the gun the content's seven-shot rocket, two of
                // its shots fired.
                auto& arms = form.fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS];
                const auto gun = arms[0];
                arms = sys::Array<game::PartsPtr>(2);
                arms[0] = gun;
                const auto model = game::RecordAt(app.partsData_, kBmRocket);
                ASSERT_TRUE(model) << "the content's seven-shot rocket";
                auto rocket = std::make_shared<game::Parts>(model);
                rocket->useNum_ = rocket->GetUseMax() - 2;
                arms[1] = rocket;
              }),
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.parts_, form.fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0]);
         b.Tap(Canvas::KEY_USER1);
       },
       true, 1,
       [BmLeaveBattle](ScreenTable& b, const SubForm& form) {
         ASSERT_NE(form.battleTarget_, nullptr);
         EXPECT_FALSE(form.battleTarget_->units_.empty());
         BmLeaveBattle(b, form);
       }},
      {SubForm::TYPE_TARGET_SELECT, "the command box's first target decided",
       BmMake(SubForm::TYPE_TARGET_SELECT,
              [](AppData&, SubForm& form) {
                form.parts_ = form.fighter_->airplane_->parts_[game::Airplane::PARTS_ARMS][0];
              }),
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, 1,
       [BmLeaveBattle](ScreenTable& b, const SubForm& form) {
         EXPECT_NE(form.battleTarget_, nullptr);
         BmLeaveBattle(b, form);
       }},
      {SubForm::TYPE_ESCAPE_SELECT, "the only candidate retreats with its yes",
       BmMake(SubForm::TYPE_ESCAPE_SELECT, [](AppData&, SubForm& form) { form.fighters_ = {form.fighter_}; }),
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_SELECT);
         b.Tap(Canvas::KEY_SELECT);
         b.Frame();
       },
       true, 1,
       [BmLeaveBattle](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(form.fighters_.size(), 1u);
         BmLeaveBattle(b, form);
       }},
      {SubForm::TYPE_SKILL_CHARA, "the squadron's skill users shown, left by back",
       BmMake(SubForm::TYPE_SKILL_CHARA,
              [](AppData& app, SubForm& form) {
                auto fighters = BmSquadron(app, form.fighter_);
                fighters.pop_back();
                form.fighters_ = fighters;
              }),
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.fighters_[2]->pilot_->omit_, BmPilot(b.App(), 2)->omit_);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, BmLeaveBattle},
      {SubForm::TYPE_FIGHTER_STATUS_LIST, "the squadron's states shown, left by back",
       BmMake(SubForm::TYPE_FIGHTER_STATUS_LIST,
              [](AppData& app, SubForm& form) {
                const auto fighters = BmSquadron(app, form.fighter_);
                // Inspired, scouting, firing at will and shielded: one
                // effect more than the row shows.
                BmAffect(*fighters[0], {8, 9, 12, 11});
                BmAffect(*fighters[1], {11});
              }),
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.fighters_[0], form.fighter_);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, BmLeaveBattle},
      {SubForm::TYPE_CARD_SELECT, "the card choice left by its back label",
       BmMake(SubForm::TYPE_CARD_SELECT),
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [BmLeaveBattle](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(game::CommandBox::GetInstance().mode_, game::CommandBox::MODE_COMMAND);
         BmLeaveBattle(b, form);
       }},
      {SubForm::TYPE_CARD_REPAINT, "an attack card repainted as the second choice",
       BmMake(SubForm::TYPE_CARD_REPAINT,
              [](AppData&, SubForm& form) {
                form.card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 2);
              }),
       [](ScreenTable& b, SubForm&) {
         b.Tap(Canvas::KEY_RIGHT);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, game::Card::TYPE_HEAL, BmLeaveBattle},
      {SubForm::TYPE_CONTACT, "the contact's talk chosen",
       BmMake(SubForm::TYPE_CONTACT,
              [](AppData& app, SubForm&) {
                auto team = std::make_shared<game::OtherTeam>();
                team->unit_ = app.field_->myGroup_->target_.lock()->units_[1];
                app.challengeContact_ = team;
              }),
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, 0, BmLeaveBattle},
  };
}

}  // namespace gametest

// An enchantment taken off a unit pops its icon off where the unit is shown:
// at its status panel on the field map, at the battle's effect position of
// the unit in a battle.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::FieldGroup;
using game::Fighter;
using IntArray = sys::Array<int32_t>;

// Each test starts from one plane on the player's side that holds one enchantment of skill 4. A
// test pushes a form with Top, may give the unit a panel, takes the enchantment off with
// App().DelEnchant, and reads the effect that this leaves in App().objects_. The count of that
// list tells whether an icon was shown at all.
class EnchantLost : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::FormManager::ResetForTest();
    EnchantSkill(4, 3);
    plane_ = PlaneUnit();
    // The three coordinates differ, so a relative position worked out with the wrong axis fails.
    // The later tests subtract exactly 100, 40 and 20.
    plane_->SetPosition(100, 40, 20);
    group_ = Side(plane_, FieldGroup::TYPE_MY);
    unit_ = group_->units_[0];
    view_ = std::make_shared<game::Viewport>();
    // The id 7 differs from the 3 given to the field map's view, so an icon sent to the wrong view
    // is noticed.
    view_->id_ = 7;
    unit_->view_ = view_;
    enchant_ = plane_->AddEnchant(nullptr, 4, 1, -1, nullptr);
    ASSERT_TRUE(enchant_);
    // The tests expect exactly one object after a removal, so whatever the set-up queued must be
    // gone first.
    App().objects_.clear();
  }
  void TearDown() override {
    // The form manager is a single shared instance. Forms pushed by one test would still be
    // stacked in the next without this.
    game::FormManager::ResetForTest();
    UnitWorld::TearDown();
  }
  // The battle sets up with the unit's group against an empty enemy group
  // on a 240 by 240 game view.
  void Top(const game::FormPtr& form) {
    // The groups must be in place before the form's set-up runs below. A battle that already has
    // groups keeps them.
    if (form == App().frmBattle_ && Battle().groups_.empty()) {
      game::GameView::GetInstance().SetSize(240, 240);
      auto enemies = std::make_shared<FieldGroup>();
      enemies->type_ = FieldGroup::TYPE_ENEMY;
      Battle().groups_ = {group_, enemies};
    }
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    // Push alone does not set the form up. What the set-up makes, such as the map's effect view,
    // can be used once this call returns.
    forms.ExecuteInitAndFinish();
  }
  // The unit in slot `no` of the panels.
  void Panel(int32_t no) {
    App().statusBox_[static_cast<size_t>(no)] = std::make_shared<game::StatusBox>(no);
    App().statusBox_[static_cast<size_t>(no)]->SetUnit(unit_);
  }
  // The cast is unchecked, so it relies on frmBattle_ holding a BattleForm.
  BattleForm& Battle() { return static_cast<BattleForm&>(*App().frmBattle_); }

  std::shared_ptr<Fighter> plane_;
  std::shared_ptr<FieldGroup> group_;
  std::shared_ptr<game::FieldUnit> unit_;
  std::shared_ptr<game::Viewport> view_;
  std::shared_ptr<Fighter::Enchant> enchant_;
};

TEST_F(EnchantLost, OnTheFieldMapTheIconLeavesTheUnitsPanel) {
  auto field = std::make_shared<game::FieldForm>();
  App().frmField_ = field;
  Top(field);
  // The map's set-up makes its effect view.
  ASSERT_NE(field->viewScreen_, nullptr);
  field->viewScreen_->id_ = 3;
  Panel(2);
  // This removes by skill id, while other tests pass the enchantment itself. Both ways must lead
  // to the same kind of icon.
  ASSERT_TRUE(App().DelEnchant(*plane_, 4));
  EXPECT_TRUE(plane_->enchants_.empty());
  ASSERT_EQ(App().objects_.size(), 1u);
  const IntArray& o = App().objects_[0];
  EXPECT_EQ(o[AppData::EFF3DP_ID], AppData::EFF3D_ENCHANT_LOST);
  EXPECT_EQ(o[AppData::EFF3DP_VIEW], 3) << "the map's effect view";
  EXPECT_EQ(o[AppData::EFF3DP_FIGHTER], -1) << "the icon follows no fighter";
  // The middle of panel 2 (120 + 30, 54 / 2), on the ground, far in front.
  EXPECT_EQ(o[AppData::EFF3DP_X], 150);
  EXPECT_EQ(o[AppData::EFF3DP_Y], 27);
  EXPECT_EQ(o[AppData::EFF3DP_H], 0);
  // Depth drops by 200 for each unit of y: 200000 - 5400 = 194600.
  EXPECT_EQ(o[AppData::EFF3DP_DEPTH], 200000 - 200 * 27);
  EXPECT_EQ(o[AppData::EFF3DP_ARG], 4) << "the skill's icon";
  EXPECT_EQ(o[AppData::EFF3DP_ARG3], -27) << "it falls to 27 below the panel's middle";
}

// DelEnchant reports whether the enchantment was held, not whether an icon appeared. It returns
// true here with nothing queued, and false once the same enchantment is already off.
TEST_F(EnchantLost, AUnitWithoutAPanelOrAFieldLosesTheEnchantmentUnseen) {
  auto field = std::make_shared<game::FieldForm>();
  App().frmField_ = field;
  Top(field);
  EXPECT_TRUE(App().DelEnchant(*plane_, enchant_));
  EXPECT_TRUE(App().objects_.empty()) << "no panel shows the unit";
  EXPECT_FALSE(App().DelEnchant(*plane_, enchant_)) << "no longer held";

  // This plane is put in no group, so even a battle that is set up has no place for it.
  auto loose = PlaneUnit();
  const auto held = loose->AddEnchant(nullptr, 4, 1, -1, nullptr);
  ASSERT_TRUE(held);
  Top(App().frmBattle_);
  EXPECT_TRUE(App().DelEnchant(*loose, 4));
  EXPECT_TRUE(loose->enchants_.empty());
  EXPECT_TRUE(App().objects_.empty()) << "a unit on no field shows nothing";
}

TEST_F(EnchantLost, InTheBattleTheIconLeavesTheUnitsEffectPosition) {
  Top(App().frmBattle_);
  Panel(1);
  // The view and fall columns are checked in both rows. The x, y, h and depth columns are compared
  // for the command phase alone, because the running battle's x is worked out from the domain box
  // instead.
  const struct {
    const char* name;
    int32_t state;
    int32_t x, y, h, depth, view, fall;
  } cases[] = {
      // The running battle: on the body, in the fighter's view, falling far.
      {"running battle", BattleForm::STATE_BATTLE, 100, 40, 20, plane_->GetFrontDepth(), 7, -10000},
      // The command phase: a member that is not active shows at its panel,
      // in the whole-screen view.
      {"command phase", 0, 90, 27, 0, 200000, Battle().commandView_[2]->id_, -27},
  };
  for (const auto& c : cases) {
    // Each case must start with an empty list, or the first case's icon would be counted in the
    // second.
    App().objects_.clear();
    Battle().state_ = c.state;
    Battle().activeUnit_ = nullptr;
    const auto e = plane_->AddEnchant(nullptr, 4, 1, -1, nullptr);
    ASSERT_TRUE(e) << c.name;
    const auto place = Battle().GetEffectPosition(unit_);
    ASSERT_TRUE(place) << c.name;
    if (c.state == BattleForm::STATE_BATTLE) {
      // The domain box of the body decides where on it the effect shows.
      const auto r = plane_->GetDomainRect();
      // The box is relative to the fighter at x 100, and half its width leads to its middle. A box
      // starting at -20 and 40 wide would give -20 + 100 + 20 = 100.
      EXPECT_EQ((*place)[0], r[0] + 100 + r[2] / 2) << c.name;
    }
    ASSERT_TRUE(App().DelEnchant(*plane_, e)) << c.name;
    ASSERT_EQ(App().objects_.size(), 1u) << c.name;
    const IntArray& o = App().objects_[0];
    // The icon follows the fighter drawn for the unit: relative to it.
    EXPECT_EQ(o[AppData::EFF3DP_FIGHTER], plane_->id_) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_VIEW], c.view) << c.name;
    // Positions are offsets from the fighter at (100, 40, 20). In the command phase (90, 27, 0)
    // becomes (-10, -13, -20).
    EXPECT_EQ(o[AppData::EFF3DP_X], (*place)[0] - 100) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_Y], (*place)[1] - 40) << c.name;
    EXPECT_EQ(o[AppData::EFF3DP_H], (*place)[2] - 20) << c.name;
    // Both the place's y and the fighter's y count 200 each. In the command phase this is 200000 -
    // 5400 - 8000 = 186600.
    EXPECT_EQ(o[AppData::EFF3DP_DEPTH], (*place)[3] - 200 * (*place)[1] - 200 * 40) << c.name;
    // The floor it bounces on lies `fall` below where it starts.
    EXPECT_EQ(o[AppData::EFF3DP_ARG3], ((*place)[2] + c.fall) + ((*place)[2] - 20) - (*place)[2]) << c.name;
    if (c.state != BattleForm::STATE_BATTLE) {
      EXPECT_EQ((*place), (std::array<int32_t, 4>{c.x, c.y, c.h, c.depth})) << c.name;
    }
  }
}

TEST_F(EnchantLost, AnEnemyInTheCommandPhaseLosesItAtItsMapCell) {
  auto token = PlaneUnit();
  token->SetPosition(30, 50, 0);
  // The fixture built the unit as the player's, so both the group and the unit have to change
  // sides.
  group_->type_ = FieldGroup::TYPE_ENEMY;
  unit_->type_ = game::FieldUnit::TYPE_ENEMY;
  unit_->token_ = token;
  unit_->index_ = 1;
  unit_->battleMapRect_ = {-10, -20, 20, 16};
  Top(App().frmBattle_);
  Battle().state_ = 0;
  // The unit's index_ 1 picks this cell. It is written after Top so that nothing in the battle's
  // set-up can replace it.
  Battle().unitCells_[1] = {150, 100};
  // The cell's place, moved by the game size past 240 x 240.
  const auto map = Battle().GetBattleMapUnitPosition(unit_);
  ASSERT_TRUE(map);
  const auto place = Battle().GetEffectPosition(unit_);
  ASSERT_TRUE(place);
  // The map box runs from -10 and is 20 wide, so its middle falls on the map position itself: -10
  // + 10 = 0.
  EXPECT_EQ((*place)[0], (*map)[0] + (-10) + 20 / 2);
  EXPECT_EQ((*place)[1], (*map)[1]);
  EXPECT_EQ((*place)[3], token->GetFrontDepth()) << "the token is the body drawn for an enemy";
  ASSERT_TRUE(App().DelEnchant(*plane_, enchant_));
  ASSERT_EQ(App().objects_.size(), 1u);
  const IntArray& o = App().objects_[0];
  const auto b = token->GetFukidashiPosition();
  EXPECT_EQ(o[AppData::EFF3DP_FIGHTER], token->id_);
  EXPECT_EQ(o[AppData::EFF3DP_X], b[0] - 30) << "from the token's balloon";
  EXPECT_EQ(o[AppData::EFF3DP_H], b[2] - 0);
  // Down to the foot of cell 1: balloon y less the cell's top and height.
  EXPECT_EQ(o[AppData::EFF3DP_ARG3], (b[1] - 100 - BattleForm::CELL_H) + (b[2] - 0) - b[2]);
}

TEST_F(EnchantLost, AnItemEnchantmentShowsTheItemsIcon) {
  auto field = std::make_shared<game::FieldForm>();
  App().frmField_ = field;
  Top(field);
  Panel(0);
  // With no skill id the item decides the icon. Item icons are numbered from 1000, so item 3 gives
  // 1003 where skill 4 gave plain 4.
  enchant_->skillId_ = -1;
  enchant_->itemId_ = 3;
  ASSERT_TRUE(App().DelEnchant(*plane_, enchant_));
  ASSERT_EQ(App().objects_.size(), 1u);
  EXPECT_EQ(App().objects_[0][AppData::EFF3DP_ARG], 1003);
}

// The unit has a panel here too, but being the active unit takes precedence, and its place is its
// fighter's. Passing true as the second argument asks for the panel all the same.
TEST_F(EnchantLost, TheActiveMemberLosesItAtItsBalloon) {
  Top(App().frmBattle_);
  Panel(1);
  Battle().state_ = 0;
  Battle().activeUnit_ = unit_;
  const auto place = Battle().GetEffectPosition(unit_);
  ASSERT_TRUE(place);
  EXPECT_EQ(*place, (std::array<int32_t, 4>{100, 40, 20, plane_->GetFrontDepth()})) << "where its fighter is";
  // Panel 1 has its middle at 60 + 30 = 90, just as panel 2 has it at 120 + 30 = 150.
  EXPECT_EQ(Battle().GetEffectPosition(unit_, true), (std::array<int32_t, 4>{90, 27, 0, 200000}))
      << "asked for its panel";
  ASSERT_TRUE(App().DelEnchant(*plane_, enchant_));
  ASSERT_EQ(App().objects_.size(), 1u);
  const IntArray& o = App().objects_[0];
  const auto b = plane_->GetFukidashiPosition();
  EXPECT_EQ(o[AppData::EFF3DP_X], b[0] - 100);
  EXPECT_EQ(o[AppData::EFF3DP_Y], b[1] - 40);
  EXPECT_EQ(o[AppData::EFF3DP_H], b[2] - 10 - 20) << "10 below the balloon";
  // The sum comes down to b[2] - 90: the floor at b[2] - 70, seen from the fighter's height of 20.
  EXPECT_EQ(o[AppData::EFF3DP_ARG3], (b[2] - 70) + (b[2] - 10 - 20) - (b[2] - 10)) << "falling 60 from there";
}

// The rule changes with the state. Outside the running battle the side and the active unit decide;
// in the running battle the unit list of the unit's own view does, for both sides. The form is
// used without its set-up, since the check needs just these fields.
TEST_F(EnchantLost, TheBattleDrawsEnemiesTheActiveUnitAndTheUnitsOfItsViews) {
  auto enemies = std::make_shared<FieldGroup>();
  enemies->type_ = FieldGroup::TYPE_ENEMY;
  auto enemy = std::make_shared<game::FieldUnit>();
  enemy->group_ = enemies;
  enemy->token_ = PlaneUnit();
  BattleForm& b = Battle();
  EXPECT_FALSE(b.CheckRenderUnit(nullptr));
  b.state_ = 0;
  EXPECT_TRUE(b.CheckRenderUnit(enemy)) << "enemies stand on the map";
  EXPECT_FALSE(b.CheckRenderUnit(unit_)) << "a member waits in its panel";
  EXPECT_EQ(b.GetBattleMapUnitPosition(unit_), std::nullopt);
  b.activeUnit_ = unit_;
  EXPECT_TRUE(b.CheckRenderUnit(unit_)) << "until its turn";
  b.activeUnit_ = nullptr;
  b.state_ = BattleForm::STATE_BATTLE;
  EXPECT_FALSE(b.CheckRenderUnit(unit_)) << "its view does not list it";
  // Having a view is not enough: the unit had view_ set before and was still not drawn. The view
  // must list the unit as well.
  view_->units_.push_back(unit_);
  EXPECT_TRUE(b.CheckRenderUnit(unit_));
  EXPECT_FALSE(b.CheckRenderUnit(enemy)) << "an enemy without a view";
}

}  // namespace
}  // namespace gametest

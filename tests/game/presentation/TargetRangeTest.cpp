// The frame around a battle target: its range over enemy tokens and status
// panels, the focused frame of the target under the selection's cursor and
// the touch area that hands the cell to the selection.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleTarget;
using game::FieldGroup;
using game::FieldUnit;
using game::GameView;
using Range = std::optional<std::array<int32_t, 4>>;

// Checks GetTargetRange and DrawTargetRange against ranges worked out by hand. The fixture clears
// the form manager and the shared GameView, then builds enemies that have map tokens and members
// that are shown by status panels. A test wraps such units in a BattleTarget through Showing and
// asks for its range as x, y, width and height, with nullopt when nothing can be framed. The last
// test also pushes a selection form, because the focused frame and the touch areas depend on the
// form on top.
class TargetRange : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    game::FormManager::ResetForTest();
    SetBank(AppData::RESFIELD_SELECT_FRAME, FontBank(18, 2, 2));
    App().resField_ = pack;
    GameView& view = GameView::GetInstance();
    // GameView is a singleton, so its size, scale and touch components outlive a test. Without the
    // clear, Areas() could count components left by an earlier one.
    view.SetScaleRatio(100);
    view.SetSize(240, 280);
    view.ClearTouchComponent();
    view.SetTouchRegistEnable(true);
    enemies_->type_ = FieldGroup::TYPE_ENEMY;
    ClearScreen();
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
  // An enemy whose (shapeless) map token stands at (x, y, h), in the next
  // slot of the enemy group.
  std::shared_ptr<FieldUnit> Enemy(float x, float y, float h) {
    auto unit = std::make_shared<FieldUnit>();
    unit->token_ = std::make_shared<game::Fighter>();
    unit->token_->SetPosition(x, y, h);
    unit->group_ = enemies_;
    // The index is the group's size before the push, so the first enemy gets 0 and the fifth gets
    // 4. Pushing first would shift each slot by one.
    unit->index_ = static_cast<int32_t>(enemies_->units_.size());
    enemies_->units_.push_back(unit);
    return unit;
  }
  // A player's unit shown by panel `no` (-1: none).
  std::shared_ptr<FieldUnit> Member(int32_t no) {
    auto unit = std::make_shared<FieldUnit>();
    unit->group_ = members_;
    members_->units_.push_back(unit);
    // A member has no token here, so its panel is the only thing that can give it a range. With -1
    // no box is made and the unit cannot be framed.
    if (no >= 0) {
      auto box = std::make_shared<game::StatusBox>(no);
      box->SetUnit(unit);
      App().statusBox_[static_cast<size_t>(no)] = box;
    }
    return unit;
  }
  static std::shared_ptr<BattleTarget> Showing(std::initializer_list<std::shared_ptr<FieldUnit>> units) {
    auto target = std::make_shared<BattleTarget>();
    for (const auto& u : units) target->showUnits_.push_back(u);
    return target;
  }
  game::BattleForm& Battle() { return static_cast<game::BattleForm&>(*App().frmBattle_); }
  static std::vector<orvel::TouchComponentPtr> Areas() {
    std::vector<orvel::TouchComponentPtr> areas;
    // Keeps the order of registration, so areas[0] belongs to the first DrawTargetRange call.
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id == GameView::ID_TARGET) areas.push_back(c);
    }
    return areas;
  }

  std::shared_ptr<FieldGroup> enemies_ = std::make_shared<FieldGroup>();
  std::shared_ptr<FieldGroup> members_ = std::make_shared<FieldGroup>();
};

// The range is the union of the widened boxes. The near box spans 44..56 by 38..76 and the far one
// 94..106 by 28..66, which gives x 44, y 28, width 106 - 44 = 62 and height 76 - 28 = 48. With
// panel 1, at 60..120 by 0..54, the near box gives 44..120 by 0..76.
TEST_F(TargetRange, TokensAndPanelsSpanTheRange) {
  const auto near = Enemy(50, 80, 10);
  const auto far = Enemy(100, 60, 0);
  const auto member = Member(1);
  const auto unseen = Member(-1);
  const struct {
    const char* name;
    std::shared_ptr<BattleTarget> target;
    Range range;
  } cases[] = {
      // A token without a body gets a box 26 high above its foot (80 - 10),
      // widened by 6 on every side.
      {"one enemy", Showing({near}), std::array<int32_t, 4>{44, 38, 12, 38}},
      {"two enemies", Showing({near, far}), std::array<int32_t, 4>{44, 28, 62, 48}},
      {"a member at panel 1", Showing({member}), std::array<int32_t, 4>{60, 0, 60, 54}},
      {"an enemy and a member", Showing({near, member}), std::array<int32_t, 4>{44, 0, 76, 76}},
      {"a member without a panel", Showing({unseen}), std::nullopt},
      {"nobody", Showing({}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(App().GetTargetRange(*c.target, false), c.range) << c.name;
}

TEST_F(TargetRange, OnlyEnemiesInTheFrontCellsCountAndTheFocusPulses) {
  // Fills slots 0 to 3 so that the next enemy lands in slot 4, the first one outside the front
  // cells.
  for (int32_t i = 0; i < 4; ++i) Enemy(0, 0, 0);
  const auto rear = Enemy(50, 80, 10);
  EXPECT_EQ(App().GetTargetRange(*Showing({rear}), false), std::nullopt) << "the fifth slot has no cell";
  const auto front = enemies_->units_[2];
  front->token_->SetPosition(50, 80, 10);
  const struct {
    int32_t loop;
    int32_t margin;
  } pulses[] = {{0, 6}, {9, 6}, {10, 5}, {19, 5}, {20, 6}};
  // The focused margin changes each 10 battle frames between 6 and 5. At loop 10 the frame is 50 -
  // 5 = 45, 44 - 5 = 39, 10 wide and 26 + 10 = 36 high.
  for (const auto& p : pulses) {
    Battle().loopCounter_ = p.loop;
    const int32_t m = p.margin;
    EXPECT_EQ(App().GetTargetRange(*Showing({front}), true),
              (std::array<int32_t, 4>{50 - m, 44 - m, 2 * m, 26 + 2 * m}))
        << "battle frame " << p.loop;
    // Without focus the margin stays 6 whatever the loop counter says.
    EXPECT_EQ(App().GetTargetRange(*Showing({front}), false), (std::array<int32_t, 4>{44, 38, 12, 38}));
  }
}

TEST_F(TargetRange, TheTargetUnderTheCursorIsFocusedAndEveryChoiceIsTouchable) {
  const auto member = Member(1);
  const auto chosen = Showing({member});
  const auto other = Showing({Member(3)});

  // No selection on top: the plain frame and no touch area.
  App().DrawTargetRange(g, chosen, 1, 0);
  EXPECT_EQ(FrameAt(60, 0), 0);
  EXPECT_TRUE(Areas().empty());

  auto select = std::make_shared<game::SubForm>(game::SubForm::TYPE_ARMS_SELECT);
  // Both cursor values are 1, so the cursor picks the second entry of the second row, which is
  // chosen. The null row stands for choices without a target.
  select->battleTargets_ = {{nullptr, nullptr}, {other, chosen}};
  select->selects_ = {1, 1};
  auto& forms = game::FormManager::GetInstance();
  forms.Push(select);
  forms.ExecuteInitAndFinish();
  ASSERT_EQ(select->GetSelectTarget(), chosen);

  // The plain frame drawn above left piece 0 at (60, 0), so the screen is wiped before the focused
  // one is checked.
  ClearScreen();
  App().DrawTargetRange(g, chosen, 2, 3);
  App().DrawTargetRange(g, other, 1, -1);
  EXPECT_EQ(FrameAt(60, 0), 10) << "the chosen target's frame is focused";
  EXPECT_EQ(FrameAt(180, 0), 0) << "the other choice's is not";
  const auto areas = Areas();
  ASSERT_EQ(areas.size(), 2u);
  // One pixel round the panel's range (60, 0, 60, 54).
  EXPECT_EQ(areas[0]->x, 59);
  EXPECT_EQ(areas[0]->width, 62);
  EXPECT_EQ(areas[0]->value, GameView::VALUE_SELECTS + 2 * 256 + 3);
  // For the arguments 1 and -1 the offset is 256 - 1 = 255. An unsigned low byte would have given
  // 256 + 255 = 511.
  EXPECT_EQ(areas[1]->value, GameView::VALUE_SELECTS + 256 - 1) << "the row is kept to its low byte, signed";

  // The cursor outside the choices focuses nothing, yet the choices stay
  // touchable.
  select->selects_ = {5, 0};
  EXPECT_EQ(select->GetSelectTarget(), nullptr);
}

}  // namespace
}  // namespace gametest

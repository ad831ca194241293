#pragma once
// The base's own menus as a player walks them to a sortie: the soft key
// labelled for the menu on the base screen, 探検 on the main menu, the
// field on the field list and the stage on the field's stage list, which
// opens the stage's sortie plan. Every screen on the way is checked as it
// comes, and a screen that does not come fails the road there. With it,
// the set-up of a new player who has found the demo's forest trail and
// flies with the leader.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "framework/app/Canvas.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "tests/game/boot/BattleRoad.h"
#include "tests/game/boot/KeptRoad.h"

namespace gametest {

// The demo's short forest trail, the stage after the forest's gate.
inline constexpr const char16_t* kForestTrail = u"森の小径";

// The screen on top as a menu, or none.
inline std::shared_ptr<game::SubForm> TopMenuScreen() {
  return std::dynamic_pointer_cast<game::SubForm>(game::FormManager::GetInstance().GetTopForm());
}

// What is on top, for a failure's message: a screen's type and text (a
// talk window's first page), the base screen, or the form's kind.
inline std::string TopScreenText() {
  const auto top = game::FormManager::GetInstance().GetTopForm();
  if (!top) return "nothing";
  if (top == game::AppData::GetInstance().frmGame_) return "the base screen";
  if (const auto sub = std::dynamic_pointer_cast<game::SubForm>(top)) {
    std::string text = sub->GetText().IsNull() ? std::string() : sub->GetText().ToUtf8();
    // A talk window's text is its first page.
    if (text.empty() && sub->textAry_.Length() > 0) text = sub->textAry_[0].ToUtf8();
    return "screen " + std::to_string(sub->type_) + " \"" + text + "\"";
  }
  const orvel::FormBase& form = *top;
  return std::string("a form of kind ") + typeid(form).name();
}

// The soft key (Canvas::KEY_SOFT1 to KEY_SOFT4) that shows the text of
// the game's soft label `label`, or 0 when none shows it.
inline int32_t SoftKeyShowing(int32_t label) {
  static constexpr int32_t kKeys[] = {orvel::Canvas::KEY_SOFT1, orvel::Canvas::KEY_SOFT2, orvel::Canvas::KEY_SOFT3,
                                      orvel::Canvas::KEY_SOFT4};
  const orvel::String& text = game::AppData::softLabels_[label];
  for (int32_t i = 0; i < 4; ++i) {
    if (orvel::Canvas::GetInstance().GetSoftLabel(i) == text) return kKeys[i];
  }
  return 0;
}

// Each screen of the walk comes within a few frames of the key that opens
// it; one not up after this many frames is not coming.
inline constexpr int32_t kScreenFrames = 100;

// The road's frames until a menu screen of `type` is on top and takes
// keys (its set-up done, no screen over it).
inline bool MenuComes(BattleRoad& road, int32_t type) {
  for (int32_t n = 0; n < kScreenFrames; ++n) {
    const auto top = TopMenuScreen();
    if (top && top->type_ == type && top->IsAlive()) return true;
    road.Step();
  }
  const auto top = TopMenuScreen();
  return top && top->type_ == type && top->IsAlive();
}

// The road's frames until a soft key shows the game's soft label `label`
// (an AppData::SOFT_ constant), then that key pressed; a label that does
// not come fails the road.
inline void PressSoftLabel(BattleRoad& road, int32_t label) {
  int32_t key = 0;
  ASSERT_TRUE(road.StepsUntil([&] { return (key = SoftKeyShowing(label)) != 0; }))
      << "no soft key shows \"" << game::AppData::softLabels_[label].ToUtf8() << "\" on " << TopScreenText();
  road.Press(key);
}

// From the base screen on top, the keys a player presses to the sortie
// plan of `stage`: the menu's soft key opens the main menu, down moves its
// cursor to 探検 and select opens the field list; down moves it to the
// stage's field and select opens the field's stage list; right pages it to
// the stage and select opens the stage's sortie plan. Returns with the
// plan on top, its cursor on the departure; a screen that does not come,
// or a list without the field or the stage, fails the road there.
inline void OpenTheSortiePlan(BattleRoad& road, const std::shared_ptr<game::StageData>& stage) {
  using game::SubForm;
  using orvel::Canvas;
  ASSERT_NE(stage, nullptr);
  const auto area = stage->GetArea();
  ASSERT_NE(area, nullptr) << "the stage belongs to a field";
  game::AppData& app = game::AppData::GetInstance();
  ASSERT_EQ(game::FormManager::GetInstance().GetTopForm(), app.frmGame_)
      << "the walk starts on the base screen, not on " << TopScreenText();

  // The base shows the menu's label on a soft key once it takes keys.
  ASSERT_NO_FATAL_FAILURE(PressSoftLabel(road, game::GameForm::SOFT_MENU));
  ASSERT_TRUE(MenuComes(road, SubForm::TYPE_MAIN_MENU))
      << "the menu's soft key opens the main menu; on top: " << TopScreenText();
  const auto menu = TopMenuScreen();
  const auto entry = [&menu] {
    const int32_t at = menu->select_;
    return at >= 0 && at < menu->menus_.Length() ? menu->menus_[at][0] : -1;
  };
  for (int32_t i = 0; i < menu->menus_.Length() && entry() != SubForm::MENU_ADVENTURE; ++i) {
    road.Press(Canvas::KEY_DOWN);
  }
  ASSERT_EQ(entry(), SubForm::MENU_ADVENTURE) << "down reaches 探検 on the main menu";
  road.Press(Canvas::KEY_SELECT);

  // The field list, its cursor moved down to the stage's field.
  ASSERT_TRUE(MenuComes(road, SubForm::TYPE_FIELD_SELECT))
      << "探検 opens the field list; on top: " << TopScreenText();
  const auto fields = TopMenuScreen();
  ASSERT_FALSE(fields->qlist1_.empty());
  const game::IntArray page = fields->qlist1_[0];
  bool listed = false;
  for (int32_t i = 0; i < page.Length(); ++i) listed = listed || page[i] == area->id_;
  ASSERT_TRUE(listed) << "the field list shows the field " << area->name_.ToUtf8();
  const auto field = [&fields, &page] {
    const int32_t at = fields->select_;
    return at >= 0 && at < page.Length() ? page[at] : -2;
  };
  for (int32_t i = 0; i < page.Length() && field() != area->id_; ++i) road.Press(Canvas::KEY_DOWN);
  ASSERT_EQ(field(), area->id_) << "down reaches the field " << area->name_.ToUtf8();
  road.Press(Canvas::KEY_SELECT);

  // The field's stage list, paged right to the stage.
  ASSERT_TRUE(MenuComes(road, SubForm::TYPE_STAGE_SELECT))
      << "the field opens its stage list; on top: " << TopScreenText();
  const auto stages = TopMenuScreen();
  EXPECT_EQ(stages->area_, area) << "the stage list of the field chosen";
  const int32_t count = stages->list1_.Length();
  bool shown = false;
  for (int32_t i = 0; i < count; ++i) shown = shown || stages->list1_[i] == stage->id_;
  ASSERT_TRUE(shown) << "the stage list shows " << stage->name_.ToUtf8();
  const auto paged = [&stages] {
    const int32_t at = stages->page_;
    return at >= 0 && at < stages->list1_.Length() ? stages->list1_[at] : -1;
  };
  for (int32_t i = 0; i < count && paged() != stage->id_; ++i) road.Press(Canvas::KEY_RIGHT);
  ASSERT_EQ(paged(), stage->id_) << "right reaches " << stage->name_.ToUtf8();
  road.Press(Canvas::KEY_SELECT);

  // The stage's sortie plan, with the cursor on the departure.
  ASSERT_TRUE(MenuComes(road, SubForm::TYPE_ADVENTURE_PLAN))
      << "the stage opens its sortie plan; on top: " << TopScreenText();
  const auto plan = TopMenuScreen();
  EXPECT_EQ(plan->area_, area);
  EXPECT_EQ(plan->stage_, stage);
  ASSERT_EQ(plan->selects_[1], SubForm::PLAN_SECTION_DEPART) << "the plan opens on the departure";
}

// A new player finds the trail as the forest's progress gives it: the
// forest found, its gate cleared and the trail after it found. The
// forest's stage list then opens on the trail. None when the demo has no
// trail.
inline std::shared_ptr<game::StageData> FindTheTrail() {
  game::AppData& app = game::AppData::GetInstance();
  game::FormManager& forms = game::FormManager::GetInstance();
  std::shared_ptr<game::StageData> trail;
  for (const auto& stage : app.stageData_) {
    if (stage && stage->name_ == orvel::String(kForestTrail)) trail = stage;
  }
  if (!trail) return nullptr;
  const auto forest = trail->GetArea();
  EXPECT_FALSE(trail->IsAppear()) << "a new game has not found the trail";
  forest->ChangeState(game::AreaData::STATE_FINDED);
  const auto gate = game::RecordAt(app.stageData_, forest->stages_[0]);
  EXPECT_NE(gate, trail) << "the trail follows the forest's gate";
  gate->ChangeState(game::StageData::STATE_CLEAR);
  trail->ChangeState(game::StageData::STATE_FINDED);
  auto list = std::make_shared<game::SubForm>(game::SubForm::TYPE_STAGE_SELECT);
  list->area_ = forest;
  forms.Push(list);
  forms.ExecuteInitAndFinish();
  EXPECT_EQ(list->list1_.Length(), 2) << "the gate and the trail";
  const int32_t page = list->page_;
  const bool shown = page >= 0 && page < list->list1_.Length() && list->list1_[page] == trail->id_;
  EXPECT_TRUE(shown) << "the stage list opens on the trail";
  forms.Pop(list);
  forms.ExecuteInitAndFinish();
  return trail;
}

}  // namespace gametest

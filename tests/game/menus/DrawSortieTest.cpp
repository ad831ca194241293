// The sortie preparation, the lunch list, the special training, a
// fighter's status and the login news drawn over the base on the menu
// bench: the chain handing each its type, every type drawn bare with the
// drawing context as it found it and the save untouched, the preparation's
// columns and warnings, the status rows and the enchants' preview, and the
// run's prompt moving once per update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/game/menus/GalleryBench.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Fighter;
using game::IntArray;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;

// Records what a form draws and searches the calls by text, colour, size or position. The fixture
// opens a form over the base and runs one update; the tests then mostly overwrite its fields and
// draw, so that the case's own values reach the picture. Changes to the shared game state are
// registered as undo steps, which the fixture runs backwards when the case ends. Several expected
// positions are worked out with the game's own layout functions.
constexpr int32_t kBlue = 0x0000FF;
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kPaper = 0xFFFFF0;

// The screens over the base with the demo content's packs.
class SortieDraw : public GalleryBench {
 protected:
  // The field goes first, then the undo steps run newest first, so where a case saved the same
  // thing several times the oldest value is put back last. Three calls of HangarPlane restore the
  // lists with two, one and no added aircraft, in that order. The base class comes after, because
  // the steps still write to the game state.
  void TearDown() override {
    App().field_.reset();
    for (auto undo = cleanUps_.rbegin(); undo != cleanUps_.rend(); ++undo) (*undo)();
    cleanUps_.clear();
    GalleryBench::TearDown();
  }
  void Draw(const SubFormPtr& form) {
    RecordTouches(g_, [&form](orvel::Graphics& on) { form->Draw(on); });
  }
  // Bank id of set replaced by a font bank of that size until the case ends.
  void Swap(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, int16_t w, int16_t h) {
    // The capture copies the old bank pointer when the lambda is made, which has to happen before
    // PutBank replaces it on the next line.
    Undo([set, id, was = set->seb[id]] { set->seb[id] = was; });
    PutBank(set, id, FontBank(4, w, h));
  }
  SubFormPtr Over(int32_t type) {
    auto form = Open(std::make_shared<SubForm>(type));
    Frame();
    return form;
  }
  // The texts drawn that begin with prefix.
  static size_t Starting(const SortieRecorder& rec, const std::string& prefix) {
    // Only a match at position 0 counts, and a longer text counts as well: 耐久1 would also be found
    // at the start of 耐久10.
    return static_cast<size_t>(std::count_if(rec.calls.begin(), rec.calls.end(), [&prefix](const auto& c) {
      return c.name == "DrawString" && c.text.rfind(prefix, 0) == 0;
    }));
  }
  // An aircraft of the content's first model, in the hangar.
  std::shared_ptr<game::Airplane> HangarPlane() {
    AppData& app = App();
    // The list is copied before the aircraft is added and put back at the end of the case, not of
    // the call. A loop that calls this again still finds the earlier aircraft, with the new one as
    // the last entry.
    Undo([&app, planes = app.airplanes_] { app.airplanes_ = planes; });
    for (const auto& model : App().airplaneData_) {
      // Empty places in the model table are skipped. With none filled the result is null, which
      // Squadron takes as a request for a body without aircraft.
      if (!model) continue;
      auto plane = std::make_shared<game::Airplane>(model);
      plane->Regist();
      App().AddAirplane(plane);
      return plane;
    }
    return nullptr;
  }
  // A fighter of the squadron on the field, flying plane (none: a body
  // without aircraft) with the leader's copy as its pilot.
  std::shared_ptr<Fighter> Squadron(const std::shared_ptr<game::Airplane>& plane) {
    AppData& app = App();
    app.field_ = std::make_shared<game::Field>();
    app.field_->myGroup_ = std::make_shared<game::FieldGroup>();
    auto fighter = std::make_shared<Fighter>();
    auto pilot = std::make_shared<game::Character>(*app.characters_[AppData::CHARA_LEADER]);
    if (plane) {
      fighter->Init(Fighter::COORDTYPE_CENTER, plane, 1, pilot, 0, 100, 100, false, Fighter::DIR_RIGHT);
    } else {
      // Without Init the fighter has a pilot but no aircraft, the state in which the enchant test
      // expects the recomputation to throw.
      fighter->pilot_ = pilot;
    }
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    unit->group_ = app.field_->myGroup_;
    fighter->unit_ = unit;
    app.field_->myGroup_->units_.push_back(unit);
    return fighter;
  }
  // The status screen opened on the fighter, its statuses worked out.
  SubFormPtr StatusOf(const std::shared_ptr<Fighter>& w) {
    w->UpdateStatus(true);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS);
    form->fighters_ = {w};
    Open(form);
    Frame();
    return form;
  }
  static std::shared_ptr<game::FighterEnchant> Lunch(int32_t item) {
    auto e = std::make_shared<game::FighterEnchant>();
    e->skillId_ = -1;
    e->itemId_ = item;
    e->turn_ = 3;
    return e;
  }
};

TEST_F(SortieDraw, EachTypeDrawsBareWithItsTitleTheStacksAsFoundAndTheSaveUntouched) {
  struct Case {
    int32_t type;
    const char* title;
  } cases[] = {{SubForm::TYPE_POWERUP_CHARA_PLAN, "特別指導"},  {SubForm::TYPE_POWERUP_CHARA_EXEC, "特別指導"},
               {SubForm::TYPE_LUNCH_SELECT, "お弁当の選択"},   {SubForm::TYPE_FIGHTER_STATUS, "機体の状態"},
               {SubForm::TYPE_ADVENTURE_PLAN, "探検準備"},     {SubForm::TYPE_LOGIN_NEWS, "おしらせ"},
               {SubForm::TYPE_ARENA_PLAN, "対戦準備"},         {SubForm::TYPE_FIGHTER_STATUS_LIST, "機体の状態一覧"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto form = std::make_shared<SubForm>(c.type);
    Open(form);
    Frame();
    // The copies are taken after the update, so writes made by opening or updating the screen do
    // not count and a difference comes from the drawing.
    const auto ints = App().save_->ints.Clone();
    const auto lngs = App().save_->lngs.Clone();
    const Depths before = DepthsOf(g_);
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(DepthsOf(g_), before) << Describe(DepthsOf(g_));
    // The news with nothing to tell has closed itself and draws nothing.
    if (OnStack(form)) {
      EXPECT_GE(Starting(rec, c.title), 1u);
    }
    if (c.type == SubForm::TYPE_FIGHTER_STATUS) {
      // The status title is also the start of the list's title, so the prefix count above would
      // accept the wrong screen without this second check.
      EXPECT_EQ(Starting(rec, "機体の状態一覧"), 0u) << "not the list's";
    }
    for (int32_t i = 0; i < ints.Length(); ++i) EXPECT_EQ(App().save_->ints[i], ints[i]) << "int " << i;
    for (int32_t i = 0; i < lngs.Length(); ++i) EXPECT_EQ(App().save_->lngs[i], lngs[i]) << "long " << i;
    CloseToBase();
  }
}

TEST_F(SortieDraw, ThePreparationHasTwoThreeOrFourColumns) {
  struct Case {
    int32_t type;
    bool challenge;
    int32_t columns;
  } cases[] = {{SubForm::TYPE_ADVENTURE_PLAN, false, 3},
               {SubForm::TYPE_ADVENTURE_PLAN, true, 2},
               {SubForm::TYPE_ARENA_PLAN, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    auto form = std::make_shared<SubForm>(c.type);
    if (c.challenge) {
      // The area is set before Open, so the opening and the first update already see a challenge.
      // The slots below are assigned after the update instead.
      form->area_ = std::make_shared<game::AreaData>();
      form->area_->type_ = game::AreaData::TYPE_CHALLENGE;
    }
    Open(form);
    Frame();
    form->qlist1_.assign(static_cast<size_t>(c.columns), IntArray{-1, -1});
    SortieRecorder rec;
    Draw(form);
    const bool arena = c.type == SubForm::TYPE_ARENA_PLAN;
    // The arena has its own width, height and third layout argument. The columns divide the space
    // from 5 inside the box's left edge to 5 inside its right edge, and each background begins one
    // point left of its cell.
    const auto l = game::MyFormBase::GetWindowLayout(arena ? 248 : 232, arena ? 249 : 251, arena ? 0 : 4, 17, 21);
    const int32_t L = l[game::MyFormBase::WNDRET_BOX_LEFT], R = l[game::MyFormBase::WNDRET_BOX_RIGHT];
    std::vector<float> lefts;
    for (const auto& call : rec.calls) {
      if (call.name == "FillRect" && call.rgb == kPaper && call.h == 92) lefts.push_back(call.x);
    }
    ASSERT_EQ(lefts.size(), static_cast<size_t>(c.columns));
    for (int32_t k = 0; k < c.columns; ++k) {
      EXPECT_EQ(lefts[static_cast<size_t>(k)], AppData::GetEvenlyDivisionArea(L + 5, R - 5, 2, k, c.columns)[0] - 1);
    }
    CloseToBase();
  }
}

TEST_F(SortieDraw, AnOverweightAircraftIsWarnedOfBeforeItsLastDurability) {
  struct Case {
    bool overweight;
    int32_t durability;
    const char* shown;
    const char* hidden;
  } cases[] = {{true, 1, "重量オーバー", "耐久1"}, {false, 1, "耐久1", "重量オーバー"}, {false, 5, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durability);
    const auto plane = HangarPlane();
    ASSERT_TRUE(plane);
    const auto index = static_cast<int32_t>(App().airplanes_.size()) - 1;
    // In the first case both warnings apply, overweight and durability 1, which shows that the
    // weight wins. IsWeightOver confirms the setup before anything is drawn.
    plane->bonusSpeck_[game::AirplaneData::SPECK_WEIGHT] = c.overweight ? 100000 : 0;
    plane->durability_ = c.durability;
    ASSERT_EQ(plane->IsWeightOver(), c.overweight);
    auto form = Over(SubForm::TYPE_ADVENTURE_PLAN);
    form->qlist1_.assign(3, IntArray{-1, -1});
    form->qlist1_[0] = IntArray{-1, index};
    SortieRecorder rec;
    Draw(form);
    if (c.shown) {
      EXPECT_GE(Starting(rec, c.shown), 1u);
      EXPECT_EQ(Starting(rec, c.hidden), 0u);
    } else {
      EXPECT_EQ(Starting(rec, "重量オーバー") + Starting(rec, "耐久1"), 0u);
    }
    CloseToBase();
  }
}

TEST_F(SortieDraw, ALossOfProvocationIsBlueEveryOtherLossRed) {
  SortieRecorder rec;
  // Each row is a status with its value before and after: 30 to 20 and 50 to 40 both give -10, and
  // 10 to 15 gives +5. With two equal losses, only the status can explain a difference in colour.
  game::SubFormDrawing::DrawStatusChanges(g_, 20, 220, 200,
                                          {{Fighter::STATUS_HATE, 30, 20}, {3, 50, 40}, {4, 10, 15}});
  const auto colourOf = [&rec](const std::string& text) {
    const auto all = rec.Texts(text);
    return all.empty() ? -1 : all.front().rgb;
  };
  ASSERT_EQ(rec.Texts("-10").size(), 2u);
  EXPECT_EQ(rec.Texts("-10")[0].rgb, kBlue) << "provocation";
  EXPECT_EQ(rec.Texts("-10")[1].rgb, kRed) << "speed";
  EXPECT_EQ(colourOf("+5"), kBlue);
  // Three equal cells: each name ends at its cell's centre.
  EXPECT_EQ(rec.Texts("-10")[1].x, AppData::GetEvenlyDivisionArea(20, 220, 0, 1, 3)[2] + 2);
}

TEST_F(SortieDraw, TheEnchantPreviewLeavesTheFighterAsItWasAlsoWhenItsRecomputationFails) {
  struct Case {
    const char* name;
    bool plane;
  } cases[] = {{"with an aircraft", true}, {"a body the recomputation refuses", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto w = Squadron(c.plane ? HangarPlane() : nullptr);
    // The two enchants have equal contents but are separate objects. The lists are compared by
    // pointer, so a changed order or a replaced copy would be noticed.
    w->enchants_ = {Lunch(-1), Lunch(-1)};
    if (c.plane) w->UpdateStatus(true);
    const auto enchants = w->enchants_;
    const auto status = w->status_;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS);
    form->fighters_ = {w};
    Open(form);
    Frame();
    const int32_t number = Fighter::NUMBER;
    form->select_ = 1;
    if (c.plane) {
      EXPECT_NO_THROW(Draw(form));
    } else {
      // The checks below run once the exception has left the drawing, so the preview has to put
      // the fighter back on that way out too.
      EXPECT_ANY_THROW(Draw(form));
    }
    EXPECT_EQ(w->enchants_, enchants) << "the same enchants in the same order";
    EXPECT_EQ(w->status_, status);
    EXPECT_EQ(Fighter::NUMBER, number) << "the preview takes no unit number";
    CloseToBase();
  }
}

// The view panel flies the display copy of the shown fighter: the copy
// renders itself into the scene's fighters (the shown one stays out).
TEST_F(SortieDraw, TheViewPanelRendersTheDisplayCopyOfTheShownFighter) {
  const auto w = Squadron(HangarPlane());
  const auto form = StatusOf(w);
  ASSERT_NE(form->fighter_, nullptr) << "the update makes the display copy";
  ASSERT_NE(form->fighter_, w);
  const auto rendered = [this](const std::shared_ptr<Fighter>& f) {
    const auto& all = App().fighters_;
    return std::find(all.begin(), all.end(), f) != all.end();
  };
  EXPECT_FALSE(rendered(form->fighter_));
  Draw(form);
  EXPECT_TRUE(rendered(form->fighter_));
  EXPECT_FALSE(rendered(w));
}

TEST_F(SortieDraw, OutOfApTheRowShowsTheAircraftsDurability) {
  // The two labels get banks of the same width but different heights, 9 and 8, so the recorder can
  // tell them apart by size.
  Swap(App().resField_, AppData::RESFIELD_HP, 11, 9);
  Swap(App().resField_, AppData::RESFIELD_FUEL, 11, 8);
  const auto w = Squadron(HangarPlane());
  const auto form = StatusOf(w);
  for (const int32_t ap : {5, 0, -3}) {
    SCOPED_TRACE(ap);
    // Written after StatusOf, with no update in the loop that could work the value out again.
    w->status_[Fighter::STATUS_AP] = ap;
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Sized(11, 9).size(), ap > 0 ? 1u : 0u) << "the AP label";
    EXPECT_EQ(rec.Sized(11, 8).size(), 1u) << "the FP row stays";
  }
}

// The coach waits on the runway strip for the pilot walking in, both
// inside the strip's clip (the window's box, 11 to 229).
TEST_F(SortieDraw, TheCoachWaitsOnTheStripForThePilotWalkingIn) {
  App().save_->ints[AppData::SAVEI_POINT] = 0;
  Swap(App().resGame_, 43, 13, 17);
  auto form = Over(SubForm::TYPE_POWERUP_CHARA_EXEC);
  // Finds the coach by the 13 by 17 size given to his bank. If nothing was drawn the result is -1,
  // which fails the check against the strip's left edge at 11.
  const auto coach = [&] {
    SortieRecorder rec;
    Draw(form);
    const auto drawn = rec.Sized(13, 17);
    return drawn.empty() ? -1.0f : drawn.front().x;
  };
  const float first = coach();
  ASSERT_GE(first, 11.0f) << "drawn, inside the strip";
  EXPECT_LE(first + 13.0f, 229.0f);
  // 120 is the middle of the strip, (11 + 229) / 2, so his whole width lies in the left half.
  EXPECT_LT(first + 13.0f, 120.0f) << "left of where the pilot stops";
  for (int32_t i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(coach(), first) << "he waits where he stands";
}

TEST_F(SortieDraw, TheRunsPromptMovesOncePerUpdateHoweverOftenItIsDrawn) {
  App().save_->ints[AppData::SAVEI_POINT] = 0;
  auto form = Over(SubForm::TYPE_POWERUP_CHARA_EXEC);
  form->mode_ = 5;
  orvel::Seb& prompt = *App().resCom_->seb[42];
  const int32_t start = prompt.GetCurFrame();
  Draw(form);
  Draw(form);
  // Two draws make one step: the second finds the prompt already moved for this update. The
  // remainder covers the wrap, so with 4 frames and a start at 3 the expected frame is 0.
  EXPECT_EQ(prompt.GetCurFrame(), (start + 1) % prompt.GetMaxFrame());
  Frame();
  Draw(form);
  EXPECT_EQ(prompt.GetCurFrame(), (start + 2) % prompt.GetMaxFrame());
}

}  // namespace
}  // namespace gametest

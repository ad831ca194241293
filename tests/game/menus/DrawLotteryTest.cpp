// The lottery, the town window, the item analysis and the team information
// drawn with the demo content's pictures: every type from a bare screen
// with its stacks balanced, no save written and its counters moved once a
// logic frame; the selection's cards vanishing below one point and looking
// into the stage's picture; the panel's divider only between two payment
// rows and the panel gone while the worker runs; the rope sparkles from the
// cosmetic generator; the
// refuel row grey with full tanks and the development in whole per cent;
// the team without a name, the missing amounts in thousands and the hint
// to the decoration page cleared by the update; an opened crate's aircraft
// standing on the crate's deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/DrawObserver.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/DecorationData.h"
#include "game/data/LotData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormTeam.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::LotData;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;

constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// Each primitive with its arguments, its colour and its text.
class ColourRecorder final : public orvel::DrawObserver {
 public:
  struct Call {
    std::string name;
    std::array<float, 4> args;
    int32_t rgb;
    std::string text;
  };
  ColourRecorder() : previous_(Graphics::GetDrawObserver()) { Graphics::SetDrawObserver(this); }
  ~ColourRecorder() override { Graphics::SetDrawObserver(previous_); }
  ColourRecorder(const ColourRecorder&) = delete;
  ColourRecorder& operator=(const ColourRecorder&) = delete;
  void OnDraw(const Graphics& g, const orvel::DrawCall& call) override {
    calls.push_back({call.Name, call.Args, g.GetColor() & 0xFFFFFF, call.Text ? call.Text->ToUtf8() : std::string()});
  }
  std::vector<Call> Named(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == name) out.push_back(c);
    }
    return out;
  }
  // The texts drawn that read text.
  std::vector<Call> Texts(const std::string& text) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if ((c.name == "DrawString" || c.name == "DrawString2") && c.text == text) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;

 private:
  orvel::DrawObserver* previous_;
};

class PackedFamilyDraw : public PackedBench<MenuBench> {
 protected:
  // The touch areas the drawing registers.
  std::vector<TouchArea> DrawOnce(const SubFormPtr& form) {
    return RecordTouches(g_, [&form](Graphics& g) { form->Draw(g); });
  }
  // The lottery of the lot opened over the base, run until its samples are
  // in and it waits for the player.
  SubFormPtr OpenLottery(int32_t lot) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
    form->lot_ = App().lotData_[lot];
    Open(form);
    EXPECT_TRUE(testsupport::SpinUntil([&] {
      Frame();
      return form->mode_ != 0;
    })) << "the samples never came in";
    return form;
  }
  // A new logic frame for the drawing, as the update's frame counter moves.
  static void NextLogicFrame(SubForm& form) { ++form.loopCounter_; }
};

// --- every type of the family ---

TEST_F(PackedFamilyDraw, EveryTypeDrawsFromABareScreenBalancedWithoutSavingAndCountsOnceAFrame) {
  for (const int32_t type :
       {SubForm::TYPE_LOTTERY_SELECT, SubForm::TYPE_LOTTERY, SubForm::TYPE_TOWN, SubForm::TYPE_ANALYZE,
        SubForm::TYPE_ANALYZE_ITEM, SubForm::TYPE_ANALYZE_FINISH, SubForm::TYPE_TEAM_INFO}) {
    SCOPED_TRACE("type " + std::to_string(type));
    auto form = Open(std::make_shared<SubForm>(type));
    // Shown as after its first update (a bare lottery leaves at its first).
    form->untilActiveHide_ = false;
    // The closing frames of the selection, which its drawing counts.
    if (type == SubForm::TYPE_LOTTERY_SELECT) form->mode_ = 2;
    // The lottery past its first frames, its stage out of the black.
    if (type == SubForm::TYPE_LOTTERY) form->frame_ = 12;
    const std::vector<int32_t> ints(App().save_->ints.begin(), App().save_->ints.end());
    const Depths before = DepthsOf(g_);
    {
      ColourRecorder rec;
      ASSERT_NO_THROW(DrawOnce(form));
      EXPECT_FALSE(rec.calls.empty()) << "the screen was drawn";
    }
    const auto counters = [&form] {
      return std::array<int64_t, 4>{form->frame2_, form->lotSampleCount_,
                                    static_cast<int64_t>(form->lotteryDust_.size()), form->switch1_ ? 1 : 0};
    };
    const auto first = counters();
    ASSERT_NO_THROW(DrawOnce(form));
    EXPECT_EQ(counters(), first) << "a second draw in one logic frame moves nothing";
    EXPECT_EQ(DepthsOf(g_), before) << Describe(DepthsOf(g_));
    EXPECT_EQ(std::vector<int32_t>(App().save_->ints.begin(), App().save_->ints.end()), ints)
        << "the drawing wrote the save";
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// --- the selection ---

TEST_F(PackedFamilyDraw, SelectionCardsShrinkAwayAndBelowOnePointDrawNothing) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  form->arg1_ = 1;
  Open(form);
  Frame();
  const auto layout = MyFormBase::GetWindowLayout(218, 205, 8, 8, 21);
  const int32_t cw = (layout[MyFormBase::WNDRET_BOX_WIDTH] - 14) / 2 - 2;
  const int32_t ch = (layout[MyFormBase::WNDRET_BOX_HEIGHT] - 14) / 2 - 2;
  form->mode_ = 2;
  bool sawSmall = false;
  bool sawGone = false;
  for (int32_t before = 0; before <= 5; ++before) {
    SCOPED_TRACE("frame2_ " + std::to_string(before));
    form->frame2_ = before;
    NextLogicFrame(*form);
    ColourRecorder rec;
    DrawOnce(form);
    ASSERT_EQ(form->frame2_, before + 1) << "the draw moves the closing frames first";
    const int32_t w = orvel::Graph::Easing(cw, 0, 4, before + 1, -80);
    const int32_t h = orvel::Graph::Easing(ch, 0, 4, before + 1, -80);
    int32_t cards = 0;
    for (const auto& c : rec.Named("FillRect")) {
      if (c.rgb == Rgb(255, 255, 255) && c.args[2] == static_cast<float>(w) && c.args[3] == static_cast<float>(h)) {
        ++cards;
      }
    }
    const bool drawn = w >= 1 && h >= 1;
    EXPECT_EQ(cards, drawn ? 4 : 0) << w << " x " << h;
    // The title goes a character at a time, in black and then in white.
    EXPECT_EQ(rec.Texts("南").size(), w >= 3 && h >= 3 ? 2u : 0u) << "the title only on a card of 3 points";
    sawGone = sawGone || !drawn;
    sawSmall = sawSmall || (drawn && (w < 3 || h < 3));
  }
  EXPECT_TRUE(sawGone) << "the cards end below one point";
  static_cast<void>(sawSmall);
}

TEST_F(PackedFamilyDraw, SelectionCardsLookIntoTheStagePicture) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  form->arg1_ = 1;
  Open(form);
  Frames(8);
  Clear();
  form->Draw(g_);
  const auto [ox, oy] = form->GetWindowPosition();
  const auto layout = MyFormBase::GetWindowLayout(218, 205, 8, 8, 21);
  // Below the first card's title band, above its prices: the stage's wall
  // and floor, not the black of a picture never rendered.
  const int32_t x = ox + layout[MyFormBase::WNDRET_BOX_LEFT] + 10;
  const int32_t y = oy + layout[MyFormBase::WNDRET_BOX_TOP] + 26;
  const int32_t lit = CountPixels(x, y, 20, 10, [](engine::Color32 c) { return c.r + c.g + c.b > 60; });
  EXPECT_GT(lit, 150) << "the card shows the stage";
}

// A free lot's mark stands over its card's edge: it is drawn after the
// card's inside gives its clip back.
TEST_F(PackedFamilyDraw, AFreeLotsMarkIsDrawnOutsideItsCardsClip) {
  class ClipRecorder final : public orvel::DrawObserver {
   public:
    ClipRecorder() : previous_(Graphics::GetDrawObserver()) { Graphics::SetDrawObserver(this); }
    ~ClipRecorder() override { Graphics::SetDrawObserver(previous_); }
    ClipRecorder(const ClipRecorder&) = delete;
    ClipRecorder& operator=(const ClipRecorder&) = delete;
    void OnDraw(const Graphics& g, const orvel::DrawCall& call) override {
      if (std::string(call.Name) == "FillRect" && call.Args[2] == 9 && call.Args[3] == 7) clips.push_back(g.GetClip());
    }
    std::vector<std::array<int32_t, 4>> clips;

   private:
    orvel::DrawObserver* previous_;
  };
  const auto& lot = App().lotData_[1];
  ASSERT_NE(lot, nullptr);
  const bool wasFree = lot->free_;
  const auto mark = App().resGame_->seb[98];
  const sys::ScopeGuard restore([&] {
    lot->free_ = wasFree;
    App().resGame_->seb[98] = mark;
  });
  lot->free_ = true;
  PutBank(App().resGame_, 98, FontBank(2, 9, 7));
  auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  form->arg1_ = 1;
  Open(form);
  Frames(8);
  const auto layout = MyFormBase::GetWindowLayout(218, 205, 8, 8, 21);
  const int32_t cw = (layout[MyFormBase::WNDRET_BOX_WIDTH] - 14) / 2 - 2;
  ClipRecorder rec;
  DrawOnce(form);
  ASSERT_EQ(rec.clips.size(), 2u) << "the mark's two layers on the one free card";
  for (const auto& clip : rec.clips) EXPECT_GT(clip[2], cw) << "not clipped to the card's inside";
}

TEST_F(PackedFamilyDraw, ChoosingSelectionRegistersACardForEachLot) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  form->arg1_ = 1;
  Open(form);
  Frames(8);
  const auto cards = WithId(DrawOnce(form), GameView::ID_DLGSEL);
  ASSERT_EQ(cards.size(), 4u);
  // Column and row joined: (0, 0), (1, 0), (0, 1), (1, 1) in drawing order.
  EXPECT_EQ(cards[0].value & 0xFFFF, 0x0000);
  EXPECT_EQ(cards[1].value & 0xFFFF, 0x0100);
  EXPECT_EQ(cards[2].value & 0xFFFF, 0x0001);
  EXPECT_EQ(cards[3].value & 0xFFFF, 0x0101);
  EXPECT_LT(cards[0].x, cards[1].x);
  EXPECT_LT(cards[0].y, cards[2].y);
}

// --- the lottery's panel ---

TEST_F(PackedFamilyDraw, OnlyTwoOrMorePaymentRowsHaveADivider) {
  const auto layout = MyFormBase::GetWindowLayout(220, 180, 4, 8, 4);
  const float left = static_cast<float>(layout[MyFormBase::WNDRET_BOX_LEFT] + 3);
  const float right = static_cast<float>(layout[MyFormBase::WNDRET_BOX_RIGHT] - 3);
  for (const int32_t lot : {LotData::ID_PARTS, LotData::ID_ITEM}) {
    SCOPED_TRACE("lot " + std::to_string(lot));
    const auto form = OpenLottery(lot);
    ASSERT_EQ(form->mode_, 1);
    const size_t rows = form->qlist3_.size();
    ColourRecorder rec;
    const auto areas = DrawOnce(form);
    int32_t dividers = 0;
    for (const auto& c : rec.Named("DrawLine")) {
      if (c.args[0] == left && c.args[2] == right && c.args[1] == c.args[3]) ++dividers;
    }
    EXPECT_EQ(dividers, rows >= 2 ? 1 : 0) << rows << " rows";
    EXPECT_EQ(rec.Texts("ｽﾀｰﾄ").size(), rows) << "a start button a row";
    EXPECT_EQ(WithId(areas, GameView::ID_DLGSEL).size(), rows);
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(PackedFamilyDraw, PanelHidesWhileTheWorkerRunsAndTheExplanationMovesOnceAFrame) {
  const auto form = OpenLottery(LotData::ID_ITEM);
  ASSERT_EQ(form->mode_, 1);
  const int32_t count = form->lotSampleCount_;
  NextLogicFrame(*form);
  {
    ColourRecorder rec;
    DrawOnce(form);
    DrawOnce(form);
    EXPECT_FALSE(rec.Texts("ｽﾀｰﾄ").empty()) << "the panel shows while the worker is idle";
  }
  EXPECT_EQ(form->lotSampleCount_, count + 1) << "two draws in one logic frame move the line once";
  form->thMode_ = SubForm::THMODE_LOTTERY_SAMPLE;
  form->thState_.store(SubForm::THSTATE_RUN);
  NextLogicFrame(*form);
  {
    ColourRecorder rec;
    const auto areas = DrawOnce(form);
    EXPECT_TRUE(rec.Texts("ｽﾀｰﾄ").empty()) << "no panel while the samples are fetched";
    EXPECT_TRUE(WithId(areas, GameView::ID_DLGSEL).empty());
    EXPECT_TRUE(WithId(areas, GameView::ID_LOT_BUTTON).empty());
  }
  EXPECT_EQ(form->lotSampleCount_, count + 1) << "the hidden panel moves no line";
  form->thState_.store(SubForm::THSTATE_NONE);
}

TEST_F(PackedFamilyDraw, RopeSparklesComeFromTheCosmeticGeneratorOncePerLogicFrame) {
  const auto form = OpenLottery(LotData::ID_PARTS);
  form->mode_ = 3;
  form->frame_ = 0;
  for (auto& rope : form->qlist1_) rope[SubForm::Lottery::CONTAINER_LUCKY] = 0;
  form->qlist1_[4][SubForm::Lottery::CONTAINER_LUCKY] = 1;
  form->lotteryDust_.clear();
  game::Util::Randomize(11);
  for (int32_t i = 0; i < 30; ++i) {
    NextLogicFrame(*form);
    DrawOnce(form);
    const size_t sparkles = form->lotteryDust_.size();
    DrawOnce(form);
    ASSERT_EQ(form->lotteryDust_.size(), sparkles) << "a second draw in one logic frame adds none";
  }
  EXPECT_FALSE(form->lotteryDust_.empty()) << "the lucky rope sparkles";
  for (const auto& p : form->lotteryDust_) EXPECT_EQ(p[0], 1) << "rope sparkles only";
  const int32_t drawn = game::Util::Random(1000000);
  game::Util::Randomize(11);
  EXPECT_EQ(drawn, game::Util::Random(1000000)) << "the shared generator was left as it was";
}

TEST_F(PackedFamilyDraw, AStagePackWithoutItsPicturesDrawsTheRestOfTheStage) {
  const auto form = OpenLottery(LotData::ID_PARTS);
  Frames(20);
  // The stage's banks without the picture their pieces cut from: font
  // banks, which hold no pictures.
  App().resLottery_ = FontBankSet(24, 4, 8, 8);
  DrawRecorder recorder;
  EXPECT_NO_THROW(form->Draw(g_));
  EXPECT_FALSE(recorder.Calls().empty()) << "the panel and the rest still draw";
}

// --- the town window ---

TEST_F(PackedFamilyDraw, FullTanksGreyTheRefuelRowAndTheDevelopmentShowsWholePerCent) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_TOWN);
  form->town_ = App().townData_[0];
  const int32_t growth = form->town_->growth_;
  Open(form);
  Frame();
  // The menu a sortie's town shows is buy and leave; the refuel row set by
  // hand.
  form->list1_ = game::IntArray({SubForm::CAMPMENU_BUY, SubForm::CAMPMENU_REFUEL, SubForm::CAMPMENU_EXIT});
  form->town_->growth_ = 1999;
  const int32_t grey = Rgb(128, 128, 128);
  for (const int32_t select : {0, 1}) {
    SCOPED_TRACE("row " + std::to_string(select) + " selected");
    form->select_ = select;
    ColourRecorder rec;
    DrawOnce(form);
    const auto label = rec.Texts("燃料補給");
    const auto amount = rec.Texts("0bbl");
    ASSERT_EQ(label.size(), 1u);
    ASSERT_EQ(amount.size(), 1u) << "no fuel is missing without a sortie";
    EXPECT_EQ(label[0].rgb, grey);
    EXPECT_EQ(amount[0].rgb, grey);
    const auto percent = rec.Texts("19%");
    ASSERT_EQ(percent.size(), 1u) << "1999 hundredths of a per cent";
    EXPECT_EQ(percent[0].rgb, select == 0 ? AppData::COLOR_SELECT_TEXT & 0xFFFFFF : Rgb(30, 30, 30));
  }
  form->town_->growth_ = growth;
}

// --- the team information ---

TEST_F(PackedFamilyDraw, WithoutARegisteredNameTheTeamIsUnregisteredInGrey) {
  auto form = Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_INFO));
  Frame();
  App().save_->strs[AppData::SAVES_NAME] = game::String(u"");
  {
    ColourRecorder rec;
    DrawOnce(form);
    const auto text = rec.Texts("(チーム名未登録)");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0].rgb, Rgb(128, 128, 128));
  }
  App().save_->strs[AppData::SAVES_NAME] = game::String(u"ソラ");
  ColourRecorder rec;
  DrawOnce(form);
  EXPECT_TRUE(rec.Texts("(チーム名未登録)").empty());
}

// The rank points lie over the rank gauge's end: the gauge is drawn first.
TEST_F(PackedFamilyDraw, TheRankPointsAreDrawnOverTheRankGauge) {
  auto form = Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_INFO));
  Frame();
  const int32_t points = App().save_->ints[AppData::SAVEI_RANKPOINT];
  const int32_t next = App().GetNextRankPoint();
  const std::string text = std::to_string(points) + (next >= 1 ? "/" + std::to_string(next) : "");
  ColourRecorder rec;
  DrawOnce(form);
  const auto it = std::find_if(rec.calls.begin(), rec.calls.end(), [&](const auto& c) {
    return c.name == "DrawString" && c.text == text;
  });
  ASSERT_NE(it, rec.calls.end()) << text;
  const auto layout = MyFormBase::GetWindowLayout(218, 196, 8, 24, 21);
  const float gaugeY = static_cast<float>(layout[MyFormBase::WNDRET_BOX_TOP] + 82);
  const bool gaugeAfter = std::any_of(it, rec.calls.end(), [&](const auto& c) {
    return c.name == "DrawImage" && c.args[1] == gaugeY;
  });
  const bool gaugeBefore = std::any_of(rec.calls.begin(), it, [&](const auto& c) {
    return c.name == "DrawImage" && c.args[1] == gaugeY;
  });
  EXPECT_TRUE(gaugeBefore) << "the gauge is drawn";
  EXPECT_FALSE(gaugeAfter) << "and not over the count";
}

TEST_F(PackedFamilyDraw, MissingAmountsFromAThousandShowInThousands) {
  // The shooting decoration counts the enemies shot; the rich one (7)
  // counts from zero, whatever the money.
  struct Case {
    int32_t id;
    int32_t current, needed;
    int64_t shown;
    bool thousands;
  } cases[] = {
      {game::DecorationData::ID_SHOOT, 1, 1000, 999, false}, {game::DecorationData::ID_SHOOT, 0, 1000, 1, true},
      {game::DecorationData::ID_SHOOT, 500, 3600, 3, true},  {game::DecorationData::ID_RICH, 400, 1200, 1, true},
      {game::DecorationData::ID_RICH, 400, 999, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("decoration " + std::to_string(c.id) + " " + std::to_string(c.current) + "/" +
                 std::to_string(c.needed));
    App().save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = c.current;
    game::DecorationData deco;
    deco.id_ = c.id;
    deco.images_ = game::IntArray(3);
    deco.acquireValues_ = game::IntArray({c.needed, c.needed * 2, c.needed * 3});
    deco.acquireRank_ = 0;
    const auto [shown, thousands] = SubForm::Team::MissingAmount(deco);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(thousands, c.thousands);
  }
}

TEST_F(PackedFamilyDraw, TheDecorationPageDrawnLeavesTheHintForTheUpdateToClear) {
  auto form = Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_INFO));
  Frame();
  App().save_->ints[AppData::SAVEI_DECO_GUIDE] = 1;
  {
    ColourRecorder rec;
    DrawOnce(form);
    EXPECT_FALSE(rec.Texts("勲章は3ページ目で見られます").empty()) << "the hint on the team's page";
  }
  form->page_ = 2;
  DrawOnce(form);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_DECO_GUIDE], 1) << "the drawing writes no save";
  Frame();
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_DECO_GUIDE], 0) << "the update after the page was shown";
}


// An aircraft drawn from the aircraft lot, already owned, shows in its
// crate once the doors have slid open: standing on the crate's deck (its
// foot six points over the crate's place) and inside the crate's width
// and height, nothing of it under the crate.
TEST_F(PackedFamilyDraw, AnOpenedCrateShowsItsAircraftStandingOnTheDeck) {
  AppData& app = App();
  app.save_->ints[AppData::SAVEI_POINT] = 1000;
  std::vector<std::shared_ptr<game::AirplaneData>> models;
  for (const auto& model : app.airplaneData_) {
    if (model && !model->isAcquire_) models.push_back(model);
  }
  const sys::ScopeGuard unowned([&models] {
    for (const auto& model : models) model->isAcquire_ = false;
  });
  for (const auto& model : models) model->isAcquire_ = true;
  // One model in the lot: each model's art reaches down to its own height,
  // and the bounds below are the sturdy large model's.
  std::vector<std::shared_ptr<game::AirplaneData>> drawn;
  for (const auto& model : app.airplaneData_) {
    if (model && model->isLottery_ && model->id_ != 22) drawn.push_back(model);
  }
  const sys::ScopeGuard lot([&drawn] {
    for (const auto& model : drawn) model->isLottery_ = true;
  });
  for (const auto& model : drawn) model->isLottery_ = false;
  const SubFormPtr form = OpenLottery(LotData::ID_PLANE);
  int32_t row = -1;
  for (size_t i = 0; i < form->qlist3_.size(); ++i) {
    if (form->qlist3_[i][0] == SubForm::Lottery::PAY_POINT) row = static_cast<int32_t>(i);
  }
  ASSERT_GE(row, 0) << "a payment row in points";
  Touch(GameView::VALUE_SELECTS, row);
  Touch(GameView::VALUE_SELECTS, (1 << 8) | row);
  Press(orvel::Canvas::KEY_SELECT);
  if (form->mode_ == 1) Press(orvel::Canvas::KEY_SELECT);  // a full hangar asks first
  ASSERT_EQ(form->mode_, 2) << "the draw is decided";
  Frames(10);
  Press(orvel::Canvas::KEY_SELECT);
  // The prizes are drawn on the screen's worker: frames until it took them.
  ASSERT_TRUE(testsupport::SpinUntil([&] {
    if (form->mode_ == 3) Frame();
    return form->mode_ != 3;
  }));
  ASSERT_EQ(form->mode_, 4) << "the roulette stopped and the prizes were drawn";
  // The doors are open 30 frames into the opening.
  const auto opened = [&form] {
    for (const auto& d : form->lotteryFalling_) {
      if (d.params[SubForm::LOTPARAM_MODE] == 4 && d.params[SubForm::LOTPARAM_FRAME] >= 30) return &d;
    }
    return static_cast<const SubForm::LotteryDrop*>(nullptr);
  };
  for (int32_t i = 0; i < 200 && form->mode_ == 4 && !opened(); ++i) {
    Frame();
    DrawOnce(form);
  }
  const auto* drop = opened();
  ASSERT_TRUE(drop && drop->fighter) << "an owned aircraft's crate opens";
  ASSERT_EQ(drop->prize->GetPlane()->GetData()->id_, 22) << "the only model in the lot";
  const auto shot = [this] {
    Clear();
    RecordTouches(g_, [](Graphics& g) { game::FormManager::GetInstance().Draw(g); });
    return CaptureScreen(240, 280);
  };
  // The aircraft alone, without the shadow it casts on the deck.
  drop->fighter->shadow_ = false;
  std::vector<SortieRecorder::Call> calls;
  engine::FrameImage with;
  {
    SortieRecorder rec;
    with = shot();
    calls = rec.calls;
  }
  drop->fighter->visible_ = false;
  const engine::FrameImage without = shot();
  drop->fighter->visible_ = true;
  // The crate's floor piece stands on the crate's place from its middle.
  const SortieRecorder::Call* floor = nullptr;
  for (const auto& c : calls) {
    if (c.name == "DrawImage" && c.w == 72 && c.h == 56) floor = &c;
  }
  ASSERT_TRUE(floor) << "the crate's floor";
  const int32_t X = floor->ox + static_cast<int32_t>(floor->x) + 36;
  const int32_t place = floor->oy + static_cast<int32_t>(floor->y) + 56;
  int32_t n = 0, left = 240, right = -1, top = 280, bottom = -1;
  for (int32_t y = 0; y < with.Height(); ++y) {
    for (int32_t x = 0; x < with.Width(); ++x) {
      if (with.PixelAt(x, y) == without.PixelAt(x, y)) continue;
      ++n;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(n, 150) << "the aircraft shows";
  EXPECT_GE(left, X - 36);
  EXPECT_LT(right, X + 36);
  EXPECT_GE(top, place - 44) << "inside the crate's height";
  EXPECT_LT(bottom, place - 6) << "its foot on the deck, six points over the place";
  EXPECT_GE(bottom, place - 12) << "standing on the deck, not floating above it";
}

}  // namespace
}  // namespace gametest

// The composition's screens drawn over the base on the menu bench: the
// flights between the candidate list and the tray (a request drawn at its
// start in the frame it becomes a flight, a flight of no frames at its
// start too), the tray slot a material still flies into, the command with
// and without materials or money, the candidate rows' areas, and the
// execution's result line sliding in before it may be closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormCompose.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawbookkit::RefRgb;
using drawskillkit::Shown;
using game::AppData;
using game::GameView;
using game::IntArray;
using game::SubForm;
using Compose = SubForm::Compose;

constexpr int32_t MATERIAL = 16;

// Every primitive a drawing shows, its box mapped to the screen through
// the matrices in force, with its colour: where a scaled or shifted sprite
// really lands.
class Placed final : public orvel::Graphics::DrawObserver {
 public:
  Placed() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Placed() override { orvel::Graphics::SetDrawObserver(previous_); }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    std::array<float, 4> p{call.Args[0], call.Args[1], call.Args[0] + call.Args[2], call.Args[1] + call.Args[3]};
    g.GetLocalMatrix().MapPoints(std::span<float>(p));
    g.GetWorldMatrix().MapPoints(std::span<float>(p));
    std::string line = call.Name;
    for (const float v : p) line += " " + std::to_string(static_cast<int32_t>(std::lround(v)));
    items.push_back(line + " #" + std::to_string(g.GetColor()));
  }
  std::vector<std::string> items;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// What b shows that a does not (each primitive as often as it is extra).
std::vector<std::string> Extra(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> out;
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(out));
  return out;
}

class ComposeDraw : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    App().save_->lngs[AppData::SAVEL_MONEY] = 1'000'000;
  }
  // The material screen for an owned aircraft, one material stack listed
  // and every slot empty.
  std::shared_ptr<SubForm> MaterialScreen() {
    composekit::Material(App(), MATERIAL, 10, -1, 9);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
    form->airplane_ = composekit::OwnedPlane(App());
    Over(form);
    EXPECT_FALSE(form->ary2_.empty());
    return form;
  }
  // The primitives the screen shows with these flights.
  std::vector<std::string> Drawn(const std::shared_ptr<SubForm>& form, std::vector<IntArray> flights) {
    form->composeFlights_ = std::move(flights);
    Placed placed;
    Draw(form);
    return placed.items;
  }
  // What these flights add to the screen drawn without any.
  std::vector<std::string> FlightPrimitives(const std::shared_ptr<SubForm>& form, std::vector<IntArray> flights) {
    const auto bare = Drawn(form, {});
    return Extra(bare, Drawn(form, std::move(flights)));
  }
  // The lower box and the tray of the material screen.
  static RefBox Window() { return RefBoxOf(230, 219, 8, 24, 27); }
};

// A flight whose two ends are one point stands there at any frame: the
// place a flight of that frame, length and direction must be drawn at.
IntArray StandingFlight(int32_t dir, int32_t slot, int32_t length, std::array<int32_t, 2> at) {
  return IntArray{dir, slot, 0, 0, length, at[0], at[1], at[0], at[1]};
}

TEST_F(ComposeDraw, AFlightIsDrawnAtItsStartOnItsFirstFrame) {
  const auto form = MaterialScreen();
  const RefBox b = Window();
  const int32_t lowerTop = b.T + 27;
  // The tray's last slot (of five, all empty) stands at the right end.
  const std::array<int32_t, 2> lastSlot{b.R - 14 + 7, b.HY + 6};
  struct Case {
    const char* name;
    IntArray flight;
    // The first element of the running flight, its start and its length.
    int32_t dir;
    std::array<int32_t, 2> start;
    int32_t length;
  };
  const std::vector<Case> cases{
      {"a request into the tray, made this frame", IntArray{Compose::FLY_IN, 4, 0, 0}, 1, {b.R - 55, lowerTop + 15}, 4},
      {"a request out of the tray from the row's left end", IntArray{Compose::FLY_OUT, 4, 0, 1}, -1, lastSlot, 4},
      {"a flight of no frames", IntArray{-1, 4, 0, 0, 0, 60, 150, 180, 150}, -1, {60, 150}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = FlightPrimitives(form, {c.flight});
    ASSERT_EQ(form->composeFlights_.size(), 1u);
    const IntArray running = form->composeFlights_[0];
    ASSERT_EQ(running.Length(), 9);
    EXPECT_EQ(running[0], c.dir);
    EXPECT_EQ(running[3], 0) << "frame 0";
    EXPECT_EQ((std::array<int32_t, 2>{running[5], running[6]}), c.start);
    const std::array<int32_t, 2> end{running[7], running[8]};
    ASSERT_NE(end, c.start);
    const auto atStart = FlightPrimitives(form, {StandingFlight(c.dir, running[1], c.length, c.start)});
    ASSERT_FALSE(atStart.empty()) << "the standing flight shows";
    EXPECT_EQ(got, atStart) << "drawn where it starts, at its first frame's size and colour";
    EXPECT_NE(got, FlightPrimitives(form, {StandingFlight(c.dir, running[1], c.length, end)}));
  }
}

TEST_F(ComposeDraw, ARequestIntoTheTrayFliesFromTheRowToItsSlotsCentre) {
  const auto form = MaterialScreen();
  const RefBox b = Window();
  form->scrollValue_ = 0;
  FlightPrimitives(form, {IntArray{Compose::FLY_IN, 0, 0, 1}});
  ASSERT_EQ(form->composeFlights_.size(), 1u);
  const IntArray& f = form->composeFlights_[0];
  // Five empty slots of 14 with a gap of 1, filled from the right.
  const int32_t slot0 = b.R - 5 * 15 + 1;
  EXPECT_EQ((std::vector<int32_t>{f[5], f[6], f[7], f[8]}),
            (std::vector<int32_t>{b.L + 17, b.T + 27 + 15, slot0 + 7, b.HY + 6}));
  EXPECT_EQ(f[4], 4 + (slot0 + 7 - (b.L + 17)) / 120) << "four frames and one for each 120 points";
}

TEST_F(ComposeDraw, AMaterialStillFlyingInLeavesItsSlotEmpty) {
  SheetBanks({{AppData::RESCOM_ICON_BG, 10, 10}});
  const auto form = MaterialScreen();
  const RefBox b = Window();
  form->ary1_[0] = form->ary2_[0];
  const auto slotFrames = [&](std::vector<IntArray> flights) {
    form->composeFlights_ = std::move(flights);
    DrawRecorder rec;
    Draw(form);
    std::vector<int32_t> widths;
    for (const auto& c : rec.Named("DrawImage")) {
      if (static_cast<int32_t>(c.args[1]) == b.HY - 1 && c.args[3] == 10) widths.push_back(static_cast<int32_t>(c.args[2]));
    }
    return widths;
  };
  // Frames are 10 + frame wide, drawn from the last slot at the right: the
  // first slot, the item's frame 1, at the left end.
  EXPECT_EQ(slotFrames({}), (std::vector<int32_t>{10, 10, 10, 10, 11}));
  EXPECT_EQ(slotFrames({IntArray{1, 0, 0, 2, 4, 0, 0, 0, 0}}), (std::vector<int32_t>{10, 10, 10, 10, 10}));
  EXPECT_EQ(slotFrames({IntArray{-1, 0, 0, 2, 4, 0, 0, 0, 0}}), (std::vector<int32_t>{10, 10, 10, 10, 11}))
      << "only a flight into the tray hides the slot";
}

TEST_F(ComposeDraw, TheCommandIsGreyAndUntouchableWithoutMaterialsAndRedPricedWithoutTheMoney) {
  const auto form = MaterialScreen();
  struct Case {
    const char* name;
    bool material;
    int64_t money;
    bool command;
    int32_t costRgb;
  };
  for (const Case& c : {Case{"no material", false, 1'000'000, false, RefRgb(30, 30, 30)},
                        Case{"a material", true, 1'000'000, true, RefRgb(30, 30, 30)},
                        Case{"a material and no money", true, 0, true, RefRgb(255, 0, 0)}}) {
    SCOPED_TRACE(c.name);
    App().save_->lngs[AppData::SAVEL_MONEY] = c.money;
    form->ary1_.assign(5, nullptr);
    if (c.material) form->ary1_[0] = form->ary2_[0];
    form->composeFlights_.clear();
    Shown shown;
    const auto areas = Draw(form);
    const auto command = Of(areas, GameView::ID_DLGCMD);
    EXPECT_EQ(command.size(), c.command ? 1u : 0u);
    if (!command.empty()) {
      EXPECT_EQ(command[0].value, GameView::VALUE_FOCUS | 1);
    }
    const auto label = shown.Texts("合成を開始する");
    ASSERT_EQ(label.size(), 1u);
    if (!c.material) {
      EXPECT_EQ(label[0].rgb, RefRgb(128, 128, 128));
    }
    const int64_t cost = form->airplane_->GetComposeCost(form->ary2_[0].get());
    if (c.material) {
      const auto price = shown.Texts(game::GameText::YEN(cost).ToUtf8());
      ASSERT_EQ(price.size(), 1u);
      EXPECT_EQ(price[0].rgb, c.costRgb);
    }
  }
}

TEST_F(ComposeDraw, ACandidateRowTakesTheCursorAndOffersPlusAndMinusByItsCounts) {
  const auto form = MaterialScreen();
  const RefBox b = Window();
  const int32_t y = b.T + 27 + 9;
  const auto& m = form->ary2_[0];
  form->select_ = 0;
  struct Case {
    int32_t in, most;
    size_t plus, minus;
  };
  for (const Case& c : {Case{0, 9, 1, 0}, Case{3, 9, 1, 1}, Case{9, 9, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.in << " of " << c.most);
    m->SetOption(c.in, c.most);
    Shown shown;
    const auto areas = Draw(form);
    const auto rows = Of(areas, GameView::ID_SLIST);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, GameView::VALUE_SELECT);
    EXPECT_EQ(Of(areas, GameView::ID_PLUS2).size(), c.plus);
    EXPECT_EQ(Of(areas, GameView::ID_MINUS2).size(), c.minus);
    const auto fills = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].args, (std::array<float, 4>{float(b.L + 29), float(y - 1), float(b.R - b.L - 98), 14.0f}));
  }
}

// --- the execution ---

TEST_F(ComposeDraw, TheResultLineSlidesUpTwoPointsAFrameAndMayBeClosedFromFrameEight) {
  composekit::PutBanks(App(), 3);
  const auto stack = composekit::Material(App(), MATERIAL, 10, -1, 9);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_EXECUTE);
  form->airplane_ = composekit::OwnedPlane(App());
  form->ary1_ = game::DataList{std::make_shared<game::DataPack>(stack)};
  Over(form);
  const RefBox b = RefBoxOf(218, 216, 8, 8, 21);
  form->mode_ = Compose::PHASE_RESULT;
  form->text_ = String(u"結果の行");
  for (const auto& [frame, lift] : std::vector<std::pair<int32_t, int32_t>>{{0, 14}, {3, 8}, {7, 0}, {8, 0}}) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    form->frame_ = frame;
    form->switch1_ = false;
    Shown shown;
    const auto areas = Draw(form);
    std::vector<Shown::Item> line;
    for (const auto& i : shown.Texts("結果の行")) {
      if (i.name == "DrawString2") line.push_back(i);
    }
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].args[0], 120);
    EXPECT_EQ(line[0].args[1], b.FY + lift);
    EXPECT_EQ(form->switch1_, frame >= 8);
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), frame >= 8 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace gametest

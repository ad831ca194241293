// The build confirmation and the work speed-up drawn over the base on the
// menu bench: the time in the balloon with and without medals, the
// command's colour and touch area (and the update's refusal of a kind none
// is left of), the medal arrows, and where the speed-up's balloon points
// for each kind of room.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/FloorData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormDrawing.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FloorData;
using game::GameText;
using game::GameView;
using game::HangarFloor;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using SubFormPtr = std::shared_ptr<SubForm>;
using Call = SortieRecorder::Call;

using drawbonuskit::Rgb;
constexpr int64_t kHour = 3'600'000;
constexpr int32_t kWorker = 12;

class BuildDraw : public drawbonuskit::BonusBench {
 protected:
  void SetUp() override {
    BonusBench::SetUp();
    // The worker's bank gets a size of its own, so the worker can be found among the drawn
    // pictures by 5 x 9.
    Sized(App().resHangar_, kWorker, 2, 5, 9);
    const auto l = MyFormBase::GetWindowLayout(198, 176, 8, 8, 21);
    L = l[MyFormBase::WNDRET_BOX_LEFT];
    T = l[MyFormBase::WNDRET_BOX_TOP];
    W = l[MyFormBase::WNDRET_BOX_WIDTH];
    FY = MyFormBase::GetBoxFooterY(l[MyFormBase::WNDRET_BOX_BOTTOM]);
    // The middle of the room's picture, which starts 3 inside the box and is 7 narrower than it;
    // the speed-up's balloon is expected to be centred here.
    cx = L + 3 + (W - 7) / 2;
  }
  SubFormPtr Confirm(const std::shared_ptr<FloorData>& data) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_BUILD_CONFIRM);
    // The kind and the floor are set before the form opens, because the Frame below already
    // updates it.
    form->floorData_ = data;
    form->floor_ = std::make_shared<HangarFloor>();
    Open(form);
    Frame();
    return form;
  }
  SubFormPtr Speedup(int32_t model, int32_t state) {
    auto floor = std::make_shared<HangarFloor>();
    floor->modelId_ = model;
    // The room's model and state decide where the balloon points, so they are the only things a
    // case varies.
    floor->state_ = state;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_WORK_SPEEDUP);
    form->floor_ = floor;
    Open(form);
    Frame();
    return form;
  }
  std::shared_ptr<FloorData> Kind() {
    for (const auto& data : App().floorData_) {
      // A kind that takes more than an hour needs at least two medals, so it is still waiting when
      // none is given. The result is the content's own object, not a copy.
      if (data && data->id_ != 5 && data->GetBuildTimeLength(0) > kHour) return data;
    }
    return nullptr;
  }
  // The one text of the balloon: the first text drawn.
  static Call BalloonText(const SortieRecorder& rec) {
    // The window titles are passed over by their wording, so a changed title has to be changed
    // here too. An empty call means that no balloon text was drawn, and the callers check for it.
    for (const Call& c : rec.calls) {
      if (c.name == "DrawString" && !c.text.empty() && c.text != "建築確認" && c.text != "作業のスピードアップ") {
        return c;
      }
    }
    return {};
  }
  std::vector<Area> Commands(const std::vector<Area>& areas) {
    std::vector<Area> out;
    for (const Area& a : areas) {
      if (a.id == GameView::ID_DLGCMD) out.push_back(a);
    }
    return out;
  }
  int32_t L = 0, T = 0, W = 0, FY = 0, cx = 0;
};

// --- the build confirmation ---

TEST_F(BuildDraw, BuildTimeShrinksAnHourAMedalUntilItIsReady) {
  const auto kind = Kind();
  ASSERT_TRUE(kind);
  auto form = Confirm(kind);
  const int64_t t = kind->GetBuildTimeLength(0);
  form->value3_ = 0;
  SortieRecorder rec;
  Draw(form);
  // The expected text is built with the game's own pattern and time format, so the test does not
  // fix how a time is written.
  const std::string waiting = GameText::LT(u"完成まで <0> 必要", AppData::GetTimeText(t, false)).ToUtf8();
  const auto wait = rec.Texts(waiting);
  ASSERT_EQ(wait.size(), 1u) << waiting;
  EXPECT_EQ(wait[0].rgb, Rgb(30, 30, 30));
  const auto question = rec.Texts("ﾒﾀﾞﾙを使ってｽﾋﾟｰﾄﾞｱｯﾌﾟ!!");
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(question[0].x, 120);
  EXPECT_EQ(question[0].y, T + 83);
  EXPECT_EQ(question[0].rgb, Rgb(60, 100, 200));

  // The medals are rounded up to whole hours: a time of 2.5 hours gives (9000000 + 3599999) /
  // 3600000 = 3.
  form->value3_ = static_cast<int32_t>((t + kHour - 1) / kHour);
  // The last medal may be worth more than the time that is left, so the length has to stop at 0
  // and not go below it.
  ASSERT_EQ(kind->GetBuildTimeLength(form->value3_), 0);
  SortieRecorder ready;
  Draw(form);
  const auto now = ready.Texts("すぐ出来ます");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].rgb, Rgb(0, 0, 255));
}

TEST_F(BuildDraw, AKindNoneIsLeftOfIsGreyKeepsItsAreaAndTheUpdateRefusesIt) {
  const auto kind = Kind();
  ASSERT_TRUE(kind);
  // A limit of one with none left makes the kind unique and used up. The form holds this same
  // object, so it sees the counts at its next draw or update.
  kind->buildNumBegin_ = 1;
  kind->haveNum_ = 0;
  ASSERT_TRUE(kind->IsUnique());
  auto form = Confirm(kind);
  SortieRecorder rec;
  const auto areas = Draw(form);
  const auto command = rec.Texts("建設スタート");
  ASSERT_EQ(command.size(), 1u);
  EXPECT_EQ(command[0].rgb, Rgb(128, 128, 128));
  // Unlike the speed-up's command, the grey one can still be pressed, so the refusal has to come
  // from the update.
  const auto commands = Commands(areas);
  ASSERT_EQ(commands.size(), 1u) << "the grey command keeps its area";
  EXPECT_EQ(commands[0].value, 0);
  // The arrows lower and raise the count by the left and right key ids.
  std::vector<int32_t> arrows;
  for (const Area& a : areas) {
    if (a.id == GameView::ID_ARROWPRESS) arrows.push_back(a.value);
  }
  // The order counts as well: the left arrow is registered before the right one.
  EXPECT_EQ(arrows, (std::vector<int32_t>{orvel::Canvas::KEYID_LEFT, orvel::Canvas::KEYID_RIGHT}));

  Press(orvel::Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), form) << "no question opens for a kind none is left of";
  EXPECT_FALSE(form->dialog_);

  // Only the count changes, on the same open form, so the colour and the refusal must be worked
  // out anew and not kept from the opening.
  kind->haveNum_ = 1;
  SortieRecorder usable;
  Draw(form);
  const auto black = usable.Texts("建設スタート");
  ASSERT_EQ(black.size(), 1u);
  EXPECT_NE(black[0].rgb, Rgb(128, 128, 128));
  Frame();
  Press(orvel::Canvas::KEY_SELECT);
  Frame();
  EXPECT_TRUE(form->dialog_) << "one left: the medal question opens";
}

// --- the work speed-up ---

TEST_F(BuildDraw, SpeedupShowsTheTimeLeftAfterTheMedalsAndOnlyAUsableCommandHasAnArea) {
  auto form = Speedup(HangarFloor::MODEL_LABORATORY, HangarFloor::STATE_NORMAL);
  // Two hours are left and one medal takes one off, so the balloon must say one hour.
  form->valueL1_ = 2 * kHour;
  form->value3_ = 1;
  SortieRecorder rec;
  const auto areas = Draw(form);
  const std::string left = GameText::LT(u"あと <0>", AppData::GetTimeText(kHour, false)).ToUtf8();
  const auto oneHour = rec.Texts(left);
  ASSERT_EQ(oneHour.size(), 1u) << left;
  EXPECT_EQ(oneHour[0].rgb, Rgb(30, 30, 30));
  EXPECT_EQ(rec.Texts("メダルを何枚追加しますか？").size(), 1u);
  const auto command = rec.Texts("実行する");
  ASSERT_EQ(command.size(), 1u);
  // The row's text starts at its left; the row is centred on 120 with a
  // margin of 10 on each side and a line above.
  const int32_t px = static_cast<int32_t>(command[0].x);
  EXPECT_EQ(command[0].y, FY);
  const auto commands = Commands(areas);
  ASSERT_EQ(commands.size(), 1u);
  // The row's height is read back from the registered area by taking off the margins above (9) and
  // below (18), so the comparison is about the place, the width and the margins.
  const int32_t rowHeight = commands[0].h - 9 - 18;
  const auto want = Expected(*form, [&](Graphics& on) {
    auto margin = orvel::TouchOption::Create();
    margin->Margin(31, 31, 9, 18);
    // The text reaches as far right of 120 as left of it, so its width is twice 120 - px. With px
    // = 96 the area starts at 86 and is 68 wide before the margins.
    GameView::AddTouch(on, GameView::ID_DLGCMD, px - 10, FY - 1, 2 * (120 - px) + 20, rowHeight,
                       GameView::VALUE_DUMMY, margin);
  });
  ASSERT_EQ(want.size(), 1u);
  EXPECT_EQ(commands[0], want[0]) << "the command's area with its margins";

  // Two medals use up the two hours exactly, which already counts as ready.
  form->value3_ = 2;
  SortieRecorder ready;
  Draw(form);
  const auto now = ready.Texts("すぐ出来ます");
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].rgb, Rgb(0, 0, 255));

  form->value3_ = 0;
  SortieRecorder none;
  const auto bare = Draw(form);
  const auto grey = none.Texts("実行する");
  ASSERT_EQ(grey.size(), 1u);
  EXPECT_EQ(grey[0].rgb, Rgb(128, 128, 128));
  EXPECT_TRUE(Commands(bare).empty()) << "no medals: nothing to touch";
  EXPECT_EQ(none.Texts(GameText::LT(u"あと <0>", AppData::GetTimeText(2 * kHour, false)).ToUtf8()).size(), 1u);
}

TEST_F(BuildDraw, SpeedupBalloonPointsAboveTheRoomOrItsWorker) {
  struct Case {
    int32_t model, state;
  };
  std::vector<float> ys;
  // The room under construction comes first and is the measure for the other two, so no height of
  // the balloon is written down here.
  for (const Case c : {Case{HangarFloor::MODEL_LABORATORY, HangarFloor::STATE_BUILD},
                       Case{HangarFloor::MODEL_LABORATORY, HangarFloor::STATE_NORMAL},
                       Case{HangarFloor::MODEL_STORE, HangarFloor::STATE_NORMAL}}) {
    auto form = Speedup(c.model, c.state);
    form->valueL1_ = 2 * kHour;
    SortieRecorder rec;
    Draw(form);
    const Call text = BalloonText(rec);
    ASSERT_FALSE(text.text.empty()) << c.model;
    EXPECT_EQ(text.x, cx) << "centred over the room, model " << c.model;
    ys.push_back(text.y);
    form->Pop(-1);
    Frame();
  }
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_EQ(ys[1], ys[0]) << "the laboratory's balloon stands where the construction's does";
  EXPECT_EQ(ys[2], ys[0]) << "another room's balloon too, not at the view's corner";

  auto form = Speedup(HangarFloor::MODEL_WORKSHOP, HangarFloor::STATE_NORMAL);
  form->valueL1_ = 2 * kHour;
  SortieRecorder rec;
  Draw(form);
  // This result is static and shared by the drawings, so it is read right after the draw it
  // belongs to.
  const auto r = game::SubFormDrawing::drawFloorView_reult;
  const auto o = form->floor_->GetWorkerOffset(form->floor_->laboTask_.type_);
  // The worker's offset counts from the room's place on the screen, and its third value lifts the
  // worker, so it is taken off y.
  const int32_t wx = o[0] + r[0], wy = o[1] + r[1] - o[2];
  const auto worker = rec.Sized(5, 9);
  ASSERT_FALSE(worker.empty());
  EXPECT_EQ(worker[0].x, wx);
  EXPECT_EQ(worker[0].y, wy);
  const Call text = BalloonText(rec);
  ASSERT_FALSE(text.text.empty());
  // The text's place inside the balloon is the same in both cases and cancels out, leaving the
  // distance between the two points: wy - 32 over the worker and T + 22 over a room. With wy = T +
  // 94 the text stands 40 lower than over a room.
  EXPECT_EQ(text.y - ys[0], static_cast<float>((wy - 32) - (T + 22))) << "the balloon over the worker";
}

}  // namespace
}  // namespace gametest

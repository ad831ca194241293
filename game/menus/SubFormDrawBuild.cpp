// The drawing of the two dialogs that spend medals to shorten a wait: the
// build confirmation of a new floor and the speed-up of a floor's work.
// Both show the room in a black frame with a balloon of the time still
// needed, the question, the medal count with its arrows and one command.
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Graphics;

float BuF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kBuCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kBuCentre = 120;
// One medal takes an hour off the wait.
constexpr int64_t kBuMedalTime = 3'600'000;
// Common banks: the arrows and the medal.
constexpr int32_t kBuCommonArrows = 0;
constexpr int32_t kBuCommonMedal = 145;
// Hangar pack banks: the floor's strip, the construction sign and the
// workshop's worker.
constexpr int32_t kBuHangarStrip = 37;
constexpr int32_t kBuHangarSign = 46;
constexpr int32_t kBuHangarWorker = 12;
// The floor type whose picture animates, and the builder who stands by.
constexpr int32_t kBuAnimatedFloor = 5;
constexpr int32_t kBuBuilder = 15;

struct BuFrame {
  int32_t L, T, W, FY, cx;
};

// The window, the picture's black frame and its clip.
BuFrame DrawBuildFrame(SubForm& s, Graphics& g, const char16_t* title) {
  const auto wnd = s.DrawWindow(g, 198, 176, GameText::LT(title), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  const auto box = SubFormDrawing::BoxOf(wnd);
  const BuFrame f{box.L, box.T, box.W, box.FY, box.L + 3 + (box.W - 7) / 2};
  g.SetColor(0, 0, 0);
  g.DrawRect2(BuF(f.L + 2), BuF(f.T + 2), BuF(f.W - 5), 72);
  g.SetClip(BuF(f.L + 3), BuF(f.T + 3), BuF(f.W - 7), 70);
  return f;
}

// The balloon with the time still needed (blue when none is), then the
// clip cleared.
void DrawTimeBalloon(Graphics& g, const BuFrame& f, int32_t bx, int32_t by, int64_t time, const char16_t* format) {
  AppData& app = AppData::GetInstance();
  const String tx = time != 0 ? GameText::LT(format, AppData::GetTimeText(time, false)) : GameText::LT(u"すぐ出来ます");
  const auto rect = app.DrawFukidashiWindow(g, BuF(bx), BuF(by), g.StringWidth(tx), true, BuF(f.L + 8), f.W - 17);
  if (time != 0) {
    g.SetColor(30, 30, 30);
  } else {
    g.SetColor(0, 0, 255);
  }
  g.DrawString(tx, BuF(rect[0] + rect[2] / 2), BuF(rect[1]), kBuCentreTop);
  g.ClearClip();
}

// The question, the medal count with its arrows and the command; the
// command's rectangle.
std::array<int32_t, 4> DrawMedalInput(SubForm& s, Graphics& g, const BuFrame& f, const char16_t* question,
                                      const char16_t* command, bool usable) {
  AppData& app = AppData::GetInstance();
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(question), BuF(kBuCentre), BuF(f.T + 83), kBuCentreTop);
  SubFormDrawing::DrawBankSeb(g, app.resCom_, 90, BuF(f.T + 99), kBuCommonMedal, 0);
  s.DrawInputValue(g, 145, f.T + 103, s.value3_, s.inputMode_, true, 3);
  if (const orvel::Seb* arrows = FindBank(app.resCom_, kBuCommonArrows)) {
    auto left = orvel::TouchOption::Create();
    left->Margin(30, 15, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 77, f.T + 108, *arrows, 3, orvel::Canvas::KEYID_LEFT, left);
    auto right = orvel::TouchOption::Create();
    right->Margin(15, 30, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 160, f.T + 108, *arrows, 1, orvel::Canvas::KEYID_RIGHT, right);
  }
  if (usable) {
    g.SetColor(0, 0, 0);
  } else {
    g.SetColor(128, 128, 128);
  }
  return s.DrawCommand(g, GameText::LT(command), kBuCentre, f.FY, Graphics::ANCHOR_CENTER, true, 10, true);
}

void DrawBuildConfirm(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const BuFrame f = DrawBuildFrame(s, g, u"建築確認");
  const auto& data = s.floorData_;
  if (data) {
    const int32_t fa = data->id_ == kBuAnimatedFloor ? sys::Mod(s.loopCounter_ / 2, 4) : 0;
    if (s.floor_) SubFormDrawing::DrawBankSeb(g, app.resHangar_, BuF(f.cx), BuF(f.T + 73), kBuHangarStrip, s.floor_->xi_);
    SubFormDrawing::DrawBankSeb(g, app.resHangar_, BuF(f.cx), BuF(f.T + 73), data->seb_, fa);
  }
  const auto& people = app.characters_;
  if (!people.IsNull() && kBuBuilder < people.Length() && people[kBuBuilder]) {
    app.DrawResident(g, f.cx, f.T + 72, 0, sys::Mod(s.loopCounter_ / 10, 2), *people[kBuBuilder]);
  }
  const int64_t t = data ? data->GetBuildTimeLength(s.value3_) : 0;
  DrawTimeBalloon(g, f, f.cx, f.T + 32, t, u"完成まで <0> 必要");
  // A kind limited in number with none left keeps its area: the update
  // refuses the select.
  const bool usable = !(data && data->IsUnique() && data->haveNum_ <= 0);
  const auto rect = DrawMedalInput(s, g, f, u"ﾒﾀﾞﾙを使ってｽﾋﾟｰﾄﾞｱｯﾌﾟ!!", u"建設スタート", usable);
  GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3]);
}

// The room of the speed-up and where its balloon points.
std::array<int32_t, 2> DrawSpeedupRoom(SubForm& s, Graphics& g, const BuFrame& f) {
  AppData& app = AppData::GetInstance();
  const std::array<int32_t, 2> over{f.cx, f.T + 22};
  const auto& floor = s.floor_;
  if (!floor) return over;
  if (floor->state_ == HangarFloor::STATE_BUILD) {
    SubFormDrawing::DrawBankSeb(g, app.resHangar_, BuF(f.cx), BuF(f.T + 73), kBuHangarStrip, floor->xi_);
    SubFormDrawing::DrawBankSeb(g, app.resHangar_, BuF(f.cx), BuF(f.T + 73), kBuHangarSign, 0);
    return over;
  }
  const bool parked = floor->modelId_ == HangarFloor::MODEL_PARKING && !floor->planes_.IsNull() &&
                      floor->planes_.Length() > 0 && floor->planes_[0];
  const std::array<int32_t, 2> r =
      parked ? s.DrawFloorView(g, f.L + 3, f.T + 3, f.W - 7, 70, floor, std::make_shared<DataPack>(floor->planes_[0]))
             : s.DrawFloorView(g, f.L + 3, f.T + 3, f.W - 7, 70, floor);
  if (floor->modelId_ != HangarFloor::MODEL_WORKSHOP) return over;
  const auto o = floor->GetWorkerOffset(floor->laboTask_.type_);
  const int32_t wx = o[0] + r[0];
  const int32_t wy = o[1] + r[1] - o[2];
  SubFormDrawing::DrawBankSeb(g, app.resHangar_, BuF(wx), BuF(wy), kBuHangarWorker, sys::Mod(s.loopCounter_ / 10, 2));
  return {wx, wy - 32};
}

void DrawWorkSpeedup(SubForm& s, Graphics& g) {
  const BuFrame f = DrawBuildFrame(s, g, u"作業のスピードアップ");
  const auto [bx, by] = DrawSpeedupRoom(s, g, f);
  const int64_t rem = AppData::ClampMin(s.valueL1_ - kBuMedalTime * s.value3_, int64_t{0});
  DrawTimeBalloon(g, f, bx, by, rem, u"あと <0>");
  const bool usable = s.value3_ >= 1;
  const auto rect = DrawMedalInput(s, g, f, u"メダルを何枚追加しますか？", u"実行する", usable);
  if (!usable) return;
  auto margin = orvel::TouchOption::Create();
  margin->Margin(31, 31, 9, 18);
  GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_DUMMY, margin);
}

}  // namespace

void SubFormDrawing::drawBuildDialog(Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_BUILD_CONFIRM: DrawBuildConfirm(s, g); break;
    case SubForm::TYPE_WORK_SPEEDUP: DrawWorkSpeedup(s, g); break;
    default: break;
  }
}

}  // namespace game

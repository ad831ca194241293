// The floor view: a framed window onto one hangar floor as the base screen
// shows it, with what its laboratory works on, at the top of the screens
// that confirm or report laboratory work.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// Paints one hangar floor inside a clipped frame and hands back the origin it used, so a caller
// can add figures to the same picture. The shorter DrawFloorView picks the goods from the floor's
// laboratory task and passes them to the longer one, which draws from back to front: backdrop,
// room, laboratory machinery or fruit, then goods. drawFloorLab and drawFloorData work inside the
// clip that the longer one has set and take its origin. The form's loopCounter_ drives the
// animation, and sprites the pack lacks are skipped.
float FloorF(int32_t v) { return static_cast<float>(v); }

// A bank of a set at a frame (the bank's own frame when frame is -1);
// nothing where the pack lacks the set or the bank.
void FloorSeb(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank, int32_t x, int32_t y,
              int32_t frame = -1) {
  if (FindBank(res, bank) == nullptr) return;
  if (frame < 0) {
    res->DrawSeb(g, FloorF(x), FloorF(y), bank);
  } else {
    res->DrawSeb(g, FloorF(x), FloorF(y), bank, frame);
  }
}

// The right extent of an aircraft's picture in the floor view, 0 without a
// shape.
int32_t PlaneRightExtent(const Airplane& plane) {
  const auto pattern = plane.GetShapePattern(0);
  if (!pattern) return 0;
  const auto rect = Fighter::GetRenderRect(pattern.get(), 2, 1, 0, false);
  // Left edge plus width, measured from the aircraft's origin: a left edge of -40 and a width of
  // 90 give 50.
  return rect[0] + rect[2];
}

}  // namespace

const std::array<int32_t, 2>& SubFormDrawing::DrawFloorView(Graphics& g, int32_t x, int32_t y, int32_t width,
                                                            int32_t height, const std::shared_ptr<HangarFloor>& floor) {
  std::shared_ptr<DataPack> data;
  if (floor && floor->laboTask_.type_ != LaboTask::TYPE_NONE) {
    // The pack is a member of the floor, so this pointer shares the floor's ownership instead of
    // copying the pack. With no task, data stays null and no goods are drawn.
    data = std::shared_ptr<DataPack>(floor, &floor->laboTask_.target_);
  }
  return DrawFloorView(g, x, y, width, height, floor, data);
}

const std::array<int32_t, 2>& SubFormDrawing::DrawFloorView(Graphics& g, int32_t x, int32_t y, int32_t width,
                                                            int32_t height, const std::shared_ptr<HangarFloor>& floor,
                                                            const std::shared_ptr<DataPack>& data) {
  AppData& app = AppData::GetInstance();
  g.SetColor(0, 0, 0);
  // Lies one pixel outside the view, so it must be drawn before the clip.
  g.DrawRect2(FloorF(x - 1), FloorF(y - 1), FloorF(width + 2), FloorF(height + 2));
  // Each way out of this method has to call PopClip once, or the clip would stay on for whatever
  // is drawn next.
  g.ClipRect(FloorF(x), FloorF(y), FloorF(width), FloorF(height), true);

  const int32_t cx = x + width / 2;
  int32_t a = cx;
  const auto plane = data && data->type_ == DataPack::TYPE_PLANE ? data->GetPlane() : nullptr;
  if (plane) {
    const int32_t r = PlaneRightExtent(*plane);
    // Moves the origin left until an aircraft that is too long ends at the view's right edge. With
    // width 198, cx 120 and r 110, a becomes 109, and 109 + 110 is the edge, 219.
    if (r > width / 2) a = cx + width / 2 - r;
  }
  const int32_t yb = y + height;
  // Set before the early returns, so they give a valid origin too. The caller gets a reference to
  // this member, and the next call overwrites it.
  drawFloorView_reult = {a, yb};
  if (!floor) {
    g.PopClip();
    return drawFloorView_reult;
  }
  const int32_t p = Hangar::GetFloorPosition(floor->xi_, 0)[0];
  // Shifts the backdrop by the floor's own column position, so the part belonging to that column
  // lies behind the room.
  FloorSeb(g, app.resHangar_, RESHANGAR_UNDER, a - p, yb - 70);
  // A floor being built shows the construction picture alone, without machinery, fruit or goods.
  if (floor->state_ == HangarFloor::STATE_BUILD) {
    FloorSeb(g, app.resHangar_, RESHANGAR_FLOOR_CONSTRUCTION, a, yb, 0);
    g.PopClip();
    return drawFloorView_reult;
  }
  const int32_t loop = self().loopCounter_;
  const auto model = floor->GetData();
  if (model) FloorSeb(g, app.resHangar_, model->seb_, a, yb, floor->modelId_ == 5 ? loop / 2 % 4 : 0);
  if (floor->modelId_ == HangarFloor::MODEL_LABORATORY) drawFloorLab(g, *floor, a, cx, yb);
  if ((floor->modelId_ == HangarFloor::MODEL_GOLDTREE || floor->modelId_ == HangarFloor::MODEL_POINTTREE) &&
      !floor->param_.empty() && floor->param_[0] != -1) {
    const int32_t bank =
        floor->modelId_ == HangarFloor::MODEL_GOLDTREE ? RESHANGAR_GOLD_FRUIT : RESHANGAR_POINT_FRUIT;
    // The fruit bobs by two pixels every 8 counts, between yb - 43 and yb - 45; its stage is the
    // frame.
    FloorSeb(g, app.resHangar_, bank, a, yb - 43 - 2 * (loop / 8 % 2), floor->param_[0]);
  }
  if (data) drawFloorData(g, *data, a, yb);
  g.PopClip();
  return drawFloorView_reult;
}

void SubFormDrawing::drawFloorLab(Graphics& g, const HangarFloor& floor, int32_t a, int32_t cx, int32_t yb) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const LaboTask& task = floor.laboTask_;
  const bool running = task.type_ != LaboTask::TYPE_NONE && task.start_;
  // The divisor sets the pace: a started task runs the machinery twice as fast. At loopCounter_ 12
  // the frame is 2 when running and 3 when idle.
  const int32_t e = running ? 2 : 4;
  const int32_t f = s.loopCounter_ / e % 4;
  FloorSeb(g, app.resHangar_, RESHANGAR_LABO_CHIP00, a, yb, f);
  FloorSeb(g, app.resHangar_, RESHANGAR_LABO_CHIP01, a, yb, f);
  // These two layers appear for a started task and must stay between CHIP01 and CHIP04 to keep the
  // stacking.
  if (running) {
    FloorSeb(g, app.resHangar_, RESHANGAR_LABO_CHIP02, a, yb, f);
    FloorSeb(g, app.resHangar_, RESHANGAR_LABO_CHIP03, a, yb, f);
  }
  FloorSeb(g, app.resHangar_, RESHANGAR_LABO_CHIP04, a, yb, f);
  if (task.type_ == LaboTask::TYPE_ANALYZE && !task.start_) {
    const auto n = static_cast<int32_t>(task.workData_.size());
    for (int32_t i = 0; i < n; ++i) {
      // Centres the row of icons, 15 apart. One icon sits at cx - 7; three sit at cx - 22, cx - 7
      // and cx + 8.
      const int32_t ix = cx - 7 + 15 * i - (15 * n - 15) / 2;
      FloorSeb(g, app.resCom_, AppData::RESCOM_ICON_BG, ix, yb - 26, 1);
      const auto& pack = task.workData_[static_cast<size_t>(i)];
      const auto item = pack ? pack->GetItemData(true) : nullptr;
      if (item) FloorSeb(g, app.resCom_, AppData::RESCOM_ICON, ix, yb - 26, item->icon_);
    }
  } else if (task.type_ == LaboTask::TYPE_TECHNOLOGY && !task.start_) {
    if (const auto tech = task.target_.GetTechnology()) app.DrawIcon(g, cx - 13, yb - 30, tech->icon_, false);
  } else if (running && !task.end_) {
    // Gives -1 to 6, of which 0 to 3 are drawn. As e is 2 here, the spark shows during counts 2 to
    // 9 of every 16.
    const int32_t flash = s.loopCounter_ / e % 8 - 1;
    if (flash >= 0 && flash <= 3) FloorSeb(g, app.resHangar_, RESHANGAR_LABO_SPARK, a, yb, flash);
    // Follows the spark so that the shutter covers it. Once the task has ended, spark, shutter and
    // message are gone while the machinery keeps moving.
    FloorSeb(g, app.resHangar_, RESHANGAR_LABO_SHUTTER, a, yb, 0);
    app.DrawLaboMessage(g, a, yb, s.floor_);
  }
}

void SubFormDrawing::drawFloorData(Graphics& g, const DataPack& data, int32_t a, int32_t yb) {
  AppData& app = AppData::GetInstance();
  if (data.type_ == DataPack::TYPE_PARTS || data.type_ == DataPack::TYPE_PARTS_DATA) {
    const auto parts = data.type_ == DataPack::TYPE_PARTS ? data.GetParts() : nullptr;
    // An owned part and a bare part model both come down to the model, which decides the picture;
    // without one not even the machine is drawn.
    const auto model = parts ? parts->GetData() : data.GetPartsData();
    if (!model) return;
    FloorSeb(g, app.resHangar_, RESHANGAR_REINFORCE_MACHINE, a, yb - 10);
    if (model->IsArms()) {
      // The second entry of cartOffset_ moves the weapon vertically; a null or shorter array means
      // no shift.
      const int32_t offset = model->cartOffset_.IsNull() || model->cartOffset_.Length() < 2 ? 0 : model->cartOffset_[1];
      constexpr int32_t anchor = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;
      // A first pass in another render mode, one pixel lower and limited to the area from yb - 26
      // down. Mode and clip must both be restored before the full drawing, which goes over it.
      g.ClipRect(0, FloorF(yb - 26), 240, 240, true);
      g.SetRenderMode(1, 0, 128);
      app.DrawParts(g, a, yb + offset - 23, model, anchor);
      g.SetRenderMode();
      g.PopClip();
      app.DrawParts(g, a, yb + offset - 24, model, anchor);
    } else {
      FloorSeb(g, app.resHangar_, RESHANGAR_REINFORCE_ICON, a - 8, yb - 40);
      if (parts) {
        app.DrawIcon(g, FloorF(a - 8), FloorF(yb - 40), parts, true, true, 0, 0, nullptr);
      } else {
        app.DrawIcon(g, a - 8, yb - 40, model, true, nullptr);
      }
    }
  } else if (data.type_ == DataPack::TYPE_PLANE) {
    if (const auto plane = data.GetPlane()) {
      // Uses the origin already moved for long aircraft, so the picture's right end stays inside
      // the view.
      app.DrawAirplane(g, a, yb - 15, 0, 2, plane, 0, nullptr, 3, 100, 1, 0, false);
    }
  }
}

}  // namespace game

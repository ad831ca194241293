// The views of the battle: one view's depth lists and drawing, and the
// action scene's views with their units' name plates.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// Every object kind but the speech balloons.
constexpr int32_t kNoBalloons = AppData::GOBJTYPEBITS_ALL & ~(1 << AppData::GOBJTYPE_FUKIDASHI);
constexpr int32_t kBalloons = 1 << AppData::GOBJTYPE_FUKIDASHI;

}  // namespace

// Queues one view's objects into the shared depth lists and draws nothing itself; RenderViewport
// clears, sorts and draws around it. With bgOnly the background alone is queued, and without a
// field_ not even that.
void BattleForm::MakeZObjects(const std::shared_ptr<Viewport>& view, bool bgOnly) {
  if (!view) return;
  AppData& app = AppData::GetInstance();
  const auto& rect = view->GetViewRect();
  const auto& cam = view->GetCamera();
  // The view's centre in whole points, then the camera's fraction.
  const int32_t ox = static_cast<int32_t>(F(rect[0] + rect[2] / 2) - cam[0]);
  // Ground y moves down the screen and height moves up, so an object is drawn at ox + x, oy + y -
  // height. With rect {0, 0, 320, 200} and a camera at {100, 50, 20}, ox is 60 and oy is 70, and
  // the camera's own point lands on 160, 100, the middle of the view.
  const int32_t oy = static_cast<int32_t>(F(rect[1] + rect[3] / 2) + cam[2] - cam[1]);
  if (field_) app.RenderZBackGround(*view, *field_, loopCounter_);
  if (bgOnly) return;
  for (const auto& unit : view->units_) {
    if (!unit || unit->type_ == FieldUnit::TYPE_DUMMY || !unit->fighter_) continue;
    Fighter& f = *unit->fighter_;
    f.Render(ox, oy);
    // The fighter is rendered before this test, so it governs the balloon alone. A fukidashiNo_ of
    // -1 means the unit has no balloon.
    if (unit->fukidashiNo_ == -1 || unit->fukidashiPosition_ != FieldUnit::FUKIPOS_FIGHTER || !f.visible_) continue;
    auto b = f.GetFukidashiPosition();
    if (view->perspective_) {
      // The balloon's point seen through the view's unshaken camera.
      const auto& c = view->camera_;
      const float bx = F(b[0]) - static_cast<float>(static_cast<int32_t>(c[0]));
      const float by = F(b[1]) - static_cast<float>(static_cast<int32_t>(c[1]));
      const float bh = F(b[2]) - static_cast<float>(static_cast<int32_t>(c[2]));
      // The height goes in second and the ground depth third, unlike the x, y, height order of b.
      const auto p = app.GetPerspectivePoint(bx, bh, by, 0, 0, 0);
      b[0] = static_cast<int32_t>(p[0] + c[0]);
      // The height is chosen so that by cancels in the oy + b[1] - b[2] below: what remains is oy
      // + p[1] + c[1] - c[2]. While the drawing camera equals camera_, that is p[1] below the
      // view's centre; a shaken camera shifts the balloon along with the rest.
      b[2] = static_cast<int32_t>(by - p[1] - c[1] + c[2]);
      b[1] = static_cast<int32_t>(by);
    }
    app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FUKIDASHI, 4, f.GetFrontDepth() + 700, 0,
                         unit->fukidashiNo_, ox + b[0], oy + b[1] - b[2], 0, unit->fukidashiTime_);
  }
  app.RenderVapour(view.get(), ox, oy);
  app.DrawEffect3D(view, ox, oy);
  app.RenderEffectObjects(view, ox, oy);
  // The bullets of all views share one list, so those of other views are passed over here.
  for (const auto& bullet : app.bullets_) {
    if (bullet && bullet->view_ == view) bullet->Render(ox, oy);
  }
}

// Draws the view with the top left corner of its rectangle at x, y, then puts back the origin and
// the camera height. The balloons stay behind in the normal list for the caller to draw.
void BattleForm::RenderViewport(Graphics& g, const std::shared_ptr<Viewport>& view, int32_t x, int32_t y,
                                bool bgOnly) {
  if (!view) return;
  AppData& app = AppData::GetInstance();
  const auto rect = view->GetViewRect();
  const float originX = g.GetOriginFX();
  const float originY = g.GetOriginFY();
  // Objects are placed in the coordinates of the view's own rectangle, so the origin takes up the
  // difference: a rectangle at 160, 0 drawn to 0, 0 needs an origin of -160, 0. DrawViewport
  // passes the rectangle's own corner, which gives 0, 0.
  g.SetOrigin(F(x - rect[0]), F(y - rect[1]));
  const float height = view->camera_[Viewport::CAM_H];
  // The camera is lifted to the lowest allowed altitude for this drawing only. It must happen
  // before MakeZObjects, which reads the camera to place things.
  view->camera_[Viewport::CAM_H] = std::max(height, static_cast<float>(view->GetAltitudeMin()));
  const sys::ScopeGuard restore([&] {
    view->camera_[Viewport::CAM_H] = height;
    g.ClearClip();
    g.SetOrigin(originX, originY);
  });
  // The list is shared between views; without this the objects of the view drawn before would show
  // up again in this one.
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  MakeZObjects(view, bgOnly);
  for (int32_t list = 0; list < AppData::ZLIST_END; ++list) app.Zsort(list);
  if (g.IsGUI()) g.SetClip(F(rect[0]), F(rect[1]), F(rect[2]), F(rect[3]));
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, kNoBalloons, false);
}

void BattleForm::DrawViewport(Graphics& g) {
  AppData& app = AppData::GetInstance();
  for (const auto& view : app.viewportList_) {
    if (!view || !view->visible_) continue;
    const auto rect = view->GetViewRect();
    RenderViewport(g, view, rect[0], rect[1], false);
    // The clip is gone by now, so a balloon may reach over the view's edge. This has to come
    // before the next RenderViewport, which clears the list the balloons are waiting in.
    app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, kBalloons, false);
    // A name plate per unit across the view's width, over its bottom edge.
    const int32_t m = static_cast<int32_t>(view->units_.size());
    const int32_t y0 = rect[1] + rect[3] - 18;
    for (int32_t k = 0; k < m; ++k) {
      const auto& unit = view->units_[static_cast<size_t>(k)];
      if (!unit || !unit->fighter_) continue;
      // The width is divided by all entries of units_, so a missing unit leaves its share blank
      // rather than widening the others.
      const auto area = AppData::GetEvenlyDivisionArea(rect[0], rect[0] + rect[2], 0, k, m);
      const int32_t l = area[0];
      const int32_t r = area[1];
      // The name gets half the share, up to 100 points, and the gauge the rest: a share of 160
      // splits into 80 and 80, one of 320 into 100 and 220.
      const int32_t c = std::min(100, (r - l) / 2);
      DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_INFO_NAME, 0, l, y0);
      // The plate is a left end, a middle piece repeated at each point, and a right end starting 5
      // points before l + c. For a c of 80 the middle is drawn 70 times.
      for (int32_t px = l + 5; px < l + c - 5; ++px) {
        DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_INFO_NAME, 1, px, y0);
      }
      DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_INFO_NAME, 2, l + c - 5, y0);
      sys::String name = unit == activeUnit_ ? unit->GetNameP() : unit->fighter_->GetNameP();
      // While the active unit has a battle target chosen, its plate shows the part, skill or item
      // in use instead of the unit's name.
      if (unit == activeUnit_ && battleTarget_) {
        const auto& t = *battleTarget_;
        if (t.IsParts() && t.parts_) name = t.parts_->GetName();
        if (t.IsSkill()) name = MasterName(t.skill_->name_);
        if (t.IsItem()) name = MasterName(t.item_->name_);
      }
      // The clip runs the full height of the game, so it cuts long names at the sides only.
      g.SetClip(F(l + 3), 0.0f, F(c - 6), F(GameView::GetInstance().GetGameHeight()));
      g.PushFont(10);
      g.SetColor(255, 255, 0);
      if (!name.IsNull()) {
        orvel::TextLayout::Draw(g, name, F(l + 3), F(y0 + 1), F(c - 6), 18.0f, g.GetColor(), 0,
                                Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false);
      }
      g.PopFont();
      g.ClearClip();
      for (int32_t px = l + c; px < r; ++px) {
        DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_INFO_GAUGE, 0, px, y0 + 1);
      }
      const Fighter& f = *unit->fighter_;
      const int32_t ap = f.GetStatus(Fighter::STATUS_AP);
      // AP takes precedence. Once it is used up an aircraft shows its durability instead, and a
      // fighter without an airplane keeps the bare gauge background.
      if (ap > 0) {
        app.DrawGauge(g, l + c + 1, y0 + 4, r - (l + c) - 2, ap, f.GetStatusLimit(Fighter::STATUS_AP)[1], 1);
      } else if (f.airplane_) {
        app.DrawDurabilityGauge(g, l + c + 1, y0 + 4, r - (l + c) - 2, *f.airplane_, false);
      }
    }
    // This black also serves the fade further down, which sets no colour of its own.
    g.SetColor(0, 0, 0);
    if (view->viewRatio_[0] > 0) g.FillRect(F(rect[0]), F(rect[1]), 1.0f, F(rect[3]));
    if (view->viewRatio_[1] > 0) g.FillRect(F(rect[0]), F(rect[1]), F(rect[2]), 1.0f);
    if (state_ == STATE_BATTLE && frame_ <= 4) {
      // The battle opens out of the dark: the black cover starts at 200 on frame 0 and would reach
      // 0 on frame 5, which is why the test stops at 4. The render mode must go back to OP_REPL,
      // or later drawing would blend as well.
      const int32_t a = Graph::Easing(200, 0, 5, frame_, 0);
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
      g.FillRect(F(rect[0]), F(rect[1]), F(rect[2]), F(rect[3]));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  }
  const auto screen = GetViewScreen();
  app.DrawScreenFrame(g, screen[0] - 3, screen[1] - 3, screen[2] + 6, screen[3] + 6);
  if (viewChange_ != nullptr) {
    // The view change's fade: out to black over its first half, back in
    // over the rest.
    const int32_t length = viewChange_->length_;
    const int32_t f = viewChange_->frame_;
    const int32_t half = length / 2;
    // The + 1 lets the second half finish at 0 on the last frame: with a length of 10, frame 9 is
    // step 5 of 5. A length of 1 makes half 0, and frame 0 then goes straight to the second
    // branch, so no easing runs over a length of 0.
    const int32_t a = f < half ? Graph::Easing(0, 255, half, f, 0) : Graph::Easing(255, 0, length - half, f - half + 1, 0);
    if (a != 0) {
      g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
      g.SetColor(0, 0, 0);
      g.FillRect(F(screen[0]), F(screen[1]), F(screen[2]), F(screen[3]));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  }
}

}  // namespace game

/*
 * Draws the overlay that lies over the game's forms: the card-reset button with its cost and the
 * pointers that lead the player to a soft key. Draw is the way in; it leaves early when there is
 * nothing to draw over and otherwise wraps drawFront in a guard that gives the font and render
 * rectangle back. drawFront first settles which pointers are due, then draws the button, whose
 * state comes from the bottom form, and last the pointers, animated by frame_. One shared object,
 * built on first request, holds that counter.
 */
#include "game/core/GameFront.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/SurfaceManager.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

std::shared_ptr<GameFront>& instance() {
  static std::shared_ptr<GameFront> front;
  return front;
}

bool hasLabel(const String& label) { return !label.IsNull() && label.Length() > 0; }

bool labelIs(const String& label, const char16_t* text) {
  return !label.IsNull() && label == MyFormBase::LT(String(text));
}

// Only the upper bound is tested, so id must not be negative; a missing set, a null list or an id
// past the end gives null.
orvel::Seb* bank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t id) {
  if (!res || res->seb.IsNull() || id >= res->seb.Length()) return nullptr;
  return res->seb[id].get();
}

}  // namespace

GameFront& GameFront::GetInstance() { return *GetShared(); }

std::shared_ptr<GameFront> GameFront::GetShared() {
  auto& front = instance();
  if (!front) front = std::make_shared<GameFront>();
  return front;
}

void GameFront::ResetForTest() { instance().reset(); }

void GameFront::Draw(orvel::Graphics& g) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  AppData* app = AppData::Current();
  if (manager == nullptr || app == nullptr || !app->save_) return;
  const FormPtr bottom = manager->GetForm(0);
  // The bottom form decides, so a form stacked above the title does not bring the overlay out.
  if (!bottom || bottom->GetId() == AppData::FORMID_BOOT || bottom->GetId() == AppData::FORMID_TITLE) return;
  const auto font = g.GetFont();
  // Runs on an exception too, and clears the rectangle that drawFront sets.
  sys::ScopeGuard restore([&] {
    g.SetFont(font);
    g.ClearRenderRect();
  });
  drawFront(g);
}

// Relies on Draw's checks: app, manager and bottom are used here without a test, while top may be
// null.
void GameFront::drawFront(orvel::Graphics& g) {
  AppData& app = *AppData::Current();
  auto* manager = orvel::FormManagerBase::GetInstance();
  const FormPtr bottom = manager->GetForm(0);
  const FormPtr top = manager->GetTopForm();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const String left = canvas.GetSoftLabelL();
  const String right = canvas.GetSoftLabelR();

  // 1. The pointers of the active touch guides.
  bool leftPointer = false;
  bool rightPointer = false;
  for (int32_t k = 0; k < app.touchGuide_.Length(); ++k) {
    if (app.touchGuide_[k].IsNull() || app.touchGuide_[k].Length() == 0 || app.touchGuide_[k][0] != 1) continue;
    // A guide with no parameters gets -1, which matches neither kind, yet the rental test below
    // still applies to it.
    const int32_t kind =
        k < AppData::TOUCHGUIDE_PARAMS.Length() && AppData::TOUCHGUIDE_PARAMS[k].Length() > 0
            ? AppData::TOUCHGUIDE_PARAMS[k][0]
            : -1;
    if (kind == 0 && labelIs(right, u"メニュー")) rightPointer = true;
    if (kind == 1 && labelIs(left, u"ｺﾏﾝﾄﾞ") && top && top->GetId() == AppData::FORMID_SUB) {
      const auto* sub = dynamic_cast<const SubForm*>(top.get());
      if (sub != nullptr && sub->type_ == SubForm::TYPE_LOST_PLANE) leftPointer = true;
    }
    if (k == TOUCHGUIDE_RENTAL && labelIs(left, u"ﾚﾝﾀﾙ基地")) leftPointer = true;
  }

  // 2. The overlay's bounds, in view units.
  g.SetRenderRect(0, 0, GetWidth(), GetHeight());
  const auto& view = SurfaceManager::view_;
  const auto& pad = SurfaceManager::gpad_;
  // The ratio is a percentage: 150 gives 1.5, and no view counts as 100.
  const float d = (view ? view->GetScaleRatio() : 100.0f) / 100.0f;
  const int32_t viewBottom = view ? view->GetY() + view->GetHeight() : 0;
  g.PushMatrix(orvel::Matrix::Scale(d, d));
  sys::ScopeGuard popScale([&] { g.PopMatrix(); });

  // 3. The card-reset button of the field map and the battle.
  int32_t f = -1;
  if (bottom->GetId() == AppData::FORMID_FIELD) {
    if (const auto* field = dynamic_cast<const FieldForm*>(bottom.get())) f = field->SpecialButtonEnable ? 1 : 0;
  } else if (bottom->GetId() == AppData::FORMID_BATTLE) {
    if (const auto* battle = dynamic_cast<const BattleForm*>(bottom.get())) f = battle->SpecialButtonEnable ? 1 : 0;
  }
  const bool middleKeys = hasLabel(canvas.GetSoftLabel(orvel::Canvas::SOFT_KEY_3)) ||
                          hasLabel(canvas.GetSoftLabel(orvel::Canvas::SOFT_KEY_4));
  orvel::Seb* button = bank(app.resField_, RESFIELD_CARDRESET);
  if (f != -1 && !middleKeys && button != nullptr) {
    const auto bb = button->GetBoundingRect();
    const int32_t cx = GetWidth() / 2;
    const int32_t cy = viewBottom + 2;
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f));
    {
      sys::ScopeGuard popHalf([&] { g.PopMatrix(); });
      app.resField_->DrawSeb(g, static_cast<float>(cx), static_cast<float>(cy), RESFIELD_CARDRESET, f);
      if (view && view->CheckTouch(GameView::ID_CARDRESET)) {
        g.SetRenderMode(orvel::Graphics::OP_ADD, 255, 255);
        app.resField_->DrawSeb(g, static_cast<float>(cx), static_cast<float>(cy), RESFIELD_CARDRESET, f);
        g.SetRenderMode();
      }
    }
    // The matrices scale a drawing about its point but not the point itself, so the offset is
    // multiplied by d by hand: with d 2 and cx 240, q is 318.
    int32_t q = sys::ToInt(d * 39 + static_cast<float>(cx));
    int32_t p = sys::ToInt(d * 18 + static_cast<float>(cy));
    // Both variables read 0 after this call, so q - 3 and p - 2 below count from the new origin.
    g.BeginLocalCoordination(q, p);
    {
      sys::ScopeGuard endLocal([&] { g.EndLocalCoordination(); });
      if (bank(app.resField_, RESFIELD_CARDRESET_COST) != nullptr) {
        app.resField_->DrawSeb(g, static_cast<float>(q), static_cast<float>(p), RESFIELD_CARDRESET_COST, 0);
      }
      g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f));
      sys::ScopeGuard popSmall([&] { g.PopMatrix(); });
      const int32_t cost = app.GetCardResetCost();
      const int32_t medals = app.GetMedal();
      // Having exactly the cost is enough: 5 medals against 5 keep the plain font.
      app.DrawNumImage(g, medals < cost ? FONT_COST_WARN : FONT_COST, cost, static_cast<float>(q - 3),
                       static_cast<float>(p - 2), 0, orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_BOTTOM);
      app.DrawNumImage(g, FONT_COST, medals, static_cast<float>(q + 5), static_cast<float>(p + 1), 0,
                       orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE);
    }
    // A disabled button is drawn but takes no touch. The area repeats the drawing's two scales:
    // with d 2, a box 80 wide stays 80, as 0.5 * 2 is 1.
    if (f == 1) {
      auto option = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY);
      GameView::AddTouch(g, GameView::ID_CARDRESET, GetWidth() / 2 + sys::ToInt(0.5f * d * bb[0]),
                         sys::ToInt(0.5f * d * bb[1]) + viewBottom + 2, sys::ToInt(0.5f * d * bb[2]),
                         sys::ToInt(0.5f * d * bb[3]), 0, option);
    }
  }

  // 4. The pointers, one step down every other 10 frames.
  if (leftPointer || rightPointer) {
    const int32_t y = viewBottom + 15;
    const float bob = d * static_cast<float>((frame_ / 10) % 2);
    const float padRatio = pad ? pad->GetScaleRatio() : 100.0f;
    const float inset = padRatio * 43 / 100;
    if (bank(app.resCom_, RESCOM_POINTER) != nullptr) {
      if (leftPointer) app.resCom_->DrawSeb(g, inset, static_cast<float>(y) + bob, RESCOM_POINTER, 1);
      if (rightPointer) {
        app.resCom_->DrawSeb(g, static_cast<float>(GetWidth()) - inset, static_cast<float>(y) + bob, RESCOM_POINTER,
                             1);
      }
    }
  }

  // 5. One more drawn frame.
  frame_ = frame_ >= 2147483646 ? 0 : frame_ + 1;
}

}  // namespace game

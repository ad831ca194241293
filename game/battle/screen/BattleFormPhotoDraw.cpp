// The photo mode's screens over the still battle: the window with its
// timing gauge, then the shot (the flash, the iris closing and opening),
// and the photograph sliding in with its points, its stamp and its
// caption. The picture of the creature is asked for once the iris has
// shut, once a shot.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/core/ResourceBanks.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

float PF(int32_t v) { return static_cast<float>(v); }

int32_t PhotoGameWidth() { return GameView::GetInstance().GetGameWidth(); }
int32_t PhotoGameHeight() { return GameView::GetInstance().GetGameHeight(); }

constexpr int32_t kGaugeCells = 40;
constexpr int32_t kCellStep = 5;
// The iris's widest radius: it covers the game area but for its corners.
constexpr int32_t kIrisRadius = 180;
// Where the photograph's frame hangs, and its picture inside it.
constexpr int32_t kFrameX = 76;
constexpr int32_t kPictureX = 81;
constexpr int32_t kPictureTop = 5;

// The caption of a shot's rank; empty for a rank that has none.
sys::String RankCaption(int32_t rank) {
  switch (rank) {
    case -1: return GameText::LT(u"撮影に失敗…");
    case 0: return GameText::LT(u"見切れ写真");
    case 1: return GameText::LT(u"手ぶれ写真");
    case 2: return GameText::LT(u"良い写真です!!");
    case 3: return GameText::LT(u"ベストショット!!");
    default: return sys::String(u"");
  }
}

}  // namespace

void BattleForm::drawPhoto(Graphics& g) {
  if (photoMode_ == PHOTOMODE_SHOT) {
    drawPhotoShot(g);
  } else {
    drawPhotoGauge(g);
  }
}

void BattleForm::drawPhotoGauge(Graphics& g) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* window = FindBank(app.resBattle_, AppData::RESBATTLE_PHOTO_WINDOW);
  const auto size = window ? window->GetBoundingRect() : std::array<int32_t, 4>{};
  const int32_t w = size[2];
  const int32_t h = size[3];
  const bool ready = photoMode_ == PHOTOMODE_READY;
  // The window opens over its first five steps.
  const int32_t shownW = ready ? Graph::Easing(0, w, 5, frame_, 0) : w;
  const int32_t shownH = ready ? Graph::Easing(30, h, 5, frame_, 0) : h;
  const int32_t ex = (PhotoGameWidth() - shownW) / 2;
  const int32_t top = VIEW_Y + 40;
  if (window) app.DrawSeb(&g, ex, top, *window, app.resBattle_->img, 0, 1000, 1000, shownW, shownH);
  int32_t cursor = -1;
  if (!ready) {
    cursor = GetPhotoCursor(photoTargetOnKeyTime_ != -1 ? photoTargetOnKeyTime_ : orvel::ClockTime::GetTime());
  }
  // The cells, mirrored: the gauge's last cell on the left, so the lit part
  // grows from the right end as the cursor runs.
  {
    if (ready) g.ClipRect(PF(ex), PF(top), PF(shownW), PF(shownH), true);
    const sys::ScopeGuard unclip([&g, ready] {
      if (ready) g.PopClip();
    });
    for (int32_t j = 0; j < kGaugeCells; ++j) {
      const int32_t cell = kGaugeCells - 1 - j;
      const int32_t v = photoTargetGauge_[static_cast<size_t>(cell)];
      DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_PHOTO_TARGET, cursor >= cell ? v + 10 : v,
                    ex + 8 + kCellStep * j, VIEW_Y + 49);
    }
  }
  g.ClipRect(PF(ex), PF(top), PF(shownW), PF(shownH), true);
  const sys::ScopeGuard unclip([&g] { g.PopClip(); });
  DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_PHOTO_STR, 0, w + (PhotoGameWidth() - w) / 2 - 5,
                h + VIEW_Y + 35, Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_RIGHT);
  // One label under each run of equal cells, at the run's middle.
  for (int32_t j = 0; j < kGaugeCells;) {
    const int32_t v = photoTargetGauge_[static_cast<size_t>(kGaugeCells - 1 - j)];
    int32_t r = 1;
    while (j + r < kGaugeCells && photoTargetGauge_[static_cast<size_t>(kGaugeCells - 1 - j - r)] == v) ++r;
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_PHOTO_NUM, v, ex + kCellStep * j + kCellStep * r / 2 + 7,
                  VIEW_Y + 86, Graphics::ANCHOR_CENTER);
    j += r;
  }
}

void BattleForm::drawPhotoShot(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t f = photoFrame_;
  const int32_t gw = PhotoGameWidth();
  const int32_t gh = PhotoGameHeight();
  // The flash.
  const int32_t flash = Graph::Easing(200, 0, 6, f - 2, -80);
  if (flash > 0) {
    g.SetRenderMode(Graphics::OP_ADD, flash, 255);
    g.SetColor(255, 255, 255);
    g.FillRect(0, 0, PF(gw), PF(gh));
    g.SetRenderMode();
  }
  // The shutter: an iris closing on the screen's middle and opening again,
  // grey outside it.
  if (f <= 9) {
    // The picture is asked for once the iris has shut: at the first repaint
    // from step 5, which two steps a frame may pass over.
    if (f >= 5) requestPhotoImage();
    const int32_t q = f < 5 ? Graph::Easing(kIrisRadius, 0, 5, f, 80) : Graph::Easing(0, kIrisRadius, 5, f - 5, -80);
    g.SetFigureClipBegin(true);
    bool open = true;
    const sys::ScopeGuard clear([&g, &open] {
      if (open) g.SetFigureClipEnd();
      g.ClearFigureClip();
    });
    g.SetColor(0, 0, 0);
    g.FillRect(0, 0, PF(gw), PF(gh));
    g.SetFigureClipMode(false);
    if (q > 0) g.FillArc(PF(gw / 2 - q), PF(gh / 2 - q), PF(2 * q), PF(2 * q), 0, 360);
    g.SetFigureClipEnd();
    open = false;
    const int32_t grey = Graph::Easing(30, 60, kIrisRadius, q, -80);
    g.SetColor(grey, grey, grey);
    g.FillRect(0, 0, PF(gw), PF(gh));
  }
  if (f < 8) return;
  // The photograph in its frame.
  const int32_t y = sys::ToInt(photoY_) + (f == 53 ? 1 : 0);
  app.DrawPhotoFrame(g, kFrameX, y, nullptr, AppData::PHOTO_WIDTH, AppData::PHOTO_HEIGHT);
  if (photoImage_) {
    g.SetRenderMode(Graphics::OP_REPL, Graph::Easing(0, 255, 5, f - 38, 0), 0);
    g.PushMatrix(orvel::Matrix::Translate(PF(kPictureX), PF(y + kPictureTop)).PreScale(0.5f, 0.5f));
    const sys::ScopeGuard unscale([&g] {
      g.PopMatrix();
      g.SetRenderMode();
    });
    g.DrawImage(photoImage_, 0, 0);
  }
  const auto& fighter = photoUnit_ ? photoUnit_->fighter_ : nullptr;
  const auto& creature = fighter ? fighter->creature_ : nullptr;
  const int32_t point = creature ? creature->photoPoint_ : 0;
  const int32_t max = creature ? creature->GetPhotoPointMax() : 0;
  app.DrawPhotoGauge(g, kPictureX, y + 86, 55, point, max, 0);
  // The points earned slide in from the left.
  if (f >= 54 && photoPointAddMax_ > 0) {
    app.DrawNumImage(g, AppData::RESCOM_PHOTO_NUM, sys::String(u":"), photoPointAddMax_, sys::String(u""),
                     PF(137 - Graph::Easing(20, 0, 5, f - 53, 80)), PF(y + 84), 0, 0);
  }
  // The stamp comes down from three times its size to two thirds.
  if (f >= 48) {
    const float s = Graph::Easing(3.0f, 0.67f, 5.0f, static_cast<float>(f - 48), -80.0f);
    const bool hit = photoRank_ >= 0;
    const int32_t sx = hit ? 88 : 119;
    const int32_t sy = y + (hit ? 73 : 43);
    // A sprite's matrix acts about the place it is drawn at.
    g.PushMatrix(orvel::Matrix::Scale(s, s));
    const sys::ScopeGuard unscale([&g] { g.PopMatrix(); });
    if (hit) {
      DrawFoundBank(g, app.resCom_, AppData::RESCOM_PHOTO_RANK, photoRank_, sx, sy);
    } else {
      DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_PHOTO_NG, 0, sx, sy);
    }
  }
  if (!photoFin_) return;
  const bool complete = !MyConfig::LTCHECK && creature && point >= max;
  const sys::String caption = complete ? GameText::LT(u"偵察完了!!") : RankCaption(photoRank_);
  g.PushFont(8);
  g.DrawString(caption, 120, PF(y + 105), Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_CENTER,
               Graphics::GetColorOfRGB(60, 100, 200));
  g.PopFont();
  drawPushMark(g, 159, y + 105);
  // A touch anywhere closes the result as the select key does.
  GameView::AddTouch(GameView::ID_DLGCMD, 0);
}

void BattleForm::requestPhotoImage() {
  if (photoShot_) return;
  photoShot_ = std::make_shared<bool>(true);
  const auto& fighter = photoUnit_ ? photoUnit_->fighter_ : nullptr;
  const std::shared_ptr<CreatureData> creature = fighter ? fighter->creature_ : nullptr;
  const std::shared_ptr<StageData> stage = field_ ? field_->stage_ : nullptr;
  if (!creature || !stage) return;
  const int32_t rank = photoRank_;
  const std::weak_ptr<bool> shot = photoShot_;
  auto make = [this, shot, creature, stage, rank] {
    if (!shot.lock()) return;
    photoImage_ = AppData::GetInstance().MakePhoto(creature, stage, rank);
  };
  // Without an application's update queue the picture is made at once.
  if (orvel::IApplication* application = orvel::IApplication::GetCurrentApp()) {
    application->RunOnUpdate(std::move(make));
  } else {
    make();
  }
}

void BattleForm::drawPushMark(Graphics& g, int32_t x, int32_t y) {
  AppData& app = AppData::GetInstance();
  const int32_t frames = BankFrames(app.resCom_, AppData::RESCOM_PUSH);
  DrawFoundBank(g, app.resCom_, AppData::RESCOM_PUSH, frames > 0 ? sys::Mod(loopCounter_, frames) : 0, x, y);
}

}  // namespace game

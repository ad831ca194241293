// The title's scene: the scrolling landscape of the title pack, the
// demonstration flight of one aircraft (an approach far away, then a fly-by
// that the camera follows) and the logo that drops in with the fly-by.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "framework/app/TouchOption.h"
#include "framework/service/OrvelBase.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

// The parallax percentage of layer k.
int32_t Parallax(int32_t k) { return Graph::Easing(1, 100, 60, k, -20); }

// Gives null for a missing pack, an id outside its table or an empty slot, so callers test one
// pointer. The pointer is borrowed: it is good only while resTitle_ keeps the pack.
orvel::Seb* TitleBank(int32_t id) {
  const auto& pack = AppData::GetInstance().resTitle_;
  if (!pack || pack->seb.IsNull() || id < 0 || id >= pack->seb.Length()) return nullptr;
  return pack->seb[id].get();
}

// Bank id of the title pack at (x, y); a pack without it draws nothing.
void DrawTitle(Graphics& g, float x, float y, int32_t id, int32_t frame) {
  if (!TitleBank(id)) return;
  AppData::GetInstance().resTitle_->DrawSeb(g, x, y, id, frame);
}

// The bank is tested before the matrix is pushed, so a pack without it leaves the matrix stack as
// it was.
void DrawTitleScaled(Graphics& g, float x, float y, int32_t id, int32_t frame, float scale) {
  if (!TitleBank(id)) return;
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  DrawTitle(g, x, y, id, frame);
  g.PopMatrix();
}

}  // namespace

bool TitleForm::IsDebugTime() { return orvel::Config::DEBUG.load(); }

void TitleForm::GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) {
  GameView& view = GameView::GetInstance();
  width = view.GetGameWidth();
  height = view.GetGameHeight();
  format = 3;
  filterMode = 0;
}

// The remainder keeps the sign of x, so a positive one is moved a period left to cover the left
// edge. With x 50 and w 44, at is 6, then -38, and the copies stand at -38, 6, 50 and so on to
// 226. A w of 0 or less is refused because the loop would never advance.
void TitleForm::DrawRepeat(Graphics& g, int32_t seb, int32_t x, int32_t y, int32_t w, int32_t frame) {
  if (w <= 0) return;
  int32_t at = x % w;
  if (at > 0) at -= w;
  for (; at < 240; at += w) DrawTitle(g, static_cast<float>(at), static_cast<float>(y), seb, frame);
}

void TitleForm::loadTitlePack() {
  AppData& app = AppData::GetInstance();
  if (app.resTitle_) return;
  try {
    auto pack = std::make_shared<orvel::ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(AppData::RS_RESOURCE, AppData::RSRES_TITLE, 3);
    // The pack is stored only after Load has returned, so a load that throws leaves resTitle_
    // null, which TitleBank answers with null.
    app.resTitle_ = pack;
  } catch (const std::exception& e) {
    // Without its pack the title shows its menu over a plain background.
    if (orvel::Config::PRINT) orvel::Log::Info(String(u"TitleForm.Init"), e);
  }
}

// Resets the flight and empties AppData's shared fighter, aircraft and salvage lists before
// filling them for the title. It may return with fighter_ null; updateDemo then still runs its
// phases, so the logo appears all the same.
void TitleForm::initDemo() {
  AppData& app = AppData::GetInstance();
  camX_ = 0;
  mode_ = 0;
  titleFrame_ = 0;
  logoY_ = LOGO_NONE;
  fighter_.reset();
  app.fighters_.clear();
  app.airplanes_.clear();
  app.salvageAirplanes_.clear();
  // The pilot: one of the characters of type 1, without emblems.
  std::vector<std::shared_ptr<Character>> pilots;
  if (!app.characters_.IsNull()) {
    for (const auto& chara : app.characters_) {
      if (!chara || chara->type_ != 1) continue;
      // The emblems are cleared on the shared character objects themselves, for every pilot of
      // type 1 and not just for the one drawn below.
      chara->bodyEmbelm_ = -1;
      chara->wingEmbelm_ = -1;
      pilots.push_back(chara);
    }
  }
  std::shared_ptr<Character> pilot;
  // The index is drawn only from a list that has entries; with no candidates pilot stays null and
  // is handed to the fighter like that.
  if (!pilots.empty()) pilot = pilots[static_cast<size_t>(Util::Random(static_cast<int32_t>(pilots.size())))];
  if (app.airplaneData_.IsNull() || app.airplaneData_.Length() <= DEMO_AIRPLANE || !app.airplaneData_[DEMO_AIRPLANE]) {
    return;  // data without the demonstration aircraft: the landscape alone
  }
  const auto& model = app.airplaneData_[DEMO_AIRPLANE];
  model->NewGame();
  auto plane = std::make_shared<Airplane>(model);
  app.airplanes_.push_back(plane);
  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_FLY, plane, 1, pilot, 0, 100, 100, false, Fighter::DIR_RIGHT);
  fighter->SetPosition(60, 0, 0);
  fighter->SetVapour(true);
  app.fighters_.push_back(fighter);
  fighter_ = fighter;
  app.UpdateAirplaneImages(app.fighters_, true);
}

// Needs the form to be owned by a shared_ptr already: before that weak_from_this is empty and the
// callback would return false each time.
void TitleForm::makeOffscreen() {
  if (offscreen_) offscreen_->Dispose();
  offscreen_.reset();
  // The form owns the offscreen and the offscreen's callback refers to the form; a strong pointer
  // here would make a cycle that keeps both alive.
  std::weak_ptr<TitleForm> self = weak_from_this();
  try {
    offscreen_ = orvel::Offscreen::CreateOffscreen(
        [self](Graphics& g, orvel::Offscreen& o) {
          const auto form = self.lock();
          return form ? form->DynamicRender(g, &o) : false;
        },
        nullptr, [](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutMethod(w, h, f, m); }, 0, 1);
  } catch (const std::exception& e) {
    // Without an offscreen the background is drawn straight into the view.
    if (orvel::Config::PRINT) orvel::Log::Info(String(u"TitleForm.Init"), e);
    offscreen_.reset();
  }
}

// Mode 0 is the far approach, mode 1 the fly-by. titleFrame_ is set back to 0 here but not counted
// up here, so the caller must advance it and pass firstOfPhase once per phase, or the aircraft
// keeps the last phase's scale, place and speed.
void TitleForm::updateDemo(bool firstOfPhase) {
  AppData& app = AppData::GetInstance();
  Fighter* f = fighter_.get();
  if (mode_ == 0) {
    if (firstOfPhase && f) {
      f->scale_ = 20;
      f->SetPosition(260, 0, 100);
      f->SetDirection(Fighter::DIR_LEFT);
      f->speed_ = 5;
    }
    if (f) {
      const int32_t base = f->GetBaseRotate();
      f->rotate_ = static_cast<float>(Graph::Easing(base - 25, base + 45, 40, titleFrame_, -80));
    }
    // The approach ends at frame 65 at the earliest, when the jingle is over, and at frame 75
    // whatever the music does. The fly-by's start values are set on the next update, not in this
    // one.
    if (titleFrame_ > 74 || (titleFrame_ > 64 && IsPlaneGo())) {
      mode_ = 1;
      titleFrame_ = 0;
    }
  } else {
    if (firstOfPhase && f) {
      f->scale_ = 100;
      f->SetPosition(-100, 0, 320);
      f->SetDirection(Fighter::DIR_RIGHT);
      f->speed_ = 30;
      f->shadow_ = true;
    }
    if (f) {
      const int32_t base = f->GetBaseRotate();
      f->rotate_ = static_cast<float>(Graph::Easing(base + 40, base, 43, titleFrame_, 80));
    }
    // Frames 8 to 32 pass the steps 1 to 25 to the easing that drops the logo in. From frame 33 on
    // its result is replaced below.
    if (titleFrame_ >= 8) logoY_ = Graph::Easing(-150, 20, 25, titleFrame_ - 7, 90);
    if (titleFrame_ >= 33) {
      // The logo sways between 15 and 25 with a period of 120 frames. At frame 33 the angle is 3
      // degrees, which gives 20.26 and rounds to 20, so the sway starts from the drop's target
      // without a jump.
      logoY_ = static_cast<int32_t>(std::lround(SinDeg((titleFrame_ * 3 - 96) % 360) * 5 + 20));
    }
    // Starts at 5 degrees on frame 41 and repeats every 72 frames; the steps of one full period
    // cancel out, so the aircraft bobs without drifting in height.
    if (titleFrame_ >= 41 && f) f->AddH(static_cast<float>(SinDeg((titleFrame_ * 5 - 200) % 360) * 0.5));
  }
  // Stands after the phase and logo steps so that both go on without an aircraft; only the flight
  // and the camera are skipped.
  if (!f) return;
  f->Update();
  app.UpdateVapour();
  // The camera stays put during the approach, where the scale is 20. In the fly-by it closes half
  // the gap per update and never moves back: with the aircraft at 320 and camX_ 0, the gap of 200
  // moves it to 100. The aim is to hold the aircraft 120 pixels from the left edge.
  if (f->scale_ >= 100 && camX_ < f->x_ - 120) camX_ += (f->x_ - 120 - camX_) / 2;
}

// Runs either as the offscreen's callback or straight from drawBackground, so it must paint the
// same picture with offscreen null. Drawing order is depth: sky, ground, layers, shadow.
bool TitleForm::DynamicRender(Graphics& g, orvel::Offscreen* offscreen) {
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  // 64 bits, because the products of the loop count, the layer factors and the percentages below
  // can outgrow 32.
  const int64_t c = -static_cast<int64_t>(sys::ToInt(camX_));
  const int64_t loop = loopCounter_;
  if (offscreen) offscreen->Clear(0, 0, 0, 255);
  g.SetColor(0, 0, 0);
  g.FillRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h - 60));
  // The sky: repeated across, stretched to the view's height.
  if (orvel::Seb* sky = TitleBank(BANK_SKY)) {
    const auto r = sky->GetBoundingRect(0);
    // An empty box would make the loop below endless (width 0) or divide by zero (height 0).
    if (r[2] > 0 && r[3] > 0) {
      const float sy = static_cast<float>(h) / static_cast<float>(r[3]);
      // A local matrix scales about the point a bank is drawn at: that point
      // is placed so that the frame's bounding box spans the view.
      for (int32_t x = 0; x < w; x += r[2]) {
        g.PushMatrix(orvel::Matrix::Scale(1.0f, sy, 0, 0));
        // With a box top of -10 and sy 2, the bank is drawn at y 20 and its scaled top lands on 0.
        DrawTitle(g, static_cast<float>(x - r[0]), -static_cast<float>(r[1]) * sy, BANK_SKY, 0);
        g.PopMatrix();
      }
    }
  }
  // The ground: one-pixel rows of bank 5, each row moving at its own pace.
  if (orvel::Seb* ground = TitleBank(BANK_GROUND)) {
    const IntArray sprite = ground->GetSpriteLocal(0, 0);
    const auto image = sprite.IsNull() ? nullptr : ground->GetImage(sprite[orvel::Seb::SP_TEX_ID]);
    if (image) {
      const int32_t rows = sprite[orvel::Seb::SP_H];
      for (int32_t r = 0; r < rows; ++r) {
        // At 50 percent and camX_ 100 the row's offset is -50, which the remainder brings to -6;
        // copies then run from -6 in steps of 44 past x 240.
        int64_t x = -static_cast<int64_t>(Parallax(r) * static_cast<double>(camX_) / 100.0);
        x %= GROUND_TILE;
        if (x > 0) x -= GROUND_TILE;
        for (; x < 240; x += GROUND_TILE) {
          g.DrawImage(image, static_cast<float>(x), static_cast<float>(h - 60 + r), sprite[orvel::Seb::SP_U],
                      sprite[orvel::Seb::SP_V] + r, GROUND_TILE, 1);
        }
      }
    }
  }
  // The layers, far to near.
  const auto at = [](int64_t x) { return static_cast<float>(static_cast<int32_t>(x)); };
  // Falls from 120 at the start to just above -130, then wraps to 370. For camX_ 20000 the sum is
  // -100 - 250 + 370 = 20.
  const double far = std::fmod(static_cast<double>(c) * 0.5 / 100.0 - 250.0, 500.0) + 370.0;
  DrawTitle(g, static_cast<float>(sys::ToInt(far)), static_cast<float>(h - 60), 3, 0);
  DrawTitle(g, at((c * Parallax(1) / 100 - 250) % 500 + 310), static_cast<float>(h - 59), 4, 0);
  // This layer drifts left and the next one right with the loop count, even while the camera
  // rests. Neither has a remainder, so unlike the two above they are not brought back.
  DrawTitle(g, at(Parallax(5) * (c - loop * 3) / 100 + 140), static_cast<float>(h - 55), 6, (frame_ / 10) % 2);
  DrawTitle(g, at(Parallax(10) * (c + loop / 2) / 100 + 60), static_cast<float>(h - 50), 9, (frame_ / 14) % 2);
  const auto bob = static_cast<int32_t>(std::lround(2 * SinDeg(static_cast<double>(frame_) * 10.0)));
  DrawTitle(g, at(c * Parallax(12) / 100 + 220), static_cast<float>(h - 88 - bob), 10, 0);
  const int32_t f11 = (frame_ / 4) % 2;
  DrawTitle(g, at(Parallax(13) * (c + loop * 50) / 100 - 1100), static_cast<float>(h - 107 + f11), 11, f11);
  // The aircraft's shadow while it flies low in front.
  if (fighter_ && fighter_->scale_ >= 100 && fighter_->h_ <= 80 && TitleBank(BANK_SHADOW)) {
    // Easing steps count from height 50 to 80; lower heights give negative steps, and the clamp
    // keeps both blend factors within 0 to 255.
    const int32_t alpha = std::clamp(Graph::Easing(255, 0, 30, sys::ToInt(fighter_->h_) - 50, 0), 0, 255);
    const auto rect = fighter_->GetRenderRect();
    const int32_t x = sys::ToInt(fighter_->x_ - camX_) + rect[2] * 5 / 100 - rect[0];
    g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
    DrawTitle(g, static_cast<float>(x), static_cast<float>(h - 26), BANK_SHADOW, frame_ % 2);
    // The render mode stays set on g, so it is put back for whatever is drawn next.
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
  return true;
}

void TitleForm::drawBackground(Graphics& g) {
  GameView& view = GameView::GetInstance();
  const auto w = static_cast<float>(view.GetGameWidth());
  const auto h = static_cast<float>(view.GetGameHeight());
  g.SetColor(0, 0, 0);
  g.FillRect(0.0f, 0.0f, w, h);
  const auto image = offscreen_ && !offscreen_->IsDisposed() && !offscreen_->IsEmpty() ? offscreen_->Image() : nullptr;
  if (image) {
    // The picture fills the view's part of the texture, whose standard size
    // is set only above density 1: the source is the view in the image's
    // own units.
    g.DrawScaledImage(image, 0.0f, 0.0f, w, h, 0, 0, view.GetGameWidth(), view.GetGameHeight());
  } else {
    DynamicRender(g, nullptr);
  }
}

void TitleForm::drawScene(Graphics& g) {
  if (!fighter_) return;
  AppData& app = AppData::GetInstance();
  const int32_t h = GameView::GetInstance().GetGameHeight();
  try {
    app.ClearZSortObjects();
    // Cut to whole pixels the same way as the landscape's offset, so aircraft and ground shift
    // together.
    const int32_t ofsX = -sys::ToInt(camX_);
    fighter_->Render(ofsX, h - 28);
    app.RenderVapour(nullptr, ofsX, h - 28);
    app.Zsort(AppData::ZLIST_NORMAL);
    app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  } catch (const std::exception&) {
    // A model the data cannot draw leaves the scene without it.
  }
  // Also reached after an exception, so that no half-built draw list is left in AppData's shared
  // lists for the next user.
  app.ClearZSortObjects();
}

void TitleForm::drawLogo(Graphics& g) {
  if (logoY_ == LOGO_NONE) return;
  const int32_t h = GameView::GetInstance().GetGameHeight();
  // Scale and vertical shift follow the view's height: 230 is step 0 and 280 is step 50 of both
  // easings.
  const float s = Graph::Easing(0.4f, 0.5f, 50.0f, static_cast<float>(h - 230), 0.0f);
  const int32_t a = Graph::Easing(-15, 0, 50, h - 230, 0);
  const int32_t y = a + logoY_;
  DrawTitleScaled(g, 120.0f, static_cast<float>(y), BANK_LOGO, 0, s);
  if (orvel::Language::Japanese()) return;
  const String code = orvel::Language::GetLanguageCode();
  if (String::IsNullOrEmpty(code) || code == String(u"en-US") || code.StartsWith(u"*")) return;
  const String text = LT(TEAM_NAME);
  g.PushFont(10);
  const auto& font = g.GetFont();
  const int32_t tw = font ? font->StringWidth(text) : 0;
  const int32_t fh = font ? font->GetHeight() : 10;
  // The strip is at least 82 wide. A text of 120 gives 122, so the strip runs from x 58 to 180.
  const int32_t bw = std::max(tw, 80) + 2;
  const float top = static_cast<float>(y + 152) - 0.5f;
  g.SetColor(0, 0, 0, 96);
  g.FillRect(static_cast<float>(119 - bw / 2), top, static_cast<float>(bw), static_cast<float>(fh + 1));
  g.SetColor(255, 255, 255);
  g.DrawString(text, 120.0f, top, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  g.PopFont();
}

void TitleForm::drawRandomFriend(Graphics& g) {
  const AppData& app = AppData::GetInstance();
  if (!app.sysSave_ || app.sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] != -1) return;
  MyFriend& friends = MyFriend::GetInstance();
  if (!friends.ExistRandomFriend() || !friends.CheckRegistFriend()) return;
  int32_t starts = 0;
  try {
    starts = orvel::OrvelBase::GetInstance().GetStartCount();
  } catch (const std::exception&) {
    return;  // no service client: no card
  }
  if (starts < 2) return;
  const auto card = FriendForm::DrawRandomFriend(g, GameView::GetInstance().GetGameWidth() / 2, 15);
  // Without a drawn card no touch area is added; otherwise the area takes the rectangle the
  // drawing returned, so the two match.
  if (!card) return;
  auto option = orvel::TouchOption::Create();
  option->Margin(31, 31, 18, 0);
  GameView::AddTouch(g, GameView::ID_DLGCMD, (*card)[0], (*card)[1], (*card)[2], (*card)[3], TOUCH_RANDOM_FRIEND,
                     option);
}

}  // namespace game

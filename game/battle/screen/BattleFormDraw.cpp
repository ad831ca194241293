// The battle screen's frame: the encounter's mosaic, the offscreens of the
// two sides and of the whole screen, the command phase drawn into the
// whole-screen offscreen, and the overlays of the immediate pass.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

int32_t GameWidth() { return GameView::GetInstance().GetGameWidth(); }
int32_t GameHeight() { return GameView::GetInstance().GetGameHeight(); }

// The area filled black at strength a over what is there.
void Darken(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t a) {
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  g.SetColor(0, 0, 0);
  g.FillRect(F(x), F(y), F(w), F(h));
  // The render mode stays set on the Graphics, so it is put back for whatever draws next.
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
}

// The offscreen's picture while it holds one.
std::shared_ptr<orvel::Image> Picture(const std::shared_ptr<orvel::Offscreen>& o) {
  // Gives null before the first render and after disposal, so callers need a fallback or must skip
  // the picture.
  return o && !o->IsDisposed() && !o->IsEmpty() ? o->Image() : nullptr;
}

}  // namespace

// Restarts the notice from its first frame. A null text is how drawNotice and _draw know that
// there is none.
void BattleForm::SetNoticeMessage(const sys::String& text, bool warn) {
  noticeFrame_ = 0;
  noticeText_ = text;
  noticeWarn_ = warn;
}

void BattleForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  // errFunc_ and errLine_ record how far drawing got. errFunc_ returns to -1 only when the whole
  // method completes, so an exception leaves its value standing.
  errFunc_ = 2;
  errLine_ = 0;
  UpdateScreenSize();
  {
    // Runs only when the block is left by an exception. The inner braces limit it to the drawing
    // of the picture; the counters and the fade below are outside it.
    const sys::ScopeFailGuard logLine([this] {
      if (orvel::Config::PRINT) orvel::Log::Println(u"errLine=" + orvel::JInteger::ToString(errLine_));
    });
    if (state_ == STATE_ENCOUNT) {
      drawEncount(g);
    } else {
      _draw(g);
    }
  }
  AppData& app = AppData::GetInstance();
  // These effects are counted per drawn frame and after the picture, so their first frame is shown
  // before it is counted. A shake lasts 5 frames at scale 0 and 10 at other scales.
  for (const auto& fighter : app.fighters_) {
    if (!fighter) continue;
    if (fighter->silhouette_ && ++fighter->silhouetteFrame_ >= fighter->silhouetteLength_) {
      fighter->silhouette_ = false;
    }
    if (fighter->shake_ && ++fighter->shakeFrame_ >= (fighter->shakeScale_ == 0 ? 5 : 10)) fighter->shake_ = false;
  }
  // -1 means no fade. Type 1 darkens to black over 20 frames, and other types clear from black. It
  // comes last so that it covers everything drawn before.
  if (fadeType_ != -1) {
    const int32_t ratio = fadeType_ == 1 ? Graph::Easing(0, 255, 20, fadeFrame_, 0)
                                         : Graph::Easing(255, 0, 20, fadeFrame_, 0);
    if (ratio != 0) Darken(g, 0, 0, GameWidth(), GameHeight(), ratio);
  }
  errFunc_ = -1;
}

void BattleForm::drawEncount(Graphics& g) {
  const AppData& app = AppData::GetInstance();
  const int32_t f = battleFrame_;
  // The mosaic hides the change of scene: the first 8 of its 16 frames take their colours from the
  // old screen, the rest from the buffered picture.
  const auto& source = f < 8 ? app.imgOffScreen_ : imgBuffer_;
  if (!source) return;
  const int32_t pw = source->GetWidth();
  const int32_t ph = source->GetHeight();
  if (pw <= 0 || ph <= 0) return;
  // Squares that grow from 3 to 60 points and shrink back, each the colour
  // of the picture's pixel at its middle.
  const int32_t b = std::max(1, Util::Easing2(3, 60, 16, f, 0));
  const int32_t w = GameWidth();
  const int32_t h = GameHeight();
  // The bound reaches past the edge so that a partly visible last square is drawn too. At times
  // this adds a row or column that lies wholly off the screen.
  for (int32_t y = 0; y < b - 1 + h; y += b) {
    for (int32_t x = 0; x < b - 1 + w; x += b) {
      // A square at the edge can have its middle outside the picture, so the sample is held to the
      // last pixel. With a picture 240 wide and squares of 60, the one at x 240 would read 270 and
      // reads 239.
      const int32_t rgb = source->GetRGBPixel(std::min(b / 2 + x, pw - 1), std::min(b / 2 + y, ph - 1));
      // Sets the top byte, so the square is opaque whatever the pixel brought along.
      g.SetColor(static_cast<int32_t>(0xFF000000u) | rgb);
      g.FillRect(F(x), F(y), F(b), F(b));
    }
  }
}

// Puts the whole-screen offscreen on the screen and adds what belongs only to the immediate pass.
// While that offscreen holds no picture, the views are drawn directly instead.
void BattleForm::_draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  errLine_ = 1;
  const auto whole = Picture(offscreen_);
  if (state_ == STATE_BATTLE) {
    if (whole) {
      g.DrawImage(whole, 0.0f, 0.0f, 0, 0, GameWidth(), GameHeight());
    } else {
      DrawViewport(g);
    }
    // The battle state ends here, so the previews, buttons and touch areas below belong to the
    // other states.
    return;
  }
  if (whole) {
    g.DrawImage(whole, 0.0f, 0.0f, 0, 0, GameWidth(), GameHeight());
    app.DrawAuraGauge(g, VIEW_X, VIEW_Y, false);
    app.DrawTurn(g, VIEW_X, VIEW_Y + 10);
  } else {
    g.SetColor(0, 0, 0);
    g.FillRect(0.0f, 0.0f, F(GameWidth()), F(GameHeight()));
    RenderViewport(g, commandView_[1], VIEW_X, VIEW_Y, false);
  }
  // The rest adds overlays and touch areas, which only a GUI pass may do. Other targets get just
  // the picture.
  if (!g.IsGUI()) return;
  errLine_ = 2;
  if (state_ != STATE_PHOTO) drawTargetPreview(g);
  drawCameraButton(g);
  // Layer 2 of the panels goes here, over the finished picture. Their base and contents are
  // already in the offscreen, from drawCommandPhase.
  drawStatusBoxes(g, 2);
  if (cmdBox_ != nullptr) {
    cmdBox_->DrawDelay(g);
    cmdBox_->AddTouch(g, 0, 0);
  }
  if (state_ != STATE_PHOTO) drawTargetRanges(g);
  if (!noticeText_.IsNull()) GameView::AddTouch(GameView::ID_DLGCMD, 0);
  if (state_ == STATE_PHOTO) drawPhoto(g);
}

// --- offscreens ---

void BattleForm::GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  width = GameWidth();
  height = GameHeight();
  // This picture needs alpha because DynamicRender clears it to transparent first. The two sides
  // are drawn as opaque RGB24.
  format = static_cast<int32_t>(orvel::Image::Format::ARGB32);
  filterMode = 0;
}

void BattleForm::GetLayoutEnemy(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  width = BORDERRIGHT_WIDTH;
  height = VIEW_H;
  format = static_cast<int32_t>(orvel::Image::Format::RGB24);
  filterMode = 0;
}

// The picture is as wide as the x of the player side's right edge, because drawCommandPhase uses
// that same x as its texture coordinate.
void BattleForm::GetLayoutLeft(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  width = FRIENDVIEW_RIGHT;
  height = VIEW_H;
  format = static_cast<int32_t>(orvel::Image::Format::RGB24);
  filterMode = 0;
}

// The old offscreens go first, so the method can be called again without leaving any behind.
void BattleForm::CreateOffscreens() {
  DisposeOffscreens(false);
  // The sides render first (order -1), so the whole screen shows this
  // frame's pictures of them. Only these fields hold the offscreens and
  // Finish disposes them, so their callbacks never outlive the form.
  offEnemy_ = orvel::Offscreen::CreateOffscreen(
      [this](Graphics& g, orvel::Offscreen& o) { return DynamicRenderEnemy(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutEnemy(w, h, f, m); }, -1, 1);
  offLeft_ = orvel::Offscreen::CreateOffscreen(
      [this](Graphics& g, orvel::Offscreen& o) { return DynamicRenderLeft(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutLeft(w, h, f, m); }, -1, 1);
  offscreen_ = orvel::Offscreen::CreateOffscreen(
      [this](Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutMethod(w, h, f, m); }, 0, 1);
}

void BattleForm::DisposeOffscreens(bool sidesOnly) {
  // The list holds the addresses of the fields, so the reset empties the members themselves and
  // the whole-screen one can be told apart by its address.
  for (auto* o : {&offEnemy_, &offLeft_, &offscreen_}) {
    if (sidesOnly && o == &offscreen_) continue;
    if (*o) (*o)->Dispose();
    o->reset();
  }
}

// Draws the setup screen once into the given target and then the panels' layer 0 over it. It
// reports true even after an exception, so a partly drawn picture is still used.
bool BattleForm::DrawSetupPicture(Graphics& g) {
  try {
    _draw(g);
    for (const auto& box : AppData::GetInstance().statusBox_) {
      if (box) box->Draw(g, 0, 0, 0, false, -1, false);
    }
  } catch (const std::exception&) {
    // The encounter shows whatever the picture got.
  }
  return true;
}

bool BattleForm::DynamicRenderLeft(Graphics& g, orvel::Offscreen& offscreen) {
  if (state_ == STATE_BATTLE || state_ == STATE_PHOTO) return false;
  // An inactive form renders this side only while there is no picture yet; after that the last one
  // is kept.
  if (!offscreen.IsEmpty() && !IsActive()) return false;
  RenderViewport(g, commandView_[0], 0, 0, false);
  return true;
}

// Renders the enemy side into its own picture: the view first, then the units, effects and
// balloons, collected in depth lists and drawn at the end. It skips rendering under the same
// conditions as the player's side.
bool BattleForm::DynamicRenderEnemy(Graphics& g, orvel::Offscreen& offscreen) {
  if (state_ == STATE_BATTLE || state_ == STATE_PHOTO) return false;
  if (!offscreen.IsEmpty() && !IsActive()) return false;
  AppData& app = AppData::GetInstance();
  const auto& view = commandView_[1];
  RenderViewport(g, view, 0, 0, false);
  // Turns screen positions into positions in this narrower picture, whose left edge lies at
  // GameWidth() - BORDERRIGHT_WIDTH. With a screen 240 wide, a side 100 wide and the camera at 0,
  // ox is -140, so a unit at 200 lands at 60.
  const int32_t ox = BORDERRIGHT_WIDTH - GameWidth() + static_cast<int32_t>(0 - (view ? view->GetCamera()[0] : 0));
  const int32_t oy = -VIEW_Y;
  // Emptied before the units render, so that entries left by another pass do not show up here.
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  for (int32_t i = 0; enemy && i < 4 && static_cast<size_t>(i) < enemy->units_.size(); ++i) {
    const auto& u = enemy->units_[static_cast<size_t>(i)];
    if (!u || state_ == STATE_ENCOUNT) continue;
    const auto fighter = GetRenderFighter(u);
    if (!fighter) continue;
    Fighter& f = *fighter;
    const int32_t alpha = f.alpha_;
    // Puts the alpha back on every way out of this turn of the loop. The fade and the crash copy
    // below change it only for this drawing.
    const sys::ScopeGuard restoreAlpha([&f, alpha] { f.alpha_ = alpha; });
    if (state_ == STATE_REINFORCE) {
      for (const auto& entry : reinforseStandUnits_) {
        // An entry holds the unit's slot and its frame; the arriving unit fades in over 10 frames.
        if (entry[0] == i) f.alpha_ = Graph::Easing(0, 255, 10, entry[1], 0);
      }
    }
    if (const auto p = GetBattleMapUnitPosition(u)) {
      f.SetPosition(F((*p)[0]), F((*p)[1]), F((*p)[2]));
      // Set for this one render and cleared right after it, since other methods draw the same
      // fighter.
      f.shadowMode_ = 1;
      const auto& own = u->fighter_;
      // The drawn fighter may be a different object from the unit's own. When the own one is
      // crashing, its look is copied over, or the crash would not show here. This also replaces
      // the alpha of a reinforcement's fade.
      if (own && own.get() != &f && own->state_ == Fighter::STATE_CRASH) {
        f.silhouette_ = own->silhouette_;
        f.silhouetteColor_ = own->silhouetteColor_;
        f.silhouetteFrame_ = own->silhouetteFrame_;
        f.silhouetteLength_ = own->silhouetteLength_;
        f.silhouetteAlpha_ = own->silhouetteAlpha_;
        f.silhouetteBlend_ = own->silhouetteBlend_;
        f.alpha_ = own->alpha_;
        f.visible_ = own->visible_;
      }
      if (f.alpha_ > 0) f.Render(ox, oy);
      f.shadowMode_ = 0;
    }
    const auto b = f.GetFukidashiPosition();
    // A balloon set on the unit comes before the enchant balloon, which appears only in the idle
    // and command states.
    if (u->fukidashiNo_ != -1 && u->fukidashiPosition_ == FieldUnit::FUKIPOS_FIGHTER && f.visible_) {
      app.InsertGameObject(AppData::ZLIST_FUKIDASHI, AppData::GOBJTYPE_FUKIDASHI, 4, f.GetFrontDepth() + 700, 0,
                           u->fukidashiNo_, ox + b[0], b[1] - VIEW_Y - b[2], 0, u->fukidashiTime_);
    } else if ((state_ == STATE_IDLE || state_ == STATE_COMMAND) && u->fighter_) {
      Fighter& own = *u->fighter_;
      own.UpdateEnchantFukidashi();
      if (!own.enchants_.empty()) {
        const auto& list = app.fighters_;
        const auto it = std::find(list.begin(), list.end(), fighter);
        // The object carries the fighter's index in app.fighters_, or -1 when it is not in that
        // list.
        const int32_t id = it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
        // The easing term starts 5 points low and runs to 0 over 5 frames, so the balloon rises
        // into place. The slide frame is halved, so its picture changes on every second count.
        app.InsertGameObject(AppData::ZLIST_FUKIDASHI, AppData::GOBJTYPE_ENCHANT, id, f.GetFrontDepth() + 700, -1,
                             own.enchantSlideFrame_ / 2, ox + b[0],
                             b[1] + Graph::Easing(5, 0, 5, own.enchantFrame_, 80) - VIEW_Y - b[2] + 4);
      }
    }
  }
  app.RenderEffectObjects(view, ox, oy);
  app.DrawEffect3D(view, ox, oy);
  // The balloons have a list of their own, drawn second, so they cover all units and effects
  // whatever their depth.
  for (const int32_t list : {AppData::ZLIST_NORMAL, AppData::ZLIST_FUKIDASHI}) {
    app.Zsort(list);
    app.DrawZSortObjects(g, list, false);
  }
  return true;
}

// Composes the whole-screen picture for the current state. It draws nothing in the photo state or
// while one of the side offscreens is missing.
bool BattleForm::DynamicRender(Graphics& g, orvel::Offscreen& offscreen) {
  if (state_ == STATE_PHOTO || !offEnemy_ || !offLeft_) return false;
  offscreen.Clear(0, 0, 0, 0);
  // Done before any drawing, since the views and the layout below rely on the view's size.
  ResetViewSize();
  if (state_ == STATE_ENCOUNT) {
    RenderViewport(g, commandView_[1], VIEW_X, VIEW_Y, false);
  } else if (state_ == STATE_BATTLE) {
    DrawViewport(g);
  } else {
    drawCommandPhase(g);
  }
  // The command box under the view, live only while it takes input.
  if (cmdBox_ != nullptr) cmdBox_->Draw(g, 0, VIEW_Y + VIEW_H, IsCmdBoxEnable() && cmdBox_->IsActive());
  // Over every state's picture: a card being thrown and a won battle's
  // banner, which a close-up's last hit raises over its views.
  errLine_ = 11;
  drawCardThrow(g);
  drawVictory(g);
  return true;
}

// --- the command phase ---

void BattleForm::drawCommandPhase(Graphics& g) {
  AppData& app = AppData::GetInstance();
  errLine_ = 10;
  // The enemy side, and the player's side with its slanted right edge.
  if (const auto enemy = Picture(offEnemy_)) {
    // Sets the enemy side flush with the right edge of the view.
    const int32_t enemyLeft = VIEW_W + VIEW_X - BORDERRIGHT_WIDTH;
    g.DrawImage(enemy, F(enemyLeft), F(VIEW_Y), 0, 0, BORDERRIGHT_WIDTH, VIEW_H);
    // On a tall view the slant's foot passes left of the enemy side; the
    // corner between them carries on the enemy side's first column, so no
    // black shows there.
    if (FRIENDVIEW_RIGHT - VIEW_H / 2 < enemyLeft && VIEW_X < enemyLeft) {
      const float l = F(VIEW_X);
      const float r = F(enemyLeft);
      const float t = F(VIEW_Y);
      const float b = F(VIEW_Y + VIEW_H);
      const std::array<float, 12> vertices = {l, t, 0, r, t, 0, r, b, 0, l, b, 0};
      // U runs only from 0 to 1 while V covers the full height, so the picture's first column is
      // stretched across the whole gap.
      const std::array<float, 8> uv = {0, 0, 1, 0, 1, F(VIEW_H), 0, F(VIEW_H)};
      const std::array<int32_t, 6> triangles = {0, 1, 2, 0, 2, 3};
      g.DrawPolygons(enemy, vertices, uv, {}, triangles, {});
    }
  }
  if (const auto left = Picture(offLeft_)) {
    const float l = F(FRIENDVIEW_LEFT);
    const float r = F(FRIENDVIEW_RIGHT);
    const float t = F(VIEW_Y);
    const float b = F(VIEW_Y + VIEW_H);
    // The foot of the slant lies half the view's height to the left of its top: 100 points for a
    // view 200 high.
    const float slant = F(FRIENDVIEW_RIGHT - VIEW_H / 2);
    const std::array<float, 12> vertices = {l, t, 0, r, t, 0, slant, b, 0, l, b, 0};
    // The right corners use their screen x as texture coordinate, so the slant cuts the picture
    // off instead of squeezing it.
    const std::array<float, 8> uv = {0, 0, r, 0, slant, F(VIEW_H), 0, F(VIEW_H)};
    const std::array<int32_t, 6> triangles = {0, 1, 2, 0, 2, 3};
    g.DrawPolygons(left, vertices, uv, {}, triangles, {});
  }
  // The border under the sides.
  DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_BORDER, 0, VIEW_X + 9, VIEW_Y + VIEW_H);
  // The turn-order strip.
  if (showTurnObjects_) DrawTurnOrder(g);
  // The active unit of the player's side.
  drawActiveUnit(g);
  // The next mark.
  if (orvel::Seb* next = FindBank(app.resBattle_, AppData::RESBATTLE_NEXT)) {
    const auto sprite = next->GetSprite(0, 0);
    // The mark's height is needed to place it by its middle; a missing sprite counts as height 0.
    const int32_t h = sprite.IsNull() ? 0 : sprite[orvel::Seb::SP_H];
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_NEXT, 0, VIEW_X + 60, VIEW_Y + VIEW_H - h / 2 - 70,
                  Graphics::ANCHOR_CENTER);
  }
  // The notice line.
  drawNotice(g);
  // The enemies' gauges.
  if (state_ != STATE_PHOTO && previewsEnemies()) drawEnemyGauges(g);
  // The top band and the status panels over it.
  app.ClearZSortObjects(AppData::ZLIST_FUKIDASHI);
  // Paints over whatever the views and units left in the top 54 points, so it must come after them
  // and before the panels.
  g.SetColor(0, 0, 0);
  g.FillRect(0.0f, 0.0f, F(GameWidth()), 54.0f);
  drawStatusBoxes(g, 0);
  // The screen view's effects, then the bullets of no view.
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  app.RenderEffectObjects(commandView_[2], 0, 0);
  app.DrawEffect3D(commandView_[2], 0, 0);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  for (const auto& bullet : app.bullets_) {
    // Bullets that have a view are left out here; the screen offset of 0 suits only those without
    // one.
    if (bullet && !bullet->view_) bullet->Render(0, 0);
  }
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  // The lock-on markers.
  drawLockOn(g);
  // The effects of no view.
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  app.DrawEffect3D(nullptr, 0, 0);
  app.RenderEffectObjects(nullptr, 0, 0);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  // The bonus cards of the aura gauge.
  drawAuraGaugeCards(g);
  // The balloons.
  app.Zsort(AppData::ZLIST_FUKIDASHI);
  app.DrawZSortObjects(g, AppData::ZLIST_FUKIDASHI, false);
}

// Draws the active unit only when it is on the player's side, since DynamicRenderEnemy draws the
// enemies.
void BattleForm::drawActiveUnit(Graphics& g) {
  if (!activeUnit_ || activeUnit_->GetGroupType() != FieldGroup::TYPE_MY) return;
  const auto fighter = GetRenderFighter(activeUnit_);
  if (!fighter) return;
  AppData& app = AppData::GetInstance();
  const auto o = GetBattleMapUnitOffset(activeUnit_);
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  fighter->Render(o[0], o[1]);
  // With no fuel left the mark blinks, 6 counts shown and 6 hidden: counts 0 to 5 give 0 and show
  // it, 6 to 11 give 1 and hide it.
  if (fighter->GetStatus(Fighter::STATUS_FUEL) <= 0 && (loopCounter_ / 6) % 2 == 0) {
    if (const auto e = GetEffectPosition(activeUnit_, false)) {
      app.InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_FIELD, 0, fighter->GetFrontDepth() - 1,
                           AppData::RESFIELD_FUEL_EMPTY, 0, o[0] + (*e)[0], o[1] + (*e)[1] - (*e)[2]);
    }
  }
  app.RenderVapour(nullptr, o[0], o[1]);
  app.RenderEffectObjects(nullptr, o[0], o[1]);
  app.DrawEffect3D(nullptr, o[0], o[1]);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
}

void BattleForm::drawNotice(Graphics& g) {
  if (noticeText_.IsNull()) return;
  AppData& app = AppData::GetInstance();
  const int32_t f = noticeFrame_;
  // Fades in over the first 2 frames and fades out over 2 from frame 21 on. The box, text and push
  // mark all share this strength.
  const int32_t alpha = f > 20 ? Graph::Easing(255, 0, 2, f - 20, 0) : Graph::Easing(0, 255, 2, f, 0);
  g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
  const int32_t cy = VIEW_Y + VIEW_H / 2;
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_MSGBOX, noticeWarn_ ? 1 : 0, 120, cy - 6);
  if (f >= 3) {
    // The text appears at frame 3 and settles upwards: it sits 2 points low at frame 3, 1 at frame
    // 4 and in place from frame 5, when the push mark joins it.
    g.DrawStringBold(noticeText_, 120.0f, F(cy - 12 + std::max(5 - f, 0)), static_cast<int32_t>(0xFFFFFFFFu),
                     Graphics::ANCHOR_CENTER);
  }
  if (f >= 5) drawPushMark(g, 205, cy);
  g.SetRenderMode(Graphics::OP_REPL, 255, 0);
}

// Enemy gauges show all through the command state, but during execution and the fast battle only
// on the turn of a unit of the player's side.
bool BattleForm::previewsEnemies() const {
  if (state_ == STATE_COMMAND) return true;
  if (state_ != STATE_EXEC && state_ != STATE_BATTLE_FAST) return false;
  return activeUnit_ && activeUnit_->GetGroupType() == FieldGroup::TYPE_MY;
}

// Takes the numbers from the unit's fighter and the place from its token, so both are needed.
// Defeated units get no gauge.
void BattleForm::drawEnemyGauges(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  for (int32_t i = 0; enemy && i < 4 && static_cast<size_t>(i) < enemy->units_.size(); ++i) {
    const auto& u = enemy->units_[static_cast<size_t>(i)];
    const auto& d = u ? u->fighter_ : nullptr;
    const auto& t = u ? u->token_ : nullptr;
    if (!d || !t || d->GetDurability() < 1) continue;
    // Starts this slot at -1 again each time its gauge is drawn, so no ratio from an earlier frame
    // stays in it.
    hitRatio_[static_cast<size_t>(i)] = {-1, -1, -1};
    const auto r = t->GetRenderRect();
    // Centres the gauge, which is as wide as the token: a token at x 100 and 40 wide gives a left
    // edge of 80.
    const int32_t gx = static_cast<int32_t>(t->x_) - r[2] / 2;
    // Eight points above the token's top, but never closer than 2 points to the view's upper edge.
    int32_t gy = std::max(r[1] + static_cast<int32_t>(t->y_ - t->h_) - 8, VIEW_Y + 2);
    if (u->fukidashiNo_ != -1 && u->fukidashiPosition_ == FieldUnit::FUKIPOS_FIGHTER && t->visible_) {
      const auto b = t->GetFukidashiPosition();
      // Y grows downwards, so the larger value moves the gauge below the balloon's anchor when the
      // two would meet.
      gy = std::max(gy, b[1] - b[2] + 1);
    }
    int32_t value = d->GetStatus(Fighter::STATUS_AP);
    int32_t max = d->GetStatusLimit(Fighter::STATUS_AP)[1];
    // The airplane's durability is added to both the value and the maximum, so one gauge shows the
    // sum: 30 of 50 with a plane at 20 of 30 reads 50 of 80.
    if (d->airplane_) {
      value += d->airplane_->durability_;
      max += d->airplane_->GetDurabilityMax(true);
    }
    app.DrawAttributeGauge(g, gx, gy, r[2], value, max, d->GetAttribute());
  }
}

void BattleForm::drawStatusBoxes(Graphics& g, int32_t layer) {
  const auto& boxes = AppData::GetInstance().statusBox_;
  // Panels marked as front are drawn in a second pass over all the others. Within a pass all bases
  // go down before any contents, so a neighbour's base cannot cover a panel's contents.
  for (const bool front : {false, true}) {
    // The base and contents layers go in turn over a pass's panels; the
    // overlay layer alone.
    const std::vector<int32_t> layers = layer == 2 ? std::vector<int32_t>{2} : std::vector<int32_t>{0, 1};
    for (const int32_t l : layers) {
      for (const auto& box : boxes) {
        if (!box || box->front_ != front) continue;
        const bool focus = box->unit_ && box->unit_ == activeUnit_;
        box->Draw(g, 0, 0, l, focus, -1, false);
      }
    }
  }
}

// Draws the markers while a battle-mode command heads the script and its third item is 1. Each
// target unit is paired by index with an aiLockOn_ entry, and the loop stops at the shorter of the
// two.
void BattleForm::drawLockOn(Graphics& g) {
  if (GetFirstScriptId() != SCR_BATTLE_MODE) return;
  // The front may be read only after the id has matched, because an empty script has no front. The
  // item count is tested before the items are read.
  const auto& head = script_.front();
  if (head.items.size() < 3 || head.items[2] != 1 || !head.refs.battleTarget) return;
  AppData& app = AppData::GetInstance();
  const auto& units = head.refs.battleTarget->units_;
  for (size_t k = 0; k < units.size() && k < aiLockOn_.size(); ++k) {
    const auto& a = aiLockOn_[k];
    // Element 6 is the marker's counter. The added 100 keeps the picture number from going
    // negative for counters down to -100, and the halving holds each of the two pictures for two
    // counts.
    DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_LOCKON, ((a[6] + 100) / 2) % 2, a[0], a[1]);
    const auto panel = units[k] ? units[k]->GetStatusBox() : nullptr;
    // Element 7 is the count at which the marker's panel gets its frame, which then closes in from
    // -4 to 0 over 3 counts.
    if (panel && a[6] >= a[7]) {
      app.DrawTargetFrame(g, panel->x_, 0, panel->GetWidth(), panel->GetHeight(), false,
                          Graph::Easing(-4, 0, 3, a[6] - a[7], 0), false);
    }
  }
}

void BattleForm::drawAuraGaugeCards(Graphics& g) {
  AppData& app = AppData::GetInstance();
  auto& info = app.auraGaugeUpCardInfo_;
  if (info.IsNull() || info.Length() < 2) return;
  // The record is held by reference, so this advances the stored frame. The animation runs once
  // per drawn frame, and the record is dropped at frame 30.
  const int32_t f = ++info[0];
  if (f >= 30) {
    info = IntArray();
    return;
  }
  if (f < BankFrames(app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS)) {
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS, f, VIEW_X + 15, VIEW_Y + 4);
  }
  if (f < 2) return;
  // Two leading elements are followed by pairs, one for each card: a length of 8 gives 3 cards.
  const int32_t n = (info.Length() - 2) / 2;
  // The window fits the cards at 11 points each less 4, so 3 cards need 29. It moves up by one
  // point after its first frame.
  const auto window = app.DrawFukidashiWindow(g, F(VIEW_X + 26), F(VIEW_Y + 6 - std::min(f - 2, 1)), n * 11 - 4, true);
  int32_t x = window[0] + window[2] + 1;
  for (int32_t k = 0; k < n; ++k) {
    // Cards are set from the right end of the window to the left, so the first pair is the
    // rightmost card.
    app.DrawCardMini(g, x, window[1] - 1, info[2 + 2 * k], info[3 + 2 * k], Graphics::ANCHOR_RIGHT);
    x -= 11;
  }
}

// Draws the thrown card from the head command's items: item 2 is the step, and items 3 and 4 are
// the place of the moving effect.
void BattleForm::drawCardThrow(Graphics& g) {
  if (GetFirstScriptId() != SCR_THROW_CARD) return;
  const auto& head = script_.front();
  if (head.items.size() < 5) return;
  AppData& app = AppData::GetInstance();
  const int32_t s = head.items[2];
  const int32_t x = head.items[3];
  const int32_t y = head.items[4];
  const auto& card = head.refs.card;
  const bool trouble = card && card->type_ == 3;
  // The flash covers the card's last painted place up to step 2, in black for card type 3 and
  // white for others. The effect starts at step 2 too, so the two overlap for one step.
  if (s <= 2 && card) {
    const int32_t a = Graph::Easing(255, 0, 2, s - 1, -80);
    g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    if (trouble) {
      g.SetColor(0, 0, 0);
    } else {
      g.SetColor(255, 255, 255);
    }
    g.FillRect(F(card->paintX_), F(card->paintY_), 33.0f, 50.0f);
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
  if (s >= 2) {
    const auto& set = app.resBullet_;
    const int32_t bank = trouble ? AppData::RESBULLET_SKULL : AppData::RESBULLET_MAGIC_THUNDER00;
    const int32_t frames = BankFrames(set, bank);
    // The frame count is tested first, since a missing or empty bank would make the remainder
    // divide by 0. The remainder lets the effect repeat for as long as the throw lasts.
    if (frames > 0) DrawFoundBank(g, set, bank, sys::Mod(s, frames), x, y);
  }
}

void BattleForm::drawVictory(Graphics& g) {
  if (battleResult_ != BATTLERESULT_WIN || battleResultFrame_ > 99) return;
  AppData& app = AppData::GetInstance();
  // The set is used directly below, so the banner is given up when its bank cannot be found.
  if (FindBank(app.resBattle_, AppData::RESBATTLE_WIN) == nullptr) return;
  // Centres the 60-point banner on the full screen during battle, and otherwise in the part below
  // VIEW_Y. A screen 320 high gives 130 in battle.
  const int32_t y = state_ == STATE_BATTLE ? (GameHeight() - 60) / 2 : VIEW_Y + (GameHeight() - VIEW_Y - 60) / 2;
  // The banner grows from nothing to full size in 6 frames.
  const float s = Graph::Easing(0.0f, 1.0f, 6.0f, F(battleResultFrame_), 80.0f);
  g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
  // The matrix is popped on leaving, even when a draw call throws, so the scale cannot reach later
  // drawing.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  app.resBattle_->DrawSeb(g, 120.0f, F(y), AppData::RESBATTLE_WIN, 0);
  const int32_t f = battleResultFrame_;
  if (f >= 5 && f <= 10) {
    // The banner's white silhouette, added over it.
    g.SetRenderMode(Graphics::OP_ADD, Util::Easing2(0, 255, 5, f - 5, -80), 255);
    g.PushBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(0xFFFFFFFFu));
    app.resBattle_->DrawSeb(g, 120.0f, F(y), AppData::RESBATTLE_WIN, 0);
    g.PopBlendMode();
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
}

}  // namespace game

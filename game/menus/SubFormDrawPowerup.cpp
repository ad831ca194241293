// The drawing of the special training: the plan (90), on which the points
// are handed to the pilot's main statuses, and its run (91), the pilot
// training on the runway while the points pour into the status gauges.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Graphics;

float PuF(int32_t v) { return static_cast<float>(v); }

// Two indices are in use below: k is the row or column on the screen, and st = kPuStatuses[k] is
// the status id. Point, gauge and place arrays are indexed by st, while select_ and the touch
// values carry k.
constexpr auto kPuStatuses = Character::MAIN_STATUS;
constexpr int32_t kPuN = static_cast<int32_t>(kPuStatuses.size());
// Common banks: the status icons, the arrows, the points mark, the rise
// mark, the gauge's sparkle and the prompt to go on.
constexpr int32_t kPuComStatusIcon = 86;
constexpr int32_t kPuComArrows = 44;
constexpr int32_t kPuComPoints = 106;
constexpr int32_t kPuComRise = 54;
constexpr int32_t kPuComSparkle = 154;
constexpr int32_t kPuComNext = 42;
// The effect pack's burst of the points and the bullet pack's flying point.
constexpr int32_t kPuEffectBurst = 131;
constexpr int32_t kPuBulletPoint = 48;
// Image fonts: the status values, the times raised, the points.
constexpr int32_t kPuValueFont = 35;
constexpr int32_t kPuRaisedFont = 167;
constexpr int32_t kPuPointsFont = 38;
// The coach (character record 11) and the pilot's body on the plan.
constexpr int32_t kPuCoach = 11;
constexpr int32_t kPuCoachBank = 2;
constexpr int32_t kPuPilotBody = 3;
// Entries of the run's list1_ and of a status row of qlist1_; the pool's
// place in qlist2_.
constexpr int32_t kPuScroll = 0, kPuPilotX = 1, kPuCoachX = 2, kPuPool = 3, kPuPoolAfter = 4, kPuBubble = 5,
                  kPuBubbleTime = 6, kPuReaction = 7;
constexpr int32_t kPuRowSparkle = 1, kPuRowMark = 3;
// In qlist2_ the places below this one are indexed by status id, so those ids must stay under 8 to
// keep clear of the pool's entry.
constexpr size_t kPuPoolPlace = 8;

// A missing bank counts as 0 frames. Callers compare their frame with this, so the animation is
// then left out.
int32_t PuFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  const orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

int32_t PuFrameWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame) {
  orvel::Seb* seb = FindBank(set, bank);
  // Returns 0 for a missing bank or a frame past its end, which makes PuTiles draw nothing.
  if (!seb || frame >= seb->GetMaxFrame()) return 0;
  return seb->GetBoundingRect(frame)[2];
}

// Reads 0 for a null array or an index out of range, so the drawing can run before the update has
// filled its lists. An entry for which 0 has a meaning of its own must therefore be filled in.
int32_t PuAt(const IntArray& a, int32_t i) { return !a.IsNull() && i >= 0 && i < a.Length() ? a[i] : 0; }

// A row of tiles W wide scrolled by offset o across the strip from left
// over width.
void PuTiles(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame,
             int32_t W, int32_t o, int32_t left, int32_t width, int32_t y) {
  // A width of 0 would divide by zero and never advance the loop below.
  if (W <= 0) return;
  // Starts one tile before the remainder of o / W, so the left edge is covered for a negative
  // offset too. With W = 64, o = 150 and left = 20 the remainder is 22 and tiles start at -66, -2,
  // 62 and so on.
  for (int32_t x = left - (o - W * (o / W)) - W; x < left + width; x += W) {
    SubFormDrawing::DrawBankSeb(g, set, PuF(x), PuF(y), bank, frame);
  }
}

}  // namespace

// Any type other than the plan is drawn as the run.
void SubFormDrawing::drawPowerupScreen(Graphics& g) {
  if (self().type_ == SubForm::TYPE_POWERUP_CHARA_PLAN) {
    drawPowerupPlan(g);
  } else {
    drawPowerupRun(g);
  }
}

// list1_ holds the points given to each status, value1_ the points at opening, and select_ the
// chosen row, with kPuN standing for the start command below the rows.
void SubFormDrawing::drawPowerupPlan(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd =
      s.DrawWindow(g, 218, 2 * kPuN + 189, GameText::LT(u"特別指導"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"鍛えたい能力へ割り振りましょう"), 120, PuF(b.HY), Graphics::ANCHOR_CENTER);
  g.DrawLine(140, PuF(b.T + 4), 140, PuF(b.B - 5), 1, AppData::COLOR_LINE);
  int64_t given = 0;
  for (int32_t i = 0; !s.list1_.IsNull() && i < s.list1_.Length(); ++i) given += s.list1_[i];
  // The save keeps its points until the run takes them: what is left to
  // hand out is the points at opening less those given.
  const bool pointsLeft = int64_t{s.value1_} - given >= 1;
  // Switches between 0 and 1 every five counts. It is subtracted for the left arrow and added for
  // the right, so the pair moves apart and back.
  const int32_t twitch = (s.loopCounter_ / 5) % 2;
  orvel::Seb* arrows = FindBank(app.resCom_, kPuComArrows);
  for (int32_t k = 0; k < kPuN; ++k) {
    const int32_t st = kPuStatuses[static_cast<size_t>(k)];
    const int32_t rowY = b.T + 10 + 21 * k;
    if (s.chara_) app.DrawPowerupGauge(g, b.L + 10, rowY + 11, 122 - b.L, *s.chara_, st);
    DrawBankSeb(g, app.resCom_, PuF(b.L + 10), PuF(rowY - 3), kPuComStatusIcon,
                Character::STATUSICONS[static_cast<size_t>(st)]);
    g.SetColor(60, 100, 200);
    g.DrawString(GameText::LT(Character::STATUSNAME[static_cast<size_t>(st)]), PuF(b.L + 28), PuF(rowY - 2));
    if (s.chara_) {
      app.DrawNumImage(g, kPuValueFont, s.chara_->GetStatus(st), PuF(b.L + 84), PuF(rowY - 1), 0,
                       Graphics::ANCHOR_RIGHT);
      app.DrawNumImage(g, kPuRaisedFont, PuAt(s.chara_->powerupStatus_, st), 132, PuF(rowY + 2), 0,
                       Graphics::ANCHOR_RIGHT);
    }
    if (k == s.select_) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(PuF(b.R - 46), PuF(rowY), 28, 14);
    }
    DrawBankSebAnchor(g, app.resCom_, 148, PuF(rowY + 1), kPuComPoints, 0,
                      Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    const int32_t points = PuAt(s.list1_, st);
    // The left arrow needs a point in this row to take back, and the right one needs a point left
    // to give. Touch thus offers no step that would take a row below zero or hand out more than
    // there is.
    if (arrows && points >= 1) {
      GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, b.R - 48 - twitch, rowY + 6, *arrows, 0,
                         GameView::VALUE_SELECT | k);
    }
    if (arrows && pointsLeft) {
      GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, b.R - 16 + twitch, rowY + 6, *arrows, 1,
                         GameView::VALUE_SELECT | k);
    }
    app.DrawNumImage(g, kPuPointsFont, points, PuF(b.R - 32), PuF(rowY + 1), 0, Graphics::ANCHOR_CENTER);
  }
  DrawResidentOf(g, kPuCoach, b.L + 1, b.FY + 14, kPuCoachBank, (s.loopCounter_ / 11) % 2);
  if (s.chara_) {
    app.DrawHuman(g, b.R - 1, b.FY + 14, kPuPilotBody, app.GetBodyFrame(kPuPilotBody, s.loopCounter_), *s.chara_, 0,
                  0, -1);
  }
  const bool onStart = s.select_ == kPuN;
  // Until a point has been given the command is grey, and the test after it registers no touch
  // area. The area is the rectangle returned by DrawCommand, so it follows the width of the text.
  if (given != 0) {
    g.SetColor(30, 30, 30);
  } else {
    g.SetColor(128, 128, 128);
  }
  const auto r = s.DrawCommand(g, GameText::LT(u"スタート"), 120, b.FY, Graphics::ANCHOR_CENTER, onStart, 5, onStart);
  if (given >= 1) {
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT | kPuN,
                       orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY));
  }
}

void SubFormDrawing::drawPowerupRun(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Nothing of the run is drawn while another form lies over it. This also keeps the prompt at the
  // end from advancing.
  if (!AppData::IsTopForm(&s)) return;
  const auto wnd = s.DrawWindow(g, 218, 186, GameText::LT(u"特別指導"), 8, 8, 8, 0);
  const WindowBox b = BoxOf(wnd);
  const IntArray& v = s.list1_;
  // The x entries of list1_ are offsets from the middle of the screen strip at 120.
  const int32_t pilotX = PuAt(v, kPuPilotX) + 120;
  // The pilot as the run shows it: the gauges and the times raised count up
  // from those before the training while the points pour in.
  std::shared_ptr<Character> shown = s.chara_;
  if (s.chara_ && !s.powerupShownStatus_.IsNull() && !s.powerupShownGauge_.IsNull()) {
    // The counting values go into a copy, so drawing does not alter the real pilot. The arrays are
    // cloned to keep the copy apart from the form's own. If either array is missing, the pilot is
    // shown with the actual values.
    shown = std::make_shared<Character>(*s.chara_);
    shown->powerupStatus_ = s.powerupShownStatus_.Clone();
    shown->powerupGauge_ = s.powerupShownGauge_.Clone();
  }
  {
    g.SetClip(PuF(b.L), PuF(b.T), PuF(b.W), 80);
    // Lifts the clip at the end of the block; the border, the status box and the points in flight
    // all lie wholly or partly outside the 80-high strip.
    const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
    const int32_t t = PuAt(v, kPuScroll);
    // This ground does not scroll. PuTiles begins one tile before left, so left is moved on by one
    // tile width and the first tile lands exactly on b.L.
    PuTiles(g, app.resRunway_, 0, 0, PuFrameWidth(app.resRunway_, 0, 0), 0, b.L + PuFrameWidth(app.resRunway_, 0, 0),
            b.W, b.T + 80);
    PuTiles(g, app.resRunway_, 3, 0, PuFrameWidth(app.resRunway_, 3, 0), t, b.L, b.W, b.T + 250);
    // Scroll speeds in percent, which give depth: at t = 200 the five layers are shifted by 40,
    // 50, 100, 100 and 200. Later layers are drawn over earlier ones, so the fastest is in front.
    constexpr std::array<int32_t, 5> speeds = {20, 25, 50, 50, 100};
    constexpr std::array<int32_t, 5> rows = {18, 30, 50, 50, 70};
    for (int32_t f = 0; f < 5; ++f) {
      // Layer 3 gets 40 extra spacing, leaving gaps between its tiles.
      const int32_t W = PuFrameWidth(app.resRunway_, 4, f) + (f == 3 ? 40 : 0);
      PuTiles(g, app.resRunway_, 4, f, W, t * speeds[static_cast<size_t>(f)] / 100, b.L, b.W,
              b.T + rows[static_cast<size_t>(f)]);
    }
    // list2_ holds bank and frame for both figures: entries 3 and 4 for the coach, 0 and 1 for the
    // pilot.
    DrawBankSeb(g, app.resGame_, PuF(PuAt(v, kPuCoachX) + 120), PuF(b.T + 75), PuAt(s.list2_, 3), PuAt(s.list2_, 4));
    if (s.chara_) app.DrawHuman(g, pilotX, b.T + 75, PuAt(s.list2_, 0), PuAt(s.list2_, 1), *s.chara_, 0, 0, -1);
    // The aura is spent when the run opens; value1_ keeps its level.
    if (s.mode_ == 2 && s.value1_ != -1 && s.frame_ <= 29) {
      app.DrawFukidashi(g, PuF(pilotX), PuF(b.T + 40), AppData::FUKIDASHI_AURA, s.frame_);
    }
    // -1 means that the coach has no speech bubble.
    if (PuAt(v, kPuBubble) != -1) {
      app.DrawFukidashi(g, PuF(PuAt(v, kPuCoachX) + 120), PuF(b.T + 35), PuAt(v, kPuBubble), PuAt(v, kPuBubbleTime));
    }
    if (s.mode_ == 5) {
      constexpr std::array<int32_t, 3> reactions = {AppData::FUKIDASHI_TSUKARETA, AppData::FUKIDASHI_YATTA,
                                                    AppData::FUKIDASHI_YOKUDEKITA};
      const int32_t kind = PuAt(v, kPuReaction);
      if (kind >= 0 && kind < 3) {
        app.DrawFukidashi(g, PuF(pilotX), PuF(b.T + 40), reactions[static_cast<size_t>(kind)], s.frame_);
      }
    }
  }
  g.SetColor(68, 19, 21);
  g.DrawRect2(PuF(b.L - 1), PuF(b.T - 1), PuF(b.W + 2), 82);

  // Grows the list to nine entries before anything is stored, since the pool and the statuses are
  // written below by direct index.
  if (s.qlist2_.size() <= kPuPoolPlace) s.qlist2_.resize(kPuPoolPlace + 1, IntArray(2));
  if (s.mode_ >= 1) {
    int32_t c = b.T + 7;
    if (s.mode_ == 1) {
      // The points rise from T + 47 to T - 3 over ten frames, then settle at T + 7 over five. The
      // second move starts where the first ends, and T + 7 is the resting height of the later
      // modes, so there is no jump.
      c = s.frame_ <= 9 ? orvel::Graph::Easing(b.T + 47, b.T - 3, 10, s.frame_, 80)
                        : orvel::Graph::Easing(b.T - 3, b.T + 7, 5, s.frame_ - 10, -80);
    }
    if (PuAt(v, kPuPool) >= 1) {
      int32_t y = c;
      // While the pool is still draining towards its final count, the mark and number jump 2 up on
      // odd frames.
      if (s.mode_ == 2 && s.frame_ >= 5 && PuAt(v, kPuPool) != PuAt(v, kPuPoolAfter)) y = c - 2 * (s.frame_ % 2);
      DrawBankSebAnchor(g, app.resCom_, PuF(pilotX - 2), PuF(y), kPuComPoints, 0, Graphics::ANCHOR_RIGHT);
      app.DrawNumImage(g, kPuPointsFont, PuAt(v, kPuPool), PuF(pilotX), PuF(y), 0, 0);
    }
    // Each picture of the burst lasts two frames, and the length check ends it.
    if (s.mode_ == 3 && s.frame_ / 2 < PuFrames(app.resEffect_, kPuEffectBurst)) {
      DrawBankSeb(g, app.resEffect_, PuF(pilotX), PuF(c + 5), kPuEffectBurst, s.frame_ / 2);
    }
    // Stores c and not the shaken y, so the noted place stays steady.
    s.qlist2_[kPuPoolPlace] = IntArray{pilotX, c + 5};
  }

  const int32_t d = b.T + 85;
  app.DrawBox(g, b.L, d, b.R, b.B);
  const int32_t sparkles = PuFrames(app.resCom_, kPuComSparkle);
  for (int32_t k = 0; k < kPuN; ++k) {
    const int32_t st = kPuStatuses[static_cast<size_t>(k)];
    const int32_t cx = AppData::GetEvenlyDivisionArea(b.L + 5, b.R - 5, 0, k, kPuN)[2];
    DrawBankSebAnchor(g, app.resCom_, PuF(cx), PuF(d + 9), kPuComStatusIcon,
                      Character::STATUSICONS[static_cast<size_t>(st)], Graphics::ANCHOR_CENTER);
    s.qlist2_[static_cast<size_t>(st)] = IntArray{cx, d + 15};
    // A status without a row gets an empty array, from which PuAt reads 0: no sparkle and no rise
    // mark.
    const IntArray row = static_cast<size_t>(st) < s.qlist1_.size() ? s.qlist1_[static_cast<size_t>(st)] : IntArray();
    const int32_t q = PuAt(row, kPuRowMark);
    // After a rise the number starts 2 higher and drops back by 1 each step: d + 25, d + 26, then
    // d + 27 at rest.
    const int32_t y = q == 1 ? d + 25 : q == 2 ? d + 26 : d + 27;
    if (shown) {
      const int32_t value = shown->GetStatus(st);
      app.DrawNumImage(g, kPuValueFont, value, PuF(cx), PuF(y), 0, Graphics::ANCHOR_CENTER);
      if (q == 1 || q == 2) {
        // For the first two steps the number is drawn a second time with additive blending, which
        // makes it flash. The guard restores the normal mode before the gauge is drawn.
        g.SetRenderMode(Graphics::OP_ADD, 255, 255);
        const sys::ScopeGuard reset([&g] { g.SetRenderMode(); });
        app.DrawNumImage(g, kPuValueFont, value, PuF(cx), PuF(y), 0, Graphics::ANCHOR_CENTER);
      }
      app.DrawPowerupGauge(g, cx - 10, d + 38, 20, *shown, st);
    }
    const int32_t sparkle = PuAt(row, kPuRowSparkle);
    // The entry is the frame plus one, so that 0 can mean no sparkle: 1 draws frame 0. A value
    // past the last frame draws nothing.
    if (sparkle != 0 && sparkle - 1 >= 0 && sparkle - 1 < sparkles) {
      const IntArray& at = s.qlist2_[static_cast<size_t>(st)];
      DrawBankSeb(g, app.resCom_, PuF(at[0]), PuF(at[1]), kPuComSparkle, sparkle - 1);
    }
    if (q >= 1 && q <= 4) {
      // The rise mark climbs for two steps and then holds: q = 1 puts it at B - 20, 2 at B - 21,
      // and both 3 and 4 at B - 22.
      DrawBankSebAnchor(g, app.resCom_, PuF(cx), PuF(b.B - std::min(q - 1, 2) - 20), kPuComRise, 0,
                        Graphics::ANCHOR_CENTER);
    }
  }
  // The points in flight, as the update moves them.
  if (const int32_t frames = PuFrames(app.resBullet_, kPuBulletPoint); frames > 0) {
    for (const IntArray& p : s.qlist3_) {
      DrawBankSebAnchor(g, app.resBullet_, PuF(PuAt(p, 1)), PuF(PuAt(p, 2)), kPuBulletPoint,
                        s.loopCounter_ % frames, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
  }
  if (s.mode_ == 5) {
    const int32_t kind = PuAt(v, kPuReaction);
    g.SetColor(60, 100, 200);
    // Kind 0 and kind 1 have their own text; any other value gets the one for a great rise,
    // whereas the bubble above is drawn for 0 to 2 only.
    g.DrawString(GameText::LT(kind == 0   ? u"経験を積みました"
                              : kind == 1 ? u"能力がアップしました!!"
                                          : u"能力が大幅にアップしました!!"),
                 120, PuF(b.B - 20), Graphics::ANCHOR_CENTER);
    if (orvel::Seb* next = FindBank(app.resCom_, kPuComNext)) {
      // The prompt moves on once per update however often it is drawn.
      if (s.drawnLoop_ != s.loopCounter_) {
        // Remembering the counter of the last step is what keeps a second draw in the same update
        // from advancing the animation.
        s.drawnLoop_ = s.loopCounter_;
        next->Frame();
      }
      next->Draw(g, PuF(b.R - 5), PuF(b.B + 5), app.resCom_->img, -1);
    }
  }
  // Registered in all modes, without a rectangle.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game

// The drawing of the pupil menu (111): the master and the first three
// pupils on their stage, the accompanying pupil marked, the register's
// three rows and the menu with its explanation.

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/menus/SubFormPupil.h"

namespace game {

namespace {

using orvel::Graphics;

float PuF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kPuLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kPuCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kPuRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;

constexpr int32_t RESGAME_WINGMAN_SPACE = 51;
constexpr int32_t RESGAME_WINGMAN_CURSOR = 52;
constexpr int32_t RESGAME_WINGMAN_BG = 62;
constexpr int32_t kPuLevelFont = 88;
// The places and rows the menu shows.
constexpr int32_t kPuPlaces = 3;

}  // namespace

// The stage loop and the register loop both go through pupilAt with the same k, so place k on the
// stage and row k below show the same pupil. Changing the order in one place needs the same change
// in the other.
void SubForm::Pupils::draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 186, LT(u"弟子の管理"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  g.SetColor(68, 19, 21);
  g.DrawRect2(PuF(b.L + 7), PuF(b.T + 7), PuF(b.W - 14), 42);
  // The clip lies one pixel inside the frame just drawn and applies to the background alone. It is
  // cleared before the figures, which therefore are not cut at the frame's edge.
  g.SetClip(PuF(b.L + 8), PuF(b.T + 8), PuF(b.W - 16), 40);
  DrawBankSeb(g, app.resGame_, PuF(b.L + 8), PuF(b.T + 8), RESGAME_WINGMAN_BG);
  g.ClearClip();
  // The pose switches between frames 0 and 1 every 11 counts: counts 0 to 10 give 0, counts 11 to
  // 21 give 1, and 22 starts over.
  if (s.chara_) app.DrawResident(g, b.L + 38, b.T + 43, 2, (s.loopCounter_ / 11) % 2, *s.chara_);
  const int32_t current = app.save_->ints[AppData::SAVEI_CURRENT_PUPIL];
  const auto pupilAt = [&](int32_t k) -> std::shared_ptr<Character> {
    // A place beyond the end of the pupil list yields null, and both loops test for that before
    // they touch the pupil.
    return k < static_cast<int32_t>(app.pupilList_.size()) ? app.pupilList_[static_cast<size_t>(k)] : nullptr;
  };
  for (int32_t k = 0; k < kPuPlaces; ++k) {
    // The places stand at x 120, 150 and 180 of the screen, while their height follows the window
    // box.
    const int32_t x = 120 + 30 * k;
    const auto pupil = pupilAt(k);
    if (!pupil) {
      DrawBankSeb(g, app.resGame_, PuF(x), PuF(b.T + 43), RESGAME_WINGMAN_SPACE);
      continue;
    }
    app.DrawHuman(g, x, b.T + 43, 3, app.GetBodyFrame(3, s.loopCounter_), *pupil, 0, 0, -1);
    if (pupil->id_ != current) continue;
    // The frame count is tested first because it is the divisor of the remainder below. A cursor
    // frame lasts two counts, so with 4 frames count 9 gives 4 % 4 = 0.
    const int32_t frames = BankFrames(app.resGame_, RESGAME_WINGMAN_CURSOR);
    if (frames > 0) DrawBankSeb(g, app.resGame_, PuF(x), PuF(b.T + 48), RESGAME_WINGMAN_CURSOR, (s.loopCounter_ / 2) % frames);
  }
  g.SetColor(AppData::COLOR_LINE);
  g.DrawRect2(PuF(b.L + 7), PuF(b.T + 53), PuF(b.W - 14), 58);
  for (int32_t k = 0; k < kPuPlaces; ++k) {
    // ry is the row's offset, not its top edge: the strip begins 53 below it, so row 1 has its
    // ruled line at b.T + 72.
    const int32_t ry = b.T + 19 * k;
    if (k > 0) {
      g.SetColor(AppData::COLOR_RULED_LINE);
      g.DrawLine(PuF(b.L + 9), PuF(ry + 53), PuF(b.L + b.W - 10), PuF(ry + 53), 1);
    }
    const auto pupil = pupilAt(k);
    if (pupil && pupil->id_ == current) {
      // The highlight is filled first so that the number, figure, name and level of the row lie on
      // top of it.
      g.FillRect(PuF(b.L + 9), PuF(ry + 55), PuF(b.W - 18), 16, Graphics::GetColorOfRGB(100, 255, 200));
    }
    g.SetColor(60, 100, 200);
    g.DrawString(LT(u"No.<0>", k + 1), PuF(b.L + 13), PuF(ry + 57), kPuLeftTop);
    if (!pupil) {
      g.SetColor(128, 128, 128);
      g.DrawString(LT(u"----------"), PuF(b.L + 57), PuF(ry + 57), kPuLeftTop);
      continue;
    }
    app.DrawHuman(g, b.L + 46, ry + 70, 1, 0, *pupil, 0, 0, -1);
    g.SetColor(30, 30, 30);
    g.DrawText(pupil->name_, PuF(b.L + 57), PuF(ry + 57), 72, kPuLeftTop);
    DrawBankSebAnchor(g, app.resCom_, PuF(b.L + b.W - 38), PuF(ry + 61), RESCOM_LEVEL, 0, kPuRightTop);
    app.DrawNumImage(g, kPuLevelFont, pupil->level_, PuF(b.L + b.W - 13), PuF(ry + 57), 0, kPuRightTop);
  }
  std::optional<std::array<int32_t, 2>> cursor;
  const auto n = static_cast<int32_t>(s.qlist1_.size());
  for (int32_t i = 0; i < n; ++i) {
    // Element 2 is used as the middle of the entry's share of the box, hence the 74 wide plate
    // starting 37 to its left.
    const int32_t cx = AppData::GetEvenlyDivisionArea(b.L + 5, b.R - 5, 0, i, n)[2];
    const bool selected = i == s.select_;
    if (selected) {
      // The finger's position is only noted here. It is drawn after the loop, so the plates and
      // labels of later entries cannot cover it.
      g.FillRect(PuF(cx - 37), PuF(b.B - 25), 74, 18, AppData::COLOR_SELECT_BG);
      cursor = std::array<int32_t, 2>{cx - 43, b.B - 16};
    }
    GameView::AddTouch(g, GameView::ID_DLGSEL, cx - 37, b.B - 25, 74, 18, GameView::VALUE_SELECT | i);
    FloorEdit::DrawLaboLabel(g, s.qlist1_[static_cast<size_t>(i)], selected, cx, b.B - 22);
  }
  if (cursor) DrawBankSeb(g, app.resCom_, PuF((*cursor)[0]), PuF((*cursor)[1]), AppData::RESCOM_FINGER_R);
  // The range test also covers an empty menu, where n is 0 and no index passes.
  if (s.select_ >= 0 && s.select_ < n) {
    const String explain = FloorEdit::LaboExplain(s.qlist1_[static_cast<size_t>(s.select_)]);
    if (!explain.IsNull()) {
      g.SetColor(60, 100, 200);
      g.DrawString(explain, 120, PuF(b.FY), kPuCentreTop);
    }
  }
}

}  // namespace game

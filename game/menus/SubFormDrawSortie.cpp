// The drawing of the sortie preparation (95), the arena preparation (204)
// and the lunch list (92): the team's cells with their aircraft, pilots
// and weapons, the warnings above them, the bag and the lunch, the costs
// of the departure and its command; the lunches with their prices.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

float SoF(int32_t v) { return static_cast<float>(v); }

int32_t SoRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

constexpr int32_t kSoCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
// Common banks: the cursor, the aircraft type marks, the touch guide's
// pointers.
constexpr int32_t kSoComCursor = 2;
constexpr int32_t kSoComPlaneType = 117;
constexpr int32_t kSoComPointer = 205;
// The game pack's bag (frame 0) and lunch box (frame 1).
constexpr int32_t kSoGameBoxes = 96;
// The cook (character record 5) and her banks on the plan and the list.
constexpr int32_t kSoCook = 5;
constexpr int32_t kSoCookPlan = 2;
constexpr int32_t kSoCookList = 1;
// The pilot's body bank in a cell.
constexpr int32_t kSoPilotBody = 2;
// The stamina cost's image fonts, the second when the stamina is short.
constexpr int32_t kSoStaminaFont = 164;
constexpr int32_t kSoStaminaShortFont = 165;
// The touch guides of the first two cells' aircraft and pilot.
constexpr int32_t kSoGuidePlane = 29;
constexpr int32_t kSoGuidePilot = 28;
// The save flag that opens the lunch.
constexpr int64_t kSoLunchOpen = 0x20000;
constexpr int32_t kSoLunchRows = 5;

// The pair is the one packed into the touch values below as index << 8 | section, so a cell, its
// highlight and its touch area must use the same index and section.
bool SoSelected(const SubForm& s, int32_t index, int32_t part) { return s.selects_[0] == index && s.selects_[1] == part; }

// A filled rectangle blended over what is below (source a, destination b).
void SoBlended(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color, int32_t a, int32_t b) {
  // The colour stays set after the call; the render mode does not. Callers set their own colour
  // before drawing on.
  g.SetColor(color);
  g.SetRenderMode(Graphics::OP_ADD, a, b);
  // Without this reset, whatever is drawn next would be blended too.
  const sys::ScopeGuard reset([&g] { g.SetRenderMode(); });
  g.FillRect(SoF(x), SoF(y), SoF(w), SoF(h));
}

// A black box blended half over the hangar, framed in paper white.
void SoDarkBox(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The fill comes before the frame, so the frame's lines keep their full colour instead of being
  // darkened.
  SoBlended(g, x, y, w, h, SoRgb(0, 0, 0), 128, 128);
  g.SetColor(255, 255, 240);
  g.DrawRect2(SoF(x), SoF(y), SoF(w), SoF(h));
}

// An item's icon at double size about (x, y).
void SoBigIcon(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, bool bg) {
  g.PushMatrix(orvel::Matrix::Scale(2, 2, 0, 0));
  // The matrix is undone on leaving the function, so later drawing keeps its normal size. A null
  // item is passed straight on to DrawIcon; empty bag slots and an unchosen lunch come this way.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  AppData::GetInstance().DrawIcon(g, x, y, item, bg);
}

// A price in font 8 centred in a 32 x 9 box.
void SoSmallPrice(Graphics& g, int32_t x, int32_t y, int64_t price) {
  g.PushFont(8);
  const sys::ScopeGuard pop([&g] { g.PopFont(); });
  orvel::TextLayout::Draw(g, GameText::YEN(price), SoF(x), SoF(y), 32, 9, SoRgb(30, 30, 30), 0, kSoCentreMiddle,
                          false);
}

std::shared_ptr<ItemData> SoItem(const AppData& app, int32_t id) {
  // Takes raw ids from lists and slots: a missing table, a negative id such as -1, or an id past
  // the end gives null. A valid id may still hold a null entry, so callers test the result.
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length()) return nullptr;
  return app.itemData_[id];
}

// Width of a frame's bounding rectangle, or 0 when the bank is absent or has no such frame, which
// lets the layout go on without the picture. A negative frame is not checked for.
int32_t SoBankWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame) {
  orvel::Seb* seb = FindBank(set, bank);
  if (!seb || frame >= seb->GetMaxFrame()) return 0;
  return seb->GetBoundingRect(frame)[2];
}

// Whether any lunch the player has found is still marked new.
bool SoNewLunch(const AppData& app) {
  // The null test stands in the loop condition so that a missing table is never asked for its
  // length.
  for (int32_t i = 0; !app.itemData_.IsNull() && i < app.itemData_.Length(); ++i) {
    const auto& item = app.itemData_[i];
    // A state_ of 0 counts as not found yet, so a lunch with that state does not raise the balloon
    // even if new_ is set.
    if (item && item->state_ != 0 && item->category_ == ItemData::CATEGORY_LUNCH && item->new_) return true;
  }
  return false;
}

// Margins go in the order left, right, top, bottom, unlike the x, y, width, height order of the
// touch rectangle itself.
TouchOption::Ptr SoOption(int32_t flag, int32_t left, int32_t right, int32_t top, int32_t bottom) {
  auto option = TouchOption::Create(flag);
  option->Margin(left, right, top, bottom);
  return option;
}

}  // namespace

// Any type other than the lunch list goes to drawPlan, which tells the arena from the sortie
// itself.
void SubFormDrawing::drawSortiePlan(Graphics& g) {
  if (self().type_ == SubForm::TYPE_LUNCH_SELECT) {
    drawLunchList(g);
  } else {
    drawPlan(g);
  }
}

// Draws in layers. A first pass over the cells records where balloons, guide pointers and the
// cursor belong; these are drawn afterwards so that a neighbouring cell cannot cover them. The
// bag, the costs and the departure command then follow, placed from the bottom of the cells or of
// the window.
void SubFormDrawing::drawPlan(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool arena = s.type_ == SubForm::TYPE_ARENA_PLAN;
  const bool inventory = s.enableInventory_;
  const int32_t width = arena ? 248 : 232;
  // The sortie keeps 251 with or without the bag; the arena drops from 249 to 185 when it has no
  // bag and no cost line to show.
  const int32_t height = !arena ? 251 : inventory ? 249 : 185;
  const auto wnd = s.DrawWindow(g, width, height, GameText::LT(arena ? u"対戦準備" : u"探検準備"), arena ? 0 : 4, 17,
                                21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"機体・ﾊﾟｲﾛｯﾄをﾀｯﾁして編成しましょう"), 120, SoF(b.HY + 3), Graphics::ANCHOR_CENTER);

  // The cells: 4 columns in the arena, 2 for a challenge, else 3.
  const int32_t h = arena && !inventory ? 103 : 90;
  const int32_t m = arena ? 4 : s.planIsChallenge() ? 2 : 3;
  const int32_t scale = m > 2 ? 80 : 100;
  // The bottom edge of the cell pictures. Pilot boxes, weapons, bag and lunch are placed from it,
  // so a change of h moves them together.
  const int32_t B = b.T + 5 + h;
  const int32_t loop = s.loopCounter_;
  const bool top = AppData::IsTopForm(&s);
  std::array<int32_t, 2> cursor{};
  bool hasCursor = false;
  std::array<int32_t, 2> pointerA{}, pointerB{};
  bool showA = false, showB = false;
  // Records the place and draws nothing; if several parts call it, the last one wins. The cursor
  // itself is drawn after the cells and the bag.
  const auto setCursor = [&cursor, &hasCursor](int32_t x, int32_t y) {
    cursor = {x, y};
    hasCursor = true;
  };
  const int32_t slots = static_cast<int32_t>(s.qlist1_.size());
  // Makes sure there is a place for each slot before the loop writes to it. The list grows here
  // but is not cut, so readers must go by the number of slots, not by its size.
  if (s.qlist3_.size() < s.qlist1_.size()) s.qlist3_.resize(s.qlist1_.size(), IntArray(2));
  for (int32_t k = 0; k < slots; ++k) {
    // The first two values are used as the left and right edge of cell k, from which its width
    // follows.
    const auto cell = AppData::GetEvenlyDivisionArea(b.L + 5, b.R - 5, 2, k, m);
    const int32_t x0 = cell[0];
    const int32_t w = cell[1] - cell[0];
    const auto plane = s.planPlane(static_cast<size_t>(k));
    const auto pilot = s.planPilot(static_cast<size_t>(k));
    g.SetColor(255, 255, 240);
    // Paper and frame reach one pixel beyond the cell on each side; the clip set next starts
    // inside the frame, so the picture cannot paint over it.
    g.FillRect(SoF(x0 - 1), SoF(b.T + 4), SoF(w + 2), SoF(h + 2));
    g.SetColor(AppData::COLOR_LINE);
    g.DrawRect2(SoF(x0 - 1), SoF(b.T + 4), SoF(w + 2), SoF(h + 2));
    {
      g.SetClip(SoF(x0 + 1), SoF(b.T + 6), SoF(w - 2), SoF(h - 2));
      const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
      // The hangar takes the scale as a fraction, 0.8 for 80, while the aircraft takes the
      // percentage itself. Both use B - 25 as their height, so they must move together.
      DrawHanger(g, x0, b.T + 5, w, h, B - 25, static_cast<float>(scale) / 100, false);
      if (plane) app.DrawAirplane(g, x0 + w / 2 + 4, B - 25, 0, 2, plane, 0, nullptr, 3, scale, 1, 0, false);
      // A light tint, 64 parts colour to 191 parts picture, laid after the aircraft so that it
      // colours the whole cell.
      if (SoSelected(s, k, SubForm::PLAN_SECTION_PLANE)) SoBlended(g, x0, b.T + 5, w, h, AppData::COLOR_SELECT_BG, 64, 191);
      // The area covers the whole cell, the pilot's box included, and so has the lowest priority:
      // a touch on the pilot must go to the pilot's own area. Cell 2 gives 2 << 8 | section, 0x200
      // plus the section, so section numbers have to stay below 256.
      GameView::AddTouch(g, GameView::ID_DLGSEL2, x0 - 2, b.T + 3, w + 4, h + 4,
                         GameView::VALUE_SELECTS | (k << 8 | SubForm::PLAN_SECTION_PLANE),
                         SoOption(TouchOption::FLAG_MIN_PRIORITY, 5, 5, 5, 5));
      SoDarkBox(g, x0, b.T + 5, 16, 16);
      // An empty slot keeps its black box but has neither type mark nor gauge.
      if (plane) {
        DrawBankSeb(g, app.resCom_, SoF(x0 + 1), SoF(b.T + 6), kSoComPlaneType, plane->GetPlaneType());
        app.DrawDurabilityGauge(g, x0 + 17, b.T + 7, w - 19, *plane, true);
      }
      if (SoSelected(s, k, SubForm::PLAN_SECTION_PLANE)) {
        // The black box was drawn over the cell's tint, so its inside is tinted again, leaving the
        // frame as it is.
        SoBlended(g, x0 + 1, b.T + 6, 14, 14, AppData::COLOR_SELECT_BG, 128, 128);
        setCursor(x0 - 5, b.T + 13);
      }
      SoDarkBox(g, x0, B - 26, 24, 26);
      if (pilot) {
        // A narrower clip inside the cell's own. The pilot is placed at B + 5, below the box, and
        // only the part within these 22 x 24 pixels shows.
        g.ClipRect(SoF(x0 + 1), SoF(B - 25), 22, 24, true);
        const sys::ScopeGuard pop([&g] { g.PopClip(); });
        app.DrawHuman(g, x0 + 12, B + 5, kSoPilotBody, app.GetBodyFrame(kSoPilotBody, loop), *pilot, 0, 0, -1);
      }
      if (SoSelected(s, k, SubForm::PLAN_SECTION_PILOT)) {
        SoBlended(g, x0 + 1, B - 25, 22, 24, AppData::COLOR_SELECT_BG, 128, 128);
        setCursor(x0 - 5, B - 13);
      }
    }
    // Shown only while this form is on top and the guide's first value is 1. (loop / 10) % 2 moves
    // the pointer by one pixel at every tenth count: 0 at loop 9, 1 at loop 10, 0 again at loop
    // 20.
    if (top && k == 0 && app.touchGuide_[kSoGuidePlane][0] == 1) {
      pointerA = {x0 + w / 2, b.T + 35 + (loop / 10) % 2};
      showA = true;
    }
    if (top && k == 1 && app.touchGuide_[kSoGuidePilot][0] == 1) {
      pointerB = {x0 + 22 - (loop / 10) % 2, B - 13};
      showB = true;
    }
    // Highest priority, so it wins over the aircraft's area beneath it. Its margins are uneven,
    // with 15 to the right against 1 at the top.
    GameView::AddTouch(g, GameView::ID_DLGSEL2, x0 - 1, B - 27, 26, 28,
                       GameView::VALUE_SELECTS | (k << 8 | SubForm::PLAN_SECTION_PILOT),
                       SoOption(TouchOption::FLAG_MAX_PRIORITY, 5, 15, 1, 10));
    // The weapons row; with an aircraft a tap opens its information.
    const int32_t lx = arena ? x0 - 2 : x0;
    const int32_t step = arena ? 19 : 20;
    g.SetColor(AppData::COLOR_LINE);
    g.FillRect(SoF(lx), SoF(B), SoF(w), 1);
    for (int32_t p = 0; p < 3; ++p) {
      std::shared_ptr<Parts> arms;
      // parts_[1] holds the weapons. Both lengths are checked, and a place without one still goes
      // to DrawIconMagazine with a null part, so the row has three places even in an empty slot.
      if (plane && plane->parts_.Length() > 1 && p < plane->parts_[1].Length()) arms = plane->parts_[1][p];
      app.DrawIconMagazine(g, lx + 2 + p * step, B + 2, arms, true, 1, 1, plane);
    }
    if (plane) {
      auto option = SoOption(TouchOption::FLAG_TOUCH_LIGHT, 0, 0, 0, 0);
      option->Keys(orvel::Canvas::KEY_USER1);
      // Carries the same value as the aircraft's cell; the different touch id and the KEY_USER1
      // option are what set this tap apart from choosing the aircraft.
      GameView::AddTouch(g, GameView::ID_DLGSEL, lx + 1, B + 1, 63, 19,
                         GameView::VALUE_SELECTS | (k << 8 | SubForm::PLAN_SECTION_PLANE), option);
    }
    // The top middle of the cell, kept for the balloon pass below. It is written for empty slots
    // too, so entry k belongs to slot k.
    s.qlist3_[static_cast<size_t>(k)] = IntArray{x0 + w / 2, b.T + 10};
  }

  // An overweight aircraft is warned of before a worn one.
  for (int32_t k = 0; k < slots; ++k) {
    const auto plane = s.planPlane(static_cast<size_t>(k));
    if (!plane) continue;
    // One balloon at most: an overweight aircraft with durability 1 shows the weight warning
    // alone. Only a durability of exactly 1 counts as worn here.
    const int32_t id = plane->IsWeightOver() ? AppData::FUKIDASHI_WEIGHTOVER
                       : plane->durability_ == 1 ? AppData::FUKIDASHI_WARN_DURA
                                                 : -1;
    if (id == -1) continue;
    const IntArray& at = s.qlist3_[static_cast<size_t>(k)];
    app.DrawFukidashi(g, SoF(at[0]), SoF(at[1] - (loop / 4) % 2), id, loop);
  }
  if (showB) DrawBankSeb(g, app.resCom_, SoF(pointerB[0]), SoF(pointerB[1]), kSoComPointer, 0);
  if (showA) DrawBankSeb(g, app.resCom_, SoF(pointerA[0]), SoF(pointerA[1]), kSoComPointer, 1);

  if (inventory) {
    // The boxes are drawn at half size, so half their widths go into the layout. What is left of
    // the window is split into three equal gaps: with 220 inside and halves of 60 and 40, G is 40,
    // the bag starts at 40 and the lunch box at 140.
    const int32_t h0 = SoBankWidth(app.resGame_, kSoGameBoxes, 0) / 2;
    const int32_t h1 = SoBankWidth(app.resGame_, kSoGameBoxes, 1) / 2;
    const int32_t G = (b.W - h0 - h1) / 3;
    const int32_t L0 = b.L + G;
    const int32_t c0 = L0 + h0 / 2;
    const int32_t L1 = b.R - (G + h1);
    const int32_t c1 = L1 + h1 / 2;
    {
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      DrawBankSebAnchor(g, app.resGame_, SoF(c0), SoF(B + 21), kSoGameBoxes, 0, Graphics::ANCHOR_CENTER);
      DrawBankSebAnchor(g, app.resGame_, SoF(c1), SoF(B + 21), kSoGameBoxes, 1, Graphics::ANCHOR_CENTER);
    }
    const int32_t nb = s.adventureInventory_.IsNull() ? 0 : s.adventureInventory_.Length();
    for (int32_t j = 0; j < nb; ++j) {
      const IntArray& entry = s.adventureInventory_[j];
      // Centres the row on the bag: icons 28 wide at steps of 33 take 33 * nb - 5. Three slots
      // take 94, so they start at c0 - 47, c0 - 14 and c0 + 19.
      const int32_t x = c0 - (33 * nb - 5) / 2 + 33 * j;
      if (SoSelected(s, j, SubForm::PLAN_SECTION_ITEM)) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        // Filled before the icon, one pixel larger on each side, so it shows as a border round it.
        g.FillRect(SoF(x - 1), SoF(B + 40), 30, 30);
        setCursor(x - 3, B + 47);
      }
      // An entry is an item id followed by the slot's state. A null or short entry is drawn as an
      // empty slot, and the state is read only once the item is known, which keeps entry[1] within
      // bounds.
      const auto item = entry.IsNull() || entry.Length() < 2 ? nullptr : SoItem(app, entry[0]);
      SoBigIcon(g, x, B + 41, item, true);
      if (item && entry[1] == SubForm::PLAN_SLOT_BUY) SoSmallPrice(g, x - 2, B + 71, item->GetPrice());
      GameView::AddTouch(g, GameView::ID_DLGSEL, x - 2, B + 39, 31, 31,
                         GameView::VALUE_SELECTS | (j << 8 | SubForm::PLAN_SECTION_ITEM),
                         TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT | TouchOption::FLAG_TOUCH_RECT));
    }
    // Drawn when no lunch is chosen, and also while the lunch is closed; her frame changes every
    // ten counts.
    const auto drawCook = [&] { DrawResidentOf(g, kSoCook, L1 + 8, B + 74, kSoCookPlan, (loop / 10) % 2); };
    if (app.Check(kSoLunchOpen)) {
      // The lunch shares the bag's section and takes the index after its last slot: with three
      // slots, 0 to 2 are the bag and 3 is the lunch. Code that reads the selection has to use the
      // same count.
      if (SoSelected(s, nb, SubForm::PLAN_SECTION_ITEM)) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(SoF(c1 - 15), SoF(B + 40), 30, 30);
        setCursor(c1 - 17, B + 47);
      }
      SoBigIcon(g, c1 - 14, B + 41, s.itemData_, true);
      if (s.itemData_) {
        // With value3_ at 1 the lunch ticket's icon takes the place of the price.
        if (s.value3_ == 1) {
          app.DrawIcon(g, L1 + h1 - 24, B + 25, SoItem(app, ItemData::ID_LUNCH_TICKET), false);
        } else {
          SoSmallPrice(g, c1 - 16, B + 71, s.itemData_->GetPrice());
        }
      } else {
        drawCook();
        if (SoNewLunch(app)) app.DrawFukidashi(g, SoF(L1 + 8), SoF(B + 44), AppData::FUKIDASHI_NEW, loop);
      }
      GameView::AddTouch(g, GameView::ID_DLGSEL, c1 - 16, B + 39, 31, 31,
                         GameView::VALUE_SELECTS | (nb << 8 | SubForm::PLAN_SECTION_ITEM),
                         TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT | TouchOption::FLAG_TOUCH_RECT));
    } else {
      // A closed lunch adds no touch area, so it cannot be chosen by touch; the small font lasts
      // until the end of this branch.
      g.PushFont(8);
      const sys::ScopeGuard pop([&g] { g.PopFont(); });
      g.SetColor(60, 100, 200);
      g.DrawString(GameText::LT(u"準備中"), SoF(c1), SoF(B + 56), kSoCentreMiddle);
      drawCook();
    }
  }
  // Still unset when the selection is on the departure command, which is told of it through
  // DrawCommand instead.
  if (hasCursor) DrawBankSeb(g, app.resCom_, SoF(cursor[0]), SoF(cursor[1]), kSoComCursor, 0);

  if (inventory) {
    const int32_t y = b.B;
    int32_t stamina = 0;
    // A quest's cost goes before the stage's when both are set. With no source the cost stays 0
    // and is shown as dashes.
    if (arena) {
      if (s.arenaTeam_) stamina = AppData::GetArenaCost(*s.arenaTeam_);
    } else if (s.quest_) {
      stamina = s.quest_->GetStaminaCost();
    } else if (s.stage_) {
      stamina = s.stage_->GetStaminaCost();
    }
    if (FindBank(app.resCom_, AppData::RESCOM_STAMINA)) app.DrawStamina(g, b.L + 20, y - 15, 0);
    if (stamina >= 1) {
      // A cost equal to the stamina left is not short: with 10 left, 10 uses the normal font and
      // 11 the other one.
      const bool short_ = stamina > app.save_->ints[AppData::SAVEI_STAMINA];
      app.DrawNumImage(g, short_ ? kSoStaminaShortFont : kSoStaminaFont, stamina, 85, SoF(y - 18), 0,
                       Graphics::ANCHOR_RIGHT);
    } else {
      g.SetColor(30, 30, 30);
      g.DrawString(String(u"--"), 85, SoF(y - 19), Graphics::ANCHOR_RIGHT);
    }
    g.SetColor(60, 100, 200);
    g.DrawString(GameText::LT(u"費用"), 110, SoF(y - 19));
    const int64_t money = s.planCost(true, -1);
    // Red marks a sum that CheckMoney refuses; a sum below 1 is shown as dashes.
    g.SetColor(app.CheckMoney(money) ? SoRgb(30, 30, 30) : SoRgb(255, 0, 0));
    g.DrawString(money < 1 ? String(u"--") : GameText::YEN(money), SoF(b.R - 20), SoF(y - 19), Graphics::ANCHOR_RIGHT);
  }

  // A challenge stage changes the command's text; the touch value stays the same, so the handler
  // has to tell the two cases apart itself.
  const bool waitingRoom = !arena && s.stage_ && s.stage_->IsChallenge();
  const bool onStart = SoSelected(s, 0, SubForm::PLAN_SECTION_DEPART);
  g.SetColor(30, 30, 30);
  const auto r = s.DrawCommand(g, GameText::LT(waitingRoom ? u"待合室へ" : u"出発する"), 120, b.FY,
                               Graphics::ANCHOR_CENTER, onStart, 10, onStart);
  // The area is the rectangle DrawCommand returns, so it follows the text's width in other
  // languages.
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3],
                     GameView::VALUE_SELECTS | (0 << 8 | SubForm::PLAN_SECTION_DEPART),
                     TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}

// Shows up to five rows of list1_, whose entries are item ids, with -1 for the row that cancels.
// The chosen row's explanation stands below the line.
void SubFormDrawing::drawLunchList(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 192, GameText::LT(u"お弁当の選択"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t n = s.list1_.IsNull() ? 0 : s.list1_.Length();
  s.DrawScroll(g, wnd, n, kSoLunchRows, 0, GameView::VALUE_SELECT);
  DrawResidentOf(g, kSoCook, b.L + 8, b.HY + 14, kSoCookList, 1);
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"どれを持っていきますか？"), 120, SoF(b.HY), Graphics::ANCHOR_CENTER);
  const int32_t leftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
  // With scrollValue_ at 3 and ten entries, rows 3 to 7 are drawn, from b.T + 14 down to b.T + 82.
  // Touch areas are added for these rows alone.
  for (int32_t i = std::max(s.scrollValue_, 0); i < n && i < s.scrollValue_ + kSoLunchRows; ++i) {
    const int32_t rowY = b.T + 14 + 17 * (i - s.scrollValue_);
    const bool selected = i == s.select_;
    const int32_t text = selected ? AppData::COLOR_SELECT_TEXT : SoRgb(30, 30, 30);
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(SoF(b.L + 29), SoF(rowY - 7), SoF(b.R - b.L - 38), 14);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 29, rowY - 7, b.R - b.L - 38, 14, GameView::VALUE_SELECT | i);
    const int32_t id = s.list1_[i];
    // An id that is neither -1 nor a known item leaves its row without text.
    const auto item = id == -1 ? nullptr : SoItem(app, id);
    if (item) {
      app.DrawIcon(g, b.L + 10, rowY - 9, item, false);
      g.SetColor(text);
      g.DrawString(item->GetName(), SoF(b.L + 30), SoF(rowY - 6), leftTop);
      const float rx = SoF(b.R - 10);
      const float ry = SoF(rowY - 6);
      // The first case that fits decides the right-hand text: chosen, in preparation, ticket, then
      // price. The choice is compared by object, not by id, so itemData_ must come from the same
      // item table.
      if (item == s.itemData_) {
        g.SetColor(selected ? text : SoRgb(0, 0, 255));
        g.DrawString(GameText::LT(u"選択中"), rx, ry, Graphics::ANCHOR_RIGHT);
      } else if (item->state_ == ItemData::STATE_LUNCH_READY) {
        g.SetColor(128, 128, 128);
        g.DrawString(GameText::LT(u"準備中"), rx, ry, Graphics::ANCHOR_RIGHT);
      } else if (s.value3_ != 0) {
        app.DrawIcon(g, b.R - 24, rowY - 7, SoItem(app, ItemData::ID_LUNCH_TICKET), false);
      } else {
        const int64_t price = item->GetPrice();
        // The price is checked on top of value1_: with 1000 in hand and value1_ at 700, a lunch at
        // 400 turns red although 400 alone could be paid. The sum is made in 64 bits.
        g.SetColor(app.CheckMoney(price + int64_t{s.value1_}) ? text : SoRgb(255, 0, 0));
        g.DrawString(GameText::YEN(price), rx, ry, Graphics::ANCHOR_RIGHT);
      }
      if (item->new_) app.DrawNew(g, b.L + 4, rowY - 8, 0, 0.67f);
      // The pointer leads to read_ but shares ownership of the item, so the flag cannot outlive
      // its item. Rows scrolled out of sight are not marked.
      MarkRead(std::shared_ptr<bool>(item, &item->read_));
    } else if (id == -1) {
      g.SetColor(text);
      g.DrawString(GameText::LT(u"キャンセルする"), SoF(b.L + 30), SoF(rowY - 6), leftTop);
    }
    if (selected) DrawBankSeb(g, app.resCom_, SoF(b.L), SoF(rowY), kSoComCursor, 0);
  }
  g.DrawLine(SoF(b.L + 2), SoF(b.B - 39), SoF(b.R - 3), SoF(b.B - 39), 1, AppData::COLOR_RULED_LINE);
  // The selection may lie outside the list, for instance when it is empty; the cancel row has no
  // explanation.
  if (s.select_ >= 0 && s.select_ < n) {
    if (const auto item = s.list1_[s.select_] == -1 ? nullptr : SoItem(app, s.list1_[s.select_])) {
      orvel::TextLayout::Draw(g, item->explain_, SoF(b.L + 5), SoF(b.B - 35), SoF(b.R - b.L - 10), 28,
                              SoRgb(30, 30, 30), 4, kSoCentreMiddle, false);
    }
  }
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"タッチで設定します"), 120, SoF(b.FY), Graphics::ANCHOR_CENTER);
}

}  // namespace game

// The drawing of the town window (72): the town's picture between the
// squadron's leader and the town's representative with its greeting, and
// the town menu below it, the town's development beside the goods and the
// refuel's amount and cost beside the refuel.

#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/TownData.h"
#include "game/menus/SubFormTown.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graphics;

// The Graphics calls take floats while the layout is worked out in whole pixels, so coordinates
// are converted only at the call.
float TwF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kTwCursor = 2;
constexpr int32_t kTwBody = 2;
constexpr int32_t kTwLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kTwRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;

}  // namespace

// Draws from top to bottom, and the picture's height h pushes everything below it down. With h =
// 60, the people stand at b.T + 63, the menu box starts at b.T + 71 and the first row at b.T + 80.
// A missing part is skipped without moving the rest.
void SubForm::Town::draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t n = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const String title = s.town_ && !s.town_->name_.IsNull() ? s.town_->name_ : String(u"");
  const auto wnd = s.DrawWindow(g, 198, 4 * n + 152, title, 8, 8, 8, 0);
  const WindowBox b = BoxOf(wnd);
  // Without a town these defaults hold: px is the window's centre and w and h stay 0, so the
  // leader and the menu still get a place.
  int32_t px = b.L + b.W / 2;
  int32_t w = 0;
  int32_t h = 0;
  if (s.town_) {
    const auto picture = DrawTownPicture(g, b, *s.town_);
    px = picture[0];
    w = picture[1];
    h = picture[2];
  }
  const int32_t e = b.T + 5 + h;
  // Each link from the field to the leader's pilot may be absent, and the figure is drawn only
  // when the whole chain and its sprite bank exist.
  if (app.field_ && app.field_->myGroup_) {
    const auto leader = app.field_->myGroup_->GetLeader();
    if (leader && leader->fighter_ && leader->fighter_->pilot_ && FindBank(app.resBody_, kTwBody)) {
      app.DrawHuman(g, px - 22, e - 2, kTwBody, app.GetBodyFrame(kTwBody, s.loopCounter_),
                    leader->fighter_->pilot_->id_, 0, 0, -1);
    }
  }
  // chara_ is used as an index, so a negative or too large value, or an empty slot, leaves out
  // both the representative and the greeting.
  if (s.town_ && !app.characters_.IsNull() && s.town_->chara_ >= 0 && s.town_->chara_ < app.characters_.Length()) {
    if (const auto& chief = app.characters_[s.town_->chara_]) {
      // The bank guards only the figure, whose two poses alternate every 11 counts: 0 to 10 gives
      // pose 0, 11 to 21 gives pose 1. The greeting is drawn either way.
      if (FindBank(app.resResident_, 0))
        app.DrawResident(g, px + w + 22, e - 2, 0, sys::Mod(s.loopCounter_ / 11, 2), *chief);
      app.DrawFukidashi(g, TwF(px + w + 22), TwF(e - 37), AppData::FUKIDASHI_YOUKOSO, s.frame_);
    }
  }
  app.DrawBox(g, b.L, e + 6, b.R, b.B);
  const int32_t label = Graphics::GetColorOfRGB(60, 100, 200);
  const int32_t value = Graphics::GetColorOfRGB(30, 30, 30);
  const int32_t grey = Graphics::GetColorOfRGB(128, 128, 128);
  // The cursor's row is only noted in the loop and drawn after it, so no later row paints over it.
  // If select_ matches no row, none is drawn.
  bool cursor = false;
  int32_t cursorY = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t y = b.T + h + 20 + 22 * i;
    const int32_t entry = s.list1_[i];
    const bool selected = i == s.select_;
    int32_t color = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(TwF(b.L + 9), TwF(y), TwF(b.R - b.L - 18), 14);
      cursor = true;
      cursorY = y;
    }
    // The touch value carries the row index i, not the menu entry, and its area equals the
    // highlight bar.
    GameView::AddTouch(g, GameView::ID_DLGSEL, b.L + 9, y, b.R - b.L - 18, 14, i | GameView::VALUE_SELECT);
    if (entry == CAMPMENU_BUY) {
      g.SetColor(color);
      g.DrawString(String(CAMPMENUTEXT[CAMPMENU_BUY]), TwF(b.L + 10), TwF(y + 1), kTwLeftTop);
      g.SetColor(selected ? color : label);
      g.DrawString(LT(u"発展度"), TwF(b.R - 40), TwF(y + 1), kTwRightTop);
      g.SetColor(selected ? color : value);
      // Whole-number division drops the remainder: a growth_ of 4567 shows as 45%.
      const int32_t growth = s.town_ ? s.town_->growth_ / 100 : 0;
      g.DrawString(orvel::JInteger::ToString(growth) + u"%", TwF(b.R - 10), TwF(y + 1), kTwRightTop);
    } else if (entry == CAMPMENU_REFUEL) {
      const int32_t size = GetRefuelSize();
      const int32_t cost = GetRefuelCost();
      // With nothing to refuel, grey replaces even the selected text colour, though the highlight
      // and touch area remain.
      if (size == 0) color = grey;
      g.SetColor(color);
      g.DrawString(String(CAMPMENUTEXT[CAMPMENU_REFUEL]), TwF(b.L + 10), TwF(y + 1), kTwLeftTop);
      g.DrawString(orvel::JInteger::ToString(size) + u"bbl", TwF(b.R - 70), TwF(y + 1), kTwRightTop);
      // Set after the name and amount are drawn, so only the cost turns red.
      if (!app.CheckMoney(cost)) g.SetColor(255, 0, 0);
      g.DrawString(GameText::YEN(cost), TwF(b.R - 10), TwF(y + 1), kTwRightTop);
    } else if (entry >= 0 && entry < static_cast<int32_t>(std::size(CAMPMENUTEXT))) {
      // The range check keeps an unknown entry from reading past CAMPMENUTEXT; its row then has no
      // text.
      g.SetColor(color);
      g.DrawString(String(CAMPMENUTEXT[entry]), TwF(b.L + 10), TwF(y + 1), kTwLeftTop);
    }
  }
  if (cursor) {
    if (orvel::Seb* mark = FindBank(app.resCom_, kTwCursor)) {
      app.resCom_->DrawSeb(g, TwF(b.L + 2), TwF(cursorY + 7), kTwCursor, mark->GetCurFrame());
    }
  }
}

}  // namespace game

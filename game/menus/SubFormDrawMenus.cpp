// The command menus, selectable texts, value input and the main menu's
// screen: the rows of the base screen's command column with the limited-time
// areas beside the adventure row, the item being opened beside the action
// row, the harvest panel and the bar of the pub's guests.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/HarvestPanel.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"

namespace game {

using orvel::Graphics;

namespace {

// Pitch of the menu rows. The touch areas, the limited-time area bars, the opening item and the
// debug clock are placed from it too, so they keep in step with the rows.
constexpr int32_t kRowHeight = 25;
constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kMainMenuWidth = 82;

// Banks of the common set.
constexpr int32_t RESCOM_MENU_ICON = 9;
constexpr int32_t RESCOM_MENU_ROW = 13;
constexpr int32_t RESCOM_GUIDE = 205;
// Banks of the game set.
constexpr int32_t RESGAME_OPEN_BOX = 2;
constexpr int32_t RESGAME_GUEST_BAR = 99;
// Medal number fonts: the player holds enough, or fewer.
constexpr int32_t FONT_MEDAL = 38;
constexpr int32_t FONT_MEDAL_SHORT = 41;
// The guest who leaves the pub for a while.
constexpr int32_t CHARA_BELL = 19;
// A guest's area answers this key as well.
constexpr int32_t GUEST_KEYS = 1 << 25;
// A balloon shown settled, without its opening.
constexpr int32_t BALLOON_SETTLED = 16;
// Flag of a creature record whose photo is not counted as new.
constexpr int32_t CREATURE_UNCOUNTED = 512;

float F(int32_t v) { return static_cast<float>(v); }

// The type is the column's style: 0 and 1 have widths of their own, any other value gets the
// narrow 42. DrawMenu also picks the row picture by the same number, so a further style needs its
// pair of frames in the row bank as well.
int32_t MenuWidth(int32_t type) { return type == 0 ? kMainMenuWidth : type == 1 ? 75 : 42; }

// Frame of the icon bank for a main menu row. An id without a case falls back to frame 0.
int32_t IconFrame(int32_t menuId) {
  switch (menuId) {
    case SubForm::MENU_SYSTEM: return 5;
    case SubForm::MENU_TEAM: return 6;
    case SubForm::MENU_ACTION: return 4;
    case SubForm::MENU_HANGAR: return 2;
    case SubForm::MENU_MEMBER: return 3;
    case SubForm::MENU_COMPOSE: return 1;
    default: return 0;
  }
}

String Padded(int64_t v) { return AppData::Format(v, 2, u'0'); }

}  // namespace

// Draws the column at the current origin and registers one touch area per row under the value
// VALUE_SELECT plus its index. frame_ drives the opening: outline and row pictures are scaled by f
// / 3 and reach full size at frame 3, with no clamp here beyond that. Captions and touch areas do
// not scale.
void SubFormDrawing::DrawMenu(Graphics& g, int32_t type, bool cursor) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  // A pack without a bank leaves its pictures out; the rows still work.
  orvel::Seb* const rowBank = FindBank(app.resCom_, RESCOM_MENU_ROW);
  orvel::Seb* const iconBank = FindBank(app.resCom_, RESCOM_MENU_ICON);
  const bool guide = FindBank(app.resCom_, RESCOM_GUIDE) != nullptr;
  const bool finger = FindBank(app.resCom_, AppData::RESCOM_FINGER_L) != nullptr;
  const bool newMark = FindBank(app.resCom_, AppData::RESCOM_NEW) != nullptr;
  const int32_t n = s.menus_.IsNull() ? 0 : s.menus_.Length();
  const int32_t w = MenuWidth(type);
  const int32_t f = s.frame_;
  const int32_t height = kRowHeight * n + 3;
  // The menu stays inside the game view.
  const int32_t dx = g.GetOriginX() + w > view.GetGameWidth() ? view.GetGameWidth() - w - g.GetOriginX() : 0;
  // The shift is measured from the origin and brings the lower edge exactly onto the view's edge.
  // Five rows are 25 * 5 + 3 = 128 high; at an origin of 200 in a view 300 high, dy is 300 - 128 -
  // 200 = -28. Everything drawn below has to add dx and dy, or it parts from its touch area.
  const int32_t dy = g.GetOriginY() + height > view.GetGameHeight() ? view.GetGameHeight() - height - g.GetOriginY() : 0;
  const bool main = s.type_ == SubForm::TYPE_MAIN_MENU;
  // The main menu reports its taps under an id of its own, so a tap on it can be told from one on
  // a submenu although both count rows from VALUE_SELECT.
  const int32_t touchId = main ? GameView::ID_MAINMENU : GameView::ID_SUBMENU;
  // Before the menu starts to open it shows nothing (not even the point an
  // outline of no size would leave), but its rows take taps at full size.
  if (f <= 0) {
    for (int32_t i = 0; i < n; ++i) {
      GameView::AddTouch(g, touchId, dx, dy + kRowHeight * i, w, kRowHeight, GameView::VALUE_SELECT + i);
    }
    return;
  }
  g.SetColor(24, 24, 24);
  g.DrawRect(F(dx), F(dy), F(w * f / 3), F(height * f / 3));
  g.SetColor(93, 63, 34);
  // This outline starts at the same corner as the dark one but is a pixel smaller, so it covers
  // the dark left and top edges and leaves the right and bottom ones visible. The fill after it
  // makes the top edge dark again, which is why the order matters.
  g.DrawRect(F(dx), F(dy), F((w - 1) * f / 3), F((height - 1) * f / 3));
  g.SetColor(24, 24, 24);
  g.FillRect(F(dx), F(dy), F((w - 1) * f / 3), 1);
  const bool top = AppData::IsTopForm(&s);
  // Scale in thousandths: 333, 666 and 1000 for frames 1 to 3.
  const int32_t scale = f * 1000 / 3;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t o = dy + kRowHeight * i;
    // A menu entry holds the id first and the enabled state second. The id indexes MENU_STR
    // directly, so it must lie within that table.
    const int32_t menuId = s.menus_[i][0];
    const bool enabled = s.menus_[i][1] >= 1;
    const bool selected = i == s.select_;
    if (rowBank) {
      // Each style has two neighbouring frames, plain and selected: style 1 uses frames 2 and 3.
      app.DrawSeb(&g, dx + 1, o + 1, *rowBank, app.resCom_->img, 2 * type + (selected ? 1 : 0), scale, scale);
    }
    const int32_t t = dx + (type == 0 ? 20 : 10);
    // Gray is tested first, so a disabled row stays gray even while it is selected.
    const int32_t captionColor = !enabled  ? AppData::COLOR_FONT_GRAY
                                 : selected ? Graphics::GetColorOfRGB(0, 20, 37)
                                            : Graphics::GetColorOfRGB(255, 235, 218);
    const int32_t textY = selected ? o + 7 : o + 8;
    const String caption = MyFormBase::LT(SubForm::MENU_STR[menuId]);
    if (main) {
      // On a selected row the icon rises by one pixel, as the caption does through textY.
      if (iconBank) app.DrawSebScale(g, t - 16, o + 5 - (selected ? 1 : 0), *iconBank, IconFrame(menuId), 19, 19);
      g.SetColor(captionColor);
      // The caption is centred 9 pixels right of the row's middle to leave room for the icon.
      g.DrawString(caption, F(dx + w / 2 + 9), F(textY), kCentreTop);
    } else {
      const bool shifted = s.type_ == SubForm::TYPE_SAVE_MENU || s.type_ == SubForm::TYPE_PLANE_SORT_MENU ||
                           s.type_ == SubForm::TYPE_LOST_COMMAND_MENU;
      // The right limit stays at dx + w - 2, so starting 4 pixels further left also gives the
      // caption 4 more pixels: in the 42 wide style, 34 instead of 30.
      const int32_t start = shifted ? t - 4 : t;
      g.SetColor(captionColor);
      g.DrawText(caption, F(start), F(textY), F(dx + w - 2 - start), kLeftTop);
    }
    // Disabled rows get their area too. The gray caption alone does not keep a tap from being
    // reported.
    GameView::AddTouch(g, touchId, dx, o, w, kRowHeight, GameView::VALUE_SELECT + i);
    if (newMark && menuLeadsToNew(menuId)) app.DrawNew(g, t - 18, o + 4, 0, 0.67f);
    if (guide && cursor && top && SubForm::CheckConnectMenuGuide(menuId)) {
      // The guide mark moves a pixel to the left and back, staying 10 counts in each place.
      const int32_t bob = (s.loopCounter_ / 10) % 2 == 0 ? 0 : -1;
      app.resCom_->DrawSeb(g, F(dx + w - 5 + bob), F(o + 12), RESCOM_GUIDE, 0);
    }
    if (finger && selected && cursor && top) {
      app.resCom_->DrawSeb(g, F(dx + w + 1 + (type == 2 ? 4 : 1)), F(o + 13), AppData::RESCOM_FINGER_L, 0);
    }
  }
}

// DrawMenu asks this for each row it draws while the mark's bank is present, so each scan ends at
// its first hit. The tests are not exclusive: a row that finds nothing in one book goes on to the
// next, and the answer is false only after the last. Empty slots in the tables are skipped.
bool SubFormDrawing::menuLeadsToNew(int32_t menuId) const {
  const AppData& app = AppData::GetInstance();
  // A row that reaches several books shows the mark when any of them has
  // something new.
  if (menuId == SubForm::MENU_ADVENTURE) {
    for (const auto& area : app.areaData_) {
      if (area && area->IsAppear() && area->IsNew()) return true;
    }
  }
  if (SubForm::CheckConnectMenu(menuId, SubForm::MENU_SE_BOOK)) {
    for (const auto& se : app.specialEffectData_) {
      if (se && se->state_ != 0 && se->new_) return true;
    }
  }
  if (SubForm::CheckConnectMenu(menuId, SubForm::MENU_USE_ITEM)) {
    for (const auto& item : app.itemData_) {
      // The item must still be in stock, so a new tool that has been used up no longer marks the
      // row.
      if (item && item->IsTool() && item->GetStock() >= 1 && item->new_) return true;
    }
  }
  if (SubForm::CheckConnectMenu(menuId, SubForm::MENU_CREATURE_BOOK)) {
    for (const auto& creature : app.creatureData_) {
      if (creature && !creature->Check(CREATURE_UNCOUNTED) && creature->photoNew_) return true;
    }
  }
  return false;
}

std::array<int32_t, 4> SubFormDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y, bool active,
                                                  bool cursor) {
  return DrawSelect(g, str, x, y, 0, active, 1, cursor);
}

std::array<int32_t, 4> SubFormDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, bool cursor) {
  return DrawSelect(g, str, x, y, anchor, active, 1, cursor);
}

// This overload and the one with a width both take eight arguments and are told apart only by
// where the bools stand: anchor, active, margin, cursor here against w, anchor, active, cursor
// there. An int passed for active or a bool passed for margin can select the wrong one.
std::array<int32_t, 4> SubFormDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, int32_t margin, bool cursor) {
  return DrawSelect(g, str, x, y, anchor, active, margin, cursor, AppData::COLOR_SELECT_TEXT);
}

std::array<int32_t, 4> SubFormDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y,
                                                  int32_t anchor, bool active, int32_t margin, bool cursor,
                                                  int32_t color) {
  SubForm& s = self();
  // The cursor is held back while thState_ is anything but THSTATE_NONE, whatever the caller asks
  // for.
  const bool shown = cursor && s.thState_.load() == SubForm::THSTATE_NONE;
  return AppData::GetInstance().DrawSelect(g, str, x, y, anchor, active, margin, shown, &s, s.loopCounter_, color);
}

// This form does not pass through the margin overloads. It calls AppData directly with a fixed
// width and hands over neither margin nor colour, so a change to the cursor rule has to be made
// here as well.
std::array<int32_t, 4> SubFormDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                                  int32_t anchor, bool active, bool cursor) {
  SubForm& s = self();
  const bool shown = cursor && s.thState_.load() == SubForm::THSTATE_NONE;
  return AppData::GetInstance().DrawSelect(g, str, x, y, w, anchor, active, shown, &s, s.loopCounter_);
}

void SubFormDrawing::SetColor(Graphics& g, bool b, int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2,
                              int32_t b2) {
  if (b) {
    g.SetColor(r1, g1, b1);
  } else {
    g.SetColor(r2, g2, b2);
  }
}

std::shared_ptr<orvel::TextLayout> SubFormDrawing::CreateTextLayout(int32_t width, int32_t height, int32_t speed,
                                                                    int32_t color, int32_t lineSpace) {
  return SubForm::CreateTextLayout(width, height, speed, color, lineSpace, String());
}

// The last three parameters are ignored. Holding exactly the amount counts as enough: with 5
// medals a value of 5 uses the normal font and 6 the short one.
void SubFormDrawing::DrawInputValue(Graphics& g, int32_t right, int32_t top, int32_t value, int32_t, bool, int32_t) {
  AppData& app = AppData::GetInstance();
  const int32_t font = app.GetMedal() < value ? FONT_MEDAL_SHORT : FONT_MEDAL;
  app.DrawNumImage(g, font, value, F(right), F(top), 2, Graphics::ANCHOR_RIGHT);
}

// Draws the text centred on centerY, shrinking it only when it is wider than limitWidth in the
// caller's font. Sizes are tried from 10 downwards until one fits. If widths were 90, 81 and 72 at
// sizes 10, 9 and 8, a limit of 75 would settle on 8. At size 1 the search ends even if the text
// is still too wide.
void SubFormDrawing::_drawStringLimitWidth(Graphics& g, const String& str, int32_t x, int32_t centerY,
                                           int32_t limitWidth, int32_t anchor) {
  // The shrunken font goes on top of the caller's and comes off after, so
  // the caller's font is the same whether or not the text had to shrink.
  bool pushed = false;
  if (g.GetFont()->StringWidth(str) > limitWidth) {
    int32_t size = 10;
    g.PushFont(size);
    pushed = true;
    while (g.GetFont()->StringWidth(str) > limitWidth && size > 1) {
      // Popping before each push keeps exactly one extra font on the stack, which the single pop
      // at the end relies on.
      g.PopFont();
      g.PushFont(--size);
    }
  }
  // The height is read after the shrinking, so the smaller text is centred by its own size.
  g.DrawString(str, F(x), F(centerY - g.GetFont()->GetHeight() / 2), anchor);
  if (pushed) g.PopFont();
}

// The area has no rectangle and reports a click of the KEYID_SOFT2 key. Its minimum priority lets
// the rows' own areas win, so it may be added before them, as in drawMainMenu, or after them, as
// in drawMenuScreen.
void SubFormDrawing::addBackArea() {
  GameView::AddTouch(GameView::ID_KEYCLICK, GameView::KEYID_SOFT2,
                     orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY));
}

void SubFormDrawing::drawMenuScreen(Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_MAIN_MENU: drawMainMenu(g); break;
    case SubForm::TYPE_ACTION_MENU:
    case SubForm::TYPE_SYSTEM_MENU:
    case SubForm::TYPE_SAVE_MENU:
    case SubForm::TYPE_TEAM_MENU:
    case SubForm::TYPE_COMPOSE_MENU:
      // Only the menus of this group add the back area here; the character, lost and sort menus
      // below draw their rows alone.
      DrawMenu(g, 1, true);
      addBackArea();
      break;
    case SubForm::TYPE_CHARA_COMMAND_MENU:
    case SubForm::TYPE_LOST_COMMAND_MENU: DrawMenu(g, 0); break;
    case SubForm::TYPE_PLANE_SORT_MENU: DrawMenu(g, 2); break;
    default: break;
  }
}

void SubFormDrawing::drawMainMenu(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  g.BeginGLRender(true);
  // The guard closes the batch on leaving the method, after the inner origin guard has already put
  // the origin back.
  const sys::ScopeGuard batch([&g] { g.EndGLRender(false); });
  const int32_t n = s.menus_.IsNull() ? 0 : s.menus_.Length();
  if (orvel::Config::DEBUG && AppData::IsTopForm(&s) && app.save_->ints[AppData::SAVEI_DEBUG_INFO] == 1) {
    drawDebugClock(g, n);
  }
  // The rows are looked up by id because their position depends on the menu's content. -1 means
  // the row is absent, and then what belongs beside it is not drawn.
  int32_t adventure = -1;
  int32_t action = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (s.menus_[i][0] == SubForm::MENU_ADVENTURE) adventure = i;
    if (s.menus_[i][0] == SubForm::MENU_ACTION) action = i;
  }
  if (adventure != -1) {
    if (const auto areas = app.GetAppearGuerrilla()) {
      // The bars start at 88 from the form's x_ and end 6 pixels before the view's right edge.
      // With a view of 240 and x_ of 4 the width is 142, and 4 + 88 + 142 = 234.
      const int32_t width = view.GetGameWidth() - s.x_ - 94;
      for (size_t k = 0; k < areas->size(); ++k) {
        DrawFieldBar(g, 88, kRowHeight * adventure + 4 + 23 * static_cast<int32_t>(k), width, (*areas)[k], false,
                     false);
      }
    }
  }
  // -1 in the save means that no item is being opened.
  if (action != -1 && app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] != -1) drawOpeningItem(g, action);
  addBackArea();
  if (s.Active() && s.harvestPanel_) {
    // The panel is placed from the view's own size, so the form's origin is set aside while it is
    // drawn.
    g.PushOrigin(0, 0, false);
    const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
    s.harvestPanel_->Draw(g, view.GetGameWidth() - 1, view.GetGameHeight() - 56);
  }
  // The cursor and the guide marks give way while a guest is being touched or the form is in
  // another mode. The rows themselves are still drawn and still take taps.
  DrawMenu(g, 0, s.mode_ == 0 && !view.CheckTouch(GameView::ID_GUEST));
  if (!s.qlist1_.empty() && s.Active()) drawGuestBar(g);
}

// Draws the time since the save was created, then the date and the clock, below the last of the
// given rows. Both come from valueL1_, the same time the countdowns on this screen use.
void SubFormDrawing::drawDebugClock(Graphics& g, int32_t rows) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t top = kRowHeight * rows;
  g.SetRenderMode(Graphics::OP_ADD, 128, 128);
  g.SetColor(0, 0, 0);
  g.FillRect(0, F(top + 5), F(kMainMenuWidth), 32);
  // The plain mode has to return before the text, or the text would be blended like the backing.
  g.SetRenderMode();
  // The elements run from small to large units: index 2 holds minutes, 3 hours and 4 days.
  const auto played = AppData::GetTimeElements(s.valueL1_ - app.save_->lngs[AppData::SAVEL_CREATE_TIME]);
  g.SetColor(255, 255, 255);
  g.PushFont(10);
  // The values are joined by tabs, and each part fills the placeholder of its position.
  g.DrawString(MyFormBase::LT(u"<0>日<1>時<2>分", orvel::JString::ValueOf(played[4]) + u"\t" +
                                                        orvel::JString::ValueOf(played[3]) + u"\t" + Padded(played[2])),
               0, F(top + 6), kLeftTop);
  g.PopFont();
  // The calendar runs the other way: month at 1, day at 2, weekday at 3, then hour, minute and
  // second. The weekday indexes WEEKS as it is.
  const IntArray now = app.GetCalendar(s.valueL1_, true);
  g.PushFont(8);
  g.DrawString(Padded(now[1]) + u"/" + Padded(now[2]) + u"(" + MyFormBase::LT(AppData::WEEKS[now[3]]) + u")", 2,
               F(top + 18), kLeftTop);
  g.DrawString(Padded(now[4]) + u":" + Padded(now[5]) + u":" + Padded(now[6]), 2, F(top + 27), kLeftTop);
  g.PopFont();
}

void SubFormDrawing::drawOpeningItem(Graphics& g, int32_t row) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t id = app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM];
  // The id comes from the save, so it is checked against the item table before use. An id the
  // table does not hold draws nothing.
  if (id < 0 || app.itemData_.IsNull() || id >= app.itemData_.Length() || !app.itemData_[id]) return;
  const auto& item = app.itemData_[id];
  // Without a panel only the fixed 76 and the form's y_ limit the line. With a view 320 high, a
  // panel of 60 and y_ of 30 the limit is 154: row 2 stays at 58, while row 6 would be at 158 and
  // is raised to 154.
  const int32_t panel = s.harvestPanel_ ? s.harvestPanel_->GetHeight() : 0;
  // The line never reaches below the harvest panel.
  const int32_t y = std::min(kRowHeight * row + 8, view.GetGameHeight() - panel - s.y_ - 76);
  if (FindBank(app.resGame_, RESGAME_OPEN_BOX)) app.resGame_->DrawSeb(g, 85, F(y - 4), RESGAME_OPEN_BOX, 0);
  if (app.resCom_) app.DrawItemIcon(g, 88, y - 1, item);
  // Time left is the duration plus the start, less the present time: 600000 begun at 1000000
  // leaves 300000 at 1300000.
  const int64_t left = app.save_->lngs[AppData::SAVEL_OPEN_BOX_TIME] +
                       app.save_->lngs[AppData::SAVEL_OPEN_BOX_BEGIN] - s.valueL1_;
  g.SetColor(255, 255, 255);
  g.DrawString(item->GetName() + u" " + AppData::GetTimeTextUnit(left), 176, F(y), kCentreTop);
}

// Draws the guests in equal cells along the lower right of the view, each with at most one balloon
// and a touch area. It works in view coordinates, so the form's origin is put aside until the
// method ends. The caller makes sure the list is not empty.
void SubFormDrawing::drawGuestBar(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t width = view.GetGameWidth();
  const int32_t height = view.GetGameHeight();
  g.PushOrigin(0, 0, false);
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  // Without the bar's bank (a pack that lacks it) no bar shows and the
  // guests' areas have no height.
  const orvel::Seb* const bar = FindBank(app.resGame_, RESGAME_GUEST_BAR);
  const std::array<int32_t, 4> rect = bar ? AppData::GetBRectSeb(*bar, 0, 0, 0) : std::array<int32_t, 4>{};
  const int32_t bw = rect[2];
  const int32_t bh = rect[3];
  const int32_t m = static_cast<int32_t>(s.qlist1_.size());
  // At least 1, because it divides below.
  const int32_t rows = std::max(AppData::GUESTCHARAS.Length(), 1);
  // The bar slides in from the right edge by the share of guests present. With bw 127 and 6
  // possible guests, 3 guests show 120 * 3 / 6 = 60 pixels. Multiplying before dividing keeps the
  // share from being rounded away.
  const int32_t left = width - ((bw - 7) * m) / rows;
  // The overlapping pad lifts the whole strip by 30 pixels. Bar, figures, balloons and touch areas
  // all take their height from oy, so they move together.
  const int32_t oy = GamePad::GetInstance().GetMode() == GamePad::MODE_OVERLAP ? -27 : 3;
  const int32_t barY = oy + height - 24 - bh;
  if (bar) app.resGame_->DrawSeb(g, F(left - 5), F(barY), RESGAME_GUEST_BAR, 0);
  const bool pictures = app.resCom_ != nullptr;
  const bool bellAway = app.save_->ints[AppData::SAVEI_BELL_ABSENCE] == 1;
  const int32_t feet = oy + height - 27;
  const int32_t balloon = oy + height - 52;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t id = s.qlist1_[static_cast<size_t>(i)][0];
    // The cell gives the left and right edges of slot i among m equal parts between left and the
    // view's edge.
    const auto cell = AppData::GetEvenlyDivisionArea(left, width, 0, i, m);
    const int32_t cx = cell[0] + (cell[1] - cell[0]) / 2;
    const bool away = id == CHARA_BELL && bellAway;
    // An absent guest holds frame 0; the others change frame every 11 counts.
    const int32_t frame = away ? 0 : (s.loopCounter_ / 11) % 2;
    // A guest whose character the content lacks keeps its slot and area
    // but shows no figure.
    const bool known = app.resBody_ && !app.characters_.IsNull() && id >= 0 && id < app.characters_.Length() &&
                       app.characters_[id];
    // Kept as one step because a touched guest is drawn twice with the same pose, and the two
    // pictures must match exactly.
    const auto figure = [&] {
      if (known) app.DrawHuman(g, cx, feet, AppData::RESBODY_STAND_D, frame, id, 0, 0, -1);
    };
    if (away) {
      g.PushBlendMode(Graphics::BLEND_LIGHT, 100, 100, 100, 255);
      figure();
      g.PopBlendMode();
    } else {
      figure();
    }
    // The value carries the character's id, not the slot, so it names the same guest however the
    // list is ordered.
    const int32_t value = GameView::VALUE_SELECT2 + id;
    // The balloons exclude each other in this order: the touched guest's dots, the time until the
    // absent guest returns, then the guest's own balloon. Without the common bank none is shown.
    if (pictures && view.CheckTouch(GameView::ID_GUEST, value)) {
      g.SetRenderMode(Graphics::OP_ADD, 128, 128);
      g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 255);
      // This second picture is added in white over the first to brighten the touched guest. Blend
      // and render mode are both put back before the balloon is drawn.
      figure();
      g.PopBlendMode();
      g.SetRenderMode();
      app.DrawFukidashi(g, F(cx), F(balloon), AppData::FUKIDASHI_DOT3, BALLOON_SETTLED);
    } else if (pictures && away) {
      app.DrawFukidashiWindow(g, F(cx), F(balloon), 15, true);
      // The saved time is the start of the absence: start plus BELL_ABSENCE_MILLIS less the
      // present time is what remains.
      const String back = AppData::GetTimeTextUnit(app.save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME] - s.valueL1_ +
                                                   SubForm::BELL_ABSENCE_MILLIS);
      g.PushFont(8);
      g.SetColor(208, 214, 192);
      g.DrawString(back, F(cx), F(oy + height - 64), kCentreTop);
      g.SetColor(AppData::COLOR_FONT_BLACK);
      // The black text goes last and one pixel higher, so the light copy shows only as an edge
      // beneath it.
      g.DrawString(back, F(cx), F(oy + height - 65), kCentreTop);
      g.PopFont();
    } else if (const int32_t own = RoomObject::GetGuestFukidashi(id); pictures && own != -1) {
      // The balloon rises by one pixel and sinks again every 8 counts.
      const int32_t lift = (s.loopCounter_ / 8) % 2;
      app.DrawFukidashi(g, F(cx), F(balloon - lift), own, BALLOON_SETTLED);
    }
    auto keys = orvel::TouchOption::Create();
    keys->Keys(GUEST_KEYS);
    // The area covers the full cell over the bar's height, not just the figure, and is added even
    // for a guest with no figure. rect[1] is the bar picture's own offset from the point it is
    // drawn at.
    GameView::AddTouch(g, GameView::ID_GUEST, cell[0], barY + rect[1], cell[1] - cell[0], bh, value, keys);
  }
}

}  // namespace game

// The drawing of one fighter's status during a sortie (94): its aircraft
// and weapons, a view of it flying, its pilot, AP and FP, its enchants and
// what the chosen one changes; and of the login news (96), a window that
// grows open round a scrolling text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graphics;

float StF(int32_t v) { return static_cast<float>(v); }

int32_t StRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

constexpr int32_t kStComCursor = 2;
constexpr int32_t kStComPlaneType = 117;
// Used for the scroll bar and for the loop over the rows, which must agree.
constexpr int32_t kStEnchantRows = 4;
constexpr int32_t kStPilotBody = 1;
// A skill whose enchant shows its value beside its name.
constexpr int32_t kStSkillShowsValue = 0x400;
// The news window at its full size and the most a short text takes off.
constexpr int32_t kStNewsW = 188;
constexpr int32_t kStNewsH = 233;
constexpr int32_t kStNewsShrinkMax = 70;

using StatusChange = SubFormDrawing::StatusChange;

// What enchant index of w changes: the statuses of a copy of w without it
// and with it, each recomputed in test mode. w itself is never touched, so
// a recomputation that fails leaves it as it was; making the copy takes no
// unit number.
std::vector<StatusChange> EnchantChanges(const Fighter& w, size_t index) {
  // Copying a Fighter may advance the shared counter NUMBER; putting the old value back keeps this
  // drawing from using up numbers.
  const int32_t number = Fighter::NUMBER;
  Fighter copy(w);
  Fighter::NUMBER = number;
  // Set again from w, so that these members match it whatever the copy constructor does with them.
  copy.abilities_ = w.abilities_;
  copy.card_ = w.card_;
  copy.area_ = w.area_;
  copy.enchants_ = w.enchants_;
  // index must lie within the list, which the caller checks first. Only the copy's list loses the
  // entry.
  copy.enchants_.erase(copy.enchants_.begin() + static_cast<std::ptrdiff_t>(index));
  copy.UpdateStatus(true);
  const auto before = copy.status_;
  // The second run works on the same copy with the full list. Both sides thus come from a fresh
  // computation, and the enchant is the one thing that differs, not an old value in w.
  copy.enchants_ = w.enchants_;
  copy.UpdateStatus(true);
  std::vector<StatusChange> changes;
  for (int32_t s = 0; s < Fighter::STATUS_END; ++s) {
    const size_t i = static_cast<size_t>(s);
    // A status of 50 without the enchant and 60 with it gives {s, 50, 60}. Unchanged ones are left
    // out, so the result may be empty.
    if (copy.status_[i] != before[i]) changes.push_back({s, before[i], copy.status_[i]});
  }
  return changes;
}

// The news text laid out for a window box bw x bh: the highest whole
// number of 14-point lines (plus 10) that fits bh - 16.
std::shared_ptr<orvel::TextLayout> NewsLayout(const String& text, int32_t bw, int32_t bh) {
  auto layout = std::make_shared<orvel::TextLayout>(false, false);
  // A box 200 high gives (200 - 26) / 14 = 12 lines and a height of 178. A line is the font's 10
  // plus 4 of spacing, so the three numbers change together. A box too small for one line gives 0
  // lines, not a negative height.
  const int32_t lines = std::max((bh - 16 - 10) / 14, 0);
  layout->SetSize(StF(bw - 20), StF(14 * lines + 10));
  layout->SetFontSize(10);
  layout->SetLineSpace(4);
  layout->SetAnchor(Graphics::ANCHOR_CENTER);
  layout->SetText(text.IsNull() ? String(u"") : text);
  return layout;
}

}  // namespace

void SubFormDrawing::DrawStatusChanges(Graphics& g, int32_t left, int32_t right, int32_t y,
                                       const std::vector<StatusChange>& changes) {
  const int32_t n = static_cast<int32_t>(changes.size());
  for (int32_t t = 0; t < n; ++t) {
    const StatusChange& ch = changes[static_cast<size_t>(t)];
    // Keeps the name table from being read out of range. A skipped entry still takes up its
    // column, as n counts it.
    if (ch.status < 0 || ch.status >= Fighter::STATUS_END) continue;
    // The name ends at this point and the difference starts 2 pixels to its right, so each pair
    // stays together however long the name is.
    const int32_t cx = AppData::GetEvenlyDivisionArea(left, right, 0, t, n)[2];
    g.SetColor(30, 30, 30);
    g.DrawString(GameText::LT(Fighter::STATUS_NAMES[static_cast<size_t>(ch.status)]), StF(cx), StF(y),
                 Graphics::ANCHOR_RIGHT);
    const int32_t diff = ch.after - ch.before;
    // A lower provocation is a gain.
    const bool loss = diff < 0 && ch.status != Fighter::STATUS_HATE;
    g.SetColor(loss ? StRgb(255, 0, 0) : StRgb(0, 0, 255));
    // The minus sign comes with the number, the plus has to be added: 50 to 60 reads +10, 50 to 42
    // reads -8.
    g.DrawString(String(diff > 0 ? u"+" : u"") + orvel::JInteger::ToString(diff), StF(cx + 2), StF(y));
  }
}

void SubFormDrawing::drawStatusScreen(Graphics& g) {
  if (self().type_ == SubForm::TYPE_FIGHTER_STATUS) {
    drawFighterStatus(g);
  } else {
    drawLoginNews(g);
  }
}

// The name, type mark and pilot come from fighter_, while weapons, bars and enchants come from the
// entry of fighters_ at page_. Whatever turns the page must keep the two in step, or the window
// mixes two fighters.
void SubFormDrawing::drawFighterStatus(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t pages = static_cast<int32_t>(s.fighters_.size());
  const auto wnd = s.DrawWindow(g, 218, 186, GameText::LT(u"機体の状態"), 8, 24, 21, MyFormBase::WNDFLAG_BOX,
                                s.page_, pages);
  const WindowBox b = BoxOf(wnd);
  // The window is drawn before this check, so a page out of range leaves an empty frame. The local
  // pointer keeps the fighter alive while its enchants are used by reference below.
  const std::shared_ptr<Fighter> w = s.page_ >= 0 && s.page_ < pages ? s.fighters_[static_cast<size_t>(s.page_)]
                                                                      : nullptr;
  if (!w) return;
  if (s.fighter_ && s.fighter_->airplane_) {
    const auto& plane = s.fighter_->airplane_;
    DrawBankSeb(g, app.resCom_, StF(b.L), StF(b.HY - 1), kStComPlaneType, plane->GetPlaneType());
    g.SetColor(60, 100, 200);
    g.DrawText(plane->GetName(), StF(b.L + 20), StF(b.HY), 95, 0);
  }
  if (w->airplane_ && w->airplane_->parts_.Length() > 1) {
    const auto& arms = w->airplane_->parts_[1];
    for (int32_t k = 0; !arms.IsNull() && k < arms.Length(); ++k) {
      app.DrawIconMagazine(g, 151 + 23 * k, b.HY - 2, arms[k], true, 1, 1, w->airplane_);
    }
  }
  const auto& enchants = w->enchants_;
  const int32_t count = static_cast<int32_t>(enchants.size());
  s.DrawScroll(g, wnd, count, kStEnchantRows, 0, GameView::VALUE_SELECT);
  // The view takes 100 x 46 from (3, 3), so the two lines drawn after it at 103 and 49 run right
  // along its edges.
  DrawViewport(g, b.L + 3, b.T + 3, 100, 46, true);
  g.DrawLine(StF(b.L + 103), StF(b.T + 3), StF(b.L + 103), StF(b.T + 49), 1, AppData::COLOR_LINE);
  g.DrawLine(StF(b.L + 2), StF(b.T + 49), StF(b.R - 3), StF(b.T + 49), 1, AppData::COLOR_LINE);
  if (s.fighter_ && s.fighter_->pilot_) {
    Character& pilot = *s.fighter_->pilot_;
    app.DrawHuman(g, b.L + 119, b.T + 23, kStPilotBody, 2, pilot, 0, 0, -1);
    g.SetColor(60, 100, 200);
    g.DrawText(SubForm::Consorts::PlainName(pilot.name_), StF(b.L + 131), StF(b.T + 11), 72, 0);
  }
  for (int32_t j = 0; j < 2; ++j) {
    // Row j takes its status and its pictures from the same place in two tables: seb[0] is the
    // bank of the row's mark, seb[1] the image font of its number.
    const int32_t st = StatusBox::STATUSTABLE[static_cast<size_t>(j)];
    const int32_t v = w->GetStatus(st);
    const int32_t limit = w->GetStatusLimit(st)[1];
    const int32_t rowY = b.T + 26 + 10 * j;
    const auto& seb = StatusBox::STATUSSEB[static_cast<size_t>(j)];
    // Applies to AP alone; the other row keeps its bar and number even at 0. Without an aircraft
    // the AP row stays blank.
    if (st == Fighter::STATUS_AP && v <= 0) {
      // Out of AP the aircraft's durability shows in the row.
      if (w->airplane_) {
        app.DrawDurabilityGauge(g, b.R - 24, rowY, b.R - b.L - 138, *w->airplane_, true, Graphics::ANCHOR_RIGHT);
      }
      continue;
    }
    DrawBankSeb(g, app.resField_, StF(b.L + 114), StF(rowY + 3), seb[0], 0);
    StatusBox::DrawStatusBar(g, b.L + 131, rowY + 4, v, limit, limit, st);
    app.DrawNumImage(g, seb[1], v, StF(b.R - 24), StF(rowY + 3), 0, Graphics::ANCHOR_RIGHT);
  }

  if (count == 0) {
    orvel::TextLayout::Draw(g, GameText::LT(u"強化・弱体化の情報が\nここには表示されます"), StF(b.L),
                            StF(b.T + 57), StF(b.W), 28, StRgb(60, 100, 200), 4, Graphics::ANCHOR_CENTER, false);
  }
  const String turnUnit = GameText::LT(u"ﾀｰﾝ");
  // With scrollValue_ at 2, rows 2 to 5 are drawn, from b.T + 63 to b.T + 111.
  for (int32_t i = std::max(s.scrollValue_, 0); i < count && i < s.scrollValue_ + kStEnchantRows; ++i) {
    const int32_t rowY = b.T + 63 + 16 * (i - s.scrollValue_);
    // May be null: such a row can still be selected and touched, but has no name or turns.
    const FighterEnchant* e = enchants[static_cast<size_t>(i)].get();
    const bool selected = i == s.select_;
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    app.DrawEnchantIcon(g, b.L + 10, rowY - 7, e);
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(StF(b.L + 29), StF(rowY - 7), StF(b.R - b.L - 38), 14);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 29, rowY - 7, b.R - b.L - 38, 14, GameView::VALUE_SELECT | i);
    if (e) {
      // A skillId_ of -1 means the enchant comes from an item, otherwise from a skill, so at most
      // one of the two pointers is set and both may be null.
      const auto item = e->skillId_ == -1 ? e->GetItem() : nullptr;
      const auto skill = e->skillId_ == -1 ? nullptr : e->GetSkill();
      String name = e->GetName();
      if ((item && item->lunchPotentValue_ >= 1) || (skill && skill->Check(kStSkillShowsValue))) {
        name = name + u"(" + orvel::JInteger::ToString(e->value_) + u")";
      }
      g.SetColor(c);
      g.DrawString(name, StF(b.L + 30), StF(rowY - 6));
      // A weakening keeps its turns to itself.
      const bool showsTurns = e->skillId_ == -1 || (skill && !skill->IsBadEnchant());
      if (e->turn_ != -1 && showsTurns) {
        g.SetColor(selected ? c : StRgb(60, 100, 200));
        if (GameText::Jp()) g.DrawString(GameText::LT(u"残り"), StF(b.R - 44), StF(rowY - 6), Graphics::ANCHOR_RIGHT);
        g.DrawString(turnUnit, StF(b.R - 10), StF(rowY - 6), Graphics::ANCHOR_RIGHT);
        g.SetColor(c);
        // Placed by the measured width of the unit: a unit 20 wide makes the number end at b.R -
        // 35, so a longer translation does not run into it.
        g.DrawString(orvel::JInteger::ToString(e->turn_), StF(b.R - g.StringWidth(turnUnit) - 15), StF(rowY - 6),
                     Graphics::ANCHOR_RIGHT);
      }
    }
    if (selected) DrawBankSeb(g, app.resCom_, StF(b.L), StF(rowY), kStComCursor, 0);
  }

  // EnchantChanges erases at this index, so the range check has to come first. The changes are
  // computed anew at every drawing.
  if (s.select_ >= 0 && s.select_ < count) {
    const auto changes = EnchantChanges(*w, static_cast<size_t>(s.select_));
    DrawStatusChanges(g, b.L, b.R, b.FY, changes);
    const auto n = changes.size();
    // The explanation uses the same line as the changes and so appears only when there are none.
    if (n == 0 && enchants[static_cast<size_t>(s.select_)]) {
      g.SetColor(60, 100, 200);
      g.DrawString2(enchants[static_cast<size_t>(s.select_)]->GetExplain(), 120, StF(b.FY), Graphics::ANCHOR_CENTER);
    }
  }
}

void SubFormDrawing::drawLoginNews(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // 0 means not measured yet. The height is worked out once, from a layout for the full-size
  // window, and is never 0 afterwards, so later drawings skip this.
  if (s.value1_ == 0) {
    const auto full = MyFormBase::GetWindowLayout(kStNewsW, kStNewsH, 8, 8, 21);
    const auto measured =
        NewsLayout(s.text_, full[MyFormBase::WNDRET_BOX_WIDTH], full[MyFormBase::WNDRET_BOX_HEIGHT]);
    const int32_t lines = measured->GetRenderingHeight();
    const int32_t text = measured->GetHeight();
    // Takes off the space a short text leaves unused, up to 70: with 178 visible and a text of
    // 130, 48 comes off and the height is 185; a text of 50 stops at 163.
    s.value1_ = text < lines ? kStNewsH - std::min(kStNewsShrinkMax, lines - text) : kStNewsH;
  }
  // Both sizes grow from about a tenth of their final value as frame_ advances.
  const int32_t width = orvel::Graph::Easing(18, kStNewsW, 5, s.frame_, 80);
  const int32_t height = orvel::Graph::Easing(s.value1_ / 10, s.value1_, 5, s.frame_, 80);
  const auto wnd = s.DrawWindow(g, width, height, GameText::LT(u"おしらせ"), 8, 8, 21, MyFormBase::WNDFLAG_BOX);
  // The layout below is made once, from the box as it is at that drawing, and then kept. mode_
  // must therefore not become 1 before the window has its full size, or the text stays laid out
  // for a smaller one.
  if (s.mode_ != 1) return;
  const WindowBox b = BoxOf(wnd);
  if (!s.textLay_) {
    s.textLay_ = NewsLayout(s.text_, b.W, b.H);
    s.textLay_->SetColor(StRgb(37, 35, 54));
    s.textLay_->Flush();
  }
  // Scrolling is in pixels, not rows: the text's height against the visible height, with
  // scrollValue_ passed on as the offset for drawing the text.
  s.DrawScroll(g, wnd, s.textLay_->GetHeight(), s.textLay_->GetRenderingHeight(), 0, -1);
  // The offsets of 10 and 8 are half of the 20 and 16 that NewsLayout takes off the box, which
  // keeps the margins even.
  s.textLay_->Draw(g, StF(b.L + 10), StF(b.T + 8), StF(s.scrollValue_));
  g.SetColor(30, 30, 30);
  const auto r = s.DrawCommand(g, GameText::LT(u"了解"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, false);
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], 0);
  app.DrawDazovaBanner(g);
}

}  // namespace game

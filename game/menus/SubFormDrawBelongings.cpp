// The drawing of the list screens of what the player keeps: the
// technologies to raise with their idea eggs and costs (79), the
// belongings page by page per kind with their use buttons (81) and the
// goods that did not fit into the store with the time left before they are
// thrown away (105). A shown record's read mark is left for the update.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/ResourceBanks.h"
#include "game/data/BaseData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

float BlF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kBlLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kBlCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kBlRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kBlCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kBlCentreX = 120;
// One row every 20 units, for both lists. A row's bar and touch area are 14 high, which leaves 6
// between neighbours, so a taller bar has to stay below 20 or the touch areas would overlap.
constexpr int32_t kBlRowStep = 20;

// Common banks: the hand pointing right, the level plate, the rank
// letters, the use button.
constexpr int32_t kBlHand = 2;
constexpr int32_t kBlLevelPlate = 10;
constexpr int32_t kBlRank = 53;
constexpr int32_t kBlUse = 216;
// The image fonts of the eggs' stock and of the levels.
constexpr int32_t kBlEggFont = 167;
constexpr int32_t kBlLevelFont = 88;
// The game pack's marks: the clock of the store's overflow (frame 1) and
// the lab task a part is in (frame 5).
constexpr int32_t kBlGameMarks = 55;
constexpr int32_t kBlClockFrame = 1;
constexpr int32_t kBlWorkingFrame = 5;
// The overflow waits six hours before it is thrown away.
constexpr int64_t kBlSweepWait = 21600000;

// Draws in whatever colour was set last, so a caller has to set the colour first; BlHeading is the
// variant that sets its own.
void BlText(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  g.DrawString(text, BlF(x), BlF(y), anchor);
}

void BlHeading(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  // The light blue stays set after the call. Code that draws black or row text afterwards has to
  // set its colour again.
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  BlText(g, text, x, y, anchor);
}

// --- the technology list ---

void DrawEggStock(Graphics& g, const SubForm::WindowBox& b) {
  AppData& app = AppData::GetInstance();
  BlHeading(g, GameText::LT(u"ｱｲﾃﾞｱの卵"), b.L, b.HY, kBlLeftTop);
  int32_t k = 0;
  // Walks the whole item table, since the eggs are ordinary item records told apart by their
  // category. A table that is not loaded ends the loop before its length is asked for.
  for (int32_t id = 0; !app.itemData_.IsNull() && id < app.itemData_.Length(); ++id) {
    const auto& egg = app.itemData_[id];
    if (!egg || egg->category_ != ItemData::CATEGORY_TECHNOLOGY || egg->state_ != BaseData::STATE_FINDED) continue;
    // k moves on only for an egg that is drawn, so skipped records leave no gap: the third egg
    // found stands at b.L + 64 + 30, wherever it is in the table.
    const int32_t x = b.L + 64 + 15 * k++;
    app.DrawIcon(g, x, b.HY - 1, egg, false);
    app.DrawNumImage(g, kBlEggFont, egg->GetStock(), BlF(x + 7), BlF(b.HY + 7), 0, kBlCentreMiddle);
  }
  BlHeading(g, GameText::LT(u"消費量"), b.R, b.HY, kBlRightTop);
}

void DrawTechnologyRow(Graphics& g, const SubForm::WindowBox& b, int32_t y, const TechnologyData& tech,
                       const std::shared_ptr<TechnologyData>& ptr, int32_t text) {
  // tech and ptr are the same record: the reference serves for reading, the shared pointer is what
  // DrawIcon takes. The caller has already ruled out an empty one.
  AppData& app = AppData::GetInstance();
  app.DrawIcon(g, b.L + 10, y, ptr);
  g.SetColor(text);
  BlText(g, tech.name_, b.L + 41, y + 3, kBlLeftTop);
  // A technology still at level 0 shows neither the plate nor a number.
  if (tech.level_ >= 1) {
    SubForm::DrawBankSebAnchor(g, app.resCom_, BlF(b.R - 92), BlF(y + 7), kBlLevelPlate, 0, Graphics::ANCHOR_RIGHT);
    app.DrawNumImage(g, kBlLevelFont, tech.level_, BlF(b.R - 80), BlF(y + 3), 0, Graphics::ANCHOR_RIGHT);
  }
  // The next step's cost is a pair, the material's item id and then the count needed. When there
  // is no next step, or the id finds no record, the row ends after the name and level.
  const IntArray* next = tech.NextLevelup();
  if (!next) return;
  const auto material = RecordAt(app.itemData_, (*next)[0]);
  if (!material) return;
  const int32_t count = (*next)[1];
  app.DrawIcon(g, b.R - 48, y + 2, material, false);
  // Red warns that the stock does not cover the cost: with a cost of 3, a stock of 2 turns red and
  // a stock of 3 keeps the row's own colour, selected or not.
  g.SetColor(material->GetStock() < count ? Graphics::GetColorOfRGB(255, 0, 0) : text);
  BlText(g, material->GetNumText(count), b.R - 10, y + 3, kBlRightTop);
}

void DrawTechnologyList(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd =
      s.DrawWindow(g, 218, 233, GameText::LT(u"テクノロジーの進化"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  DrawEggStock(g, b);
  // A page outside the lists leaves the window with the egg stock and the question, but no rows.
  if (s.page_ >= 0 && s.page_ < static_cast<int32_t>(s.qlist1_.size())) {
    const IntArray& list = s.qlist1_[static_cast<size_t>(s.page_)];
    for (int32_t i = std::max(s.scrollValue_, 0); !list.IsNull() && i < list.Length(); ++i) {
      // The position counts from the scroll value, not from the list's start: with a scroll of 2,
      // entry 2 is drawn at b.T + 8 and entry 3 at b.T + 28.
      const int32_t y = b.T + 8 + kBlRowStep * (i - s.scrollValue_);
      // An entry of -1 stands for no technology. Such a row keeps its place, its bar and its touch
      // area, and only its content is left out.
      const auto tech = list[i] == -1 ? nullptr : RecordAt(app.technologyData_, list[i]);
      const bool selected = i == s.select_;
      int32_t text = AppData::COLOR_FONT_BLACK;
      if (selected) {
        text = AppData::COLOR_SELECT_TEXT;
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(BlF(b.L + 29), BlF(y + 2), BlF(b.R - b.L - 38), 14);
      }
      // The row's index travels in the touch value together with the select flag. It is the index
      // in the list, not the place on the screen, so scrolling does not change its meaning.
      GameView::AddTouch(g, GameView::ID_LIST, b.L + 29, y + 2, b.R - b.L - 38, 14, GameView::VALUE_SELECT | i);
      if (tech) DrawTechnologyRow(g, b, y, *tech, tech, text);
      if (selected) SubForm::DrawBankSeb(g, app.resCom_, BlF(b.L), BlF(y + 9), kBlHand, 0);
    }
  }
  BlHeading(g, GameText::LT(u"どのﾃｸﾉﾛｼﾞｰを進化させますか？"), kBlCentreX, b.FY, kBlCentreTop);
}

// --- the belongings and the store's overflow ---

void DrawBelongingsHeader(SubForm& s, Graphics& g, const SubForm::WindowBox& b, int32_t category, int32_t size) {
  AppData& app = AppData::GetInstance();
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (category == SubForm::BELONGINGS_TAB_ALL) {
    BlText(g, GameText::LT(u"全て"), b.L + 10, b.HY, kBlLeftTop);
  } else if (category >= 0 && category < SubForm::BELONGINGS_TAB_PARTS) {
    // Below BELONGINGS_TAB_PARTS the tab number is an item category and indexes the icons
    // directly. Only the icons' size is tested, so the names array has to be at least as long as
    // the icons array.
    const auto index = static_cast<size_t>(category);
    if (index < ItemData::CATEGORYICONS.size()) {
      app.DrawIcon(g, b.L + 10, b.HY - 1, ItemData::CATEGORYICONS[index], false);
      // The items' own category has no name of its own: it takes the
      // general items' name.
      const size_t named = category == ItemData::CATEGORY_ITEM ? ItemData::CATEGORY_MATERIAL : index;
      // Set again after the icon, so that the name does not depend on the colour DrawIcon leaves
      // behind.
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      s._drawStringLimitWidth(g, GameText::LT(ItemData::CATEGORYNAMES[named]), b.L + 30, b.HY + 5, 45,
                              Graphics::ANCHOR_LEFT);
    }
  } else if (const auto parts = RecordAt(app.partsCategoryData_, category - SubForm::BELONGINGS_TAB_PARTS)) {
    // Part categories follow the item categories in the tab numbers: tab BELONGINGS_TAB_PARTS + 2
    // shows the part category record 2.
    app.DrawIcon(g, b.L + 10, b.HY - 2, parts, nullptr);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    s._drawStringLimitWidth(g, parts->name_, b.L + 30, b.HY + 5, 45, Graphics::ANCHOR_LEFT);
  }
  g.SetColor(AppData::COLOR_FONT_BLACK);
  // Half the font's height is taken off below, which puts the middle of the count at b.HY + 5 for
  // a font of any size. Without a font the height counts as 0.
  const int32_t used = g.GetFont() ? g.GetFont()->GetHeight() : 0;
  BlText(g, GameText::LT(u"<0>種類", size), b.L + 110, b.HY - used / 2 + 5, kBlRightTop);
}

void DrawSweepHeader(Graphics& g, const SubForm::WindowBox& b) {
  AppData& app = AppData::GetInstance();
  SubForm::DrawBankSeb(g, app.resGame_, BlF(b.L), BlF(b.HY - 4), kBlGameMarks, kBlClockFrame);
  // The saved time is when the wait began, in milliseconds like the clock. One hour later,
  // 3600000, the remainder is 18000000, which is five hours.
  const int64_t remaining = app.save_->lngs[AppData::SAVEL_SWEEP_TIME] - AppData::GetTimeMillis() + kBlSweepWait;
  BlHeading(g, GameText::LT(u"<0>後に破棄されます", AppData::GetTimeText(remaining)), b.L + 25, b.HY, kBlLeftTop);
}

void DrawItemRow(SubForm& s, Graphics& g, const SubForm::WindowBox& b, int32_t index, int32_t y,
                 const std::shared_ptr<Item>& item, int32_t text) {
  AppData& app = AppData::GetInstance();
  const auto& model = item->GetData();
  app.DrawIcon(g, b.L + 10, y - 1, item, false, true);
  g.SetColor(text);
  BlText(g, item->GetName(), b.L + 30, y, kBlLeftTop);
  const int64_t stock = item->GetStock();
  const orvel::Seb* use = FindBank(app.resCom_, kBlUse);
  // The button needs at least one piece in stock and an item that can be used in one of the two
  // ways. The bank is tested as well, because the touch area below is made from its measures.
  if (stock >= 1 && model && (model->IsUseCafe() || model->IsUseCafePilot()) && use) {
    const int32_t value = GameView::VALUE_SELECT | index;
    // Asks for the same id and value that are registered below, so only the button under the
    // finger lights up. Both have to change together, and the blend mode pushed for it has to be
    // popped again after the button.
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, value);
    if (held) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    app.resCom_->DrawSeb(g, BlF(b.L + 120), BlF(y - 1), kBlUse, 0);
    if (held) g.PopBlendMode();
    auto option = orvel::TouchOption::Create();
    option->Keys(orvel::Canvas::KEY_USER1).Margin(10, 10, 3, 3);
    // The row itself is registered under ID_SLIST with the same value. The different id is what
    // tells a press on the button from a selection of the row.
    GameView::AddTouch(g, GameView::ID_DLGSEL, b.L + 120, y - 1, *use, 0, value, option);
  }
  // A rank of -1 means the item has none; any other rank is the frame number in the rank bank.
  if (const int32_t rank = item->GetRank(); rank != -1) {
    SubForm::DrawBankSeb(g, app.resCom_, BlF(b.R - 74), BlF(y), kBlRank, rank);
  }
  // Grey for an empty stock wins over the selection colour, so a selected row with nothing left
  // still shows its number in grey.
  g.SetColor(stock <= 0 ? AppData::COLOR_FONT_GRAY : text);
  BlText(g, item->GetNumText(stock), b.R - 10, y, kBlRightTop);
  if (model) {
    // The pointer aims at the read flag but shares ownership of the whole record, so the record
    // cannot go away while the form still holds the flag.
    s.MarkRead(std::shared_ptr<bool>(model, &model->read_));
    if (model->new_) app.DrawNew(g, b.L + 4, y - 2, 0, 0.67f);
  }
}

void DrawPartsRow(SubForm& s, Graphics& g, const SubForm::WindowBox& b, int32_t y, const DataPack& pack,
                  const std::shared_ptr<Parts>& parts, int32_t slots, int32_t text) {
  AppData& app = AppData::GetInstance();
  app.DrawIcon(g, BlF(b.L + 10), BlF(y - 2), parts, false, true, 1, 1, nullptr);
  g.SetColor(text);
  BlText(g, pack.GetName(), b.L + 30, y, kBlLeftTop);
  // Each slot takes 15, and the group ends 9 before the right edge: three slots begin at b.R - 54.
  const int32_t sx = b.R - 15 * slots - 9;
  const auto& reinforce = parts->reinforceSlot_;
  // The slots are drawn in reverse, so the first one stands at the right end: with three slots the
  // entries run 2, 1, 0 from left to right.
  for (int32_t k = 0; k < slots && slots - 1 - k < static_cast<int32_t>(reinforce.size()); ++k) {
    app.DrawReinforceSlot(g, sx + 15 * k, y - 1, reinforce[static_cast<size_t>(slots - 1 - k)]);
  }
  if (const auto model = parts->GetData()) {
    s.MarkRead(std::shared_ptr<bool>(model, &model->read_));
    if (model->new_) app.DrawNew(g, b.L + 4, y - 2, 0, 0.67f);
  }
  // Drawn last, so the mark lies over the reinforcement slots where the two meet.
  if (parts->IsWorking()) SubForm::DrawBankSeb(g, app.resGame_, BlF(b.R - 15), BlF(y - 2), kBlGameMarks,
                                               kBlWorkingFrame);
}

void DrawBelongingsDetail(SubForm& s, Graphics& g, const SubForm::WindowBox& b, const DataPack& pack) {
  AppData& app = AppData::GetInstance();
  // The detail starts 6 below the ruled line that DrawBelongings draws at b.B - 24; the two
  // offsets belong together.
  const int32_t dy = b.B - 18;
  String explain;
  if (pack.type_ == DataPack::TYPE_PARTS) {
    const auto parts = pack.GetParts();
    // A pack whose part can no longer be found shows no detail at all, not even the explanation;
    // the item branch does the same.
    if (!parts) return;
    s.DrawPartsInfo(g, b.L + 5, dy, b.R - b.L - 10, parts, nullptr, 5);
    explain = parts->GetExplain();
  } else if (pack.type_ == DataPack::TYPE_ITEM) {
    const auto item = pack.GetItem();
    if (!item) return;
    if (const int32_t rank = item->GetRank(); rank != -1) {
      BlHeading(g, GameText::LT(u"ランク"), b.L + 10, dy, kBlLeftTop);
      SubForm::DrawBankSeb(g, app.resCom_, BlF(b.L + 56), BlF(dy), kBlRank, rank);
    }
    const int32_t category = item->GetCategoryId();
    // For research and gold the owned count is left out, while rank and explanation are still
    // shown.
    if (category != ItemData::CATEGORY_RESEARCH && category != ItemData::CATEGORY_GOLD) {
      BlHeading(g, GameText::LT(u"所有数"), 130, dy, kBlLeftTop);
      g.SetColor(AppData::COLOR_FONT_BLACK);
      BlText(g, item->GetNumText(item->GetStock()), b.R - 10, dy, kBlRightTop);
    }
    explain = item->GetExplain();
  } else {
    return;
  }
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (!explain.IsNull()) g.DrawString2(explain, BlF(kBlCentreX), BlF(b.FY), kBlCentreTop);
}

void DrawBelongings(SubForm& s, Graphics& g) {
  const bool sweep = s.type_ == SubForm::TYPE_SWEEP_ITEM;
  const String title = GameText::LT(sweep ? u"倉庫に入りきらない持ち物" : u"持ち物");
  const auto pages = static_cast<int32_t>(s.aryList_.size());
  const auto wnd = sweep ? s.DrawWindow(g, 218, 209, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX)
                         : s.DrawWindow(g, 218, 209, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, pages);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  const bool shown = s.page_ >= 0 && s.page_ < pages;
  // The empty list is static so that the reference below stays valid when no page is shown, and
  // the drawing can go on with a size of 0.
  static const DataList kNone;
  const DataList& list = shown ? s.aryList_[static_cast<size_t>(s.page_)] : kNone;
  // list1_ runs parallel to the pages and names each page's tab. A page it does not cover is
  // headed as the tab of everything.
  const int32_t category =
      shown && !s.list1_.IsNull() && s.page_ < s.list1_.Length() ? s.list1_[s.page_] : SubForm::BELONGINGS_TAB_ALL;
  const auto size = static_cast<int32_t>(list.size());
  s.DrawScroll(g, wnd, size, SubForm::SHOW_BELONGINGS_H, 0, GameView::VALUE_SELECT);
  if (sweep) {
    DrawSweepHeader(g, b);
  } else {
    DrawBelongingsHeader(s, g, b, category, size);
  }
  for (int32_t index = std::max(s.scrollValue_, 0); index < size && index < s.scrollValue_ + SubForm::SHOW_BELONGINGS_H;
       ++index) {
    const int32_t y = b.T + 8 + kBlRowStep * (index - s.scrollValue_);
    const auto& pack = list[static_cast<size_t>(index)];
    const auto parts = pack && pack->type_ == DataPack::TYPE_PARTS ? pack->GetParts() : nullptr;
    const int32_t slots = parts ? parts->GetSpeck(PartsData::SPECK_REINFORCE) : 0;
    // The bar and the touch area stop just before the reinforcement slots: with two slots right is
    // b.R - 41, and DrawPartsRow starts the slots at b.R - 39. A change of the slot width has to
    // be made in both places.
    const int32_t right = slots >= 1 ? b.R - 15 * slots - 11 : b.R - 10;
    int32_t text = AppData::COLOR_FONT_BLACK;
    if (index == s.select_) {
      text = AppData::COLOR_SELECT_TEXT;
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(BlF(b.L + 29), BlF(y - 1), BlF(right - b.L - 28), 14);
    }
    // Registered before the entry is tested, so an empty entry can still be selected by touch.
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 29, y - 1, right - b.L - 28, 14, GameView::VALUE_SELECT | index);
    if (!pack) continue;
    if (pack->type_ == DataPack::TYPE_ITEM) {
      if (const auto item = pack->GetItem()) DrawItemRow(s, g, b, index, y, item, text);
    } else if (parts) {
      // GetSpeck may give a value below 0, which would push the slots' start to the right of the
      // box edge, so it is cut to 0.
      DrawPartsRow(s, g, b, y, *pack, parts, std::max(slots, 0), text);
    }
  }
  g.DrawLine(BlF(b.L + 2), BlF(b.B - 24), BlF(b.R - 3), BlF(b.B - 24), 1, AppData::COLOR_RULED_LINE);
  // The selection can lie outside the page or on an empty entry; then the space under the ruled
  // line stays blank.
  if (s.select_ >= 0 && s.select_ < size && list[static_cast<size_t>(s.select_)]) {
    DrawBelongingsDetail(s, g, b, *list[static_cast<size_t>(s.select_)]);
  }
}

}  // namespace

void SubFormDrawing::drawBelongingsScreen(Graphics& g) {
  // Both belongings screens share one function, which reads type_ again to choose the title, the
  // header and whether pages are shown. A type not listed here draws nothing.
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_LVUP_TECHNOLOGY_LIST: DrawTechnologyList(s, g); break;
    case SubForm::TYPE_BELONGINGS:
    case SubForm::TYPE_SWEEP_ITEM: DrawBelongings(s, g); break;
    default: break;
  }
}

}  // namespace game

// The drawing of three reference screens: the trait book (the special
// effects found so far, with the selected one's explanation), the attribute
// chart (the affinity of each attacking attribute against each defending
// one) and the town information (one town a page: its field, chief, growth
// and goods, with the command that heads for it). What they show is marked
// read for the next update.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// The layout is worked out in int32_t and the graphics calls take floats, so coordinates pass
// through here at the point of drawing.
float BkF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kBkLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kBkCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kBkRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kBkCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// Rows shown, and the scroll values at and past which no row is drawn.
constexpr int32_t kSeBookRows = 6;
// This is 0x7FFFFFFF less five. A scroll value below it is at most 0x7FFFFFF9, and adding the 6
// rows gives 0x7FFFFFFF, so the row loop's end cannot overflow. Change it together with
// kSeBookRows.
constexpr int32_t kSeBookNoRows = 0x7FFFFFFA;
constexpr int32_t kTownRows = 5;
// Follows the same rule with 5 rows: the highest scroll value let through is 0x7FFFFFFA, and 5
// more is 0x7FFFFFFF.
constexpr int32_t kTownNoRows = 0x7FFFFFFB;
// Banks of the common set.
constexpr int32_t RESCOM_CURSOR = 2;
constexpr int32_t RESCOM_ATTRIBUTE = 17;
constexpr int32_t RESCOM_ITEM_RANK = 53;
constexpr int32_t RESCOM_AFFINITY = 103;
constexpr int32_t RESCOM_NUM_STOCK = 35;
// The part models whose icons stand for the chart's attributes: the beam's
// own, and one for every other attribute.
constexpr int32_t kBeamAttribute = 7;
constexpr int32_t kBeamIconParts = 960;
constexpr int32_t kAttributeIconParts = 710;
// The resident bank and frame of a town's chief.
constexpr int32_t kChiefBank = 1;
constexpr int32_t kChiefFrame = 1;
// A growth of 100 % in hundredths.
constexpr int32_t kGrowthFull = 10000;

// Looks up a table entry by an index taken from a list. A null table, an index out of range and an
// empty slot all come back as nullptr, so callers have one check to make.
template <typename T>
std::shared_ptr<T> BkAt(const sys::Array<std::shared_ptr<T>>& table, int32_t index) {
  return !table.IsNull() && index >= 0 && index < table.Length() ? table[index] : nullptr;
}

}  // namespace

// Picks the screen by the form's type; a type not listed here draws nothing.
void SubFormDrawing::drawBookScreen(Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_SE_BOOK: drawSeBook(g); break;
    case SubForm::TYPE_ATTRIBUTE_CHART: drawAttributeChart(g); break;
    case SubForm::TYPE_TOWN_INFO: drawTownInfo(g); break;
    default: break;
  }
}

// --- the trait book ---

void SubFormDrawing::drawSeBook(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 182, GameText::LT(u"特性図鑑"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  g.DrawString(GameText::LT(u"ゲーム中に発見した特性の一覧"), BkF(120), BkF(b.HY), kBkCentreTop,
               Graphics::GetColorOfRGB(60, 100, 200));
  // list1_ holds indices into specialEffectData_, not the effects themselves, so a row goes
  // through BkAt before it is drawn.
  const int32_t count = Util::LengthOf(s.list1_);
  DrawScroll(g, wnd, count, kSeBookRows, 0, GameView::VALUE_SELECT);
  if (s.scrollValue_ < kSeBookNoRows) {
    // A negative scroll value shows the list from its top instead of indexing before it.
    const int32_t first = std::max(s.scrollValue_, 0);
    for (int32_t row = first; row < count && row < first + kSeBookRows; ++row) {
      const auto effect = BkAt(app.specialEffectData_, s.list1_[row]);
      // The row's place comes from its index, so an entry without data leaves a gap and the rows
      // below keep their positions.
      if (!effect) continue;
      // Rows are 18 pixels apart and count from the first one shown: with first = 4, row 6 lies at
      // b.T + 8 + 36.
      const int32_t y = b.T + 8 + 18 * (row - first);
      const bool selected = row == s.select_;
      if (selected) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        // The bar starts right of the icon and ends at b.R - 19, because its width of b.R - b.L -
        // 68 counts from b.L + 49.
        g.FillRect(BkF(b.L + 49), BkF(y + 1), BkF(b.R - b.L - 68), 14);
      }
      // The touch value carries the index in the whole list, not the place on screen, so a tap
      // picks the right trait while the list is scrolled.
      GameView::AddTouch(g, GameView::ID_SLIST, b.L + 9, y + 1, b.R - b.L - 18, 14, GameView::VALUE_SELECT + row);
      app.DrawSpeicalEffectIcon(g, b.L + 10, y + 1, effect->id_, 0x7FFFFFFF, false);
      g.SetColor(selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
      g.DrawString(effect->name_, BkF(b.L + 50), BkF(y + 2), kBkLeftTop);
      // The pointer shares ownership with the effect but points at its read_ flag, so the effect
      // outlives any use of the flag. Rows outside the visible six are not marked by this loop.
      MarkRead(std::shared_ptr<bool>(effect, &effect->read_));
      if (effect->new_) app.DrawNew(g, b.L + 4, y, 0, 0.67f);
    }
  }
  // The explanation follows select_ rather than the rows drawn, so it stays up when the selected
  // row is scrolled out of sight. The range check must come before list1_ is indexed.
  if (count > 0 && s.select_ >= 0 && s.select_ < count) {
    if (const auto effect = BkAt(app.specialEffectData_, s.list1_[s.select_])) {
      g.DrawString2(effect->explain_, BkF(120), BkF(b.FY), kBkCentreTop, Graphics::GetColorOfRGB(30, 30, 30));
    }
  }
}

// --- the attribute chart ---

void SubFormDrawing::drawAttributeChart(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 226, 204, GameText::LT(u"属性相性"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  // list1_ gives the attacking attributes as rows and list2_ the defending ones as columns; both
  // hold indices into attributeData_.
  const int32_t rows = Util::LengthOf(s.list1_);
  const int32_t n = Util::LengthOf(s.list2_);
  const auto cur = s.select_ >= 0 && s.select_ < rows ? BkAt(app.attributeData_, s.list1_[s.select_]) : nullptr;
  // The columns fill from the right, the list's last attribute first.
  const auto column = [&](int32_t i) { return BkAt(app.attributeData_, s.list2_[n - 1 - i]); };
  // Gives the centre of a column; the header icons and the affinity marks both use it, which keeps
  // them in line.
  const auto columnX = [&b](int32_t i) { return b.R - 14 - 18 * i; };
  for (int32_t i = 0; i < n; ++i) {
    if (const auto a = column(i)) {
      DrawBankSebAnchor(g, app.resCom_, BkF(columnX(i)), BkF(b.HY - 1), RESCOM_ATTRIBUTE, a->id_, kBkCentreMiddle);
    }
  }
  // Keeps the selected row's y until the ruled lines are drawn; -1 means that no drawn row is
  // selected.
  int32_t cursorY = -1;
  for (int32_t r = 0; r < rows; ++r) {
    const auto ar = BkAt(app.attributeData_, s.list1_[r]);
    if (!ar) continue;
    const int32_t y = b.T + 6 + 17 * r;
    if (r == s.select_) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(BkF(b.L + 27), BkF(y - 1), BkF(b.R - b.L - 31), 14);
      cursorY = y;
    }
    GameView::AddTouch(g, GameView::ID_LIST, b.L + 9, y - 1, b.R - b.L - 18, 14, GameView::VALUE_SELECT + r);
    // One part model stands for all attributes but the beam's, so the attribute's id is passed
    // along with it.
    const auto icon = BkAt(app.partsData_, ar->id_ == kBeamAttribute ? kBeamIconParts : kAttributeIconParts);
    if (icon) app.DrawIcon(g, b.L + 5, y - 2, icon, true, ar->id_, nullptr);
    for (int32_t i = 0; i < n; ++i) {
      const auto a = column(i);
      // The affinity is looked up by the defending attribute's id, not by its column. A missing
      // attribute or an id outside the table leaves the cell blank.
      if (!a || ar->affinities_.IsNull() || a->id_ < 0 || a->id_ >= ar->affinities_.Length()) continue;
      // The affinity value itself serves as the frame number in the bank.
      DrawBankSebAnchor(g, app.resCom_, BkF(columnX(i)), BkF(y - 1), RESCOM_AFFINITY, ar->affinities_[a->id_],
                        kBkCentreMiddle);
    }
  }
  // A line lies 9 pixels left of its column's centre, half the column width of 18. The line of the
  // last column thus parts the chart from the row icons.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = b.R - 23 - 18 * i;
    g.DrawLine(BkF(x), BkF(b.T + 3), BkF(x), BkF(b.B - 4), 1, AppData::COLOR_RULED_LINE);
  }
  // Starts at 1 because the lines go between rows: 5 rows get 4 lines. The first, at b.T + 20,
  // falls between the first row's bar, which ends at b.T + 19, and the second's, which starts at
  // b.T + 22.
  for (int32_t i = 1; i < rows; ++i) {
    const int32_t y = b.T + 20 + 17 * (i - 1);
    g.DrawLine(BkF(b.L + 3), BkF(y), BkF(b.R - 4), BkF(y), 1, AppData::COLOR_RULED_LINE);
  }
  // Drawn after the ruled lines so that they do not cross the cursor.
  if (cursorY != -1) DrawBankSeb(g, app.resCom_, BkF(b.L), BkF(cursorY + 6), RESCOM_CURSOR, 0);
  if (!cur) return;
  const int32_t text = Graphics::GetColorOfRGB(30, 30, 30);
  // In Japanese the name stands left of the explanation on the same line. Otherwise a smaller font
  // is used, with the name centred and the explanation below it.
  if (GameText::Jp()) {
    g.DrawString(cur->name_, BkF(b.L), BkF(b.FY), kBkLeftTop, Graphics::GetColorOfRGB(60, 100, 200));
    orvel::TextLayout::Draw(g, cur->explain_, BkF(b.L + 24), BkF(b.FY), BkF(b.R - b.L - 24), 12, text, 0, kBkLeftTop,
                            false);
    return;
  }
  // Must be matched by the PopFont at the end, so no return may be put in between.
  g.PushFont(10);
  g.DrawString(cur->name_, BkF(120), BkF(b.FY - 5), kBkCentreTop, Graphics::GetColorOfRGB(60, 100, 200));
  g.SetColor(text);
  g.DrawText(cur->explain_, BkF(b.L), BkF(b.FY + 6), BkF(b.R - b.L), kBkCentreMiddle);
  g.PopFont();
}

// --- the town information ---

void SubFormDrawing::drawTownInfo(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t pages = Util::LengthOf(s.list1_);
  // The window is drawn before the town is looked up, so a page without a town still shows its
  // frame, but no command and no touch area.
  const auto wnd = s.DrawWindow(g, 218, 172, GameText::LT(u"村情報"), 8, 34, 21, MyFormBase::WNDFLAG_BOX, s.page_,
                                pages);
  const WindowBox b = BoxOf(wnd);
  const auto town = s.page_ >= 0 && s.page_ < pages ? BkAt(app.townData_, s.list1_[s.page_]) : nullptr;
  if (!town) return;
  // The second value returned is the y that the chief, the town's name and the growth are all
  // placed by.
  const auto r = DrawFieldBarImage(g, b.L + 2, b.HY - 8, b.W - 5, town->GetField(), false);
  if (const auto chief = BkAt(app.characters_, town->chara_)) {
    app.DrawResident(g, b.L + 18, r[1] + 14, kChiefBank, kChiefFrame, *chief);
  }
  g.SetColor(AppData::COLOR_SELECT_TEXT);
  g.DrawStringBold(town->name_, BkF(b.L + 30), BkF(r[1]), AppData::COLOR_SELECT_BG);
  g.SetColor(AppData::COLOR_SELECT_TEXT);
  g.DrawStringBold(GameText::LT(u"発展度"), BkF(145), BkF(r[1]), AppData::COLOR_SELECT_BG);
  // Growth counts in hundredths of a percent and the division drops the rest: 9999 shows as 99% in
  // white, and 10000 as 100% in yellow.
  const bool full = town->growth_ >= kGrowthFull;
  g.SetColor(full ? Graphics::GetColorOfRGB(255, 255, 0) : Graphics::GetColorOfRGB(255, 255, 255));
  g.DrawStringBold(orvel::JInteger::ToString(town->growth_ / 100) + String(u"%"), BkF(b.R - 10), BkF(r[1]),
                   full ? Graphics::GetColorOfRGB(0, 131, 255) : Graphics::GetColorOfRGB(30, 30, 30), kBkRightTop);

  // An empty list that outlives the call, so the reference below has something to bind to on a
  // page without goods.
  static const DataList kNoGoods;
  // Checking the upper bound is enough here, since a negative page_ has already returned for want
  // of a town.
  const DataList& goods =
      s.page_ < static_cast<int32_t>(s.aryList_.size()) ? s.aryList_[static_cast<size_t>(s.page_)] : kNoGoods;
  const auto size = static_cast<int32_t>(goods.size());
  DrawScroll(g, wnd, size, kTownRows, 0, -1);
  if (s.scrollValue_ < kTownNoRows) {
    const int32_t first = std::max(s.scrollValue_, 0);
    for (int32_t i = first; i < size && i < first + kTownRows; ++i) {
      // An empty entry is skipped and its line stays blank.
      if (const auto& good = goods[static_cast<size_t>(i)]) drawTownGood(g, wnd, *good, b.T + 9 + 18 * (i - first));
    }
  }
  const auto cmd = s.DrawCommand(g, GameText::LT(u"この村を目指す"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true);
  // The area is the rectangle DrawCommand returned, so it follows the command's size and place.
  GameView::AddTouch(g, GameView::ID_DLGCMD, cmd[0], cmd[1], cmd[2], cmd[3], 0,
                     orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY));
}

// Works in two steps: the switch draws the icon and collects what the good's kind can tell, then
// the common part prints the name and whatever was collected. A kind not listed shows just its
// name.
void SubFormDrawing::drawTownGood(Graphics& g, const MyFormBase::WindowLayout& wnd, const DataPack& good, int32_t y) {
  AppData& app = AppData::GetInstance();
  const WindowBox b = BoxOf(wnd);
  // These starting values mean nothing to show: a price below 1 and a rank of -1 are left out
  // further down.
  int64_t price = 0;
  bool isNew = false;
  bool unique = false;
  int32_t rank = -1;
  switch (good.type_) {
    case DataPack::TYPE_ITEM_DATA:
    case DataPack::TYPE_ITEM:
      if (const auto item = good.GetItemData(true)) {
        MarkRead(std::shared_ptr<bool>(item, &item->read_));
        app.DrawIcon(g, b.L + 10, y - 4, item, false);
        price = item->GetPrice();
        isNew = item->new_;
        unique = item->IsUnique();
        rank = item->GetRank();
      }
      break;
    case DataPack::TYPE_PARTS:
      if (const auto parts = good.GetParts()) {
        // A part may come without its data; it then keeps its icon and price but is neither marked
        // read nor shown as new.
        const auto data = parts->GetData();
        if (data) MarkRead(std::shared_ptr<bool>(data, &data->read_));
        app.DrawIcon(g, BkF(b.L + 10), BkF(y - 3), parts, false, true, 1, 1, nullptr);
        price = parts->GetPrice();
        isNew = data && data->new_;
      }
      break;
    // A part model sets no price, so the row has none printed.
    case DataPack::TYPE_PARTS_DATA:
      if (const auto data = good.GetPartsData()) {
        MarkRead(std::shared_ptr<bool>(data, &data->read_));
        app.DrawIcon(g, b.L + 10, y - 3, data, false, nullptr);
        isNew = data->new_;
      }
      break;
    default: break;
  }
  // The name and the price are drawn without a colour argument and take this one.
  g.SetColor(30, 30, 30);
  g.DrawString(good.GetName(), BkF(b.L + 30), BkF(y - 1), kBkLeftTop);
  if (price >= 1) g.DrawString(GameText::YEN(price), BkF(b.R - 10), BkF(y - 1), kBkRightTop);
  if (rank != -1) DrawBankSeb(g, app.resCom_, BkF(b.L + 100), BkF(y - 1), RESCOM_ITEM_RANK, rank);
  // The number is drawn for a unique item with at least 1 in opt_[0]; the empty check must come
  // before that element is read.
  if (unique && !good.opt_.empty() && good.opt_[0] >= 1 && FindBank(app.resCom_, RESCOM_NUM_STOCK)) {
    app.DrawNumImage(g, RESCOM_NUM_STOCK, good.opt_[0], BkF(b.R - 60), BkF(y), 0, Graphics::ANCHOR_RIGHT);
  }
  // Comes last so that the badge lies over the icon.
  if (isNew) app.DrawNew(g, b.L + 4, y - 3, 0, 0.67f);
}

}  // namespace game

// The drawing of the item and tool screens: the item a pilot wears in a
// slot (151), the tool of a sortie inventory slot (154), the loaded tool to
// use now (155), the tools usable on the base (156) and one tool's use with
// its box opening (158).
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/type/Rect.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubFormSkill.h"
#include "game/menus/SubFormTool.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Graphics;

float TlF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kTlLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kTlRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kTlCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kTlCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kTlCentreX = 120;
constexpr int32_t kTlRowStep = 20;
// A scroll value at or above this hides a list's rows.
constexpr int32_t kTlHiddenRows = 0x7FFFFFFA;
// The resident whose figure stands beside an unstocked tool's price, and
// the one who talks on the tool screens.
constexpr int32_t kTlShopResident = 26;
constexpr int32_t kTlGuide = 0;
// The use screen's event picture and its banks.
constexpr size_t kTlUseEvent = 5;
constexpr int32_t kTlBackdrop = 0;
constexpr int32_t kTlUser = 1;
constexpr int32_t kTlBurst = 2;
constexpr int32_t kTlBoxes = 3;
// The use's frames: the big icon shows to 9, the closing line slides from
// 9 and is done at 15, a random box's prizes have landed after 30, the
// prize window starts at 40 (random box) or 41 (box) and is open 5 frames
// later, a box opens at 28.
constexpr int32_t kTlIconLast = 9;
constexpr int32_t kTlLineDone = 15;
constexpr int32_t kTlRandomLanded = 30;
constexpr int32_t kTlRandomWindow = 40;
constexpr int32_t kTlBoxWindow = 41;
constexpr int32_t kTlWindowOpen = 5;
constexpr int32_t kTlBoxOpen = 28;

// Gives the length of a bank, or 0 when the bank is not found. In a test such as frame < TlFrames
// the 0 means that nothing is drawn.
int32_t TlFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  const orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// The id is used directly as the index of the item table. A row's -1 for no item, an id past the
// end and a missing table all give null, which the lists read as a row without a tool.
std::shared_ptr<ItemData> TlRecord(int32_t id) {
  const auto& records = AppData::GetInstance().itemData_;
  if (id < 0 || records.IsNull() || id >= records.Length()) return nullptr;
  return records[id];
}

// The pointer is borrowed from characters_, which stays the owner. It is meant for use within the
// same draw and must not be kept.
Character* TlResident(int32_t index) {
  const auto& people = AppData::GetInstance().characters_;
  if (people.IsNull() || index < 0 || index >= people.Length()) return nullptr;
  return people[index].get();
}

void TlText(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  g.DrawString(text, TlF(x), TlF(y), anchor);
}

}  // namespace

// Tells when the result of a use may be closed: the tool must have been applied and its show must
// be far enough. The first such frame is 31 for a random box, 46 for a box (46 - 41 is 5) and 15
// for other tools.
bool SubForm::Tools::useMayClose() const {
  if (s.type_ != TYPE_USE_TOOL || s.mode_ != 1 || !s.toolApplied_) return false;
  switch (toolKind()) {
    // A random box waits for its prizes to land; a box for its prize
    // window to open.
    case ItemData::USEEFF_SPECIAL_BOX: return s.frame_ > kTlRandomLanded;
    case ItemData::USEEFF_BOX: return s.frame_ - kTlBoxWindow >= kTlWindowOpen;
    default: return s.frame_ >= kTlLineDone;
  }
}

void SubForm::Tools::draw(Graphics& g) {
  // Drawing also moves the state on: switch1_ is set here and not cleared in these methods.
  // drawUseStage reads it to start the user's steps, so it has to be set before the screens are
  // drawn.
  if (useMayClose()) s.switch1_ = true;
  // The screens are pictures of the common set: without it (a bench with
  // no packs) only the state above is kept.
  if (!AppData::GetInstance().resCom_) return;
  switch (s.type_) {
    case TYPE_EQUIP_ITEM: drawEquipItem(g); break;
    case TYPE_INVENTORY_SELECT: drawInventorySelect(g); break;
    case TYPE_USE_INVENTORY_SELECT: drawUseInventory(g); break;
    case TYPE_USE_TOOL_SELECT: drawToolSelect(g); break;
    case TYPE_USE_TOOL: drawUseTool(g); break;
    default: break;
  }
}

// Draws the background of one list row whose middle is y, adds its touch area and leaves the text
// colour set. The colour is also returned, so a caller can set it again after drawing something
// that may change it, such as an icon.
int32_t SubForm::Tools::drawRow(Graphics& g, const WindowBox& b, int32_t y, int32_t index, bool own) {
  const bool inventory = s.type_ == TYPE_USE_INVENTORY_SELECT;
  const bool selected = index == s.select_;
  if (own) {
    g.SetColor(100, 255, 200);
    g.FillRect(TlF(b.L + 9), TlF(y - 8), TlF(b.R - b.L - 17), 16);
  }
  // The selection is filled after the own-item background and covers it, so a row that is both
  // looks selected.
  if (selected) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    if (inventory) {
      g.FillRect(TlF(b.L + 9), TlF(y - 8), TlF(b.R - b.L - 18), 16);
    } else {
      g.FillRect(TlF(b.L + 9), TlF(y - 7), TlF(b.R - b.L - 18), 14);
    }
  }
  // The row's index travels in the touch value, and the use-now list answers under its own id. The
  // area is 14 high while the rows are 20 apart, so neighbouring rows do not overlap.
  GameView::AddTouch(g, inventory ? GameView::ID_LIST : GameView::ID_SLIST, b.L + 9, y - 7, b.R - b.L - 18, 14,
                     GameView::VALUE_SELECT | index);
  const int32_t color = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
  g.SetColor(color);
  return color;
}

void SubForm::Tools::drawFinger(Graphics& g, int32_t x, int32_t y) {
  DrawBankSeb(g, AppData::GetInstance().resCom_, TlF(x), TlF(y), AppData::RESCOM_FINGER_R, 0);
}

// An empty list has no row to touch, so this adds a command touch without an area of its own and
// ties it to the second soft key.
void SubForm::Tools::emptyListTap() {
  auto option = orvel::TouchOption::Create();
  option->Keys(orvel::Canvas::KEY_SOFT2);
  GameView::AddTouch(GameView::ID_DLGCMD, 0, option);
}

// --- the item worn in one equipment slot ---

void SubForm::Tools::drawEquipItem(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 206, GameText::LT(u"パイロットの装備"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  if (s.chara_) {
    app.DrawHuman(g, b.L + 8, b.HY + 13, AppData::RESBODY_BUSTUP, 0, *s.chara_, 0, 0, -1);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawText(s.chara_->name_, TlF(b.L + 20), TlF(b.HY), 72, 0);
  }
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, GameText::LT(u"所持"), b.R, b.HY, kTlRightTop);
  // arg1_ is the equipment slot. It leads to an item category, and the category to the status its
  // items mainly raise. Each step is checked against its table, and -1 at the end switches off
  // both the status heading and the value column.
  const bool slot = s.arg1_ >= 0 && s.arg1_ < static_cast<int32_t>(Character::EQUIP_TO_CATEGORY.size());
  const int32_t category = slot ? Character::EQUIP_TO_CATEGORY[static_cast<size_t>(s.arg1_)] : -1;
  int32_t status = slot ? ItemData::GetEquipMainStatus(category) : -1;
  if (status >= static_cast<int32_t>(Character::STATUSNAME.size())) status = -1;
  if (status != -1) TlText(g, GameText::LT(Character::STATUSNAME[static_cast<size_t>(status)]), b.R - 50, b.HY, kTlRightTop);

  const auto count = static_cast<int32_t>(s.ary1_.size());
  s.DrawScroll(g, wnd, count, SHOW_EQUIP_ITEM_H, 0, GameView::VALUE_SELECT);
  // A huge scroll value is the sign for hidden rows. Testing it first also keeps the additions
  // below away from values at the end of the int range.
  if (s.scrollValue_ < kTlHiddenRows) {
    for (int32_t k = 0; k < SHOW_EQUIP_ITEM_H; ++k) {
      const int32_t i = s.scrollValue_ + k;
      if (i < 0 || i >= count) continue;
      const int32_t y = b.T + 16 + kTlRowStep * k;
      const auto& row = s.ary1_[static_cast<size_t>(i)];
      // A null row, or one without an item, is the choice to take the item off. It can be selected
      // like the others but gets the label instead of icon, name and stock.
      const auto item = row ? row->GetItem() : nullptr;
      // The own background goes to the very object worn, compared by pointer.
      const int32_t color = drawRow(g, b, y, i, item && item == s.item_);
      if (item) {
        app.DrawIcon(g, b.L + 10, y - 7, item, false, true);
        g.SetColor(color);
        TlText(g, item->GetName(), b.L + 30, y - 6, kTlLeftTop);
        // The worn piece is not part of the stock, so a row equal to it counts one more: with 2 in
        // stock and one worn the row shows 3.
        const int64_t stock = item->GetStock() + (item->Equals(s.item_) ? 1 : 0);
        TlText(g, GameText::LT(u"<0>個", stock), b.R - 10, y - 6, kTlRightTop);
        if (status != -1 && item->GetData()) {
          TlText(g, orvel::JInteger::ToString(item->GetData()->equipMainValue_), b.R - 50, y - 6, kTlRightTop);
        }
      } else {
        TlText(g, GameText::LT(u"[装備を外す]"), kTlCentreX, y - 6, kTlCentreTop);
      }
      if (i == s.select_) drawFinger(g, b.L, y);
    }
  }
  if (count == 0) {
    // The category name is put into the sentence, and a category outside the table gives an empty
    // one. For head and body items the Japanese text gets one more word, as the bare category name
    // would not read as equipment.
    String text = GameText::LT(u"装備可能な<0>がありません",
                               GameText::LT(category >= 0 && category < static_cast<int32_t>(ItemData::CATEGORYNAMES.size())
                                                ? String(ItemData::CATEGORYNAMES[static_cast<size_t>(category)])
                                                : String(u"")));
    if ((category == ItemData::CATEGORY_HEAD || category == ItemData::CATEGORY_BODY) && GameText::Jp()) {
      text = text + GameText::LT(u"装備");
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    TlText(g, text, kTlCentreX, b.T + 10, kTlCentreTop);
    emptyListTap();
  }
  g.DrawLine(TlF(b.L + 2), TlF(b.B - 22), TlF(b.R - 2), TlF(b.B - 22), 1, AppData::COLOR_RULED_LINE);
  // chosen stays null when nothing is selected or the take-off row is. The info panel still gets
  // the call, and the foot line then names the worn item to be removed, or stays empty if none is
  // worn.
  std::shared_ptr<Item> chosen;
  if (s.select_ >= 0 && s.select_ < count) {
    const auto& row = s.ary1_[static_cast<size_t>(s.select_)];
    if (row) chosen = row->GetItem();
  }
  s.DrawEquipInfo(g, wnd, chosen, s.chara_, s.arg1_);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (chosen) {
    orvel::TextLayout::Draw(g, chosen->GetExplain(), TlF(wnd[WNDRET_LEFT] + 5), TlF(b.FY), TlF(wnd[WNDRET_WIDTH] - 10),
                            12, g.GetColor(), 0, kTlCentreMiddle, false);
  } else if (s.item_) {
    TlText(g, GameText::LT(u"<0>を外します", s.item_->GetName()), kTlCentreX, b.FY, kTlCentreTop);
  }
}

// --- the tool of one sortie inventory slot ---

void SubForm::Tools::drawInventorySelect(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 190, GameText::LT(u"積み込む道具を選ぶ"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // The slot's row {item id or -1, state}: its item, while still only
  // reserved, is one more of the stock the choice may take.
  const int32_t own = s.list2_.IsNull() || s.list2_.Length() == 0 ? -1 : s.list2_[0];
  const bool ownReserved = !s.list2_.IsNull() && s.list2_.Length() > 1 && s.list2_[1] == PLAN_SLOT_RESERVED;
  int32_t kinds = 0;
  // The take-off row is stored as -1 in the same list, so it is left out of the number of kinds
  // while it still counts as a row for scrolling.
  for (int32_t i = 0; i < count; ++i) kinds += s.list1_[i] != -1 ? 1 : 0;
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, GameText::LT(u"<0>種類", kinds), b.L + 10, b.HY, kTlLeftTop);
  TlText(g, GameText::LT(u"所持"), b.R - 10, b.HY, kTlRightTop);

  s.DrawScroll(g, wnd, count, SHOW_INVENTORY_H, 0, GameView::VALUE_SELECT);
  if (s.scrollValue_ < kTlHiddenRows) {
    for (int32_t k = 0; k < SHOW_INVENTORY_H; ++k) {
      const int32_t i = s.scrollValue_ + k;
      if (i < 0 || i >= count) continue;
      const int32_t y = b.T + 16 + kTlRowStep * k;
      const int32_t id = s.list1_[i];
      const auto d = TlRecord(id);
      drawRow(g, b, y, i, id != -1 && id == own);
      if (!d) {
        TlText(g, GameText::LT(u"[外す]"), kTlCentreX, y - 6, kTlCentreTop);
      } else {
        // A reserved tool has already left the free stock. For the slot's own tool it is added
        // back: with 0 free and this slot holding the last one, the row shows 1 and does not turn
        // into a price row.
        const int64_t stock = GetFreeStockItem(id) + (id == own && ownReserved ? 1 : 0);
        app.DrawIcon(g, b.L + 10, y - 7, d, false);
        TlText(g, d->GetName(), b.L + 30, y - 6, kTlLeftTop);
        // A tool out of stock shows its price. The price ends at R - 40 and the resident stands 12
        // left of its start: a price 30 wide starts at R - 70, with the figure at R - 82.
        if (stock <= 0) {
          const String price = GameText::YEN(d->GetPrice());
          const int32_t p = g.StringWidth(price);
          // The row's colour is read before the resident is drawn and set again for the price. The
          // grey that follows is for the count alone, and the next row sets its own colour.
          const int32_t color = g.GetColor();
          if (Character* seller = TlResident(kTlShopResident)) {
            app.DrawResident(g, b.R - p - 52, y + 6, 1, 2, *seller);
          }
          g.SetColor(color);
          TlText(g, price, b.R - 40, y - 6, kTlRightTop);
          g.SetColor(128, 128, 128);
        }
        // The free stock may fall below zero, which is shown as 0.
        TlText(g, GameText::LT(u"<0>個", std::max<int64_t>(stock, 0)), b.R - 10, y - 6, kTlRightTop);
      }
      if (i == s.select_) drawFinger(g, b.L, y);
    }
  }
  if (count == 0) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    TlText(g, GameText::LT(u"携帯出来る道具がありません"), kTlCentreX, b.T + 10, kTlCentreTop);
    emptyListTap();
  }
  g.DrawLine(TlF(b.L + 2), TlF(b.B - 22), TlF(b.R - 2), TlF(b.B - 22), 1, AppData::COLOR_RULED_LINE);
  if (count > 0 && s.select_ >= 0 && s.select_ < count) {
    if (const auto d = TlRecord(s.list1_[s.select_])) {
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString2(d->explain_, TlF(kTlCentreX), TlF(b.FY), kTlCentreTop);
    }
  }
}

// --- a loaded tool used now ---

void SubForm::Tools::drawUseInventory(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 176, GameText::LT(u"どれを使いますか？"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  // The current scene is asked once, and the answer picks which of the skill's two permissions
  // counts, for the greying of the rows as well as for the foot line.
  const bool field = Skills::fieldScene();
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, GameText::LT(u"効果時間"), b.R - 50, b.HY, kTlRightTop);
  TlText(g, GameText::LT(u"範囲"), b.R - 10, b.HY, kTlRightTop);
  const auto& slots = app.advInventory_;
  const int32_t count = slots.IsNull() ? 0 : slots.Length();
  const int32_t grey = Graphics::GetColorOfRGB(128, 128, 128);
  // Each inventory slot has a fixed row without scrolling. An empty slot keeps its background,
  // touch area and icon call, so the row number is always the slot number.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t y = b.T + 16 + kTlRowStep * i;
    const auto& d = slots[i];
    const int32_t color = drawRow(g, b, y, i, false);
    app.DrawIcon(g, b.L + 10, y - 7, d, true);
    if (d) {
      const auto skill = d->GetSkill();
      const bool usable = skill && (field ? skill->IsField() : skill->IsBattle());
      // Just the name turns grey for a tool that cannot be used in this scene. The row's colour is
      // then set back, so range and duration stay readable.
      g.SetColor(usable ? color : grey);
      TlText(g, d->GetName(), b.L + 30, y - 6, kTlLeftTop);
      g.SetColor(color);
      if (skill && skill->scope_ >= 0 && skill->scope_ < static_cast<int32_t>(PartsData::SCOPENAMES.size())) {
        TlText(g, GameText::LT(PartsData::SCOPENAMES[static_cast<size_t>(skill->scope_)]), b.R - 10, y - 6,
               kTlRightTop);
      }
      // The duration needs a turn table with at least one entry, and a first value below 1 leaves
      // the column blank.
      if (skill && !skill->enchantTurn_.IsNull() && skill->enchantTurn_.Length() > 0 && skill->enchantTurn_[0] >= 1) {
        TlText(g, GameText::LT(u"<0>ﾀｰﾝ", skill->enchantTurn_[0]), b.R - 50, y - 6, kTlRightTop);
      }
    }
    if (i == s.select_) drawFinger(g, b.L, y);
  }
  g.DrawLine(TlF(b.L + 2), TlF(b.B - 22), TlF(b.R - 2), TlF(b.B - 22), 1, AppData::COLOR_RULED_LINE);
  const auto chosen = s.select_ >= 0 && s.select_ < count ? slots[s.select_] : nullptr;
  if (!chosen) return;
  g.SetColor(AppData::COLOR_FONT_BLACK);
  g.DrawString2(chosen->explain_, TlF(kTlCentreX), TlF(b.B - 18), kTlCentreTop);
  const auto skill = chosen->GetSkill();
  if (!skill) return;
  const int32_t dim = Graphics::GetColorOfRGB(100, 100, 100);
  String text;
  int32_t color = dim;
  // The reasons are tested in order, and the first that fits is shown dimmed. A skill that is not
  // IsSing gets the always-active text even when the scene would not fit either. The bright text
  // is for the case in which a touch uses the tool.
  if (!skill->IsSing()) {
    text = GameText::LT(u"このスキルは常に有効です");
  } else if (field && !skill->IsField()) {
    text = GameText::LT(u"フィールドでは使えません");
  } else if (!field && !skill->IsBattle()) {
    text = GameText::LT(u"戦闘中は使えません");
  } else {
    text = GameText::LT(u"タッチして使用します");
    color = AppData::COLOR_FONT_LIGHTBLUE;
  }
  g.SetColor(color);
  TlText(g, text, kTlCentreX, b.FY, kTlCentreTop);
}

// --- the tools usable on the base ---

void SubForm::Tools::drawToolSelect(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 192, GameText::LT(u"使用するｱｲﾃﾑを選びましょう"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const auto count = static_cast<int32_t>(s.qlist1_.size());
  s.DrawScroll(g, wnd, count, SHOW_USETOOL_H, 0, GameView::VALUE_SELECT);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, GameText::LT(u"時間"), b.R - 50, b.HY, kTlRightTop);
  TlText(g, GameText::LT(u"所有"), b.R - 10, b.HY, kTlRightTop);
  // An entry is {item id, seconds left or -1, seconds in all}. One that is null or shorter than
  // three is treated as absent, which lets the code below read all three. The pointer looks into
  // qlist1_ and holds as long as that list is not changed.
  const auto entry = [this, count](int32_t n) -> const IntArray* {
    if (n < 0 || n >= count) return nullptr;
    const IntArray& e = s.qlist1_[static_cast<size_t>(n)];
    return e.IsNull() || e.Length() < 3 ? nullptr : &e;
  };
  for (int32_t k = 0; k < SHOW_USETOOL_H; ++k) {
    const int32_t n = s.scrollValue_ + k;
    const int32_t y = b.T + 9 + kTlRowStep * k;
    const bool inside = n >= 0 && n < count;
    // A row with an entry starts 20 further right, which leaves the icon outside the highlight and
    // the touch area.
    const int32_t xs = inside ? b.L + 30 : b.L + 10;
    const bool selected = n == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(TlF(xs - 1), TlF(y), TlF(b.R - 8 - xs), 14);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, xs - 1, y, b.R - 8 - xs, 14, GameView::VALUE_SELECT | n);
    const IntArray* e = entry(n);
    const auto d = e ? TlRecord((*e)[0]) : nullptr;
    if (!d) continue;
    app.DrawIcon(g, b.L + 10, y, d, false);
    const int64_t stock = d->GetStock();
    int32_t color = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    // No stock overrides the selection colour, so an empty tool stays grey under the cursor too.
    if (stock == 0) color = Graphics::GetColorOfRGB(128, 128, 128);
    g.SetColor(color);
    TlText(g, d->GetName(), b.L + 30, y + 1, kTlLeftTop);
    TlText(g, d->GetNumText(stock), b.R - 10, y + 1, kTlRightTop);
    if ((*e)[1] == -1) {
      const int64_t time = d->GetUseItemTime(0);
      if (time >= 1) TlText(g, AppData::GetTimeTextUnit(time), b.R - 50, y + 1, kTlRightTop);
    } else {
      // The gauge shows the elapsed part, not what is left: an entry with 30 of 120 seconds left
      // fills it to 90 of 120.
      app.DrawGauge(g, b.R - 86, y + 1, 36, (*e)[2] - (*e)[1], (*e)[2], 0);
    }
    if (d->new_) app.DrawNew(g, b.L + 4, y - 1, 0, 0.67f);
    // The pointer aims at the record's read_ flag but shares ownership of the whole record, so the
    // flag cannot dangle while MarkRead's receiver holds it.
    s.MarkRead(std::shared_ptr<bool>(d, &d->read_));
    if (selected) drawFinger(g, b.L, y + 7);
  }
  g.DrawLine(TlF(b.L + 2), TlF(b.B - 21), TlF(b.R - 3), TlF(b.B - 21), 1, AppData::COLOR_RULED_LINE);
  const IntArray* chosen = entry(s.select_);
  const auto d = chosen ? TlRecord((*chosen)[0]) : nullptr;
  if (d) {
    orvel::TextLayout::Draw(g, d->explain_, TlF(b.L + 10), TlF(b.B - 17), TlF(b.R - b.L - 20), 12,
                            AppData::COLOR_FONT_BLACK, 4, kTlCentreMiddle, false);
  }
  // The touch hint stands for a tool that is not running, and also when no entry is selected. For
  // a running tool the guide tells the time left instead.
  if (!chosen || (*chosen)[1] == -1) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    TlText(g, GameText::LT(u"タッチで使用します"), kTlCentreX, b.FY, kTlCentreTop);
    return;
  }
  if (Character* guide = TlResident(kTlGuide)) app.DrawResident(g, b.L + 8, b.FY + 16, 1, 1, *guide);
  app.DrawSideFukidashi(g, b.L + 20, b.FY - 3, b.R - b.L - 20);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  // The entry counts seconds and the time text takes milliseconds, so 90 is passed as 90000. The
  // widening to 64 bits comes before the multiplication, so a long time cannot overflow.
  g.DrawString2(GameText::LT(u"あと <co=60,100,200><0></co>掛かります",
                             AppData::GetTimeText(static_cast<int64_t>((*chosen)[1]) * 1000)),
                TlF(b.L + 28), TlF(b.FY), kTlLeftTop);
}

// --- one tool's use ---

void SubForm::Tools::drawUseTool(Graphics& g) {
  if (!s.itemData_) return;
  AppData& app = AppData::GetInstance();
  const ItemData& tool = *s.itemData_;
  const int64_t t = tool.GetUseItemTime(0);
  int32_t height = 155;
  if (t >= 1 && s.mode_ == 0) height = 195;
  // A tool with a use time needs 40 more height for its input. Once the use starts with arg1_ at
  // 0, the window shrinks from 195 to 155 over 5 frames; otherwise it has the small height at
  // once.
  if (t >= 1 && s.mode_ == 1 && s.arg1_ == 0) height = orvel::Graph::Easing(195, 155, 5, s.frame_, 0);
  const auto wnd = s.DrawWindow(g, 188, height, GameText::LT(u"アイテムの使用"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, tool.GetName(), kTlCentreX, b.HY, kTlCentreTop);
  // The list of event pictures may be shorter than six, in which case ev is null and is handed to
  // the drawing helpers like that.
  const auto& ev = s.resEvents_.size() > kTlUseEvent ? s.resEvents_[kTlUseEvent] : nullptr;
  DrawBankSebAnchor(g, ev, kTlCentreX, TlF(b.T + 46), kTlBackdrop, 0, kTlCentreMiddle);
  const bool box = toolKind() == ItemData::USEEFF_BOX;
  if (box) {
    drawBoxStage(g, b, t);
  } else {
    drawUseStage(g, b);
  }
  if (s.mode_ == 0) {
    if (box && t >= 1) drawMedalInput(g, b);
    String label = GameText::LT(t > 0 ? u"開始する" : u"使う");
    // A tool already running replaces either label, because using it again lengthens the running
    // time.
    if (!app.GetUsingItem(tool.id_).IsNull()) label = GameText::LT(u"時間を延長する");
    const auto rect =
        s.DrawCommand(g, label, kTlCentreX, b.FY, Graphics::ANCHOR_CENTER, true, 10, true, AppData::COLOR_FONT_BLACK);
    auto option = orvel::TouchOption::Create();
    // The touch area takes the rectangle that DrawCommand returned, widened by the margins, so it
    // follows the label's length.
    option->Margin(31, 31, 9, 18);
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], 0, option);
  } else if (s.mode_ == 1 && !box && toolKind() != ItemData::USEEFF_SPECIAL_BOX && s.frame_ >= kTlIconLast) {
    drawClosingLine(g, b, wnd);
  }
}

// Shows the use of every tool that is not a plain box. Before the use there are just the user and
// the doubled icon; during it come the flying prizes, the burst and, for a random box, the prize
// window.
void SubForm::Tools::drawUseStage(Graphics& g, const WindowBox& b) {
  AppData& app = AppData::GetInstance();
  const auto& ev = s.resEvents_.size() > kTlUseEvent ? s.resEvents_[kTlUseEvent] : nullptr;
  const int32_t y0 = b.T + 70;
  const auto bigIcon = [&] {
    g.PushMatrix(orvel::Matrix::Scale(2, 2, 0, 0));
    app.DrawIcon(g, 106, b.T + 42, s.itemData_, false);
    g.PopMatrix();
  };
  if (s.mode_ == 0) {
    DrawBankSeb(g, ev, 99, TlF(y0), kTlUser, 0);
    bigIcon();
    return;
  }
  if (s.mode_ != 1) return;
  int32_t frame = 0;
  if (s.switch1_) {
    // The user starts stepping once draw has set switch1_. Counts 0 to 9 of frame2_ give picture
    // 1, 10 to 19 give picture 0, and so on; the 1 added makes the first step visible at once.
    frame = sys::Mod(s.frame2_ / 10 + 1, 2);
    // The user's step moves once per update however often it is drawn.
    if (s.drawnLoop_ != s.loopCounter_) {
      s.drawnLoop_ = s.loopCounter_;
      ++s.frame2_;
    }
  }
  DrawBankSeb(g, ev, 99, TlF(y0), kTlUser, frame);
  if (s.frame_ <= kTlIconLast) bigIcon();
  // Flight i carries prize i, so the loop ends with the shorter list. opt_[0] and opt_[1] are
  // hundredths of a pixel, right and up: 1500 in opt_[0] puts the icon at x 128. A negative
  // opt_[4] keeps the prize hidden, and the size test protects that read.
  for (size_t i = 0; i < s.ary2_.size() && i < s.ary1_.size(); ++i) {
    const auto& flight = s.ary2_[i];
    const auto& prize = s.ary1_[i];
    if (!flight || !prize || flight->opt_.size() <= 4 || flight->opt_[4] < 0) continue;
    app.DrawIcon(g, 113 + flight->opt_[0] / 100, b.T + 58 - flight->opt_[1] / 100, prize->GetItemData(true), false);
  }
  // Each picture of the effect stays for two frames, and the effect ends when its bank runs out.
  if (s.frame_ / 2 < TlFrames(app.resEffect_, AppData::RESEFFECT_POWUP)) {
    DrawBankSeb(g, app.resEffect_, kTlCentreX, TlF(b.T + 56), AppData::RESEFFECT_POWUP, s.frame_ / 2);
  }
  // The prize window gets its own count from 0, at frame 40, so its opening does not depend on
  // what went before.
  if (toolKind() == ItemData::USEEFF_SPECIAL_BOX && s.frame_ >= kTlRandomWindow) {
    s.DrawGetItemWindow(g, b.L, b.T - 20, b.W, b.H, s.frame_ - kTlRandomWindow, s.ary1_, false);
  }
}

void SubForm::Tools::drawBoxStage(Graphics& g, const WindowBox& b, int64_t t) {
  AppData& app = AppData::GetInstance();
  const auto& ev = s.resEvents_.size() > kTlUseEvent ? s.resEvents_[kTlUseEvent] : nullptr;
  const int32_t y0 = b.T + 70;
  const int32_t kind = s.itemData_->toolUseEffect_.Length() > 1 ? s.itemData_->toolUseEffect_[1] : 0;
  // The bank holds a closed and an open picture for each box kind in turn: kind 0 uses 0 and 1,
  // kind 1 uses 2 and 3. A tool without a second effect value is kind 0.
  const int32_t closed = 2 * kind, open = 2 * kind + 1;
  if (s.mode_ == 0) {
    if (Character* guide = TlResident(kTlGuide)) {
      const int32_t frames = TlFrames(app.resResident_, AppData::RESRESIDENT_TALK_R);
      app.DrawResident(g, 99, y0, AppData::RESRESIDENT_TALK_R, sys::Mod(s.loopCounter_ / 10, frames), *guide);
    }
    if (t >= 1) {
      // t is the time without medals and decides whether the bubble appears at all. t2 is the time
      // with the value1_ medals entered, so the text follows the input, and it turns blue when no
      // time is left.
      const int64_t t2 = s.itemData_->GetUseItemTime(s.value1_);
      const String text = t2 > 0 ? GameText::LT(u"完了まで <0> 必要", AppData::GetTimeText(t2, false))
                                 : GameText::LT(u"すぐ出来ます");
      const auto r = app.DrawFukidashiWindow(g, kTlCentreX, TlF(b.T + 30), g.StringWidth(text), true, TlF(b.L),
                                             b.W, 99);
      g.SetColor(t2 > 0 ? AppData::COLOR_FONT_BLACK : Graphics::GetColorOfRGB(0, 0, 255));
      TlText(g, text, r[0] + r[2] / 2, r[1], kTlCentreTop);
    }
    DrawBankSeb(g, ev, kTlCentreX, TlF(y0), kTlBoxes, closed);
    return;
  }
  if (s.mode_ != 1) return;
  const int32_t f = s.frame_;
  const bool opened = f >= kTlBoxOpen;
  DrawBankSeb(g, ev, kTlCentreX, TlF(y0), kTlBoxes, opened ? open : closed);
  const auto user = [&](int32_t frame) { DrawBankSeb(g, ev, 99, TlF(y0), kTlUser, frame); };
  // Three knocks of four frames each. The last starts at 28, the very frame in which the box
  // opens, so the opening falls together with the blow.
  const bool knock = (f >= 8 && f <= 11) || (f >= 16 && f <= 19) || (f >= 28 && f <= 31);
  if (f <= 27 && !knock) {
    user(2);
  } else if (knock) {
    // A knock needs two pictures of the user's bank, and the second is drawn over the first.
    // Between knocks the user waits in picture 2, rests in 3 from 32 to 40, and then alternates 0
    // and 1 every ten frames.
    user(4);
    user(3);
  } else if (f <= 40) {
    user(3);
  } else {
    user(sys::Mod((f - 41) / 10, 2));
  }
  if (!opened) return;
  const int32_t h = f - kTlBoxOpen;
  int32_t bx = kTlCentreX, by = y0;
  // The burst and the prize come out of the open box, so their origin is the middle of the bottom
  // edge of that picture's rectangle. Without the bank the box's own drawing position serves.
  if (orvel::Seb* boxes = FindBank(ev, kTlBoxes)) {
    const orvel::Rect r = boxes->GetBRect(open, 0);
    bx = kTlCentreX + r.X + r.Width / 2;
    by = y0 + r.Y + r.Height;
  }
  if (h < TlFrames(ev, kTlBurst)) DrawBankSeb(g, ev, TlF(bx), TlF(by - 20), kTlBurst, h);
  // The prize rises from 0 towards 30 over six frames after the opening. It is subtracted from by,
  // as y grows downwards.
  const int32_t rise = orvel::Graph::Easing(0, 30, 6, h, 80);
  // The icon depends on what the pack holds: parts or an item. Another type, or no pack, shows no
  // icon, and the prize window below still opens.
  if (s.data_ && s.data_->type_ == DataPack::TYPE_PARTS) {
    app.DrawIcon(g, TlF(bx - 8), TlF(by - rise - 16), s.data_->GetParts(), true, true, 1, 1, nullptr);
  } else if (s.data_ && s.data_->type_ == DataPack::TYPE_ITEM) {
    const auto item = s.data_->GetItem();
    app.DrawIcon(g, bx - 7, by - rise - 14, item ? item->GetData() : nullptr, false);
  }
  // The window is first drawn at frame 42 but counts from 41, so its first count is 1. useMayClose
  // takes the same base and lets the player close at count 5.
  if (h >= 14) s.DrawGetItemWindow(g, b.L, b.T - 75, b.W, b.H, f - kTlBoxWindow, s.ary1_, false);
}

void SubForm::Tools::drawMedalInput(Graphics& g, const WindowBox& b) {
  AppData& app = AppData::GetInstance();
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  TlText(g, GameText::LT(u"使う<0>", GameText::LT(GameText::MEDAL_NAME)), kTlCentreX, b.B - 48, kTlCentreTop);
  DrawBankSeb(g, app.resCom_, 90, TlF(b.B - 32), AppData::RESCOM_MEDAL, 0);
  s.DrawInputValue(g, 145, b.B - 28, s.value1_, s.inputMode_ ? 1 : 0, true, 3);
  // The arrows' touch areas are sized from their picture, so without the bank there are none. The
  // side margins of 30 and 15 are mirrored between the two, so the areas reach further on one side
  // than on the other.
  if (orvel::Seb* arrows = FindBank(app.resCom_, RESCOM_BARW)) {
    auto left = orvel::TouchOption::Create();
    left->Margin(30, 15, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 77, b.B - 23, *arrows, 3, 16, left);
    auto right = orvel::TouchOption::Create();
    right->Margin(15, 30, 25, 25);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS, 160, b.B - 23, *arrows, 1, 18, right);
  }
}

void SubForm::Tools::drawClosingLine(Graphics& g, const WindowBox& b, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const String text = toolKind() == ItemData::USEEFF_STAMINA_SPEED ? GameText::LT(u"ｽﾀﾐﾅの回復速度がｱｯﾌﾟ!!")
                                                                    : String(u"");
  g.PushClip(0, TlF(b.FY - 1), 240, 14);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  // The line slides up into a clip 14 high: at frame 9 it is 12 below its place and barely
  // visible, at frame 15 the offset is 0. The max keeps it there afterwards.
  TlText(g, text, kTlCentreX, b.FY + std::max(30 - 2 * s.frame_, 0), kTlCentreTop);
  g.PopClip();
  // The sign and the tap are held back until the line has arrived, the same frame from which
  // useMayClose accepts an ordinary tool.
  if (s.frame_ < kTlLineDone) return;
  if (orvel::Seb* push = FindBank(app.resCom_, RESCOM_PUSH)) {
    // The animation of the sign is advanced here, by one step for each draw, before the current
    // picture is drawn.
    push->Frame();
    app.resCom_->DrawSeb(g, TlF(b.R - 5), TlF(wnd[WNDRET_BOTTOM] - 5), RESCOM_PUSH);
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game

// The parts table: six rows of parts (with the aircraft heading the parts
// it carries and the remove row) inside a window's box, their caption and
// column heads, the equip colours, and under the list the figures line and
// the explanation of the part under the cursor. The three column pages
// show the basic values, the special effects with the category's specs,
// and the reinforcement slots.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// The scroll bar and the row loop both use this count, so the bar's idea of a screenful matches
// the rows drawn.
constexpr int32_t kTableRows = SubForm::PARTSTABLE_ROWS;
constexpr int32_t kTableRowStep = 20;
// The value the empty equip table's tap hands the update.
constexpr int32_t kTableEmptyTap = 22;

float TableF(int32_t v) { return static_cast<float>(v); }

// A sprite of set at its running frame (the bank advances by itself while
// it is drawn every repaint); nothing where the screen runs without that set.
void TableSebRunning(const std::shared_ptr<orvel::ResourceManager>& set, Graphics& g, float x, float y, int32_t bank) {
  if (set) set->DrawSeb(g, x, y, bank);
}

// A sprite of set; nothing where the screen runs without that set.
void TableSeb(const std::shared_ptr<orvel::ResourceManager>& set, Graphics& g, float x, float y, int32_t bank,
         int32_t frame) {
  if (set) set->DrawSeb(g, x, y, bank, frame);
}

void TableSebAnchor(const std::shared_ptr<orvel::ResourceManager>& set, Graphics& g, float x, float y, int32_t bank,
               int32_t frame, int32_t anchor) {
  if (set) set->DrawSebAnchor(g, x, y, bank, frame, anchor);
}

// Returns null for a row outside the list, an empty entry and a pack that is not a part.
// drawPartsTableRow reads that null as the remove row, so an empty entry in the list is what puts
// the remove row on screen.
std::shared_ptr<Parts> TablePartAt(const std::vector<std::shared_ptr<DataPack>>& list, int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= list.size() || !list[static_cast<size_t>(row)]) return nullptr;
  const DataPack& pack = *list[static_cast<size_t>(row)];
  return pack.type_ == DataPack::TYPE_PARTS ? pack.GetParts() : nullptr;
}

// Tells an aircraft heading from the other rows. It must be asked before TablePartAt, which gives
// null for a heading just as it does for the remove row.
bool TableHeaderRow(const std::vector<std::shared_ptr<DataPack>>& list, int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= list.size() || !list[static_cast<size_t>(row)]) return false;
  return list[static_cast<size_t>(row)]->type_ == DataPack::TYPE_PLANE;
}

// Compares pointers, so two parts of the same model count as different parts.
bool TableContains(const std::vector<std::shared_ptr<DataPack>>& marks, const std::shared_ptr<Parts>& part) {
  return std::any_of(marks.begin(), marks.end(), [&part](const std::shared_ptr<DataPack>& pack) {
    return pack && pack->type_ == DataPack::TYPE_PARTS && pack->GetParts() == part;
  });
}

// The first number of a category's row is compared with the second: {2, 2} is full, {1, 2} is not.
// Missing data, a category out of range or a row shorter than two counts as not full, so nothing
// is greyed for want of figures.
bool TableCategoryFull(const IntTable& categories, int32_t category) {
  if (categories.IsNull() || category < 0 || category >= categories.Length()) return false;
  const IntArray& row = categories[category];
  return !row.IsNull() && row.Length() >= 2 && row[0] >= row[1];
}

// The category's flag decides, and the part's own answer is used when it has no category.
bool TableIsArms(const Parts& part) {
  const auto category = part.GetCategory();
  return category ? category->Check(PartsCategoryData::FLAG_ARMS) : part.IsArms();
}

// The category's specs shown on page 1, in their order.
std::vector<int32_t> TableCategorySpecks(const Parts& part) {
  // Both the column heads and the row values take their ids from this list, so they line up. Ids
  // outside the spec range are dropped, because the caption uses them as an index into SPECKNAMES.
  std::vector<int32_t> ids;
  const auto category = part.GetCategory();
  if (!category || category->specks_.IsNull()) return ids;
  for (const int32_t id : category->specks_) {
    if (id >= 0 && id < PartsData::SPECK_END) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// Draws the list from scrollValue_ down and returns the part under the cursor, or null when the
// cursor is outside the list, on a heading or on the remove row. drawEquipScreen uses that result
// for its payload line.
std::shared_ptr<Parts> SubFormDrawing::DrawPartsTable(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t cateId,
                                                      const std::vector<std::shared_ptr<DataPack>>& list,
                                                      int32_t pageId, const std::shared_ptr<Airplane>& equipAirplane,
                                                      bool armsUseNum) {
  SubForm& s = self();
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t bottom = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t boxWidth = wnd[MyFormBase::WNDRET_BOX_WIDTH];
  const auto count = static_cast<int32_t>(list.size());

  // The bar stands 2 points further right than the box's edge.
  MyFormBase::WindowLayout scrollWnd = wnd;
  scrollWnd[MyFormBase::WNDRET_BOX_RIGHT] += 2;
  DrawScroll(g, scrollWnd, count, kTableRows, 0, GameView::VALUE_SELECT);

  drawPartsTableCaption(g, wnd, cateId, list, pageId);
  // The message and its tap need an aircraft to be passed in; other callers with an empty list get
  // just the caption and the ruled line.
  if (count == 0 && equipAirplane) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"装着可能なパーツがありません"), 120, TableF(top + 7), Graphics::ANCHOR_CENTER);
    GameView::AddTouch(GameView::ID_DLGCMD, kTableEmptyTap);
  }

  // r is the index in the list, and the height comes from its distance to scrollValue_. With a
  // scroll value of 4, row 5 stands at top + 27 and rows 4 to 9 are drawn. A negative scroll value
  // starts at row 0, but lower down in the box.
  for (int32_t r = std::max(s.scrollValue_, 0); r < count && r < s.scrollValue_ + kTableRows; ++r) {
    const int32_t b = top + 7 + kTableRowStep * (r - s.scrollValue_);
    // Headings get no touch area, unlike the rows drawn by drawPartsTableRow.
    if (TableHeaderRow(list, r)) {
      drawPartsTableHeader(g, wnd, list[static_cast<size_t>(r)]->GetPlane(), b);
    } else {
      drawPartsTableRow(g, wnd, TablePartAt(list, r), r, b, pageId, armsUseNum);
    }
  }

  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawLine(TableF(left + 2), TableF(bottom - 41), TableF(right - 3), TableF(bottom - 41), 1);
  // Checked after the list and the line are drawn, so a missing selection costs just the figures
  // and the explanation.
  if (s.select_ < 0 || s.select_ >= count) return nullptr;
  const std::shared_ptr<Parts> part = TablePartAt(list, s.select_);
  // part is null here when the cursor rests on a heading or on the remove row. The explanation
  // below handles that with an empty string.
  DrawPartsInfo(g, left + 5, bottom - 35, boxWidth - 10, part, nullptr, 5);
  if (const String explain = part ? part->GetExplain() : String(); !String::IsNullOrEmpty(explain)) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString2(explain, 120, TableF(bottom - 18), Graphics::ANCHOR_CENTER);
  }
  return part;
}

// Fills the header line above the table: the category on the left and the column heads on the
// right. The heads must follow the positions used in drawPartsTableRow, so change the two
// together.
void SubFormDrawing::drawPartsTableCaption(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t cateId,
                                           const std::vector<std::shared_ptr<DataPack>>& list, int32_t pageId) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t cy = MyFormBase::GetBoxHeaderY(wnd[MyFormBase::WNDRET_BOX_TOP]);
  // x is the right edge of the text, the same way the figures under it are anchored. The colour is
  // set in each call, so heads can be drawn in any order.
  const auto head = [&](const char16_t* text, int32_t x) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(text), TableF(x), TableF(cy), Graphics::ANCHOR_RIGHT);
  };
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  // -1 stands for all categories and has a word instead of an icon.
  if (cateId == -1) {
    g.DrawString(GameText::LT(u"全て"), TableF(left), TableF(cy));
  } else {
    const auto& categories = app.partsCategoryData_;
    const auto category =
        !categories.IsNull() && cateId >= 0 && cateId < categories.Length() ? categories[cateId] : nullptr;
    app.DrawIcon(g, left, cy - 2, category, nullptr);
    // The name is left out on the spec page, where the heads spread to the left as far as right -
    // 132 and beyond. An id outside the category table has no name to draw.
    if (pageId != SubForm::PARTSLIST_SPECK && category) {
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(category->name_, TableF(left + 20), TableF(cy));
    }
  }

  switch (pageId) {
    case SubForm::PARTSLIST_REINFORCE: head(u"改良ｱｲﾃﾑ", right - 7); break;
    case SubForm::PARTSLIST_SPECK: {
      head(u"特性", right - 13);
      head(u"重さ", right - 52);
      // The part under the cursor decides which heads fit. On a heading or the remove row the next
      // row is tried instead; if that is no part either, just the two fixed heads remain.
      std::shared_ptr<Parts> part = TablePartAt(list, s.select_);
      if (!part) part = TablePartAt(list, s.select_ + 1);
      if (!part) break;
      if (TableIsArms(*part)) {
        head(u"威力", right - 87);
        head(u"対象", right - 132);
        break;
      }
      const auto ids = TableCategorySpecks(*part);
      // Works from right to left, beginning with the last id. For three ids the third stands at
      // right - 89, the second at right - 129 and the first at right - 169, so they read in the
      // category's order. The row values use the same 40 point step.
      for (size_t k = 0; k < ids.size(); ++k) {
        const int32_t id = ids[ids.size() - 1 - k];
        head(PartsData::SPECKNAMES[static_cast<size_t>(id)], right - 89 - 40 * static_cast<int32_t>(k));
      }
      break;
    }
    default:
      // The offence head comes in addition to the weight head below, which the arms screen gets
      // from the else branch.
      if (s.type_ == SubForm::TYPE_EQUIP_ARMS) head(u"威力", right - 40);
      if (s.type_ == SubForm::TYPE_EQUIP_PARTS) {
        head(u"重さ", right - 62);
        head(u"費用", right - 10);
      } else {
        head(u"重さ", right - 7);
      }
      break;
  }
}

// Draws the heading above the parts that an aircraft carries. Without an aircraft the bar and text
// remain, with no picture and an empty name in the text.
void SubFormDrawing::drawPartsTableHeader(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                          const std::shared_ptr<Airplane>& plane, int32_t b) {
  AppData& app = AppData::GetInstance();
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  g.SetColor(255, 200, 100);
  g.FillRect(TableF(left + 5), TableF(b - 3), TableF(right - left - 10), 16);
  if (plane) app.DrawScaledAirplane(g, left + 15, b + 6, plane, 1, left + 6, b - 2, left + 28, b + 12);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(GameText::LT(u"<0> のﾊﾟｰﾂ", plane ? plane->GetName() : String(u"")), TableF(left + 30),
               TableF(b - 1));
  g.SetColor(153, 153, 153);
  g.DrawLine(TableF(left + 5), TableF(b + 13), TableF(right - 6), TableF(b + 13), 1);
}

// Draws one row in layers: the tint of the mounted part, the select bar over it, then the
// contents, the marks and last the finger. A null part is the remove row.
void SubFormDrawing::drawPartsTableRow(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                       const std::shared_ptr<Parts>& part, int32_t r, int32_t b, int32_t pageId,
                                       bool armsUseNum) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const bool equipScreen = s.type_ == SubForm::TYPE_EQUIP_PARTS || s.type_ == SubForm::TYPE_EQUIP_ARMS;
  // The magazine icon needs the arms screen as well as the caller's wish, and the bar then starts
  // 5 points further right.
  const bool magazine = armsUseNum && s.type_ == SubForm::TYPE_EQUIP_ARMS;
  const bool selected = r == s.select_;

  // Geometry: the bar from h to e, the first reinforcement slot at sx.
  const int32_t slots = part ? std::max(part->GetSpeck(PartsData::SPECK_REINFORCE), 0) : 0;
  const int32_t h = magazine ? left + 35 : left + 30;
  // Slots are 15 points wide. With three of them sx is right - 54 and, on the reinforcement page,
  // the bar's e is right - 56, so the bar ends before the first slot.
  const int32_t sx = slots == 0 ? right - 10 : right - slots * 15 - 9;
  int32_t e = right - 10;
  if (pageId == SubForm::PARTSLIST_SPECK) e = right - 48;
  if (pageId == SubForm::PARTSLIST_REINFORCE) e = sx - 2;
  // The bars and the touch area start at h - 1, so this width lets them reach one point past e on
  // the right as well.
  const int32_t width = e - h + 2;

  // Marks the part mounted now, by pointer. It is drawn first, so the select bar covers it when
  // the cursor is on the same row.
  if (equipScreen && part && part == s.parts_) {
    g.SetColor(255, 240, 160);
    g.FillRect(TableF(h - 1), TableF(b - 1), TableF(width), 14);
  }
  if (selected) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.FillRect(TableF(h - 1), TableF(b - 1), TableF(width), 14);
  }
  // The value carries the index in the whole list, not the place on screen, so a tap stays right
  // after scrolling.
  GameView::AddTouch(g, GameView::ID_SLIST, h - 1, b - 1, width, 14, GameView::VALUE_SELECT + r);

  const int32_t red = Graphics::GetColorOfRGB(255, 0, 0);
  int32_t rowColor = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
  bool greyed = false;
  if (part) {
    // A row is grey when the aircraft cannot take the part, when the part's category is full, or
    // when composition needs a level the part lacks. Without an aircraft the first test is passed
    // over. The row can still be tapped; grey is just its look here.
    greyed = (s.airplane_ && !s.airplane_->CheckEquipPossible(part)) ||
             TableCategoryFull(s.equipPartsCategories_, part->GetCategoryId()) ||
             (s.type_ == SubForm::TYPE_COMPOSE_PARTS_SELECT && !part->HasLevel());
  }
  // Grey replaces the selected text colour too, so a greyed row under the cursor keeps its bar but
  // not the highlighted text.
  if (greyed) rowColor = Graphics::GetColorOfRGB(128, 128, 128);
  // Called as the last step of both the remove row and the normal row, so that the finger lies on
  // top of what they draw.
  const auto finger = [&] {
    if (selected && AppData::IsTopForm(&s)) {
      TableSebRunning(app.resCom_, g, TableF(left), TableF(b + 6), AppData::RESCOM_FINGER_R);
    }
  };

  if (!part) {
    g.SetColor(rowColor);
    g.DrawString(GameText::LT(s.type_ == SubForm::TYPE_EQUIP_ARMS ? u"[兵器を外す]" : u"[パーツを外す]"), 120,
                 TableF(b), Graphics::ANCHOR_CENTER);
    finger();
    // Leaving here is what lets the code below use part without testing it.
    return;
  }

  if (s.airplane_ && s.airplane_->IsArmsBonus(part)) TableSeb(app.resCom_, g, TableF(right - 8), TableF(b), RESCOM_UP, 0);
  if (magazine) {
    app.DrawIconMagazine(g, left + 10, b - 2, part, true, 1, 1, s.airplane_);
  } else {
    app.DrawIcon(g, TableF(left + 10), TableF(b - 2), part, true, true, 1, 1, s.airplane_);
  }

  // Overweight: the aircraft's load with this part in place of the one
  // mounted now.
  bool overweight = false;
  if (s.type_ == SubForm::TYPE_EQUIP_PARTS && s.airplane_) {
    // Capacity is swapped along with weight, because a part can change the payload itself. With
    // load 90, capacity 100, a mounted part of 10 and a new one of 25, neither adding payload, the
    // load becomes 105 and the weight turns red. A load equal to the capacity is still fine, and a
    // greyed row stays grey.
    int64_t load = s.airplane_->GetSpeck(AirplaneData::SPECK_WEIGHT, false);
    int64_t capacity = s.airplane_->GetSpeck(AirplaneData::SPECK_PAYLOAD);
    if (s.parts_) {
      load -= s.parts_->GetSpeck(PartsData::SPECK_WEIGHT);
      capacity -= s.parts_->GetSpeck(PartsData::SPECK_PAYLOAD);
    }
    load += part->GetSpeck(PartsData::SPECK_WEIGHT);
    capacity += part->GetSpeck(PartsData::SPECK_PAYLOAD);
    overweight = load > capacity && !greyed;
  }
  const int32_t weightColor = overweight ? red : rowColor;
  const bool arms = TableIsArms(*part);

  switch (pageId) {
    case SubForm::PARTSLIST_SPECK: {
      g.SetColor(rowColor);
      // On this page the name is written just for the option category; parts of other categories
      // are known by their icon.
      if (part->GetCategoryId() == PartsCategoryData::ID_OPTION) {
        g.DrawString(part->GetName(), TableF(left + 30), TableF(b));
      }
      DrawSpecialEffect(g, right - 10, b - 1, part, Graphics::ANCHOR_RIGHT, part->GetSpecialEffectSlot(), -1);
      g.SetColor(weightColor);
      g.DrawString(part->GetSpeckText(PartsData::SPECK_WEIGHT), TableF(right - 52), TableF(b), Graphics::ANCHOR_RIGHT);
      if (arms) {
        app.DrawNumImage(g, RESCOM_NUM_OFFENSE, part->GetSpeck(PartsData::SPECK_OFFENSE), TableF(right - 89),
                         TableF(b + 1), 0, Graphics::ANCHOR_RIGHT);
        TableSebAnchor(app.resCom_, g, TableF(right - 144), TableF(b - 1), RESCOM_ICON_AA_GA, part->GetToAreaIcon(),
                          Graphics::ANCHOR_CENTER);
      } else {
        const auto ids = TableCategorySpecks(*part);
        for (size_t k = 0; k < ids.size(); ++k) {
          const int32_t id = ids[ids.size() - 1 - k];
          const int32_t value = part->GetSpeck(id);
          // A bad value is red even on a selected or greyed row, since this colour overrides the
          // row's own.
          g.SetColor(PartsData::IsBadSpeck(id, value) ? red : rowColor);
          g.DrawString(part->GetSpeckText(id), TableF(right - 92 - 40 * static_cast<int32_t>(k)), TableF(b),
                       Graphics::ANCHOR_RIGHT);
        }
      }
      break;
    }
    case SubForm::PARTSLIST_REINFORCE: {
      g.SetColor(rowColor);
      g.DrawString(part->GetName(), TableF(h), TableF(b));
      const auto& reinforce = part->reinforceSlot_;
      for (int32_t k = 0; k < slots && slots - 1 - k < static_cast<int32_t>(reinforce.size()); ++k) {
        // Slots are laid out in reverse. With three slots filled from entries 0 to 2, entry 2
        // stands at sx and entry 0 at sx + 30, next to the right edge.
        app.DrawReinforceSlot(g, sx + 15 * k, b - 1, reinforce[static_cast<size_t>(slots - 1 - k)]);
      }
      break;
    }
    default: {
      g.SetColor(rowColor);
      g.DrawString(part->GetName(), TableF(h), TableF(b));
      if (arms) {
        app.DrawNumImage(g, RESCOM_NUM_OFFENSE, part->GetSpeck(PartsData::SPECK_OFFENSE), TableF(right - 54),
                         TableF(b + 1), 0, Graphics::ANCHOR_RIGHT);
        app.DrawArmsShotNum(g, right - 53, b + 1, part->GetSpeck(PartsData::SPECK_SHOT));
      }
      // The parts screen has a cost column at the right edge, so its weight moves left to right -
      // 65. On other screens the weight takes the edge itself and does not turn red.
      if (s.type_ == SubForm::TYPE_EQUIP_PARTS) {
        g.SetColor(weightColor);
        g.DrawString(AppData::GetWeight(part->GetSpeck(PartsData::SPECK_WEIGHT)), TableF(right - 65), TableF(b),
                     Graphics::ANCHOR_RIGHT);
        // Parts in ary3_ get no cost here; they carry the check mark drawn further down instead.
        if (!TableContains(s.ary3_, part)) {
          g.SetColor(rowColor);
          g.DrawString(GameText::YEN(part->GetImproveCost()), TableF(right - 10), TableF(b), Graphics::ANCHOR_RIGHT);
        }
      } else {
        g.SetColor(rowColor);
        g.DrawString(AppData::GetWeight(part->GetSpeck(PartsData::SPECK_WEIGHT)), TableF(right - 10), TableF(b),
                     Graphics::ANCHOR_RIGHT);
      }
      break;
    }
  }

  if (part->IsWorking()) TableSeb(app.resGame_, g, TableF(right - 15), TableF(b - 2), AppData::RESGAME_INFOBAR_ICON, 5);
  if (TableContains(s.ary3_, part)) TableSebRunning(app.resCom_, g, TableF(right - 8), TableF(b), RESCOM_CHECK);
  finger();
}

// Serves the parts and the arms screen alike; the type decides the heads, the row figures and one
// argument of the payload line.
void SubFormDrawing::drawEquipScreen(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pages = static_cast<int32_t>(s.partsTable_.size());
  const auto wnd = s.DrawWindow(g, 222, 226, GameText::LT(u"パーツの装着"), 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_,
                                pages);
  // The list that rows refers to when the page is out of range. The table is then drawn with no
  // rows and the caption for all categories.
  static const std::vector<std::shared_ptr<DataPack>> none;
  const bool hasPage = s.page_ >= 0 && s.page_ < pages;
  const int32_t category = hasPage ? s.partsTable_[static_cast<size_t>(s.page_)].category : -1;
  const auto& rows = hasPage ? s.partsTable_[static_cast<size_t>(s.page_)].rows : none;
  const int32_t column = s.tab_ >= 0 && !s.tabs_.IsNull() && s.tab_ < s.tabs_.Length() ? s.tabs_[s.tab_] : 0;
  // p holds the part under the cursor until the payload line is drawn, which matters because that
  // call takes a raw pointer to it.
  const std::shared_ptr<Parts> p = DrawPartsTable(g, wnd, category, rows, column, s.airplane_, true);
  if (!s.airplane_) return;
  const Airplane& plane = *s.airplane_;
  // A part the aircraft cannot take is not handed on, so the payload line gets null as the
  // candidate beside the part mounted now.
  const Parts* equip = p && plane.CheckEquipPossible(p) ? p.get() : nullptr;
  app.DrawPayload(g, GameText::LT(AirplaneData::SPECKNAMES[AirplaneData::SPECK_PAYLOAD]),
                  wnd[MyFormBase::WNDRET_BOX_LEFT], MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]),
                  wnd[MyFormBase::WNDRET_BOX_RIGHT] - 36, plane.GetWeightParts(), plane.GetWeightArms(),
                  plane.GetSpeck(AirplaneData::SPECK_PAYLOAD), s.parts_.get(), equip, true,
                  s.type_ == SubForm::TYPE_EQUIP_ARMS ? 1 : 0, true);
}

}  // namespace game

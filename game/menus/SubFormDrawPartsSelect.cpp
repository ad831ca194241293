// The laboratory's first steps on parts: the part to improve or to compose
// picked from a paged parts table (the composition's choice with the
// part's level and experience under it), and the items that can go into
// one improvement slot, a page at a time with their stock and cost or
// their effect.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// Rows in drawPartsItemSelect stand 20 points apart, while the select bar and touch area are 14
// tall, so 6 points stay free between neighbours.
constexpr int32_t kSelectRowStep = 20;

float SelectF(int32_t v) { return static_cast<float>(v); }

}  // namespace

// Draws both part pickers. The composition window is 13 points taller (227 against 214), which
// makes room for the footer that shows the level and experience of the part under the cursor.
void SubFormDrawing::drawPartsSelect(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool compose = s.type_ == SubForm::TYPE_COMPOSE_PARTS_SELECT;
  const String title = GameText::LT(compose ? u"合成するパーツの選択" : u"改良するパーツの選択");
  const auto pages = static_cast<int32_t>(s.partsTable_.size());
  const auto wnd = s.DrawWindow(g, 218, compose ? 227 : 214, title, 8, 24, compose ? 21 : 8, MyFormBase::WNDFLAG_BOX,
                                s.page_, pages);
  // The window is already drawn here, so an empty table still shows its frame and title. The
  // return keeps partsTable_ from being indexed with a page that does not exist.
  if (s.page_ < 0 || s.page_ >= pages) return;
  const SubForm::PartsTablePage& page = s.partsTable_[static_cast<size_t>(s.page_)];
  // tab_ is a position in tabs_, and the value stored there is the column page for the table. Null
  // tabs or a position out of range fall back to page 0.
  const int32_t column = s.tab_ >= 0 && !s.tabs_.IsNull() && s.tab_ < s.tabs_.Length() ? s.tabs_[s.tab_] : 0;
  DrawPartsTable(g, wnd, page.category, page.rows, column);
  if (!compose) return;

  // The composition's part: its level and experience.
  const int32_t count = static_cast<int32_t>(page.rows.size());
  if (s.select_ < 0 || s.select_ >= count) return;
  const auto& entry = page.rows[static_cast<size_t>(s.select_)];
  // A row can also be an aircraft heading or an empty entry. Neither has a level, so both end here
  // with no footer.
  const auto part = entry && entry->type_ == DataPack::TYPE_PARTS ? entry->GetParts() : nullptr;
  if (!part) return;
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t FY = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  // The same HasLevel test greys the row in drawPartsTableRow, so a greyed part and this message
  // go together.
  if (!part->HasLevel()) {
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawString(GameText::LT(u"このパーツは合成出来ません"), 120, SelectF(FY), Graphics::ANCHOR_CENTER);
    return;
  }
  // The level sprite and the number after it are both anchored at the bottom on FY + 11, which
  // keeps them on one line although their heights may differ.
  DrawBankSebAnchor(g, app.resCom_, SelectF(L), SelectF(FY + 11), RESCOM_LEVEL, 0, Graphics::ANCHOR_BOTTOM);
  app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, part->level_, SelectF(L + 18), SelectF(FY + 11), 0,
                   Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
  DrawBankSeb(g, app.resCom_, SelectF(L + 40), SelectF(FY + 1), AppData::RESCOM_EXP, 0);
  const int32_t next = part->GetNextExp();
  // The gauge runs from L + 58 to R - 45 (L + 58 plus R - L - 103), leaving 2 points before the
  // figures at R - 43. A next value of -1 still reaches the gauge, but the figures below are
  // skipped for it.
  app.DrawExpGauge(g, L + 58, FY, R - L - 103, part->exp_, next, 0);
  if (next != -1) {
    g.PushFont(10);
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawString(orvel::JInteger::ToString(part->exp_) + u"/" + orvel::JInteger::ToString(next), SelectF(R - 43),
                 SelectF(FY + 1));
    g.PopFont();
  }
}

// mode_ decides which half of an item's data goes in the rows: 0 puts stock and cost there and the
// effect in the footer, other values swap the two.
void SubFormDrawing::drawPartsItemSelect(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto pages = static_cast<int32_t>(s.qlist1_.size());
  const auto wnd = s.DrawWindow(g, 218, 196, GameText::LT(u"ﾊﾟｰﾂ改良に使うｱｲﾃﾑ"), 8, 24, 21, MyFormBase::WNDFLAG_BOX,
                                s.page_, pages);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const bool effects = s.mode_ != 0;
  // list2_ holds the stock, indexed by the item's id_. A null list or an id outside it counts as
  // stock 0, and the item itself turns the number into text.
  const auto stockText = [&s](const Item& item) {
    const int32_t stock = item.id_ >= 0 && !s.list2_.IsNull() && item.id_ < s.list2_.Length() ? s.list2_[item.id_] : 0;
    return item.GetNumText(stock);
  };

  // The part and the column heads.
  if (s.parts_) {
    app.DrawIcon(g, SelectF(L), SelectF(HY - 2), s.parts_, true, true, 1, 1, nullptr);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(s.parts_->GetName(), SelectF(L + 20), SelectF(HY));
  }
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (effects) {
    g.DrawString(GameText::LT(u"効果"), SelectF(R - 10), SelectF(HY), Graphics::ANCHOR_RIGHT);
  } else {
    g.DrawString(GameText::LT(u"所有"), SelectF(R - 60), SelectF(HY), Graphics::ANCHOR_RIGHT);
    g.DrawString(GameText::LT(u"費用"), SelectF(R - 10), SelectF(HY), Graphics::ANCHOR_RIGHT);
  }

  // A page out of range or a null list gives zero rows. The loop is then skipped, while the column
  // heads and the footer labels are still drawn.
  const IntArray* list = s.page_ >= 0 && s.page_ < pages ? &s.qlist1_[static_cast<size_t>(s.page_)] : nullptr;
  const int32_t rows = list && !list->IsNull() ? list->Length() : 0;
  // The row loop stores the item under the cursor here for the footer. It stays null when the
  // cursor is on no row or on an entry without an item.
  std::shared_ptr<Item> chosen;
  for (int32_t m = 0; m < rows; ++m) {
    const int32_t y = T + 9 + kSelectRowStep * m;
    const bool selected = m == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(SelectF(L + 29), SelectF(y), SelectF(R - L - 38), 14);
    }
    // The touch area is added before the item is looked up, so a row whose entry has no item can
    // still be tapped. The row number m is packed into the value.
    GameView::AddTouch(g, GameView::ID_LIST, L + 29, y, R - L - 38, 14, GameView::VALUE_SELECT | m);
    const int32_t entry = (*list)[m];
    const auto item = entry >= 0 && static_cast<size_t>(entry) < app.items_.size()
                          ? app.items_[static_cast<size_t>(entry)]
                          : nullptr;
    if (selected) chosen = item;
    const int32_t rowColor = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (item) {
      app.DrawIcon(g, L + 10, y - 2, item, false, true);
      g.SetColor(rowColor);
      g.DrawText(item->GetName(), SelectF(L + 30), SelectF(y + 1), 74, Graphics::ANCHOR_LEFT);
      if (effects) {
        drawPartsItemEffect(g, item, R - 110, y + 1, selected);
      } else {
        // A rank of -1 means no rank sprite. In Japanese the sprite stands 14 points further left.
        if (const int32_t rank = item->GetRank(); rank != -1) {
          DrawBankSeb(g, app.resCom_, SelectF(GameText::Jp() ? L + 95 : L + 109), SelectF(y + 1), RESCOM_RANK, rank);
        }
        g.SetColor(rowColor);
        g.DrawString(stockText(*item), SelectF(R - 60), SelectF(y), Graphics::ANCHOR_RIGHT);
        g.DrawString(GameText::YEN(item->GetReinforceCost()), SelectF(R - 10), SelectF(y), Graphics::ANCHOR_RIGHT);
      }
    }
    // Drawn outside the item test, so the finger also marks a selected row without an item. It is
    // hidden while this form is not the top one.
    if (selected && AppData::IsTopForm(&s)) {
      DrawBankSeb(g, app.resCom_, SelectF(L), SelectF(y + 7), AppData::RESCOM_FINGER_R, 0);
    }
  }

  // The footer: the other half of the selected item's line.
  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawLine(SelectF(L + 2), SelectF(B - 22), SelectF(R - 2), SelectF(B - 22), 1);
  const int32_t y = B - 18;
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (effects) {
    g.DrawString(GameText::LT(u"所有"), SelectF(L + 10), SelectF(y));
    if (chosen) {
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawString(stockText(*chosen), 95, SelectF(y), Graphics::ANCHOR_RIGHT);
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"費用"), 125, SelectF(y));
    if (chosen) {
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawString(GameText::YEN(chosen->GetReinforceCost()), SelectF(R - 10), SelectF(y), Graphics::ANCHOR_RIGHT);
    }
  } else {
    g.DrawString(GameText::LT(u"効果"), SelectF(L + 10), SelectF(y));
    if (chosen) drawPartsItemEffect(g, chosen, R - 110, y, false);
  }
  if (const String explain = chosen ? chosen->GetExplain() : String(); !String::IsNullOrEmpty(explain)) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString2(explain, 120, SelectF(FY), Graphics::ANCHOR_CENTER);
  }
}

// Shows what the item would do in the slot being improved. The result depends on the part, the
// slot's type and the item's quality, so nothing is drawn without both part and item. With no slot
// set, the main type is assumed.
void SubFormDrawing::drawPartsItemEffect(Graphics& g, const std::shared_ptr<Item>& item, int32_t x, int32_t y,
                                         bool select) {
  SubForm& s = self();
  if (!s.parts_ || !item) return;
  const int32_t slotType = s.reinSlot_ ? s.reinSlot_->type_ : PartsReinforceSlot::TYPE_MAIN;
  const AppData& app = AppData::GetInstance();
  const auto& defs = app.itemData_;
  // itemId_ indexes the item definitions. An id outside the table leaves data null, and find then
  // stays 0.
  const auto data =
      !defs.IsNull() && item->itemId_ >= 0 && item->itemId_ < defs.Length() ? defs[item->itemId_] : nullptr;
  const auto model = s.parts_->GetData();
  const int32_t find = model && data && model->IsFindReinforce(data->id_) ? 1 : 0;
  DrawReinforceEffect(g, s.parts_->GetReinforce(slotType, data, item->quality_, 0), s.parts_, x, y, 100, 0, select,
                      find, IntArray());
}

}  // namespace game

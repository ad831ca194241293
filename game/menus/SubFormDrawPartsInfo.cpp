// The parts figures line, the special-effect slots of parts, parts models and
// aircraft, and the parts box.
//
// An aircraft's effects do not fit in one row: they are cut into pages
// that take turns, and the cut is kept on the screen so that a page shows
// for its whole time while the same aircraft is drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/ResourceBanks.h"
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

// A slot cell and the frames a page of aircraft effects takes.
constexpr int32_t kSlotCellW = 31;
constexpr int32_t kSlotCellH = 14;
constexpr int32_t kSlotPageFrames = 40;
// With several pages, the icons show for the first 35 of a page's 40 frames; the last 5 leave bare
// cells, which marks the change of page.
constexpr int32_t kSlotPageShown = 35;

float SlotF(int32_t v) { return static_cast<float>(v); }

using SlotEffect = std::array<int32_t, 2>;

// The slots of a part (or a definition without one) in a block of cells.
int32_t DrawPartSlots(Graphics& g, int32_t x, int32_t y, int32_t slots, const sys::Array<IntArray>* entries,
                  int32_t anchor, int32_t rowNum, int32_t rowMarign, int32_t lineNum, int32_t lineMarign, bool slot) {
  // The entries may be absent altogether, as when there is no part; that counts as none present.
  // This count is also the result, whatever number of cells gets drawn.
  const int32_t present = entries == nullptr || entries->IsNull() ? 0 : entries->Length();
  // Zero rows or columns are allowed and become one. The short overloads pass 0 lines and depend
  // on this.
  const int32_t columns = std::max(rowNum, 1);
  const int32_t lines = std::max(lineNum, 1);
  const int32_t stepX = rowMarign + kSlotCellW;
  const int32_t stepY = lineMarign + kSlotCellH;
  // The margin lies only between cells, so three columns with margin 2 are 2 * 33 + 31 = 97 wide.
  // The anchor is applied to the whole block, including places that stay undrawn.
  const auto [left, top] = Graphics::GetAnchorPosition(x, y, (columns - 1) * stepX + kSlotCellW,
                                                       (lines - 1) * stepY + kSlotCellH, anchor);
  AppData& app = AppData::GetInstance();
  for (int32_t i = 0; i < lines; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t n = i * columns + j;
      // Cells past the slot count are never drawn, even if there are more entries. Cells past the
      // entries appear only when empty slots are wanted: 3 slots with 1 entry, in three columns,
      // give three cells with slot set and one without.
      if (n >= slots || (n >= present && !slot)) continue;
      const int32_t cx = left + j * stepX;
      const int32_t cy = top + i * stepY;
      const IntArray* entry = n < present ? &(*entries)[n] : nullptr;
      if (entry != nullptr && !entry->IsNull() && entry->Length() > Parts::SE_VALUE) {
        // An entry may end before the multiply flag and still be drawn; it then counts as a plain
        // addition.
        const bool multiply = entry->Length() > Parts::SE_ISMUL && (*entry)[Parts::SE_ISMUL] == 1;
        app.DrawSpeicalEffectIcon(g, cx, cy, (*entry)[Parts::SE_ID], (*entry)[Parts::SE_VALUE], multiply);
      } else {
        // Id -1 asks for a cell without an effect. Slots beyond the entries and entries that are
        // null or too short both end up here.
        app.DrawSpeicalEffectIcon(g, cx, cy, -1, 0, false);
      }
    }
  }
  return present;
}

// The aircraft's effects, {id, value} each; the identity they are kept by.
std::pair<std::vector<SlotEffect>, std::shared_ptr<const void>> SlotEffectsOf(const DataPack* pack) {
  std::vector<SlotEffect> effects;
  if (pack == nullptr) return {std::move(effects), nullptr};
  // A real aircraft is preferred over a model. Both are reduced to the same pairs, so the caller
  // can compare and page them alike; rows with fewer than two values are left out.
  if (const auto plane = pack->GetPlane()) {
    for (const auto& [id, value] : plane->GetSpecialEffectRenderTable()) effects.push_back({id, value});
  } else if (const auto model = pack->GetPlaneData()) {
    const IntTable& table = model->specialEffect_;
    for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) {
      const IntArray& row = table[i];
      if (row.IsNull() || row.Length() < 2) continue;
      effects.push_back({row[0], row[1]});
    }
  }
  // The identity is the pack's data_ and not the pack itself. The overloads below wrap the
  // aircraft in a new pack on every call, so the pack's address would make each draw look like a
  // new aircraft and restart the pages.
  return {std::move(effects), pack->data_};
}

}  // namespace

// One line from left to right: the category box, two columns of figures and the effect slots
// against the right edge. A part takes precedence over the model passed beside it.
void SubFormDrawing::DrawPartsInfo(Graphics& g, int32_t x, int32_t y, int32_t width,
                                   const std::shared_ptr<Parts>& parts, const std::shared_ptr<PartsData>& data,
                                   int32_t padding) {
  const int32_t right = x + width;
  for (int32_t k = 0; k < 2; ++k) {
    // The columns share the room between the 38 wide category box and the right end: x = 10 and
    // width = 200 leave 54 to 172. They are stored in the field even if there turns out to be
    // nothing to draw.
    const auto cell = AppData::GetEvenlyDivisionArea(x + 44, right - 38, padding, k, 2);
    drawPartsInfo_pos[static_cast<size_t>(k)] = {cell[0], cell[1]};
  }
  const std::shared_ptr<PartsData> model = parts ? parts->GetData() : data;
  if (!model) return;
  AppData& app = AppData::GetInstance();
  const auto category = model->GetCategory();
  // Figures come from the part if there is one, otherwise from the model. Reading them through
  // these two helpers keeps the branches below the same for both.
  const auto speck = [&](int32_t id) { return parts ? parts->GetSpeck(id) : model->GetSpeck(id); };
  const auto speckText = [&](int32_t id) { return parts ? parts->GetSpeckText(id) : model->GetSpeckText(id); };
  // The label leaves its light blue set on g, so a figure's colour must be set after this call.
  // The id is not checked here and must be a valid index of SPECKNAMES.
  const auto label = [&](int32_t id, int32_t at) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(PartsData::SPECKNAMES[static_cast<size_t>(id)]), SlotF(at), SlotF(y));
  };
  g.SetColor(30, 150, 80);
  g.FillRect(SlotF(x), SlotF(y - 1), 38, 14);
  g.SetColor(255, 255, 255);
  _drawStringLimitWidth(g, category ? category->name_ : String(), x + 19, y + 5, 38, Graphics::ANCHOR_CENTER);

  auto& pos = drawPartsInfo_pos;
  constexpr int32_t rightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
  if (category && category->Check(PartsCategoryData::FLAG_ARMS)) {
    // Arms need room for the shot count beside the offence figure, so the first column's right
    // edge and the second one's left edge move right. As pos refers to the field, the shifted
    // values stay there until the next call works them out anew.
    pos[0][1] += 13;
    pos[1][0] += 14;
    label(PartsData::SPECK_OFFENSE, pos[0][0]);
    app.DrawNumImage(g, RESCOM_NUM_OFFENSE, speck(PartsData::SPECK_OFFENSE), SlotF(pos[0][1] - 15), SlotF(y + 1), 0,
                     rightTop);
    app.DrawArmsShotNum(g, pos[0][1] - 14, y + 1, speck(PartsData::SPECK_SHOT));
    label(PartsData::SPECK_HIT, pos[1][0]);
    const int32_t rank = parts ? parts->GetHitRank() : model->GetHitRank();
    SetAt(app.resCom_).DrawSeb(g, SlotF(pos[1][1] - 12), SlotF(y), RESCOM_RANK, rank);
  } else if (!category || category->specks_.IsNull() || category->specks_.Length() == 0) {
    label(PartsData::SPECK_WEIGHT, pos[1][0]);
    g.SetColor(30, 30, 30);
    g.DrawString(speckText(PartsData::SPECK_WEIGHT), SlotF(pos[1][1]), SlotF(y), rightTop);
  } else {
    // There are only two columns, so further figures of the category are not shown. An id out of
    // range leaves its column blank rather than moving the next one up.
    for (int32_t i = 0; i < std::min(category->specks_.Length(), 2); ++i) {
      const int32_t id = category->specks_[i];
      if (id < 0 || id >= PartsData::SPECK_END) continue;
      const auto& column = pos[static_cast<size_t>(i)];
      label(id, column[0]);
      if (PartsData::IsBadSpeck(id, speck(id))) {
        g.SetColor(255, 30, 30);
      } else {
        g.SetColor(30, 30, 30);
      }
      g.DrawString(speckText(id), SlotF(column[1]), SlotF(y), rightTop);
    }
  }
  // The block is sized by the model's largest slot count, though a part may draw fewer. With a
  // maximum of 3 it is 2 * 32 + 31 = 95 wide, and a part with one slot fills its leftmost cell.
  DrawSpecialEffect(g, right, y - 1, parts, model, Graphics::ANCHOR_RIGHT, model->seSlotMax_, 1, 0, 0, true);
}

void SubFormDrawing::DrawPartsInfo(Graphics& g, int32_t x, int32_t y, int32_t width,
                                   const std::shared_ptr<PartsData>& data) {
  DrawPartsInfo(g, x, y, width, nullptr, data, 5);
}

// A part supplies its own slot count and effects, the model its maximum and base effects. The
// result is the number of entries, or 0 when neither is given.
int32_t SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                          const std::shared_ptr<PartsData>& data, int32_t anchor, int32_t rowNum,
                                          int32_t rowMarign, int32_t lineNum, int32_t lineMarign, bool slot) {
  if (parts) {
    return DrawPartSlots(g, x, y, parts->GetSpecialEffectSlot(), &parts->specialEffects_, anchor, rowNum, rowMarign,
                     lineNum, lineMarign, slot);
  }
  if (!data) return 0;
  return DrawPartSlots(g, x, y, data->seSlotMax_, &data->seBase_, anchor, rowNum, rowMarign, lineNum, lineMarign, slot);
}

int32_t SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& data,
                                          int32_t anchor, int32_t rowNum, int32_t rowMarign, int32_t lineNum,
                                          int32_t lineMarign, bool slot) {
  return DrawSpecialEffect(g, x, y, std::shared_ptr<Parts>(), data, anchor, rowNum, rowMarign, lineNum, lineMarign,
                           slot);
}

int32_t SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& data,
                                          int32_t anchor, int32_t rowNum, int32_t rowMarign, bool slot) {
  return DrawSpecialEffect(g, x, y, std::shared_ptr<Parts>(), data, anchor, rowNum, rowMarign, 0, 0, slot);
}

int32_t SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                          int32_t anchor, int32_t rowNum, int32_t rowMarign, int32_t lineNum,
                                          int32_t lineMarign, bool slot) {
  g.BeginLocalCoordination(x, y);
  // The guard closes the local coordinates on every way out, so that later drawing is not left
  // shifted.
  const sys::ScopeGuard close([&g] { g.EndLocalCoordination(); });
  if (parts) {
    DrawPartSlots(g, x, y, parts->GetSpecialEffectSlot(), &parts->specialEffects_, anchor, rowNum, rowMarign, lineNum,
              lineMarign, slot);
  } else {
    // Without a part there are no entries, so the cells must be asked for explicitly and come out
    // empty. The count falls back to the lines when rowNum is 0: lineNum 4 then gives a column of
    // four.
    DrawPartSlots(g, x, y, rowNum > 0 ? rowNum : lineNum, nullptr, anchor, rowNum, rowMarign, lineNum, lineMarign, true);
  }
  return 0;
}

int32_t SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                          int32_t anchor, int32_t rowNum, int32_t rowMarign, bool slot) {
  return DrawSpecialEffect(g, x, y, parts, anchor, rowNum, rowMarign, 0, 0, slot);
}

// The pages and their frame counter live on the form, one set for it. A call with another
// aircraft, other effects or another grid replaces them and starts again at the first page.
void SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DataPack>& airplane,
                                       int32_t rowNum, int32_t rowMargin, int32_t lineNum, int32_t lineMargin) {
  SubForm& s = self();
  // Raised before the comparison and the arithmetic below: a zero would never match the kept size,
  // would give pages of no cells and would divide by zero in the cell positions.
  rowNum = std::max(rowNum, 1);
  lineNum = std::max(lineNum, 1);
  auto [effects, identity] = SlotEffectsOf(airplane.get());
  // The effects are compared as well as the identity, so a change on the same aircraft is picked
  // up at once. This has to happen before both are moved into the form.
  const bool same = !s.specialEffectTable_.empty() && identity == s.specialEffectAirplane_ &&
                    rowNum == s.specialEffectRowNum_ && lineNum == s.specialEffectLineNum_ &&
                    effects == s.specialEffectList_;
  if (!same) {
    const auto cells = static_cast<size_t>(rowNum * lineNum);
    s.specialEffectAirplane_ = std::move(identity);
    s.specialEffectList_ = std::move(effects);
    s.specialEffectRowNum_ = rowNum;
    s.specialEffectLineNum_ = lineNum;
    s.specialEffectFrame_ = 0;
    s.specialEffectTable_.clear();
    // The first pass always runs, so an aircraft without effects still gets one page of empty
    // cells and the page count used as a divisor is never zero. Seven effects on a 2 by 2 grid
    // give pages starting at 0 and 4, the second with one empty cell.
    for (size_t i = 0; i == 0 || i < s.specialEffectList_.size(); i += cells) {
      auto& page = s.specialEffectTable_.emplace_back(cells);
      for (size_t c = 0; c < cells && i + c < s.specialEffectList_.size(); ++c) page[c] = s.specialEffectList_[i + c];
    }
  }
  AppData& app = AppData::GetInstance();
  const auto pages = static_cast<int32_t>(s.specialEffectTable_.size());
  // With two pages, frames 0 to 39 show the first, 40 to 79 the second, and frame 85 is back on
  // the first.
  const auto& page = s.specialEffectTable_[static_cast<size_t>((s.specialEffectFrame_ / kSlotPageFrames) % pages)];
  // A single page stays lit throughout. Otherwise the icons are off for the end of each page, for
  // instance frames 35 to 39 and 75 to 79.
  const bool shown = pages == 1 || s.specialEffectFrame_ % kSlotPageFrames < kSlotPageShown;
  orvel::ResourceManager& com = SetAt(app.resCom_);
  for (size_t i = 0; i < page.size(); ++i) {
    const auto n = static_cast<int32_t>(i);
    const int32_t cx = x + (rowMargin + kSlotCellW) * (n % rowNum);
    const int32_t cy = y + (lineMargin + kSlotCellH) * (n / rowNum);
    // The background is drawn for every cell, so the grid stays in place while icons are off or
    // missing.
    com.DrawSeb(g, SlotF(cx), SlotF(cy), AppData::RESCOM_SE_ICON_BG, 0);
    if (page[i] && shown) app.DrawSpeicalEffectIcon(g, cx, cy, (*page[i])[0], (*page[i])[1], false);
  }
  // This counts calls, not time: drawing the same aircraft twice in one pass would turn the pages
  // twice as fast.
  ++s.specialEffectFrame_;
}

// A missing aircraft becomes a null pack, which gives a page of empty cells instead of nothing.
void SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Airplane>& airplane,
                                       int32_t rowNum, int32_t rowMargin, int32_t lineNum, int32_t lineMargin) {
  DrawSpecialEffect(g, x, y, airplane ? std::make_shared<DataPack>(airplane) : std::shared_ptr<DataPack>(), rowNum,
                    rowMargin, lineNum, lineMargin);
}

void SubFormDrawing::DrawSpecialEffect(Graphics& g, int32_t x, int32_t y,
                                       const std::shared_ptr<AirplaneData>& airplane, int32_t rowNum,
                                       int32_t rowMargin, int32_t lineNum, int32_t lineMargin) {
  DrawSpecialEffect(g, x, y, airplane ? std::make_shared<DataPack>(airplane) : std::shared_ptr<DataPack>(), rowNum,
                    rowMargin, lineNum, lineMargin);
}

void SubFormDrawing::DrawPartsBox(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                  const std::shared_ptr<Parts>& parts) {
  AppData& app = AppData::GetInstance();
  AppData::DrawFillArcRect(g, x, y, w, h, 2, 0, 0, 66, 255, 255, 255);
  if (!parts) return;
  // The picture is kept one pixel inside the box so that a large part does not cover the border.
  // The clip would stay on g for later drawing, hence the guard that clears it on leaving.
  g.SetClip(SlotF(x + 1), SlotF(y + 1), SlotF(w - 2), SlotF(h - 2));
  const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
  app.DrawParts(g, x + w / 2, y + h / 2, parts, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
}

}  // namespace game

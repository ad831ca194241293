// The backdrop of a field: the scenery rows of its landform, the night
// landform's starlit sky and its twinkling, and the stage banks they need.

#include <algorithm>
#include <set>
#include <utility>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"

namespace game {

namespace {

// The number of stars drawn for a night field. BlinkStarlitSky takes a fifth of the list, so it
// makes 60 picks per call.
constexpr int32_t STARLITSKY_STARS = 300;
constexpr int32_t STARLITSKY_BANK = 54;

// Gives null while the stage resources are absent or when the number is outside the bank list.
// Callers must cope with that: AddStructure falls back to a step of 0, InitStructure to frame 0.
std::shared_ptr<orvel::Seb> StageBank(int32_t seb) {
  const AppData* app = AppData::Current();
  if (!app || !app->resStage_ || app->resStage_->seb.IsNull() || seb < 0 || seb >= app->resStage_->seb.Length()) {
    return nullptr;
  }
  return app->resStage_->seb[seb];
}

// One row of the scenery table as listed per landform.
struct Row {
  // The order matters: the lists in MakeStructureTable fill these fields by position, and
  // AddStructure writes its arrays in the same order, which the STRUCT_ indices read. A new field
  // in the middle would shift the values after it.
  int32_t seb, frame, offset, y, z, h, scroll, step, num, next, animBegin, animWait;
};

}  // namespace

void Field::AddStructure(std::vector<sys::Array<int32_t>>& table, int32_t seb, int32_t frame, int32_t offset,
                         int32_t y, int32_t z, int32_t h, int32_t scrollRatio, int32_t step, int32_t num,
                         int32_t next, int32_t animBegin, int32_t animWait) {
  // A step of -1 asks for the width of the picture, so that copies stand edge to edge. A frame of
  // -1 measures the bank as a whole instead of one frame. If the bank is not there when the table
  // is built, the step becomes 0.
  if (step == -1) {
    step = 0;
    if (const auto bank = StageBank(seb)) step = frame == -1 ? bank->GetBoundingRect()[2] : bank->GetBoundingRect(frame)[2];
  }
  table.push_back(sys::Array<int32_t>{seb, frame, offset, y, z, h, scrollRatio, step, num, next, animBegin, animWait});
}

std::vector<sys::Array<int32_t>> Field::MakeStructureTable() const {
  std::vector<Row> rows;
  switch (landform_) {
    case AreaData::LANDFORM_MEADOW:
      // Both rows have a step of -1, so the first takes the width of frame 0 in bank 7 and the
      // second that of frame 0 in bank 15.
      rows = {{7, 0, 0, -60, -2000, 0, 50, -1, -1, 0, 0, 0}, {15, 0, 0, -78, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_DESERT:
      // The first row brings its own step of 60, which is stored as it stands; just the two rows
      // at the end, banks 4 and 16, are measured.
      rows = {{5, 0, 0, -53, -500, 0, 80, 60, 1, 180, 0, 0},    {5, 1, 340, -57, -500, 0, 70, 60, 1, 350, 0, 0},
              {0, 0, 200, -59, -500, 0, 65, 40, 1, 500, 0, 0},  {0, 0, 740, -61, -500, 0, 60, 40, 2, 1840, 0, 0},
              {0, 1, 60, -55, -500, 0, 75, 60, 1, 250, 0, 0},   {4, 0, 0, -63, -2000, 0, 50, -1, -1, 0, 0, 0},
              {16, 0, 0, -73, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_VOLCANO:
      // Here -1 in second place is the frame, not the step. The first row keeps its step of 100,
      // while the row of bank 9 has -1 for both and takes the width of the whole bank.
      rows = {{12, -1, 60, -73, -1000, 0, 100, 100, 2, 740, 0, 4}, {12, -1, 200, -72, -1000, 0, 100, 0, 1, 300, 0, 4},
              {8, -1, 100, -72, -1000, 0, 100, 0, 1, 150, 0, 4},   {8, -1, 340, -68, -1000, 0, 100, 0, 1, 280, 1, 4},
              {8, -1, 140, -70, -1000, 0, 100, 0, 1, 460, -4, 4},  {9, -1, 0, -64, -2000, 0, 100, -1, -1, 0, 0, 4},
              {25, 0, 0, -70, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_THUNDER:
      rows = {{2, 0, 0, -55, -500, 0, 80, 60, 2, 1140, 0, 0},   {2, 1, 200, -59, -500, 0, 70, 60, 1, 200, 0, 0},
              {2, 0, 200, -61, -500, 0, 65, 40, 1, 720, 0, 0},  {2, 1, 740, -63, -500, 0, 60, 80, 2, 1860, 0, 0},
              {2, 0, 60, -57, -500, 0, 75, 60, 1, 360, 0, 0},   {23, 0, 0, -67, -2000, 0, 50, -1, -1, 0, 0, 0},
              {55, 0, 0, -85, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    // The step of 0 is a real value and not the -1 that asks for a measurement, so this row does
    // not depend on its bank being loaded.
    case AreaData::LANDFORM_SEA: rows = {{18, 0, -40, -66, -4000, 2, 3, 0, 1, 300, 0, 0}}; break;
    case AreaData::LANDFORM_MARSH:
      rows = {{47, 0, 0, -60, -2000, 0, 50, -1, -1, 0, 0, 0}, {48, 0, 0, -68, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_FOREST:
      rows = {{39, 0, 0, -70, -2000, 0, 50, -1, -1, 0, 0, 0}, {38, 0, 0, -111, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_JUNGLE: {
      // The foreground rows stand at the bottom of the game view as it is now.
      const int32_t y = (GameView::GetInstance().GetGameHeight() - 240) / 2 + 10;
      // The value of y is fixed when the table is built: a view height of 240 gives 10, and 320
      // gives 50. After a change of the view height the table must be made again for the two
      // foreground rows to follow.
      rows = {{40, 1, 0, -55, -1500, 0, 50, -1, -1, 0, 0, 0}, {40, 0, 0, -115, -2000, 0, 25, -1, -1, 0, 0, 0},
              {43, 0, 0, -127, -3000, 0, 3, -1, -1, 0, 0, 0}, {44, 0, 50, y, 0, 0, 125, 200, -1, 0, 0, 0},
              {41, 0, 100, y, 0, 0, 125, 200, -1, 0, 0, 0}};
      break;
    }
    case AreaData::LANDFORM_BASE:
      rows = {{26, 0, -200, -48, -500, 0, 90, 43, 4, 1100, 0, 0}, {26, 1, -200, -48, -500, 0, 90, 0, 1, 1100, 0, 0},
              {31, 0, -90, -53, -500, 0, 90, 0, 1, 1100, 0, 0},   {30, 0, -190, -55, -500, 0, 90, 30, 3, 1100, 0, 0},
              {33, 0, 60, -51, -500, 0, 90, 0, 1, 1100, 0, 0},    {26, 0, 263, -52, -500, 0, 90, 43, 1, 1100, 0, 0},
              {26, 1, 288, -45, -500, 0, 90, 0, 1, 1100, 0, 0},   {31, 0, 300, -46, -500, 0, 90, 50, 3, 1100, 0, 0},
              {27, 0, 492, -52, -500, 0, 90, 20, 4, 1100, 0, 0},  {27, 0, 500, -48, -500, 0, 90, 20, 4, 1100, 0, 0},
              {34, 0, -50, -69, -500, 0, 75, 0, 1, 1200, 0, 0},   {34, 0, 550, -69, -500, 0, 75, 45, 2, 1200, 0, 0},
              {35, 0, 0, -74, -2000, 0, 75, -1, -1, 0, 0, 0},     {28, 0, 0, -90, -2500, 0, 50, -1, -1, 0, 0, 0},
              {32, 0, 0, -96, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    case AreaData::LANDFORM_NIGHT:
      rows = {{50, 0, 0, -78, -2000, 0, 50, -1, -1, 0, 0, 0}, {52, 0, 0, -85, -3000, 0, 3, -1, -1, 0, 0, 0}};
      break;
    // An unknown landform gives an empty table, and with it a field without scenery rows.
    default: break;
  }
  std::vector<sys::Array<int32_t>> table;
  for (const Row& r : rows) {
    AddStructure(table, r.seb, r.frame, r.offset, r.y, r.z, r.h, r.scroll, r.step, r.num, r.next, r.animBegin,
                 r.animWait);
  }
  return table;
}

void Field::InitStructure() {
  structureTable_ = MakeStructureTable();
  // The stars are cleared before the landform is tested, so a field that was a night field before
  // does not keep its old sky.
  starlitSkyTable_.clear();
  starlitSkyList_.clear();
  if (landform_ != AreaData::LANDFORM_NIGHT) return;
  const auto bank = StageBank(STARLITSKY_BANK);
  const int32_t frames = bank ? bank->GetMaxFrame() : 0;
  // The sky is a square of STAR_CELLS by STAR_CELLS squares, each STARLITSKY_STEP wide. Drawing
  // both coordinates below this span keeps the row and column worked out later inside the table.
  constexpr int32_t span = STAR_CELLS * STARLITSKY_STEP;
  for (int32_t i = 0; i < STARLITSKY_STARS; ++i) {
    const int32_t x = Util::Random(span);
    const int32_t y = Util::Random(span);
    // The frame is drawn even without the star bank, so the generator moves
    // on as it does with it; such a star shows frame 0.
    const int32_t frame = Util::Random(frames);
    const int32_t bright = Util::Random(2);
    starlitSkyList_.push_back(sys::Array<int32_t>{x, y, frames > 0 ? frame : 0, bright});
  }
  // Each star goes into the square that holds it, in list order, with its
  // place made relative to the square.
  starlitSkyTable_.assign(STAR_CELLS, std::vector<std::vector<sys::Array<int32_t>>>(STAR_CELLS));
  // The loop works on references, so the stars in starlitSkyList_ also end up with places relative
  // to their squares.
  for (auto& star : starlitSkyList_) {
    // Row and column must be taken before the remainders overwrite the position. If the step were
    // 100, an x of 250 would give column 2 and a place of 50 within it.
    const int32_t row = star[STARP_Y] / STARLITSKY_STEP;
    const int32_t column = star[STARP_X] / STARLITSKY_STEP;
    star[STARP_X] %= STARLITSKY_STEP;
    star[STARP_Y] %= STARLITSKY_STEP;
    starlitSkyTable_[static_cast<size_t>(row)][static_cast<size_t>(column)].push_back(star);
  }
}

void Field::BlinkStarlitSky() {
  const auto stars = static_cast<int32_t>(starlitSkyList_.size());
  // Below five stars the fifth rounds down to zero, so there is nothing to pick.
  if (stars < 5) return;
  for (int32_t i = 0; i < stars / 5; ++i) {
    // Picks may repeat, and a star picked twice in one call ends with the brightness it had. With
    // 300 stars, up to 60 of them change.
    auto& star = starlitSkyList_[static_cast<size_t>(Util::Random(stars))];
    star[STARP_BRIGHT] = star[STARP_BRIGHT] == 0 ? 1 : 0;
  }
}

sys::Array<int32_t> Field::GetUsingSebList() const {
  // The set merges the three sources below, so a bank they share is listed once, and the result
  // comes out in ascending order.
  std::set<int32_t> banks;
  if (landform_ >= 0 && landform_ < AreaData::LANDFORMRESOURCES.Length()) {
    const auto& res = AreaData::LANDFORMRESOURCES[landform_];
    for (int32_t i = 0; !res.IsNull() && i < res.Length(); ++i) {
      // An entry of -1 stands for no bank and is left out.
      if (res[i] != -1) banks.insert(res[i]);
    }
  }
  // This reads the rows built by InitStructure, so that must have run for the present landform
  // before the list is asked for.
  for (const auto& row : structureTable_) {
    if (!row.IsNull() && row.Length() > STRUCT_SEB) banks.insert(row[STRUCT_SEB]);
  }
  if (stage_) {
    const auto ext = stage_->GetExtLandform();
    for (int32_t i = 0; !ext.IsNull() && i < ext.Length(); ++i) {
      // Just the first entry of each extra row is a bank number here; null and empty rows are
      // passed over.
      if (!ext[i].IsNull() && ext[i].Length() > 0) banks.insert(ext[i][0]);
    }
  }
  sys::Array<int32_t> list(static_cast<int32_t>(banks.size()));
  int32_t k = 0;
  for (const int32_t b : banks) list[k++] = b;
  return list;
}

}  // namespace game

// A sortie's field built from random maps, creature tables, map events and
// drops: rows of any length, records of any size, any route, event and
// source, events the table lacks, drops anywhere. Properties: the build
// ends without failing; the grid is a rectangle as wide as the first row,
// each cell at its own place; the cell list is exactly the real cells in row
// order; links lead to neighbours with a route, up and down only onto ways of
// route 1; every source lies on the seen-cell map; the start, the goal and
// the drops lie on the grid, the goal on a boss or goal cell (or a drop);
// the creature arrays have a slot per creature; and every cell answers its
// queries and opens.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

int32_t Event(Bytes& in) {
  const int32_t v = in.Below(20);
  return v < 12 ? v - 1 : game::FieldChip::MAP_EVENT_BASE + v - 12;
}

game::IntArray Record(Bytes& in) {
  const int32_t length = in.Below(8) == 0 ? in.Below(6) : game::StageData::MC_END;
  game::IntArray record(length);
  const int32_t values[] = {in.Below(5) - 1, in.Below(6) - 1, Event(in), in.Below(4) == 0 ? -1 : in.S8() * 256 + in.U8()};
  for (int32_t i = 0; i < length; ++i) record[i] = i < 4 ? values[i] : in.S8();
  return record;
}

void Verify(const game::Field& field, int32_t creatures) {
  const int32_t height = field.GetHeight();
  const int32_t width = field.GetWidth();
  const auto& seen = field.stage_->visibleMapChips_;
  size_t cells = 0;
  for (int32_t yi = 0; yi < height; ++yi) {
    Check(static_cast<int32_t>(field.mapchips_[static_cast<size_t>(yi)].size()) == width);
    for (int32_t xi = 0; xi < width; ++xi) {
      const auto chip = field.GetMapChip(xi, yi);
      Check(chip && chip->xi_ == xi && chip->yi_ == yi);
      Check(game::Field::GetCellLocation(chip->x_, chip->y_) == (std::array<int32_t, 2>{xi, yi}));
      if (chip->IsCell()) {
        Check(cells < field.cellList_.size() && field.cellList_[cells] == chip);
        ++cells;
      }
      if (chip->src_) {
        const auto [sx, sy] = *chip->src_;
        Check(sy >= 0 && sy < seen.Length() && sx >= 0 && sx < seen[sy].Length());
      }
      int32_t last = -1;
      for (const int32_t d : chip->link_) {
        Check(d > last && d < 4);
        last = d;
        const auto& step = game::AppData::DIRECT1[d];
        const auto next = field.GetMapChip(xi + step[0], yi + step[1]);
        Check(next && next->route_ != -1 && (d % 2 == 1 || next->route_ == 1));
      }
      if (chip->fieldDropItem_) Check(chip->eventId_ == game::FieldChip::EVENT_DROP);
      const int32_t ratio = chip->GetTreasureRatio();
      Check(ratio == 0 || ratio == 100 || ratio == 1000);
      const int32_t frame = chip->GetCellFrame();
      Check(frame >= -1 && frame <= 3);
      chip->CheckEventFalg(game::FieldChip::EVENTFLAG_RADER);
      chip->CheckForceStop();
      chip->CheckSurprise();
      chip->Open();
      Check(chip->blind_ == 99 || chip->blind_ == 0);
    }
  }
  Check(cells == field.cellList_.size());
  for (const auto& point : {field.startPoint_, field.goalPoint_}) {
    if (point) Check(field.GetMapChip((*point)[0], (*point)[1]) != nullptr);
  }
  if (field.goal_) {
    // A drop may still land on it.
    const int32_t e = field.goal_->eventId_;
    Check(e == game::FieldChip::EVENT_BOSS || e == game::FieldChip::EVENT_GOAL || field.goal_->fieldDropItem_);
  }
  for (const auto* list : {&field.creatureNum_, &field.creatureRatio_, &field.creatureRatioRare_, &field.creaturesDefeat_}) {
    Check(static_cast<int32_t>(list->size()) == creatures);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  game::AppData& app = game::AppData::GetInstance();

  const int32_t creatures = in.Below(6);
  app.creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(creatures);
  for (int32_t i = 0; i < creatures; ++i) {
    app.creatureData_[i] = std::make_shared<game::CreatureData>();
    app.creatureData_[i]->id_ = i;
  }
  const int32_t events = in.Below(6);
  app.mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>(events);
  for (int32_t i = 0; i < events; ++i) {
    if (in.Below(5) == 0) continue;  // a hole in the table
    auto event = std::make_shared<game::MapEventData>();
    event->id_ = i;
    event->type_ = in.Below(5);
    event->state_ = in.Below(3);
    event->bell_ = in.Below(3);
    event->flag_ = in.U8();
    app.mapEventData_[i] = event;
  }

  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  area->baseLandform_ = in.Below(game::AreaData::LANDFORM_END);
  const int32_t rows = in.Below(6);
  area->creatures_ = game::IntTable(rows);
  for (int32_t r = 0; r < rows; ++r) {
    area->creatures_[r] = game::IntArray(in.Below(8));
    for (auto& v : area->creatures_[r]) v = in.Below(10) - 2;
  }
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};

  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  stage->stageNo_ = in.Below(8);
  stage->bellUseNum_ = in.Below(3);
  stage->timeLimit_ = in.U8();
  const int32_t height = in.Below(10);
  const int32_t width = in.Below(12);
  game::IntTable3 map(height);
  for (int32_t yi = 0; yi < height; ++yi) {
    map[yi] = game::IntTable(in.Below(10) == 0 ? in.Below(12) : width);
    for (auto& record : map[yi]) record = Record(in);
  }
  stage->expandMap_ = map;
  const int32_t seenRows = in.Below(8);
  stage->visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(seenRows);
  for (auto& row : stage->visibleMapChips_) row = sys::Array<uint8_t>(in.Below(8));
  const int32_t drops = in.Below(4);
  for (int32_t i = 0; i < drops; ++i) {
    auto drop = std::make_shared<game::DataPack>();
    std::vector<int32_t> options(static_cast<size_t>(in.Below(6)));
    for (auto& v : options) v = in.S8() % 14;
    drop->SetOption(options);
    stage->fieldDropItems_.push_back(in.Below(6) == 0 ? nullptr : drop);
  }

  auto field = std::make_shared<game::Field>();
  field->Init(area, stage);
  Verify(*field, creatures);
  field->Dispose();
  return 0;
}

// The creatures of random enemy groups drawn from random creature tables:
// kinds of any habitat, size (or none) and lock, rows of any length, ids
// off the table, any limits, weights below 0, rare chances, counts already
// on the field, any area, number and excluded kind. Properties: the
// drawing ends; it gives at most the number asked, each a kind of the
// table that lives in the area, is not excluded and not locked, largest
// first; the field's counts grow by exactly the drawn kinds; a kind
// without a rare row stays within the most that its rows allow in one
// drawing and on the field. A random group's ids are padded with -1 to 8,
// drawn for the sky or the ground, and only they count on the field.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/model/ShapeData.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

constexpr int32_t kUnlimited = 1 << 30;

int32_t Column(const game::IntArray& row, int32_t i) { return i < row.Length() ? row[i] : -1; }

int64_t SizeOf(int32_t id) {
  const auto& creature = game::AppData::GetInstance().creatureData_[id];
  const auto shape = creature->GetShape();
  const auto& pose = shape ? shape->patterns_[game::ShapePattern::TYPE_FLIGHT] : nullptr;
  return pose ? int64_t{(*pose->renderRect_)[2]} * (*pose->renderRect_)[3] : 0;
}

// What the table allows of each kind: the most in one drawing and on the
// field over its rows (-1 counts as no limit), and whether a rare row
// names it (a rolled rare creature joins again past the limits).
struct Allowed {
  std::vector<int32_t> drawing, field;
  std::vector<bool> rare;
};

Allowed AllowedOf(const game::IntTable& table, int32_t kinds) {
  Allowed a{std::vector<int32_t>(kinds, -1), std::vector<int32_t>(kinds, -1), std::vector<bool>(kinds, false)};
  for (const auto& row : table) {
    const int32_t id = row.IsNull() ? -1 : Column(row, 0);
    if (id < 0 || id >= kinds) continue;
    const auto most = [](int32_t v) { return v == -1 ? kUnlimited : v; };
    a.drawing[id] = std::max(a.drawing[id], most(Column(row, 1)));
    a.field[id] = std::max(a.field[id], most(Column(row, 2)));
    if (Column(row, 3) == 1) a.rare[id] = true;
  }
  return a;
}

void VerifyDrawing(const std::vector<int32_t>& ids, const std::vector<int32_t>& before,
                   const std::vector<int32_t>& after, const Allowed& allowed, int32_t area, int32_t num,
                   int32_t exclude) {
  const auto& creatures = game::AppData::GetInstance().creatureData_;
  const int32_t kinds = creatures.Length();
  Check(static_cast<int64_t>(ids.size()) <= std::max(num, 0));
  std::vector<int32_t> drawn(kinds, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    const int32_t id = ids[i];
    Check(id >= 0 && id < kinds && id != exclude);
    Check(creatures[id]->IsArea(area) && !creatures[id]->lockRandomAppear_);
    Check(allowed.drawing[id] != -1);  // a kind of the table
    if (i > 0) Check(SizeOf(ids[i - 1]) >= SizeOf(id));
    ++drawn[id];
  }
  for (int32_t k = 0; k < kinds; ++k) {
    Check(after[k] == before[k] + drawn[k]);
    if (allowed.rare[k] || drawn[k] == 0) continue;
    Check(drawn[k] <= allowed.drawing[k]);
    Check(after[k] <= std::max(before[k], allowed.field[k]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  game::AppData& app = game::AppData::GetInstance();
  game::Util::Randomize(in.U8());

  const int32_t kinds = 1 + in.Below(7);
  app.creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(kinds);
  app.creatureShape_ = sys::Array<game::ShapeDataPtr>(100 + kinds);
  for (int32_t i = 0; i < kinds; ++i) {
    auto creature = std::make_shared<game::CreatureData>();
    creature->id_ = i;
    creature->seb_ = i;
    creature->baseArea_ = in.Below(3);
    creature->shadowImage_ = in.Below(3) == 0 ? 0 : -1;
    creature->lockRandomAppear_ = in.Below(6) == 0;
    app.creatureData_[i] = creature;
    if (in.Below(5) == 0) continue;  // no shape
    auto shape = std::make_shared<game::ShapeData>();
    auto pose = std::make_shared<game::ShapePattern>();
    *pose->renderRect_ = {0, 0, in.Below(4) * 10, in.Below(4) * 10};
    shape->patterns_[game::ShapePattern::TYPE_FLIGHT] = pose;
    app.creatureShape_[creature->GetShapeIndex()] = shape;
  }

  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  area->baseLandform_ = in.Below(game::AreaData::LANDFORM_END);
  const int32_t rows = in.Below(9);
  area->creatures_ = game::IntTable(rows);
  for (int32_t r = 0; r < rows; ++r) {
    auto& row = area->creatures_[r];
    row = game::IntArray(in.Below(8));
    // The id may lie off the table; limits of -1 to 4, rare 0 or 1.
    const int32_t values[] = {in.Below(kinds + 2) - 1, in.Below(6) - 1, in.Below(6) - 1, in.Below(2)};
    for (int32_t c = 0; c < row.Length(); ++c) row[c] = c < 4 ? values[c] : in.S8();
  }
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};

  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  stage->expandMap_ = game::IntTable3(0);
  stage->enemies_ = game::IntArray(1 + in.Below(3));
  for (auto& v : stage->enemies_) v = in.Below(12) - 1;
  stage->encount_ = game::IntArray(in.Below(5));

  auto field = std::make_shared<game::Field>();
  field->Init(area, stage);
  // Weights and rare chances of any sign and size, counts already made.
  for (int32_t k = 0; k < kinds; ++k) {
    if (in.Below(2) == 0) field->creatureRatio_[k] = in.S8() * (in.Below(4) == 0 ? 1000 : 1);
    if (in.Below(3) == 0) field->creatureRatioRare_[k] = in.Below(2) == 0 ? 10000 : in.U8();
    field->creatureNum_[k] = in.Below(4);
  }
  field->randomEncount_ = in.Below(6) - 1;
  const Allowed allowed = AllowedOf(area->creatures_, kinds);

  const int32_t drawings = 1 + in.Below(4);
  for (int32_t d = 0; d < drawings; ++d) {
    const auto before = field->creatureNum_;
    if (in.Below(3) == 0) {
      const bool sky = field->encountArea_;
      const bool boss = in.Below(2) == 0;
      const int32_t n = field->GetEnemiesNum(boss);
      const auto group = field->MakeRandomEnemies(boss);
      Check(group.ids.size() >= 8);
      Check(field->encountArea_ != sky);
      Check(group.area == game::FieldUnit::AREA_SKY || group.area == area->GetLandArea());
      std::vector<int32_t> ids;
      bool padding = false;
      for (const int32_t id : group.ids) {
        if (id == -1) {
          padding = true;
        } else {
          Check(!padding);
          ids.push_back(id);
        }
      }
      VerifyDrawing(ids, before, field->creatureNum_, allowed, group.area, n, -1);
    } else {
      const int32_t where = in.Below(5) - 1;
      const int32_t num = in.Below(14) - 2;
      const int32_t exclude = in.Below(kinds + 2) - 1;
      const auto ids = field->MakeRandomEnemies(where, num, exclude);
      VerifyDrawing(ids, before, field->creatureNum_, allowed, where, num, exclude);
    }
  }
  field->Dispose();
  return 0;
}

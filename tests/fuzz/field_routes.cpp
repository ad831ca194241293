// The routes of a move and the walking distances on a random small map of
// cells, ways (of both kinds, in any arrangement, loops among themselves
// too), walls and stop cells, from a random chip (a wall or off the map
// too), for a card of 0 to 7 cells, in the card mode or with the free-stop
// card skill. Properties: the search ends; each route starts on the chip
// it started from and ends on the chip whose list holds it; its chips are
// grid neighbours, cells or ways, never stepping straight back, never on
// a way twice; it costs a step per cell and never more
// than the card; it ends where the card is spent or on a stop cell, or
// anywhere with the free stop. The distance map gives the origin 0, marks
// exactly the chips joined to it over cells and ways, each reached chip
// one more (a cell) or the same (a way) than a reached neighbour, and
// every route's end as reached.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/sortie/FieldForm.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/game/LetterMap.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;
using game::FieldChip;
using game::FieldForm;

bool Passable(const std::shared_ptr<FieldChip>& chip) { return chip && (chip->IsCell() || chip->IsWay()); }

bool Neighbours(const FieldChip& a, const FieldChip& b) {
  return std::abs(a.xi_ - b.xi_) + std::abs(a.yi_ - b.yi_) == 1;
}

void CheckRoutes(const FieldForm& form, const game::Field& field, std::array<int32_t, 2> start, int32_t dist,
                 bool freeStop) {
  const auto first = field.GetMapChip(start[0], start[1]);
  for (int32_t yi = 0; yi < field.GetHeight(); ++yi) {
    for (int32_t xi = 0; xi < field.GetWidth(); ++xi) {
      for (const auto& route : form.routeMap_[static_cast<size_t>(yi)][static_cast<size_t>(xi)]) {
        Check(first != nullptr && !route.empty() && route.front() == first);
        Check(route.back() == field.GetMapChip(xi, yi));
        int32_t cost = 0;
        std::vector<const FieldChip*> ways;
        for (size_t i = 1; i < route.size(); ++i) {
          const auto& chip = route[i];
          Check(Passable(chip) && Neighbours(*route[i - 1], *chip));
          Check(i < 2 || route[i - 2] != chip);
          if (chip->IsCell()) {
            ++cost;
          } else {
            for (const FieldChip* way : ways) Check(way != chip.get());
            ways.push_back(chip.get());
          }
        }
        Check(cost <= dist);
        const bool ends = cost == dist || route.back()->CheckEventFalg(FieldChip::EVENTFLAG_STOP);
        Check(ends || freeStop);
      }
    }
  }
}

void CheckDistances(const FieldForm& form, const game::Field& field, std::array<int32_t, 2> origin) {
  const int32_t w = field.GetWidth(), h = field.GetHeight();
  const auto at = [&form](int32_t xi, int32_t yi) { return form.distMap_[static_cast<size_t>(yi)][static_cast<size_t>(xi)]; };
  const bool inside = origin[0] >= 0 && origin[1] >= 0 && origin[0] < w && origin[1] < h;
  if (inside) Check(at(origin[0], origin[1]) == 0);
  for (int32_t yi = 0; yi < h; ++yi) {
    for (int32_t xi = 0; xi < w; ++xi) {
      const int32_t d = at(xi, yi);
      const bool isOrigin = inside && xi == origin[0] && yi == origin[1];
      const auto chip = field.GetMapChip(xi, yi);
      if (!isOrigin && !Passable(chip)) Check(d == -1);
      bool parent = false;
      for (const auto& step : std::array<std::array<int32_t, 2>, 4>{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}}) {
        const int32_t nx = xi + step[0], ny = yi + step[1];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int32_t n = at(nx, ny);
        // Reach spreads to every passable neighbour.
        if (d != -1 && Passable(field.GetMapChip(nx, ny))) Check(n != -1);
        if (d > 0 || (d == 0 && !isOrigin)) parent = parent || (n != -1 && n == d - (chip->IsCell() ? 1 : 0));
      }
      if (d != -1 && !isOrigin) Check(parent);
      for (const auto& route : form.routeMap_[static_cast<size_t>(yi)][static_cast<size_t>(xi)]) {
        Check(!route.empty() && d != -1);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  game::AppData& app = game::AppData::GetInstance();
  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  // Few chips: every way a card allows is listed, and ways cost nothing.
  static const char kLetters[] = "oooo---===..GB";
  const int32_t height = 1 + in.Below(4);
  const int32_t width = 1 + in.Below(5);
  std::vector<std::string> rows(static_cast<size_t>(height));
  for (auto& row : rows) {
    for (int32_t xi = 0; xi < width; ++xi) row.push_back(kLetters[in.Below(static_cast<int32_t>(sizeof(kLetters) - 1))]);
  }
  gametest::PutLetterMap(*stage, rows);
  auto field = std::make_shared<game::Field>();
  field->Init(area, stage);
  app.field_ = field;

  game::CommandBox& box = game::CommandBox::GetInstance();
  const bool freeStop = in.Below(4) == 0;
  box.mode_ = freeStop ? game::CommandBox::MODE_CARD_SKILL : game::CommandBox::MODE_CARD;
  box.skill_ = std::make_shared<game::SkillData>();
  box.skill_->id_ = game::SkillData::ID_FREE_STOP;

  auto form = std::make_shared<FieldForm>();
  form->field_ = field;
  form->cmdBox_ = &box;
  // A start on the map mostly, off it at times.
  const std::array<int32_t, 2> start{in.Below(width + 1) - (in.Below(8) == 0 ? 1 : 0), in.Below(height)};
  const auto centre = game::Field::GetCellCenter(start[0], start[1]);
  form->unitX_ = centre[0];
  form->unitPosY_ = centre[1];
  const int32_t dist = in.Below(8);
  form->MakeRoute(dist);
  Check(static_cast<int32_t>(form->routeMap_.size()) == height);
  for (const auto& row : form->routeMap_) Check(static_cast<int32_t>(row.size()) == width);
  CheckRoutes(*form, *field, start, dist, freeStop);

  form->UpdateDistMap(start[0], start[1]);
  CheckDistances(*form, *field, start);

  app.field_.reset();
  box.skill_.reset();
  return 0;
}

// One line of each of the area, map-event, floor, decoration, job, lottery,
// emblem and part-category tables. Property: a bad line gives the system's
// errors only, never a crash or a huge allocation.
#include <cstdint>
#include <string>

#include "game/data/AreaData.h"
#include "game/data/DecorationData.h"
#include "game/data/EmblemData.h"
#include "game/data/FloorData.h"
#include "game/data/JobData.h"
#include "game/data/LotData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsCategoryData.h"

namespace {

template <class Make>
void Try(Make make) {
  try {
    make();
  } catch (const sys::Exception&) {
    // bad lines
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the table, the rest is the line.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const orvel::String line = orvel::String::FromUtf8(text);
  switch (data[0] % 8) {
    case 0:
      Try([&] { game::AreaData a(line); });
      break;
    case 1:
      Try([&] { game::MapEventData e(line); });
      break;
    case 2:
      Try([&] {
        const game::FloorData f(line);
        (void)f.GetBuildCost(static_cast<int32_t>(size));
        (void)f.GetBuildTimeLength(static_cast<int32_t>(size), 1);
      });
      break;
    case 3:
      Try([&] {
        const game::DecorationData d(line);
        (void)d.GetName(3);
      });
      break;
    case 4:
      Try([&] {
        const game::JobData j(0, line);
        (void)j.GetMercenaryType();
      });
      break;
    case 5:
      Try([&] { game::LotData l(line); });
      break;
    case 6:
      Try([&] { game::EmblemData e(0, line); });
      break;
    default:
      Try([&] { game::PartsCategoryData p(line); });
      break;
  }
  return 0;
}

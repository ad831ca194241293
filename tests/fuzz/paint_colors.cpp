// The painter's colours a game save keeps (paint ids split by ","), priced
// with the money held: the first eight bytes are the money, the rest the
// saved text. Properties: any text gives rows without failing; every row
// names a paint of the table; a price is the paint's base cost up to 5000
// held, else at least that, a multiple of 50 within the int range, and never
// lower with more money; the ids written back in the same form give the
// same rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sys/String.h"
#include "game/data/AirplaneData.h"
#include "game/menus/SubFormPaint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Paint = game::SubForm::Paint;
  int64_t money = 0;
  if (size >= sizeof(money)) {
    std::memcpy(&money, data, sizeof(money));
    data += sizeof(money);
    size -= sizeof(money);
  }
  const sys::String text(std::string(reinterpret_cast<const char*>(data), size));
  const auto rows = Paint::ColorRows(text, money);
  std::string again;
  for (const auto& row : rows) {
    if (row.Length() != 2) std::abort();
    const int32_t id = row[0];
    const int32_t price = row[1];
    if (id < 0 || id >= static_cast<int32_t>(game::AirplaneData::PAINTCOST.size())) std::abort();
    const int32_t base = game::AirplaneData::PAINTCOST[static_cast<size_t>(id)];
    if (money <= Paint::PRICE_FREE_MONEY ? price != base : price < base) std::abort();
    if (price % 50 != 0 && price != INT32_MAX) std::abort();
    if (money < INT64_MAX && Paint::Price(id, money + 1) < price) std::abort();
    if (!again.empty()) again += ',';
    again += std::to_string(id);
  }
  const auto reread = Paint::ColorRows(sys::String(again), money);
  if (reread.size() != rows.size()) std::abort();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (reread[i][0] != rows[i][0] || reread[i][1] != rows[i][1]) std::abort();
  }
  return 0;
}

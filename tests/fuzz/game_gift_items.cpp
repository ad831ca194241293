// The item gifts of a pupil's login, text other players' clients wrote:
// entries split by "&", each an item id and a count split by ",".
// Properties: any text parses without failing; every kept entry names an
// item the table knows with 1 to the cap pieces; summing into a list keeps
// one entry per id, each within the cap, and adds exactly what was kept
// (up to the cap); the kept entries written back in the same form parse
// into themselves.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/sys/String.h"
#include "game/base/BaseWorkerRules.h"

namespace {

namespace rules = game::baseworker;

// Ids below 1000 that are not multiples of 3.
bool Known(int32_t id) { return id >= 0 && id < 1000 && id % 3 != 0; }

std::u16string Write(const std::vector<rules::GiftItem>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '&';
    text += std::to_string(items[i][0]) + "," + std::to_string(items[i][1]);
  }
  return std::u16string(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The service's texts arrive as UTF-8.
  const sys::String text(std::string(reinterpret_cast<const char*>(data), size));
  const std::u16string_view view = text.IsNull() ? std::u16string_view() : text.View();
  const auto kept = rules::ParseGiftItems(view, Known);
  for (const auto& [id, n] : kept) {
    if (!Known(id) || n < 1 || n > rules::GIFT_ITEM_COUNT_MAX) std::abort();
  }
  if (rules::ParseGiftItems(Write(kept), Known) != kept) std::abort();

  // Summed into a list that already holds item 1.
  std::vector<rules::GiftItem> list = {{1, 5}};
  rules::AddGiftItems(list, kept);
  std::map<int64_t, int64_t> want = {{1, 5}};
  for (const auto& [id, n] : kept) want[id] += n;
  if (list.size() != want.size()) std::abort();
  for (const auto& [id, n] : list) {
    const auto it = want.find(id);
    if (it == want.end() || n < 1 || n != std::min<int64_t>(it->second, rules::GIFT_ITEM_COUNT_MAX)) std::abort();
  }
  return 0;
}

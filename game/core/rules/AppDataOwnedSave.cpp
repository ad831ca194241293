// The game-save block of the item stacks: the stocks of those that hold any.

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/model/Item.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

namespace {

// A count of records of at least minBytes bytes each that the stream can
// still hold.
int32_t RecordCount(const std::shared_ptr<orvel::InputStream>& stream, int32_t minBytes, const char16_t* what) {
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  if (n < 0 || (remaining >= 0 && static_cast<int64_t>(n) * minBytes > remaining)) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(n) + u" with " +
                                      JString::ValueOf(remaining) + u" bytes left");
  }
  return n;
}

// The shortest save record of an item stack: an old save's, with its byte
// stock.
constexpr int32_t ITEM_RECORD_MIN = 4 + 1 + 1;

}  // namespace

void AppDataSaves::SerializeOwnedItems(const std::shared_ptr<orvel::OutputStream>& os) const {
  int32_t n = 0;
  for (const auto& item : items_) n += item && item->GetStock() >= 1 ? 1 : 0;
  StreamUtil::WriteInt(os, n);
  for (const auto& item : items_) {
    if (item && item->GetStock() >= 1) item->Serialize(os);
  }
}

std::vector<std::pair<int32_t, int32_t>> AppDataSaves::DeserializeOwnedItems(
    const std::shared_ptr<orvel::InputStream>& stream) const {
  const int32_t n = RecordCount(stream, ITEM_RECORD_MIN, u"item stacks");
  std::vector<std::pair<int32_t, int32_t>> stocks;
  for (int32_t i = 0; i < n; ++i) {
    Item item;
    item.Deserialize(stream);
    if (item.id_ < 0 || static_cast<size_t>(item.id_) >= items_.size() || !items_[static_cast<size_t>(item.id_)]) {
      continue;
    }
    stocks.emplace_back(item.id_, item.stock_);
  }
  return stocks;
}

void AppDataSaves::SetOwnedItemStocks(const std::vector<std::pair<int32_t, int32_t>>& stocks) {
  for (const auto& item : items_) {
    if (item) item->NewGame();
  }
  for (const auto& [index, stock] : stocks) items_[static_cast<size_t>(index)]->stock_ = stock;
}

}  // namespace game

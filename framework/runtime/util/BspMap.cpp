#include "framework/runtime/util/BspMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/runtime/lang/JString.h"

namespace orvel::bsp {

namespace {

// The platform's unchecked float-to-int conversion: truncation toward zero,
// and the lowest int for anything it cannot represent (NaN, infinities and
// values beyond the int range).
int32_t TruncateToInt(float v) {
  constexpr float kLimit = 2147483648.0f;  // 2^31
  if (!(v >= -kLimit && v < kLimit)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Cell number of a coordinate with cell size s: c / s for c >= 0, and
// -((-c) / s) - 1 below, in wrapping int arithmetic. The negative side is one
// coordinate off a floor division (with s = 16, -16 lies in cell -2), and
// registration and queries use the same rule.
int32_t Cell(int32_t c, int32_t s) {
  if (c >= 0) return c / s;
  const auto neg = static_cast<int32_t>(0u - static_cast<uint32_t>(c));  // wraps for the lowest int
  const int32_t q = neg / s;
  return static_cast<int32_t>(0u - static_cast<uint32_t>(q) - 1u);
}

void ThrowIfNull(const void* p) {
  if (p == nullptr) throw sys::NullReferenceException();
}

}  // namespace

BspGrid::BspGrid(int32_t width, int32_t height) : bspWidth_(width), bspHeight_(height), nodes_(1) {
  if (width < 1 || height < 1) {
    throw sys::ArgumentOutOfRangeException(sys::String("BspMap: cell size must be at least 1 by 1, not ") +
                                           JString::ValueOf(width) + sys::String(" by ") + JString::ValueOf(height));
  }
  found_.reserve(10);
}

BspRange BspGrid::GetBspPoints(const RectF& rect) const {
  const int32_t x1 = TruncateToInt(rect.X);
  const int32_t y1 = TruncateToInt(rect.Y);
  const int32_t x2 = TruncateToInt(rect.X + rect.Width - 1);
  const int32_t y2 = TruncateToInt(rect.Y + rect.Height - 1);
  return {Cell(x1, bspWidth_), Cell(y1, bspHeight_), Cell(x2, bspWidth_), Cell(y2, bspHeight_)};
}

BspGrid::BspNode* BspGrid::Node(int32_t cx, int32_t cy) {
  return const_cast<BspNode*>(static_cast<const BspGrid*>(this)->Node(cx, cy));
}

const BspGrid::BspNode* BspGrid::Node(int32_t cx, int32_t cy) const {
  const int64_t col = int64_t{cx} + offsetX_;
  const int64_t row = int64_t{cy} + offsetY_;
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return nullptr;
  return &nodes_[static_cast<std::size_t>(row * cols_ + col)];
}

void BspGrid::Expand(const BspRange& range) {
  // In 64 bits: cell numbers near the ends of the int range must not wrap
  // into a small or negative grid.
  const int64_t newOx = std::max<int64_t>(offsetX_, -int64_t{range.X1});
  const int64_t newCols = newOx + std::max<int64_t>(int64_t{cols_} - offsetX_, int64_t{range.X2} + 1);
  const int64_t newOy = std::max<int64_t>(offsetY_, -int64_t{range.Y1});
  const int64_t newRows = newOy + std::max<int64_t>(int64_t{rows_} - offsetY_, int64_t{range.Y2} + 1);
  if (newOx == offsetX_ && newOy == offsetY_ && newCols <= cols_ && newRows <= rows_) return;
  if (newCols > MAX_CELLS || newRows > MAX_CELLS || newCols * newRows > MAX_CELLS) {
    throw sys::OutOfMemoryException(sys::String("BspMap: a grid of ") + JString::ValueOf(newCols) +
                                    sys::String(" by ") + JString::ValueOf(newRows) +
                                    sys::String(" cells is beyond the limit"));
  }
  std::vector<BspNode> grown(static_cast<std::size_t>(newCols * newRows));
  // The old grid lands at column newOx - ox and row newOy - oy of the new one.
  const int64_t dc = newOx - offsetX_;
  const int64_t dr = newOy - offsetY_;
  for (int64_t r = 0; r < rows_; ++r) {
    for (int64_t c = 0; c < cols_; ++c) {
      grown[static_cast<std::size_t>((r + dr) * newCols + (c + dc))] =
          std::move(nodes_[static_cast<std::size_t>(r * cols_ + c)]);
    }
  }
  nodes_ = std::move(grown);
  offsetX_ = static_cast<int32_t>(newOx);
  offsetY_ = static_cast<int32_t>(newOy);
  cols_ = static_cast<int32_t>(newCols);
  rows_ = static_cast<int32_t>(newRows);
}

void BspGrid::RemoveFrom(BspNode* node, const BspContents* record) {
  if (node == nullptr) return;
  auto& list = node->list;
  const auto it = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.get() == record; });
  if (it != list.end()) list.erase(it);
}

void BspGrid::Add(const std::shared_ptr<IBspObject>& contents) {
  ThrowIfNull(contents.get());
  RectF rect;
  if (!contents->GetBspRect(rect)) return;
  const BspRange range = GetBspPoints(rect);
  Expand(range);
  auto record = std::make_shared<BspContents>(contents, range);
  contents->SetBspKey(BspKey(record));
  for (int64_t cy = range.Y1; cy <= range.Y2; ++cy) {
    for (int64_t cx = range.X1; cx <= range.X2; ++cx) {
      Node(static_cast<int32_t>(cx), static_cast<int32_t>(cy))->list.push_back(record);
    }
  }
  list_.push_back(std::move(record));
}

void BspGrid::Remove(const IBspObject& contents) {
  const std::optional<BspKey> key = contents.GetBspKey();
  if (!key) return;
  // A record already let go of (an earlier Remove) is listed nowhere.
  const Record record = key->GetContents();
  if (!record) return;
  const BspRange& r = record->range_;
  for (int64_t cy = r.Y1; cy <= r.Y2; ++cy) {
    for (int64_t cx = r.X1; cx <= r.X2; ++cx) {
      RemoveFrom(Node(static_cast<int32_t>(cx), static_cast<int32_t>(cy)), record.get());
    }
  }
  const auto it = std::find_if(list_.begin(), list_.end(),
                               [&](const Record& rec) { return rec->contents_.get() == &contents; });
  if (it != list_.end()) list_.erase(it);
}

void BspGrid::Update(const std::shared_ptr<IBspObject>& contents) {
  ThrowIfNull(contents.get());
  const std::optional<BspKey> key = contents->GetBspKey();
  if (!key) {
    Add(contents);
    return;
  }
  RectF rect;
  if (!contents->GetBspRect(rect)) return;
  // The key of a removed object has no record: it goes back only through Add.
  const Record record = key->GetContents();
  if (!record) return;
  const BspRange next = GetBspPoints(rect);
  const BspRange old = record->range_;
  if (next == old) return;
  Expand(next);
  for (int64_t cy = old.Y1; cy <= old.Y2; ++cy) {
    for (int64_t cx = old.X1; cx <= old.X2; ++cx) {
      if (!next.Contains(static_cast<int32_t>(cx), static_cast<int32_t>(cy))) {
        RemoveFrom(Node(static_cast<int32_t>(cx), static_cast<int32_t>(cy)), record.get());
      }
    }
  }
  for (int64_t cy = next.Y1; cy <= next.Y2; ++cy) {
    for (int64_t cx = next.X1; cx <= next.X2; ++cx) {
      if (!old.Contains(static_cast<int32_t>(cx), static_cast<int32_t>(cy))) {
        Node(static_cast<int32_t>(cx), static_cast<int32_t>(cy))->list.push_back(record);
      }
    }
  }
  record->range_ = next;
}

int32_t BspGrid::Query(float x, float y, float width, float height) {
  const BspRange range = GetBspPoints(RectF(x, y, width, height));
  found_.clear();
  // Only the part of the range inside the grid has cells; the grid is not
  // grown by queries.
  const int64_t x1 = std::max<int64_t>(range.X1, -int64_t{offsetX_});
  const int64_t x2 = std::min<int64_t>(range.X2, int64_t{cols_} - offsetX_ - 1);
  const int64_t y1 = std::max<int64_t>(range.Y1, -int64_t{offsetY_});
  const int64_t y2 = std::min<int64_t>(range.Y2, int64_t{rows_} - offsetY_ - 1);
  for (int64_t cy = y1; cy <= y2; ++cy) {
    const BspNode* row = &nodes_[static_cast<std::size_t>((cy + offsetY_) * cols_)];
    for (int64_t cx = x1; cx <= x2; ++cx) {
      for (const Record& record : row[cx + offsetX_].list) {
        if (!record->check_) {
          record->check_ = true;
          found_.push_back(record.get());
        }
      }
    }
  }
  for (BspContents* record : found_) record->check_ = false;
  return static_cast<int32_t>(found_.size());
}

const std::shared_ptr<IBspObject>& BspGrid::At(int32_t index) const {
  if (index < 0 || index >= GetCount()) {
    throw sys::ArgumentOutOfRangeException(
        sys::String("Index was out of range. Must be non-negative and less than the size of the collection."));
  }
  return list_[static_cast<std::size_t>(index)]->contents_;
}

BspRange BspGrid::GetGridRange() const { return {-offsetX_, -offsetY_, cols_ - offsetX_ - 1, rows_ - offsetY_ - 1}; }

std::vector<const BspContents*> BspGrid::GetCell(int32_t cx, int32_t cy) const {
  std::vector<const BspContents*> out;
  if (const BspNode* node = Node(cx, cy)) {
    for (const Record& r : node->list) out.push_back(r.get());
  }
  return out;
}

}  // namespace orvel::bsp

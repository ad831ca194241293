#pragma once
// A grid space partition for moving 2D objects: the plane is cut into equal
// cells of a size fixed at construction; every cell lists the objects whose
// bounding rectangle touches it. The grid grows in any direction when an
// object reaches beyond it (it never shrinks), an object that moves is
// re-registered only in the cells that changed, and a rectangle query returns
// every candidate once, in a fixed order: rows from top to bottom, cells from
// left to right, and within a cell the order of registration. Exact overlap
// tests are left to the caller.
//
// Ownership: the map holds its objects (std::shared_ptr) while they are
// registered. An object keeps the BspKey the map hands it; the key refers to
// the map's record weakly, so neither side keeps the other alive for ever.
//
// Queries return values (a new vector, or a caller-owned vector that is
// refilled), never a buffer shared between calls. The map does not lock: one
// thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/type/RectF.h"

namespace orvel::bsp {

class BspContents;

// The handle an object keeps for the map that registered it.
class BspKey {
 public:
  explicit BspKey(std::weak_ptr<BspContents> contents) : contents_(std::move(contents)) {}
  // The map's record of the object; null once the map has let go of it
  // (after Remove, or when the map is gone).
  std::shared_ptr<BspContents> GetContents() const { return contents_.lock(); }

 private:
  std::weak_ptr<BspContents> contents_;
};

// What an object in the map implements.
class IBspObject {
 public:
  virtual ~IBspObject() = default;
  // Fills rect with the current bounding rectangle (x, y, width, height) and
  // gives true; gives false when the object has no rectangle now.
  virtual bool GetBspRect(RectF& rect) const = 0;
  // The key last given by SetBspKey; none before the first.
  virtual std::optional<BspKey> GetBspKey() const = 0;
  virtual void SetBspKey(BspKey key) = 0;
};

// A rectangle of cells, both ends inclusive. X2 < X1 or Y2 < Y1 is empty.
struct BspRange {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;

  constexpr BspRange() = default;
  constexpr BspRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2) : X1(x1), Y1(y1), X2(x2), Y2(y2) {}
  bool Equals(const BspRange& obj) const { return *this == obj; }
  friend bool operator==(const BspRange&, const BspRange&) = default;
  bool Contains(int32_t cx, int32_t cy) const { return X1 <= cx && cx <= X2 && Y1 <= cy && cy <= Y2; }
};

// The map's record of one object.
class BspContents {
 public:
  BspContents(std::shared_ptr<IBspObject> contents, const BspRange& range)
      : contents_(std::move(contents)), range_(range) {}

  const std::shared_ptr<IBspObject>& GetContents() const { return contents_; }
  const BspRange& GetRange() const { return range_; }

 private:
  friend class BspGrid;
  std::shared_ptr<IBspObject> contents_;
  BspRange range_;
  bool check_ = false;  // set only while a query runs, once the record was met
};

// The type-independent engine of BspMap: cells, records and queries.
class BspGrid {
 public:
  // The most cells a grid may hold; growing beyond raises
  // OutOfMemoryException before anything changes.
  static constexpr int64_t MAX_CELLS = int64_t{1} << 24;

  // Cell sizes below 1 raise ArgumentOutOfRangeException.
  BspGrid(int32_t width, int32_t height);

  // The cells a rectangle covers.
  BspRange GetBspPoints(const RectF& rect) const;

  void Add(const std::shared_ptr<IBspObject>& contents);
  void Remove(const IBspObject& contents);
  void Update(const std::shared_ptr<IBspObject>& contents);

  // Collects the records of the rectangle's cells, each once, into the query
  // list and gives their number; Found(k) reads them until the next query.
  int32_t Query(float x, float y, float width, float height);
  const std::shared_ptr<IBspObject>& Found(int32_t k) const { return found_[static_cast<std::size_t>(k)]->contents_; }

  int32_t GetCount() const { return static_cast<int32_t>(list_.size()); }
  // Raises ArgumentOutOfRangeException outside 0 .. GetCount() - 1.
  const std::shared_ptr<IBspObject>& At(int32_t index) const;

  // The grid's extent in cells (for tests and diagnostics).
  BspRange GetGridRange() const;
  // The records listed in one cell, in order; empty outside the grid.
  std::vector<const BspContents*> GetCell(int32_t cx, int32_t cy) const;

 private:
  using Record = std::shared_ptr<BspContents>;
  struct BspNode {
    std::vector<Record> list;
  };

  BspNode* Node(int32_t cx, int32_t cy);
  const BspNode* Node(int32_t cx, int32_t cy) const;
  void Expand(const BspRange& range);
  static void RemoveFrom(BspNode* node, const BspContents* record);

  int32_t offsetX_ = 0;  // column of the grid that holds cell x = 0
  int32_t offsetY_ = 0;  // row of the grid that holds cell y = 0
  int32_t bspWidth_;
  int32_t bspHeight_;
  int32_t cols_ = 1;
  int32_t rows_ = 1;
  std::vector<BspNode> nodes_;   // rows_ x cols_, row-major
  std::vector<Record> list_;     // every record, in the order added
  std::vector<BspContents*> found_;  // query list, kept to avoid allocations
};

// T derives publicly (and not virtually) from IBspObject.
template <class T>
class BspMap {
  static_assert(std::is_base_of_v<IBspObject, T>, "BspMap holds IBspObject implementations");

 public:
  using Ptr = std::shared_ptr<T>;

  BspMap(int32_t width, int32_t height) : grid_(width, height) {}

  // Registers the object in the cells of its rectangle and hands it a key;
  // an object without a rectangle is not added. Adding an object twice makes
  // two records (callers add once, and move objects with Update).
  void Add(const Ptr& contents) { grid_.Add(contents); }
  // Unregisters the object (nothing happens without a key). The object keeps
  // its key, whose record is gone: only Add brings it back.
  void Remove(const Ptr& contents) {
    if (!contents) throw sys::NullReferenceException();
    grid_.Remove(*contents);
  }
  // Adds an object without a key; otherwise moves it to the cells of its
  // current rectangle (nothing changes when it has no rectangle now).
  void Update(const Ptr& contents) { grid_.Update(contents); }

  // Refills list with the objects whose cells meet the rectangle's cells
  // and gives their number. Reusing one list keeps queries free of
  // allocations once it has grown.
  int32_t GetRange(float x, float y, float width, float height, std::vector<Ptr>& list) {
    const int32_t n = grid_.Query(x, y, width, height);
    list.clear();
    list.reserve(static_cast<std::size_t>(n));
    for (int32_t k = 0; k < n; ++k) list.push_back(std::static_pointer_cast<T>(grid_.Found(k)));
    return n;
  }
  std::vector<Ptr> GetRange(float x, float y, float width, float height) {
    std::vector<Ptr> list;
    GetRange(x, y, width, height, list);
    return list;
  }

  int32_t GetCount() const { return grid_.GetCount(); }
  Ptr operator[](int32_t index) const { return std::static_pointer_cast<T>(grid_.At(index)); }

  const BspGrid& GetGrid() const { return grid_; }

 private:
  BspGrid grid_;
};

}  // namespace orvel::bsp

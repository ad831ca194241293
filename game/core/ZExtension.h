#pragma once
// The depth-order resolver of the draw lists. Per list it keeps the floor
// outlines of large isometric objects linked to their draw records; when the
// list is sorted it decides the front/back order between those objects,
// gives every record of the list a depth consistent with that order (a
// record without an outline falls into the band of the first object it
// stands behind), and rewrites the records' depth fields before the sort;
// AppData::Zsort runs it, then ZHierarchy, on every sort. With nothing
// registered the rewrite keeps the order of (depth + offsetDepth) and
// spreads the depths over the int range.
//
// Registrations name records by their index in the list (as the insertion
// returned it); they follow the insertion and precede the sort, and hold
// until the list is cleared. Solving turns the outlines' y into screen rows
// in place, so a list is solved once per registration. The registries and
// scratch arrays are static and unsynchronised: UI thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "game/core/ZObjectExt.h"

namespace orvel {
class Graphics;
}

namespace game {

class DrawRecords;

class ZExtension {
 public:
  static constexpr int32_t LIST_COUNT = 5;

  static void Clear();
  // The list's objects and degenerate outlines, and its parent links.
  static void Clear(int32_t listId);
  // The first count ints of lines (count / 4 lines {x1, y1, x2, y2}) about
  // the registration point (x, y), y on the depth scale of the records, for
  // record objectId. An outline whose points share one x or one y keeps only
  // its centre. Nothing while the resolver is off; fewer than 4 ints, or
  // more than lines holds, raise sys::ArgumentException.
  static void Add(int32_t listId, int32_t x, int32_t y, std::span<const int32_t> lines, int32_t count,
                  int32_t objectId);
  static void Add(int32_t listId, int32_t x, int32_t y, std::span<const int32_t> lines, int32_t objectId) {
    Add(listId, x, y, lines, static_cast<int32_t>(lines.size()), objectId);
  }
  static void Add(int32_t listId, int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t objectId);
  static void Add(int32_t listId, int32_t x, int32_t y, int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2,
                  int32_t bx1, int32_t by1, int32_t bx2, int32_t by2, int32_t objectId);

  // Solves list listId of the game state and rewrites its depths.
  static void Execute(int32_t listId) { Execute(listId, 0); }
  static void Execute(int32_t listId, int32_t offsetDepth);
  // The same on the first count records of a given list. A registration
  // naming no record of it raises sys::ArgumentOutOfRangeException before
  // anything changes.
  static void Execute(int32_t listId, int32_t offsetDepth, const sys::Array<sys::Array<int32_t>>& records,
                      int32_t count);
  static void Execute(int32_t listId, int32_t offsetDepth, DrawRecords& records, int32_t count);

  // Objects i to j ascending by depth_.
  static void QuickSort(std::span<ZObjectExt> a, int32_t i, int32_t j);
  // Every registered outline as 1-pixel lines: red where it fits the top
  // view, yellow elsewhere.
  static void DrawDebug(orvel::Graphics& g);

  // Milliseconds of the last solve, measured only while Config::DEBUG is on.
  static int32_t GetExecuteTime() { return time_; }
  // Off: a sort leaves the depths as inserted. Tests that turn it off
  // reset it with Clear() and SetEnable(true).
  static void SetEnable(bool enable) { enable_ = enable; }
  static bool IsEnable() { return enable_; }

  // The registries of one list, for inspection.
  static int32_t ObjectSize(int32_t listId);
  static int32_t ParallelSize(int32_t listId);
  static const ZObjectExt& Object(int32_t listId, int32_t index);
  static std::array<int32_t, 3> Parallel(int32_t listId, int32_t index);

 private:
  static void checkList(int32_t listId);

  static inline std::array<int32_t, LIST_COUNT> objectSize_{};
  static inline std::array<std::vector<ZObjectExt>, LIST_COUNT> objects_{};
  static inline std::array<int32_t, LIST_COUNT> parallelSize_{};
  static inline std::array<std::vector<std::array<int32_t, 3>>, LIST_COUNT> parallels_{};
  static inline bool enable_ = true;
  static inline int32_t time_ = 0;
  static inline std::vector<int32_t> execute_refs;
  static inline std::vector<int32_t> execute_para;
  static inline std::vector<int32_t> execute_undecides;
  static inline std::vector<float> execute_depth;
};

// A parent record and the records kept directly in front of it.
class ZHierarchyObject {
 public:
  ZHierarchyObject() = default;
  void Clear() {
    parent_ = -1;
    childrenSize_ = 0;
  }
  void Add(int32_t objectId);

  int32_t parent_ = -1;
  int32_t childrenSize_ = 0;
  std::vector<int32_t> childrens_;
};

// Children follow their parent: after the solve, the children of a parent
// take the depths just above it, in their own depth order (equal depths in
// the order they were linked). Records are named by their list index, so it
// runs before the list is sorted.
class ZHierarchy {
 public:
  static void Clear();
  static void Clear(int32_t listId);
  // Ignored when either is -1.
  static void Add(int32_t listId, int32_t parent, int32_t child);
  static void Execute(int32_t listId);
  // A link naming no record of the list raises
  // sys::ArgumentOutOfRangeException before anything changes.
  static void Execute(int32_t listId, const sys::Array<sys::Array<int32_t>>& records, int32_t count);
  static void Execute(int32_t listId, DrawRecords& records, int32_t count);

  static int32_t ObjectSize(int32_t listId);
  static const ZHierarchyObject& Object(int32_t listId, int32_t index);

 private:
  static inline std::array<int32_t, ZExtension::LIST_COUNT> objectSize_{};
  static inline std::array<std::vector<ZHierarchyObject>, ZExtension::LIST_COUNT> objects_{};
  static inline std::vector<std::array<int32_t, 2>> execute_sort;
};

}  // namespace game

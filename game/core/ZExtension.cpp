// The depth-order resolver: registration, the pairwise front/back pass, the
// solve of open depths, the band numbering and the rewrite of the records'
// depths; and the parent/child links.

#include "game/core/ZExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"

namespace game {

namespace {

constexpr float BAND = 2000000.0f;
constexpr float DEPTH_LIMIT = 2147483520.0f;  // the largest float below 2^31

using Records = sys::Array<sys::Array<int32_t>>;

void CheckRecord(int32_t index, int32_t count, const char16_t* what) {
  if (index < 0 || index >= count) throw sys::ArgumentOutOfRangeException(what);
}

int32_t ReferValue(const ZObjectExt& o) {
  return o.referNum_ == 0 ? 0 : o.referNum_ + o.referDecides_ * 10000 / o.referNum_;
}

}  // namespace

// --- registries ----------------------------------------------------------------

void ZExtension::checkList(int32_t listId) {
  if (listId < 0 || listId >= LIST_COUNT) throw sys::ArgumentOutOfRangeException(u"listId");
}

void ZExtension::Clear() {
  for (int32_t l = 0; l < LIST_COUNT; ++l) Clear(l);
}

void ZExtension::Clear(int32_t listId) {
  checkList(listId);
  objectSize_[static_cast<size_t>(listId)] = 0;
  parallelSize_[static_cast<size_t>(listId)] = 0;
  ZHierarchy::Clear(listId);
}

void ZExtension::Add(int32_t listId, int32_t x, int32_t y, std::span<const int32_t> lines, int32_t count,
                     int32_t objectId) {
  if (!enable_) return;
  checkList(listId);
  if (count < 4 || static_cast<size_t>(count) > lines.size()) {
    throw sys::ArgumentException(u"an outline needs at least one whole line");
  }
  const size_t l = static_cast<size_t>(listId);
  int32_t minX = lines[0], maxX = lines[0], minY = lines[1], maxY = lines[1];
  for (int32_t i = 2; i + 1 < count; i += 2) {
    minX = std::min(minX, lines[static_cast<size_t>(i)]);
    maxX = std::max(maxX, lines[static_cast<size_t>(i)]);
    minY = std::min(minY, lines[static_cast<size_t>(i + 1)]);
    maxY = std::max(maxY, lines[static_cast<size_t>(i + 1)]);
  }
  if (minX == maxX || minY == maxY) {
    auto& para = parallels_[l];
    const int32_t n = parallelSize_[l];
    if (static_cast<size_t>(n) >= para.size()) para.resize(para.size() + 5);
    para[static_cast<size_t>(n)] = {objectId, x + minX + (maxX - minX) / 2, y + minY + (maxY - minY) / 2};
    parallelSize_[l] = n + 1;
    return;
  }
  auto& objects = objects_[l];
  const int32_t n = objectSize_[l];
  if (static_cast<size_t>(n) >= objects.size()) objects.emplace_back();
  objects[static_cast<size_t>(n)].Init(x, y, lines, count, objectId);
  objectSize_[l] = n + 1;
}

void ZExtension::Add(int32_t listId, int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t objectId) {
  const std::array<int32_t, 4> line{x1, y1, x2, y2};
  Add(listId, x, y, line, 4, objectId);
}

void ZExtension::Add(int32_t listId, int32_t x, int32_t y, int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2,
                     int32_t bx1, int32_t by1, int32_t bx2, int32_t by2, int32_t objectId) {
  const std::array<int32_t, 8> two{ax1, ay1, ax2, ay2, bx1, by1, bx2, by2};
  Add(listId, x, y, two, 8, objectId);
}

int32_t ZExtension::ObjectSize(int32_t listId) {
  checkList(listId);
  return objectSize_[static_cast<size_t>(listId)];
}

int32_t ZExtension::ParallelSize(int32_t listId) {
  checkList(listId);
  return parallelSize_[static_cast<size_t>(listId)];
}

const ZObjectExt& ZExtension::Object(int32_t listId, int32_t index) {
  CheckRecord(index, ObjectSize(listId), u"index");
  return objects_[static_cast<size_t>(listId)][static_cast<size_t>(index)];
}

std::array<int32_t, 3> ZExtension::Parallel(int32_t listId, int32_t index) {
  CheckRecord(index, ParallelSize(listId), u"index");
  return parallels_[static_cast<size_t>(listId)][static_cast<size_t>(index)];
}

// --- solve -------------------------------------------------------------------------

void ZExtension::Execute(int32_t listId, int32_t offsetDepth) {
  checkList(listId);
  AppData& app = AppData::GetInstance();
  Execute(listId, offsetDepth, app.gameObjects_[listId], app.gameObjectSize_[listId]);
}

void ZExtension::Execute(int32_t listId, int32_t offsetDepth, const Records& records, int32_t count) {
  time_ = 0;
  if (!enable_) return;
  checkList(listId);
  const bool measure = orvel::Config::DEBUG.load();
  const int64_t start = measure ? sys::Clock::Current().MonotonicNanos() : 0;
  const size_t l = static_cast<size_t>(listId);
  const int32_t n = count;
  const int32_t m = objectSize_[l];
  const int32_t p = parallelSize_[l];
  std::span<ZObjectExt> objects(objects_[l].data(), static_cast<size_t>(m));
  for (const ZObjectExt& o : objects) CheckRecord(o.objectId_, n, u"objectId");
  for (int32_t i = 0; i < p; ++i) CheckRecord(parallels_[l][static_cast<size_t>(i)][0], n, u"objectId");

  if (execute_refs.size() < static_cast<size_t>(n)) {
    execute_refs.resize(static_cast<size_t>(n) + 5);
    execute_para.resize(static_cast<size_t>(n) + 5);
    execute_depth.resize(static_cast<size_t>(n) + 5);
  }
  if (execute_undecides.size() < static_cast<size_t>(m)) execute_undecides.resize(static_cast<size_t>(m) + 5);

  // Outlines to screen rows, then their geometry.
  for (ZObjectExt& o : objects) {
    for (int32_t i = 1; i < o.lineNum_ * 4; i += 2) {
      int32_t& y = o.lines_[static_cast<size_t>(i)];
      y = (y + offsetDepth) / 200;
    }
    o.Setup();
  }

  // Pairwise decisions: the object in front counts one more at both bounds;
  // undecided pairs widen both upper bounds.
  for (int32_t j = 0; j < m; ++j) {
    for (int32_t k = j + 1; k < m; ++k) {
      ZObjectExt& a = objects[static_cast<size_t>(j)];
      ZObjectExt& b = objects[static_cast<size_t>(k)];
      const int32_t r = ZObjectExt::GetFrontObject(a, b);
      if (r == 1) {
        ++a.depthMin_;
        ++a.depthMax_;
        a.AddRefer(k, 0);
        b.AddRefer(j, 1);
      } else if (r == 2) {
        ++b.depthMin_;
        ++b.depthMax_;
        b.AddRefer(j, 0);
        a.AddRefer(k, 1);
      } else {
        ++a.depthMax_;
        ++b.depthMax_;
      }
    }
  }

  // Depths that every decision pinned down; the rest are solved one by one,
  // the best-referenced first, within the bounds their references leave.
  int32_t undecided = 0;
  for (int32_t i = 0; i < m; ++i) {
    ZObjectExt& o = objects[static_cast<size_t>(i)];
    if (o.depthMin_ == o.depthMax_) {
      o.depth_ = static_cast<float>(o.depthMin_);
      o.depthFix_ = true;
    } else {
      execute_undecides[static_cast<size_t>(undecided++)] = i;
    }
  }
  for (int32_t u = 0; u < undecided; ++u) {
    ZObjectExt& o = objects[static_cast<size_t>(execute_undecides[static_cast<size_t>(u)])];
    o.referDecides_ = 0;
    for (int32_t r = 0; r < o.referNum_; ++r) {
      if (objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])].depthFix_) ++o.referDecides_;
    }
    o.referValue_ = ReferValue(o);
  }
  while (undecided > 0) {
    int32_t best = 0;
    for (int32_t u = 1; u < undecided; ++u) {
      if (objects[static_cast<size_t>(execute_undecides[static_cast<size_t>(u)])].referValue_ >
          objects[static_cast<size_t>(execute_undecides[static_cast<size_t>(best)])].referValue_) {
        best = u;
      }
    }
    ZObjectExt& o = objects[static_cast<size_t>(execute_undecides[static_cast<size_t>(best)])];
    std::copy(execute_undecides.begin() + best + 1, execute_undecides.begin() + undecided,
              execute_undecides.begin() + best);
    --undecided;
    float g = static_cast<float>(o.depthMin_);
    float h = static_cast<float>(o.depthMax_);
    if (o.referNum_ == 0) {
      o.depth_ = (h - g) * 0.5f + g;
    } else {
      for (int32_t r = 0; r < o.referNum_; ++r) {
        const ZObjectExt& other = objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])];
        const bool front = o.referRelation_[static_cast<size_t>(r)] == 0;
        const float bound = other.depthFix_ ? other.depth_
                                            : static_cast<float>(front ? other.depthMin_ : other.depthMax_);
        if (front && bound >= g) g = bound;
        if (!front && bound < h) h = bound;
      }
      o.depth_ = g + (h - g) * 0.5f;
    }
    o.depthFix_ = true;
    for (int32_t r = 0; r < o.referNum_; ++r) {
      ZObjectExt& other = objects[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])];
      if (other.depthFix_) continue;
      ++other.referDecides_;
      other.referValue_ = ReferValue(other);
    }
  }

  // Bands: objects of one depth share a band, bands 2000000 apart and
  // numbered by the position of the run's first object.
  if (m > 0) QuickSort(objects, 0, m - 1);
  float runDepth = 0;
  float runBand = 0;
  for (int32_t i = 0; i < m; ++i) {
    ZObjectExt& o = objects[static_cast<size_t>(i)];
    if (i == 0 || std::fabs(o.depth_ - runDepth) >= 0.001f) runBand = static_cast<float>(i) * BAND;
    runDepth = o.depth_;
    o.depth_ = runBand;
  }

  std::fill(execute_refs.begin(), execute_refs.begin() + n, -1);
  std::fill(execute_para.begin(), execute_para.begin() + n, -1);
  for (int32_t i = 0; i < p; ++i) execute_para[static_cast<size_t>(parallels_[l][static_cast<size_t>(i)][0])] = i;
  for (int32_t i = 0; i < m; ++i) execute_refs[static_cast<size_t>(objects[static_cast<size_t>(i)].objectId_)] = i;

  // A record of an object takes its band's own depth; any other record the
  // band of the first object (in depth order) it stands behind, or a band
  // beyond all of them, offset by its own depth so that a record behind an
  // object is drawn before it.
  float greatest = 0;
  for (int32_t j = 0; j < n; ++j) {
    const sys::Array<int32_t>& rec = records[j];
    const int32_t ref = execute_refs[static_cast<size_t>(j)];
    float key;
    if (ref >= 0) {
      key = objects[static_cast<size_t>(ref)].depth_;
    } else {
      int32_t px = rec[AppData::GOBJP_X];
      int32_t d = rec[AppData::GOBJP_DEPTH];
      const int32_t para = execute_para[static_cast<size_t>(j)];
      if (para >= 0) {
        px = parallels_[l][static_cast<size_t>(para)][1];
        d = parallels_[l][static_cast<size_t>(para)][2];
      }
      const int32_t u = (offsetDepth + d) / 200;
      key = static_cast<float>(m) * BAND;
      for (const ZObjectExt& o : objects) {
        if (o.boundB_ < u) continue;
        bool contains = false;
        if (o.tvFit_) {
          for (int32_t k = 0; k < o.domainNum_ && !contains; ++k) {
            contains = o.tvDomainsPoint_[static_cast<size_t>(k * 2)] >= px + 2 * u &&
                       o.tvDomainsPoint_[static_cast<size_t>(k * 2 + 1)] >= u - px / 2;
          }
        } else {
          contains = o.InDomain(px, u);
        }
        if (contains) {
          key = o.depth_;
          break;
        }
      }
      key = key - 1000000.0f + static_cast<float>(static_cast<int64_t>(rec[AppData::GOBJP_DEPTH]) + offsetDepth);
    }
    execute_depth[static_cast<size_t>(j)] = key;
    greatest = std::max(greatest, std::fabs(key));
  }

  const float scale = greatest == 0 ? DEPTH_LIMIT : DEPTH_LIMIT / greatest;
  for (int32_t j = 0; j < n; ++j) {
    const float v = AppData::Clamp(scale * execute_depth[static_cast<size_t>(j)], -DEPTH_LIMIT, DEPTH_LIMIT);
    records[j][AppData::GOBJP_DEPTH] = sys::ToInt(v);
  }
  if (measure) time_ = static_cast<int32_t>((sys::Clock::Current().MonotonicNanos() - start) / 1000000);
}

void ZExtension::QuickSort(std::span<ZObjectExt> a, int32_t i, int32_t j) {
  const auto key = [&](int32_t k) { return a[static_cast<size_t>(k)].depth_; };
  while (i < j) {
    int32_t k = i + 1;
    while (k <= j && key(k) == key(i)) ++k;
    if (k > j) return;
    const float pivot = std::max(key(i), key(k));
    int32_t lo = i, hi = j;
    do {
      while (lo <= j && key(lo) < pivot) ++lo;
      while (hi >= i && key(hi) >= pivot) --hi;
      if (lo > hi) break;
      std::swap(a[static_cast<size_t>(lo)], a[static_cast<size_t>(hi)]);
      ++lo;
      --hi;
    } while (lo <= hi);
    QuickSort(a, i, lo - 1);
    i = lo;
  }
}

void ZExtension::DrawDebug(orvel::Graphics& g) {
  for (size_t l = 0; l < LIST_COUNT; ++l) {
    for (int32_t i = 0; i < objectSize_[l]; ++i) {
      const ZObjectExt& o = objects_[l][static_cast<size_t>(i)];
      if (o.tvFit_) {
        g.SetColor(255, 0, 0);
      } else {
        g.SetColor(255, 255, 0);
      }
      for (int32_t k = 0; k < o.lineNum_; ++k) {
        const int32_t* v = &o.lines_[static_cast<size_t>(k * 4)];
        g.DrawLine(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                   static_cast<float>(v[3]), 1.0f);
      }
    }
  }
}

// --- parent/child links ------------------------------------------------------------

void ZHierarchyObject::Add(int32_t objectId) {
  if (static_cast<size_t>(childrenSize_) >= childrens_.size()) childrens_.push_back(objectId);
  else childrens_[static_cast<size_t>(childrenSize_)] = objectId;
  ++childrenSize_;
}

void ZHierarchy::Clear() {
  for (int32_t l = 0; l < ZExtension::LIST_COUNT; ++l) Clear(l);
}

void ZHierarchy::Clear(int32_t listId) {
  if (listId < 0 || listId >= ZExtension::LIST_COUNT) throw sys::ArgumentOutOfRangeException(u"listId");
  objectSize_[static_cast<size_t>(listId)] = 0;
}

void ZHierarchy::Add(int32_t listId, int32_t parent, int32_t child) {
  if (listId < 0 || listId >= ZExtension::LIST_COUNT) throw sys::ArgumentOutOfRangeException(u"listId");
  if (parent == -1 || child == -1) return;
  const size_t l = static_cast<size_t>(listId);
  auto& objects = objects_[l];
  for (int32_t i = 0; i < objectSize_[l]; ++i) {
    if (objects[static_cast<size_t>(i)].parent_ == parent) {
      objects[static_cast<size_t>(i)].Add(child);
      return;
    }
  }
  const int32_t n = objectSize_[l];
  if (static_cast<size_t>(n) >= objects.size()) objects.emplace_back();
  ZHierarchyObject& entry = objects[static_cast<size_t>(n)];
  entry.Clear();
  entry.parent_ = parent;
  entry.Add(child);
  objectSize_[l] = n + 1;
}

int32_t ZHierarchy::ObjectSize(int32_t listId) {
  if (listId < 0 || listId >= ZExtension::LIST_COUNT) throw sys::ArgumentOutOfRangeException(u"listId");
  return objectSize_[static_cast<size_t>(listId)];
}

const ZHierarchyObject& ZHierarchy::Object(int32_t listId, int32_t index) {
  CheckRecord(index, ObjectSize(listId), u"index");
  return objects_[static_cast<size_t>(listId)][static_cast<size_t>(index)];
}

void ZHierarchy::Execute(int32_t listId) {
  AppData& app = AppData::GetInstance();
  if (listId < 0 || listId >= ZExtension::LIST_COUNT) throw sys::ArgumentOutOfRangeException(u"listId");
  Execute(listId, app.gameObjects_[listId], app.gameObjectSize_[listId]);
}

void ZHierarchy::Execute(int32_t listId, const Records& records, int32_t count) {
  const int32_t parents = ObjectSize(listId);
  const auto& objects = objects_[static_cast<size_t>(listId)];
  for (int32_t i = 0; i < parents; ++i) {
    const ZHierarchyObject& o = objects[static_cast<size_t>(i)];
    if (o.parent_ == -1) continue;
    CheckRecord(o.parent_, count, u"parent");
    for (int32_t c = 0; c < o.childrenSize_; ++c) CheckRecord(o.childrens_[static_cast<size_t>(c)], count, u"child");
  }
  for (int32_t i = 0; i < parents; ++i) {
    const ZHierarchyObject& o = objects[static_cast<size_t>(i)];
    if (o.parent_ == -1) continue;
    const size_t size = static_cast<size_t>(o.childrenSize_);
    if (execute_sort.size() < size) execute_sort.resize(size);
    for (size_t c = 0; c < size; ++c) {
      execute_sort[c] = {o.childrens_[c], records[o.childrens_[c]][AppData::GOBJP_DEPTH]};
    }
    // A bubble sort that swaps only strictly smaller neighbours keeps the
    // link order of equal depths.
    for (size_t pass = 0; pass + 1 < size; ++pass) {
      for (size_t c = 0; c + 1 < size - pass; ++c) {
        if (execute_sort[c + 1][1] < execute_sort[c][1]) std::swap(execute_sort[c], execute_sort[c + 1]);
      }
    }
    // Counted in 64 bits and held at the top of the int range: a parent near
    // the greatest depth must not wrap its children to the back of the list.
    const int64_t base = records[o.parent_][AppData::GOBJP_DEPTH];
    for (size_t c = 0; c < size; ++c) {
      const int64_t depth = std::min<int64_t>(base + static_cast<int64_t>(c) + 1, INT32_MAX);
      records[execute_sort[c][0]][AppData::GOBJP_DEPTH] = static_cast<int32_t>(depth);
    }
  }
}

}  // namespace game

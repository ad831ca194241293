// The depth-order resolver: registration, the pairwise front/back pass, the
// solve of open depths, the band numbering and the rewrite of the records'
// depths; and the parent/child links.

#include "game/core/ZExtension.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// The first count records of an array of records as a table, and their
// depths back.
DrawRecords AsTable(const Records& records, int32_t count) {
  DrawRecords table(count);
  for (int32_t j = 0; j < count; ++j) {
    const sys::Array<int32_t>& record = records[j];
    for (int32_t f = 0; f < AppData::GOBJP_END; ++f) table[j][f] = record[f];
  }
  return table;
}

void SetDepths(const Records& records, const DrawRecords& table, int32_t count) {
  for (int32_t j = 0; j < count; ++j) records[j][AppData::GOBJP_DEPTH] = table[j][AppData::GOBJP_DEPTH];
}

// The rewrite of a list without objects: every key is the record's depth
// moved by offsetDepth, beyond all (no) bands, and the keys are spread over
// the int range by their greatest magnitude. Kept out of line: inlined, it
// slowed the solve with outlines around it.
[[gnu::noinline]] void RewriteWithoutObjects(DrawRecords& records, int32_t n, int32_t offsetDepth) {
  if (n > records.Length()) sys::ThrowIndexOutOfRange();
  int32_t* depth = records.Data() + AppData::GOBJP_DEPTH;
  const auto at = [depth](int32_t j) -> int32_t& { return depth[static_cast<size_t>(j) * DrawRecords::WIDTH]; };
  const auto key = [offsetDepth](int32_t d) {
    const float beyond = 0.0f * BAND;
    return beyond - 1000000.0f + static_cast<float>(static_cast<int64_t>(d) + offsetDepth);
  };
  float greatest = 0;
  for (int32_t j = 0; j < n; ++j) greatest = std::max(greatest, std::fabs(key(at(j))));
  const float scale = greatest == 0 ? DEPTH_LIMIT : DEPTH_LIMIT / greatest;
  for (int32_t j = 0; j < n; ++j) {
    // AppData::Clamp, a NaN giving the upper end; the clamped value lies in
    // the int range, where truncation is what sys::ToInt gives.
    const float v = scale * key(at(j));
    const float below = v < DEPTH_LIMIT ? v : DEPTH_LIMIT;
    at(j) = static_cast<int32_t>(below > -DEPTH_LIMIT ? below : -DEPTH_LIMIT);
  }
}

int32_t ReferValue(int32_t referNum, int32_t referDecides) {
  return referNum == 0 ? 0 : referNum + referDecides * 10000 / referNum;
}

// A domain wedge: its apex and the offsets of LEFT and RIGHT from it.
struct Wedge {
  int64_t x, y, leftX, leftY, rightX, rightY;
};

// What ZObjectExt::GetFrontObject and the record search read of an object,
// packed tight: the pairwise pass reads every object once per other object,
// and the objects themselves are large and keep their lines apart.
struct Shape {
  std::array<Wedge, 2> wedges;
  std::array<int32_t, 8> lines;  // the first two lines
  std::array<int32_t, 3> sampleX, sampleY;  // the points CheckWrapOverlap samples
  std::array<int32_t, 4> tvPoints;
  int32_t tvX, tvY, tvW, tvH;
  int32_t x, y, w, h;
  int32_t bottom;
  int32_t lineNum, domainNum;
  bool tvFit;

  static Shape Of(const ZObjectExt& o) {
    Shape s;
    for (size_t d = 0; d < s.wedges.size(); ++d) {
      const int32_t* w = &o.domains_[d * ZObjectExt::DOMAIN_STRIDE];
      const int64_t x = w[ZObjectExt::DOMAIN_X], y = w[ZObjectExt::DOMAIN_Y];
      s.wedges[d] = {x, y, w[ZObjectExt::DOMAIN_LEFT_X] - x, w[ZObjectExt::DOMAIN_LEFT_Y] - y,
                     w[ZObjectExt::DOMAIN_RIGHT_X] - x, w[ZObjectExt::DOMAIN_RIGHT_Y] - y};
    }
    s.lines.fill(0);
    std::copy_n(o.lines_.begin(), std::min<size_t>(s.lines.size(), static_cast<size_t>(o.lineNum_) * 4),
                s.lines.begin());
    for (size_t j = 0; j < s.sampleX.size(); ++j) {
      s.sampleX[j] = s.lines[(3 * j) & ~size_t{1}];
      s.sampleY[j] = s.lines[(3 * j) | 1];
    }
    s.tvPoints = o.tvDomainsPoint_;
    s.tvX = o.tvBoundX_;
    s.tvY = o.tvBoundY_;
    s.tvW = o.tvBoundW_;
    s.tvH = o.tvBoundH_;
    s.x = o.boundX_;
    s.y = o.boundY_;
    s.w = o.boundW_;
    s.h = o.boundH_;
    s.bottom = o.boundB_;
    s.lineNum = o.lineNum_;
    s.domainNum = o.domainNum_;
    s.tvFit = o.tvFit_;
    return s;
  }
};

// Outlines of more lines than a Shape keeps take ZObjectExt's own test.
constexpr int32_t SHAPE_LINES = 2;
// Decide's answer where only the line test can tell.
constexpr int32_t LINE_TEST = -2;

// One object's relation to another after the pairwise pass.
constexpr uint8_t NONE = 0, IN_FRONT = 1, BEHIND = 2;

int32_t SignOf(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// ZObjectExt::InDomain, without branches: the points of one pair of
// objects fall in and out of each other's wedges unpredictably.
[[gnu::always_inline]] inline bool InWedges(const Shape& s, int64_t x, int64_t y) {
  bool in = false;
  for (int32_t d = 0; d < s.domainNum; ++d) {
    const Wedge& w = s.wedges[static_cast<size_t>(d)];
    const int64_t dx = x - w.x, dy = y - w.y;
    in |= (w.leftX * dy - w.leftY * dx >= 0) & (w.rightX * dy - w.rightY * dx <= 0);
  }
  return in;
}

// ZObjectExt::CheckHitLineSegment for the ray from the wedge's apex through
// the point (x, y) offsets (ex, ey) from it.
bool RayMeets(const Wedge& w, int64_t ex, int64_t ey, const int32_t* seg) {
  const int64_t ax = seg[0] - w.x, ay = seg[1] - w.y, bx = seg[2] - w.x, by = seg[3] - w.y;
  const int32_t a = SignOf(ex * ay - ey * ax);
  const int32_t b = SignOf(ex * by - ey * bx);
  if (a != 0 && a * b > 0) return false;
  return ax * by - ay * bx >= 0;
}

// Whether the point lies in the wedge.
[[gnu::always_inline]] inline int32_t InWedge(const Wedge& w, int64_t x, int64_t y) {
  const int64_t dx = x - w.x, dy = y - w.y;
  return (w.leftX * dy - w.leftY * dx >= 0) & (w.rightX * dy - w.rightY * dx <= 0);
}

// How many of b's samples lie in a's wedges.
[[gnu::always_inline]] inline int32_t Inside(const Shape& a, const Shape& b) {
  // The common case, one line against one wedge, without loops.
  if ((a.domainNum == 1) & (b.lineNum == 1)) {
    return InWedge(a.wedges[0], b.sampleX[0], b.sampleY[0]) + InWedge(a.wedges[0], b.sampleX[1], b.sampleY[1]);
  }
  int32_t inside = 0;
  for (int32_t j = 0; j <= b.lineNum; ++j) {
    inside += InWedges(a, b.sampleX[static_cast<size_t>(j)], b.sampleY[static_cast<size_t>(j)]) ? 1 : 0;
  }
  return inside;
}

// a.CheckWrapOverlap(b) from Inside(a, b): the run of samples inside covers
// them all exactly when every sample is inside, and is empty exactly when
// none is; then the rays of a's wedges are tried against b's lines.
int32_t Wraps(const Shape& a, const Shape& b, int32_t inside) {
  if (inside == b.lineNum + 1) return 1;
  if (inside > 0) return 0;
  for (int32_t i = 0; i < b.lineNum; ++i) {
    const int32_t* line = &b.lines[static_cast<size_t>(i * 4)];
    for (int32_t d = 0; d < a.domainNum; ++d) {
      const Wedge& w = a.wedges[static_cast<size_t>(d)];
      if (RayMeets(w, w.leftX, w.leftY, line) || RayMeets(w, w.rightX, w.rightY, line)) return 0;
    }
  }
  return -1;
}

// a.CheckWrapTopView(b).
bool WrapsTopView(const Shape& a, const Shape& b) {
  for (int32_t i = 0; i < b.domainNum; ++i) {
    const int32_t ox = b.tvPoints[static_cast<size_t>(i * 2)], oy = b.tvPoints[static_cast<size_t>(i * 2 + 1)];
    bool dominated = false;
    for (int32_t d = 0; d < a.domainNum && !dominated; ++d) {
      dominated = ox < a.tvPoints[static_cast<size_t>(d * 2)] && oy < a.tvPoints[static_cast<size_t>(d * 2 + 1)];
    }
    if (!dominated) return false;
  }
  return true;
}

// a.CheckOverlapTopView(b).
bool OverlapsTopView(const Shape& a, const Shape& b) {
  for (int32_t d = 0; d < a.domainNum; ++d) {
    if (a.tvPoints[static_cast<size_t>(d * 2)] >= b.tvX && a.tvPoints[static_cast<size_t>(d * 2 + 1)] >= b.tvY) {
      return true;
    }
  }
  return false;
}

bool BoxesApart(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
  return x1 > x2 + w2 || y1 > y2 + h2 || x1 + w1 < x2 || y1 + h1 < y2;
}

// The rest of GetFrontObject's wrap tests where neither outline lies wholly
// in the other's domains: in1 and in2 count the samples of each in the
// other's wedges.
int32_t DecideOpen(const Shape& o1, const Shape& o2, int32_t in1, int32_t in2) {
  const int32_t r1 = Wraps(o1, o2, in1);
  const int32_t r2 = Wraps(o2, o1, in2);
  if (r1 == 0 && r2 == -1) return 1;
  if (r1 == -1 && r2 == 0) return 2;
  if (r1 == -1 && r2 == -1) return -1;
  if (BoxesApart(o1.x, o1.y, o1.w, o1.h, o2.x, o2.y, o2.w, o2.h)) return -1;
  return LINE_TEST;
}

// ZObjectExt::GetFrontObject up to its line test, which it leaves to the
// objects (LINE_TEST), as it does outlines of more than SHAPE_LINES lines.
[[gnu::always_inline]] inline int32_t Decide(const Shape& o1, const Shape& o2) {
  if (o1.tvFit && o2.tvFit) {
    if (o2.domainNum == 0) return 1;
    if (WrapsTopView(o1, o2)) return 1;
    if (o1.domainNum == 0) return 2;
    if (WrapsTopView(o2, o1)) return 2;
    const bool c1 = OverlapsTopView(o1, o2);
    const bool c2 = OverlapsTopView(o2, o1);
    if (c1 && !c2) return 1;
    if (c2 && !c1) return 2;
    if (!c1) return -1;
    if (BoxesApart(o1.tvX, o1.tvY, o1.tvW, o1.tvH, o2.tvX, o2.tvY, o2.tvW, o2.tvH)) return -1;
    return LINE_TEST;
  }
  if (o1.lineNum > SHAPE_LINES || o2.lineNum > SHAPE_LINES) return LINE_TEST;
  // Each wrap test's rays only once the other wrap test has not decided.
  const int32_t in1 = Inside(o1, o2);
  if (in1 == o2.lineNum + 1) return 1;
  const int32_t in2 = Inside(o2, o1);
  if (in2 == o1.lineNum + 1) return 2;
  return DecideOpen(o1, o2, in1, in2);
}

// Whether the floor point (px, u) lies behind the object: the test of
// ZObjectExt::CheckContain below the bottom check, on the record's own
// top-view expression.
bool Holds(const Shape& o, int32_t px, int32_t u) {
  if (!o.tvFit) return InWedges(o, px, u);
  for (int32_t k = 0; k < o.domainNum; ++k) {
    if (o.tvPoints[static_cast<size_t>(k * 2)] >= px + 2 * u &&
        o.tvPoints[static_cast<size_t>(k * 2 + 1)] >= u - px / 2) {
      return true;
    }
  }
  return false;
}

// An object's reference score while the open depths are solved: value =
// referNum + referDecides * 10000 / referNum, kept without a division per
// step, as the quotient and remainder of referDecides * 10000 grow by those
// of 10000 with each decided reference. A closed tally (a fixed object)
// adds nothing and never carries.
struct Tally {
  int32_t value = 0;
  int32_t remainder = 0;
  int32_t stepQuotient = 0;
  int32_t stepRemainder = 0;
  int32_t divisor = INT32_MAX;

  void Open(int32_t referNum) {
    stepQuotient = 10000 / referNum;
    stepRemainder = 10000 % referNum;
    divisor = referNum;
  }
  bool IsOpen() const { return divisor != INT32_MAX; }
  void Close() {
    stepQuotient = 0;
    stepRemainder = 0;
    divisor = INT32_MAX;
  }
  void Count() {
    remainder += stepRemainder;
    const int32_t carry = remainder >= divisor ? 1 : 0;
    remainder -= carry * divisor;
    value += stepQuotient + carry;
  }
  // referDecides from the score: decides * 10000 = referNum * quotient +
  // remainder.
  int32_t Decides(int32_t referNum) const { return (referNum * (value - referNum) + remainder) / 10000; }
};

// The lower and upper bound an object sets another in the solve.
struct Limit {
  float raise, lower;
};

// A record without an object: its floor point, its own depth, how many
// objects reach its row, and the first of them (in depth order) that holds
// it.
struct Point {
  int32_t x, u, depth, reach, hit;
};

// The solve's working arrays, reused from sort to sort: the objects' shapes,
// their relations and their solver state side by side.
struct Scratch {
  std::vector<Shape> shapes;
  std::vector<uint8_t> relation;  // m x m: NONE, or whether the row's object is in front
  std::vector<int32_t> depthMin, depthMax;
  std::vector<Tally> tallies;
  std::vector<int32_t> decides;
  std::vector<Limit> limits;
  std::vector<float> depth;
  std::vector<uint8_t> fixed;
  std::vector<int32_t> byBottom, bottoms, byReach, bucketStart, bucketFill;
  std::vector<Point> points;
  std::vector<uint64_t> members;

  void Reset(size_t m) {
    shapes.resize(m);
    depthMin.assign(m, 0);
    depthMax.assign(m, 0);
    tallies.resize(m);
    decides.resize(m);
    limits.resize(2 * m);
    depth.assign(m, 0.0f);
    fixed.assign(m, 0);
  }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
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

void ZExtension::Execute(int32_t listId, int32_t offsetDepth, DrawRecords& records, int32_t count) {
  time_ = 0;
  if (!enable_) return;
  checkList(listId);
  const bool measure = orvel::Config::DEBUG.load();
  const int64_t start = measure ? sys::Clock::Current().MonotonicNanos() : 0;
  const size_t l = static_cast<size_t>(listId);
  const int32_t n = count;
  const int32_t m = objectSize_[l];
  const int32_t p = parallelSize_[l];
  const size_t mm = static_cast<size_t>(m);
  std::span<ZObjectExt> objects(objects_[l].data(), mm);
  for (const ZObjectExt& o : objects) CheckRecord(o.objectId_, n, u"objectId");
  for (int32_t i = 0; i < p; ++i) CheckRecord(parallels_[l][static_cast<size_t>(i)][0], n, u"objectId");

  if (m == 0) {
    // No object to stand behind: what follows would give every record the
    // key of its own depth beyond all bands, which this does alone.
    RewriteWithoutObjects(records, n, offsetDepth);
    if (measure) time_ = static_cast<int32_t>((sys::Clock::Current().MonotonicNanos() - start) / 1000000);
    return;
  }

  if (execute_refs.size() < static_cast<size_t>(n)) {
    execute_refs.resize(static_cast<size_t>(n) + 5);
    execute_para.resize(static_cast<size_t>(n) + 5);
    execute_depth.resize(static_cast<size_t>(n) + 5);
  }
  if (execute_undecides.size() < mm) execute_undecides.resize(mm + 5);

  // Outlines to screen rows, then their geometry.
  for (ZObjectExt& o : objects) {
    for (int32_t i = 1; i < o.lineNum_ * 4; i += 2) {
      int32_t& y = o.lines_[static_cast<size_t>(i)];
      y = (y + offsetDepth) / 200;
    }
    o.Setup();
  }

  Scratch& s = TheScratch();
  s.Reset(mm);
  for (size_t i = 0; i < mm; ++i) {
    const ZObjectExt& o = objects[i];
    s.shapes[i] = Shape::Of(o);
    s.depthMin[i] = o.depthMin_;
    s.depthMax[i] = o.depthMax_;
    s.depth[i] = o.depth_;
    s.fixed[i] = o.depthFix_ ? 1 : 0;
  }

  // Pairwise decisions: the object in front counts one more at both bounds;
  // undecided pairs widen both upper bounds. Every pair is tried, as a
  // domain is an unbounded wedge (or top-view quadrant) behind its outline:
  // outlines far apart decide as readily as neighbours. Both rows of the
  // relations take each decision, so that row x lists x's references in
  // ascending order of the other object; each side records the other with
  // relation 0 for the one in front.
  s.relation.assign(mm * mm, NONE);
  for (size_t j = 0; j < mm; ++j) {
    const Shape& a = s.shapes[j];
    uint8_t* row = &s.relation[j * mm];
    for (size_t k = j + 1; k < mm; ++k) {
      int32_t r = Decide(a, s.shapes[k]);
      if (r == LINE_TEST) r = ZObjectExt::GetFrontObject(objects[j], objects[k]);
      const int32_t front = r == 1 ? 1 : 0, behind = r == 2 ? 1 : 0;
      s.depthMin[j] += front;
      s.depthMax[j] += 1 - behind;
      s.depthMin[k] += behind;
      s.depthMax[k] += 1 - front;
      row[k] = static_cast<uint8_t>(front * IN_FRONT + behind * BEHIND);
      s.relation[k * mm + j] = static_cast<uint8_t>(front * BEHIND + behind * IN_FRONT);
    }
  }
  // A reference is written in the next free place, which moves on only with
  // a decision: which pairs decide is as good as random.
  for (size_t x = 0; x < mm; ++x) {
    ZObjectExt& o = objects[x];
    o.refers_.resize(mm);
    o.referRelation_.resize(mm);
    int32_t* refers = o.refers_.data();
    int32_t* relations = o.referRelation_.data();
    const uint8_t* row = &s.relation[x * mm];
    size_t used = 0;
    for (size_t k = 0; k < mm; ++k) {
      refers[used] = static_cast<int32_t>(k);
      relations[used] = row[k] == IN_FRONT ? 0 : 1;
      used += row[k] != NONE ? 1 : 0;
    }
    o.referNum_ = static_cast<int32_t>(used);
    o.refers_.resize(used);
    o.referRelation_.resize(used);
    o.depthMin_ = s.depthMin[x];
    o.depthMax_ = s.depthMax[x];
  }

  // Depths that every decision pinned down; the rest are solved one by one,
  // the best-referenced first, within the bounds their references leave.
  int32_t undecided = 0;
  for (size_t i = 0; i < mm; ++i) {
    if (s.depthMin[i] == s.depthMax[i]) {
      s.depth[i] = static_cast<float>(s.depthMin[i]);
      s.fixed[i] = 1;
    } else {
      execute_undecides[static_cast<size_t>(undecided++)] = static_cast<int32_t>(i);
    }
  }
  // What an object offers one that references it, by relation: with 0 (the
  // referencing one in front) a lower bound, its depth or else its depthMin;
  // with 1 an upper bound, its depth or else its depthMax. The other side of
  // each is infinite and changes nothing, so the solve selects rather than
  // branches, as the relations alternate at random.
  for (size_t i = 0; i < mm; ++i) {
    const bool fixed = s.fixed[i] != 0;
    s.limits[2 * i] = {fixed ? s.depth[i] : static_cast<float>(s.depthMin[i]), INFINITY};
    s.limits[2 * i + 1] = {-INFINITY, fixed ? s.depth[i] : static_cast<float>(s.depthMax[i])};
  }
  for (size_t i = 0; i < mm; ++i) {
    s.tallies[i] = Tally{};
    s.decides[i] = 0;
  }
  for (int32_t u = 0; u < undecided; ++u) {
    const size_t i = static_cast<size_t>(execute_undecides[static_cast<size_t>(u)]);
    const ZObjectExt& o = objects[i];
    int32_t decides = 0;
    for (int32_t r = 0; r < o.referNum_; ++r) decides += s.fixed[static_cast<size_t>(o.refers_[static_cast<size_t>(r)])];
    s.decides[i] = decides;
    Tally& t = s.tallies[i];
    t.value = ReferValue(o.referNum_, decides);
    if (o.referNum_ > 0) {
      t.remainder = decides * 10000 % o.referNum_;
      // One fixed from an earlier solve of the same registration counts
      // nothing more.
      if (s.fixed[i] == 0) t.Open(o.referNum_);
    }
  }
  while (undecided > 0) {
    int32_t best = 0;
    int32_t bestValue = s.tallies[static_cast<size_t>(execute_undecides[0])].value;
    for (int32_t u = 1; u < undecided; ++u) {
      const int32_t v = s.tallies[static_cast<size_t>(execute_undecides[static_cast<size_t>(u)])].value;
      if (v > bestValue) {
        best = u;
        bestValue = v;
      }
    }
    const size_t i = static_cast<size_t>(execute_undecides[static_cast<size_t>(best)]);
    std::copy(execute_undecides.begin() + best + 1, execute_undecides.begin() + undecided,
              execute_undecides.begin() + best);
    --undecided;
    const ZObjectExt& o = objects[i];
    const int32_t* refers = o.refers_.data();
    const int32_t* relations = o.referRelation_.data();
    float g = static_cast<float>(s.depthMin[i]);
    float h = static_cast<float>(s.depthMax[i]);
    if (o.referNum_ == 0) {
      s.depth[i] = (h - g) * 0.5f + g;
    } else {
      // Two chains of each halve the wait on the previous comparison; the
      // greatest and least are the same whichever chain sees a value first.
      const Limit* limits = s.limits.data();
      const auto step = [limits, refers, relations](int32_t r, float& raised, float& lowered) {
        const Limit& l = limits[static_cast<size_t>(refers[r]) * 2 + static_cast<size_t>(relations[r])];
        raised = l.raise >= raised ? l.raise : raised;
        lowered = l.lower < lowered ? l.lower : lowered;
      };
      float g2 = g, h2 = h;
      int32_t r = 0;
      for (; r + 1 < o.referNum_; r += 2) {
        step(r, g, h);
        step(r + 1, g2, h2);
      }
      if (r < o.referNum_) step(r, g, h);
      g = g2 >= g ? g2 : g;
      h = h2 < h ? h2 : h;
      s.depth[i] = g + (h - g) * 0.5f;
    }
    s.fixed[i] = 1;
    s.limits[2 * i] = {s.depth[i], INFINITY};
    s.limits[2 * i + 1] = {-INFINITY, s.depth[i]};
    Tally& own = s.tallies[i];
    if (own.IsOpen()) s.decides[i] = own.Decides(o.referNum_);
    own.Close();
    // Every open reference counts one more decided one; closed ones add 0.
    for (int32_t r = 0; r < o.referNum_; ++r) s.tallies[static_cast<size_t>(refers[r])].Count();
  }
  for (size_t i = 0; i < mm; ++i) {
    ZObjectExt& o = objects[i];
    o.depth_ = s.depth[i];
    o.depthFix_ = s.fixed[i] != 0;
    o.referDecides_ = s.decides[i];
    o.referValue_ = s.tallies[i].value;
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
  for (size_t i = 0; i < mm; ++i) s.shapes[i] = Shape::Of(objects[i]);

  // A record of an object takes its band's own depth; any other record the
  // band of the first object (in depth order) it stands behind, or a band
  // beyond all of them, offset by its own depth so that a record behind an
  // object is drawn before it.
  //
  // Only objects whose bottom is not above a record's row u can hold it. The
  // records are taken in order of how many objects reach their row, so the
  // objects that do join a set of depth-order positions one by one, and each
  // record tries only the members of that set, in depth order.
  // Without objects (every list of the game) a record's own depth is all.
  if (m > 0) {
    s.byBottom.resize(mm);
    for (size_t i = 0; i < mm; ++i) s.byBottom[i] = static_cast<int32_t>(i);
    std::sort(s.byBottom.begin(), s.byBottom.end(), [&s](int32_t a, int32_t b) {
      return s.shapes[static_cast<size_t>(a)].bottom > s.shapes[static_cast<size_t>(b)].bottom;
    });
    s.bottoms.resize(mm);
    for (size_t i = 0; i < mm; ++i) s.bottoms[i] = s.shapes[static_cast<size_t>(s.byBottom[i])].bottom;
    s.points.resize(static_cast<size_t>(n));
    s.bucketStart.assign(mm + 2, 0);
    for (int32_t j = 0; j < n; ++j) {
      Point& pt = s.points[static_cast<size_t>(j)];
      pt.hit = -1;
      pt.reach = 0;
      if (execute_refs[static_cast<size_t>(j)] >= 0) continue;
      const DrawRecords::ConstRow rec = records[j];
      pt.x = rec[AppData::GOBJP_X];
      pt.depth = rec[AppData::GOBJP_DEPTH];
      int32_t d = pt.depth;
      const int32_t para = execute_para[static_cast<size_t>(j)];
      if (para >= 0) {
        pt.x = parallels_[l][static_cast<size_t>(para)][1];
        d = parallels_[l][static_cast<size_t>(para)][2];
      }
      pt.u = (offsetDepth + d) / 200;
      // The number of bottoms not above u (they descend), halving without
      // branches: the rows of the records come in no order.
      const int32_t* first = s.bottoms.data();
      for (size_t left = mm; left > 1; left -= left / 2) first = first[left / 2] >= pt.u ? first + left / 2 : first;
      pt.reach = static_cast<int32_t>(first - s.bottoms.data()) + (*first >= pt.u ? 1 : 0);
      ++s.bucketStart[static_cast<size_t>(pt.reach) + 1];
    }
    for (size_t r = 1; r < s.bucketStart.size(); ++r) s.bucketStart[r] += s.bucketStart[r - 1];
    s.byReach.resize(static_cast<size_t>(s.bucketStart[mm + 1]));
    s.bucketFill.assign(s.bucketStart.begin(), s.bucketStart.end());
    for (int32_t j = 0; j < n; ++j) {
      const Point& pt = s.points[static_cast<size_t>(j)];
      if (execute_refs[static_cast<size_t>(j)] >= 0 || pt.reach == 0) continue;
      s.byReach[static_cast<size_t>(s.bucketFill[static_cast<size_t>(pt.reach)]++)] = j;
    }
    s.members.assign((mm + 63) / 64, 0);
    size_t joined = 0;
    for (size_t reach = 1; reach <= mm; ++reach) {
      const auto first = static_cast<size_t>(s.bucketStart[reach]);
      const auto last = static_cast<size_t>(s.bucketStart[reach + 1]);
      if (first == last) continue;
      for (; joined < reach; ++joined) {
        const auto i = static_cast<size_t>(s.byBottom[joined]);
        s.members[i / 64] |= uint64_t{1} << (i % 64);
      }
      for (size_t b = first; b < last; ++b) {
        Point& pt = s.points[static_cast<size_t>(s.byReach[b])];
        for (size_t w = 0; w < s.members.size() && pt.hit < 0; ++w) {
          for (uint64_t bits = s.members[w]; bits != 0; bits &= bits - 1) {
            const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            if (Holds(s.shapes[i], pt.x, pt.u)) {
              pt.hit = static_cast<int32_t>(i);
              break;
            }
          }
        }
      }
    }
  }

  float greatest = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t ref = execute_refs[static_cast<size_t>(j)];
    float key;
    if (ref >= 0) {
      key = objects[static_cast<size_t>(ref)].depth_;
    } else {
      int32_t depth = 0;
      key = static_cast<float>(m) * BAND;
      if (m > 0) {
        const Point& pt = s.points[static_cast<size_t>(j)];
        if (pt.hit >= 0) key = objects[static_cast<size_t>(pt.hit)].depth_;
        depth = pt.depth;
      } else {
        depth = records[j][AppData::GOBJP_DEPTH];
      }
      key = key - 1000000.0f + static_cast<float>(static_cast<int64_t>(depth) + offsetDepth);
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

void ZExtension::Execute(int32_t listId, int32_t offsetDepth, const Records& records, int32_t count) {
  time_ = 0;
  if (!enable_) return;
  checkList(listId);
  DrawRecords table = AsTable(records, count);
  Execute(listId, offsetDepth, table, count);
  SetDepths(records, table, count);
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
  if (ObjectSize(listId) == 0) return;
  DrawRecords table = AsTable(records, count);
  Execute(listId, table, count);
  SetDepths(records, table, count);
}

void ZHierarchy::Execute(int32_t listId, DrawRecords& records, int32_t count) {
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

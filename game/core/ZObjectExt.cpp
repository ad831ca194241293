// Depth objects: the normalised outline, its structure type, domains and top
// view, and the front/back decision between two objects.

#include "game/core/ZObjectExt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "game/core/Util.h"

namespace game {

namespace {

// The cross product of a to b and a to p. With y growing downward, a positive result puts p below
// a line drawn left to right: a = (0, 0), b = (10, 0), p = (5, 3) gives 30. Zero means collinear.
// The products need 64 bits.
int64_t Orient(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Reduces a cross product to -1, 0 or 1, so two of them can be multiplied without overflow.
int32_t Sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int64_t LengthSq(const int32_t* l) {
  const int64_t dx = static_cast<int64_t>(l[2]) - l[0], dy = static_cast<int64_t>(l[3]) - l[1];
  return dx * dx + dy * dy;
}

// Top-view boxes (or screen boxes) that do not touch.
bool Apart(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
  // Sizes count their last unit and the comparisons are strict, so direct neighbours still touch:
  // a box over 0 to 9 has width 10, and one starting at 10 is not apart from it, while one
  // starting at 11 is.
  return x1 > x2 + w2 || y1 > y2 + h2 || x1 + w1 < x2 || y1 + h1 < y2;
}

// The first pair of touching lines decides; a second pass lengthens the
// lines of o1 by half a unit at each end, so lines that only just miss at a
// shared corner still meet.
int32_t LineTest(const ZObjectExt& o1, const ZObjectExt& o2) {
  for (int32_t a = 0; a < o1.lineNum_; ++a) {
    const int32_t* la = &o1.lines_[static_cast<size_t>(a * 4)];
    for (int32_t b = 0; b < o2.lineNum_; ++b) {
      const int32_t* lb = &o2.lines_[static_cast<size_t>(b * 4)];
      if (Util::CheckHitLinePlane(static_cast<float>(la[0]), static_cast<float>(la[1]), static_cast<float>(la[2]),
                                  static_cast<float>(la[3]), static_cast<float>(lb[0]), static_cast<float>(lb[1]),
                                  static_cast<float>(lb[2]), static_cast<float>(lb[3]))) {
        // The strictly shorter line is judged by its midpoint against the longer one; on equal
        // lengths the midpoint of o2's line is tested.
        return ZObjectExt::GetFrontLine(la[0], la[1], la[2], la[3], lb[0], lb[1], lb[2], lb[3],
                                        LengthSq(la) < LengthSq(lb));
      }
    }
  }
  for (int32_t a = 0; a < o1.lineNum_; ++a) {
    const int32_t* la = &o1.lines_[static_cast<size_t>(a * 4)];
    float x1 = static_cast<float>(la[0]), y1 = static_cast<float>(la[1]);
    float x2 = static_cast<float>(la[2]), y2 = static_cast<float>(la[3]);
    const float len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A line whose two points coincide has no direction to extend along, and the division would be
    // by zero.
    if (len > 0) {
      const float ex = (x2 - x1) / len * 0.5f, ey = (y2 - y1) / len * 0.5f;
      x1 -= ex;
      y1 -= ey;
      x2 += ex;
      y2 += ey;
    }
    for (int32_t b = 0; b < o2.lineNum_; ++b) {
      const int32_t* lb = &o2.lines_[static_cast<size_t>(b * 4)];
      if (Util::CheckHitLinePlane(x1, y1, x2, y2, static_cast<float>(lb[0]), static_cast<float>(lb[1]),
                                  static_cast<float>(lb[2]), static_cast<float>(lb[3]))) {
        // The lengthened ends serve the hit test alone; the decision is taken on the stored
        // integer points.
        return ZObjectExt::GetFrontLine(la[0], la[1], la[2], la[3], lb[0], lb[1], lb[2], lb[3],
                                        LengthSq(la) < LengthSq(lb));
      }
    }
  }
  return -1;
}

}  // namespace

// Stores the outline shifted to (x, y). Structure, bounds and domains are derived from lines_ by
// Setup, which therefore has to run after this and after a later change to lines_.
void ZObjectExt::Init(int32_t x, int32_t y, std::span<const int32_t> lines, int32_t count, int32_t objectId) {
  // Checked before anything is written, so a throw leaves the object as it was. A count of 7
  // passes but yields one line, and its last three ints are ignored.
  if (count < 4 || static_cast<size_t>(count) > lines.size()) {
    throw sys::ArgumentException(u"an outline needs at least one whole line");
  }
  lineNum_ = count / 4;
  const size_t used = static_cast<size_t>(lineNum_) * 4;
  // The buffer grows but does not shrink, so ints past lineNum_ * 4 can be left from an earlier
  // outline; loops must stop at lineNum_.
  if (lines_.size() < std::max<size_t>(used, 8)) lines_.resize(std::max<size_t>(used, 8));
  for (size_t i = 0; i < used; i += 4) {
    const int32_t x1 = lines[i], y1 = lines[i + 1], x2 = lines[i + 2], y2 = lines[i + 3];
    // Points run left to right, and bottom to top on a vertical line. The side tests rely on this
    // order. {10, 0, 0, 5} registered at (100, 50) is stored as (100, 55), (110, 50).
    const bool keep = x1 < x2 || (x1 == x2 && y1 > y2);
    lines_[i] = (keep ? x1 : x2) + x;
    lines_[i + 1] = (keep ? y1 : y2) + y;
    lines_[i + 2] = (keep ? x2 : x1) + x;
    lines_[i + 3] = (keep ? y2 : y1) + y;
  }
  objectId_ = objectId;
  depthMin_ = 0;
  depthMax_ = 0;
  depth_ = 0;
  depthFix_ = false;
}

void ZObjectExt::Init(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t objectId) {
  const std::array<int32_t, 4> line{x1, y1, x2, y2};
  Init(x, y, line, 4, objectId);
}

void ZObjectExt::Init(int32_t x, int32_t y, int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1,
                      int32_t by1, int32_t bx2, int32_t by2, int32_t objectId) {
  const std::array<int32_t, 8> two{ax1, ay1, ax2, ay2, bx1, by1, bx2, by2};
  Init(x, y, two, 8, objectId);
}

void ZObjectExt::Setup() {
  const int32_t x1 = lines_[0], y1 = lines_[1], x2 = lines_[2], y2 = lines_[3];
  if (lineNum_ == 1) {
    structType_ = x1 == x2 ? STRUCT_VERTICAL : (y1 == y2 ? STRUCT_HORIZONTAL : STRUCT_LINE);
  } else {
    const int32_t y3 = lines_[5], y4 = lines_[7];
    // Reads the first line as the left one and the second as the right one. (0, 0)-(20, 10) with
    // (20, 10)-(40, 0) bulges downward and is convex; (0, 10)-(20, 0) with (20, 0)-(40, 10) is
    // concave.
    structType_ = (y1 < y2 || y4 < y3) ? STRUCT_CONVEX : STRUCT_CONCAVE;
  }
  // The order matters: the domains depend on structType_, and the top view converts the domain
  // apexes.
  UpdateBoundingRect();
  UpdateDomain();
  UpdateTopViewInfo();
  refers_.clear();
  referRelation_.clear();
  referNum_ = 0;
  referDecides_ = 0;
  referValue_ = 0;
}

void ZObjectExt::UpdateBoundingRect() {
  int32_t minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (int32_t i = 0; i < lineNum_ * 4; i += 2) {
    minX = std::min(minX, lines_[static_cast<size_t>(i)]);
    maxX = std::max(maxX, lines_[static_cast<size_t>(i)]);
    minY = std::min(minY, lines_[static_cast<size_t>(i + 1)]);
    maxY = std::max(maxY, lines_[static_cast<size_t>(i + 1)]);
  }
  boundX_ = minX;
  boundY_ = minY;
  boundW_ = maxX - minX + 1;
  boundH_ = maxY - minY + 1;
  boundR_ = maxX;
  boundB_ = maxY;
}

// A domain is a wedge: an apex and one point on its left and right arms. It covers what lies
// behind the outline, towards smaller y.
void ZObjectExt::setDomain(int32_t index, int32_t x, int32_t y, int32_t lx, int32_t ly, int32_t rx, int32_t ry) {
  const size_t o = static_cast<size_t>(index * DOMAIN_STRIDE);
  domains_[o + DOMAIN_X] = x;
  domains_[o + DOMAIN_Y] = y;
  domains_[o + DOMAIN_LEFT_X] = lx;
  domains_[o + DOMAIN_LEFT_Y] = ly;
  domains_[o + DOMAIN_RIGHT_X] = rx;
  domains_[o + DOMAIN_RIGHT_Y] = ry;
}

void ZObjectExt::UpdateDomain() {
  const int32_t x1 = lines_[0], y1 = lines_[1], x2 = lines_[2], y2 = lines_[3];
  switch (structType_) {
    case STRUCT_LINE:
      if (y1 < y2) {
        // The missing arm stands at a right angle to the line once y is doubled. (0, 0)-(20, 10)
        // gives the apex (20, 10), the left arm through (0, 0) and the right arm through (40, 0).
        setDomain(0, x2, y2, x1, y1, x2 + (y2 - y1) * 2, y2 + (x1 - x2) / 2);
      } else {
        setDomain(0, x1, y1, x1 + (y2 - y1) * 2, y1 - (x2 - x1) / 2, x2, y2);
      }
      domainNum_ = 1;
      break;
    case STRUCT_CONVEX:
      setDomain(0, x2, y2, x1, y1, lines_[6], lines_[7]);
      domainNum_ = 1;
      break;
    case STRUCT_CONCAVE: {
      const int32_t x3 = lines_[4], y3 = lines_[5], x4 = lines_[6], y4 = lines_[7];
      // One wedge per line, with its apex at the outer, lower end. A point in either wedge counts
      // as behind the object.
      setDomain(0, x1, y1, x1 + (y2 - y1) * 2, y1 - (x2 - x1) / 2, x2, y2);
      setDomain(1, x4, y4, x3, y3, x4 + (y4 - y3) * 2, y4 + (x3 - x4) / 2);
      domainNum_ = 2;
      break;
    }
    case STRUCT_HORIZONTAL:
      setDomain(0, x1, y1, INT_MAX, INT_MAX, x2, y2);
      domainNum_ = 1;
      break;
    default:
      domainNum_ = 0;
      break;
  }
}

// Maps (x, y) to (x + 2y, y - x / 2), which turns 2:1 slopes into axis-parallel lines and a wedge
// between such slopes into a quadrant below its apex in both coordinates, so plain comparisons
// replace cross products.
void ZObjectExt::UpdateTopViewInfo() {
  tvFit_ = true;
  int32_t minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (int32_t i = 0; i < lineNum_; ++i) {
    const int32_t* l = &lines_[static_cast<size_t>(i * 4)];
    const int32_t tx1 = l[0] + 2 * l[1], ty1 = l[1] - l[0] / 2;
    const int32_t tx2 = l[2] + 2 * l[3], ty2 = l[3] - l[2] / 2;
    // One unit of slack absorbs the rounding of x / 2. (0, 0)-(20, 10) maps to (0, 0)-(40, 0) and
    // fits; (0, 0)-(20, 5) maps to (0, 0)-(30, -5) and does not.
    if (std::abs(tx2 - tx1) > 1 && std::abs(ty2 - ty1) > 1) tvFit_ = false;
    minX = std::min({minX, tx1, tx2});
    maxX = std::max({maxX, tx1, tx2});
    minY = std::min({minY, ty1, ty2});
    maxY = std::max({maxY, ty1, ty2});
  }
  tvBoundX_ = minX;
  tvBoundY_ = minY;
  tvBoundW_ = maxX - minX + 1;
  tvBoundH_ = maxY - minY + 1;
  // Without a fit tvDomainsPoint_ keeps its old contents, so it may be read only while tvFit_ is
  // true.
  if (!tvFit_) return;
  for (int32_t d = 0; d < domainNum_; ++d) {
    const size_t o = static_cast<size_t>(d * DOMAIN_STRIDE);
    const int32_t x = domains_[o + DOMAIN_X], y = domains_[o + DOMAIN_Y];
    tvDomainsPoint_[static_cast<size_t>(d * 2)] = x + 2 * y;
    tvDomainsPoint_[static_cast<size_t>(d * 2 + 1)] = y - x / 2;
  }
}

// Points on an arm count as inside. For the apex (20, 10) with arms through (0, 0) and (40, 0),
// the point (20, 0) gives 200 and -200 and is inside.
bool ZObjectExt::InDomain(int32_t x, int32_t y) const {
  for (int32_t d = 0; d < domainNum_; ++d) {
    const size_t o = static_cast<size_t>(d * DOMAIN_STRIDE);
    const int32_t ax = domains_[o + DOMAIN_X], ay = domains_[o + DOMAIN_Y];
    if (Orient(ax, ay, domains_[o + DOMAIN_LEFT_X], domains_[o + DOMAIN_LEFT_Y], x, y) >= 0 &&
        Orient(ax, ay, domains_[o + DOMAIN_RIGHT_X], domains_[o + DOMAIN_RIGHT_Y], x, y) <= 0) {
      return true;
    }
  }
  return false;
}

// The caller passes the same point twice, on screen and in the top view; tvX and tvY must follow
// the mapping of UpdateTopViewInfo.
bool ZObjectExt::CheckContain(int32_t x, int32_t y, int32_t tvX, int32_t tvY) const {
  if (boundB_ < y) return false;
  if (tvFit_) {
    for (int32_t d = 0; d < domainNum_; ++d) {
      if (tvDomainsPoint_[static_cast<size_t>(d * 2)] >= tvX && tvDomainsPoint_[static_cast<size_t>(d * 2 + 1)] >= tvY) {
        return true;
      }
    }
    return false;
  }
  return InDomain(x, y);
}

// Returns 1 when the sampled points of obj are all in this object's domains, 0 when obj is partly
// in them, and -1 when it does not reach them.
int32_t ZObjectExt::CheckWrapOverlap(const ZObjectExt& obj) const {
  const int32_t samples = obj.lineNum_ + 1;
  int32_t run = 0;
  for (int32_t j = 0; j < samples; ++j) {
    // For j = 0, 1, 2 this picks the ints at 0, 2 and 6: the start of the first line, its end, and
    // the end of the second, so a shared corner is sampled once.
    const int32_t sx = obj.lines_[static_cast<size_t>((3 * j) & ~1)];
    const int32_t sy = obj.lines_[static_cast<size_t>((3 * j) | 1)];
    if (InDomain(sx, sy)) {
      ++run;
    } else if (run > 0) {
      break;
    }
  }
  if (run == samples) return 1;
  if (run > 0) return 0;
  // A line can cross a wedge with its sampled points outside, so the arms are tested as well.
  for (int32_t i = 0; i < obj.lineNum_; ++i) {
    const int32_t* l = &obj.lines_[static_cast<size_t>(i * 4)];
    for (int32_t d = 0; d < domainNum_; ++d) {
      const size_t o = static_cast<size_t>(d * DOMAIN_STRIDE);
      const int32_t ax = domains_[o + DOMAIN_X], ay = domains_[o + DOMAIN_Y];
      if (CheckHitLineSegment(ax, ay, domains_[o + DOMAIN_LEFT_X], domains_[o + DOMAIN_LEFT_Y], l[0], l[1], l[2],
                              l[3]) ||
          CheckHitLineSegment(ax, ay, domains_[o + DOMAIN_RIGHT_X], domains_[o + DOMAIN_RIGHT_Y], l[0], l[1], l[2],
                              l[3])) {
        return 0;
      }
    }
  }
  return -1;
}

// Returns 1 when line a is in front, 2 when b is. With priority, a's midpoint is tested against b,
// otherwise b's against a; below the other line means in front.
int32_t ZObjectExt::GetFrontLine(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1, int32_t by1,
                                 int32_t bx2, int32_t by2, bool priority) {
  if (priority) {
    const int64_t c = Orient(bx1, by1, bx2, by2, ax1 + (ax2 - ax1) / 2, ay1 + (ay2 - ay1) / 2);
    if (c > 0) return 1;
    if (c < 0) return 2;
    // Collinear lines fall back to the lowest end, and a tie goes to the line whose midpoint was
    // tested.
    const int32_t ya = std::max(ay1, ay2);
    return ya >= by1 && ya >= by2 ? 1 : 2;
  }
  const int64_t c = Orient(ax1, ay1, ax2, ay2, bx1 + (bx2 - bx1) / 2, by1 + (by2 - by1) / 2);
  if (c > 0) return 2;
  if (c < 0) return 1;
  const int32_t yb = std::max(by1, by2);
  return yb >= ay1 && yb >= ay2 ? 2 : 1;
}

// True when each apex of obj is strictly below some apex here in both coordinates, which is also
// the case when obj has no domain.
bool ZObjectExt::CheckWrapTopView(const ZObjectExt& obj) const {
  for (int32_t i = 0; i < obj.domainNum_; ++i) {
    const int32_t ox = obj.tvDomainsPoint_[static_cast<size_t>(i * 2)];
    const int32_t oy = obj.tvDomainsPoint_[static_cast<size_t>(i * 2 + 1)];
    bool dominated = false;
    for (int32_t d = 0; d < domainNum_ && !dominated; ++d) {
      dominated = ox < tvDomainsPoint_[static_cast<size_t>(d * 2)] && oy < tvDomainsPoint_[static_cast<size_t>(d * 2 + 1)];
    }
    if (!dominated) return false;
  }
  return true;
}

// Tests whether a quadrant reaches the minimum corner of obj's box; equality counts.
bool ZObjectExt::CheckOverlapTopView(const ZObjectExt& obj) const {
  for (int32_t d = 0; d < domainNum_; ++d) {
    if (tvDomainsPoint_[static_cast<size_t>(d * 2)] >= obj.tvBoundX_ &&
        tvDomainsPoint_[static_cast<size_t>(d * 2 + 1)] >= obj.tvBoundY_) {
      return true;
    }
  }
  return false;
}

// Tests the ray from vec1 through vec2 against a segment. An end lying on the ray's line does not
// rule out a hit.
bool ZObjectExt::CheckHitLineSegment(int32_t vec1x, int32_t vec1y, int32_t vec2x, int32_t vec2y, int32_t seg1x,
                                     int32_t seg1y, int32_t seg2x, int32_t seg2y) {
  const int32_t a = Sign(Orient(vec1x, vec1y, vec2x, vec2y, seg1x, seg1y));
  const int32_t b = Sign(Orient(vec1x, vec1y, vec2x, vec2y, seg2x, seg2y));
  if (a != 0 && a * b > 0) return false;
  // The side test treats the ray as an endless line. For a segment stored left to right, this
  // requires it to pass above or through vec1, rejecting hits on the backward extension.
  return Orient(vec1x, vec1y, seg1x, seg1y, seg2x, seg2y) >= 0;
}

// Returns 1 when o1 is in front, 2 when o2 is, and -1 when no order follows. Lines (0, 0)-(20, 10)
// and (0, -10)-(20, 0) have top-view apexes (40, 0) and (20, -10), so the first is in front.
int32_t ZObjectExt::GetFrontObject(const ZObjectExt& o1, const ZObjectExt& o2) {
  if (o1.tvFit_ && o2.tvFit_) {
    if (o2.domainNum_ == 0) return 1;
    if (o1.CheckWrapTopView(o2)) return 1;
    if (o1.domainNum_ == 0) return 2;
    if (o2.CheckWrapTopView(o1)) return 2;
    const bool c1 = o1.CheckOverlapTopView(o2);
    const bool c2 = o2.CheckOverlapTopView(o1);
    if (c1 && !c2) return 1;
    if (c2 && !c1) return 2;
    if (!c1) return -1;
    // Both quadrants reach the other's box, so the domains cannot decide; the line test is left
    // for boxes that touch.
    if (Apart(o1.tvBoundX_, o1.tvBoundY_, o1.tvBoundW_, o1.tvBoundH_, o2.tvBoundX_, o2.tvBoundY_, o2.tvBoundW_,
              o2.tvBoundH_)) {
      return -1;
    }
    return LineTest(o1, o2);
  }
  // If either object misses the top view, both are compared by their wedges on screen, since the
  // apexes of one may be stale.
  const int32_t r1 = o1.CheckWrapOverlap(o2);
  if (r1 == 1) return 1;
  const int32_t r2 = o2.CheckWrapOverlap(o1);
  if (r2 == 1) return 2;
  if (r1 == 0 && r2 == -1) return 1;
  if (r1 == -1 && r2 == 0) return 2;
  if (r1 == -1 && r2 == -1) return -1;
  if (Apart(o1.boundX_, o1.boundY_, o1.boundW_, o1.boundH_, o2.boundX_, o2.boundY_, o2.boundW_, o2.boundH_)) return -1;
  return LineTest(o1, o2);
}

// Entry i of refers_ and referRelation_ belong together. Setup empties both, so references are
// added after it.
void ZObjectExt::AddRefer(int32_t other, int32_t relation) {
  refers_.push_back(other);
  referRelation_.push_back(relation);
  referNum_ = static_cast<int32_t>(refers_.size());
}

}  // namespace game

#pragma once
// One depth object of the depth-order resolver: the floor outline of an
// isometric object in a draw list, the geometry derived from it and the
// solver's bookkeeping.
//
// The floor is seen isometrically: screen point (x, y) has the top-view
// coordinates tx = x + 2y, ty = y - x / 2 (halving toward zero), so lines of
// screen slope +-1/2 are axis-parallel in the top view. A greater screen y is
// nearer the viewer; "in front" means nearer.
//
// A domain is a wedge on the floor with its apex at (X, Y) and edges running
// towards LEFT and RIGHT; it is the floor behind the outline, and a point
// lies in it when orient(apex, LEFT, P) >= 0 and orient(apex, RIGHT, P) <= 0.
// Orientation products are taken in 64 bits. UI thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

class ZObjectExt {
 public:
  static constexpr int32_t STRUCT_LINE = 0;
  static constexpr int32_t STRUCT_CONVEX = 1;
  static constexpr int32_t STRUCT_CONCAVE = 2;
  static constexpr int32_t STRUCT_VERTICAL = 3;
  static constexpr int32_t STRUCT_HORIZONTAL = 4;

  static constexpr int32_t DOMAIN_X = 0;
  static constexpr int32_t DOMAIN_Y = 1;
  static constexpr int32_t DOMAIN_LEFT_X = 2;
  static constexpr int32_t DOMAIN_LEFT_Y = 3;
  static constexpr int32_t DOMAIN_RIGHT_X = 4;
  static constexpr int32_t DOMAIN_RIGHT_Y = 5;
  static constexpr int32_t DOMAIN_2X = 6;
  static constexpr int32_t DOMAIN_2Y = 7;
  static constexpr int32_t DOMAIN_LEFT_2X = 8;
  static constexpr int32_t DOMAIN_LEFT_2Y = 9;
  static constexpr int32_t DOMAIN_RIGHT_2X = 10;
  static constexpr int32_t DOMAIN_RIGHT_2Y = 11;
  static constexpr int32_t DOMAIN_END = 12;
  static constexpr int32_t DOMAIN_STRIDE = 6;

  // count / 4 lines {x1, y1, x2, y2} of lines, offset by (x, y). Each line is
  // stored left to right, a vertical one from its lower end. An outline
  // needs at least one line (sys::ArgumentException otherwise).
  void Init(int32_t x, int32_t y, std::span<const int32_t> lines, int32_t count, int32_t objectId);
  void Init(int32_t x, int32_t y, std::span<const int32_t> lines, int32_t objectId) {
    Init(x, y, lines, static_cast<int32_t>(lines.size()), objectId);
  }
  void Init(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t objectId);
  void Init(int32_t x, int32_t y, int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1, int32_t by1,
            int32_t bx2, int32_t by2, int32_t objectId);

  // Structure type, bounding box, domains and top-view data; references
  // cleared.
  void Setup();
  void UpdateBoundingRect();
  void UpdateDomain();
  void UpdateTopViewInfo();

  // Whether the floor point lies behind the outline (in its domains); never
  // for a point below the outline's bottom.
  bool CheckContain(int32_t x, int32_t y) const { return CheckContain(x, y, x + 2 * y, y - x / 2); }
  bool CheckContain(int32_t x, int32_t y, int32_t tvX, int32_t tvY) const;
  // Whether (x, y) lies in some domain wedge.
  bool InDomain(int32_t x, int32_t y) const;
  // 1 when obj's outline lies wholly in this object's domains, 0 when
  // partly, -1 when not at all.
  int32_t CheckWrapOverlap(const ZObjectExt& obj) const;
  // 1 when line A is in front of line B, 2 when B is; priority: A is the
  // shorter line.
  static int32_t GetFrontLine(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2, int32_t bx1, int32_t by1,
                              int32_t bx2, int32_t by2, bool priority);
  // Every top-view domain point of obj strictly dominated by one of ours.
  bool CheckWrapTopView(const ZObjectExt& obj) const;
  // Some top-view domain point of ours at or beyond obj's top-view box origin.
  bool CheckOverlapTopView(const ZObjectExt& obj) const;
  // Whether the ray from vec1 through vec2 meets the segment seg1-seg2.
  static bool CheckHitLineSegment(int32_t vec1x, int32_t vec1y, int32_t vec2x, int32_t vec2y, int32_t seg1x,
                                  int32_t seg1y, int32_t seg2x, int32_t seg2y);
  // 1 when object1 is in front, 2 when object2 is, -1 when neither.
  static int32_t GetFrontObject(const ZObjectExt& object1, const ZObjectExt& object2);

  // Records another object decided against this one; relation 1 when this
  // one is behind it, 0 when in front.
  void AddRefer(int32_t other, int32_t relation);

  int32_t lineNum_ = 0;
  std::vector<int32_t> lines_;
  int32_t objectId_ = 0;
  int32_t depthMin_ = 0;
  int32_t depthMax_ = 0;
  float depth_ = 0;
  bool depthFix_ = false;
  int32_t boundX_ = 0;
  int32_t boundY_ = 0;
  int32_t boundW_ = 0;
  int32_t boundH_ = 0;
  int32_t boundR_ = 0;
  int32_t boundB_ = 0;
  std::array<int32_t, 2 * DOMAIN_END> domains_{};
  int32_t domainNum_ = 0;
  int32_t structType_ = 0;
  bool tvFit_ = false;
  int32_t tvBoundX_ = 0;
  int32_t tvBoundY_ = 0;
  int32_t tvBoundW_ = 0;
  int32_t tvBoundH_ = 0;
  std::array<int32_t, 4> tvDomainsPoint_{};
  std::vector<int32_t> refers_;
  std::vector<int32_t> referRelation_;
  int32_t referNum_ = 0;
  int32_t referDecides_ = 0;
  int32_t referValue_ = 0;

 private:
  void setDomain(int32_t index, int32_t x, int32_t y, int32_t lx, int32_t ly, int32_t rx, int32_t ry);
};

}  // namespace game

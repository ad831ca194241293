/*
 * Parses a shape file into patterns of attachment points and outline edges, then answers drawing
 * depths and offsets from them. Load reads the patterns, sorts and groups their points, and
 * finally derives the land and inverted patterns from the flight one, with which they share data.
 * UpdateSeb runs on loaded patterns and adds the wing depth and pilot position taken from the
 * sprite animation. Depths of points depend on that wing depth, which belongs to each pattern
 * separately.
 */
#include "game/model/ShapeData.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/PartsData.h"

namespace game {

namespace {

// Big-endian reads over the file's bytes; a read past the end fails.
class Reader {
 public:
  // Keeps a reference, so the array must outlive the reader.
  explicit Reader(const sys::Array<uint8_t>& src) : src_(src) {}
  int32_t Byte() {
    need(1);
    return static_cast<int8_t>(src_[pos_++]);
  }
  int32_t Short() {
    need(2);
    const auto hi = static_cast<uint32_t>(src_[pos_]);
    const auto lo = static_cast<uint32_t>(src_[pos_ + 1]);
    pos_ += 2;
    // The 16-bit cast restores the sign: bytes FF FE give -2.
    return static_cast<int16_t>(static_cast<uint16_t>((hi << 8) | lo));
  }

 private:
  void need(int32_t n) const {
    // Subtracts from the length instead of adding to the position, so the test cannot overflow. At
    // position 9 of 10 bytes a read of 2 fails, since 9 > 8.
    if (pos_ > src_.Length() - n) throw orvel::EOFException(u"the shape file ends early");
  }
  const sys::Array<uint8_t>& src_;
  int32_t pos_ = 0;
};

int32_t Trunc(float v) { return sys::ToInt(v); }

}  // namespace

ShapePattern::ShapePattern()
    : points_(std::make_shared<std::array<PointGroups, ShapePoint::TYPE_END>>()),
      domain_(std::make_shared<std::vector<std::array<float, 6>>>()),
      renderRect_(std::make_shared<std::array<int32_t, 4>>()) {}

std::shared_ptr<ShapePattern> ShapePattern::Clone() const {
  auto c = std::make_shared<ShapePattern>();
  c->type_ = type_;
  c->frame_ = frame_;
  c->center_ = center_;
  c->rotate_ = rotate_;
  c->flip_ = flip_;
  c->pilotX_ = pilotX_;
  c->pilotY_ = pilotY_;
  // The points, outline and rectangles are shared with the source, not copied, so a write through
  // either pattern shows in both.
  c->points_ = points_;
  c->domain_ = domain_;
  c->domainRect_ = domainRect_;
  c->renderRect_ = renderRect_;
  c->face_ = face_;
  // Not carried over: UpdateSeb adds each pattern's own depth.
  c->wingDepth_ = 0;
  return c;
}

// Places a point in one of three depth bands: z below 0 behind the wing (-wingDepth_ to -1), z
// from 0 to 9 between 1 and wingDepth_, and z from 10 up in the 200 steps above it. Within a band
// it starts at the middle and moves by 5 for each unit of y and of z's last digit. With wingDepth_
// 100, y 3 and z 2 this is 1 + 10 + 15 + 49 = 75; with z 12 it is 101 + 10 + 15 + 99 = 225.
int32_t ShapePattern::GetSPDepth(int32_t y, int32_t z) const {
  int32_t low = 0;
  int32_t high = 0;
  if (z < 0) {
    low = -wingDepth_;
    high = -1;
  } else if (z < 10) {
    low = 1;
    high = wingDepth_;
  } else {
    low = wingDepth_ + 1;
    high = wingDepth_ + 200;
  }
  int32_t depth = low + (z % 10) * 5 + y * 5 + (high - low) / 2;
  if (depth < low) depth = low;
  // Applied last, so with wingDepth_ 0, where the two lower bands have high below low, the results
  // are -1 and 0.
  if (depth > high) depth = high;
  return depth;
}

int32_t ShapePoint::GetDepth(const ShapePattern& pattern) const { return pattern.GetSPDepth(y_, z_); }

std::array<int32_t, 3> ShapePoint::GetOffset(const PartsData* parts) const {
  std::array<int32_t, 3> r = {x_, y_, z_};
  if (parts) {
    const auto o = parts->GetOffset(type_);
    r[0] += o[0];
    r[1] += o[1];
  }
  return r;
}

std::array<int32_t, 3> ShapePoint::GetBulletOffset(const PartsData* parts, int32_t bulletNo) const {
  std::array<int32_t, 3> r = GetOffset(parts);
  // Without parts, without a hardpoint, or with bullets always shown and no image, the bullets
  // have no places of their own and the point's offset serves for all.
  if (!parts || !parts->CheckHardpoint() || (parts->showBulletAlways_ && parts->image_ == -1)) return r;
  const auto& points = parts->bulletPoints_;
  if (points.IsNull() || bulletNo < 0 || bulletNo >= points.Length() || points[bulletNo].IsNull() ||
      points[bulletNo].Length() < 2) {
    // The largest int as x marks that this bullet has no place; callers must test for it before
    // doing arithmetic.
    r[0] = 2147483647;
    return r;
  }
  r[0] += points[bulletNo][0];
  r[1] += points[bulletNo][1];
  return r;
}

void ShapeData::Load(const sys::Array<uint8_t>& src) {
  if (src.IsNull()) throw orvel::IllegalFileException(u"no shape file");
  Reader in(src);
  // The old patterns go before anything is parsed, so a load that throws does not bring them back.
  patterns_ = {};
  // Counts are signed bytes, so a list holds at most 127 entries and a negative count reads as
  // none.
  const int32_t p = in.Byte();
  for (int32_t n = 0; n < p; ++n) {
    const int32_t t = in.Byte();
    if (t < 0 || t >= ShapePattern::TYPE_END) throw orvel::IllegalFileException(u"shape pattern index out of range");
    auto pat = std::make_shared<ShapePattern>();
    pat->type_ = t;
    pat->frame_ = t;
    for (auto& v : *pat->renderRect_) v = in.Short();
    pat->center_ = in.Short();
    pat->face_[0] = in.Short();
    pat->face_[1] = in.Short();
    std::array<std::vector<std::shared_ptr<ShapePoint>>, ShapePoint::TYPE_END> lists;
    const int32_t k = in.Byte();
    for (int32_t i = 0; i < k; ++i) {
      auto pt = std::make_shared<ShapePoint>();
      pt->type_ = in.Byte();
      pt->x_ = in.Short();
      pt->y_ = in.Short();
      pt->z_ = in.Byte();
      // Checked before the type is used as an index into lists.
      if (pt->type_ < 0 || pt->type_ >= ShapePoint::TYPE_END) {
        throw orvel::IllegalFileException(u"shape point type out of range");
      }
      // Only emblem points carry these extra bytes; leaving them unread would shift every field
      // after them.
      if (pt->type_ == ShapePoint::TYPE_EMBLEM) {
        pt->option_ = sys::Array<int32_t>(ShapePoint::OPTEMBLEM_END);
        for (int32_t o = 0; o < ShapePoint::OPTEMBLEM_END; ++o) pt->option_[o] = in.Byte();
      }
      lists[static_cast<size_t>(pt->type_)].push_back(pt);
    }
    const int32_t m = in.Byte();
    std::vector<std::array<int32_t, 2>> corners;
    // Braces evaluate left to right, so x is read before y; ordinary function arguments would not
    // promise that order.
    for (int32_t i = 0; i < m; ++i) corners.push_back({in.Short(), in.Short()});
    for (size_t i = 0; i < corners.size(); ++i) {
      const auto& a = corners[i];
      // The last corner joins back to the first, which closes the outline.
      const auto& b = corners[(i + 1) % corners.size()];
      const float dx = static_cast<float>(b[0] - a[0]);
      const float dy = static_cast<float>(b[1] - a[1]);
      const float len = std::sqrt(dx * dx + dy * dy);
      // A corner repeated gives an edge without direction: it stays a point.
      const float ux = len > 0 ? dx / len : 0;
      const float uy = len > 0 ? dy / len : 0;
      // An edge is lengthened by half a unit at each end and stored with its unit normal (dy,
      // -dx). From (0, 0) to (10, 0) it becomes -0.5, 0, 10.5, 0 with normal (0, -1).
      pat->domain_->push_back({static_cast<float>(a[0]) - ux / 2, static_cast<float>(a[1]) - uy / 2,
                               static_cast<float>(b[0]) + ux / 2, static_cast<float>(b[1]) + uy / 2,
                               len > 0 ? dy / len : 0, len > 0 ? -dx / len : 0});
    }
    for (size_t type = 0; type < lists.size(); ++type) {
      auto& list = lists[type];
      // Stable exchange sort by depth: adjacent swaps from the back.
      for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = list.size() - 1; j > i; --j) {
          // Strictly less, so points of equal depth keep the file's order.
          if (pat->GetSPDepth(list[j]->y_, list[j]->z_) < pat->GetSPDepth(list[j - 1]->y_, list[j - 1]->z_)) {
            std::swap(list[j], list[j - 1]);
          }
        }
      }
      auto& groups = (*pat->points_)[type];
      if (static_cast<int32_t>(type) == ShapePoint::TYPE_PYLON) {
        // Pairs the sorted points from both ends inwards: five points give {0, 4}, {1, 3} and {2}.
        // No pylons give no groups, while every other type gets one group even when it is empty.
        for (size_t a = 0, b = list.size(); a < b; ++a) {
          --b;
          if (a == b) {
            groups.push_back({list[a]});
          } else {
            groups.push_back({list[a], list[b]});
          }
        }
      } else {
        groups.push_back(list);
      }
    }
    if (pat->domain_->empty()) {
      pat->domainRect_ = std::make_shared<std::array<int32_t, 4>>();
    } else {
      float xmin = (*pat->domain_)[0][0], xmax = xmin, ymin = (*pat->domain_)[0][1], ymax = ymin;
      for (const auto& r : *pat->domain_) {
        xmin = std::min({xmin, r[0], r[2]});
        xmax = std::max({xmax, r[0], r[2]});
        ymin = std::min({ymin, r[1], r[3]});
        ymax = std::max({ymax, r[1], r[3]});
      }
      pat->domainRect_ = std::make_shared<std::array<int32_t, 4>>(
          std::array<int32_t, 4>{Trunc(xmin) + 1, Trunc(ymin) + 1, Trunc(xmax - xmin) - 2, Trunc(ymax - ymin) - 2});
    }
    patterns_[static_cast<size_t>(t)] = pat;
  }
  scorchingList_.clear();
  const int32_t s = in.Byte();
  for (int32_t i = 0; i < s; ++i) {
    const int32_t f = in.Byte();
    const int32_t x = in.Short();
    const int32_t y = in.Short();
    scorchingList_.push_back({f, x, y});
  }
  auto& land = patterns_[ShapePattern::TYPE_LAND];
  const auto& flight = patterns_[ShapePattern::TYPE_FLIGHT];
  if (!flight) throw orvel::IllegalFileException(u"the shape file has no flight pattern");
  if (land) {
    // A land pattern from the file keeps its own outline but takes the flight pattern's points.
    // The rotation set next is also what CheckExclusiveLand looks for.
    land->points_ = flight->points_;
    land->rotate_ = -14;
  } else {
    // The clone keeps the flight pattern's frame_, so UpdateSeb looks up the flight frame for it.
    land = flight->Clone();
    land->type_ = ShapePattern::TYPE_LAND;
  }
  auto inverted = flight->Clone();
  inverted->flip_ = !inverted->flip_;
  // Built last from the flight pattern, replacing whatever the file put in this slot.
  patterns_[ShapePattern::TYPE_INVERT] = inverted;
}

void ShapeData::UpdateSeb(orvel::Seb* seb) {
  if (!seb) return;
  for (size_t t = 0; t < 2; ++t) {
    const auto& pat = patterns_[t];
    if (!pat) continue;
    const auto depths = seb->GetDepthInfo(pat->frame_, 200, 0);
    if (!depths.IsNull() && depths.Length() >= 2 && depths[1]) pat->wingDepth_ += depths[1]->depth;
    for (int32_t layer = 0; layer < seb->GetLayersNum(); ++layer) {
      const auto sp = seb->GetSprite(pat->frame_, layer);
      // The first layer whose sprite uses texture 0 gives the pilot's place, at the sprite's
      // centre; later layers are not looked at.
      if (sp.IsNull() || sp[orvel::Seb::SP_TEX_ID] != 0) continue;
      pat->pilotX_ = sp[orvel::Seb::SP_TRANS_X] + sp[orvel::Seb::SP_W] / 2;
      pat->pilotY_ = sp[orvel::Seb::SP_TRANS_Y] + sp[orvel::Seb::SP_H] / 2;
      break;
    }
  }
}

bool ShapeData::CheckExclusiveLand() const {
  const auto& land = patterns_[ShapePattern::TYPE_LAND];
  return land && land->rotate_ != 0;
}

}  // namespace game

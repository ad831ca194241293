// The shape geometry of a unit: its fitted parts on the model's shape
// points, the drawing origin of each coordinate type, the transforms of
// rectangles, points and the hit outline by the unit's pose, and its depths.

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Marks a coordinate or depth that has not been set; it must be tested for before the number is
// used.
constexpr int32_t MAX = Fighter::NO_VALUE;

std::array<float, 2> Trans(float x, float y, float sx, float sy, float rotate, float lx, float ly) {
  return AppData::GetTransPoint(x, y, sx, sy, rotate, lx, ly);
}

int32_t I(float v) { return sys::ToInt(v); }
float F(int32_t v) { return static_cast<float>(v); }

// The mirrored x scale of the coordinate offset and the transforms built on
// it: the unit's flip and the pattern's flip both mirror x.
float OffsetScaleX(const ShapePattern* pattern, float scale, bool flip) {
  // Two flips cancel out: with scale 1 a flipped unit on a flipped pattern has x scale 1 again,
  // while either flip alone gives -1.
  float sx = flip ? -scale : scale;
  if (pattern && pattern->flip_) sx = -sx;
  return sx;
}

std::array<int32_t, 4> RectOf(const std::shared_ptr<std::array<int32_t, 4>>& rect) {
  return rect ? *rect : std::array<int32_t, 4>{};
}

}  // namespace

// --- shape and parts -------------------------------------------------------------

std::shared_ptr<ShapeData> Fighter::GetShape() const {
  // The aircraft comes before the creature. Null is a normal answer here, for a unit without a
  // body or an aircraft without data.
  if (airplane_) return airplane_->GetData() ? airplane_->GetData()->GetShape() : nullptr;
  if (creature_) return creature_->GetShape();
  return nullptr;
}

std::shared_ptr<ShapePattern> Fighter::GetShapePattern() const {
  if (pattern_ < 0 || pattern_ >= ShapePattern::TYPE_END) return nullptr;
  const auto shape = GetShape();
  return shape ? shape->patterns_[static_cast<size_t>(pattern_)] : nullptr;
}

int32_t Fighter::GetShapePointNum(int32_t spType, int32_t spSet) const {
  // An invalid type gives -1, while a valid type without that set gives 0. The count comes from
  // the fitted slots, so it is the one ResetShapeParts laid out, not that of the current pattern.
  if (spType < 0 || spType >= ShapePoint::TYPE_END) return -1;
  const auto& sets = shapeParts_[static_cast<size_t>(spType)];
  if (spSet < 0 || static_cast<size_t>(spSet) >= sets.size()) return 0;
  return static_cast<int32_t>(sets[static_cast<size_t>(spSet)].size());
}

void Fighter::ResetShapeParts() {
  if (!airplane_) return;
  const auto shape = GetShape();
  // Each type gets the largest number of sets and points found in the patterns, so slots stay
  // valid when the pattern changes. Patterns with 2 and 3 sets give 3 sets. All sets get the same
  // number of points, and some may have no counterpart in a given pattern.
  for (size_t type = 0; type < shapeParts_.size(); ++type) {
    size_t sets = 0, points = 0;
    if (shape) {
      for (const auto& pat : shape->patterns_) {
        if (!pat || !pat->points_) continue;
        const auto& groups = (*pat->points_)[type];
        sets = std::max(sets, groups.size());
        for (const auto& g : groups) points = std::max(points, g.size());
      }
    }
    // This drops the fitted parts as well; SetShapeParts has to run afterwards to put them back.
    // Without a shape the lists become empty.
    shapeParts_[type].assign(sets, std::vector<PartsPtr>(points));
    shapeFrame_[type].assign(sets, std::vector<int32_t>(points, -1));
    shapeLoaded_[type].assign(sets, std::vector<std::vector<int32_t>>(points, std::vector<int32_t>(1, 0)));
    shapeReload_[type] = shapeLoaded_[type];
  }
}

// Empties the slots but keeps the layout, so ResetShapeParts must have sized the lists before
// parts can be fitted.
void Fighter::clearShapeParts() {
  for (size_t type = 0; type < shapeParts_.size(); ++type) {
    for (auto& set : shapeParts_[type]) std::fill(set.begin(), set.end(), nullptr);
    for (auto& set : shapeFrame_[type]) std::fill(set.begin(), set.end(), -1);
    for (auto* counters : {&shapeLoaded_[type], &shapeReload_[type]}) {
      for (auto& set : *counters) {
        for (auto& slot : set) std::fill(slot.begin(), slot.end(), 0);
      }
    }
  }
}

void Fighter::SetShapeParts() {
  if (!airplane_) return;
  clearShapeParts();
  const auto& rows = airplane_->parts_;
  for (int32_t r = 0; !rows.IsNull() && r < rows.Length(); ++r) {
    const auto& row = rows[r];
    for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
      // Parts are fitted in list order, and earlier ones get the first choice of free sets. A part
      // with a use number of 0 is not shown.
      if (row[i] && row[i]->useNum_ != 0) SetShapeParts(row[i]);
    }
  }
}

void Fighter::removeShapeParts(const std::shared_ptr<Parts>& parts) {
  for (auto& sets : shapeParts_) {
    for (auto& set : sets) {
      for (auto& slot : set) {
        // Only the part pointers are cleared; frames and bullet counters keep their values.
        if (slot == parts) slot = nullptr;
      }
    }
  }
}

// Picks one set of shape points for the part, fills it and returns the type chosen, or -1 if the
// model offers no place.
int32_t Fighter::SetShapeParts(const std::shared_ptr<Parts>& parts) {
  if (!parts) return -1;
  const auto data = parts->GetData();
  if (!data) return -1;
  const auto& hardpoint = data->hardpoint_;
  // {priority, shape-point type} of every hardpoint kind the model has.
  std::vector<std::array<int32_t, 2>> kinds;
  for (size_t k = 0; k < PartsData::HARDPOINT.size(); ++k) {
    const int32_t priority =
        !hardpoint.IsNull() && static_cast<int32_t>(k) < hardpoint.Length() ? hardpoint[static_cast<int32_t>(k)] : -1;
    const int32_t type = PartsData::HARDPOINT[k];
    // A priority of -1 means the part cannot hang on that kind of hardpoint. Kinds for which the
    // model has no sets are dropped too.
    if (priority != -1 && !shapeParts_[static_cast<size_t>(type)].empty()) kinds.push_back({priority, type});
  }
  // Stable exchange sort by priority.
  for (size_t i = 0; i < kinds.size(); ++i) {
    for (size_t j = kinds.size() - 1; j > i; --j) {
      // Only a strictly greater priority is exchanged, so kinds of equal priority keep the order
      // of HARDPOINT. Priorities 2, 1, 1 end with the two ones in their old order, then the 2.
      if (kinds[j - 1][0] > kinds[j][0]) std::swap(kinds[j - 1], kinds[j]);
    }
  }
  std::vector<int32_t> types;
  for (const auto& k : kinds) types.push_back(k[1]);
  // A gun may always fall back on the gun points, but only after the kinds its data names.
  if (data->category_ == PartsCategoryData::ID_GUN) types.push_back(ShapePoint::TYPE_GUN);
  if (types.empty()) return -1;

  // The part gives up its old set first, or that set would look occupied and the part could not
  // take it again.
  removeShapeParts(parts);
  int32_t chosenType = -1;
  size_t chosenSet = 0;
  for (int32_t type : types) {
    const auto& sets = shapeParts_[static_cast<size_t>(type)];
    for (size_t s = 0; s < sets.size(); ++s) {
      // One part fills a whole set, so the first slot tells whether the set is free.
      if (!sets[s].empty() && !sets[s][0]) {
        chosenType = type;
        chosenSet = s;
        break;
      }
    }
    // If all sets of this type are taken, the part displaces the one in set 0. This comes before
    // the next type is tried, so a lower priority is reached only when this type has no usable
    // points.
    if (chosenType == -1 && !sets.empty() && !sets[0].empty()) {
      chosenType = type;
      chosenSet = 0;
    }
    if (chosenType != -1) break;
  }
  if (chosenType == -1) return -1;

  const auto t = static_cast<size_t>(chosenType);
  auto& slots = shapeParts_[t][chosenSet];
  std::fill(slots.begin(), slots.end(), parts);
  if (data->IsArms()) {
    const size_t bullets = data->bulletPoints_.IsNull() ? 0 : static_cast<size_t>(data->bulletPoints_.Length());
    auto& loaded = shapeLoaded_[t][chosenSet];
    auto& reload = shapeReload_[t][chosenSet];
    // The counters get one entry per bullet point of this weapon, replacing whatever length the
    // previous part had left.
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      loaded[slot].assign(bullets, 0);
      reload[slot].assign(bullets, 0);
    }
    int64_t n = static_cast<int64_t>(parts->useNum_) * data->GetSpeck(PartsData::SPECK_SHOT);
    // Without a slot or bullet point nothing would lower n, and the loop would never end.
    if (!slots.empty() && bullets > 0) {
      while (n > 0) {
        // Shots are dealt out one at a time across slots and bullet points. Six shots on 2 slots
        // with 2 points each give {2, 2} in the first slot and {1, 1} in the second.
        for (size_t slot = 0; slot < slots.size() && n > 0; ++slot) {
          for (size_t b = 0; b < bullets && n > 0; ++b) {
            ++loaded[slot][b];
            --n;
          }
        }
      }
    }
  }
  return chosenType;
}

std::optional<std::array<int32_t, 2>> Fighter::GetShapePoint(const std::shared_ptr<Parts>& parts) const {
  for (size_t type = 0; type < shapeParts_.size(); ++type) {
    const auto& sets = shapeParts_[type];
    for (size_t s = 0; s < sets.size(); ++s) {
      // The first slot stands for the whole set. A null part matches the first empty set.
      if (!sets[s].empty() && sets[s][0] == parts) {
        return std::array<int32_t, 2>{static_cast<int32_t>(type), static_cast<int32_t>(s)};
      }
    }
  }
  return std::nullopt;
}

// --- transforms -------------------------------------------------------------------

std::array<int32_t, 2> Fighter::GetCoordOffset(const ShapePattern* pattern, int32_t coordType, float scale,
                                               bool flip) {
  // Finds the shift that brings the reference point of the coordinate type to the drawing origin.
  // An unknown type or a null pattern means no shift.
  int32_t ax = 0, ay = 0;
  if (pattern) {
    const auto rr = RectOf(pattern->renderRect_);
    const bool unsetPilot = pattern->pilotX_ == MAX;
    switch (coordType) {
      case COORDTYPE_FLY:
        // The point 5 inside the left edge becomes the origin: with the edge at -40 the shift is
        // 35.
        ax = -rr[0] - 5;
        ay = -pattern->center_;
        break;
      case COORDTYPE_CENTER:
        // A rectangle from -40 with width 100 has its middle at 10, so the shift is -10. Only the
        // flight and invert patterns are centred in height as well; the others keep y.
        ax = -rr[0] - rr[2] / 2;
        ay = pattern->type_ == ShapePattern::TYPE_FLIGHT || pattern->type_ == ShapePattern::TYPE_INVERT
                 ? -(rr[1] + rr[3] / 2)
                 : 0;
        break;
      case COORDTYPE_TOKEN:
        ax = -rr[0] - rr[2] / 2;
        ay = -pattern->center_;
        break;
      case COORDTYPE_PILOT:
        // Without a pilot position the face position stands in. Here y stays 0, while the face
        // type below shifts both axes.
        ax = -(unsetPilot ? pattern->face_[0] : pattern->pilotX_);
        break;
      case COORDTYPE_FACE:
        ax = -(unsetPilot ? pattern->face_[0] : pattern->pilotX_);
        ay = -(unsetPilot ? pattern->face_[1] : pattern->pilotY_);
        break;
      default:
        break;
    }
  }
  // The shift goes through the same mirrored scale as the points that are later drawn with it, but
  // without rotation.
  const auto p = Trans(0, 0, OffsetScaleX(pattern, scale, flip), scale, 0, F(ax), F(ay));
  return {I(p[0]), I(p[1])};
}

std::array<int32_t, 2> Fighter::GetCoordOffset() {
  const auto pattern = GetShapePattern();
  // Also refreshes coordOffset_, which is why this overload is not const. The scale is stored in
  // percent, so 100 becomes 1.0.
  coordOffset_ = GetCoordOffset(pattern.get(), coordType_, F(scale_) / 100.0f, flip_);
  return coordOffset_;
}

std::array<int32_t, 4> Fighter::TransformRect(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip, const std::array<int32_t, 4>& src) {
  if (!pattern) return {};
  const auto o = GetCoordOffset(pattern, coordType, scale, flip);
  const float sx = OffsetScaleX(pattern, scale, flip);
  const int32_t x = src[0], y = src[1], w = src[2], h = src[3];
  const std::array<std::array<int32_t, 2>, 4> corners = {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Rotation and mirroring change which corner is leftmost or topmost, so all four are transformed
  // and the enclosing upright box is taken. For a turned shape this box is larger than the shape
  // itself.
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto p = Trans(F(o[0]), F(o[1]), sx, scale, renderRotate, F(corners[i][0]), F(corners[i][1]));
    const int32_t px = I(p[0]), py = I(p[1]);
    // The first corner sets the bounds; starting from 0 would stretch the box to the origin even
    // when the shape lies away from it.
    if (i == 0) {
      minX = maxX = px;
      minY = maxY = py;
    } else {
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

std::array<int32_t, 4> Fighter::TransformRect(const std::array<int32_t, 4>& src) const {
  const auto pattern = GetShapePattern();
  return TransformRect(pattern.get(), coordType_, F(scale_) / 100.0f, GetRenderRotate(), flip_, src);
}

std::array<int32_t, 4> Fighter::GetRenderRect(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip) {
  if (!pattern) return {};
  return TransformRect(pattern, coordType, scale, renderRotate, flip, RectOf(pattern->renderRect_));
}

std::array<int32_t, 4> Fighter::GetRenderRect(int32_t scale) {
  const auto pattern = GetShapePattern();
  // Uses the percent passed in and not the unit's own scale, and leaves the result in renderRect_.
  renderRect_ = GetRenderRect(pattern.get(), coordType_, F(scale) / 100.0f, GetRenderRotate(), flip_);
  return renderRect_;
}

std::array<int32_t, 4> Fighter::GetDomainRect() {
  const auto pattern = GetShapePattern();
  domainRect_ = pattern ? TransformRect(pattern.get(), coordType_, F(scale_) / 100.0f, GetRenderRotate(), flip_,
                                        RectOf(pattern->domainRect_))
                        : std::array<int32_t, 4>{};
  return domainRect_;
}

// Returns the hit outline relative to the unit, without its map position, as edges of {x1, y1, x2,
// y2, normal x, normal y}. The pointer leads into the unit's own cache, and its contents change
// with the next rebuild.
const Fighter::Outline* Fighter::GetDomain() {
  const auto pattern = GetShapePattern();
  if (!pattern) return nullptr;
  const float s = F(scale_) / 100.0f;
  const float sx = flip_ ? -s : s;
  // The pattern's flip mirrors y here, and the angle includes the pattern's rotation. This differs
  // from OffsetScaleX, where that flip mirrors x.
  const float sy = pattern->flip_ ? -s : s;
  const float r = GetPartsRenderRotate();
  const auto o = GetCoordOffset();
  const std::array<float, 5> info = {sx, sy, r, F(o[0]), F(o[1])};
  const size_t edges = pattern->domain_ ? pattern->domain_->size() : 0;
  // The outline is reused while scales, angle, offset and edge count are unchanged. Position is
  // not part of the key, so a unit that merely moves rebuilds nothing.
  if (domainCacheInfo_ && *domainCacheInfo_ == info && domainCache_.size() == edges) return &domainCache_;
  domainCacheInfo_ = info;
  domainCache_.assign(edges, {});
  for (size_t i = 0; i < edges; ++i) {
    const auto& e = (*pattern->domain_)[i];
    // Offset and points both carry the factor 100, and the division below removes it again.
    // Changing it for one of them alone would move the outline.
    const auto p1 = Trans(F(o[0] * 100), F(o[1] * 100), sx, sy, r, F(I(e[0]) * 100), F(I(e[1]) * 100));
    const auto p2 = Trans(F(o[0] * 100), F(o[1] * 100), sx, sy, r, F(I(e[2]) * 100), F(I(e[3]) * 100));
    auto& c = domainCache_[i];
    c[0] = p1[0] / 100.0f;
    c[1] = p1[1] / 100.0f;
    c[2] = p2[0] / 100.0f;
    c[3] = p2[1] / 100.0f;
    const float dx = c[2] - c[0], dy = c[3] - c[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    // An edge without length has no direction: its normal stays 0.
    c[4] = len > 0 ? dy / len : 0;
    c[5] = len > 0 ? -dx / len : 0;
  }
  return &domainCache_;
}

// Gives a point of the shape in drawing coordinates relative to the unit; the map position is not
// added.
std::array<int32_t, 2> Fighter::GetLocalPoint(const ShapePattern* pattern, int32_t coordType, float scale,
                                              float renderRotate, bool flip, int32_t x, int32_t y) {
  const auto o = GetCoordOffset(pattern, coordType, scale, flip);
  const auto p = Trans(F(o[0]), F(o[1]), OffsetScaleX(pattern, scale, flip), scale, renderRotate, F(x), F(y));
  return {I(p[0]), I(p[1])};
}

std::array<int32_t, 2> Fighter::GetLocalPoint(int32_t x, int32_t y) const {
  const auto pattern = GetShapePattern();
  return GetLocalPoint(pattern.get(), coordType_, F(scale_) / 100.0f, GetRenderRotate(), flip_, x, y);
}

// Finds where a shot or effect starts and returns {x, ground y, height, depth}. Type -1 takes the
// action points of a creature, other types the shape points of the model. If neither yields a
// point, the middle of the drawn body is used, so callers always get a position.
std::array<int32_t, 4> Fighter::GetShapePosition(int32_t type, int32_t set, int32_t index, const PartsData* parts,
                                                 int32_t bulletIndex) {
  const auto pattern = GetShapePattern();
  bool found = false;
  int32_t lx = 0, ly = 0, depth = 0;
  if (type == -1) {
    if (creature_ && !creature_->actionData_.IsNull() && set >= 0 && set < creature_->actionData_.Length()) {
      auto points = creature_->GetActionPoints(GetRenderFrame());
      const auto& act = creature_->actionData_[set];
      // A creature with a looping attack animation may show a frame without points; the frame
      // named in the action data is then used.
      if ((points.IsNull() || points.Length() == 0) && creature_->Check(CreatureData::FLAG_ATTACK_ANIM_LOOP) &&
          !act.IsNull() && act.Length() > CreatureData::ACTDATA_FRAME) {
        points = creature_->GetActionPoints(act[CreatureData::ACTDATA_FRAME]);
      }
      if (!points.IsNull() && points.Length() > 0) {
        // An index past the end repeats the last point: with 3 points, index 5 uses point 2.
        const auto& pt = points[std::clamp(index, 0, points.Length() - 1)];
        if (!pt.IsNull() && pt.Length() >= 3) {
          found = true;
          lx = pt[0];
          ly = pt[1];
          const int32_t z = pt[2];
          // The sign of the third number puts the effect behind or in front of the unit. A value
          // of -3 gives the back depth - 60 - 1000, and 2 gives the front depth + 40 + 1000. Zero
          // leaves the depth unset.
          if (z < 0) {
            depth = z * 200 / 10 + GetBackDepth() - 1000;
          } else if (z > 0) {
            depth = GetFrontDepth() + z * 200 / 10 + 1000;
          } else {
            depth = MAX;
          }
        }
      }
    }
  } else if (type >= 0 && type < ShapePoint::TYPE_END && pattern && pattern->points_ && set >= 0 && index >= 0) {
    const auto& groups = (*pattern->points_)[static_cast<size_t>(type)];
    if (static_cast<size_t>(set) < groups.size() && static_cast<size_t>(index) < groups[static_cast<size_t>(set)].size()) {
      const auto& point = groups[static_cast<size_t>(set)][static_cast<size_t>(index)];
      if (point) {
        const auto off = bulletIndex >= 0 ? point->GetBulletOffset(parts, bulletIndex) : point->GetOffset(parts);
        // A shape point without an offset for this part counts as not found and leads to the
        // fallback below.
        if (off[0] != MAX) {
          found = true;
          lx = off[0];
          ly = off[1];
          depth = GetDepth() + point->GetDepth(*pattern);
        }
      }
    }
  }
  if (!found) {
    auto rect = GetRenderRect();
    const bool marine = area_ == CreatureData::AREA_MARINE ||
                        (area_ == -1 && creature_ && creature_->baseArea_ == CreatureData::AREA_MARINE);
    // For marine units only the part above the origin counts. A rectangle from -60 with height 100
    // is cut to height 60, so the middle lies at -30 instead of -10.
    if (marine) rect[3] = -rect[1];
    lx = 0;
    ly = rect[1] + rect[3] / 2;
    depth = GetFrontDepth();
  }
  const auto o = GetCoordOffset();
  const float s = F(scale_) / 100.0f;
  const float sx = flip_ ? -s : s;
  const float sy = pattern && pattern->flip_ ? -s : s;
  // On the screen height reduces y, so h_ is subtracted from the ground position, while
  // subduction_ moves the point down.
  const auto p = Trans(F(o[0] + I(x_)), F(o[1] + I(y_ - h_) + subduction_), sx, sy, GetPartsRenderRotate(), F(lx),
                       F(ly));
  // The screen position is split again into ground y and height. With y_ at 200 and a point drawn
  // at 140, the result holds 200 and 60.
  return {I(p[0]), I(y_), -I(p[1] - y_), depth};
}

std::optional<std::vector<std::array<int32_t, 2>>> Fighter::GetTirePositions() {
  // No value means there are no wheels to place; a missing sprite resource further down gives an
  // empty list instead.
  if (!airplane_ || tireDownRaio_ == 0) return std::nullopt;
  const auto shape = GetShape();
  if (!shape || pattern_ < 0 || pattern_ >= ShapePattern::TYPE_END) return std::nullopt;
  const auto pattern = shape->patterns_[static_cast<size_t>(pattern_)];
  if (!pattern) return std::nullopt;
  const auto o = GetCoordOffset();
  const float s = F(scale_) / 100.0f;
  const float sx = flip_ ? -s : s;
  const float sy = pattern->flip_ ? -s : s;
  std::vector<std::array<int32_t, 2>> tyres;
  const auto seb = airplane_->GetSeb();
  if (!seb) return tyres;
  for (int32_t layer = 0; layer < seb->GetLayersNum(); ++layer) {
    const auto sp = seb->GetSprite(pattern->frame_, layer);
    if (sp.IsNull() || sp.Length() <= orvel::Seb::SP_TRANS_Y) continue;
    const int32_t tex = sp[orvel::Seb::SP_TEX_ID];
    // Layers count as tyres by their texture id, 10 to 19 inclusive.
    if (tex < 10 || tex > 19) continue;
    int32_t lx = sp[orvel::Seb::SP_TRANS_X];
    // With y mirrored, the opposite side of the sprite is used, so its width is added.
    if (sy < 0) lx += sp[orvel::Seb::SP_W];
    const int32_t height = sp[orvel::Seb::SP_H];
    const int32_t a = orvel::Graph::Easing(height, 0, 100, tireDownRaio_, 0);
    const auto p = Trans(F(o[0] + I(x_)), F(o[1] + I(y_ - h_)), sx, sy, GetRenderRotate(), F(lx),
                         F(sp[orvel::Seb::SP_TRANS_Y] + height - a));
    tyres.push_back({I(p[0]), I(p[1])});
  }
  return tyres;
}

std::optional<std::array<int32_t, 2>> Fighter::GetHeadPosition(const Airplane* plane, const ShapePattern* pattern,
                                                               int32_t coordType, float scale, float renderRotate,
                                                               bool flip) {
  if (!plane) return std::nullopt;
  int32_t x = 0, y = 0;
  const auto seb = plane->GetSeb();
  if (seb && pattern) {
    for (int32_t layer = 0; layer < seb->GetLayersNum(); ++layer) {
      const auto sp = seb->GetSprite(pattern->frame_, layer);
      // The first layer with texture id 0 is taken as the head and its centre is used. If there is
      // none, the point stays at 0, 0 and the result is the transformed shape origin.
      if (sp.IsNull() || sp.Length() <= orvel::Seb::SP_TRANS_Y || sp[orvel::Seb::SP_TEX_ID] != 0) continue;
      x = sp[orvel::Seb::SP_TRANS_X] + sp[orvel::Seb::SP_W] / 2;
      y = sp[orvel::Seb::SP_TRANS_Y] + sp[orvel::Seb::SP_H] / 2;
      break;
    }
  }
  return GetLocalPoint(pattern, coordType, scale, renderRotate, flip, x, y);
}

std::optional<std::array<int32_t, 2>> Fighter::GetHeadPosition() const {
  if (!airplane_) return std::nullopt;
  const auto pattern = GetShapePattern();
  return GetHeadPosition(airplane_.get(), pattern.get(), coordType_, F(scale_) / 100.0f, GetRenderRotate(), flip_);
}

std::array<int32_t, 2> Fighter::GetWide() const {
  // Aircraft, and units without a body, have a fixed range; only creatures bring their own.
  if (airplane_ || !creature_) return {-15, 15};
  const auto& w = creature_->wide_;
  if (w.IsNull() || w.Length() < 2) return {0, 0};
  return {w[0], w[1]};
}

int32_t Fighter::GetRenderFrame() const {
  if (!creature_) {
    const auto pattern = GetShapePattern();
    return pattern ? pattern->frame_ : frame_;
  }
  // Outside the normal state frame_ is the frame itself, unless the creature loops its animation
  // while attacking.
  if (state_ != STATE_NORMAL && !creature_->Check(CreatureData::FLAG_ATTACK_ANIM_LOOP)) return frame_;
  const int32_t speed = creature_->GetAnimationSpeed();
  // Two pictures alternate: at speed 8, counts 0 to 7 show 0, counts 8 to 15 show 1, and 16 starts
  // over. Speed 0 means no animation and must not reach the division.
  return speed == 0 ? 0 : sys::Mod(sys::Div(frame_, speed), 2);
}

// --- angles and depths --------------------------------------------------------

float Fighter::GetPartsRenderRotate() const {
  const auto pattern = GetShapePattern();
  if (!pattern) return GetRenderRotate();
  // Mirroring reverses the sense of rotation, so the pattern's angle is subtracted on a flipped
  // unit: 10 with a pattern angle of 30 gives 40, or -20 when flipped.
  return flip_ ? GetRenderRotate() - F(pattern->rotate_) : GetRenderRotate() + F(pattern->rotate_);
}

float Fighter::GetPartsRotate() const {
  const auto pattern = GetShapePattern();
  if (!pattern) return rotate_;
  return flip_ ? rotate_ - F(pattern->rotate_) : rotate_ + F(pattern->rotate_);
}

// Depth follows the ground position and not the height, with 200 depth steps per unit of y that
// leave room for parts and effects in between.
int32_t Fighter::GetDepth() const { return depthOffset_ + I(y_) * 200; }

int32_t Fighter::GetFrontDepth() const { return GetFrontDepth(100); }

int32_t Fighter::GetFrontDepth(int32_t offset) const {
  const int64_t d = GetDepth();
  // The stored front depth is used only if it lies ahead of the unit by less than 100000. At depth
  // 60000 a stored 60500 is taken, while a stored 0 is ignored and the default offset gives 60101.
  if (d < depthFront_ && depthFront_ - d < 100000) return depthFront_;
  return static_cast<int32_t>(d + 1 + offset);
}

int32_t Fighter::GetBackDepth() const {
  const int64_t d = GetDepth();
  // Mirrors the front case: at depth 60000 a stored 59500 is taken, otherwise the result is 59900.
  if (depthBack_ < d && d - depthBack_ < 100000) return depthBack_;
  return static_cast<int32_t>(d - 100);
}

}  // namespace game

// Bullet paths of the passive scene: every shot is given a path on which it
// reaches its target's outline at its impact frame when it hits, and passes
// close by without touching it when it misses, while the target weaves
// along its simulated frames. Missiles are steered by a wait, a turn and a
// steer; every other bullet flies straight and is set back along its move.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/math/OrvelMath.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::FastMath;
using orvel::OrvelMath;

// A missile's tries at an impact point and an approach, all told.
constexpr int32_t kMissileBudget = 200;
// Tries charged for one simulated flight, while drawing a point costs one. If the first point
// fits, 1 + 5 per flight leaves room for 40 flights within the budget of 200.
constexpr int32_t kFlightCost = 5;
// The attempts of a straight bullet at an impact line.
constexpr int32_t kStraightAttempts = 40;
// No steered flight of the fitting lasts longer.
constexpr int32_t kFlightFrames = 1000;

// Random(n) over at least one value: the shared generator gives its raw
// draw for 0.
int32_t RandomBelow(float n) { return Util::Random(std::max(sys::ToInt(n), 1)); }

// Frames outside the list take its first or last pose, so callers may ask for hitFrame - 1 or + 2
// freely. The list must not be empty; FollowBullet returns before any call in that case. A pose
// starts with x, y, h and rotation.
const std::array<float, 5>& Pose(const BattleForm::PassiveFrameList& frames, int32_t frame) {
  return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int32_t>(frames.size()) - 1))];
}

// Rectangles are held as left, top, width and height.
float RectRight(const std::array<float, 4>& r) { return r[0] + r[2]; }
float RectBottom(const std::array<float, 4>& r) { return r[1] + r[3]; }

// The smallest across coordinate at which the line at screen coordinate m
// crosses an edge spanning it; none when no edge does.
std::optional<float> CrossAt(const BattleForm::DomainProjection& p, float m) {
  std::optional<float> best;
  for (const auto& e : p.edges) {
    // A level edge has no single crossing with a level line, so it is skipped; its neighbours
    // share its end points and still answer for that height.
    if (e[1] == e[3] || m < std::min(e[1], e[3]) || m > std::max(e[1], e[3])) continue;
    float cx = 0, cy = 0;
    OrvelMath::GetCrossLine(e[0], e[1], e[2], e[3], 0, m, 1, m, cx, cy);
    if (std::isfinite(cx) && (!best || cx < *best)) best = cx;
  }
  return best;
}

// The impact point's offset from the target's pose into the target's entry
// of hitStruckOffset_; false (logged) when the bullet has no such entry.
bool StoreStruckOffset(Bullet& bullet, const Fighter& target, const std::array<float, 3>& point,
                       const std::array<float, 5>& pose) {
  const int32_t index = bullet.GetHitIndex(&target);
  const auto length = static_cast<int32_t>(bullet.hitStruckOffset_.size());
  if (index < 0 || index >= length) {
    orvel::Log::Println(u"hitStruckOffset_=" + orvel::JString::ValueOf(index) + u"/" +
                        orvel::JString::ValueOf(length));
    return false;
  }
  // Only the first three values are written. The fourth, which ScriptPassiveFast reads as the
  // depth, stays as it was.
  auto& offset = bullet.hitStruckOffset_[static_cast<size_t>(index)];
  offset[0] = point[0] - pose[0];
  offset[1] = point[1] - pose[1];
  offset[2] = point[2] - pose[2];
  return true;
}

// The screen line at which a straight miss passes the target: in a band
// just above or below its outline, by where the target moves next.
float MissLine(Fighter& target, const Bullet& bullet, const BattleForm::PassiveFrameList& frames, int32_t hitFrame,
               float angle, const std::array<float, 4>& rect, int32_t action, int32_t bulletIndex, int32_t place,
               bool movable, bool cluster) {
  const auto project = [&](int32_t frame) {
    const auto& p = Pose(frames, frame);
    return BattleForm::TransformDomain(target, p[0], p[1], p[2], p[3], angle).rect;
  };
  const auto r1 = project(hitFrame - 1);
  float start = rect[1], g = rect[3];
  // The band joins the outline at impact with the one a frame earlier. With top 100 and height 40,
  // an earlier top of 90 gives a band from 90 to 140, and an earlier top of 110 gives 100 to 150.
  if (action != BattleForm::ACTION_MANEUVER) {
    if (r1[1] < rect[1]) {
      start = r1[1];
      g = RectBottom(rect) - start;
    } else if (r1[1] > rect[1]) {
      g = RectBottom(r1) - start;
    }
  } else {
    // Here the band keeps 5 clear of the outline. With top 100 and the other pose's top at 90, it
    // runs from 65 to 95. Shots from the sky and those with an even index look at the frame
    // before, the rest at the frame after, so one burst can pass on both sides.
    const bool fromSky = bullet.from_ && bullet.from_->GetArea() == FieldUnit::AREA_SKY;
    const auto r = fromSky || bulletIndex % 2 == 0 ? r1 : project(hitFrame + 1);
    if (r[1] < rect[1]) {
      start = r[1] - 25;
      g = rect[1] - r[1] + 20;
    } else if (r[1] > rect[1]) {
      start = RectBottom(rect) + 5;
      g = RectBottom(r) - RectBottom(rect) + 20;
    }
  }
  g = std::max(g, 0.0f);
  if (movable && !cluster &&
      (action == BattleForm::ACTION_PARALLEL || action == BattleForm::ACTION_PARALLEL2 ||
       action == BattleForm::ACTION_ADVANCE || action == BattleForm::ACTION_ADVANCE_LONG)) {
    // Drops the upper third of the band, widened by 5: a height of 40 gives 45 / 3 = 15, leaving
    // 30. Even a height of 0 leaves 5 - 1 = 4, so the draw below is never asked for 0 values,
    // which would give the generator's raw draw.
    const auto down = static_cast<float>(sys::ToInt(g + 5) / 3);
    start += down;
    g = g + 5 - down;
    if (g > 1) return start + static_cast<float>(Util::Random(sys::ToInt(g)));
  }
  // The place is a percentage of the band, shifted by about ten points either way: place 50 in a
  // band 40 high falls roughly 16 to 24 below its start. A cluster shot is scattered by about 50
  // more units.
  float m = start + g * static_cast<float>(place + Util::Random(20) - 10) / 100;
  if (cluster) m += static_cast<float>(Util::Random(100) - 50);
  return m;
}

}  // namespace

BattleForm::DomainProjection BattleForm::TransformDomain(Fighter& fighter, float x, float y, float h, float rotate,
                                                         float transformAngle) {
  // GetDomain answers for the fighter's current pose, so the wanted pose is set on the fighter
  // itself and put back at the end. Any new return in between must restore it as well, or the
  // fighter would stay at a simulated place.
  const std::array<float, 4> saved = {fighter.x_, fighter.y_, fighter.h_, fighter.rotate_};
  fighter.x_ = x;
  fighter.y_ = y;
  fighter.h_ = h;
  fighter.rotate_ = rotate;
  DomainProjection out;
  const float c = FastMath::Cos(transformAngle), s = FastMath::Sin(transformAngle);
  if (const auto* outline = fighter.GetDomain()) {
    out.edges.reserve(outline->size());
    for (const auto& e : *outline) {
      std::array<float, 6> p{};
      for (size_t k = 0; k < 4; k += 2) {
        // Screen coordinates grow downwards, so height is subtracted. The y of the pose does not
        // enter the projection.
        const float px = e[k] + x, py = e[k + 1] - h;
        p[k] = px * c - py * s;
        p[k + 1] = px * s + py * c;
      }
      // The last two values of an edge are a direction, so they are turned but not moved.
      p[4] = e[4] * c - e[5] * s;
      p[5] = e[4] * s + e[5] * c;
      out.edges.push_back(p);
    }
  }
  if (!out.edges.empty()) {
    float l = std::numeric_limits<float>::max(), t = l, r = -l, b = -l;
    for (const auto& e : out.edges) {
      for (size_t k = 0; k < 4; k += 2) {
        l = std::min(l, e[k]);
        r = std::max(r, e[k]);
        t = std::min(t, e[k + 1]);
        b = std::max(b, e[k + 1]);
      }
    }
    out.rect = {l, t, r - l, b - t};
  }
  fighter.x_ = saved[0];
  fighter.y_ = saved[1];
  fighter.h_ = saved[2];
  fighter.rotate_ = saved[3];
  return out;
}

// Returns false when no path can be fitted: a hit frame outside the simulated ones, a missile
// budget used up, no edge crossed, no struck entry, or an exception. The bullet is not rolled back
// then; its state, view and hit frame have already changed.
bool BattleForm::FollowBullet(const PassiveAction& passive, Fighter& target, Bullet& bullet, int32_t bulletIndex,
                              int32_t bulletNum, int32_t hitFrame, const PassiveFrameList& frameList) {
  // Tells the log line in the catch block how far the fitting had come.
  int32_t step = 1;
  try {
    // The follow state keeps the speed the scene gave the shot.
    const float speed = bullet.speed_, speedMax = bullet.speedMax_;
    bullet.hitFrame_ = hitFrame;
    bullet.view_ = GetSuitableView(passive.unit_, false);
    bullet.ChangeState(Bullet::STATE_FOLLOW);
    bullet.speed_ = speed;
    bullet.speedMax_ = speedMax;
    if (frameList.empty() || hitFrame < 0 || hitFrame >= static_cast<int32_t>(frameList.size())) {
      return false;
    }
    const auto& pose = frameList[static_cast<size_t>(hitFrame)];
    const bool hit = bullet.IsHit(&target);
    const bool sky = passive.group_ && passive.group_->area_ == FieldUnit::AREA_SKY;
    const int32_t action = passive.group_ ? passive.group_->action_ : -1;
    std::array<float, 3> point{};
    if (bullet.GetTraject() == BulletData::TRAJECT_MISSILE) {
      step = 3;
      const auto proj = TransformDomain(target, pose[0], pose[1], pose[2], pose[3], 0);
      const size_t n = proj.edges.size();
      sys::Array<orvel::PointF> polygon(static_cast<int32_t>(n));
      for (size_t i = 0; i < n; ++i) {
        float px = proj.edges[i][0], py = proj.edges[i][1];
        if (!hit) {
          // Widens the outline for a miss: each corner moves by ten times the mean direction of
          // its own edge and the one before, the first corner pairing with the last edge.
          // Directions (0,-1) and (1,0) shift it by (5,-5).
          const auto& prev = proj.edges[(i + n - 1) % n];
          px += 10 * (proj.edges[i][4] + prev[4]) / 2;
          py += 10 * (proj.edges[i][5] + prev[5]) / 2;
        }
        polygon[static_cast<int32_t>(i)] = orvel::PointF(px, py, 0);
      }
      step = 4;
      // The missile first swings aside by 40 to 50 degrees against a sky group, otherwise by 50 to
      // 60. The sign of o also decides below whether a miss passes above or under the target.
      int32_t o = sky ? -40 - Util::Random(11) : Util::Random(11) - 60;
      if (sys::ToInt(Util::AdjustAngle(bullet.rotate_)) >= 181) o = -o;
      const int32_t turn = sys::ToInt(bullet.rotate_ + static_cast<float>(o));
      // Ten degrees a frame, rounded up: a turn of 45 gives 54 / 10, so 5 frames.
      const int32_t turnTime =
          sys::ToInt((OrvelMath::GetDifferenceAngle(bullet.rotate_, static_cast<float>(turn)) + 9) / 10);
      step = 5;
      int32_t tries = 0;
      float a = 0, b = 0;
      const auto& r = proj.rect;
      std::array<float, 4> span = r;
      if (!hit) {
        // A miss must also allow for the target's movement, so a second pose, one frame before or
        // two after the impact, helps to set the area for the draw. Pose clamps both at the ends
        // of the list.
        const auto& other = Pose(frameList, Util::Random(2) == 0 ? hitFrame - 1 : hitFrame + 2);
        const auto r2 = TransformDomain(target, other[0], other[1], other[2], other[3], 0).rect;
        const auto& leftOne = r[0] <= r2[0] ? r : r2;
        const auto& otherOne = r[0] <= r2[0] ? r2 : r;
        const float top = std::min(r[1], r2[1]), bottom = std::max(RectBottom(r), RectBottom(r2));
        span = {leftOne[0], top, RectRight(otherOne) - leftOne[0], bottom - top};
      }
      // Draws points until one fits: inside the outline for a hit, outside the widened one for a
      // miss. With o below 0 and the span's top at 100, a miss is drawn from 70 up to just under
      // 100.
      for (;;) {
        if (tries++ >= kMissileBudget) return false;
        if (hit) {
          a = static_cast<float>(sys::ToInt(r[0] + static_cast<float>(RandomBelow(r[2]))));
          b = static_cast<float>(sys::ToInt(r[1] + static_cast<float>(RandomBelow(r[3]))));
          if (OrvelMath::IsContainPoint(polygon, a, b)) break;
        } else {
          a = static_cast<float>(sys::ToInt(span[0] - 5 + static_cast<float>(RandomBelow(span[2] + 10))));
          b = static_cast<float>(sys::ToInt(o < 0 ? span[1] - 30 + static_cast<float>(Util::Random(30))
                                                  : RectBottom(span) + static_cast<float>(Util::Random(30))));
          if (!OrvelMath::IsContainPoint(polygon, a, b)) break;
        }
      }
      step = 6;
      const auto d = detail::UnitVector(bullet.GetMoveVector());
      float distance = sky ? 200.0f : 300.0f;
      const int32_t rotZ = sys::ToInt(bullet.rotateZ_);
      const orvel::Vector3D aim(a, 0, -b);
      std::optional<int32_t> reached;
      std::array<float, 3> start{};
      // Each flight that fails starts 50 further back along the approach, as a missile with too
      // little room cannot come round to the aim. The tries spent on drawing the point count
      // against the same budget.
      while (!reached) {
        if (tries >= kMissileBudget) return false;
        tries += kFlightCost;
        // The flight is tried on a copy, so the bullet keeps its position and script until a
        // fitting start is known.
        Bullet copy(bullet);
        copy.ClearScript();
        start = {a - d[0] * distance, bullet.y_, -b - d[2] * distance};
        copy.x_ = start[0];
        copy.y_ = start[1];
        copy.h_ = copy.baseH_ = start[2];
        copy.AddScriptRotate(turn, rotZ, turnTime);
        copy.AddScriptRotate(nullptr, sys::ToInt(a), sys::ToInt(pose[1]), sys::ToInt(-b), 40);
        // Starting below zero leaves the turn out of the count. With a turn of 5 frames, arrival
        // on the 32nd update gives 27, the frames of steering alone.
        int32_t count = -turnTime;
        for (int32_t f = 0; f < kFlightFrames; ++f) {
          const std::array<float, 3> last = {copy.x_, copy.y_, copy.h_};
          copy.Update();
          copy.x_ += copy.vx_;
          copy.y_ += copy.vy_;
          copy.h_ += copy.vh_;
          copy.baseH_ += copy.vh_;
          count += 1;
          const float before = last[1] - pose[1], after = copy.y_ - pose[1];
          // The missile has reached the target's y, or passed it within this frame. The point of
          // crossing is interpolated: -4 before and 6 after give k = 0.4. Equal values would
          // divide by zero, so they take the end of the step.
          if (after == 0 || (before < 0) != (after < 0)) {
            const float k = after == before ? 1.0f : before / (before - after);
            const orvel::Vector3D at(last[0] + (copy.x_ - last[0]) * k, 0, last[2] + (copy.h_ - last[2]) * k);
            if (OrvelMath::CheckHitPointCircle(at, aim, 5) && count != -1) reached = count;
            break;
          }
          if (copy.h_ <= 0) break;
          // A script that has run out also ends the flight, and here the distance to the aim is
          // not checked.
          if (copy.GetFirstScriptId() == -1) {
            if (count != -1) reached = count;
            break;
          }
        }
        if (!reached) distance += 50;
      }
      step = 7;
      const int32_t t = *reached;
      // What is left of the time to impact is flown straight first: for hit frame 50, with 27
      // frames of steering and 5 of turning, the wait is 18.
      const int32_t wait = hitFrame - t - turnTime;
      const auto mv = bullet.GetMoveVector();
      // Sets the bullet back by the moves it makes while waiting, so that it stands at the tested
      // start when the turn begins.
      bullet.x_ = start[0] - mv[0] * static_cast<float>(wait);
      bullet.y_ = start[1] - mv[1] * static_cast<float>(wait);
      bullet.h_ = bullet.baseH_ = start[2] - mv[2] * static_cast<float>(wait);
      bullet.ClearScript();
      bullet.AddScriptWait(wait);
      bullet.AddScriptRotate(turn, rotZ, turnTime);
      // The trial steered with 40 frames; the real script gets the count measured there, so that
      // it ends on the hit frame.
      bullet.AddScriptRotate(nullptr, sys::ToInt(a), sys::ToInt(pose[1]), sys::ToInt(-b), t);
      step = 8;
      point = {a, pose[1], -b};
      bullet.hitPoint_ = point;
      // A missile that misses stores no offset and needs no entry. The straight branch stores one
      // for misses too and fails without it.
      if (hit && !StoreStruckOffset(bullet, target, point, pose)) return false;
      return true;
    }

    step = 9;
    const auto mv = bullet.GetMoveVector();
    // Turns the view so that the shot flies along a level line. A single coordinate m then
    // describes its whole path, and CrossAt can test it against the outline.
    const float angle = 90 - OrvelMath::VecToAngle(mv[0], mv[2]);
    const auto proj = TransformDomain(target, pose[0], pose[1], pose[2], pose[3], angle);
    std::array<float, 4> rect = proj.rect;
    // Takes one unit off the top and the bottom, so that a hit does not merely graze the outline:
    // 100 to 140 becomes 101 to 139.
    rect[1] += 1;
    rect[3] -= 2;
    step = 10;
    const bool movable = target.IsMovable();
    const bool cluster = bullet.data_ && bullet.data_->Check(BulletData::FLAG_CLUSTER);
    const int32_t place = orvel::Graph::Easing(100, 0, bulletNum, bulletIndex, 0);
    // A miss crosses no edge, so its point keeps the left side of the outline as its across
    // coordinate; a hit replaces it with the crossing found.
    float across = rect[0], m = 0;
    if (hit) {
      bool found = false;
      for (int32_t k = 0; k < kStraightAttempts && !found; ++k) {
        if (movable) {
          m = rect[1] + static_cast<float>(RandomBelow(rect[3]));
        } else {
          const int32_t s = orvel::Graph::Easing(10, 40, 20, k, 0);
          // A target that cannot move is struck near the shot's own place in the burst, with a
          // spread of s percent around it. Place 100 with a shift of 4 would land at 104 percent,
          // so the clamp brings it back to the bottom edge.
          m = rect[1] + rect[3] * static_cast<float>(place + Util::Random(s) - s / 2) / 100;
          m = std::clamp(m, rect[1], RectBottom(rect));
        }
        if (const auto cross = CrossAt(proj, m)) {
          across = *cross;
          found = true;
        }
      }
      if (!found) return false;
    } else {
      m = MissLine(target, bullet, frameList, hitFrame, angle, rect, action, bulletIndex, place, movable, cluster);
    }
    step = 11;
    float y = pose[1];
    // A miss also passes beside the target in y, on the side it is moving away from. The first
    // change of y within three frames tells the direction: with low -10 and high 12, a target
    // moving to greater y is passed at 10 to 12 below its own y.
    if (!hit && action != ACTION_MANEUVER) {
      const auto wide = target.GetWide();
      const int32_t low = wide[0], high = wide[1];
      float next = pose[1];
      for (int32_t i = 1; i <= 3; ++i) {
        const int32_t f = hitFrame + i;
        if (f >= static_cast<int32_t>(frameList.size())) break;
        if (frameList[static_cast<size_t>(f)][1] != pose[1]) {
          next = frameList[static_cast<size_t>(f)][1];
          break;
        }
      }
      bool highSide = false;
      if (next > pose[1]) {
        highSide = low == 0;
      } else if (next < pose[1]) {
        highSide = true;
      } else {
        highSide = low == 0 || Util::Random(2) == 0;
      }
      // A side whose width is 0 gives way to the other, and with both at 0 the shot keeps the
      // target's y.
      if (low != 0 || high != 0) {
        if (highSide && high != 0) {
          y += static_cast<float>(high + Util::Random(3));
        } else {
          y += static_cast<float>(low - Util::Random(3));
        }
      }
    }
    step = 12;
    // Turns the point back by the opposite angle and changes the sign of the vertical part, as the
    // projection counts downwards and height upwards. At angle 0 the result is (across, y, -m).
    const float c = FastMath::Cos(-angle), s = FastMath::Sin(-angle);
    point = {across * c - m * s, y, -(across * s + m * c)};
    step = 13;
    bullet.hitPoint_ = point;
    if (!StoreStruckOffset(bullet, target, point, pose)) return false;
    step = 14;
    // Starts the shot as many moves back as there are frames to the impact: a point at x 200, a
    // move of 8 and hit frame 30 give a start at -40. This holds only while the bullet keeps the
    // move vector read above.
    const auto frames = static_cast<float>(hitFrame);
    bullet.x_ = point[0] - mv[0] * frames;
    bullet.y_ = point[1] - mv[1] * frames;
    bullet.h_ = bullet.baseH_ = point[2] - mv[2] * frames;
    return true;
  } catch (const std::exception& e) {
    orvel::Log::Println(u"ERROR:" + orvel::JString::ValueOf(step) + u":" + String::FromUtf8(e.what()));
    return false;
  }
}

}  // namespace game

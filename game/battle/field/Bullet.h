#pragma once
// One projectile of a battle, fired by a weapon part or a creature action:
// where it flies from and how, the volley it belongs to, and for every
// target what its hit needs (attack power, hit power, critical power,
// technique, the hit and critical marks). Shot creates a bullet and keeps
// it in AppData::bullets_ until the battle's bullet pass removes it; the
// pass steps it (Update, then Move) and the screen draws it (Render) into
// depth list 0 of the view it flies in.
//
// Space: x across, y depth (larger is in front), h height above the ground
// at 0. Angles are degrees: rotate_ 0 points up (+h), 90 to +x; rotateZ_
// turns the heading out of the x-h plane into the depth axis.
//
// A copy (the copy constructor) takes every value of its source but the
// script, owns arrays of its own and joins no list: the passive scene uses
// copies for cluster sub-bullets, which it lists itself, and for path
// trials, which it only updates.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "game/model/GameObject.h"

namespace game {

class BulletData;
class Fighter;
class Parts;
class SkillData;

class Bullet : public GameObject {
 public:
  static constexpr int32_t STATE_SHOT = 0;
  static constexpr int32_t STATE_FOLLOW = 1;
  static constexpr int32_t STATE_FOLLOW_READY = 2;
  static constexpr int32_t STATE_EXPLODE = 3;
  static constexpr int32_t STATE_LOST = 4;
  static constexpr int32_t BAD_ENCHANT_KINDS = 10;
  // A shot leaves its shooter for the follow-ready state after this many
  // steps at the latest.
  static constexpr int32_t SHOT_FRAME_MAX = 80;

  // Script commands: cell 0 of a script row.
  static constexpr int32_t SCR_SPEED = 0;
  static constexpr int32_t SCR_WAIT = 1;
  static constexpr int32_t SCR_ROTATE = 2;
  static constexpr int32_t SCR_STATE = 3;
  // Never consumed: holds every entry behind it.
  static constexpr int32_t SCR_HIT = 4;

  // Hit-info types: the rows of HITINFOTABLE.
  static constexpr int32_t HITINFOTYPE_EXPLOSION = 0;
  static constexpr int32_t HITINFOTYPE_SHOCK = 1;
  static constexpr int32_t HITINFOTYPE_FIRE = 2;
  static constexpr int32_t HITINFOTYPE_HYDRO = 3;
  static constexpr int32_t HITINFOTYPE_THUNDER = 4;
  static constexpr int32_t HITINFOTYPE_EARTH = 5;
  static constexpr int32_t HITINFOTYPE_WIND = 6;
  static constexpr int32_t HITINFOTYPE_AP = 7;
  static constexpr int32_t HITINFOTYPE_BEEM = 8;
  // {hit effect id, delay in steps, hit sound}; -1 for none.
  using HitInfoRow = std::array<int32_t, 3>;
  // Row 0 the hit of the bullet's kind, row 1 an explosion beside it.
  using HitInfo = std::array<HitInfoRow, 2>;
  // Per type, one row a hit size (small, middle, large, extra large).
  static constexpr std::array<std::array<HitInfoRow, 4>, 9> HITINFOTABLE = {{
      {{{37, 0, 9}, {37, 0, 9}, {38, 0, 9}, {38, 0, 9}}},
      {{{45, 0, 14}, {46, 0, 15}, {47, 0, 16}, {47, 0, 17}}},
      {{{39, 1, 14}, {40, 0, 15}, {41, 0, 16}, {41, 0, 17}}},
      {{{42, 1, 14}, {43, 0, 15}, {44, 0, 16}, {44, 0, 17}}},
      {{{48, 1, 14}, {49, 0, 15}, {50, 0, 16}, {50, 0, 17}}},
      {{{140, 1, 14}, {141, 0, 15}, {142, 0, 16}, {142, 0, 17}}},
      {{{143, 1, 14}, {144, 0, 15}, {145, 0, 16}, {145, 0, 17}}},
      {{{210, 0, 14}, {211, 1, 15}, {212, 1, 16}, {212, 1, 17}}},
      {{{213, 0, 14}, {214, 0, 15}, {215, 0, 16}, {215, 0, 17}}},
  }};
  // A missile's picture by yaw: rows {span in degrees, frame}, walked from
  // half of row 0's span; a frame of 100 or more is drawn mirrored.
  struct QuadrantRow {
    int32_t span;
    int32_t frame;
  };
  static constexpr std::array<QuadrantRow, 8> MISSILE_QUADRANT = {{
      {55, 0},
      {35, 1},
      {50, 2},
      {35, 101},
      {55, 100},
      {20, 103},
      {70, 4},
      {20, 3},
  }};

  // One script entry: {command, run counter, parameters...} (cells a
  // command does not use stay 0) and the fighter a turn aims at.
  using ScriptRow = std::array<int32_t, 8>;
  struct ScriptEntry {
    ScriptRow row{};
    std::shared_ptr<Fighter> target;
  };

  explicit Bullet(std::shared_ptr<BulletData> data);
  Bullet(const Bullet& source);

  // Fires a bullet of the given data from (x, y, h) at depth, towards
  // rotate, and appends it to AppData::bullets_. influence holds one damage
  // percent per target.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      std::shared_ptr<Parts> parts, const sys::Array<int32_t>& cact,
                                      std::shared_ptr<BulletData> bullet, int32_t x, int32_t y, int32_t h,
                                      int32_t depth, int32_t dir, float rotate);
  // A weapon's shot, with the part's bullet.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      std::shared_ptr<Parts> parts, int32_t x, int32_t y, int32_t h, int32_t depth,
                                      int32_t dir, float rotate);
  // A creature action's shot, with the bullet of its cell 10.
  static std::shared_ptr<Bullet> Shot(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                                      const std::vector<std::shared_ptr<Fighter>>& targets,
                                      const sys::Array<int32_t>& influence, std::shared_ptr<SkillData> skill,
                                      const sys::Array<int32_t>& cact, int32_t x, int32_t y, int32_t h,
                                      int32_t depth, int32_t dir, float rotate);

  std::shared_ptr<Viewport> GetViewport() const override { return view_; }

  // --- steps (BulletUpdate.cpp) ---
  // Once per battle step, before Move: the script, the firing sound, the
  // leave of the shot (step limit or off the screen), the trajectory's
  // steering and the step's velocity. Nothing while hidden, exploding or
  // lost.
  void Update();
  // Once per battle step, after Update: the move, the trails and, for a
  // following bullet that may strike the ground, the landing (ground or
  // water effects, then STATE_LOST).
  void Move();
  // Restarts the step counter and the trails; a rocket leaving its shot
  // turns halfway back to its launch direction, and a follow state takes
  // the speed kept for it.
  void ChangeState(int32_t state);
  // shotTraject_ while leaving the shooter, followTraject_ afterwards.
  int32_t GetTraject() const { return state_ == STATE_SHOT ? shotTraject_ : followTraject_; }

  // Appended while no entry runs; an entry added by a running one goes
  // right behind it, in the order added.
  void AddScript(ScriptEntry entry);
  void AddScriptSpeed(int32_t speed, int32_t time);
  void AddScriptWait(int32_t time);
  void AddScriptRotate(int32_t rotate, int32_t rotateZ, int32_t time);
  // Turns toward the point (x, y, h) off the target's next position (an
  // absolute point without a target), by at most maxAngle a step.
  void AddScriptRotate(const std::shared_ptr<Fighter>& target, int32_t x, int32_t y, int32_t h, int32_t maxAngle,
                       int32_t time);
  void AddScriptRotate(const std::shared_ptr<Fighter>& target, int32_t x, int32_t y, int32_t h, int32_t time) {
    AddScriptRotate(target, x, y, h, 8, time);
  }
  void AddScriptState(int32_t state);
  // Also the place where running entries insert returns to the front.
  void ClearScript();
  // The head entry's row; none for an empty script.
  std::optional<ScriptRow> GetFirstScript() const;
  int32_t GetFirstScriptId() const { return script_.empty() ? -1 : script_.front().row[0]; }
  // Runs entries until one has to wait: an entry of s steps runs s + 1
  // times, the last time with its end value; an unknown command (SCR_HIT
  // among them) holds the script where it stands.
  void ExecScript();
  const std::vector<ScriptEntry>& GetScript() const { return script_; }
  // --- end of steps ---

  // --- geometry ---
  // {x, y, h} of the heading.
  std::array<float, 3> GetFrontVector() const;
  // The velocity of the next step; a falling shot also lowers its nose.
  std::array<float, 3> GetMoveVector();
  // The point offset behind the bullet along its heading; without an
  // offset the data's trail offset.
  std::array<float, 3> GetLocusPosition() const;
  std::array<float, 3> GetLocusPosition(float offset) const;
  // {drawn angle, yaw}; {0, 0} for a bullet drawn unturned.
  std::array<float, 2> GetRenderRotate() const;
  // The shake of the bullet's hit: its size, one more for an explosion.
  int32_t GetShakeScale() const;
  // --- end of geometry ---

  // --- hit queries ---
  // Targets are compared by id_, so a copy of a target counts as it.
  int32_t GetHitIndex(const Fighter* target) const;
  int32_t GetHitIndex(const std::shared_ptr<Fighter>& target) const { return GetHitIndex(target.get()); }
  bool IsTarget(const Fighter* target) const { return GetHitIndex(target) != -1; }
  bool IsTarget(const std::shared_ptr<Fighter>& target) const { return IsTarget(target.get()); }
  bool IsHit(const Fighter* target) const;
  bool IsHit(const std::shared_ptr<Fighter>& target) const { return IsHit(target.get()); }
  bool IsCriticalHit(const Fighter* target) const;
  bool IsCriticalHit(const std::shared_ptr<Fighter>& target) const { return IsCriticalHit(target.get()); }
  // The hit effects on the target: the kind's row, one size smaller where
  // the target's affinity to the attribute is 0 or 1 (an explosion never
  // shrinks), and the explosion of an exploding bullet beside it.
  HitInfo GetHitInfo(const Fighter* target) const;
  HitInfo GetHitInfo(const std::shared_ptr<Fighter>& target) const { return GetHitInfo(target.get()); }
  // The data's struck shock, half again for a critical hit.
  int32_t GetStruckShock(bool critical) const;
  // The flash colour of a struck target (a Graphics colour value).
  int32_t GetAttributeColor() const;
  // The weapon part's category; -1 without a part.
  int32_t GetArmsCategory() const;
  // --- end of hit queries ---

  // --- drawing (BulletRender.cpp) ---
  // Queues the bullet (and its exhaust) into depth list 0 at the offset;
  // nothing while hidden, exploding or lost, or too far to be seen in a
  // perspective view.
  void Render(int32_t ofsX, int32_t ofsY);
  // --- end of drawing ---

  std::shared_ptr<Viewport> view_;
  std::shared_ptr<BulletData> data_;
  std::shared_ptr<Parts> parts_;
  std::shared_ptr<SkillData> skill_;
  sys::Array<int32_t> cact_;
  float vx_ = 0;
  float vy_ = 0;
  float vh_ = 0;
  // The drawn depth is depth_ + 200 y.
  int32_t depth_ = 0;
  int32_t frame_ = 0;
  // Degrees; 0 points up, 90 to +x.
  float rotate_ = 0;
  float rotateZ_ = 0;
  float rotateFirst_ = 0;
  float speed_ = 0;
  float speedMax_ = 0;
  float speesMaxOrg_ = 0;
  float shotSpeed_ = 0;
  std::shared_ptr<Fighter> from_;
  std::shared_ptr<Fighter> target_;
  // Index i of every per-target array is targets_[i].
  std::vector<std::shared_ptr<Fighter>> targets_;
  std::array<float, 3> advanceVector_{};
  // The last points of the trail and of the attribute trail; none until a
  // move starts them and after every change of state.
  std::optional<std::array<float, 3>> locus_;
  std::optional<std::array<float, 3>> attrLocus_;
  int32_t shotDirection_ = 0;
  std::array<float, 3> shooterVector_{};
  std::array<float, 3> targetVector_{};
  int32_t shotTraject_ = 0;
  int32_t followTraject_ = 0;
  int32_t attribute_ = 0;
  // Chance of each bad enchantment kind.
  sys::Array<int32_t> badEnchantRatio_ = sys::Array<int32_t>(BAD_ENCHANT_KINDS);
  int32_t homingPower_ = 0;
  int32_t armsBonus_ = 0;
  int32_t shotShapePoint_ = 0;
  int32_t shotSet_ = 0;
  int32_t shotCount_ = 0;
  int32_t shotBullet_ = 0;
  int32_t shotFrame_ = 0;
  // -1 unless fully automatic.
  int32_t fullautoInterval_ = -1;
  int32_t thrustDelay_ = 0;
  int32_t shotSe_ = -1;
  int32_t shotSeWait_ = -1;
  bool isPlayedShotSe_ = false;
  int32_t state_ = STATE_SHOT;
  std::vector<bool> hit_;
  std::array<float, 3> hitPoint_{};
  int32_t hitFrame_ = 0;
  std::vector<int32_t> hitPower_;
  // Per target {x, y, h, depth}: the impact offset from the target made
  // by the path fitting, or in the short form the screen position with
  // its depth.
  std::vector<std::array<float, 4>> hitStruckOffset_;
  std::array<float, 3> shockVector_{};
  std::vector<int32_t> damage_;
  std::vector<int32_t> criticalPower_;
  std::vector<bool> critical_;
  std::vector<int32_t> attackTechnique_;
  sys::Array<int32_t> influence_;
  bool collisionLand_ = true;
  // The weave of a homing shot: phase, its first value, the phase step per
  // frame and the amplitude.
  float homingAngle_ = 0;
  float homingAngleFirst_ = 0;
  float homingAdd_ = 0;
  float homingScale_ = 0;

 private:
  // Copies every field; only the copy constructor uses it.
  Bullet& operator=(const Bullet&) = default;
  void turnToward(ScriptEntry& entry);
  void trail(std::optional<std::array<float, 3>>& point, int32_t interval, float offset, int32_t effectId,
             int32_t bias);
  void land();
  // The attribute trail's effect id; -1 when the bullet has none.
  int32_t attrEffectId() const;

  std::vector<ScriptEntry> script_;
  int32_t insertScriptIndex_ = 0;
};

using BulletPtr = std::shared_ptr<Bullet>;

}  // namespace game

#pragma once
// The choreography of an action scene: commands (ScriptObject) in lanes, lanes
// in groups (ScriptGroup). The battle screen's executor (BattleForm::Script)
// runs the groups one after another, the lanes of a group side by side and
// the commands of a lane one after another; a running command may append
// commands to its own lane.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class BattleTarget;
class Effect;
class Fighter;
class FieldUnit;
class ItemData;
class Parts;
class SkillData;
class Viewport;

class ScriptObject {
 public:
  // The commands.
  static constexpr int32_t SCR_SPEED = 0;
  static constexpr int32_t SCR_ROTATE = 1;
  static constexpr int32_t SCR_WAIT = 2;
  static constexpr int32_t SCR_USE_PARTS = 3;
  static constexpr int32_t SCR_USE_SKILL = 4;
  static constexpr int32_t SCR_USE_CACT = 5;
  static constexpr int32_t SCR_PASSIVE = 6;
  static constexpr int32_t SCR_PASSIVE_FAST = 7;
  static constexpr int32_t SCR_CAMERA_AT = 8;
  static constexpr int32_t SCR_CAMERA_FOLLOW = 9;
  static constexpr int32_t SCR_CAMERA_FOLLOW_BULLET = 10;
  static constexpr int32_t SCR_VIEW_CHANGE = 11;
  static constexpr int32_t SCR_BATTLE_END = 12;
  static constexpr int32_t SCR_DIVE = 13;
  static constexpr int32_t SCR_SURGE = 14;
  static constexpr int32_t SCR_STATE_CHANGE = 15;
  static constexpr int32_t SCR_MESSAGE = 16;
  static constexpr int32_t SCR_CLRMSG = 17;
  static constexpr int32_t SCR_MSGWAIT = 18;
  static constexpr int32_t SCR_MSGPUSH = 19;
  static constexpr int32_t SCR_PASSIVE_MSG = 20;
  static constexpr int32_t SCR_SKILL = 21;
  static constexpr int32_t SCR_EFFECT = 22;
  static constexpr int32_t SCR_ACTION_INFO = 23;
  static constexpr int32_t SCR_AFTER_ENCHANT = 24;
  static constexpr int32_t SCR_SET_DIRECTION = 25;
  static constexpr int32_t SCR_USE_AURA = 26;
  static constexpr int32_t SCR_FUKIDASHI = 27;
  static constexpr int32_t SCR_SE = 28;
  static constexpr int32_t SCR_STATUS_BOX = 29;
  static constexpr int32_t SCR_CASKET_WAIT = 30;

  // The object arguments of a command, by role; roles a command does not use
  // stay empty.
  struct Objects {
    // The camera of SCR_CAMERA_AT, SCR_CAMERA_FOLLOW, SCR_CAMERA_FOLLOW_BULLET.
    std::shared_ptr<Viewport> view;
    // The weapon fired, announced or recorded (the action record's arms).
    std::shared_ptr<Parts> parts;
    // The skill used or announced, the action record's skill in use, and
    // SCR_EFFECT's argument.
    std::shared_ptr<SkillData> skill;
    std::shared_ptr<ItemData> item;
    // The creature action index of SCR_USE_SKILL and SCR_USE_CACT.
    std::optional<int32_t> cactNo;
    // The action record's creature action row.
    sys::Array<int32_t> cact;
    // SCR_SKILL's target unit and target set.
    std::shared_ptr<FieldUnit> target;
    std::shared_ptr<BattleTarget> battleTarget;
    // The fighter of SCR_STATE_CHANGE and SCR_SET_DIRECTION; the action
    // record's target fighter.
    std::shared_ptr<Fighter> fighter;
    // SCR_MESSAGE's text, shown as it stands.
    sys::String text;
    // The effect SCR_EFFECT made, once made.
    std::shared_ptr<game::Effect> effect;
  };

  // length_ -1, everything else zero or empty.
  ScriptObject() = default;
  explicit ScriptObject(int32_t id) : id_(id) {}
  ScriptObject(int32_t id, std::shared_ptr<FieldUnit> unit) : unit_(std::move(unit)), id_(id) {}

  // The unit the command acts on, or none.
  std::shared_ptr<FieldUnit> unit_;
  int32_t id_ = 0;
  // Executor passes for which the command has held its lane.
  int32_t frame_ = 0;
  // Frames of a timed command; -1 none.
  int32_t length_ = -1;
  // The integer arguments (for some commands also run-time state); empty
  // for a command without them.
  std::vector<int32_t> values_;
  Objects objects_;
  // The unit's fighter x, y, h, speed and rotation when the command started.
  float beginX_ = 0;
  float beginY_ = 0;
  float beginH_ = 0;
  float beginSpeed_ = 0;
  float beginRotate_ = 0;

  // The timed end rule: a timed command ends in the step whose frame_
  // reaches its length_ (at once for length -1).
  bool TimeUp() const { return frame_ >= length_; }
  // values_[i], 0 when the command has no such value.
  int32_t Value(size_t i) const { return i < values_.size() ? values_[i] : 0; }

  // --- builders: each returns a command; none touches a queue ---
  static ScriptObject Speed(std::shared_ptr<FieldUnit> unit, int32_t speed, int32_t time);
  static ScriptObject Rotate(std::shared_ptr<FieldUnit> unit, int32_t rotate, int32_t time);
  static ScriptObject Wait(int32_t time);
  static ScriptObject UseParts(std::shared_ptr<FieldUnit> unit, std::shared_ptr<Parts> parts) {
    return UseParts(std::move(unit), std::move(parts), 0);
  }
  static ScriptObject UseParts(std::shared_ptr<FieldUnit> unit, std::shared_ptr<Parts> parts, int32_t skip);
  static ScriptObject UseSkill(std::shared_ptr<FieldUnit> unit, std::shared_ptr<SkillData> skill,
                               std::shared_ptr<Parts> parts, int32_t cactNo, int32_t skip,
                               std::shared_ptr<ItemData> item);
  static ScriptObject UseCreatureAction(std::shared_ptr<FieldUnit> unit, int32_t index) {
    return UseCreatureAction(std::move(unit), index, 0);
  }
  static ScriptObject UseCreatureAction(std::shared_ptr<FieldUnit> unit, int32_t index, int32_t skip);
  // -1 expands into a view change and a scene per passive group.
  static ScriptObject Passive(int32_t passiveGroupIndex);
  static ScriptObject PassiveFast();
  static ScriptObject CameraAt(std::shared_ptr<Viewport> view, std::shared_ptr<FieldUnit> unit, int32_t x, int32_t y,
                               int32_t h, int32_t time, int32_t edging);
  static ScriptObject CameraFollow(std::shared_ptr<Viewport> view, std::shared_ptr<FieldUnit> unit, int32_t x,
                                   int32_t y, int32_t h) {
    return CameraFollow(std::move(view), std::move(unit), x, y, h, 0, 1, 1);
  }
  static ScriptObject CameraFollow(std::shared_ptr<Viewport> view, std::shared_ptr<FieldUnit> unit, int32_t x,
                                   int32_t y, int32_t h, int32_t time, int32_t beginDiv, int32_t endDiv);
  static ScriptObject CameraFollowBullet(std::shared_ptr<Viewport> view);
  static ScriptObject ViewChange(int32_t passiveGroupIndex);
  static ScriptObject BattleEnd() { return ScriptObject(SCR_BATTLE_END); }
  static ScriptObject Dive(std::shared_ptr<FieldUnit> unit);
  static ScriptObject Surge(std::shared_ptr<FieldUnit> unit);
  static ScriptObject ChangeState(std::shared_ptr<Fighter> fighter, int32_t state) {
    return ChangeState(std::move(fighter), state, 0);
  }
  static ScriptObject ChangeState(std::shared_ptr<Fighter> fighter, int32_t state, int32_t frame);
  static ScriptObject Message(const sys::String& text) { return Message(text, 0); }
  static ScriptObject Message(const sys::String& text, int32_t anchor);
  static ScriptObject ClearMessage() { return ScriptObject(SCR_CLRMSG); }
  // -1: the command box's own wait.
  static ScriptObject MessageWait() { return MessageWait(-1); }
  static ScriptObject MessageWait(int32_t wait);
  static ScriptObject MessagePush() { return ScriptObject(SCR_MSGPUSH); }
  static ScriptObject PassiveMessage() { return ScriptObject(SCR_PASSIVE_MSG); }
  static ScriptObject Skill(std::shared_ptr<FieldUnit> from, std::shared_ptr<SkillData> skill,
                            std::shared_ptr<Parts> parts, std::shared_ptr<FieldUnit> target,
                            std::shared_ptr<BattleTarget> bt, int32_t sing, int32_t skillLevel,
                            std::shared_ptr<ItemData> item);
  static ScriptObject Effect(std::shared_ptr<FieldUnit> unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                             int32_t effectId, int32_t anchor, int32_t wait) {
    return Effect(std::move(unit), ofsX, ofsY, ofsH, effectId, anchor, wait, 0, nullptr);
  }
  static ScriptObject Effect(std::shared_ptr<FieldUnit> unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                             int32_t effectId, int32_t anchor, int32_t wait, int32_t effectFlag) {
    return Effect(std::move(unit), ofsX, ofsY, ofsH, effectId, anchor, wait, effectFlag, nullptr);
  }
  // values {ofsX, ofsY, ofsH, effectId, anchor, wait, triggered, effectFlag}.
  static ScriptObject Effect(std::shared_ptr<FieldUnit> unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                             int32_t effectId, int32_t anchor, int32_t wait, int32_t effectFlag,
                             std::shared_ptr<SkillData> arg);
  // Clears the unit's action record.
  static ScriptObject ActionInfo(std::shared_ptr<FieldUnit> from) { return ScriptObject(SCR_ACTION_INFO, std::move(from)); }
  // values {armsCategory, targetArmsCategory, timing, useAuraLevel}.
  static ScriptObject ActionInfo(std::shared_ptr<FieldUnit> from, std::shared_ptr<Parts> arms, int32_t armsCategory,
                                 sys::Array<int32_t> cact, std::shared_ptr<SkillData> useSkill, int32_t useAuraLevel,
                                 const std::shared_ptr<FieldUnit>& target, int32_t targetArmsCategory,
                                 int32_t timing);
  static ScriptObject AfterEnchant() { return ScriptObject(SCR_AFTER_ENCHANT); }
  // dir 0 right, 1 left.
  static ScriptObject SetDirection(std::shared_ptr<Fighter> fighter, int32_t dir);
  static ScriptObject UseAura(std::shared_ptr<FieldUnit> unit) { return ScriptObject(SCR_USE_AURA, std::move(unit)); }
  static ScriptObject Fukidashi(std::shared_ptr<FieldUnit> unit, int32_t fukidashiId) {
    return Fukidashi(std::move(unit), fukidashiId, -1);
  }
  // time -1 keeps the bubble's own time.
  static ScriptObject Fukidashi(std::shared_ptr<FieldUnit> unit, int32_t fukidashiId, int32_t time);
  static ScriptObject Se(std::shared_ptr<FieldUnit> unit, int32_t se);
  static ScriptObject StatusBox(std::shared_ptr<FieldUnit> unit, int32_t type);
  static ScriptObject CasketWait() { return ScriptObject(SCR_CASKET_WAIT); }
  // --- end of builders ---
};

// A lane: commands run one after another. A deque, so that a command keeps
// its place in memory while commands are appended behind it.
using ScriptLane = std::deque<ScriptObject>;

class ScriptGroup {
 public:
  ScriptGroup() = default;
  // Appends a lane at the end.
  void Add(ScriptLane scriptList) { scripts_.push_back(std::move(scriptList)); }

  std::vector<ScriptLane> scripts_;
};

}  // namespace game

// The builders of the choreography commands.

#include "game/battle/screen/ScriptObject.h"

#include "game/battle/field/FieldUnit.h"

namespace game {

namespace {

// Packs each choreography command into one value: an id, an optional unit, a list of integers and
// a length, with object operands placed in objects_ afterwards. Nothing is queued or played here.
// The integers have no names, so their position is the contract with whatever reads the command,
// and reordering a list changes its meaning. Commands given no duration here carry the length -1.
ScriptObject Make(int32_t id, std::shared_ptr<FieldUnit> unit, std::vector<int32_t> values, int32_t length) {
  ScriptObject s(id, std::move(unit));
  s.values_ = std::move(values);
  s.length_ = length;
  return s;
}

}  // namespace

// The speed is the only value; the time becomes the command's length.
ScriptObject ScriptObject::Speed(std::shared_ptr<FieldUnit> unit, int32_t speed, int32_t time) {
  return Make(SCR_SPEED, std::move(unit), {speed}, time);
}

ScriptObject ScriptObject::Rotate(std::shared_ptr<FieldUnit> unit, int32_t rotate, int32_t time) {
  return Make(SCR_ROTATE, std::move(unit), {rotate}, time);
}

// The duration sits in the length alone. MessageWait does the reverse: its wait is value 0 and its
// length stays -1.
ScriptObject ScriptObject::Wait(int32_t time) { return Make(SCR_WAIT, nullptr, {}, time); }

// Values 0 to 2 start as 0, -1 and 0 and do not come from the caller; skip is value 3. UseSkill
// and UseCreatureAction use the same layout.
ScriptObject ScriptObject::UseParts(std::shared_ptr<FieldUnit> unit, std::shared_ptr<Parts> parts, int32_t skip) {
  ScriptObject s = Make(SCR_USE_PARTS, std::move(unit), {0, -1, 0, skip}, -1);
  s.objects_.parts = std::move(parts);
  return s;
}

// The action number goes into objects_.cactNo, not into the values, which keep the four slots of
// UseParts.
ScriptObject ScriptObject::UseSkill(std::shared_ptr<FieldUnit> unit, std::shared_ptr<SkillData> skill,
                                    std::shared_ptr<Parts> parts, int32_t cactNo, int32_t skip,
                                    std::shared_ptr<ItemData> item) {
  ScriptObject s = Make(SCR_USE_SKILL, std::move(unit), {0, -1, 0, skip}, -1);
  s.objects_.skill = std::move(skill);
  s.objects_.parts = std::move(parts);
  s.objects_.cactNo = cactNo;
  s.objects_.item = std::move(item);
  return s;
}

// The index shares the cactNo field with UseSkill, so the command's id tells the two apart.
ScriptObject ScriptObject::UseCreatureAction(std::shared_ptr<FieldUnit> unit, int32_t index, int32_t skip) {
  ScriptObject s = Make(SCR_USE_CACT, std::move(unit), {0, -1, 0, skip}, -1);
  s.objects_.cactNo = index;
  return s;
}

// Refers to its group by index, so the order of the passive groups must not change between
// building and playing.
ScriptObject ScriptObject::Passive(int32_t passiveGroupIndex) {
  return Make(SCR_PASSIVE, nullptr, {passiveGroupIndex}, -1);
}

// Built without Make, so values and length keep what the constructor gives them.
ScriptObject ScriptObject::PassiveFast() { return ScriptObject(SCR_PASSIVE_FAST); }

// Value 3 is the edging here, whereas CameraFollow has beginDiv in that place; the two lists agree
// only in x, y and h.
ScriptObject ScriptObject::CameraAt(std::shared_ptr<Viewport> view, std::shared_ptr<FieldUnit> unit, int32_t x,
                                    int32_t y, int32_t h, int32_t time, int32_t edging) {
  ScriptObject s = Make(SCR_CAMERA_AT, std::move(unit), {x, y, h, edging}, time);
  s.objects_.view = std::move(view);
  return s;
}

ScriptObject ScriptObject::CameraFollow(std::shared_ptr<Viewport> view, std::shared_ptr<FieldUnit> unit, int32_t x,
                                        int32_t y, int32_t h, int32_t time, int32_t beginDiv, int32_t endDiv) {
  ScriptObject s = Make(SCR_CAMERA_FOLLOW, std::move(unit), {x, y, h, beginDiv, endDiv}, time);
  s.objects_.view = std::move(view);
  return s;
}

// Value 0 starts at zero and is not an argument; the command names no unit, only the view.
ScriptObject ScriptObject::CameraFollowBullet(std::shared_ptr<Viewport> view) {
  ScriptObject s = Make(SCR_CAMERA_FOLLOW_BULLET, nullptr, {0}, -1);
  s.objects_.view = std::move(view);
  return s;
}

// The length is fixed at 5; the caller chooses only the group.
ScriptObject ScriptObject::ViewChange(int32_t passiveGroupIndex) {
  return Make(SCR_VIEW_CHANGE, nullptr, {passiveGroupIndex}, 5);
}

// Takes no values and has a fixed length of 15, as Surge does.
ScriptObject ScriptObject::Dive(std::shared_ptr<FieldUnit> unit) { return Make(SCR_DIVE, std::move(unit), {}, 15); }

ScriptObject ScriptObject::Surge(std::shared_ptr<FieldUnit> unit) { return Make(SCR_SURGE, std::move(unit), {}, 15); }

// The fighter travels in objects_ and the command's unit stays null, so a reader must not look for
// the unit here. SetDirection is built the same way.
ScriptObject ScriptObject::ChangeState(std::shared_ptr<Fighter> fighter, int32_t state, int32_t frame) {
  ScriptObject s = Make(SCR_STATE_CHANGE, nullptr, {state, frame}, -1);
  s.objects_.fighter = std::move(fighter);
  return s;
}

ScriptObject ScriptObject::Message(const sys::String& text, int32_t anchor) {
  ScriptObject s = Make(SCR_MESSAGE, nullptr, {anchor}, -1);
  s.objects_.text = text;
  return s;
}

ScriptObject ScriptObject::MessageWait(int32_t wait) { return Make(SCR_MSGWAIT, nullptr, {wait}, -1); }

// The user becomes the command's unit, while a single target and the whole battle target are
// stored side by side. The values are sing first, then the skill level.
ScriptObject ScriptObject::Skill(std::shared_ptr<FieldUnit> from, std::shared_ptr<SkillData> skill,
                                 std::shared_ptr<Parts> parts, std::shared_ptr<FieldUnit> target,
                                 std::shared_ptr<BattleTarget> bt, int32_t sing, int32_t skillLevel,
                                 std::shared_ptr<ItemData> item) {
  ScriptObject s = Make(SCR_SKILL, std::move(from), {sing, skillLevel}, -1);
  s.objects_.skill = std::move(skill);
  s.objects_.parts = std::move(parts);
  s.objects_.target = std::move(target);
  s.objects_.battleTarget = std::move(bt);
  s.objects_.item = std::move(item);
  return s;
}

// Value 6 is a zero between wait and effectFlag that no parameter fills, so the flag is value 7
// and not 6.
ScriptObject ScriptObject::Effect(std::shared_ptr<FieldUnit> unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                                  int32_t effectId, int32_t anchor, int32_t wait, int32_t effectFlag,
                                  std::shared_ptr<SkillData> arg) {
  ScriptObject s = Make(SCR_EFFECT, std::move(unit), {ofsX, ofsY, ofsH, effectId, anchor, wait, 0, effectFlag}, -1);
  s.objects_.skill = std::move(arg);
  return s;
}

// The values do not follow the parameter order: useAuraLevel comes before timing in the call but
// after it in the list, as value 3. Of the target only the fighter is kept, and a null target
// gives a null fighter.
ScriptObject ScriptObject::ActionInfo(std::shared_ptr<FieldUnit> from, std::shared_ptr<Parts> arms,
                                      int32_t armsCategory, sys::Array<int32_t> cact,
                                      std::shared_ptr<SkillData> useSkill, int32_t useAuraLevel,
                                      const std::shared_ptr<FieldUnit>& target, int32_t targetArmsCategory,
                                      int32_t timing) {
  ScriptObject s = Make(SCR_ACTION_INFO, std::move(from), {armsCategory, targetArmsCategory, timing, useAuraLevel}, -1);
  s.objects_.skill = std::move(useSkill);
  s.objects_.fighter = target ? target->fighter_ : nullptr;
  s.objects_.parts = std::move(arms);
  s.objects_.cact = std::move(cact);
  return s;
}

ScriptObject ScriptObject::SetDirection(std::shared_ptr<Fighter> fighter, int32_t dir) {
  ScriptObject s = Make(SCR_SET_DIRECTION, nullptr, {dir}, -1);
  s.objects_.fighter = std::move(fighter);
  return s;
}

// The time is value 1 and not the length: id 3 with time 20 gives the values 3 and 20 and the
// length -1.
ScriptObject ScriptObject::Fukidashi(std::shared_ptr<FieldUnit> unit, int32_t fukidashiId, int32_t time) {
  return Make(SCR_FUKIDASHI, std::move(unit), {fukidashiId, time}, -1);
}

ScriptObject ScriptObject::Se(std::shared_ptr<FieldUnit> unit, int32_t se) {
  return Make(SCR_SE, std::move(unit), {se}, -1);
}

ScriptObject ScriptObject::StatusBox(std::shared_ptr<FieldUnit> unit, int32_t type) {
  return Make(SCR_STATUS_BOX, std::move(unit), {type}, -1);
}

}  // namespace game

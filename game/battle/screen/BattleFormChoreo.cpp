// The action scene's executor and the commands that steer the scene: timing,
// motion, cameras, the view change, messages, small state changes and the
// end of the scene.

#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The effect-object record of a dropped casket, and its frame element.
constexpr int32_t kCasketEffect = 10;
constexpr int32_t kEffectFrame = 12;
// ScriptCasketWait holds its lane while a casket record's frame is below this: 39 still waits, 40
// lets the lane go on.
constexpr int32_t kCasketLanded = 40;

// Eases from a start value to a command's target over the command's own length, at its current
// frame. Easing takes the length before the frame, and swapping the two would still compile.
float Ease(float from, int32_t to, const ScriptObject& s, int32_t edging) {
  return orvel::Graph::Easing(from, static_cast<float>(to), static_cast<float>(s.length_),
                              static_cast<float>(s.frame_), static_cast<float>(edging));
}

// Gives a borrowed pointer, null when the command has no unit or the unit has no fighter. Callers
// must test it, since commands without a unit are allowed.
Fighter* FighterOf(const ScriptObject& s) { return s.unit_ ? s.unit_->fighter_.get() : nullptr; }

}  // namespace

// Runs one pass over the front group. Each lane steps its first command and goes straight on to
// the next while commands end, so several instant commands can run in one frame. A lane stops at
// the first command that does not end. Only a group whose lanes are all used up makes room for the
// next.
void BattleForm::Script() {
  // Every way out goes through here: scriptLane_ points into a group that may be erased or moved
  // after the pass, and a left-over end flag would cut the next pass short.
  const auto leave = [this] {
    scriptLane_ = nullptr;
    scriptPassEnd_ = false;
  };
  while (!scriptGroups_.empty()) {
    // Lanes are visited from the last to the first.
    for (size_t i = scriptGroups_.front().scripts_.size(); i-- > 0;) {
      // The lane is looked up again after every step, which may grow the
      // group or the queue; its commands keep their places.
      while (!scriptGroups_.front().scripts_[i].empty()) {
        ScriptLane& lane = scriptGroups_.front().scripts_[i];
        // Lets a running command look at what follows it in its own lane, as ScriptMessageWait
        // does.
        scriptLane_ = &lane;
        ScriptObject& s = lane.front();
        // The start values are taken when the command first runs, not when it was queued, so an
        // easing sets out from wherever the commands before it left the fighter.
        if (s.frame_ == 0) {
          if (const Fighter* f = FighterOf(s)) {
            s.beginX_ = f->x_;
            s.beginY_ = f->y_;
            s.beginH_ = f->h_;
            s.beginSpeed_ = f->speed_;
            s.beginRotate_ = f->rotate_;
          }
        }
        const bool ends = runScriptObject(s);
        // The step may have replaced the queue: nothing of it is touched.
        if (scriptPassEnd_ || scriptGroups_.empty()) return leave();
        // The frame rises only when the command stays, after its step has seen the old value. A
        // command that ends is popped and the loop tries the next one at once.
        if (!ends) {
          ++s.frame_;
          break;
        }
        // The lane is found anew because the references taken before the step may no longer hold.
        scriptGroups_.front().scripts_[i].pop_front();
      }
      auto& lanes = scriptGroups_.front().scripts_;
      // Erasing inside the loop works because it runs downwards: with lanes 0, 1 and 2, dropping
      // lane 1 moves only lane 2, which has had its turn, and the loop goes on to lane 0.
      if (lanes[i].empty()) lanes.erase(lanes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!scriptGroups_.front().scripts_.empty()) return leave();
    // The next group starts within the same pass, so no frame is lost between groups.
    scriptGroups_.erase(scriptGroups_.begin());
  }
  leave();
}

// Returns true once the command is done, which makes Script pop it and step the next one in the
// same pass; false keeps it at the front for another frame.
bool BattleForm::runScriptObject(ScriptObject& s) {
  switch (s.id_) {
    case ScriptObject::SCR_SPEED: return ScriptSpeed(s);
    case ScriptObject::SCR_ROTATE: return ScriptRotate(s);
    case ScriptObject::SCR_WAIT: return ScriptWait(s);
    case ScriptObject::SCR_USE_PARTS: return ScriptUseParts(s);
    case ScriptObject::SCR_USE_SKILL: return ScriptUseSkill(s);
    case ScriptObject::SCR_USE_CACT: return ScriptUseCreatureAction(s);
    case ScriptObject::SCR_PASSIVE: return ScriptPassive(s);
    case ScriptObject::SCR_PASSIVE_FAST: return ScriptPassiveFast(s);
    case ScriptObject::SCR_CAMERA_AT: return ScriptCameraAt(s);
    case ScriptObject::SCR_CAMERA_FOLLOW: return ScriptCameraFollow(s);
    case ScriptObject::SCR_CAMERA_FOLLOW_BULLET: return ScriptCameraFollowBullet(s);
    case ScriptObject::SCR_VIEW_CHANGE: return ScriptViewChange(s);
    case ScriptObject::SCR_BATTLE_END: return ScriptBattleEnd(s);
    case ScriptObject::SCR_DIVE: return ScriptDive(s);
    case ScriptObject::SCR_SURGE: return ScriptSurge(s);
    case ScriptObject::SCR_STATE_CHANGE: return ScriptChangeState(s);
    case ScriptObject::SCR_MESSAGE: return ScriptMessage(s);
    case ScriptObject::SCR_CLRMSG: return ScriptClearMessage(s);
    case ScriptObject::SCR_MSGWAIT: return ScriptMessageWait(s);
    case ScriptObject::SCR_MSGPUSH: return ScriptMessagePush(s);
    case ScriptObject::SCR_PASSIVE_MSG: return ScriptPassiveMessage(s);
    case ScriptObject::SCR_SKILL: return ScriptSkill(s);
    case ScriptObject::SCR_EFFECT: return ScriptEffect(s);
    case ScriptObject::SCR_ACTION_INFO: return ScriptActionInfo(s);
    case ScriptObject::SCR_AFTER_ENCHANT: return ScriptAfterEnchant(s);
    case ScriptObject::SCR_SET_DIRECTION: return ScriptSetDirection(s);
    case ScriptObject::SCR_USE_AURA: return ScriptUseAura(s);
    case ScriptObject::SCR_FUKIDASHI: return ScriptFukidashi(s);
    case ScriptObject::SCR_SE: return ScriptSe(s);
    case ScriptObject::SCR_STATUS_BOX: return ScriptStatusBox(s);
    case ScriptObject::SCR_CASKET_WAIT: return ScriptCasketWait(s);
    // No builder makes another id; such a command only counts its frames.
    default: return false;
  }
}

// Without a fighter nothing is moved, but the command still takes its full time, so the commands
// behind it keep their timing. ScriptRotate works the same way.
bool BattleForm::ScriptSpeed(ScriptObject& s) {
  if (Fighter* f = FighterOf(s)) f->speed_ = Ease(s.beginSpeed_, s.Value(0), s, 0);
  return s.TimeUp();
}

bool BattleForm::ScriptRotate(ScriptObject& s) {
  if (Fighter* f = FighterOf(s)) f->rotate_ = Ease(s.beginRotate_, s.Value(0), s, 0);
  return s.TimeUp();
}

bool BattleForm::ScriptWait(ScriptObject& s) { return s.TimeUp(); }

// Moves the camera to the point in values 0 to 2. With a fighter these are offsets from its
// position, read again every frame, so the goal travels with a moving fighter.
bool BattleForm::ScriptCameraAt(ScriptObject& s) {
  float x = static_cast<float>(s.Value(0));
  float y = static_cast<float>(s.Value(1));
  float h = static_cast<float>(s.Value(2));
  if (const Fighter* f = FighterOf(s)) {
    x += f->x_;
    y += f->y_;
    // The height is measured from baseH_, while the start height Script recorded is h_.
    h += f->baseH_;
  }
  const int32_t edging = s.Value(3);
  const auto ease = [&s, edging](float from, float to) {
    return orvel::Graph::Easing(from, to, static_cast<float>(s.length_), static_cast<float>(s.frame_),
                                static_cast<float>(edging));
  };
  // With a fighter, the start is the fighter's position from frame 0, because Script wrote it over
  // the begin fields. Without one, the begin fields stay as the command carried them.
  if (const auto& view = s.objects_.view) view->SetCamera(ease(s.beginX_, x), ease(s.beginY_, y), ease(s.beginH_, h));
  return s.TimeUp();
}

// Hands the view a fighter to follow, at the offsets in values 0 to 2, while the follow amount
// eases from value 3 to value 4. A command without a unit passes a null fighter.
bool BattleForm::ScriptCameraFollow(ScriptObject& s) {
  if (const auto& view = s.objects_.view) {
    const int32_t follow = orvel::Graph::Easing(s.Value(3), s.Value(4), s.length_, s.frame_, 0);
    view->SetCameraFollow(s.unit_ ? s.unit_->fighter_ : nullptr, static_cast<float>(s.Value(0)),
                          static_cast<float>(s.Value(1)), static_cast<float>(s.Value(2)), follow);
  }
  return s.TimeUp();
}

// Splits its length in two: the first half only waits, then the views are rebuilt in one step and
// the second half is handed to the fade-in. With length 20, frames 0 to 9 wait, frame 10 rebuilds,
// and the fade-in gets 10 frames.
bool BattleForm::ScriptViewChange(ScriptObject& s) {
  // An action whose only target is the acting unit needs no change of view, so the command ends at
  // once.
  if (actTarget_.size() == 1 && actTarget_[0] == actUnit_) {
    viewChange_ = nullptr;
    return true;
  }
  // This points at the command inside its lane, so it must be null again before the command
  // returns true and Script pops it.
  if (s.frame_ == 0) viewChange_ = &s;
  if (s.frame_ < s.length_ / 2) return false;
  const auto index = static_cast<size_t>(s.Value(0));
  // A negative or too large index gives no group. The views are still reset and the fade-in still
  // starts, but no units are added.
  const PassiveActionGroup* group =
      s.Value(0) >= 0 && index < passiveActionGroups_.size() ? passiveActionGroups_[index].get() : nullptr;
  ResetAllViewport();
  if (group) {
    for (const auto& unit : group->units_) AddUnit(unit, false);
  }
  UpdateViewportPosition();
  if (group) StartBattleViewport(group);
  UpdateAura();
  viewChangeFadeIn_ = true;
  viewChangeFadeInFrame_ = 0;
  viewChangeFadeInLength_ = s.length_ / 2;
  imgBuffer_.reset();
  viewChange_ = nullptr;
  return true;
}

bool BattleForm::ScriptBattleEnd(ScriptObject& s) {
  AppData& app = AppData::GetInstance();
  CommandBox& box = CommandBox::GetInstance();
  // values {1} once the battle was decided here: the command stays queued
  // and every pass ends at it, so the result is set only once and its
  // frames can run.
  if (s.Value(0) == 1) {
    scriptPassEnd_ = true;
    return false;
  }
  // Cards and defence settings belong to the finished action and are cleared for all units once,
  // on the first frame, before the result check.
  if (s.frame_ == 0) {
    for (const auto& group : groups_) {
      if (!group) continue;
      for (const auto& unit : group->unitList_) {
        if (!unit || !unit->fighter_) continue;
        unit->fighter_->card_.reset();
        unit->fighter_->defenseMode_ = Fighter::DEFENSEMODE_NORMAL;
        unit->fighter_->defenseEffectFrame_ = -1;
      }
    }
    if (CheckAndExecuteResult(false)) {
      // The result hand-over takes over.
      box.ClearMessage();
      // Marks the command for the test at the top, which then turns away each later pass before it
      // reaches the clean-up below.
      s.values_ = {1};
      scriptPassEnd_ = true;
      return false;
    }
  }
  // While this reports true the command waits. The frame moves on meanwhile, so the clearing and
  // the result check above are not repeated.
  if (CheckCrashUnit()) return false;
  // Every view is emptied, and only the first one stays visible.
  for (size_t i = 0; i < app.viewportList_.size(); ++i) {
    if (const auto& view = app.viewportList_[i]) {
      view->RemoveAllUnits();
      view->SetVisible(i == 0);
    }
  }
  app.objects_.clear();
  app.bullets_.clear();
  // A close-up may have silenced the potences; the next action hears them.
  ClearPotenceStops();
  ChangeState(STATE_IDLE);
  box.SetMode(CommandBox::MODE_MESSAGE);
  AddScriptTurnEnd();
  return true;
}

bool BattleForm::ScriptChangeState(ScriptObject& s) {
  if (const auto& f = s.objects_.fighter) {
    f->ChangeState(s.Value(0));
    // Set after the state change, so value 1 is the frame that stands whatever ChangeState did to
    // it.
    f->frame_ = s.Value(1);
  }
  return true;
}

bool BattleForm::ScriptMessage(ScriptObject& s) {
  CommandBox::GetInstance().AddScriptMessage(s.objects_.text, s.Value(0));
  return true;
}

bool BattleForm::ScriptClearMessage(ScriptObject& /*s*/) {
  CommandBox::GetInstance().AddScriptClearMessage();
  return true;
}

// Ends when the command box has worked off its own script, not after a length of its own. The
// lane's front is this command, so the entry at index 1 is the one that follows.
bool BattleForm::ScriptMessageWait(ScriptObject& s) {
  // A skill's firing brings its own wait.
  if (scriptLane_ && scriptLane_->size() >= 2 && (*scriptLane_)[1].id_ == ScriptObject::SCR_USE_SKILL) return true;
  CommandBox& box = CommandBox::GetInstance();
  if (s.frame_ == 0) {
    // The value -1 selects the form without a given time.
    if (s.Value(0) == -1) {
      box.AddScriptMessageWait();
    } else {
      box.AddScriptMessageWait(s.Value(0));
    }
  }
  return box.IsEmptyScript();
}

bool BattleForm::ScriptMessagePush(ScriptObject& s) {
  CommandBox& box = CommandBox::GetInstance();
  // Added on the first frame only; repeating it would put a new request in the box each frame, and
  // the box might never run empty.
  if (s.frame_ == 0) box.AddScriptMessagePush();
  return box.IsEmptyScript();
}

bool BattleForm::ScriptActionInfo(ScriptObject& s) {
  Fighter* f = FighterOf(s);
  if (!f) return true;
  // A command without values calls the form without arguments. Otherwise value 3 goes in ahead of
  // values 1 and 2, so the argument order is not the order of the values.
  if (s.values_.empty()) {
    f->SetActionInfo();
  } else {
    const auto& o = s.objects_;
    f->SetActionInfo(o.parts, s.Value(0), o.cact, o.skill, s.Value(3), o.fighter, s.Value(1), s.Value(2));
  }
  return true;
}

bool BattleForm::ScriptSetDirection(ScriptObject& s) {
  if (const auto& f = s.objects_.fighter) f->SetDirection(static_cast<Fighter::Direction>(s.Value(0)), true);
  return true;
}

bool BattleForm::ScriptUseAura(ScriptObject& s) {
  if (const Fighter* f = FighterOf(s); f && f->pilot_) f->pilot_->UseAura(Character::USEAURA_BATTLE);
  return true;
}

bool BattleForm::ScriptFukidashi(ScriptObject& s) {
  if (!s.unit_) return true;
  // A second value of -1 means that none was given, and the shorter form is called.
  if (s.Value(1) == -1) {
    s.unit_->SetFukidashi(s.Value(0));
  } else {
    s.unit_->SetFukidashi(s.Value(0), s.Value(1));
  }
  return true;
}

bool BattleForm::ScriptSe(ScriptObject& s) {
  AppData::GetInstance().PlaySe(s.Value(0));
  return true;
}

bool BattleForm::ScriptStatusBox(ScriptObject& s) {
  if (const auto box = s.unit_ ? s.unit_->GetStatusBox() : nullptr) box->Effect(s.Value(0), nullptr);
  return true;
}

// Scans all effect records and waits while one casket is still short of its landing frame. With no
// casket among them it ends at once.
bool BattleForm::ScriptCasketWait(ScriptObject& /*s*/) {
  for (const auto& record : AppData::GetInstance().objects_) {
    // The frame sits at index 12, so a record needs at least 13 elements before it can be read.
    if (record.IsNull() || record.Length() <= kEffectFrame) continue;
    if (record[0] == kCasketEffect && record[kEffectFrame] < kCasketLanded) return false;
  }
  return true;
}

}  // namespace game

// The command script of a room object: the queue, its builders, the run of
// one frame and the commands themselves.

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"

namespace game {

namespace {

// The y of the first distant-view layer (row 0, column y), which the pads
// stand on.
constexpr int32_t padBaseY() { return GameForm::DISTVIEW_INFO[0][GameForm::DISTVIEWINFO_Y]; }

// Where a departing helicopter flies off and where the distant objects
// leave the picture.
constexpr int32_t FLY_OFF_RIGHT_X = 260;
constexpr int32_t FLY_OFF_LEFT_X = -20;
// The right bound ends the departure of aeroplanes and the boat; the left one ends an aeroplane's
// landing run, which goes past the pad and out of the picture.
constexpr float LEAVE_RIGHT_X = 250;
constexpr float LEAVE_LEFT_X = -10;

constexpr float SCRIPT_DEGREE = 3.14159265358979323846f / 180;

// The slots after the number must start at 0: the flight commands count up from there, and
// runLanding() takes a 0 in slot 1 of an aeroplane's record as "no speed set yet".
sys::Array<int32_t> flightRecord(int32_t length, int32_t command) {
  sys::Array<int32_t> r(length);
  r[0] = command;
  return r;
}

}  // namespace

// --- the queue ---

void RoomObject::AddCommand(sys::Array<int32_t> script, std::shared_ptr<void> arg) {
  ScriptEntry entry{std::move(script), std::move(arg)};
  // Outside a running command the entry goes to the back. Inside one it goes behind the running
  // entry: with R running before X, adding A and then B gives R, A, B, X, as the index moves from
  // 1 to 2 to 3.
  if (insertScriptIndex_ == -1) {
    script_.push_back(std::move(entry));
    return;
  }
  // script_ is public and can be shortened without ClearScript(), so the index is capped to keep
  // the insertion inside the vector.
  const auto at = std::min(static_cast<size_t>(insertScriptIndex_), script_.size());
  script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  insertScriptIndex_ += 1;
}

void RoomObject::AddCommandWait(int32_t wait) { AddCommand({SCR_WAIT, wait}); }
void RoomObject::AddCommandEvent(int32_t evtId) { AddCommand({SCR_EVENT, evtId}); }
void RoomObject::AddCommandState(int32_t state) { AddCommand({SCR_STATE, state, 1}); }
void RoomObject::AddCommandRemove() { AddCommand({SCR_REMOVE}); }
void RoomObject::AddCommandFukidashi(int32_t fukidashiNo, int32_t time) {
  AddCommand({SCR_FUKIDASHI, fukidashiNo, time, 0});
}
void RoomObject::AddCommandFlagOn(int32_t bits) { AddCommand({SCR_FLAG_ON, bits}); }
void RoomObject::AddCommandFlagOff(int32_t bits) { AddCommand({SCR_FLAG_OFF, bits}); }
// The speed is kept in whole hundredths, cut toward zero: 0.5 becomes 50 and is read back as 0.5.
// Anything below 0.01 becomes 0, which Move() takes as the maximum speed.
void RoomObject::AddCommandMove(int32_t x, int32_t y, float speed) {
  AddCommand({SCR_MOVE, 0, x, y, static_cast<int32_t>(speed * 100)});
}
void RoomObject::AddCommandTakeOff() { AddCommand(flightRecord(10, SCR_TAKEOFF)); }
void RoomObject::AddCommandLanding() { AddCommand(flightRecord(10, SCR_LANDING)); }
void RoomObject::AddCommandRotate(int32_t dir) { AddCommand({SCR_ROTATE, dir}); }
void RoomObject::AddCommandDrink() { AddCommand({SCR_DRINK, 0}); }
void RoomObject::AddCommandSitAction(int32_t motion) { AddCommand({SCR_SIT_ACT, 0, motion}); }
void RoomObject::AddCommandIdle(int32_t wait) { AddCommand({SCR_IDLE, wait}); }
void RoomObject::AddCommandIdleSync() { AddCommand({SCR_IDLE_SYNC}); }

void RoomObject::ClearScript() {
  script_.clear();
  // The running entry is gone too, so there is nothing left to insert behind. Script() notices
  // that its entry is no longer at the head and drops nothing.
  if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

// A running command is still at position 0 and is found as well.
int32_t RoomObject::SearchScript(int32_t id) const {
  for (size_t i = 0; i < script_.size(); ++i) {
    if (script_[i].command[0] == id) return static_cast<int32_t>(i);
  }
  return -1;
}

std::optional<RoomObject::ScriptEntry> RoomObject::GetFirstScript() const {
  if (script_.empty()) return std::nullopt;
  return script_.front();
}

int32_t RoomObject::GetFirstScriptId() const { return script_.empty() ? -1 : script_.front().command[0]; }

// --- seated characters idling ---

namespace {

// A resident's motion entry; a row without it has no such motion.
int32_t motionEntry(const Character& chara, int32_t index) {
  return index < chara.motions_.Length() ? chara.motions_[index] : 0;
}

}  // namespace

// Rolls on each call and queues something when the roll out of 100 is 0. The queued idling keeps
// the script filled for a while, so actions do not follow each other directly.
void RoomObject::queueSeatedIdle() {
  const auto chara = GetChara();
  if (!chara || sitTableIndex_ == -1) return;
  // The sync lets the action, which changes the sprite, start from idle frame 0 rather than in the
  // middle of a movement. The idle of 20 holds 19 frames before it, the idle of 60 holds 59 after
  // it.
  const auto queueAround = [this](auto&& action) {
    AddCommandIdle(20);
    AddCommandIdleSync();
    action();
    AddCommandIdle(60);
  };
  // With talk_ at -1 drinking is the sole choice, and SCR_DRINK then takes the sprite from the
  // general body set instead of the resident one.
  if (chara->talk_ == -1) {
    if (chara->drink_ != -1 && Util::Random(100) == 0) queueAround([this] { AddCommandDrink(); });
    return;
  }
  if (Util::Random(100) != 0) return;
  const int32_t sitAct = motionEntry(*chara, Character::MOTION_SIT_ACT);
  const bool canDrink = motionEntry(*chara, Character::MOTION_DRINK) != 0 && chara->drink_ != -1;
  const int32_t candidates = (canDrink ? 1 : 0) + (sitAct != 0 ? 1 : 0);
  if (candidates == 0) return;
  const int32_t choice = Util::Random(candidates);
  // With both motions possible, 0 means the drink and 1 the action. With one candidate the choice
  // says nothing about which it is, so canDrink decides.
  if (canDrink && choice == 0) {
    queueAround([this] { AddCommandDrink(); });
  } else {
    queueAround([this, sitAct] { AddCommandSitAction(sitAct); });
  }
}

// --- one frame ---

namespace {

void logFailedCommand(const sys::Array<int32_t>& r) {
  if (!orvel::Log::IsPrinting) return;
  sys::String line = u"script=";
  if (!r.IsNull()) {
    for (int32_t i = 0; i < r.Length(); ++i) {
      if (i > 0) line = line + u",";
      line = line + orvel::JString::ValueOf(r[i]);
    }
  }
  orvel::Log::Info(line, nullptr);
}

}  // namespace

// Commands that end are followed by the next in the same call, so a chain such as rotate, flag on,
// balloon takes no extra frame. The call returns at the first command that holds or removes, or
// when the queue runs empty.
bool RoomObject::Script() {
  while (!script_.empty()) {
    insertScriptIndex_ = 1;
    // This handle shares the record and keeps it alive when the command clears the queue; the
    // reference given to runCommand() stays valid.
    const sys::Array<int32_t> r = script_.front().command;
    Step step = Step::Hold;
    {
      // A failing command is told in the log and raised on, with no
      // command running any more.
      auto failing = sys::ScopeFailGuard([this, &r] {
        // Without the reset, commands added later from outside would still be inserted near the
        // front. The failed entry itself is not erased here.
        insertScriptIndex_ = -1;
        logFailedCommand(r);
      });
      step = runCommand(r);
    }
    // Reset before any of the returns below, so that additions between frames go to the back
    // again.
    insertScriptIndex_ = -1;
    if (step == Step::Hold) return true;
    if (step == Step::Remove) return false;
    // A command that cleared the queue while it ran has no entry to drop.
    if (!script_.empty() && script_.front().command.Data() == r.Data()) script_.erase(script_.begin());
  }
  return true;
}

// Counters are written into the record itself, so they carry over to the next frame while the
// command holds.
RoomObject::Step RoomObject::runCommand(const sys::Array<int32_t>& r) {
  AppData& app = AppData::GetInstance();
  switch (r[0]) {
    case SCR_WAIT:
    case SCR_IDLE:
      // {0, 3} counts to 2 and 1, holding twice, and ends at 0 on the third frame. A wait of 1 or
      // less ends at once.
      r[1] -= 1;
      return r[1] <= 0 ? Step::End : Step::Hold;
    case SCR_EVENT: {
      sys::String text = app.save_->strs[AppData::SAVES_NAME];
      if (const auto chara = GetChara()) {
        // Stored before the event runs, so the event can already read it. For an object without a
        // character the earlier value stays.
        app.save_->ints[AppData::SAVEI_TALK_CHARA] = chara->id_;
        text = text + u"\t" + chara->name_;
      }
      app.ExecEvent(r[1], text, sys::Array<int32_t>());
      return Step::End;
    }
    case SCR_STATE: state_ = r[1]; return Step::End;
    case SCR_REMOVE: return Step::Remove;
    case SCR_FUKIDASHI: SetFukidashi(r[1], r[2]); return Step::End;
    case SCR_FLAG_ON: FlagOn(r[1]); return Step::End;
    case SCR_FLAG_OFF: FlagOff(r[1]); return Step::End;
    case SCR_MOVE: {
      const bool chara = isCharaData();
      // The walking sprite follows the facing before this step turns it.
      if (chara) {
        seb_ = AppData::GetResidentRotateBody(AppData::RESRESIDENT_WALK_R, dir_);
        frame_ = app.GetResidentBodyFrame(seb_, count_);
      }
      const int32_t x = r[2];
      const int32_t y = r[3];
      if (!Move(x, y, static_cast<float>(r[4]) / 100)) return Step::Hold;
      // Stops the walk on its first frame; an SCR_IDLE_SYNC coming next then ends at once.
      if (chara) frame_ = 0;
      return Step::End;
    }
    case SCR_TAKEOFF: return runTakeOff(r);
    case SCR_LANDING: return runLanding(r);
    case SCR_ROTATE: dir_ = r[1]; return Step::End;
    case SCR_DRINK: {
      const auto chara = GetChara();
      if (!chara) throw sys::NullReferenceException(u"a drink without a character");
      seb_ = chara->talk_ == -1 ? AppData::GetRotateBody(AppData::RESBODY_DRINK_U, dir_)
                                : AppData::GetResidentRotateBody(AppData::RESRESIDENT_DRINK_U, dir_);
      const int32_t n = r[1];
      // n runs from 0 to 50: ten frames with sprite frame 0, thirty with frame 1, then eleven with
      // frame 0 again.
      frame_ = n >= 10 && n <= 39 ? 1 : 0;
      r[1] = n + 1;
      if (r[1] < 51) return Step::Hold;
      // The idle animation runs on count_, so it starts over from its beginning after the action.
      count_ = 0;
      return Step::End;
    }
    case SCR_SIT_ACT: {
      const auto chara = GetChara();
      if (!chara) throw sys::NullReferenceException(u"a seated action without a character");
      seb_ = AppData::GetResidentRotateBody(AppData::RESRESIDENT_SIT_ACT_U, dir_);
      const int32_t n = r[1];
      const int32_t motion = r[2];
      // An action type not listed below keeps this 0, so the command ends on its first frame with
      // frame_ unchanged.
      int32_t limit = 0;
      switch (chara->motionActType_) {
        case 0:
          // Motion m swaps between frames 2m - 2 and 2m - 1 every ten frames: motion 2 shows 2, 3,
          // 2 and so on. From n = 90 the last one, 2m - 2, stays until the command ends at n =
          // 100.
          if (n <= 89) frame_ = (n / 10) % 2 + 2 * motion - 2;
          limit = 100;
          break;
        case 1:
          frame_ = (n / 10) % 2 + 2 * motion - 2;
          limit = 109;
          break;
        case 2:
          // This type has a single motion: r[2] is not used, and frame 1 shows for n from 10 to
          // 69.
          frame_ = n >= 10 && n <= 69 ? 1 : 0;
          limit = 80;
          break;
        default: break;
      }
      r[1] = n + 1;
      if (r[1] <= limit) return Step::Hold;
      count_ = 0;
      return Step::End;
    }
    // Changes nothing itself; it relies on the idle animation in Update() to bring frame_ round to
    // 0.
    case SCR_IDLE_SYNC: return frame_ != 0 ? Step::Hold : Step::End;
    default:
      // SCR_TALK and unknown numbers hold until the queue is cleared.
      return Step::Hold;
  }
}

// --- distant objects ---

int32_t RoomObject::viewKind() const {
  const auto kind = data_ ? data_->GetInteger() : nullptr;
  if (!kind) throw sys::NullReferenceException(u"a distant object without its kind");
  return kind->IntValue();
}

std::optional<std::array<int32_t, 2>> RoomObject::GetTakeoffPosition() const {
  if (type_ != TYPE_VIEWOBJECT) return std::nullopt;
  return GetTakeoffPosition(viewKind());
}

// The result is kept in a static shared by all objects, so a whale asked about after a helicopter
// gets the helicopter's pad, and {0, 0} if no pad was asked for before.
std::array<int32_t, 2> RoomObject::GetTakeoffPosition(int32_t viewObjId) {
  const int32_t l = padBaseY();
  if (IsViewHeli(viewObjId)) {
    takeoffPosition_ = {81, l - 44};
  } else if (IsViewPlane(viewObjId)) {
    takeoffPosition_ = {100, l - 48};
  } else if (viewObjId == VIEWOBJ_BOAT) {
    takeoffPosition_ = {121, l - 28};
  }
  return takeoffPosition_;
}

namespace {

float distanceToPad(const std::array<int32_t, 2>& pad, float x, float y) {
  const float dx = static_cast<float>(pad[0]) - x;
  const float dy = static_cast<float>(pad[1]) - y;
  const float s = dx * dx + dy * dy;
  // Anything within 0.1 point counts as exactly 0, which lets runLanding() compare the distance
  // with 0. Offsets of 0.05 and 0.05 give s = 0.005 and so 0.
  return s <= 0.01f ? 0.0f : std::sqrt(s);
}

}  // namespace

// Slot 1 of the record means something different per kind: hover frames for helicopters, climb
// angle in degrees for aeroplanes, frames since the start for the boat.
RoomObject::Step RoomObject::runTakeOff(const sys::Array<int32_t>& r) {
  r[SCR_FLIGHT_FRAMES] += 1;
  const int32_t k = viewKind();
  const auto pad = GetTakeoffPosition(k);
  const float top = static_cast<float>(HELI_ALTITUDE);
  if (IsViewHeli(k)) {
    if (h_ < top) {
      // The cap makes the height land exactly on 15, which ends the climb on the next frame.
      h_ = std::min(h_ + orvel::Graph::Easing(0.5f, 0.2f, 15.0f, h_, -80.0f), top);
      return Step::Hold;
    }
    r[1] += 1;
    // Hovers for four frames; the fifth already moves.
    if (r[1] < 5) return Step::Hold;
    const float speed = orvel::Graph::Easing(0.1f, GetMaxRapid(), 30.0f, distanceToPad(pad, x_, y_), 0.0f);
    return Move(dir_ == 1 ? FLY_OFF_RIGHT_X : FLY_OFF_LEFT_X, INT32_MAX, speed) ? Step::End : Step::Hold;
  }
  if (IsViewPlane(k)) {
    dir_ = 1;
    // Rolls along the ground until 20 points before the pad, x = 80 for the pad at 100, and climbs
    // from there.
    if (x_ < static_cast<float>(pad[0] - 20)) {
      x_ += 3;
    } else {
      // The climb steepens by a degree a frame up to 20.
      r[1] = std::min(r[1] + 1, 20);
      const float a = static_cast<float>(r[1]) * SCRIPT_DEGREE;
      // The path stays 3 points long per frame while it tilts: at 20 degrees about 2.8 forward and
      // 1.0 up.
      x_ += 3 * std::cos(a);
      h_ += 3 * std::sin(a);
    }
    return x_ >= LEAVE_RIGHT_X ? Step::End : Step::Hold;
  }
  if (k == VIEWOBJ_BOAT) {
    r[1] += 1;
    if (r[1] <= 9) {
      // Casting off.
      x_ -= 0.1f;
      y_ += 0.2f;
    } else if (r[1] > 10) {
      dir_ = 1;
      // The easing is fed the frames since casting off, not a distance, starting with 1 on the
      // eleventh frame; the tenth stands still.
      x_ += orvel::Graph::Easing(0.0f, GetMaxRapid(), 60.0f, static_cast<float>(r[1] - 10), 0.0f);
    }
    return x_ >= LEAVE_RIGHT_X ? Step::End : Step::Hold;
  }
  // Whales and yachts never leave.
  return Step::Hold;
}

RoomObject::Step RoomObject::runLanding(const sys::Array<int32_t>& r) {
  r[SCR_FLIGHT_FRAMES] += 1;
  const int32_t k = viewKind();
  const auto pad = GetTakeoffPosition(k);
  if (IsViewHeli(k)) {
    const float distance = distanceToPad(pad, x_, y_);
    if (distance != 0) {
      const float speed = orvel::Graph::Easing(0.1f, GetMaxRapid(), 30.0f, distance, 0.0f);
      if (Move(pad[0], pad[1], speed)) {
        // Puts the helicopter exactly on the pad, so the next frame measures 0 and goes on to the
        // hover and the descent.
        x_ = static_cast<float>(pad[0]);
        y_ = static_cast<float>(pad[1]);
      }
      return Step::Hold;
    }
    r[1] += 1;
    if (r[1] < 5) return Step::Hold;
    // Held at 0 so that the helicopter never sinks below the ground; reaching 0 ends the command.
    h_ = std::max(h_ - orvel::Graph::Easing(0.2f, 0.5f, 15.0f, h_, 80.0f), 0.0f);
    return h_ > 0 ? Step::Hold : Step::End;
  }
  if (IsViewPlane(k)) {
    dir_ = 3;
    // The speed in hundredths of a point: 3 points in the air, slowing by
    // 0.1 a frame on the ground down to 1.
    int32_t s = r[1];
    if (s == 0) {
      s = 300;
      r[1] = s;
    }
    // Tests the height left by the previous frame, so braking starts the frame after touchdown:
    // 300, 290, 280 and so on, reaching 100 after twenty frames.
    if (h_ <= 0) {
      s = std::max(s - 10, 100);
      r[1] = s;
    }
    const float step = static_cast<float>(s) / 100;
    // Taken before the step. The height is kept until x is within 80 points of the pad, 180 for
    // the pad at 100, and sinks from then on while the aeroplane keeps moving left.
    const bool approaching = x_ > static_cast<float>(pad[0] + 80);
    x_ -= step;
    if (!approaching) h_ = std::max(h_ - orvel::Graph::Easing(0.05f, 0.5f, 10.0f, h_, 80.0f), 0.0f);
    return x_ <= LEAVE_LEFT_X ? Step::End : Step::Hold;
  }
  if (k == VIEWOBJ_BOAT) {
    dir_ = 3;
    // The speed follows the remaining distance to the pad. Height and y are left alone, so the
    // boat arrives on the line it started from.
    x_ -= orvel::Graph::Easing(0.1f, GetMaxRapid(), 30.0f, std::abs(static_cast<float>(pad[0]) - x_), 0.0f);
    return x_ <= static_cast<float>(pad[0]) ? Step::End : Step::Hold;
  }
  // Other kinds have no landing and hold the queue until it is cleared.
  return Step::Hold;
}

}  // namespace game

// The field steps that move the squad's marker and the camera, pace the
// queue and drive what the player sees and hears: the command box's
// messages, the notice banner, screen effects and cells being revealed.

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Graph;

// The eased moves of the marker and the camera run ahead and slow down.
constexpr int32_t kPanEdging = 80;
// A pan at speed 100 covers this many map pixels a frame.
constexpr int32_t kPanPixels = 20;
// The fewest frames of a camera pan and of a marker's jump.
constexpr int32_t kPanMinFrames = 2;
constexpr int32_t kJumpMinFrames = 4;
// A squad that flies down onto the boss stops this far from the target.
constexpr int32_t kBossShiftX = 4;
constexpr int32_t kBossShiftY = -8;
// A walk's steps per frame: along a column (the rows lean) and along a row.
constexpr int32_t kWalkColumnX = 2;
constexpr int32_t kWalkColumnY = 4;
constexpr int32_t kWalkRow = 4;
// The sound of the surprise mark.
constexpr int32_t kSeSurprise = 8;

// Frames of an eased move from (x0, y0) to (x1, y1) at speed percent.
int32_t PanFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t speed, int32_t least) {
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const int64_t dist = sys::ToInt(std::sqrt(dx * dx + dy * dy));
  return std::max(least, static_cast<int32_t>(sys::Div(dist * 100, int64_t{speed}) / kPanPixels));
}

}  // namespace

int32_t FieldForm::GetNextScriptId() const { return script_.size() < 2 ? -1 : script_[1]->script[0]; }

std::shared_ptr<FieldChip> FieldForm::GetMarkerChip() const {
  return field_ ? field_->GetMapChipFromPosition(unitX_, unitPosY_) : nullptr;
}

FieldForm::StepEnd FieldForm::StepMove(ScriptEntry& entry, int32_t f) {
  auto& s = entry.script;
  const bool walk = s[6] == -1;
  if (f == 0) {
    s[4] = unitX_;
    s[5] = unitPosY_;
    // At the end of its chain a squad flying down onto the boss stops
    // beside it.
    const auto target = field_ ? field_->GetMapChipFromPosition(s[2], s[3]) : nullptr;
    if (walk && target && target->GetEventId() == FieldChip::EVENT_BOSS && GetNextScriptId() != SCR_MOVE &&
        unitPosY_ < s[3]) {
      s[2] += kBossShiftX;
      s[3] += kBossShiftY;
    }
  }
  const bool follow = s[7] == 1;
  if (!walk) {
    const int32_t x = Graph::Easing(s[4], s[2], s[6], f + 1, 0);
    const int32_t y = Graph::Easing(s[5], s[3], s[6], f + 1, 0);
    if (y == unitPosY_ && x != unitX_) unitDir_ = x > unitX_ ? 0 : 1;
    SetUnitPosition(x, y, follow);
    if (f < s[6] - 1) return StepEnd::kWait;
    SetUnitPosition(s[2], s[3], follow);
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  // A walk steps along the row or the column between the two cells at a
  // fixed speed and ends where it reaches or passes the target on that axis.
  const auto from = Field::GetCellLocation(s[4], s[5]);
  const auto to = Field::GetCellLocation(s[2], s[3]);
  bool arrived = false;
  if (to[1] != from[1]) {
    const bool up = to[1] < from[1];
    if (up) unitDir_ = 0;
    SetUnitPosition(unitX_ + (up ? kWalkColumnX : -kWalkColumnX), unitPosY_ + (up ? -kWalkColumnY : kWalkColumnY),
                    follow);
    arrived = up ? unitPosY_ <= s[3] : unitPosY_ >= s[3];
  } else if (to[0] != from[0]) {
    const bool right = to[0] > from[0];
    unitDir_ = right ? 0 : 1;
    SetUnitPosition(unitX_ + (right ? kWalkRow : -kWalkRow), unitPosY_, follow);
    arrived = right ? unitX_ >= s[2] : unitX_ <= s[2];
  } else {
    arrived = true;
  }
  if (!arrived) return StepEnd::kWait;
  AppData& app = AppData::GetInstance();
  if (field_ && field_->area_ && field_->area_->IsChallenge() && !otherTeams_.empty() &&
      !app.CheckAlreadyEvent(AppData2::EVENT_CHALLENGE_OTHER_TEAM)) {
    app.ExecEvent(AppData2::EVENT_CHALLENGE_OTHER_TEAM);
  }
  const bool chain = GetNextScriptId() == SCR_MOVE;
  RemoveScriptEntry(entry);
  // Each walked cell of a chain takes a frame of its own.
  return chain ? StepEnd::kStop : StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepCamera(ScriptEntry& entry, int32_t f) {
  auto& s = entry.script;
  const auto goal = GetCameraPosition(s[2] + VIEW_W / 4, s[3] - 20);
  if (f == 0) {
    s[4] = camX_;
    s[5] = camY_;
    s[6] = PanFrames(s[4], s[5], goal[0], goal[1], s[7], kPanMinFrames);
  }
  camX_ = Graph::Easing(s[4], goal[0], s[6], f + 1, kPanEdging);
  camY_ = Graph::Easing(s[5], goal[1], s[6], f + 1, kPanEdging);
  if (f + 1 < s[6]) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepCellJump(ScriptEntry& entry, int32_t f) {
  auto& s = entry.script;
  if (f == 0) {
    s[4] = unitX_;
    s[5] = unitPosY_;
    s[6] = PanFrames(s[4], s[5], s[2], s[3], s[7], kJumpMinFrames);
  }
  unitX_ = Graph::Easing(s[4], s[2], s[6], f + 1, kPanEdging);
  unitPosY_ = Graph::Easing(s[5], s[3], s[6], f + 1, kPanEdging);
  if (f + 1 < s[6]) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepAltitude(ScriptEntry& entry) {
  const int32_t target = entry.script[2];
  if (unitH_ != target) unitH_ += unitH_ < target ? 1 : -1;
  if (unitH_ != target) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepMessage(ScriptEntry& entry) {
  CommandBox::GetInstance().AddScriptMessage(entry.refs.text, entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepClearMessage(ScriptEntry& entry) {
  CommandBox::GetInstance().AddScriptClearMessage();
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepMessageWait(ScriptEntry& entry, int32_t f) {
  CommandBox& box = CommandBox::GetInstance();
  if (f == 0) {
    // A push right behind waits for the reader anyway.
    if (GetNextScriptId() == SCR_MSGPUSH) {
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    }
    if (entry.script[2] == -1) {
      box.AddScriptMessageWait();
    } else {
      box.AddScriptMessageWait(entry.script[2]);
    }
  }
  if (!box.IsEmptyScript()) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepMessagePush(ScriptEntry& entry, int32_t f) {
  CommandBox& box = CommandBox::GetInstance();
  if (f == 0) box.AddScriptMessagePush();
  if (!box.IsEmptyScript()) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepCommandBox(ScriptEntry& entry) {
  CommandBox& box = CommandBox::GetInstance();
  const auto& s = entry.script;
  if (s[2] != -1) box.SetMode(s[2], s[5] == 1);
  if (s[3] != -1) box.SetActive(s[3] == 1);
  if (s[4] != -1) box.SetVisible(s[4] == 1);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepWaitCommandBox(ScriptEntry& entry) {
  if (CommandBox::GetInstance().GetFirstScriptId() != -1) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepEffect(ScriptEntry& entry) {
  if (!entry.refs.effect.IsNull()) AppData::GetInstance().objects_.push_back(entry.refs.effect);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepSe(ScriptEntry& entry) {
  AppData::GetInstance().PlaySe(entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepEventSurprise(ScriptEntry& entry, int32_t f) {
  if (f == 0) {
    eventChip_ = GetMarkerChip();
    AppData::GetInstance().PlaySe(kSeSurprise);
  }
  if (f < entry.script[2]) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepLanding(ScriptEntry& entry) {
  CommandBox& box = CommandBox::GetInstance();
  box.AddScriptMode(CommandBox::MODE_COMMAND, 1);
  box.AddScriptVisible(1);
  if (card_) box.AddScriptCardUse(card_);
  ChangeState(STATE_COMMAND);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepState(ScriptEntry& entry) {
  ChangeState(entry.script[2]);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepNotice(ScriptEntry& entry, int32_t f) {
  if (f == 0) {
    SetNoticeMessage(entry.refs.text, entry.script[2] == 1, entry.refs.data, entry.script[3], 1);
    return StepEnd::kWait;
  }
  if (!noticeText_.IsNull()) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepScreenEffect(ScriptEntry& entry, int32_t f) {
  const auto& s = entry.script;
  // The effect starts once; a wait holds the queue for that many frames
  // while it plays, as a wait step would.
  if (f == 0) {
    screenEffectFrame_ = 0;
    screenEffectType_ = s[2];
  }
  if (s[2] != -1 && f < s[3]) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepOpenMapChip(ScriptEntry& entry, int32_t f) {
  const auto& chips = entry.refs.chips;
  bool clearing = false;
  if (chips.empty()) {
    if (field_) {
      clearing = std::any_of(field_->cellList_.begin(), field_->cellList_.end(), [](const auto& cell) {
        return cell && cell->blind_ > 0 && cell->blind_ < FieldChip::BLIND_CLOSED;
      });
    }
  } else {
    if (f == 0) {
      for (const auto& chip : chips) {
        if (chip) chip->Open();
      }
    }
    clearing = entry.script[2] != 0 &&
               std::any_of(chips.begin(), chips.end(), [](const auto& chip) { return chip && chip->blind_ != 0; });
  }
  if (clearing) return StepEnd::kWait;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

}  // namespace game

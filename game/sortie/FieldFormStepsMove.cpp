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
// The sound of the surprise mark.
constexpr int32_t kSeSurprise = 8;

// Frames of an eased move from (x0, y0) to (x1, y1) at speed percent.
int32_t PanFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t speed, int32_t least) {
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const int32_t dist = sys::ToInt(std::sqrt(dx * dx + dy * dy));
  return std::max(least, sys::Div(dist * 100, speed) / kPanPixels);
}

}  // namespace

int32_t FieldForm::GetNextScriptId() const { return script_.size() < 2 ? -1 : script_[1]->script[0]; }

std::shared_ptr<FieldChip> FieldForm::GetMarkerChip() const {
  return field_ ? field_->GetMapChipFromPosition(unitX_, unitPosY_) : nullptr;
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

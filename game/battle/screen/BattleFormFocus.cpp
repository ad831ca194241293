// The start of a unit's turn (the focus step) and one turn of an enchant
// the unit carries.

#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/MyFormBase.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The slide of a unit whose turn starts: from this far left, over so many
// runs.
constexpr int32_t kSlideDistance = 80;
constexpr int32_t kSlideFrames = 5;
// A quarter of a field turn passes with each turn of the player's units.
constexpr int32_t kTurnQuarter = 25;
constexpr int32_t kTurnWhole = 100;
// The pause before a run-out time limit ends the battle.
constexpr int32_t kTimeLimitWait = 10;
// The phases of the focus step, by run counter.
constexpr int32_t kPhaseAura = 4;
constexpr int32_t kPhaseEnchants = 5;
constexpr int32_t kPhaseFuel = 6;
constexpr int32_t kPhaseAction = 7;
// Below this percent of the maximum the warnings count fuel and AP as low.
constexpr int32_t kLowPercent = 30;

}  // namespace

// A missing unit is treated as one in the sky.
int32_t BattleForm::GetSuitableViewIndex(const std::shared_ptr<FieldUnit>& unit, bool isFromAction) {
  const int32_t area = unit ? unit->area_ : FieldUnit::AREA_SKY;
  int32_t index = VIEW_FROM_SKY;
  switch (area) {
    case FieldUnit::AREA_SKY: index = VIEW_FROM_SKY; break;
    case FieldUnit::AREA_LAND: index = VIEW_FROM_LAND; break;
    case FieldUnit::AREA_MARINE: index = VIEW_FROM_MARINE; break;
    default: return VIEW_FROM_SKY;
  }
  // The receiving views follow the acting ones in the same order of sky, land and sea, so one
  // fixed offset turns any acting index into its receiving partner.
  return isFromAction ? index : index + (VIEW_TO_SKY - VIEW_FROM_SKY);
}

std::shared_ptr<Viewport> BattleForm::GetSuitableView(const std::shared_ptr<FieldUnit>& unit,
                                                      bool isFromAction) const {
  const auto& views = viewportList_;
  const auto index = static_cast<size_t>(GetSuitableViewIndex(unit, isFromAction));
  // A list shorter than the index gives null, so callers must check the result.
  return index < views.size() ? views[index] : nullptr;
}

// Runs the focus step once for counter c: run 0 picks the unit and sets up the slide, runs 4 to 7
// do the work of the turn in phases. True is returned when the step has taken itself off the
// queue, false when it waits for another run.
bool BattleForm::runFocus(int32_t c) {
  AppData& app = AppData::GetInstance();
  if (c == 0) {
    // If the front entry is in another state, the unit that is already active keeps the turn.
    if (!turnObjects_.empty() && turnObjects_.front().obj[TURNOBJ_STATE] == TURNOBJSTATE_NORMAL) {
      SetActiveUnit(turnObjects_.front().unit);
    }
    // Nobody to give the turn to: the step ends, and the idle state asks again.
    if (turnObjects_.empty() || !activeUnit_ || !activeUnit_->fighter_) {
      script_.erase(script_.begin());
      return true;
    }
    auto& items = script_.front().items;
    // Item 5 marks a step that does not wait between phases. An enemy's turn start thus falls
    // through several phases in one run.
    if (activeUnit_->GetGroupType() == FieldGroup::TYPE_ENEMY) items[5] = 1;
    Fighter& f = *activeUnit_->fighter_;
    // The resting place is noted before the unit is moved left; item 2 is where the slide must
    // end.
    items[2] = sys::ToInt(f.x_);
    items[3] = sys::ToInt(f.y_);
    items[4] = sys::ToInt(f.h_);
    f.x_ -= static_cast<float>(kSlideDistance);
    const auto& field = field_;
    if (activeUnit_->GetGroupType() == FieldGroup::TYPE_MY && field) {
      // At 75 passed, 75 + 25 reaches the whole and PassageTurn is called in place of the
      // addition. When it refuses, the time limit has run out: a pause and then the result are
      // queued, and the turn does not start.
      if (field->turnDecimal_ + kTurnQuarter >= kTurnWhole) {
        if (!field->PassageTurn()) {
          AddScriptWait(kTimeLimitWait);
          AddScriptChangeResult(BATTLERESULT_TIMELIMIT);
          script_.erase(script_.begin());
          return true;
        }
      } else {
        field->turnDecimal_ += kTurnQuarter;
      }
    }
  }

  // Holding a copy keeps the unit alive to the end of the run, even if the calls below change the
  // active unit.
  const std::shared_ptr<FieldUnit> unit = activeUnit_;
  if (!unit || !unit->fighter_) {
    script_.erase(script_.begin());
    return true;
  }
  Fighter& f = *unit->fighter_;
  auto& items = script_.front().items;
  const int32_t x = items[2];
  // The slide is given as a speed, the distance from the present place to that of the next run.
  // With x = 100 the unit starts at 20, and run 4 aims at step 5 of 5, which is 100.
  f.speed_ = static_cast<float>(orvel::Graph::Easing(x - kSlideDistance, x, kSlideFrames, c + 1, 80)) - f.x_;
  if (const auto view = GetSuitableView(unit, true); view && view->visible_) {
    // The camera glides from its place at focusCamera_ to the unit over the same five runs.
    const std::array<float, 3> to{f.x_, f.y_, f.baseH_};
    for (size_t i = 0; i < to.size(); ++i) {
      view->camera_[i] = orvel::Graph::Easing(focusCamera_[i], to[i], static_cast<float>(kSlideFrames),
                                              static_cast<float>(c), 80.0f);
    }
  }

  const bool skip = items[5] == 1;
  int32_t phase = c;
  if (phase < kPhaseAura) {
    if (!skip) return false;
    // Item 1 holds the counter for the next run. It has to move along with the phase: if a later
    // phase breaks off, the step then resumes after the phases already done.
    items[1] = kPhaseAura + 1;
    phase = kPhaseAura;
  }
  if (phase == kPhaseAura) {
    if (unit->GetGroupType() == FieldGroup::TYPE_MY) {
      const auto group = unit->group_.lock();
      const int32_t percent = group ? group->GetAuraSpeedPercent() : 0;
      // The division is between whole numbers, so 150 percent gives 3 and 40 percent gives 0. A
      // unit whose group is gone also gives 0.
      app.AddAuraGauge(f.pilot_, static_cast<float>(percent * 2 / 100));
    }
    if (!skip) return false;
    items[1] = kPhaseEnchants + 1;
    phase = kPhaseEnchants;
  }
  if (phase == kPhaseEnchants) {
    if (!f.enchants_.empty()) {
      // The enchants act in front of this step, which resumes after them.
      const auto enchants = f.enchants_;
      // Index 0 puts the enchants ahead of this step, with a wait for their messages after them.
      // The queue has then changed, so the items reference must not be used again and the run
      // leaves at once. A step that skips resumes at counter 6, the fuel phase, and does not queue
      // the enchants twice.
      insertScriptIndex_ = 0;
      for (const auto& enchant : enchants) AddScriptEnchant(unit, enchant);
      AddScriptMessageWait(-1);
      return false;
    }
    if (!skip) return false;
    items[1] = kPhaseFuel + 1;
    phase = kPhaseFuel;
  }
  if (phase == kPhaseFuel) {
    // A decided battle ends here: the result empties the queue.
    if (CheckAndExecuteResult(false)) return false;
    // The order matters to the warning: it judges fuel and AP after the turn's consumption and the
    // healing.
    f.SubFuel(f.GetFuelConsumeActionTurn());
    f.AutoHeal();
    ShowFirstTimeWarning(unit);
    if (!skip) return false;
    // The items are fetched anew, since the reference taken earlier may dangle if a call in
    // between has changed the queue.
    script_.front().items[1] = kPhaseAction + 1;
    phase = kPhaseAction;
  }
  if (phase >= kPhaseAction) {
    f.speed_ = 0;
    // Every turn that gets this far is counted here, but the record below grows only while the
    // unit stands in front.
    ++unit->turnCount_;
    if (unit->IsExistFront()) {
      ++unit->records_[FieldUnit::RECORD_TURN];
      // A skipped turn goes straight to its end and back to idle. Otherwise the AI acts for units
      // that are not members, and members open the command box.
      if (unit->skipTurn_) {
        AddScriptTurnEnd();
        AddScriptState(STATE_IDLE);
      } else if (unit->type_ != FieldUnit::TYPE_MEMBER) {
        ActionAi(unit);
      } else {
        CommandBox& box = CommandBox::GetInstance();
        box.SetMode(CommandBox::MODE_COMMAND);
        // The card that led into the battle is used up with the first turn.
        box.CardUse(card_, true);
        card_ = nullptr;
        ChangeState(STATE_COMMAND);
      }
    }
    // The mark holds for one turn only, so it is cleared whichever way the turn went.
    unit->skipTurn_ = false;
    UpdateBossReinforce();
    // The step removes itself last and counts on still being first, so what the branches above add
    // must go behind it. The check covers a queue that has been emptied meanwhile.
    if (!script_.empty()) script_.erase(script_.begin());
    return true;
  }
  return false;
}

// Shows at most one warning per call, for a player's airplane only. The caller must have made sure
// that the unit has a fighter.
void BattleForm::ShowFirstTimeWarning(const std::shared_ptr<FieldUnit>& unit) {
  const auto& f = unit->fighter_;
  if (!f->airplane_ || unit->GetGroupType() != FieldGroup::TYPE_MY) return;
  if (f->pilot_ && f->pilot_->id_ == AppData::CHARA_YARROW_PILOT) return;
  AppData& app = AppData::GetInstance();
  const int32_t fuel = f->status_[Fighter::STATUS_FUEL];
  const int32_t fuelMax = f->GetStatusLimit(Fighter::STATUS_FUEL)[1];
  const int32_t ap = f->status_[Fighter::STATUS_AP];
  const int32_t apMax = f->GetStatusLimit(Fighter::STATUS_AP)[1];
  int32_t event = -1;
  // An empty tank comes before a low one, and AP is looked at only if neither fuel warning
  // applies. With a maximum of 200 the mark is 60: fuel warns at 59 but not at 60, while AP warns
  // at 60 already.
  if (!app.CheckAlreadyEvent(AppData2::EVENT_EMPTY_FUEL) && fuel < 1) {
    event = AppData2::EVENT_EMPTY_FUEL;
  } else if (!app.CheckAlreadyEvent(AppData2::EVENT_LITTLE_FUEL) && fuel >= 1 &&
             f->GetStatus(Fighter::STATUS_FUEL) < fuelMax * kLowPercent / 100) {
    event = AppData2::EVENT_LITTLE_FUEL;
  } else if (!app.CheckAlreadyEvent(AppData2::EVENT_LEAD_HEAL_CARD) && ap <= apMax * kLowPercent / 100 &&
             unit->type_ == FieldUnit::TYPE_MEMBER && !unit->IsCompanion()) {
    event = AppData2::EVENT_LEAD_HEAL_CARD;
  }
  if (event == -1) return;
  try {
    app.ExecEvent(event, MessageName(unit, true));
  } catch (const std::exception&) {
    // A warning that fails to show costs the turn nothing.
  }
  // An empty tank makes the warning of a low one pointless.
  auto& seen = app.eventNum_;
  // This is reached even if showing the event failed, so the low-fuel warning is marked as seen
  // either way.
  if (event == AppData2::EVENT_EMPTY_FUEL && !seen.IsNull() && AppData2::EVENT_LITTLE_FUEL < seen.Length()) {
    seen[AppData2::EVENT_LITTLE_FUEL] = 1;
  }
}

bool BattleForm::runEnchant() {
  // The references are copied because the queue entry that holds them is erased below, while unit
  // and enchant are still in use.
  const ScriptRefs refs = script_.front().refs;
  const auto& unit = refs.unit;
  const auto& enchant = refs.enchant;
  if (!unit || !unit->fighter_ || !enchant) {
    script_.erase(script_.begin());
    return true;
  }
  const bool permanent = enchant->turn_ == -1;
  if (!permanent) --enchant->turn_;
  // The count drops before it is tested, so an enchant with 3 turns acts at 2 and at 1, then ends
  // at 0 without acting again.
  if (!permanent && enchant->turn_ <= 0) {
    const auto skill = enchant->GetSkill();
    // An enchant that has no skill, or whose skill has no text for its loss, ends silently.
    if (enchant->skillId_ != -1 && skill && !skill->textEnchantLost_.IsNull()) {
      const sys::String name = MessageName(unit, true);
      const sys::String enchantName = MasterName(enchant->GetName());
      for (const auto& text : skill->textEnchantLost_) AddScriptMessage(MessageText(text, {name, enchantName}), 0);
    }
    AppData::GetInstance().DelEnchant(*unit->fighter_, enchant);
    script_.erase(script_.begin());
    return true;
  }
  if (enchant->skillId_ != -1) {
    const auto giver = enchant->from_.lock();
    // Giver and unit are held weakly, so either may be gone by now; the effect is then queued
    // without a source.
    const auto from = giver ? giver->unit_.lock() : nullptr;
    const auto item = enchant->GetItem();
    // The effect is queued as a skill used on the carrier, with the level, aura level and iq
    // stored in the enchant rather than those the giver has now.
    AddScriptSkill(from, enchant->GetSkill(), nullptr, unit, true, false, enchant->level_, enchant->useAuraLevel_,
                   enchant->iq_, false, item);
  }
  script_.erase(script_.begin());
  return true;
}

}  // namespace game

// The squadron's aura gauge and the log of played command cards.

#include <algorithm>
#include <vector>

#include "framework/forms/FormManagerBase.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The gauge and the pending sum count hundredths of the points passed to AddAuraGauge, so 100
// points fill it: an add of 12.5 becomes 1250.
constexpr int32_t GAUGE_FULL = 10000;

// The check on frmGame_ keeps an empty form from matching an empty current form and passing for
// the base screen.
bool onBaseScreen(const AppData& app) {
  auto* manager = orvel::FormManagerBase::GetInstance();
  return manager != nullptr && app.frmGame_ && manager->GetCurrentForm() == app.frmGame_;
}

// The field's own group, or none while no sortie field stands.
std::shared_ptr<FieldGroup> ownGroup(const AppData& app) { return app.field_ ? app.field_->myGroup_ : nullptr; }

std::shared_ptr<Character> pilotOf(const std::shared_ptr<FieldUnit>& unit) {
  return unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
}

}  // namespace

void AppDataBattle::AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush) {
  // The 0.1 makes up for a float product that lands just short of a whole number.
  save_->ints[SAVEI_AURAGUAGE_ADD] += sys::ToInt(add * 100.0f + 0.1f);
  // The credit is overwritten, not summed: whoever added last before the gauge fills is the one
  // raiseAura favours.
  save_->ints[SAVEI_AURAGAUCE_CHARA] = chara ? chara->id_ : -1;
  if (flush) UpdateAuraGauge(true);
}

void AppDataBattle::AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush, const Card* card) {
  save_->ints[SAVEI_AURAGUAGE_ADD] += sys::ToInt(add * 100.0f + 0.1f);
  save_->ints[SAVEI_AURAGAUCE_CHARA] = chara ? chara->id_ : -1;
  auraGaugeUpCardInfo_ = IntArray();
  if (flush) UpdateAuraGauge(true);
  if (card != nullptr) {
    // The run of logged cards with this type, 0 to 3, sizes the record: n = 2 gives 8 ints, the
    // last four being two type and value pairs.
    const int32_t n = GetCardComboLevel(card->type_, card->value_)[0];
    const auto log = GetCardLog();
    IntArray info(4 + 2 * n);
    info[0] = 0;
    info[1] = sys::ToInt(add);
    info[2] = card->type_;
    info[3] = card->value_;
    for (int32_t i = 0; i < n; ++i) {
      info[4 + 2 * i] = log[static_cast<size_t>(i)][0];
      info[5 + 2 * i] = log[static_cast<size_t>(i)][1];
    }
    auraGaugeUpCardInfo_ = info;
    // A negative frame holds the pending sum back: three updates only count up to 0 and the fourth
    // moves the gauge.
    save_->ints[SAVEI_AURAGUAGE_FRAME] = -3;
  }
  // Spirit aura: standing front pilots who hold an aura may roll a new one.
  const auto group = ownGroup(App());
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (!group || manager == nullptr || manager->GetFormsNum() == 0) return;
  const auto bottom = manager->GetForm(0);
  if (!bottom || (bottom != frmField_ && bottom != frmBattle_)) return;
  for (const auto& unit : group->units_) {
    const auto pilot = pilotOf(unit);
    if (!pilot || !unit->IsExistFront() || pilot->auraLevel_ == -1) continue;
    const int32_t c = pilot->GetSpiritAuraRatio();
    if (c > 0 && Util::Random(100) < c) {
      pilot->PutAura(false, true);
      PutAuraFukidashi(pilot);
    }
  }
}

// Flushing repeats the single step until nothing is pending, counting through a negative frame
// too, and a large sum may raise several auras on the way.
bool AppDataBattle::UpdateAuraGauge(bool flush) {
  if (!flush) return UpdateAuraGauge();
  while (!UpdateAuraGauge()) {
  }
  return true;
}

bool AppDataBattle::UpdateAuraGauge() {
  IntArray& ints = save_->ints;
  int32_t& gauge = ints[SAVEI_AURAGAUGE];
  int32_t& pending = ints[SAVEI_AURAGUAGE_ADD];
  int32_t& frame = ints[SAVEI_AURAGUAGE_FRAME];
  if (frame >= 0 && pending != 0) {
    if (pending > 0) {
      // A fifth of the pending sum moves per update, but at least 100 or what is left: 2000 moves
      // 400, 300 moves 100, 40 moves 40. The cap stops the gauge exactly at full, so the rest
      // stays pending for the next round.
      const int32_t step = std::min(std::max(std::min(pending, 100), pending / 5), GAUGE_FULL - gauge);
      pending -= step;
      gauge += step;
    } else {
      // The same pace downwards: -2000 moves -400, -300 moves -100 and -40 moves -40.
      const int32_t step = std::min(std::max(pending, -100), pending / 5);
      pending -= step;
      gauge += step;
      // An emptied gauge drops the rest of the loss, so later gains are not eaten by it.
      if (gauge < 1) {
        gauge = 0;
        pending = 0;
      }
    }
  }
  frame = pending == 0 ? 0 : frame + 1;
  if (gauge > GAUGE_FULL - 1) {
    gauge %= GAUGE_FULL;
    // This has to run before the credit is cleared, since the scores read it. What is still
    // pending then counts towards an aura without a credited pilot.
    raiseAura();
    ints[SAVEI_AURAGAUCE_CHARA] = -1;
  }
  return pending == 0;
}

// The highest score wins and ties are drawn at random.
void AppDataBattle::raiseAura() {
  // Candidates in order with their scores. Away from the base screen they
  // are the units of the field's own group: on the field those on it, in a
  // battle those standing in front.
  std::vector<std::pair<std::shared_ptr<Character>, int32_t>> candidates;
  const int32_t credited = save_->ints[SAVEI_AURAGAUCE_CHARA];
  const auto score = [credited](const Character& c) {
    // The credited pilot gets 100 without an aura and 90 with one; others get 0 and -10. So credit
    // outweighs everything, then pilots without an aura come first.
    return (c.id_ == credited ? 100 : 0) + (c.auraLevel_ == -1 ? 10 : 0) - 10;
  };
  if (onBaseScreen(App())) {
    for (const auto& member : members_) {
      // Levels above 8 are passed over, so the raise by one below ends at 9 at most.
      if (!member || member->auraLevel_ > 8) continue;
      candidates.emplace_back(member, score(*member));
    }
  } else if (const auto group = ownGroup(App())) {
    auto* manager = orvel::FormManagerBase::GetInstance();
    const bool battle = manager != nullptr && frmBattle_ && manager->GetCurrentForm() == frmBattle_;
    for (const auto& unit : group->units_) {
      const auto pilot = pilotOf(unit);
      if (!pilot || unit->IsEscort()) continue;
      if (battle ? !unit->IsExistFront() : !unit->IsExistField()) continue;
      if (pilot->auraLevel_ > 8 || pilot->Check(Character::FLAG_SPECIAL)) continue;
      // The one point off only breaks ties: a companion at -1 loses to another pilot at 0 but
      // still beats one at -10.
      candidates.emplace_back(pilot, score(*pilot) - (unit->IsCompanion() ? 1 : 0));
    }
  }
  // With no candidate the full gauge is spent all the same, as the caller has already wrapped it.
  if (candidates.empty()) return;
  int32_t best = candidates[0].second;
  for (const auto& c : candidates) best = std::max(best, c.second);
  std::vector<std::shared_ptr<Character>> top;
  for (const auto& c : candidates) {
    if (c.second == best) top.push_back(c.first);
  }
  const auto& pilot = top[static_cast<size_t>(Util::Random(static_cast<int32_t>(top.size())))];
  if (pilot->auraLevel_ == -1) {
    pilot->PutAura(false, false);
  } else {
    pilot->PutAura(pilot->auraLevel_ + 1, true, false);
  }
  PutAuraFukidashi(pilot);
}

void AppDataBattle::PutAuraFukidashi(const std::shared_ptr<Character>& pilot) {
  // The base screen shows no balloon; in a sortie the pilot's status box
  // flashes and a balloon of number 1 gives way to it.
  if (onBaseScreen(App()) || !pilot) return;
  const auto group = ownGroup(App());
  if (!group) return;
  for (const auto& unit : group->units_) {
    if (pilotOf(unit) != pilot) continue;
    if (const auto box = unit->GetStatusBox()) {
      box->Effect(StatusBox::EFFTYPE_AURA, nullptr);
      if (unit->fukidashiNo_ == 1) unit->InitFukidashi();
    }
    return;
  }
}

std::array<std::array<int32_t, 2>, 3> AppDataBattle::GetCardLog() const {
  std::array<std::array<int32_t, 2>, 3> log{};
  const IntArray& ints = save_->ints;
  log[0] = {ints[SAVEI_LASTUSE_CARD_TYPE1], ints[SAVEI_LASTUSE_CARD_VALUE1]};
  log[1] = {ints[SAVEI_LASTUSE_CARD_TYPE2], ints[SAVEI_LASTUSE_CARD_VALUE2]};
  log[2] = {ints[SAVEI_LASTUSE_CARD_TYPE3], ints[SAVEI_LASTUSE_CARD_VALUE3]};
  return log;
}

// Counts the type run and the value run separately, each from log entry 0 up to its first
// mismatch. With (1,5), (1,3), (2,5) logged, type 1 and value 5 give {2, 1}.
std::array<int32_t, 2> AppDataBattle::GetCardComboLevel(int32_t type, int32_t value) const {
  const auto log = GetCardLog();
  std::array<int32_t, 2> level{};
  while (level[0] < 3 && log[static_cast<size_t>(level[0])][0] == type) ++level[0];
  while (level[1] < 3 && log[static_cast<size_t>(level[1])][1] == value) ++level[1];
  if (type == Card::TYPE_TROUBLE) level[1] = 0;
  return level;
}

}  // namespace game

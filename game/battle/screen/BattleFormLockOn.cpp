// The two flow-script steps the action choice queues around an attack and a
// seed: the lock-on markers and the cover before the attack scene, and a
// seed's hatching into a creature of the stage.

#include <algorithm>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/BaseData.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Marker values (BattleForm::aiLockOn_).
constexpr size_t kX = 0, kY = 1, kFromX = 2, kFromY = 3, kToX = 4, kToY = 5, kFrame = 6, kLength = 7, kSentOn = 8;
// Runs a marker rests on the attacker before it flies, and runs it flies.
constexpr int32_t kMarkerRest = 6;
constexpr int32_t kMarkerFlight = 5;
// The run of the cover check with lock-on, when the markers have arrived.
constexpr int32_t kCoverRun = kMarkerRest + kMarkerFlight;
// The run the attack scene starts on with lock-on, and after a cover.
constexpr int32_t kLockOnWait = 18;
// A marker sent on at run 11 restarts at frame 1 and eases its last frame on run 16, so the longer
// wait leaves it nine runs at the covering unit before the scene starts.
constexpr int32_t kCoverWait = 25;
// How far beside the covering unit a sent-on marker lands.
constexpr int32_t kCoverSide = 15;
// The edging of a marker flying to a unit with a status panel.
constexpr int32_t kPanelEdging = 80;

// The seed's runs: the burst, the hatch, the announcement.
constexpr int32_t kSeedBurst = 18;
constexpr int32_t kSeedHatch = 20;
constexpr int32_t kSeedAnnounce = 25;
// Nominally longer than the wait for the burst: run kSeedBurst clears the silhouette itself, so
// the glow is still on when the seed vanishes.
constexpr int32_t kSeedGlowFrames = 20;
constexpr int32_t kHatchFlashFrames = 3;
constexpr int32_t kFlagFollow = 4;
// Only the strongest few candidates can hatch.
constexpr size_t kSeedDrawn = 3;
// Weight changes by the creature's attribute.
constexpr int32_t kAttributeDouble = 8;
constexpr int32_t kAttributeQuarter = 10;
// Columns of a stage creature row.
constexpr int32_t kRowId = 0, kRowGroupMost = 1, kRowFieldMost = 2, kRowRare = 3;

// A missing column reads as -1, the value SeedCandidates takes as "no limit" for the two maxima
// and as "no creature" for the id, so short rows need no special case.
int32_t RowAt(const sys::Array<int32_t>& row, int32_t i) { return i < row.Length() ? row[i] : -1; }

// Gives the counter itself so that callers can raise it in place; null for an id outside the
// table, which callers must test.
int32_t* CountAt(std::vector<int32_t>& counts, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < counts.size() ? &counts[static_cast<size_t>(id)] : nullptr;
}

// The reading twin of CountAt: an id outside the table counts as 0, which passes as "none on the
// field" but as a weight drops the candidate.
int32_t CountOf(const std::vector<int32_t>& counts, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < counts.size() ? counts[static_cast<size_t>(id)] : 0;
}

// The lock-on point of a unit: its effect position raised by its height.
std::array<int32_t, 2> MarkerPoint(const std::optional<std::array<int32_t, 4>>& p) {
  // A unit without an effect position gets the origin, so callers can always build a marker.
  if (!p) return {0, 0};
  return {(*p)[0], (*p)[1] - (*p)[2]};
}

int32_t White() { return orvel::Graphics::GetColorOfRGB(255, 255, 255); }

}  // namespace

// count is the number of the kind met before this one, taken before the caller raises it.
sys::String BattleForm::LetterName(const sys::String& name, int32_t count) {
  return name + u" " + FieldUnit::GetEnemyLetters(count);
}

std::shared_ptr<FieldUnit> BattleForm::makeCreatureUnit(const std::shared_ptr<CreatureData>& creature, int32_t level,
                                                        int32_t area) {
  return Field::MakeEnemyUnit(creature, level, area);
}

// --- lock-on and cover ---

bool BattleForm::runBattleMode(int32_t c) {
  // Entry slots used here: items[2] asks for lock-on, items[3] is handed on to BattleMode, and
  // items[4] remembers across runs that a cover took place. The resize makes all of them readable
  // in a shorter entry.
  ScriptEntry& head = script_.front();
  if (head.items.size() < 5) head.items.resize(5, 0);
  // A copy, not a reference: the entry is erased at the end, and the units must outlive whatever
  // BattleMode does to the script list.
  const ScriptRefs refs = head.refs;
  const bool lockOn = head.items[2] == 1;
  const auto& unit = refs.unit;
  static const std::vector<std::shared_ptr<FieldUnit>> kNone;
  const auto& targets = refs.battleTarget ? refs.battleTarget->units_ : kNone;
  // Markers are built on run 0 even without lock-on. They stay parallel to the target list, marker
  // k for target k, which coverTargets relies on. A target that is the attacker itself uses the
  // shifted origin, so its marker stays put.
  if (c == 0) {
    auto origin = MarkerPoint(GetEffectPosition(unit, false));
    if (unit && unit->GetGroupType() == FieldGroup::TYPE_MY) {
      const auto offset = GetBattleMapUnitOffset(unit);
      origin = {origin[0] + offset[0], origin[1] + offset[1]};
    }
    aiLockOn_.clear();
    for (const auto& target : targets) {
      const auto to = target == unit ? origin : MarkerPoint(GetEffectPosition(target, false));
      aiLockOn_.push_back({origin[0], origin[1], origin[0], origin[1], to[0], to[1], -kMarkerRest, kMarkerFlight, 0});
    }
  }
  // Run c eases with frame c - 6, because the frame starts at -kMarkerRest and is raised after
  // use. Run 11 therefore eases with frame 5 of 5, the arrival, which is the run kCoverRun names.
  for (size_t k = 0; k < aiLockOn_.size(); ++k) {
    auto& a = aiLockOn_[k];
    const bool panel = k < targets.size() && targets[k] && targets[k]->GetStatusBox();
    // A marker sent on to a covering unit flies without edging, whatever panel its target has.
    const int32_t edging = panel && a[kSentOn] == 0 ? kPanelEdging : 0;
    a[kX] = orvel::Graph::Easing(a[kFromX], a[kToX], a[kLength], a[kFrame], edging);
    a[kY] = orvel::Graph::Easing(a[kFromY], a[kToY], a[kLength], a[kFrame], edging);
    ++a[kFrame];
  }
  // The equality makes the cover check happen once: on run 11 with lock-on, else on run 0, where
  // BattleMode follows in the same call. The result goes into items[4] because later runs need it
  // to choose between the waits of 18 and 25.
  if (c == (lockOn ? kCoverRun : 0) && coverTargets(refs, lockOn)) script_.front().items[4] = 1;
  const int32_t wait = script_.front().items[4] == 1 ? kCoverWait : kLockOnWait;
  if (lockOn && c < wait) return false;
  BattleMode(refs.unit, refs.battleTarget, refs.card, script_.front().items[3] == 1, false);
  // True tells that the step is over and its entry gone; the test keeps the erase valid if the
  // list is already empty.
  if (!script_.empty()) script_.erase(script_.begin());
  return true;
}

// Swaps covered targets for their covering units directly in the shared BattleTarget, so the later
// BattleMode call attacks the new ones. Returns whether at least one was swapped.
bool BattleForm::coverTargets(const ScriptRefs& refs, bool lockOn) {
  const auto& set = refs.battleTarget;
  if (!set || set->units_.empty() || !set->units_[0]) return false;
  const auto attackers = refs.unit ? refs.unit->group_.lock() : nullptr;
  // The first target speaks for the whole set: an action on the attacker's own group is not
  // covered.
  if (set->units_[0]->group_.lock() == attackers) return false;
  bool covered = false;
  for (size_t k = 0; k < set->units_.size(); ++k) {
    const auto t = set->units_[k];
    // The summed potence is a cheap first test; the enchant list is searched only for targets that
    // have some cover, to find out who gave it. The first giver that stands in front and still has
    // a unit wins.
    if (!t || !t->fighter_ || t->fighter_->PotentNumber(SkillData::CMDID_COVER) <= 0) continue;
    std::shared_ptr<FieldUnit> giver;
    for (const auto& enchant : t->fighter_->enchants_) {
      if (!enchant || enchant->skillId_ == -1) continue;
      const auto skill = enchant->GetSkill();
      if (!skill || !SkillData::CheckContainsPotence(skill->enchantPotence_, SkillData::CMDID_COVER)) continue;
      const auto from = enchant->from_.lock();
      if (!from || !from->IsExistFront()) continue;
      // A giver that stands in no battle place cannot take the attack.
      giver = from->unit_.lock();
      if (giver) break;
    }
    if (!giver) continue;
    set->units_[k] = giver;
    if (k < aiLockOn_.size()) {
      // The marker flies on from where it was heading and lands on the near side of the covering
      // unit. From x 200 to a unit at 100 it lands at 115, to one at 300 at 285. Frame 1 is right
      // because this run's easing is already done.
      auto& a = aiLockOn_[k];
      const auto p = MarkerPoint(GetEffectPosition(giver, false));
      a[kFromX] = a[kToX];
      a[kFromY] = a[kToY];
      a[kToX] = p[0] < a[kX] ? p[0] + kCoverSide : p[0] - kCoverSide;
      a[kToY] = p[1];
      a[kFrame] = 1;
      a[kLength] = kMarkerFlight;
      a[kSentOn] = 1;
    }
    const auto coveredPanel = t->GetStatusBox();
    const auto giverPanel = giver->GetStatusBox();
    // Without lock-on no marker shows the change, so the covering unit's panel moves over instead,
    // half its width to the side it came from. With a width of 40 and the covered panel at 100, it
    // goes to 80 from the left and to 120 from the right.
    if (!lockOn && coveredPanel && giverPanel) {
      const int32_t half = giverPanel->GetWidth() / 2;
      giverPanel->x_ = giverPanel->x_ < coveredPanel->x_ ? coveredPanel->x_ - half : coveredPanel->x_ + half;
      giverPanel->front_ = true;
    }
    covered = true;
  }
  return covered;
}

// --- end of lock-on and cover ---
// --- seed hatching ---

std::vector<BattleForm::SeedCandidate> BattleForm::SeedCandidates() const {
  // Lists the stage creatures that could join the enemy group now, each with its weight. An absent
  // field, stage or enemy group gives an empty list, which ends in no hatching.
  std::vector<SeedCandidate> out;
  if (!field_ || !field_->stage_ || groups_.size() <= static_cast<size_t>(GROUP_ENEMY)) return out;
  const auto& enemy = groups_[GROUP_ENEMY];
  if (!enemy) return out;
  const auto rows = field_->stage_->GetCreatures();
  const auto& creatures = AppData::GetInstance().creatureData_;
  for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) {
    const auto& row = rows[i];
    if (row.IsNull()) continue;
    const int32_t id = RowAt(row, kRowId);
    if (id == -1) continue;
    if (creatures.IsNull() || id < 0 || id >= creatures.Length() || !creatures[id]) continue;
    const auto& creature = creatures[id];
    const int32_t fieldMost = RowAt(row, kRowFieldMost);
    // A maximum of -1 means no limit, while 0 shuts the creature out, since a count of 0 already
    // reaches it.
    if (fieldMost != -1 && CountOf(field_->creatureNum_, id) >= fieldMost) continue;
    const int32_t groupMost = RowAt(row, kRowGroupMost);
    if (groupMost != -1) {
      // The group's limit is counted from its present units by creature, unlike the field's limit,
      // which uses the running counter.
      const auto held = std::count_if(enemy->unitList_.begin(), enemy->unitList_.end(), [&creature](const auto& u) {
        return u && u->fighter_ && u->fighter_->creature_ == creature;
      });
      if (held >= groupMost) continue;
    }
    if (!creature->IsArea(enemy->area_)) continue;
    // With a ratio of 30 a creature weighs 60 with the doubling attribute and 7 with the
    // quartering one. A ratio of 3 quartered gives 0, and the creature drops out like a rare one.
    // Doubling is done in 64 bits and held at the 32-bit limit.
    int32_t weight = RowAt(row, kRowRare) == 1 ? 0 : CountOf(field_->creatureRatio_, id);
    if (creature->attribute_ == kAttributeDouble) weight = sys::Saturate32(int64_t{weight} * 2);
    if (creature->attribute_ == kAttributeQuarter) weight /= 4;
    if (weight < 1) continue;
    out.push_back({id, creature->strength_, weight});
  }
  // Strongest first; equal strengths keep their order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.strength > b.strength; });
  return out;
}

// Draws by weight among the three strongest. With weights 60, 30 and 7 the total is 97: a roll of
// 0 to 59 picks the first, 60 to 89 the second, 90 to 96 the third. Returns -1 if nothing can be
// drawn.
int32_t BattleForm::drawSeedCreature() const {
  auto candidates = SeedCandidates();
  if (candidates.size() > kSeedDrawn) candidates.resize(kSeedDrawn);
  int64_t total = 0;
  for (const auto& c : candidates) total += c.weight;
  if (total < 1) return -1;
  const int64_t r = Util::Random(total);
  int64_t sum = 0;
  for (const auto& c : candidates) {
    sum += c.weight;
    if (sum > r) return c.id;
  }
  return -1;
}

// One call per run, c counting from 0: the draw and glow, the burst at 18, the hatch at 20, the
// growth after it, the message at 25. items[2] carries the drawn id from run 0 to the hatch.
// Returns true once the entry is erased.
bool BattleForm::runOpenSeed(int32_t c) {
  AppData& app = AppData::GetInstance();
  ScriptEntry& head = script_.front();
  if (head.items.size() < 3) head.items.resize(3, -1);
  const auto seed = head.refs.unit;
  const auto token = seed ? seed->token_ : nullptr;
  if (c == 0) {
    const int32_t id = seed ? drawSeedCreature() : -1;
    if (id == -1) {
      // Nothing can hatch: the seed stays as it is.
      script_.erase(script_.begin());
      return true;
    }
    // Counted at the draw, not at the hatch, so a draw made in between already sees this creature
    // against the field's limit.
    if (int32_t* count = field_ ? CountAt(field_->creatureNum_, id) : nullptr) ++*count;
    head.items[2] = id;
    if (token) token->SetSilhouette(White(), kSeedGlowFrames, sys::Array<int32_t>{0, 255}, true);
  }
  if (c == kSeedBurst && token) {
    if (const auto p = GetEffectPosition(seed, false)) {
      app.AddEffectObject(GetRenderView(seed), token, EffectData::ID_SEED_BIRTH, (*p)[0], (*p)[1], (*p)[2], (*p)[3],
                          kFlagFollow);
    }
    app.PlaySe(AppData::RESSOUND_SMOKE);
    token->silhouette_ = false;
    token->alpha_ = 0;
  }
  // hatchSeed stores the new unit in refs.target, which the lines below read on this and later
  // runs. If it could not hatch, the target stays as it was.
  if (c == kSeedHatch) hatchSeed(script_.front());
  const auto born = script_.front().refs.target;
  const auto bornToken = born ? born->token_ : nullptr;
  // hatchSeed left the token at half size; the easing takes it to full size in two runs, so run 22
  // has it complete.
  if (c > kSeedHatch && bornToken) {
    const int32_t full = born->battleTokenScale_;
    bornToken->scale_ = orvel::Graph::Easing(full / 2, full, 2, c - kSeedHatch, 0);
  }
  if (c < kSeedAnnounce) return false;
  AddScriptMessage(MessageText(u"<co=60,100,200><0></co>が誕生した!!", {MessageName(born, false)}), 32);
  AddScriptMessageWait(25);
  SetActiveUnit(nullptr);
  script_.erase(script_.begin());
  return true;
}

void BattleForm::hatchSeed(ScriptEntry& entry) {
  const auto& creatures = AppData::GetInstance().creatureData_;
  const int32_t id = entry.items[2];
  const auto& seed = entry.refs.unit;
  const auto enemy = groups_.size() > static_cast<size_t>(GROUP_ENEMY) ? groups_[GROUP_ENEMY] : nullptr;
  // Checked again because the draw was 20 runs ago and the seed or the group may have changed
  // since.
  if (!seed || !seed->fighter_ || !enemy || creatures.IsNull() || id < 0 || id >= creatures.Length() ||
      !creatures[id]) {
    return;
  }
  const auto& creature = creatures[id];
  auto unit = makeCreatureUnit(creature, seed->fighter_->level_, enemy->area_);
  // The seed leaves before the new unit takes its place, so the two do not share one. The entry's
  // reference keeps the seed alive after the removal, which is needed for reading its index.
  seed->fighter_->ChangeState(Fighter::STATE_LEAVE);
  enemy->RemoveUnit(seed);
  enemy->SetFrontUnit(unit, seed->index_);
  InitNewEnemyUnitToken(unit);
  if (unit->token_) unit->token_->scale_ = unit->battleTokenScale_ / 2;
  entry.refs.target = unit;
  seed->activeGauge_ = 9999;
  // The first of a kind in the battle carries no letter.
  sys::String name;
  // The count before this birth chooses the letter. At 0 it rises to 1 and the name is blanked; at
  // 1 the name gets the letters for 1 and the count becomes 2.
  if (int32_t* count = CountAt(creaturesCount_, id)) {
    name = LetterName(creature->name_, *count);
    if (++*count == 1) name = sys::String();
  }
  unit->fighter_->name_ = name;
  if (unit->token_) unit->token_->name_ = name;
  creature->ChangeState(BaseData::STATE_FINDED);
  // The seed's glow in reverse: the white fades from full to none, uncovering the new creature.
  if (unit->token_) unit->token_->SetSilhouette(White(), kHatchFlashFrames, sys::Array<int32_t>{255, 0}, true);
}

// --- end of seed hatching ---

}  // namespace game

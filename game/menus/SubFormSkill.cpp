// The screens of skills and jobs: the skill a slot holds, the learnable
// skills and one learning attempt, the job change, and the choice of a skill
// to use now (and of the pilot who uses it) on the field map or in battle.

#include "game/menus/SubFormSkill.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The sort key of the "empty the slot" entry: before every skill.
constexpr int32_t kSkillEmptyKey = -10000;
// The update of an attempt's animation that shows its outcome.
constexpr int32_t kSkillRevealFrame = 120;
// A shown chance above this skips the suspense.
constexpr int32_t kSkillSureChance = 99;
// Failed attempts in a row that a skill counts at most.
constexpr int32_t kSkillFailedMax = 99;
// The events: the learning guide, the consolation's notice.
constexpr int32_t kSkillGuideEvent = 536;
constexpr int32_t kSkillConsolationEvent = 526;
// The jingle of a learned skill, the common "next" marker's bank.
constexpr int32_t kSkillLearnedJingle = 4;
constexpr int32_t kSkillNextBank = 42;
// The job change: the updates of its first animation, the update of the
// second that applies it (counted from 0), and the first that takes select.
constexpr int32_t kJobAnimationEnd = 77;
constexpr int32_t kJobRevealFrame = 13;
constexpr int32_t kJobCloseFrame = 70;
constexpr int32_t kJobRevealSe = 6;
// The skills whose use deals the hand anew or repaints a card.
constexpr int32_t kSkillCardReset = 120;
constexpr int32_t kSkillCardRepaint = 121;
// The slots of the pilot choice.
constexpr int32_t kSkillCharaSlots = 4;

// The cursor moved by one over count entries, wrapping.
int32_t SkillWrap(int32_t value, int32_t step, int32_t count) {
  // An empty list gives 0, which also keeps the modulo below from dividing by zero; callers still
  // test the count before they read an entry.
  if (count <= 0) return 0;
  // C++ keeps the sign of the dividend in %, so count is added before the second %. Up from entry
  // 0 of 4: -1 % 4 is -1, plus 4 is 3. Down from entry 3: 4 % 4 is 0, plus 4 is 4, and the last %
  // brings it back to 0.
  return ((value + step) % count + count) % count;
}

// The step of up (-1) or down (1) this update, 0 for neither.
int32_t SkillUpDown(orvel::Canvas& canvas) {
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) return -1;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) return 1;
  return 0;
}

// An id outside the pilot's table reads as level 0, the same as a skill not learned. SkillLevelMax
// gives 0 for such an id too, so the test of level against maximum in updateAcquireSkill turns it
// away.
int32_t SkillLevel(const Character& chara, int32_t id) {
  return id >= 0 && id < chara.skillLevel_.Length() ? chara.skillLevel_[id] : 0;
}

int32_t SkillLevelMax(const Character& chara, int32_t id) {
  return id >= 0 && id < chara.skillLevelMax_.Length() ? chara.skillLevelMax_[id] : 0;
}

int32_t SkillPoints() { return AppData::GetInstance().save_->ints[AppData::SAVEI_POINT]; }

String SkillShortText(const char16_t* what) { return GameText::LT(u"<0>が不足しています", String(what)); }

}  // namespace

// Callers pass list entries straight in, including the -1 that marks an empty one, and rely on the
// null that comes back. An entry inside the table may be null as well, so the result needs a test
// either way.
std::shared_ptr<SkillData> SubForm::Skills::skillOf(int32_t id) {
  const auto& skills = AppData::GetInstance().skillData_;
  if (id < 0 || skills.IsNull() || id >= skills.Length()) return nullptr;
  return skills[id];
}

// Looks at the lowest screen of the stack, since the menus open above it. With no screen there the
// answer is false, which selectSkillUse treats as a battle.
bool SubForm::Skills::fieldScene() {
  const auto bottom = FormManager::GetInstance().GetForm(0);
  return bottom && bottom->GetId() == AppData::FORMID_FIELD;
}

void SubForm::Skills::init() {
  switch (s.type_) {
    case TYPE_EQUIP_SKILL: initEquipSkill(); break;
    case TYPE_ACQUIRE_SKILL: initAcquireSkill(); break;
    case TYPE_ACQUIRE_SKILL_TRY: initAcquireTry(); break;
    case TYPE_JOB_SELECT: initJobSelect(); break;
    case TYPE_SKILL_SELECT: initSkillSelect(); break;
    case TYPE_SKILL_CHARA: initSkillChara(); break;
    default: break;
  }
}

// Hands on what the type's own update returns, which is true or the result of a Pop or Push. A
// type without an entry here just stays open. updateSkillUse also tests for the inventory's type,
// but this switch leads to it only for TYPE_SKILL_SELECT.
bool SubForm::Skills::update() {
  switch (s.type_) {
    case TYPE_EQUIP_SKILL: return updateEquipSkill();
    case TYPE_ACQUIRE_SKILL: return updateAcquireSkill();
    case TYPE_ACQUIRE_SKILL_TRY: return updateAcquireTry();
    case TYPE_JOB_SELECT: return updateJobSelect();
    case TYPE_SKILL_SELECT: return updateSkillUse();
    case TYPE_SKILL_CHARA: return updateSkillChara();
    default: return true;
  }
}

// --- the skill of one slot ---

void SubForm::Skills::initEquipSkill() {
  AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  const int32_t own = s.skill_ ? s.skill_->id_ : -1;
  // The entry that empties the slot is offered only if the slot holds something.
  if (s.skill_) ids.push_back(-1);
  if (s.chara_ && !app.sortedSkillData_.IsNull()) {
    for (const auto& skill : app.sortedSkillData_) {
      if (!skill || skill->type_ != SkillData::TYPE_ACTIVE) continue;
      const int32_t id = skill->id_;
      // The slot's own skill is listed whatever its level and whatever CheckEquipSkill says, so
      // the cursor can start on it. Any other skill needs level 1 or more and a false from
      // CheckEquipSkill.
      if (id == own || (SkillLevel(*s.chara_, id) >= 1 && !s.chara_->CheckEquipSkill(id))) ids.push_back(id);
    }
  }
  const auto key = [](int32_t id) {
    const auto skill = skillOf(id);
    return id == -1 || !skill ? kSkillEmptyKey : skill->sort_;
  };
  // Bubble passes from the end: equal keys keep their order.
  for (size_t i = 0; i + 1 < ids.size(); ++i) {
    // Each pass carries the smallest remaining key down to position i. Keys 5, 3, -10000 become
    // -10000, 5, 3 after the first pass and -10000, 3, 5 after the second. The outer condition
    // lets this line run only with two or more ids, so the unsigned size() - 1 cannot wrap on an
    // empty list.
    for (size_t j = ids.size() - 1; j > i; --j) {
      if (key(ids[j]) < key(ids[j - 1])) std::swap(ids[j], ids[j - 1]);
    }
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  if (s.skill_) {
    // The cursor starts on the skill now in the slot. If the pass above did not list it, the
    // cursor falls to 0, which is the entry that empties the slot.
    const auto at = std::find(ids.begin(), ids.end(), own);
    s.select_ = at == ids.end() ? 0 : static_cast<int32_t>(at - ids.begin());
    s.ScrollUpdate(s.list1_.Length(), SHOW_EQUIP_SKILL_H);
  }
}

bool SubForm::Skills::updateEquipSkill() {
  AppData& app = AppData::GetInstance();
  const int32_t count = s.list1_.Length();
  s.ScrollControl(count, SHOW_EQUIP_SKILL_H);
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < count) {
    const int32_t id = s.list1_[s.select_];
    // The result has three meanings: a skill id to put in the slot, -99 to empty it, -1 to leave
    // it alone. The list marks its empty entry with -1, so that must be turned into -99 here or it
    // would read as a cancel.
    return s.Pop(id == -1 ? -99 : id);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  if (s.skill_ && app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) return s.Pop(-99);
  return true;
}

// --- the learnable skills ---

void SubForm::Skills::initAcquireSkill() {
  AppData& app = AppData::GetInstance();
  s.qlist1_.clear();
  std::array<std::vector<int32_t>, 2> groups;
  if (s.chara_) {
    for (const auto& row : s.chara_->GetSkillTable()) {
      for (const int32_t id : row) {
        const auto skill = skillOf(id);
        // Group 1 takes the active skills and group 0 everything else, including ids without a
        // record. Those stay in the list as entries that select ignores. Both groups are stored
        // even when empty, so there are two pages even without a pilot.
        groups[skill && skill->type_ == SkillData::TYPE_ACTIVE ? 1 : 0].push_back(id);
      }
    }
  }
  for (const auto& group : groups) {
    IntArray ids(static_cast<int32_t>(group.size()));
    for (size_t i = 0; i < group.size(); ++i) ids[static_cast<int32_t>(i)] = group[i];
    s.qlist1_.push_back(ids);
  }
  if (app.Check(AppData::FLAG_YARROW) && !app.CheckAlreadyEvent(kSkillGuideEvent)) app.ExecEvent(kSkillGuideEvent);
}

bool SubForm::Skills::updateAcquireSkill() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  // The attempt's screen hands back nothing the list keeps.
  s.dialog_.reset();
  const auto groups = static_cast<int32_t>(s.qlist1_.size());
  int32_t step = 0;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) step = -1;
  if (step == 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) step = 1;
  if (step != 0 && groups > 0) {
    s.page_ = SkillWrap(s.page_, step, groups);
    // The other group can be shorter, so a cursor or scroll offset kept from the old page could
    // point past its end.
    if (s.page_ != s.oldPage_) {
      s.select_ = 0;
      s.scrollValue_ = 0;
    }
  }
  s.oldPage_ = s.page_;
  // A page outside the groups becomes an empty list, and the length of 0 then turns off both the
  // scrolling and the select below.
  const IntArray group = s.page_ >= 0 && s.page_ < groups ? s.qlist1_[static_cast<size_t>(s.page_)] : IntArray(0);
  s.ScrollControl(group.Length(), SHOW_ACQUIRE_SKILL_H);
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.chara_ && s.select_ >= 0 && s.select_ < group.Length()) {
    const int32_t id = group[s.select_];
    const auto skill = skillOf(id);
    if (id == -1 || !skill) return true;
    const int32_t level = SkillLevel(*s.chara_, id);
    if (level >= SkillLevelMax(*s.chara_, id)) return true;
    // The price is that of the next level: a skill at level 2 is checked against
    // GetAcquirePoint(3). tryAcquire charges the same price without a test of its own, so this
    // check has to come before the attempt opens.
    if (SkillPoints() < skill->GetAcquirePoint(level + 1)) return s.Push(SkillShortText(u"ﾏｲﾙﾎﾟｲﾝﾄ"));
    auto attempt = std::make_shared<SubForm>(TYPE_ACQUIRE_SKILL_TRY);
    attempt->chara_ = s.chara_;
    attempt->skill_ = skill;
    s.dialog_ = attempt;
    // The base class's Push opens a finished screen, while s.Push builds a message from text.
    return s.orvel::FormBase::Push(attempt);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- one learning attempt ---

void SubForm::Skills::initAcquireTry() {
  s.inputFig_ = 0;
  s.inputMode_ = true;
  s.value3_ = 0;
  s.shownSkillLevel_ = -1;
}

// mode_ 0 is the choice of the stake, mode_ 1 the animation and its outcome. value3_ changes its
// meaning with it: the stake in mode 0, then in mode 1 a flag that is 0 until the reveal has run.
bool SubForm::Skills::updateAcquireTry() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.mode_ == 0) {
    s.updateMedalCount(s.value3_);
    if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.chara_ && s.skill_) {
      if (app.GetMedal() < s.value3_) {
        return s.orvel::FormBase::Push(MakeMedalDialogInfo(SkillShortText(GameText::MEDAL_NAME), s.value3_, -1));
      }
      tryAcquire();
    } else if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
      return s.Pop(-1);
    }
  }
  // This is a separate if and not an else, because tryAcquire sets mode_ to 1 within the same
  // update. When it also moves frame_ to 120, the reveal runs in the very update that confirmed
  // the attempt; otherwise it waits until frame_ has counted up from 0.
  if (s.mode_ == 1) {
    if (s.value3_ == 0 && s.frame_ >= kSkillRevealFrame) revealAcquire();
    // Set by the drawing, so select cannot close the screen before the outcome has been on view.
    if (s.switch1_) {
      if (const auto& res = app.resCom_; res && kSkillNextBank < res->seb.Length() && res->seb[kSkillNextBank]) {
        res->seb[kSkillNextBank]->Frame();
      }
      if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
        // object_ holds text only if a failed attempt raised a status, so the notice is skipped
        // after a success or a plain failure.
        if (!s.object_.IsNull() && s.object_.Length() > 0) app.ExecEvent(kSkillConsolationEvent, s.object_);
        return s.Pop(s.value1_);
      }
    }
  }
  ++s.frame_;
  return true;
}

// Needs chara_ and skill_ set, which the caller tests. The level is read first because the price,
// the new level and the level shown during the animation all start from it. The chance is taken
// before the failure counts change, so this attempt does not count towards itself.
void SubForm::Skills::tryAcquire() {
  AppData& app = AppData::GetInstance();
  Character& chara = *s.chara_;
  const SkillData& skill = *s.skill_;
  const int32_t id = skill.id_;
  const int32_t level = SkillLevel(chara, id);
  app.SubPoint(skill.GetAcquirePoint(level + 1));
  const std::array<int32_t, 2> chance = chara.GetAcquireSkillRatio(id, s.value3_);
  // chance[1] alone decides the outcome. chance[0] serves only at the end, to choose whether the
  // wait is skipped.
  s.value1_ = Util::Random(100) < chance[1] ? 1 : 0;
  s.mode_ = 1;
  s.frame_ = 0;
  const int32_t stake = s.value3_;
  if (stake > 0) {
    Counter::CountUp(Counter::Skill, stake);
    app.SubMedal(stake, CoinLogType::GAME, IntArray(0));
  }
  s.acquireSKillMedal_ = stake;
  // From here value3_ is the reveal flag. A stake left in it would keep updateAcquireTry from ever
  // calling revealAcquire, which is why stake and acquireSKillMedal_ hold the amount instead.
  s.value3_ = 0;
  // The outcome stands with its price from here on; the animation shows
  // the level from before until its reveal.
  s.shownSkillLevel_ = level;
  s.object_ = String();
  const bool known = id >= 0 && id < chara.skillLevel_.Length();
  if (s.value1_ == 1) {
    if (known) chara.skillLevel_[id] = static_cast<int8_t>(level + 1);
    // Only the step from level 0 to 1 of an active skill equips it, in the first slot holding -1
    // within both the pilot's slot limit and the array. With no free slot the skill is learned but
    // not equipped.
    if (level + 1 == 1 && skill.type_ == SkillData::TYPE_ACTIVE) {
      for (int32_t slot = 0; slot < chara.GetEquipSkillMax() && slot < chara.equipSkill_.Length(); ++slot) {
        if (chara.equipSkill_[slot] != -1) continue;
        chara.equipSkill_[slot] = static_cast<int16_t>(id);
        break;
      }
    }
    if (id >= 0 && id < chara.failedAcquireSkill_.Length()) chara.failedAcquireSkill_[id] = 0;
  } else {
    // Two percentages multiplied, one from the pilot's failure count and one from the stake;
    // factors of 50 and 200 would give 50 * 200 / 100 = 100. The product is formed in 64 bits and
    // divided last, so the whole-number division loses as little as possible.
    const int64_t consolation = int64_t{orvel::Graph::Easing(50, 5, 10, chara.failedAcquireBonus_, 0)} *
                                orvel::Graph::Easing(200, 400, 10, s.acquireSKillMedal_, 0) / 100;
    if (Util::Random(100) < consolation) {
      // Random(n) has to stay within 0 to n - 1 for this index to be valid. By the same rule the
      // amount below is 3 to 6.
      const int32_t status =
          Character::MAIN_STATUS[static_cast<size_t>(Util::Random(static_cast<int32_t>(Character::MAIN_STATUS.size())))];
      const int32_t amount = Util::Random(4) + 3;
      chara.status_[status] = static_cast<int16_t>(chara.status_[status] + amount);
      // The notice's event receives the status name and the amount as one string, split by a tab.
      s.object_ = String(Character::STATUSNAME[static_cast<size_t>(status)]) + u"\t" + orvel::JInteger::ToString(amount);
    }
    // A signed byte: the count stops at its top rather than wrap.
    if (chara.failedAcquireBonus_ < INT8_MAX) ++chara.failedAcquireBonus_;
    if (id >= 0 && id < chara.failedAcquireSkill_.Length()) {
      // The cap is applied before the cast: 99 + 1 is 100, which is stored as 99 and so fits the
      // signed byte.
      chara.failedAcquireSkill_[id] =
          static_cast<int8_t>(std::min<int32_t>(chara.failedAcquireSkill_[id] + 1, kSkillFailedMax));
    }
  }
  // Saving comes after the points, medals, level, slots, status and failure counts are all
  // written, so the save cannot hold just some of them.
  app.AutoSave();
  if (chance[0] > kSkillSureChance) s.frame_ = kSkillRevealFrame;
}

// Setting value3_ to 1 keeps this from running again on the next update. The -1 ends the use of
// the old level that tryAcquire stored, and the jingle is set for a success only.
void SubForm::Skills::revealAcquire() {
  s.value3_ = 1;
  s.shownSkillLevel_ = -1;
  if (s.value1_ == 1) s.jingle_ = kSkillLearnedJingle;
}

// --- the job change ---

void SubForm::Skills::initJobSelect() {
  const std::vector<int32_t> jobs = s.chara_ ? s.chara_->GetNextJobs() : std::vector<int32_t>();
  s.list1_ = IntArray(static_cast<int32_t>(jobs.size()));
  for (size_t i = 0; i < jobs.size(); ++i) s.list1_[static_cast<int32_t>(i)] = jobs[i];
}

bool SubForm::Skills::updateJobSelect() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    // The child is taken out of dialog_ before its answer is used, so one answer is acted on once.
    // The update ends here either way, and the key that closed the child does not also move or
    // select in this list.
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->result_ == 0 && s.mode_ == 0) changeJob();
    return true;
  }
  switch (s.mode_) {
    case 0: {
      const int32_t count = s.list1_.Length();
      if (const int32_t step = SkillUpDown(canvas); step != 0 && count > 0) s.select_ = SkillWrap(s.select_, step, count);
      if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < count) {
        const int32_t id = s.list1_[s.select_];
        const auto& jobs = app.jobData_;
        if (id == -1 || jobs.IsNull() || id < 0 || id >= jobs.Length() || !jobs[id]) return true;
        const JobData& job = *jobs[id];
        // A job with a cost of 0 skips the comparison of points altogether.
        if (job.cost_ > 0 && SkillPoints() < job.cost_) return s.Push(SkillShortText(u"ﾏｲﾙﾎﾟｲﾝﾄ"));
        return s.Push(LT(u"『<co=60,100,200><0></co>』へ\n転職します", job.name_), BUTTONSTR_HAI_IIE);
      }
      if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
      return true;
    }
    case 1:
      // Counts before it compares: frame_ 1 to 77 stay in this animation, and the 78th update
      // moves on to the second one with frame_ back at 0.
      if (++s.frame_ > kJobAnimationEnd) {
        s.mode_ = 2;
        s.frame_ = 0;
      }
      return true;
    case 2: {
      // frame_ rises by one per update and only after this test, so the equality holds in exactly
      // one update, the 14th of this animation.
      if (s.frame_ == kJobRevealFrame) {
        app.PlaySe(kJobRevealSe);
        for (size_t i = 0; i < s.qlist1_.size() && static_cast<int32_t>(i) < s.list2_.Length(); ++i) {
          IntArray& row = s.qlist1_[i];
          // Each row is before, after, difference. A status going from 40 to 45 has stood as 40,
          // 40, 0 since changeJob and becomes 40, 45, 5 here.
          row[1] = s.list2_[static_cast<int32_t>(i)];
          row[2] = row[1] - row[0];
        }
      }
      const bool closing = s.frame_ >= kJobCloseFrame && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT);
      ++s.frame_;
      if (closing) return s.Pop(1);
      return true;
    }
    default: return true;
  }
}

// Runs an update or more after the question was asked, so the choice is looked up and tested
// again. The before values must be read ahead of ChangeJob and the after values behind it, because
// GetStatus reads the pilot as it is at that moment.
void SubForm::Skills::changeJob() {
  AppData& app = AppData::GetInstance();
  if (!s.chara_ || s.select_ < 0 || s.select_ >= s.list1_.Length()) return;
  const int32_t id = s.list1_[s.select_];
  const auto& jobs = app.jobData_;
  if (jobs.IsNull() || id < 0 || id >= jobs.Length() || !jobs[id]) return;
  Character& chara = *s.chara_;
  app.SubPoint(jobs[id]->cost_);
  s.qlist1_.clear();
  for (int32_t i = 0; i < Character::STATUS_END; ++i) {
    const int32_t before = chara.GetStatus(i);
    s.qlist1_.push_back(IntArray{before, before, 0});
  }
  // The job is taken with its price; the rows show the change at the
  // animation's reveal.
  chara.ChangeJob(id);
  s.list2_ = IntArray(Character::STATUS_END);
  for (int32_t i = 0; i < Character::STATUS_END; ++i) s.list2_[i] = chara.GetStatus(i);
  s.frame_ = 0;
  s.mode_ = 1;
}

// --- the skill to use now ---

void SubForm::Skills::initSkillSelect() {
  s.chara_ = s.fighter_ ? s.fighter_->pilot_ : nullptr;
  const int32_t slots = s.chara_ ? s.chara_->GetEquipSkillMax() : 0;
  s.list1_ = IntArray(slots);
  int32_t k = 0;
  for (int32_t i = 0; i < slots; ++i) {
    // The slot limit may be larger than the stored array; slots beyond its end count as empty.
    const int32_t id = i < s.chara_->equipSkill_.Length() ? s.chara_->equipSkill_[i] : -1;
    // Packs the filled slots to the front and keeps their order: 12, -1, 30 becomes 12, 30, -1.
    // The length stays the slot limit, so the cursor can rest on a blank, where selectSkillUse
    // does nothing.
    if (id != -1) s.list1_[k++] = id;
  }
  for (; k < slots; ++k) s.list1_[k] = -1;
}

bool SubForm::Skills::updateSkillUse() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    // A value ends this update with the child's answer. Without one, as after a cancel, the cursor
    // and the keys are handled in the same update.
    if (const auto done = readSkillUseChild()) return *done;
  }
  const bool inventory = s.type_ == TYPE_USE_INVENTORY_SELECT;
  const int32_t count = s.list1_.Length();
  if (const int32_t step = SkillUpDown(*s.canvas_); step != 0 && count > 0) {
    s.select_ = SkillWrap(s.select_, step, count);
    if (inventory) {
      const auto& slots = app.advInventory_;
      // The item follows the cursor, since selectSkillUse hands it to the usability check and to
      // the child. A slot past the inventory's end clears it.
      s.itemData_ = !slots.IsNull() && s.select_ < slots.Length() ? slots[s.select_] : nullptr;
    }
  }
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < count) {
    return selectSkillUse();
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// Takes over a closed child's choice and pops this screen too, or returns nothing to keep it open.
// A result of -1 is a cancel. The inventory pops with the cursor's slot, the skill selection with
// the child's result or 1.
std::optional<bool> SubForm::Skills::readSkillUseChild() {
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  const int32_t r = child->result_;
  const bool inventory = s.type_ == TYPE_USE_INVENTORY_SELECT;
  CommandBox& box = CommandBox::GetInstance();
  // A battle takes the box back through its own steps; the field map's box
  // is handed back live in its command column.
  const bool battle = box.scene_ == CommandBox::SCENE_BATTLE;
  switch (child->type_) {
    case TYPE_ARMS_SELECT:
    case TYPE_TARGET_SELECT:
      if (r != -1) {
        s.skill_ = child->skill_;
        s.parts_ = child->parts_;
        s.itemData_ = child->itemData_;
        s.battleTarget_ = child->battleTarget_;
        return s.Pop(inventory ? s.select_ : r);
      }
      break;
    case TYPE_CARD_SELECT:
      if (r != -1) {
        s.skill_ = child->skill_;
        if (s.skill_ && s.skill_->id_ == kSkillCardRepaint) {
          box.AddScriptActive(0);
          if (battle) {
            box.AddScriptMode(CommandBox::MODE_CARD);
            box.AddScriptCardSelect(-1);
          } else {
            box.AddScriptMode(CommandBox::MODE_COMMAND);
          }
          box.AddScriptCardRepaint(r, child->card_);
          if (!battle) box.AddScriptActive(1);
        }
        return s.Pop(inventory ? s.select_ : 1);
      }
      break;
    default:
      // The question whether to use a skill without a target.
      if (r == 0 && s.select_ >= 0 && s.select_ < s.list1_.Length()) {
        // The question carries no skill of its own, so it is looked up again under the cursor.
        // That works because updateSkillUse handles the child before it moves the cursor.
        s.skill_ = skillOf(s.list1_[s.select_]);
        if (s.skill_ && s.skill_->id_ == kSkillCardReset) box.AddScriptCardReset();
        if (!battle) box.AddScriptActive(1);
        return s.Pop(inventory ? s.select_ : 1);
      }
      break;
  }
  // A child the inventory's own use opened closes the inventory with it.
  if (inventory && s.arg1_ != 0) return s.Pop(-1);
  return std::nullopt;
}

bool SubForm::Skills::selectSkillUse() {
  const auto skill = skillOf(s.list1_[s.select_]);
  if (!skill || !s.fighter_) return true;
  const bool field = fieldScene();
  if (s.fighter_->CheckUsableSkill(skill.get(), field, s.card_.get(), s.itemData_.get())) {
    int32_t type = TYPE_TARGET_SELECT;
    // The order matters for a skill with several of these set: a card choice goes before an arms
    // choice, and only a skill with neither and a target_ of -1 gets the plain question. Whatever
    // is left goes to the target choice.
    if (skill->cardSelect_) {
      type = TYPE_CARD_SELECT;
    } else if (skill->armsSelect_) {
      type = TYPE_ARMS_SELECT;
    } else if (skill->target_ == -1) {
      return s.Push(LT(u"『<co=60,100,200><0></co>』を使用します", skill->name_), BUTTONSTR_HAI_IIE);
    }
    auto child = std::make_shared<SubForm>(type);
    child->skill_ = skill;
    child->fighter_ = s.fighter_;
    child->itemData_ = s.itemData_;
    child->card_ = s.card_;
    s.dialog_ = child;
    return s.orvel::FormBase::Push(child);
  }
  const bool scene = field ? skill->IsField() : skill->IsBattle();
  // Only a shortage of FP is explained, and only for a skill that belongs to the present scene and
  // is not used through an item. With a cost of 30 and 20 left the message appears; other refusals
  // pass silently.
  if (!s.itemData_ && scene) {
    const int32_t fuel = s.fighter_->GetFuelConsumeSkill(*skill);
    if (fuel > 0 && s.fighter_->GetStatus(1) < fuel) return s.Push(LT(u"FPが足りません"));
  }
  return true;
}

// --- the pilot who uses a skill ---

void SubForm::Skills::initSkillChara() {
  // Pads with null or cuts to exactly four entries, so that a slot's number is also its index in
  // fighters_.
  std::vector<std::shared_ptr<Fighter>> slots(kSkillCharaSlots);
  for (size_t i = 0; i < slots.size() && i < s.fighters_.size(); ++i) slots[i] = s.fighters_[i];
  s.fighters_ = std::move(slots);
}

bool SubForm::Skills::updateSkillChara() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // A cancelled skill selection falls through to the cursor below, so another pilot can be
    // picked. A confirmed one hands up its fighter, skill, parts and target and closes this screen
    // with the same result.
    if (child->type_ == TYPE_SKILL_SELECT && child->result_ != -1) {
      s.fighter_ = child->fighter_;
      s.skill_ = child->skill_;
      s.parts_ = child->parts_;
      s.battleTarget_ = child->battleTarget_;
      return s.Pop(child->result_);
    }
  }
  if (const int32_t step = SkillUpDown(*s.canvas_); step != 0) {
    // The cursor also stops on empty slots; select ignores them through the null test below.
    s.select_ = SkillWrap(s.select_, step, kSkillCharaSlots);
  }
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 &&
      static_cast<size_t>(s.select_) < s.fighters_.size() && s.fighters_[static_cast<size_t>(s.select_)]) {
    auto child = std::make_shared<SubForm>(TYPE_SKILL_SELECT);
    child->fighter_ = s.fighters_[static_cast<size_t>(s.select_)];
    s.dialog_ = child;
    return s.orvel::FormBase::Push(child);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

}  // namespace game

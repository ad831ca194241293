// The screens of the adventure result and special prize.

#include "game/menus/SubFormAdventureResult.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/app/Canvas.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

// Runs two screens on the shared SubForm state s: the adventure result, whose figures count up row
// by row, and the special prize opened on top of it. Initialisation turns field, quest and stage
// into the rows of qlist2_, each with a shown value, a rest still to add and a step; updates then
// work on the row numbered by select_ until it reaches ADVRESULT_END. Rank-ups take effect during
// the count, but points, money and stage records are written by the key press that closes the
// result. The prize is credited when its screen is initialised, not when it closes.
const StringArray SubForm::ADVRESULTTEXT{u"ｸﾘｱ時間", u"知名度", u"探索率", u"ｸﾘｱ報酬"};

namespace {

using orvel::Canvas;

// The columns of a counter row.
constexpr int32_t kAdvShown = 0;
constexpr int32_t kAdvRest = 1;
constexpr int32_t kAdvWhole = 2;
constexpr int32_t kAdvStep = 3;
constexpr int32_t kAdvFrame = 5;
constexpr int32_t kAdvPrizeCount = 6;
constexpr int32_t kAdvColumns = 10;
// The columns the drawing keeps per fighter.
constexpr int32_t kAdvFighterColumns = 6;
// The opening pause, and a row's first frame.
constexpr int32_t kAdvOpening = 10;
constexpr int32_t kAdvRowStart = -5;
// A row counts from its 20th frame, moves on after its 9th once counted,
// and a special prize opens when its countdown passes 9.
constexpr int32_t kAdvCountFrom = 20;
constexpr int32_t kAdvRowDone = 9;
constexpr int32_t kAdvPrizeDelay = 9;
// The exploration ratio's top.
constexpr int32_t kAdvAchieveMax = 10000;
// The exploration ratio's largest step per frame.
constexpr int32_t kAdvAchieveStep = 200;
// Frames over which the rank points and the reward count at the least.
constexpr int32_t kAdvFrames = 30;
// The reward's ceiling before it is cut to a multiple of 50.
constexpr int64_t kAdvPrizeMax = 214748364;
constexpr int64_t kAdvMoneyUnit = 50;
// The clear-time bonus is the reward times the stage's percent over 5000.
constexpr int64_t kAdvTimeBonusDivisor = 5000;
// Pilots whose fighters the result shows: two on a challenge stage.
constexpr int32_t kAdvPilots = 3;
constexpr int32_t kAdvChallengePilots = 2;
// The special prize's text shows after 45 frames.
constexpr int32_t kAdvPrizeShown = 45;
// A town whose growth is still below its top shows the growth after the result.
constexpr int32_t kAdvTownGrowthMax = 9999;

// Saturates at the 32-bit limits, so a huge bonus sticks at the top instead of wrapping to a
// negative value.
int32_t AdvClamp(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// min(max(amount / 2, 1), cap)
int32_t AdvStep(int32_t amount, int32_t cap) { return std::min(std::max(amount / 2, 1), cap); }

}  // namespace

void SubForm::AdventureResult::init() {
  switch (s.type_) {
    case TYPE_ADVENTURE_RESULT:
      // With another arg1_ no rows are built here; updateResult() checks the size of qlist2_
      // before it indexes them.
      if (s.arg1_ == 0) initResult();
      break;
    case TYPE_ADV_SPECIAL_BONUS: initPrize(); break;
    default: break;
  }
}

bool SubForm::AdventureResult::update() {
  switch (s.type_) {
    case TYPE_ADVENTURE_RESULT: return updateResult();
    case TYPE_ADV_SPECIAL_BONUS: return updatePrize();
    default: return true;
  }
}

// --- the result ---

void SubForm::AdventureResult::initFighters() {
  AppData& app = AppData::GetInstance();
  s.fighters_.clear();
  const int32_t places = s.stage_ && s.stage_->IsChallenge() ? kAdvChallengePilots : kAdvPilots;
  for (int32_t i = 0; i < places && static_cast<size_t>(i) < app.battleTeam_.size(); ++i) {
    const auto& pilot = app.battleTeam_[static_cast<size_t>(i)];
    if (!pilot || pilot->state_ != Character::STATE_MEMBER || !s.fieldGroup_) continue;
    for (const auto& unit : s.fieldGroup_->units_) {
      // Matching by pilot keeps fighters_ in team order. A member without a unit is left out, so
      // an index into fighters_ need not match battleTeam_.
      if (unit && unit->fighter_ && unit->fighter_->pilot_ == pilot) {
        s.fighters_.push_back(unit->fighter_);
        break;
      }
    }
  }
  // One row per fighter found, under the same index as in fighters_.
  s.qlist1_.assign(s.fighters_.size(), IntArray());
  for (auto& row : s.qlist1_) row = IntArray(kAdvFighterColumns);
}

void SubForm::AdventureResult::initResult() {
  AppData& app = AppData::GetInstance();
  if (const auto& field = app.field_) {
    s.area_ = field->area_;
    s.stage_ = field->stage_;
    s.quest_ = field->quest_;
  }
  // Has to follow the copy of stage_ above, because the number of pilots depends on whether the
  // stage is a challenge.
  initFighters();
  s.qlist2_.assign(ADVRESULT_END, IntArray());
  for (auto& row : s.qlist2_) row = IntArray(kAdvColumns);
  const auto& stage = s.stage_;
  const int32_t turn = app.field_ ? app.field_->turn_ : 0;

  IntArray& time = s.qlist2_[ADVRESULT_CLEARTIME];
  time[kAdvShown] = 0;
  time[kAdvRest] = turn;
  time[kAdvStep] = 1;

  IntArray& rank = s.qlist2_[ADVRESULT_RANKPOINT];
  rank[kAdvShown] = app.save_ ? app.save_->ints[AppData::SAVEI_RANKPOINT] : 0;
  const int64_t gained = s.quest_ ? s.quest_->GetAcquireRankPoint() : stage ? stage->GetPrizeRankPoint() : 0;
  const int64_t bonus = s.fieldGroup_ ? s.fieldGroup_->GetRankPointBonus() : 0;
  // The group's bonus is a percentage on top: 200 points with a bonus of 15 become 230.
  rank[kAdvRest] = AdvClamp(gained + gained * bonus / 100);
  const int32_t next = app.GetNextRankPoint();
  // At the top rank (-1) there is no threshold to count towards, so the whole amount goes in one
  // step. Otherwise a threshold of 900 caps the step at 30, and 230 points take 8 frames.
  rank[kAdvStep] = next == -1 ? rank[kAdvRest] : AdvStep(rank[kAdvRest], next / kAdvFrames);

  IntArray& achieve = s.qlist2_[ADVRESULT_ACHIEVE];
  if (stage) {
    achieve[kAdvShown] = stage->achieveRatio_;
    achieve[kAdvRest] = stage->CalcAchieveRatio() - stage->achieveRatio_;
  }
  // Going from 0 to 10000 takes 50 frames at the cap of 200; a gain of 7 uses steps of 3, 3 and 1.
  achieve[kAdvStep] = AdvStep(achieve[kAdvRest], kAdvAchieveStep);

  IntArray& reward = s.qlist2_[ADVRESULT_PRIZE];
  int64_t prize = stage ? stage->GetPrizeGold() * app.GetReviseMoneyRatio() / 100 : 0;
  prize = std::min(prize, kAdvPrizeMax);
  prize = prize / kAdvMoneyUnit * kAdvMoneyUnit;
  // The base reward is shown from the start; only the bonuses below are counted up.
  reward[kAdvShown] = AdvClamp(prize);
  int64_t skill = 0;
  if (s.fieldGroup_) {
    for (const auto& unit : s.fieldGroup_->units_) {
      if (!unit || !unit->IsExistField()) continue;
      const auto& values = unit->fighter_->enchantPotence_;
      if (values.IsNull() || SkillData::CMDID_REVISE_MONEY >= values.Length()) continue;
      const auto& value = values[SkillData::CMDID_REVISE_MONEY];
      if (!value || value->data_.IsNull() || value->data_.Length() == 0 || value->data_[0].IsNull()) continue;
      skill += prize * value->GetNumber() / 100;
    }
  }
  const int64_t timeBonus = stage ? prize * stage->GetClearBonusRatio(turn) / kAdvTimeBonusDivisor : 0;
  // Both bonuses are cut to multiples of 50 separately. With a prize of 1200, skills worth 15
  // percent give 180, cut to 150, and a clear ratio of 30 gives 1200 * 30 / 5000 = 7 units, or
  // 350, so 500 is left to count.
  reward[kAdvRest] = AdvClamp(skill / kAdvMoneyUnit * kAdvMoneyUnit + timeBonus * kAdvMoneyUnit);
  reward[kAdvStep] = AdvStep(reward[kAdvRest], AdvClamp(prize / kAdvFrames));

  for (auto& row : s.qlist2_) {
    row[kAdvWhole] = row[kAdvRest];
    row[kAdvFrame] = kAdvRowStart;
    // AdvStep() returns 0 when its cap is 0, as with a threshold of 20 points spread over 30
    // frames. A step of 0 would hold the row forever unless the key skipped it.
    if (row[kAdvStep] == 0) row[kAdvStep] = row[kAdvRest] < 0 ? -1 : 1;
  }
}

bool SubForm::AdventureResult::updateResult() {
  const bool select = s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
  ++s.frame_;
  if (s.mode_ == 0) {
    // A key press that ends the pause is used up here; counting starts with the next update.
    if (s.frame_ >= kAdvOpening || select) {
      s.mode_ = 1;
      s.frame_ = 0;
      FormManager::GetInstance().DrawAllForms();
    }
    return true;
  }
  if (s.qlist2_.size() < ADVRESULT_END) return true;
  // Returning here keeps a press that skips the count from also closing the screen: closing takes
  // a further press once the rows are done.
  if (s.select_ < ADVRESULT_END) return countRows(select);
  s.switch1_ = true;
  return select ? storeAndClose() : true;
}

bool SubForm::AdventureResult::countRows(bool select) {
  while (s.select_ < ADVRESULT_END) {
    if (stepRow(s.select_, select)) return true;
    // Without the key a row advances one frame per update. With it the loop runs on through the
    // remaining rows at once, until a pushed form has to be dealt with first.
    if (!select || s.select_ >= ADVRESULT_END || !AppData::IsTopForm(&s)) return true;
    ++s.frame_;
  }
  return true;
}

// Advances one row by a frame and returns true when it has pushed another form, which makes
// countRows() stop. A row starts at frame -5: a clear time of 12 turns counts on frames 20 to 31
// and gives way on 31, while a row with nothing to count gives way on frame 10.
bool SubForm::AdventureResult::stepRow(int32_t r, bool select) {
  AppData& app = AppData::GetInstance();
  IntArray& row = s.qlist2_[static_cast<size_t>(r)];
  const auto& stage = s.stage_;
  ++row[kAdvFrame];
  if (row[kAdvPrizeCount] == 0) {
    if (select && row[kAdvFrame] < kAdvCountFrom) row[kAdvFrame] = kAdvCountFrom;
    if (row[kAdvFrame] >= kAdvCountFrom && row[kAdvRest] != 0) {
      // A negative rest, from a ratio that has dropped, is smaller than the step and is therefore
      // settled in a single frame.
      const int32_t step = select ? row[kAdvRest] : std::min(row[kAdvStep], row[kAdvRest]);
      row[kAdvShown] += step;
      row[kAdvRest] -= step;
      switch (r) {
        case ADVRESULT_PRIZE:
          if (row[kAdvRest] == 0 && stage && stage->firstPrizeItem_ != -1 && !stage->acquireFirstPrize_) {
            // Starts the countdown to the prize screen. While it is not 0 this block is skipped,
            // so select_ stays on the row; the ninth increment, the first being in this same call,
            // opens the prize.
            row[kAdvPrizeCount] = 1;
          }
          break;
        case ADVRESULT_ACHIEVE:
          if (row[kAdvShown] > kAdvAchieveMax - 1) {
            // Any excess over the top is dropped, and clearing the rest ends the count early.
            row[kAdvShown] = kAdvAchieveMax;
            row[kAdvRest] = 0;
            if (stage && stage->achievePrizeItem_ != -1 && !stage->acquireAchievePrize_) row[kAdvPrizeCount] = 1;
          }
          break;
        case ADVRESULT_RANKPOINT: {
          int32_t next = app.GetNextRankPoint();
          if (next == -1) {
            row[kAdvShown] = 0;
            break;
          }
          auto& ints = app.save_->ints;
          const int32_t before = ints[AppData::SAVEI_RANK];
          // A step of no points would never end the loop.
          while (next > 0 && row[kAdvShown] >= next) {
            // Points past the threshold carry over: 80 shown plus a step of 50 against 100 leaves
            // 30. The threshold is read again after each rank, as a skipped count can pass several
            // at once.
            row[kAdvShown] -= next;
            app.RankUp();
            next = app.GetNextRankPoint();
          }
          if (ints[AppData::SAVEI_RANK] != before) {
            // One notice covers all ranks gained in this step. The early return leaves select_
            // alone, so the row goes on with its remaining rest at the next update.
            auto notice = std::make_shared<SubForm>(TYPE_RANKUP);
            notice->value1_ = before;
            notice->value2_ = ints[AppData::SAVEI_RANK];
            s.FormBase::Push(notice);
            return true;
          }
          break;
        }
        default: break;
      }
    }
    if (row[kAdvFrame] > kAdvRowDone && row[kAdvRest] == 0 && row[kAdvPrizeCount] == 0) ++s.select_;
  }
  if (row[kAdvPrizeCount] >= 1 && ++row[kAdvPrizeCount] > kAdvPrizeDelay) {
    // With the countdown back at 0 and the rest used up, the next call moves to the following row
    // instead of starting the prize again.
    row[kAdvPrizeCount] = 0;
    auto prize = std::make_shared<SubForm>(TYPE_ADV_SPECIAL_BONUS);
    prize->stage_ = stage;
    // Tells initPrize() which of the stage's two prizes to give: 1 for exploration, 0 for the
    // first clear.
    prize->arg1_ = r == ADVRESULT_ACHIEVE ? 1 : 0;
    s.FormBase::Push(prize);
    return true;
  }
  return false;
}

bool SubForm::AdventureResult::storeAndClose() {
  AppData& app = AppData::GetInstance();
  const auto& stage = s.stage_;
  const int32_t turns = s.qlist2_[ADVRESULT_CLEARTIME][kAdvShown];
  if (stage) {
    stage->achieveRatio_ = s.qlist2_[ADVRESULT_ACHIEVE][kAdvShown];
    // Fewer turns are better, and -1 stands for no record yet: a best of 12 is replaced by 9 but
    // not by 15.
    if (stage->highscoreTurn_ == -1 || stage->highscoreTurn_ > turns) stage->highscoreTurn_ = turns;
  }
  if (app.save_) {
    const bool top = app.GetNextRankPoint() == -1;
    // The row holds the points left over within the current rank, and the top rank keeps none.
    app.save_->ints[AppData::SAVEI_RANKPOINT] = top ? 0 : s.qlist2_[ADVRESULT_RANKPOINT][kAdvShown];
  }
  // By now the row holds the base reward together with all counted bonuses, so this is the one
  // payment needed.
  app.AddMoney(s.qlist2_[ADVRESULT_PRIZE][kAdvShown]);
  const auto town = stage ? stage->GetTown() : nullptr;
  if (town && town->state_ == TownData::STATE_FINDED && town->GetGrowth() <= kAdvTownGrowthMax) {
    auto growth = std::make_shared<SubForm>(TYPE_TOWN_GROWTH);
    growth->town_ = town;
    growth->area_ = s.area_;
    growth->stage_ = stage;
    s.FormBase::Push(growth);
  }
  return s.Pop(-1);
}

// --- the special prize ---

void SubForm::AdventureResult::initPrize() {
  const auto& stage = s.stage_;
  if (!stage) return;
  const bool achieve = s.arg1_ == 1;
  // Has to be a reference: setting it below marks the stage itself.
  bool& acquired = achieve ? stage->acquireAchievePrize_ : stage->acquireFirstPrize_;
  const int32_t item = achieve ? stage->achievePrizeItem_ : stage->firstPrizeItem_;
  const int32_t count = achieve ? stage->achievePrizeItemNum_ : stage->firstPrizeItemNum_;
  AppData& app = AppData::GetInstance();
  if (auto drawn = app.MakeRandomItem(item, count, stage->GetAttribute(), false, stage.get())) {
    s.data_ = std::make_shared<DataPack>(*drawn);
  } else if ((s.data_ = app.UnpackElements(item))) {
    s.data_->SetOption(count);
  }
  // The prize is given as the stage is marked, once.
  if (acquired) return;
  acquired = true;
  creditPrize();
}

void SubForm::AdventureResult::creditPrize() const {
  if (!s.data_) return;
  AppData& app = AppData::GetInstance();
  switch (s.data_->type_) {
    case DataPack::TYPE_PARTS:
      if (const auto parts = s.data_->GetParts()) app.AddStockParts(parts);
      break;
    case DataPack::TYPE_ITEM:
      // An empty opt_ counts as a single item.
      if (const auto item = s.data_->GetItem()) item->AddStock(s.data_->opt_.empty() ? 1 : s.data_->opt_[0]);
      break;
    default: break;
  }
}

bool SubForm::AdventureResult::updatePrize() {
  ++s.frame_;
  FormManager::GetInstance().DrawAllForms();
  if (s.frame_ >= kAdvPrizeShown) s.switch1_ = true;
  // The key closes the screen at any time, even before the 45 frames have passed.
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  s.switch1_ = true;
  return s.Pop(-1);
}

}  // namespace game

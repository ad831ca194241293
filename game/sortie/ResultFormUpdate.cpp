// The result screen's updates: the fade, the music, the pilots' counting
// with their level-ups and lines, the commit of the items, the notices of
// the emphasised ones and the way to the next screen.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/ResultForm.h"

namespace game {

namespace {

// The daily trial a cleared quest counts.
constexpr int32_t TRIAL_QUEST_CLEAR = 5;
// Updates a pilot waits before its experience counts; a level-up sparkle's
// life.
constexpr int32_t COUNT_WAIT = 19;
constexpr int32_t SPARKLE_LIFE = 20;

// The counter starts again at 0 just before the largest 32-bit value, so it cannot overflow.
int32_t Next(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

// A missing or empty table, or an empty first row, counts as 0, so commit() can multiply the
// result without further checks.
int64_t FirstDataValue(const ItemData& data) {
  if (data.data_.IsNull() || data.data_.Length() == 0 || data.data_[0].IsNull() || data.data_[0].Length() == 0) {
    return 0;
  }
  return data.data_[0][0];
}

// The text without blanks at either end.
String TrimBlanks(const String& text) {
  std::u16string_view v = text.View();
  // Everything up to the ASCII space counts as blank, control characters included, and so does the
  // full-width space U+3000.
  const auto blank = [](char16_t c) { return c <= u' ' || c == u'\u3000'; };
  while (!v.empty() && blank(v.front())) v.remove_prefix(1);
  while (!v.empty() && blank(v.back())) v.remove_suffix(1);
  return String(std::u16string(v));
}

// The last music track of the table that is playing, or -1.
int32_t PlayingBgm(const AppData& app) {
  // The search does not stop at the first hit, so with several tracks playing the one latest in
  // the table wins. Ids outside the sound array are skipped.
  int32_t playing = -1;
  const auto& sounds = app.resSound_;
  if (!sounds || sounds->sound.IsNull()) return playing;
  for (int32_t i = 0; i < AppData::BGM.Length(); ++i) {
    const int32_t id = AppData::BGM[i];
    if (id < 0 || id >= sounds->sound.Length()) continue;
    const auto& clip = sounds->sound[id];
    if (clip && clip->GetState() == orvel::SoundBase::PLAYING) playing = id;
  }
  return playing;
}

}  // namespace

bool ResultForm::Update() {
  MyFormBase::Update();
  // _update runs only without a fade, so counting, notices and taps stand still while the view
  // darkens or clears.
  if (fadeType_ == -1) {
    _update(0);
    SetStateSoftLabel(state_);
    return true;
  }
  ++fadeFrame_;
  // Each half of a fade lasts 21 updates. The state changes between the halves, when the view is
  // darkest, so the switch itself is not seen.
  if (fadeFrame_ > 20) {
    fadeFrame_ = 0;
    if (fadeType_ == 1) {
      fadeType_ = 2;
      // The target is copied and cleared before ChangeState runs, so that call already finds
      // fadeState_ reset and the second half begun.
      const int32_t state = fadeState_;
      fadeState_ = -1;
      ChangeState(state);
    } else {
      fadeType_ = -1;
      SetStateSoftLabel();
    }
  }
  return true;
}

bool ResultForm::_update(int32_t frameCount) {
  if (dialog_) return true;
  // Update passes 0 and so skips this test. A caller with a positive count is turned away unless
  // this form is on top.
  if (frameCount > 0 && FormManager::GetInstance().GetTopForm().get() != this) return false;
  AppData& app = AppData::GetInstance();
  frame_ = Next(frame_);
  if (resultType_ == RESULTTYPE_BATTLE_WIN || resultType_ == RESULTTYPE_QUEST_CLEAR ||
      resultType_ == RESULTTYPE_FIELD_CLEAR) {
    // The track must be noted once, before the first PlayBgm below. On a later update the result
    // music itself would be found and stored.
    if (!bgmTaken_) {
      backupBgm_ = PlayingBgm(app);
      bgmTaken_ = true;
    }
    app.PlayBgm(BGM_RESULT);
  }
  if (jingle_ != -1) {
    app.PlayJingle(jingle_, 5);
    // Clearing the number makes the jingle play once, although this code runs on every update.
    jingle_ = -1;
  }
  const bool tap = orvel::Canvas::GetInstance().CheckKeyPulse(orvel::Canvas::KEY_SELECT);
  switch (state_) {
    case STATE_START:
      // The opening ends by itself at frame 20, or earlier on a tap. That same tap is not passed
      // to updateNormal, so it does not also speed up the counting.
      if (frame_ > COUNT_WAIT || tap) {
        ChangeState(STATE_NORMAL);
      } else {
        FormManager::GetInstance().DrawAllForms();
      }
      break;
    case STATE_NORMAL:
      updateNormal(tap);
      break;
    case STATE_NOTICE:
      updateNotice(tap);
      break;
    default:
      break;
  }
  for (auto& sparkle : effects_) ++sparkle[2];
  std::erase_if(effects_, [](const std::array<int32_t, 3>& sparkle) { return sparkle[2] >= SPARKLE_LIFE; });
  return true;
}

void ResultForm::updateNormal(bool tap) {
  if (!fin_) {
    fin_ = std::all_of(info_.begin(), info_.end(),
                       [](const std::array<int32_t, INFOP_END>& row) { return row[INFOP_MODE] == MODE_DONE; });
  }
  // The pulse that finishes the counting is not the one that leaves: fin_
  // was decided before this update's counting.
  if (fin_ && tap && !committed_) {
    const auto emphasis = commit();
    if (emphasis.empty()) {
      // An arena battle with a next screen fades to STATE_FINISH. Otherwise the form is left at
      // once, without a fade.
      if (next_ && AppData::GetInstance().battleArenaTeam_) {
        SetFade(STATE_FINISH);
      } else {
        leave();
        return;
      }
    } else {
      const AppData& app = AppData::GetInstance();
      for (const Emphasis& e : emphasis) {
        // The owned stack of that entry; the pack's own item when the
        // entry names none.
        std::shared_ptr<Item> item = e.item;
        if (e.id >= 0 && static_cast<size_t>(e.id) < app.items_.size() && app.items_[static_cast<size_t>(e.id)]) {
          item = app.items_[static_cast<size_t>(e.id)];
        }
        String text = LT(u"『<0>』を", item->GetName());
        text = text + (e.count < 2 ? TrimBlanks(LT(u"入手 ")) : LT(u" <0>入手", item->GetNumText(e.count)));
        // The text uses the full 64-bit count, while the notice's own number is 32-bit and is
        // therefore capped rather than wrapped.
        AddNotice(text, false, std::make_shared<DataPack>(item), SE_NOTICE, sys::Saturate32(e.count));
      }
      ChangeState(STATE_NOTICE);
    }
  }
  for (size_t i = 0; i < info_.size(); ++i) {
    auto& row = info_[i];
    ++row[INFOP_ANIM];
    // The short counter goes from 9 to 0 and rests there until levelUp sets it to 1. Both counters
    // advance before countPilot, so a fresh level-up is drawn from its frame 1.
    if (row[INFOP_LVUP_FRAME] >= 1) row[INFOP_LVUP_FRAME] = (row[INFOP_LVUP_FRAME] + 1) % 10;
    if (row[INFOP_LVUP_TFRAME] >= 1) ++row[INFOP_LVUP_TFRAME];
    // Without a tap a row takes one step an update. A tap repeats the step until the row is done,
    // running through its level-ups and message lines in a single update.
    do {
      countPilot(i, tap);
    } while (tap && row[INFOP_MODE] != MODE_DONE);
  }
}

void ResultForm::countPilot(size_t i, bool tap) {
  auto& row = info_[i];
  const auto& pilot = fighters_[i].pilot;
  const int32_t f = ++row[INFOP_FRAME];
  switch (row[INFOP_MODE]) {
    case MODE_COUNT: {
      const bool mercenary = !pilot || pilot->IsMercenary();
      if (f <= COUNT_WAIT) {
        // A pilot waits 19 updates before counting. A tap, a mercenary or an empty slot goes
        // straight on.
        if (!mercenary && !tap) return;
        row[INFOP_FRAME] = COUNT_WAIT + 1;
      }
      if (!pilot) {
        row[INFOP_EXP_BUF] = 0;
      } else if (const int64_t next = pilot->GetNextExp(); next == -1) {
        // At the level cap the rest is used up and nothing is gained.
        row[INFOP_EXP_BUF] = 0;
      } else {
        const int64_t buf = row[INFOP_EXP_BUF];
        // A step is a twentieth of the experience needed, at least 1, and tripled by a tap. With
        // next = 1000 it is 50, or 150 on a tap.
        int64_t step = std::min(buf, std::max<int64_t>(next / 20, 1));
        if (tap) step = std::min({step * 3, buf, next});
        // A step stops exactly at the threshold, so at most one level is gained per call and the
        // rest stays in the buffer. At 980 of 1000 the step is 20.
        step = std::min(step, next - pilot->exp_);
        row[INFOP_EXP_BUF] = sys::Saturate32(buf - step);
        pilot->exp_ += step;
        if (pilot->level_ < pilot->GetLevelMax() && pilot->exp_ >= next) levelUp(i);
        if (pilot->level_ >= pilot->GetLevelMax()) pilot->exp_ = 0;
      }
      if (row[INFOP_EXP_BUF] <= 0) {
        // levelUp may have added a message during this same call, so the size is read only now.
        // The status line alone needs no scrolling, and the row is done.
        row[INFOP_MODE] = infoLine_[i].size() > 1 ? MODE_LINES : MODE_DONE;
        row[INFOP_FRAME] = 0;
      }
      break;
    }
    case MODE_LINES: {
      const int32_t last = static_cast<int32_t>(infoLine_[i].size()) - 1;
      if (f == 5 && row[INFOP_CURRENT_LINE] >= last) {
        row[INFOP_MODE] = MODE_DONE;
        row[INFOP_FRAME] = 0;
      } else if (f >= 5) {
        row[INFOP_LINE_SCROLL] += 2;
        if (row[INFOP_LINE_SCROLL] >= LINESCROLL_STEP) {
          ++row[INFOP_CURRENT_LINE];
          row[INFOP_LINE_SCROLL] = 0;
          // Starting from -35 holds the new line for 40 updates, until f is 5 again. Then the next
          // line scrolls in, or the row finishes if this was the last.
          row[INFOP_FRAME] = -35;
        }
      }
      break;
    }
    default:
      break;
  }
}

// Called by countPilot once exp_ has reached the threshold. The statuses are read before and after
// LevelUp(), and the differences are added to the row's running gains.
void ResultForm::levelUp(size_t i) {
  AppData& app = AppData::GetInstance();
  const auto& pilot = fighters_[i].pilot;
  auto& row = info_[i];
  std::array<int32_t, 8> before{};
  for (int32_t s = 0; s < 8; ++s) before[static_cast<size_t>(s)] = pilot->GetStatus(s);
  // This comes before LevelUp(), so that the threshold just reached is the one taken off.
  pilot->exp_ -= pilot->GetNextExp();
  pilot->LevelUp();
  if (pilot->GetNextJobLevel() == pilot->level_) AddMessage(pilot, LT(u"転職が可能になりました!!"));
  app.PlaySe(SE_LEVELUP);
  ++row[INFOP_LVUP];
  row[INFOP_LVUP_FRAME] = 1;
  // The mark and the pose start at the first level-up only, so several in a row do not make them
  // jump back.
  if (row[INFOP_LVUP] == 1) {
    row[INFOP_LVUP_TFRAME] = 1;
    row[INFOP_ANIM] = 0;
  }
  effects_.push_back({static_cast<int32_t>(i), 0, 0});
  for (int32_t s = 0; s < 8; ++s) {
    lvupBonus_[i][static_cast<size_t>(s)] += pilot->GetStatus(s) - before[static_cast<size_t>(s)];
  }
}

// Hands out the items once and returns the emphasised ones for the notices. Later calls return an
// empty list and change nothing.
std::vector<ResultForm::Emphasis> ResultForm::commit() {
  std::vector<Emphasis> emphasis;
  if (committed_) return emphasis;
  committed_ = true;
  AppData& app = AppData::GetInstance();
  for (const auto& pack : items_) {
    if (!pack) continue;
    if (pack->type_ == DataPack::TYPE_PARTS) {
      if (const auto parts = pack->GetParts()) app.AddStockParts(parts);
      continue;
    }
    const auto item = pack->GetItem();
    if (!item) continue;
    const int64_t num = pack->opt_.empty() ? 1 : pack->opt_[0];
    item->AddStock(num);
    if (item->Check(ItemData::FLAG_EMPHASIS)) {
      // Packs of the same entry are merged by id, or by the item itself when the id is negative.
      // Packs of 2 and 3 with one id give a single notice for 5.
      const auto seen = std::find_if(emphasis.begin(), emphasis.end(), [&item](const Emphasis& e) {
        return item->id_ >= 0 ? e.id == item->id_ : e.item == item;
      });
      if (seen == emphasis.end()) {
        emphasis.push_back({item->id_, item, num});
      } else {
        seen->count += num;
      }
    }
    const auto& data = item->GetData();
    if (data && data->category_ == ItemData::CATEGORY_DATA && app.save_) {
      auto& points = app.save_->ints[AppData::SAVEI_ADV_POINT];
      // The sum is made in 64 bits and capped on the way back, because the saved value is 32-bit.
      points = sys::Saturate32(int64_t{points} + num * FirstDataValue(*data));
    }
  }
  if (resultType_ == RESULTTYPE_QUEST_CLEAR) {
    app.TrialCountUp(TRIAL_QUEST_CLEAR);
    if (quest_) {
      quest_->ChangeState(Quest::STATE_COMPLETED);
      std::erase(app.questList_, quest_);
    }
  }
  return emphasis;
}

void ResultForm::leave() {
  // Leaving can be asked for from both the counting and the notices, and this guard keeps a second
  // request from changing or popping another form.
  if (left_) return;
  left_ = true;
  if (next_) {
    FormManager::GetInstance().ChangeCurrentForm(next_, false);
  } else {
    orvel::FormBase::Pop();
  }
}

void ResultForm::AddMessage(const std::shared_ptr<Character>& chara, const String& msg) {
  for (size_t i = 0; i < fighters_.size() && i < infoLine_.size(); ++i) {
    // Pilots are matched by the object itself, not by name. A character without a row here gets no
    // message.
    if (fighters_[i].pilot == chara) infoLine_[i].push_back(msg);
  }
}

void ResultForm::AddNotice(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se,
                           int32_t dataNum) {
  noticeList_.push_back({text, warn, data, dataNum, se, 0});
}

void ResultForm::updateNotice(bool tap) {
  if (noticeList_.empty()) {
    leave();
    return;
  }
  Notice& notice = noticeList_.front();
  // Frame 19 is the resting frame, where the notice stays until a tap moves it on to the fade-out.
  if (notice.Frame != 19) {
    ++notice.Frame;
    if (notice.Frame >= 23) {
      // The reference above is no longer valid after this, so the function must return without
      // touching notice again. The next notice starts from its own frame 0.
      noticeList_.pop_front();
      if (noticeList_.empty()) leave();
      return;
    }
    // A tap from frame 5 on cuts the wait short. Earlier ones are ignored, so the tap that closed
    // the last notice does not skip this one.
    if (tap && notice.Frame >= 5 && notice.Frame <= 19) notice.Frame = 20;
  } else if (tap) {
    notice.Frame = 20;
  }
}

}  // namespace game

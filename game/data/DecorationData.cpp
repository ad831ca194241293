/*
 * Tracks a decoration that is earned rank by rank as play totals reach rising thresholds. Load
 * fills the fixed part from a table row, and NewGame or Deserialize then sets the progress, sizing
 * the dates by the loaded thresholds, so Load has to come first. GetCurrentValue picks the total
 * by id from AppData, GetAcquireValue sets it against the threshold of the current rank, and both
 * UpdateAcquireTerms and the terms text build on that pair.
 */
#include "game/data/DecorationData.h"

#include <algorithm>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// Turns a null array into one of length zero, so the Length() calls and loops elsewhere need no
// null check.
template <typename T>
sys::Array<T> OrEmpty(const sys::Array<T>& a) {
  return a.IsNull() ? sys::Array<T>(0) : a;
}

// Without a save, or with one too short to hold the slot, the total counts as 0.
int64_t SaveInt(int32_t slot) {
  const auto& save = AppData::GetInstance().save_;
  return save && slot < save->ints.Length() ? save->ints[slot] : 0;
}

}  // namespace

const std::array<const char16_t*, DecorationData::RANK_MAX> DecorationData::CLASS_NAMES = {u"2級", u"1級", u"青銅",
                                                                                            u"白銀", u"黄金"};

DecorationData::DecorationData(const String& src) { Load(src); }

void DecorationData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"decoration");
  id_ = Int(c[0]);
  name_ = c[1];
  images_ = OrEmpty(Util::GetIntArray(c[2]));
  // CLASS_NAMES has one title for each possible rank, so a row with more images than titles is
  // refused.
  if (images_.Length() > RANK_MAX) {
    throw orvel::IllegalFileException(u"decoration " + JInteger::ToString(id_) + u": " +
                                      JInteger::ToString(images_.Length()) + u" ranks, at most 5");
  }
  acquireValues_ = OrEmpty(Util::GetIntArray(c[3]));
  acquireText_ = c[4];
  rankPoints_ = OrEmpty(Util::GetIntArray(c[5]));
  prizeItems_ = OrEmpty(Util::GetInt2Array(c[6]));
  explain_ = c[7];
  flag_ = Int(c[8]);
}

void DecorationData::NewGame() {
  state_ = STATE_UNFINDED;
  acquireRank_ = 0;
  acquireOk_ = false;
  // One slot per threshold; -1 marks a rank without a date.
  acquireDate_ = LongArray(acquireValues_.Length());
  for (auto& date : acquireDate_) date = -1;
  if (Check(FLAG_INIT_FIND)) state_ = STATE_FINDED;
}

void DecorationData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, acquireOk_);
  StreamUtil::WriteByte(os, static_cast<int8_t>(acquireRank_));
  // The rank just written tells Deserialize how many dates follow, so exactly that many must go
  // out; -1 fills in for missing ones.
  for (int32_t i = 0; i < acquireRank_; ++i) {
    StreamUtil::WriteLong(os, i < acquireDate_.Length() ? acquireDate_[i] : int64_t{-1});
  }
}

void DecorationData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  acquireOk_ = StreamUtil::ReadBoolean(stream);
  const int32_t rank = StreamUtil::ReadByte(stream);
  if (rank < 0) throw orvel::IllegalFileException(u"decoration " + JInteger::ToString(id_) + u": rank " +
                                                  JInteger::ToString(rank));
  // Sized for the larger of the two: a saved rank of 4 with 3 thresholds still gets 4 slots, and
  // unread slots stay -1.
  LongArray dates(std::max(rank, acquireValues_.Length()));
  for (auto& date : dates) date = -1;
  for (int32_t i = 0; i < rank; ++i) dates[i] = StreamUtil::ReadLong(stream);
  acquireRank_ = rank;
  acquireDate_ = dates;
}

int64_t DecorationData::GetCurrentValue() const {
  AppData& app = AppData::GetInstance();
  switch (id_) {
    case ID_SHOOT:
      return SaveInt(AppData::SAVEI_SHOOT_ENEMY_COUNT);
    case ID_EXPLORE: {
      int64_t n = 0;
      for (const auto& stage : app.stageData_) {
        if (stage && stage->achieveRatio_ >= 10000) ++n;
      }
      return n;
    }
    case ID_RESCUE:
      return SaveInt(AppData::SAVEI_RESCUE_COUNT);
    case ID_QUEST:
      return SaveInt(AppData::SAVEI_QUEST_CLEAR_COUNT);
    case ID_COLLECT:
      return SaveInt(AppData::SAVEI_COLLECT_PLANE_COUNT);
    case ID_BOOT:
      return SaveInt(AppData::SAVEI_BOOT_DAYS_TOTAL);
    case ID_RICH:
      return app.save_ && AppData::SAVEL_MONEY < app.save_->lngs.Length() ? app.save_->lngs[AppData::SAVEL_MONEY]
                                                                          : 0;
    default:
      // ID_INDUSTRY counts towns of growth 10000 or more; the game keeps no
      // town records, so none reaches it.
      return 0;
  }
}

std::array<int64_t, 2> DecorationData::GetAcquireValue() const {
  // The pair 0 of 1 can never count as reached, so a decoration with no further threshold stays
  // unearned.
  if (CheckRankMax() || acquireRank_ < 0 || acquireRank_ >= acquireValues_.Length()) return {0, 1};
  const int64_t needed = acquireValues_[acquireRank_];
  // Capping at the threshold keeps the remainder from going negative: 120 against 100 gives 100 of
  // 100.
  return {std::min(GetCurrentValue(), needed), needed};
}

bool DecorationData::UpdateAcquireTerms() {
  // Once set, the flag holds even if the total drops later, as money can.
  if (acquireOk_) return true;
  const auto [current, needed] = GetAcquireValue();
  acquireOk_ = !CheckRankMax() && current >= needed;
  if (!acquireOk_) return false;
  if (state_ == STATE_UNFINDED) state_ = STATE_FINDED;
  return true;
}

String DecorationData::GetAcquireTermsText() const {
  if (CheckRankMax()) return String(u"");
  const auto [current, needed] = GetAcquireValue();
  // ID_RICH shows the whole threshold, the others what is still missing: 12 of 50 gives 38.
  const String amount =
      id_ == ID_RICH ? GameText::YEN(needed) : orvel::JString::ValueOf(static_cast<int64_t>(needed - current));
  return orvel::StringUtil::Replace(orvel::Language::TranslateText(acquireText_, false), u"<0>", amount);
}

String DecorationData::GetName(int32_t rank) const {
  if (rank < 1) return name_;
  const int32_t ranks = GetRankMax();
  const int32_t r = std::min(rank, ranks);
  // Titles are aligned to the top, so the highest rank gets the last one. With 3 ranks, rank 1
  // gives 4 - (3 - 1) = 2, the third title, and rank 3 gives 4.
  const int32_t index = std::clamp(RANK_MAX - 1 - (ranks - r), 0, RANK_MAX - 1);
  const String cls = orvel::Language::TranslateText(CLASS_NAMES[static_cast<size_t>(index)], false);
  return cls + (orvel::Language::Japanese() ? String(u"") : String(u" ")) + name_;
}

}  // namespace game

#pragma once
// The game-save blocks that hold fields of the play state, each listed once
// as a walk that BlockWriter and BlockReader both take (game/core/rules/
// SaveBlockIo.h). A walk names its block's fields in their stored order;
// what only one direction does (the writer's clean-ups before it writes, the
// reader's checks of ids against the tables) stays with the save and the
// load in AppData.
//
// Blocks whose layout is no list of fields of the play state are written and
// read by their own pairs, and why:
// - 46 and 48, the challenge stages and events: records placed into the
//   stage and map-event tables at their ids (AppDataChallengeRecords.cpp).
// - 2, the characters: the reader builds the pilots from the table's lines
//   and grows the table to the stored count.
// - the master-data blocks: the records' own states (BaseData's state
//   block).
// - 13, the effect records, and 14, the balloon counters: the save keeps
//   neither across a load (an empty list is written and a stored one read
//   and dropped; the counters start over).
// - 38, the item stacks: they belong to the item table; the block carries
//   the stocks of the stacks that hold any.
// - 26, the online client's block, which the client writes and reads.
// - 1 and 52 (the medals, which the wallet of the online client holds):
//   no field of the play state lives there; a save carries the bytes a
//   record holds in them as they are.
//
// Blocks that may be empty (a record of an older layout lacks them) are read
// only when they hold bytes; the load says which.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "framework/runtime/lang/JString.h"
#include "game/core/PlayState.h"
#include "game/core/rules/SaveBlockIo.h"

namespace game::saveblocks {

// The shortest records: a loose part without reinforcement slots or special
// effects (model, five bytes, level, experience, 18 specks, effect count), a
// quest, a card and an object reference (its type byte).
inline constexpr int32_t PARTS_RECORD_MIN = 4 + 5 + 4 + 4 + 18 * 4 + 4;
inline constexpr int32_t QUEST_RECORD_MIN = 42;
inline constexpr int32_t CARD_RECORD_MIN = 8;

// 47: the challenge in progress and its co-op partner.
template <class Io, class State>
void ChallengeInfo(Io& io, State& s) {
  io.IntList(s.challengePilots_);
  io.IntList(s.challengePlanes_);
  io.Int(s.challengeStage_);
  io.Int(s.challengeStart_);
  io.IntList(s.challengeItems_);
  io.Int(s.challengeLunch_);
  io.Bool(s.challengeLunchTicket_);
  io.Object(s.challengeCoop_);
}

// 3: the pop-up script queue.
template <class Io, class State>
void PopupBuffer(Io& io, State& s) {
  io.List(s.popupScriptBuffer_, 10, u"pop-up scripts", [](Io& io, auto& entry) {
    io.ByteCountInts(entry.script, 255, u"pop-up script row");
    io.Int(entry.popId);
    io.TextNotNull(entry.popMsg);
    io.ByteCountArray(entry.info, u"pop-up entry");
  });
}

// 16: the squadron members, by pilot id.
template <class Io, class State>
void Members(Io& io, State& s) {
  io.PilotList(s.members_, s.characters_, false, u"メンバーが消失:", true);
}

// 8: the owned, salvage and trunk aircraft; layouts up to 12 have no trunk.
template <class Io, class State>
void Airplanes(Io& io, State& s) {
  io.Records(s.airplanes_, 4, u"aircraft");
  io.Records(s.salvageAirplanes_, 4, u"aircraft");
  if (io.Version() > 12) io.Records(s.trunkAirplanes_, 4, u"aircraft");
}

// 9: the loose parts.
template <class Io, class State>
void Parts(Io& io, State& s) {
  io.Records(s.parts_, PARTS_RECORD_MIN, u"parts");
}

// 17: the hangar; a game without one keeps the block empty.
template <class Io, class State>
void Hangar(Io& io, State& s) {
  io.OptionalRecord(s.hangar_);
}

// 0: the paused script runs.
template <class Io, class State>
void DelayEvents(Io& io, State& s) {
  io.Records(s.delayEvents_, 4, u"delayed events");
}

// 15: every report figure, period by period; no counts.
template <class Io, class State>
void RecordReports(Io& io, State& s) {
  for (auto& term : s.recordReports_) {
    for (auto& type : term) {
      for (auto& v : type) io.Long(v);
    }
  }
}

// 30: the mercenary advertisement, its details only while it runs.
template <class Io, class State>
void Recruit(Io& io, State& s) {
  io.Bool(s.recruitRun_);
  if (!s.recruitRun_) return;
  io.IntsWithCount(s.recruitRequire_, u"recruitment kind");
  io.Text(s.recruitUser_);
  io.List(s.recruitEntry_, 4, u"recruitment candidates", [](Io& io, auto& entry) { io.Bytes(entry); });
  io.Long(s.recruitTimeMax_);
  io.Long(s.recruitBegin_);
}

// 34: the quest list.
template <class Io, class State>
void QuestList(Io& io, State& s) {
  io.Records(s.questList_, QUEST_RECORD_MIN, u"quests");
}

// 20: the battle hand. The reader trusts no count beyond what the block
// holds: it reads at most the records the bytes left carry and at most
// HAND_MAX, and drops a card of an unknown type or a value outside 1 to
// VALUEMAX; each cut or drop goes to the error log.
inline constexpr int32_t HAND_MAX = 16;
template <class Io, class State>
void Cards(Io& io, State& s) {
  if constexpr (!Io::kReading) {
    io.Records(s.cards_, CARD_RECORD_MIN, u"cards");
  } else {
    using CardT = typename std::decay_t<decltype(s.cards_)>::value_type::element_type;
    int32_t stored = 0;
    io.Int(stored);
    const int64_t left = io.Remaining();
    int64_t n = std::clamp<int64_t>(stored, 0, HAND_MAX);
    if (left >= 0) n = std::min<int64_t>(n, left / CARD_RECORD_MIN);
    if (n != stored) {
      io.Lost(String(u"cards: count ") + orvel::JString::ValueOf(stored) + u", read " +
              orvel::JString::ValueOf(static_cast<int32_t>(n)));
    }
    s.cards_.clear();
    for (int64_t i = 0; i < n; ++i) {
      auto card = std::make_shared<CardT>();
      io.Record(card, u"cards");
      if (card->type_ >= 0 && card->type_ < CardT::TYPE_END && card->value_ >= 1 && card->value_ <= CardT::VALUEMAX) {
        s.cards_.push_back(std::move(card));
      } else {
        io.Lost(String(u"cards: dropped type ") + orvel::JString::ValueOf(card->type_) + u" value " +
                orvel::JString::ValueOf(card->value_));
      }
    }
  }
}

// 22: the shop's goods.
template <class Io, class State>
void ShopGoods(Io& io, State& s) {
  io.Packs(s.shopGoods_, u"shop goods");
}

// 23: the sortie places and the first three places of the battle team (a
// team place of a pilot who is no member is written empty). Layouts up to
// 15 have three sortie places.
template <class Io, class State>
void Team(Io& io, State& s) {
  const int32_t k = io.Version() > 15 ? PlayState::SORTIE_MAX : 3;
  for (int32_t i = 0; i < k; ++i) io.PilotId(s.sortiePilots_[static_cast<size_t>(i)], s.characters_);
  for (int32_t i = 0; i < k; ++i) io.PlaneId(s.sortiePlanes_[static_cast<size_t>(i)], s.airplanes_);
  for (int32_t i = 0; i < 3; ++i) io.PilotId(s.battleTeam_[static_cast<size_t>(i)], s.characters_, true);
}

// 27: the research bonuses, each list behind a count byte, filling the
// fixed arrays from the front.
template <class Io, class State>
void ResearchBonus(Io& io, State& s) {
  io.ByteCountPrefix(s.researchAirplaneBonus_, u"aircraft research bonuses");
  io.ByteCountPrefix(s.researchPartsBonus_, u"part research bonuses");
}

// 28: the room objects marked for emphasis.
template <class Io, class State>
void RoomObjects(Io& io, State& s) {
  io.ByteList(s.roomObjectEmphasis_, 3, u"room-object emphasis", [](Io& io, auto& e) {
    io.UnsignedByte(e.scene, u"room-object emphasis scene");
    io.UnsignedByte(e.type, u"room-object emphasis type");
    io.Object(e.data);
  });
}

// 31 and 32: the friend logs, entries of 5 ints each.
template <class Io, class List>
void FriendLog(Io& io, List& log) {
  io.List(log, 20, u"friend log", [](Io& io, auto& entry) { io.FixedInts(entry, 5); });
}

// 33: what the last login brought from pupils.
template <class Io, class State>
void PupilLogin(Io& io, State& s) {
  io.FixedInts(s.pupilLoginInfo_, 5);
  io.List(s.pupilLoginItems_, 8, u"pupil login items", [](Io& io, auto& item) {
    io.Int(item[0]);
    io.Int(item[1]);
  });
}

// 40: the pupils, by pilot id, behind a signed count byte.
template <class Io, class State>
void Pupils(Io& io, State& s) {
  io.PilotList(s.pupilList_, s.characters_, true, u"弟子が消失:", false);
}

// 36: the goods over capacity.
template <class Io, class State>
void OverflowGoods(Io& io, State& s) {
  io.Packs(s.overflowGoods_, u"overflowing goods");
}

// 41: the play points of the last count and the best marks.
template <class Io, class State>
void PlayPoints(Io& io, State& s) {
  io.Long(s.lastPlayPoint_);
  for (auto& row : s.lastPlayPointDetails_) {
    for (auto& v : row) io.Long(v);
  }
  io.Int(s.playPointDecoId_);
  io.Int(s.playPointDecoRank_);
  io.Int(s.playPointClearArea_);
  io.Int(s.playPointClearStage_);
  io.Long(s.playPointHighScore_);
}

// 44: the issued news.
template <class Io, class State>
void Backnumber(Io& io, State& s) {
  io.List(s.backnumber_, 8, u"back numbers", [](Io& io, auto& entry) {
    io.Int(entry.first);
    io.Text(entry.second);
  });
}

// 45: the adventure inventory record.
template <class Io, class State>
void AdvInventory(Io& io, State& s) {
  io.IntsWithCount(s.advInventoryRecord_, u"adventure inventory");
}

// 51: the touch guides; a stored count of -1 gives none.
template <class Io, class State>
void TouchGuide(Io& io, State& s) {
  io.Array(s.touchGuide_);
}

// 53: the lottery gifts waiting to be handed over.
template <class Io, class State>
void LotteryGifts(Io& io, State& s) {
  io.Packs(s.lotteryGiftBuffer_, u"lottery gifts");
}

// 54: the timed items, a list of long rows.
template <class Io, class State>
void UsingItems(Io& io, State& s) {
  io.Rows(s.usingItems_);
}

// 56: the trial events of the series.
template <class Io, class State>
void Trials(Io& io, State& s) {
  io.Array(s.trialEvents_);
}

// 57: the compensation texts.
template <class Io, class State>
void Compensations(Io& io, State& s) {
  io.Rows(s.compensations_);
}

// 58: arena log list 0 (the defence), then list 1 (the offence), each in
// the array form of objects; a missing entry reads as none.
template <class Io, class State>
void ArenaLogs(Io& io, State& s) {
  for (auto& list : s.arenaLog_) io.ObjectList(list, u"arena logs");
}

// 24: the string table (a save empties it before writing).
template <class Io, class State>
void StringTable(Io& io, State& s) {
  io.List(s.strTable_, 4, u"string table", [](Io& io, auto& text) { io.Text(text); });
}

// 25: the check-script scan: its pause and the position of each row.
template <class Io, class State>
void CheckScript(Io& io, State& s) {
  io.Int(s.checkScriptWait_);
  io.FixedInts(s.checkScriptIndex_, PlayState::TIMING_END);
}

}  // namespace game::saveblocks

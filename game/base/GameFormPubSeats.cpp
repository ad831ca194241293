// The pub's seat table: which chairs there are, who sits where, and how a
// character finds (or takes) a seat.

#include <algorithm>

#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"

namespace game {

namespace {


// A seat facing right or towards the viewer: the places a free mercenary
// looks for.
bool upperSeat(const GameForm::Seat& seat) {
  // In PUB_CHAIR's second layout only the chairs {-13, -7, 1} and {13, -7, 2} pass. Both chairs of
  // the first layout have direction 0, so tables laid out that way never offer an upper seat.
  return seat[GameForm::SEATPARAM_DIR] == 1 || seat[GameForm::SEATPARAM_DIR] == 2;
}

// A talk_ of -1 is enough to sit. Anyone else needs a non-zero sit entry in motions_, and the
// length is tested first because the list may be too short to hold one.
bool maySit(const Character& chara) {
  if (chara.talk_ == -1) return true;
  return chara.motions_.Length() > Character::MOTION_SIT && chara.motions_[Character::MOTION_SIT] != 0;
}

}  // namespace

// Ids outside the list, -1 included, give null, which callers use as their signal to stop.
std::shared_ptr<Character> GameForm::pubCharacter(int32_t id) {
  const auto& list = AppData::GetInstance().characters_;
  return id >= 0 && id < list.Length() ? list[id] : nullptr;
}

// The outer index is a table's PUBTABLE_LAYOUT, and a chair's place in its list is its bit in
// PUBTABLE_BITS. Reordering chairs therefore changes which ones existing tables show.
const std::array<std::vector<GameForm::Chair>, 2> GameForm::PUB_CHAIR = {
    std::vector<Chair>{{-14, 5, 0}, {14, 5, 0}},
    std::vector<Chair>{{-14, 2, 0}, {-13, -7, 1}, {13, -7, 2}, {14, 2, 3}}};

// Rebuilds both group lists, the chairs and the seats from PUB_TABLE. Every seat comes out empty,
// so a call forgets who sat where.
void GameForm::BuildSeatTable() {
  SEATTABLE_NPC.clear();
  SEATTABLE_MEMBER.clear();
  for (size_t i = 0; i < PUB_TABLE.size(); ++i) {
    const auto& table = PUB_TABLE[i];
    const auto index = static_cast<int32_t>(i);
    (table[PUBTABLE_GROUP] == 0 ? SEATTABLE_NPC : SEATTABLE_MEMBER).push_back(index);
    const auto& layout = PUB_CHAIR[static_cast<size_t>(table[PUBTABLE_LAYOUT])];
    auto& chairs = PUB_TABLE_CHAIRS[i];
    chairs.clear();
    for (size_t j = 0; j < layout.size(); ++j) {
      // Kept chairs close up: with layout 1 and bits 5 (binary 0101), layout chairs 0 and 2 become
      // chairs 0 and 1 of the table. Seat indices count kept chairs, not layout positions.
      if ((table[PUBTABLE_BITS] & (1 << j)) != 0) chairs.push_back(layout[j]);
    }
    auto& seats = seatTable_[i];
    seats.clear();
    const int32_t h = table[PUBTABLE_LAYOUT] == 0 ? 7 : RoomObject::CHAIR_HEIGHT;
    for (const Chair& chair : chairs) {
      // Seats are pushed in the order of chairs, so one chair index serves both lists. The -1
      // marks the seat as free.
      seats.push_back({table[PUBTABLE_X] + chair[PUBCHAIR_DX], table[PUBTABLE_Y] + chair[PUBCHAIR_DY], h, chair[PUBCHAIR_DIR], -1, index});
    }
    if (objChairs_[i].size() != chairs.size()) objChairs_[i].resize(chairs.size());
  }
}

// Looks only at tables of group 0; a free seat at a member table does not count.
bool GameForm::CheckSeatSpace() const {
  for (const int32_t t : SEATTABLE_NPC) {
    for (const Seat& seat : seatTable_[static_cast<size_t>(t)]) {
      if (seat[SEATPARAM_CHARA] == -1) return true;
    }
  }
  return false;
}

// Counts at tables 0 and 1 by index, whatever their group, so the answer need not agree with
// CheckSeatSpace.
int32_t GameForm::GetSeatSpace() const {
  int32_t free = 0;
  for (size_t t = 0; t < 2; ++t) {
    for (const Seat& seat : seatTable_[t]) {
      if (seat[SEATPARAM_CHARA] == -1) ++free;
    }
  }
  return free;
}

// The result points to a member that the next successful search overwrites, so copy the pair if it
// must last. Null means the character has no seat.
const std::array<int32_t, 2>* GameForm::SearchSeatChara(int32_t chara) const {
  for (size_t t = 0; t < seatTable_.size(); ++t) {
    const auto& seats = seatTable_[t];
    for (size_t c = 0; c < seats.size(); ++c) {
      if (seats[c][SEATPARAM_CHARA] != chara) continue;
      searchSeatChara_result = {static_cast<int32_t>(t), static_cast<int32_t>(c)};
      return &searchSeatChara_result;
    }
  }
  return nullptr;
}

// A sitter is recorded twice, in the seat and in the room object's sit indices, and both are
// cleared here. The object is found by those indices, not by its character.
void GameForm::RemoveSeatChara(int32_t chara) {
  const auto* found = SearchSeatChara(chara);
  if (found == nullptr) return;
  const int32_t table = (*found)[0];
  const int32_t chair = (*found)[1];
  seatTable_[static_cast<size_t>(table)][static_cast<size_t>(chair)][SEATPARAM_CHARA] = -1;
  for (const auto& obj : AppData::GetInstance().pubObjects_) {
    if (obj && obj->sitTableIndex_ == table && obj->sitChairIndex_ == chair) {
      obj->sitTableIndex_ = -1;
      obj->sitChairIndex_ = -1;
    }
  }
}

// Seats one character per round; if that pushes a sitter out, the next round seats the sitter. The
// chain ends once someone takes an empty seat, already holds a suitable one, or cannot be placed.
void GameForm::SetSeatChara(const std::shared_ptr<Character>& first) {
  std::shared_ptr<Character> chara = first;
  while (chara) {
    const RoomObjectPtr obj = GetRoomObject(-1, chara, SCENE_PUB);
    if (!obj || !maySit(*chara)) return;
    const bool member = chara->state_ == Character::STATE_MEMBER;
    const std::vector<int32_t>& allowed = member ? SEATTABLE_MEMBER : SEATTABLE_NPC;
    // A seat in the wrong group, as after a change to or from STATE_MEMBER, is given up first.
    // This also resets the object's sitChairIndex_, without which the check below would end the
    // call.
    if (const auto* held = SearchSeatChara(chara->id_)) {
      if (std::find(allowed.begin(), allowed.end(), (*held)[0]) == allowed.end()) RemoveSeatChara(chara->id_);
    }
    if (obj->sitChairIndex_ != -1) return;
    // Candidate seats as {table, chair}.
    std::vector<std::array<int32_t, 2>> free;
    std::vector<std::array<int32_t, 2>> upperFree;
    std::vector<std::array<int32_t, 2>> upperTaken;
    for (const int32_t t : allowed) {
      const auto& seats = seatTable_[static_cast<size_t>(t)];
      for (size_t c = 0; c < seats.size(); ++c) {
        const std::array<int32_t, 2> place{t, static_cast<int32_t>(c)};
        const bool taken = seats[c][SEATPARAM_CHARA] != -1;
        if (!taken) free.push_back(place);
        if (upperSeat(seats[c])) (taken ? upperTaken : upperFree).push_back(place);
      }
    }
    // Only a free mercenary can push someone out, and only when no upper seat is free. Other types
    // choose among free seats of any direction.
    const auto& candidates = obj->type_ != RoomObject::TYPE_FREE_MERCENARY ? free
                             : !upperFree.empty()                         ? upperFree
                                                                          : upperTaken;
    IntArray weights(static_cast<int32_t>(candidates.size()));
    for (int32_t i = 0; i < weights.Length(); ++i) weights[i] = 100;
    const int32_t pick = Util::RandomChoice(weights);
    if (pick < 0) return;
    const auto [table, chair] = candidates[static_cast<size_t>(pick)];
    Seat& seat = seatTable_[static_cast<size_t>(table)][static_cast<size_t>(chair)];
    const int32_t pushed = seat[SEATPARAM_CHARA];
    // This must come before obj gets its indices, since RemoveSeatChara clears every object
    // holding that table and chair. It also frees the old sitter's indices, or the next round
    // would take that character for seated.
    if (pushed != -1) RemoveSeatChara(pushed);
    obj->x_ = static_cast<float>(seat[SEATPARAM_X]);
    obj->y_ = static_cast<float>(seat[SEATPARAM_Y]);
    obj->h_ = static_cast<float>(seat[SEATPARAM_H]);
    obj->dir_ = seat[SEATPARAM_DIR];
    obj->sitTableIndex_ = table;
    obj->sitChairIndex_ = chair;
    seat[SEATPARAM_CHARA] = chara->id_;
    const int32_t body = chara->talk_ == -1 ? AppData::GetRotateBody(10, obj->dir_)
                                            : AppData::GetResidentRotateBody(3, obj->dir_);
    obj->seb_ = body;
    obj->baseSeb_ = body;
    // A character already present keeps the drink it has.
    if (!obj->present_) chara->drink_ = Util::Random(4);
    chara = pushed != -1 ? pubCharacter(pushed) : nullptr;
  }
}

// The table is a member refilled on each call, so a reference kept from an earlier call changes
// with it. Ids of 256 and above do not fit and are left out.
const std::array<bool, 256>& GameForm::GetExistResidentList() {
  residentCheckTable_.fill(false);
  for (const auto& obj : AppData::GetInstance().pubObjects_) {
    if (!obj || !obj->data_ || obj->data_->type_ != DataPack::TYPE_CHARA) continue;
    const auto chara = obj->GetChara();
    if (chara && chara->id_ >= 0 && chara->id_ < static_cast<int32_t>(residentCheckTable_.size())) {
      residentCheckTable_[static_cast<size_t>(chara->id_)] = true;
    }
  }
  return residentCheckTable_;
}

}  // namespace game

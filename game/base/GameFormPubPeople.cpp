// Who and what is in the pub: the furniture, the staff and the special
// characters that the game's progress brings, the free mercenary, the
// residents, the guest of the day, the members and the passers-by.

#include <algorithm>

#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using List = std::vector<RoomObjectPtr>;


// The characters of the pub's staff and special guests.
constexpr int32_t CHARA_MASTER = 5;
constexpr int32_t CHARA_WORKER = 6;
constexpr int32_t CHARA_MINSTREL = 16;
constexpr int32_t CHARA_GUILD = 21;
constexpr int32_t CHARA_ORVEL = 27;
constexpr int32_t CHARA_CAMPAIGN = 30;
constexpr int32_t CHARA_POST = 33;
constexpr int32_t CHARA_TRUNK = 34;
constexpr int32_t CHARA_TRIAL = 35;
// The worker's quest ends with this event.
constexpr int32_t EVENT_WORKER_QUEST_END = 175;

// The pack is built on the first call and then shared by each pub picture, so placing an image
// allocates no bank of its own.
const std::shared_ptr<DataPack>& pubBank() {
  static const auto bank = std::make_shared<DataPack>(AppData::GOBJTYPE_PUB);
  return bank;
}

// Several callers ignore the returned object and look it up later through GetRoomObject, so they
// count on AddRoomObject to register it.
RoomObjectPtr addObject(int32_t type, const std::shared_ptr<DataPack>& data, float x, float y, float h, int32_t seb,
                        int32_t frame, int32_t flag) {
  return GameForm::AddRoomObject(type, data, x, y, h, seb, frame, flag, sys::Array<int32_t>());
}

RoomObjectPtr addImage(int32_t seb, int32_t frame, int32_t x, int32_t y) {
  return addObject(RoomObject::TYPE_IMAGE, pubBank(), static_cast<float>(x), static_cast<float>(y), 0, seb, frame, 0);
}

RoomObjectPtr addChara(int32_t type, const std::shared_ptr<Character>& chara, float x, float y, int32_t seb,
                       int32_t flag) {
  return addObject(type, std::make_shared<DataPack>(chara), x, y, 0, seb, 0, flag);
}

RoomObjectPtr pubObjectOf(int32_t type, const std::shared_ptr<Character>& chara) {
  return GameForm::GetRoomObject(type, chara, GameForm::SCENE_PUB);
}

// Compares by pointer, and does nothing when the object is absent. Pass a pointer held outside the
// list, as the callers do: a reference to one of its elements could change while the remaining
// entries are shifted.
void removeFromPub(const RoomObjectPtr& obj) {
  auto& list = AppData::GetInstance().pubObjects_;
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

// The character's object of the type, made at (x, y) when missing and put
// there.
RoomObjectPtr standAt(int32_t type, const std::shared_ptr<Character>& chara, int32_t x, int32_t y, int32_t seb,
                      int32_t flag) {
  auto obj = pubObjectOf(type, chara);
  // A new object starts at (0, 0) because the lines below set the position for new and existing
  // objects alike.
  if (!obj) obj = addChara(type, chara, 0, 0, seb, flag);
  obj->x_ = static_cast<float>(x);
  obj->y_ = static_cast<float>(y);
  return obj;
}

void removeOf(int32_t type, const std::shared_ptr<Character>& chara) {
  if (auto obj = pubObjectOf(type, chara)) removeFromPub(obj);
}

void markEmphasis(RoomObject& obj) {
  if (!obj.Check(RoomObject::FLAG_EMPHASIS)) obj.FlagOn(RoomObject::FLAG_EMPHASIS);
}

// Character objects of pilots and pupils who left the squadron go.
void dropFormerPilots(List& list) {
  // Walking backwards keeps the indices still to be visited valid after an erase. The signed
  // counter starts at -1 for an empty list, so the loop is skipped.
  for (auto i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
    const auto& obj = list[static_cast<size_t>(i)];
    if (!obj || obj->type_ != RoomObject::TYPE_CHARA) continue;
    const auto chara = obj->GetChara();
    if (!chara || chara->state_ == Character::STATE_MEMBER) continue;
    // Staff such as CHARA_WORKER can also stand as TYPE_CHARA without being members, so the
    // character's own type decides who goes.
    if (chara->type_ == Character::TYPE_NPC_PILOT || chara->type_ == Character::TYPE_NETWORK ||
        chara->type_ == Character::TYPE_PUPIL) {
      // From here obj refers to a shifted element or past the end, so it must not be read again in
      // this pass.
      list.erase(list.begin() + i);
    }
  }
}

}  // namespace

// Picks and takes out one of the ids at random.
int32_t GameForm::takeRandomId(std::vector<int32_t>& ids) {
  // The list must not be empty, since there would be no index to draw; addResidents tests this
  // before each call. The erase keeps an id from being drawn twice.
  const auto at = static_cast<size_t>(Util::Random(static_cast<int32_t>(ids.size())));
  const int32_t id = ids[at];
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
  return id;
}

// Brings the pub's object list in line with the saved game. An empty list gets the full build, and
// a filled one is only adjusted. The order matters: seats are released first, then staff,
// mercenary and residents claim them, then members, and the tables and chairs are redrawn last
// from the final seating.
void GameForm::UpdatePubObjects() {
  AppData& app = AppData::GetInstance();
  List& list = app.pubObjects_;
  // Must be read before anything is placed, because the first added object would make the list
  // look like an old one.
  const bool fresh = list.empty();
  // Runs before the seat check so that the seats of pilots dropped here are released in the same
  // update.
  dropFormerPilots(list);
  // A seat stays taken only while an object of its sitter sits on it.
  for (size_t t = 0; t < seatTable_.size(); ++t) {
    for (size_t c = 0; c < seatTable_[t].size(); ++c) {
      int32_t& sitter = seatTable_[t][c][SEATPARAM_CHARA];
      if (sitter == -1) continue;
      // Table, chair and character id must all match. If the entry for table 2, chair 1 names id
      // 16 but that character's object sits on chair 0, the entry falls back to -1.
      const bool held = std::any_of(list.begin(), list.end(), [&](const RoomObjectPtr& obj) {
        if (!obj || obj->sitTableIndex_ != static_cast<int32_t>(t) || obj->sitChairIndex_ != static_cast<int32_t>(c)) {
          return false;
        }
        const auto chara = obj->GetChara();
        return chara && chara->id_ == sitter;
      });
      if (!held) sitter = -1;
    }
  }
  if (fresh) {
    placeFurniture();
    buildDistantView();
  }
  updateDistantView();
  updateStaff();
  updateFreeMercenary();
  // Residents are drawn only for a full build, and after the staff and the mercenary, so they get
  // the seats those leave over.
  if (fresh) addResidents();
  UpdateGuestObject();
  if (app.Check(AppData::FLAG_GUILD)) {
    if (const auto guild = pubCharacter(CHARA_GUILD)) {
      auto obj = pubObjectOf(RoomObject::TYPE_GUILD, guild);
      if (!obj) obj = addChara(RoomObject::TYPE_GUILD, guild, 154, 176, 0, RoomObject::FLAG_TALK);
      if (app.CheckAcquireDecoration()) markEmphasis(*obj);
    }
  }
  if (const auto master = pubCharacter(CHARA_MASTER)) {
    auto obj = pubObjectOf(RoomObject::TYPE_MASTER, master);
    if (!obj) obj = addChara(RoomObject::TYPE_MASTER, master, 21, 42, 2, 0);
    // The master is created with no flags and gains FLAG_TALK only once the recruit flag is set,
    // also when the object already existed.
    if (app.Check(AppData::FLAG_RECRUIT)) obj->FlagOn(RoomObject::FLAG_TALK);
  }
  // Stores the table and chair objects that updateTablesAndChairs adjusts below, so it has to come
  // first.
  if (fresh) placeTablesAndChairs();
  updateMembers(fresh);
  updateTablesAndChairs();
  if (!fresh) sendPasserBy();
}

// Makes no check for existing pieces, so it may run only on an empty list; a second call would
// double each picture.
void GameForm::placeFurniture() {
  addImage(0, 0, 0, VIEW_H);
  addImage(9, 0, 120, 176);
  addImage(36, 0, 88, 90);
  addImage(36, 0, 170, 90);
  addImage(35, 0, 54, 127);
  addImage(35, 0, 184, 127);
  addImage(36, 0, 7, 127);
  addImage(36, 0, 231, 127);
  // The fountain is two objects on one spot, a typed one and a plain image, so a change of
  // position has to be made in both.
  addObject(RoomObject::TYPE_FOUNTAIN, pubBank(), 119, 124, 0, 38, 0, 0);
  addImage(37, 0, 119, 124);
}

// Can be called on each update: a character already present is not added again. Free seats are
// required only for creating the object, while SetSeatChara runs either way. An id without a
// character is ignored.
void GameForm::seatStaff(int32_t type, int32_t id, int32_t flag) {
  const auto chara = pubCharacter(id);
  if (!chara) return;
  if (CheckSeatSpace() && !pubObjectOf(type, chara)) addChara(type, chara, 0, 0, 2, flag);
  SetSeatChara(chara);
}

void GameForm::updateStaff() {
  AppData& app = AppData::GetInstance();
  if (!GetRoomObject(RoomObject::TYPE_QUEST, SCENE_PUB)) {
    auto board = addObject(RoomObject::TYPE_QUEST, nullptr, 122, 177, 39, -1, 0, 0);
    board->boundRect_ = {-25, 0, 50, 26};
  }
  // The lookup is used without a null test because the block above has just made sure that the
  // board exists.
  if (app.Check(AppData::FLAG_QUEST)) GetRoomObject(RoomObject::TYPE_QUEST, SCENE_PUB)->FlagOn(RoomObject::FLAG_TALK);
  for (int32_t i = 0; i < AppData::SHOPCHARAS.Length(); ++i) {
    const auto& row = AppData::SHOPCHARAS[i];
    // row[0] is the character id and row[1] the flag it waits for, where 0 means no condition: a
    // row of 8 and 0 would seat character 8 from the start.
    if (row[1] == 0 || app.Check(row[1])) seatStaff(RoomObject::TYPE_SHOP, static_cast<int32_t>(row[0]), RoomObject::FLAG_TALK);
  }
  if (const auto post = pubCharacter(CHARA_POST)) {
    if (app.save_->ints[AppData::SAVEI_INFORMATION_NEW] != 0) {
      standAt(RoomObject::TYPE_POST, post, 43, 176, 2, RoomObject::FLAG_TALK);
    } else {
      removeOf(RoomObject::TYPE_POST, post);
    }
  }
  // Without FLAG_YARROW neither branch runs, so the character is neither placed nor removed.
  if (const auto campaign = pubCharacter(CHARA_CAMPAIGN); campaign && app.Check(AppData::FLAG_YARROW)) {
    if (app.IsCampaign()) {
      standAt(RoomObject::TYPE_CAMPAIGN, campaign, 85, 95, 2, RoomObject::FLAG_TALK);
    } else {
      removeOf(RoomObject::TYPE_CAMPAIGN, campaign);
    }
  }
  if (app.Check(AppData::FLAG_CLEARPOINT)) seatStaff(RoomObject::TYPE_MINSTREL, CHARA_MINSTREL, RoomObject::FLAG_TALK);
  if (app.Check(AppData::FLAG_TRUNK_ROOM)) seatStaff(RoomObject::TYPE_TRUNK, CHARA_TRUNK, RoomObject::FLAG_TALK);
  if (app.save_->lngs[AppData::SAVEL_TRIAL_STATE] != -1) {
    seatStaff(RoomObject::TYPE_TRIAL, CHARA_TRIAL, RoomObject::FLAG_TALK);
  } else if (const auto trial = pubCharacter(CHARA_TRIAL)) {
    // Only the object is taken out here; the seat entry is released by the seat check of the next
    // UpdatePubObjects.
    removeOf(RoomObject::TYPE_TRIAL, trial);
  }
  if (app.Check(AppData::FLAG_WORKER_QUEST) && !app.CheckAlreadyEvent(EVENT_WORKER_QUEST_END)) {
    seatStaff(RoomObject::TYPE_CHARA, CHARA_WORKER, RoomObject::FLAG_TALK | RoomObject::FLAG_EMPHASIS);
  }
  if (const auto orvel = pubCharacter(CHARA_ORVEL)) {
    if (app.Check(AppData::FLAG_ORVEL_QUEST)) {
      // Stands at a fixed spot and takes no seat. Unlike standAt, this leaves an existing object
      // where it is.
      if (!pubObjectOf(RoomObject::TYPE_CHARA, orvel)) {
        addChara(RoomObject::TYPE_CHARA, orvel, 24, 168, 2, RoomObject::FLAG_TALK | RoomObject::FLAG_EMPHASIS);
      }
    } else {
      removeOf(RoomObject::TYPE_CHARA, orvel);
    }
  }
}

void GameForm::updateFreeMercenary() {
  AppData& app = AppData::GetInstance();
  const int32_t wanted = app.save_->ints[AppData::SAVEI_FREE_MERCENARY];
  if (const auto obj = GetRoomObject(RoomObject::TYPE_FREE_MERCENARY, -1)) {
    const auto chara = obj->GetChara();
    // A hired mercenary, or one who is no longer the wanted id, has to go. A wanted id of -1
    // matches no real character, so it clears the old one too.
    if (chara && (chara->state_ == Character::STATE_MEMBER || chara->id_ != wanted)) {
      removeFromPub(obj);
      // The general seat check has already run in this update, so the seat is freed by hand. If 40
      // sat here and 41 is wanted, the entry turns to -1 and 41 can take a seat just below.
      for (const int32_t t : SEATTABLE_NPC) {
        for (Seat& seat : seatTable_[static_cast<size_t>(t)]) {
          if (seat[SEATPARAM_CHARA] == chara->id_) seat[SEATPARAM_CHARA] = -1;
        }
      }
    }
  }
  if (!CheckSeatSpace() || wanted == -1) return;
  const auto chara = pubCharacter(wanted);
  // Once hired, the character is placed by updateMembers as a member instead.
  if (!chara || chara->state_ == Character::STATE_MEMBER) return;
  seatStaff(RoomObject::TYPE_FREE_MERCENARY, wanted, RoomObject::FLAG_TALK);
}

void GameForm::addResidents() {
  AppData& app = AppData::GetInstance();
  const auto& present = GetExistResidentList();
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < app.sitResidents_.Length(); ++i) {
    const int32_t id = app.sitResidents_[i];
    // The table is indexed by character id; an id outside its range counts as not present and
    // stays a candidate.
    if (id < 0 || id >= static_cast<int32_t>(present.size()) || !present[static_cast<size_t>(id)]) {
      candidates.push_back(id);
    }
  }
  // With three or more free seats one or two residents come, otherwise a single one, which leaves
  // room for the members seated later.
  const int32_t count = GetSeatSpace() > 2 ? 1 + Util::Random(2) : 1;
  // A saved value of -1 means no present is waiting, so it counts as given from the start.
  // Otherwise the first resident added carries it and the rest do not.
  bool presentGiven = app.save_->ints[AppData::SAVEI_RESIDENT_PRESENT] == -1;
  int32_t added = 0;
  while (!candidates.empty()) {
    const auto chara = pubCharacter(takeRandomId(candidates));
    if (!CheckSeatSpace()) return;
    // An id without a character is used up but not counted, so the loop draws another in its
    // place.
    if (!chara) continue;
    auto obj = addChara(RoomObject::TYPE_RESIDENT, chara, 0, 0, 5, RoomObject::FLAG_TALK);
    if (!presentGiven) {
      obj->present_ = true;
      presentGiven = true;
    }
    SetSeatChara(chara);
    if (++added >= count) return;
  }
}

// Can be repeated without effect while the guest is unchanged. Another guest replaces the old
// object, and -1 leaves the place empty. The guest has a fixed spot and takes no seat.
void GameForm::UpdateGuestObject() {
  AppData& app = AppData::GetInstance();
  const int32_t guest = app.save_->ints[AppData::SAVEI_GUEST_CHARA];
  if (const auto obj = GetRoomObject(RoomObject::TYPE_GUEST, SCENE_PUB)) {
    const auto chara = obj->GetChara();
    if (chara && chara->id_ == guest) return;
    removeFromPub(obj);
  }
  if (guest == -1) return;
  if (const auto chara = pubCharacter(guest)) addChara(RoomObject::TYPE_GUEST, chara, 202, 46, 0, RoomObject::FLAG_TALK);
}

void GameForm::placeTablesAndChairs() {
  for (size_t i = 0; i < PUB_TABLE.size(); ++i) {
    const auto& table = PUB_TABLE[i];
    const bool round = table[PUBTABLE_LAYOUT] == 1;
    // Only layout 1 gets a table picture here; for other layouts the entry is left alone, which is
    // why updateTablesAndChairs tests it for null.
    if (round) objTables_[i] = addImage(4, table[PUBTABLE_GROUP], table[PUBTABLE_X], table[PUBTABLE_Y]);
    const auto& chairs = PUB_TABLE_CHAIRS[i];
    objChairs_[i].resize(chairs.size());
    for (size_t j = 0; j < chairs.size(); ++j) {
      // Chairs are stored in the order of PUB_TABLE_CHAIRS, because the later update pairs object,
      // offset and seat by the same index.
      objChairs_[i][j] =
          addImage(round ? 2 : 5, chairs[j][PUBCHAIR_DIR], table[PUBTABLE_X] + chairs[j][PUBCHAIR_DX], table[PUBTABLE_Y] + chairs[j][PUBCHAIR_DY]);
    }
  }
}

void GameForm::updateMembers(bool fresh) {
  AppData& app = AppData::GetInstance();
  bool leaderSeen = false;
  for (const auto& chara : app.members_) {
    if (!chara) continue;
    auto obj = pubObjectOf(RoomObject::TYPE_CHARA, chara);
    if (chara->type_ == Character::TYPE_PC) {
      if (!obj) obj = addChara(RoomObject::TYPE_CHARA, chara, PLAYER_X, PLAYER_Y, 3, RoomObject::FLAG_TALK);
      // The player's character is put back on its spot at each update and skips the seating below.
      obj->x_ = PLAYER_X;
      obj->y_ = PLAYER_Y;
      obj->seb_ = 10;
      leaderSeen = true;
      continue;
    }
    if (!obj) {
      // The start point depends on the order of members_: those listed after the player's
      // character start at its spot, earlier ones at (196, 156) in a full build or (21, 42) later.
      // Members already in the pub keep their object.
      const float x = leaderSeen ? PLAYER_X : fresh ? 196.0f : 21.0f;
      const float y = leaderSeen ? PLAYER_Y : fresh ? 156.0f : 42.0f;
      addChara(RoomObject::TYPE_CHARA, chara, x, y, 3, RoomObject::FLAG_TALK);
    }
    SetSeatChara(chara);
  }
}

void GameForm::updateTablesAndChairs() {
  for (size_t i = 0; i < PUB_TABLE.size(); ++i) {
    const auto& table = PUB_TABLE[i];
    const auto& seats = seatTable_[i];
    const bool anyTaken =
        std::any_of(seats.begin(), seats.end(), [](const Seat& seat) { return seat[SEATPARAM_CHARA] != -1; });
    // The units digit holds the table's group and the tens digit whether anyone sits there: group
    // 3 shows frame 13 when taken and 3 when free. Taking the remainder first keeps repeated
    // updates from adding up, so groups must stay within 0 to 9.
    if (const auto& obj = objTables_[i]) obj->frame_ = (anyTaken ? 10 : 0) + obj->frame_ % 10;
    const auto& chairs = PUB_TABLE_CHAIRS[i];
    for (size_t j = 0; j < objChairs_[i].size() && j < chairs.size(); ++j) {
      const auto& obj = objChairs_[i][j];
      if (!obj) continue;
      // Computed afresh from the tables rather than from the object's current position, so the
      // shift for a free chair never accumulates.
      int32_t x = table[PUBTABLE_X] + chairs[j][PUBCHAIR_DX];
      int32_t y = table[PUBTABLE_Y] + chairs[j][PUBCHAIR_DY];
      // A chair without a matching seat entry keeps its plain position.
      if (j < seats.size() && seats[j][SEATPARAM_CHARA] == -1) {
        // A free chair stands pulled back from its table.
        if (table[PUBTABLE_LAYOUT] == 1) {
          // The sign of the offset mirrors the shift for the two sides: a chair at (20, 5) from
          // its table moves to (14, 4), one at (-20, -5) to (-14, -4). An offset of 0 is treated
          // like a negative one.
          x += chairs[j][PUBCHAIR_DX] > 0 ? -6 : 6;
          y += chairs[j][PUBCHAIR_DY] > 0 ? -1 : 1;
        } else {
          y -= 1;
        }
      }
      obj->x_ = static_cast<float>(x);
      obj->y_ = static_cast<float>(y);
    }
  }
}

}  // namespace game

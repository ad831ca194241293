// The crew: hiring and dismissing pilots, the free mercenary, friends'
// pilots and their logs, pupils and the pub guest of each period.

#include <algorithm>

#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/runtime/util/Log.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"

namespace game {

namespace {

// Sort rank for the crew list: TYPE_PC first, then pupils, then everyone else. Employ relies on
// these three values for its ordering.
int32_t GroupKey(const Character& c) {
  return c.type_ == Character::TYPE_PC ? 0 : c.type_ == Character::TYPE_PUPIL ? 1 : 2;
}

// A row matches when its first three numbers equal the friend, the number and the character. The
// first match wins, and a miss gives a null array that callers test with IsNull.
IntArray FindLog(const std::vector<IntArray>& log, int32_t friendId, int32_t number, int32_t belongCharaId) {
  for (const IntArray& row : log) {
    if (row[0] == friendId && row[1] == number && row[2] == belongCharaId) return row;
  }
  return IntArray();
}

}  // namespace

// The state changes first, then the list is ordered, then a sortie slot is sought. A crew with no
// free slot still gains the member, who is then left without a place in the sortie.
void AppDataEvents::Employ(const std::shared_ptr<Character>& chara) {
  chara->ChangeState(Character::STATE_MEMBER);
  members_.push_back(chara);
  chara->auraLevel_ = -1;
  chara->useAuraType_ = -1;
  if (chara->IsMercenary()) chara->mercenarySortieMax_ = Character::MERCENARY_SORTIE_MAX;
  // A stable sort keeps the order of hiring inside each group, so a new pupil lands behind the
  // earlier pupils but ahead of the other pilots.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const auto& a, const auto& b) { return GroupKey(*a) < GroupKey(*b); });
  int32_t best = -1;
  int32_t bestScore = -1;
  for (int32_t i = 0; i < SORTIE_MAX; ++i) {
    const auto& pilot = sortiePilots_[static_cast<size_t>(i)];
    // A slot counts as taken while its pilot is a current member; one that holds a pilot in some
    // other state may be overwritten.
    if (pilot && pilot->state_ == Character::STATE_MEMBER) continue;
    // A slot with a plane beats any slot without one, and ties go to the lower index. With slot 0
    // free but planeless and slot 2 free with a plane, the scores are 4 and 102, so slot 2 is
    // chosen.
    const int32_t score = (4 - i) + (sortiePlanes_[static_cast<size_t>(i)] ? 100 : 0);
    if (score > bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (best != -1) sortiePilots_[static_cast<size_t>(best)] = chara;
  // The member's job becomes known to the player; the employment stands
  // whatever the finding does.
  try {
    if (const auto job = chara->GetJob(); job && job->state_ == BaseData::STATE_UNFINDED) job->Find(false);
  } catch (const std::exception&) {
    orvel::Log::DebugLog(u"employ: finding the member's job failed");
  }
}

// Clears each reference to the pilot that would keep it in play: current pupil, plane, hangar
// floor, room object, pub, crew list and sortie slots. The character record itself stays in
// characters_.
void AppDataEvents::Layoff(const std::shared_ptr<Character>& chara) {
  if (chara->type_ == Character::TYPE_PUPIL && save_->ints[SAVEI_CURRENT_PUPIL] == chara->id_) {
    // GetPupil reads -1 as no current pupil.
    save_->ints[SAVEI_CURRENT_PUPIL] = -1;
  }
  chara->plane_ = nullptr;
  chara->auraLevel_ = -1;
  chara->useAuraType_ = -1;
  // The floor it lodges in gives up every place it holds, so the hangar
  // neither shows nor saves a dismissed pilot.
  if (const auto floor = chara->room_.lock()) {
    for (int32_t i = 0; !floor->charas_.IsNull() && i < floor->charas_.Length(); ++i) {
      if (floor->charas_[i] == chara) floor->charas_[i] = nullptr;
    }
  }
  // The room link is cut after the floor has been walked, because the floor is reached through it.
  chara->room_.reset();
  if (hangar_) {
    if (const auto obj = hangar_->SearchRoomObject(RoomObject::TYPE_CHARA, chara)) {
      std::erase(hangar_->roomObjects_, obj);
    }
  }
  // The pub holds its pilots as room objects wrapping a data pack, so the match is made on the
  // character inside the pack. Null entries are skipped.
  const auto pub = std::find_if(pubObjects_.begin(), pubObjects_.end(), [&](const auto& obj) {
    return obj && obj->type_ == RoomObject::TYPE_CHARA && obj->data_ && obj->data_->data_ == chara;
  });
  if (pub != pubObjects_.end()) pubObjects_.erase(pub);
  chara->ChangeState(Character::STATE_FINDED);
  std::erase(members_, chara);
  for (size_t i = 0; i < sortiePilots_.size(); ++i) {
    if (sortiePilots_[i] == chara) {
      sortiePilots_[i] = nullptr;
      // Pilot and plane leave the slot together, which frees the plane for another pilot.
      sortiePlanes_[i] = nullptr;
    }
  }
  // This has to follow the removal from members_, since the count is taken from that list. The
  // flag is set before the update because UpdateFreeMercenary returns at once without it.
  if (!Check(FLAG_FREE_MERCENARY) && GetMercenaryNum() < 1) {
    On(FLAG_FREE_MERCENARY);
    UpdateFreeMercenary();
  }
}

int32_t AppDataEvents::GetMercenaryNum() const { return static_cast<int32_t>(GetMercenaries().size()); }

std::vector<std::shared_ptr<Character>> AppDataEvents::GetMercenaries() const {
  std::vector<std::shared_ptr<Character>> out;
  for (const auto& m : members_) {
    if (m && m->IsMercenary()) out.push_back(m);
  }
  return out;
}

// Keeps one mercenary on offer, stored by id in the save. An offer that has not run out is left
// alone, so repeated calls do not redraw it.
void AppDataEvents::UpdateFreeMercenary() {
  if (!Check(FLAG_FREE_MERCENARY)) return;
  const int32_t previous = save_->ints[SAVEI_FREE_MERCENARY];
  // The offer lasts thirty minutes: it is dropped once 1800000 milliseconds have passed. The old
  // id was kept in previous beforehand so that the same pilot is not offered twice running.
  if (GetTimeMillis() - save_->lngs[SAVEL_FREE_MERCENARY_TIME] > 1799999) save_->ints[SAVEI_FREE_MERCENARY] = -1;
  if (save_->ints[SAVEI_FREE_MERCENARY] != -1) return;
  std::vector<std::shared_ptr<Character>> pool;
  for (int32_t i = 0; i < characters_.Length(); ++i) {
    const auto& c = characters_[i];
    if (!c || c->type_ != Character::TYPE_NPC_PILOT || c->state_ == Character::STATE_MEMBER) continue;
    if (c->mercenaryLock_ || c->id_ == previous || !c->Check(Character::FLAG_MERCENARY_RECRUIT)) continue;
    pool.push_back(c);
  }
  // Ascending levels put everyone at or below the leader's level at the front, so the draw can be
  // limited by a plain count.
  std::stable_sort(pool.begin(), pool.end(), [](const auto& a, const auto& b) { return a->level_ < b->level_; });
  // The leader is character 8 of a loaded game.
  const bool hasLeader = CHARA_LEADER < characters_.Length() && characters_[CHARA_LEADER];
  const int32_t leaderLevel = hasLeader ? characters_[CHARA_LEADER]->level_ : 0;
  int32_t within = 0;
  while (within < static_cast<int32_t>(pool.size()) && pool[static_cast<size_t>(within)]->level_ <= leaderLevel) {
    ++within;
  }
  // The draw covers pilots up to the leader's level, but at least the three weakest when there are
  // that many. With levels 5, 8, 12 and 20, a leader of level 6 gives n = 3 and one of level 30
  // gives n = 4.
  const int32_t n = std::min(static_cast<int32_t>(pool.size()), std::max(within, 3));
  // With nobody to offer, the id stays -1 and the time is untouched, so the next call tries again.
  if (n < 1) return;
  save_->ints[SAVEI_FREE_MERCENARY] = pool[static_cast<size_t>(Util::Random(n))]->id_;
  save_->lngs[SAVEL_FREE_MERCENARY_TIME] = GetTimeMillis();
}

// A character's id is its index in characters_. The table grows to at least 201 entries, so with
// 150 records the newcomer gets id 200 and the gap stays null; with 201 records it gets id 201.
void AppDataEvents::AddNewCharacter(const std::shared_ptr<Character>& chara) {
  const int32_t length = std::max(characters_.Length() + 1, 201);
  Array<std::shared_ptr<Character>> grown(length);
  for (int32_t i = 0; i < characters_.Length(); ++i) grown[i] = characters_[i];
  chara->id_ = length - 1;
  grown[length - 1] = chara;
  characters_ = grown;
}

std::shared_ptr<Character> AppDataEvents::GetPupil() {
  const int32_t id = save_->ints[SAVEI_CURRENT_PUPIL];
  if (id == -1) return nullptr;
  if (id < 0 || id >= characters_.Length()) {
    // An id outside the table is replaced by -1 in the save, which is why this overload is not
    // const.
    save_->ints[SAVEI_CURRENT_PUPIL] = -1;
    return nullptr;
  }
  return characters_[id];
}

std::shared_ptr<Character> AppDataEvents::GetPupil(int32_t number) const {
  for (const auto& p : pupilList_) {
    if (p && p->pupilNumber_ == number) return p;
  }
  return nullptr;
}

// A friend's pilot is identified by team, number and character together; the overload below asks
// whether any pilot of that friend is in the crew.
bool AppDataEvents::CheckMercenaryFriend(int64_t friendId, int32_t number, int32_t belongCharaId) const {
  return std::any_of(members_.begin(), members_.end(), [&](const auto& m) {
    return m && m->type_ == Character::TYPE_NETWORK && m->belongTeamId_ == friendId && m->belongNumber_ == number &&
           m->belongCharaId_ == belongCharaId;
  });
}

bool AppDataEvents::CheckMercenaryFriend(int64_t friendId) const {
  return std::any_of(members_.begin(), members_.end(), [&](const auto& m) {
    return m && m->type_ == Character::TYPE_NETWORK && m->belongTeamId_ == friendId;
  });
}

IntArray AppDataEvents::GetMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId) const {
  return FindLog(mercenaryLog_, friendId, number, belongCharaId);
}

IntArray AppDataEvents::GetHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId) const {
  return FindLog(helperLog_, friendId, number, belongCharaId);
}

// A row holds friend, number, character, last date and count. The last two are written through the
// local row after it was stored, which depends on copies of an IntArray sharing their elements.
void AppDataEvents::AddMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId) {
  IntArray row = GetMercenaryLog(friendId, number, belongCharaId);
  if (row.IsNull()) {
    row = IntArray{friendId, number, belongCharaId, 0, 0};
    mercenaryLog_.push_back(row);
  }
  row[3] = GetDate();
  row[4] = row[4] + 1;
}

void AppDataEvents::AddHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId) {
  IntArray row = GetHelperLog(friendId, number, belongCharaId);
  if (row.IsNull()) {
    row = IntArray{friendId, number, belongCharaId, 0, 0};
    helperLog_.push_back(row);
  }
  row[3] = GetDate();
  row[4] = row[4] + 1;
}

namespace {

// The player's zone; an unknown id falls back to UTC with a warning.
orvel::JCalendar PlayerCalendar(const AppData& app) {
  // Without a system save the id stays null, which takes the same route to UTC as an unknown zone.
  String id = app.sysSave_ ? app.sysSave_->strs[AppData::SYSSAVES_TIMEZONE] : String();
  auto zone = id.IsNull() ? nullptr : orvel::JTimeZone::GetTimeZone(id);
  if (!zone) {
    orvel::Log::DebugLog(u"unknown time zone, using UTC");
    zone = orvel::JTimeZone::GetTimeZone(u"UTC");
  }
  orvel::JCalendar cal(zone);
  cal.SetTimeInMillis(AppData::GetTimeMillis());
  return cal;
}

}  // namespace

// Packs the player's local date into one number that grows with time. Year 2024, MONTH field 4 and
// day 9 give 20240409; the month field goes in unadjusted.
int32_t AppDataEvents::GetDate() const {
  const orvel::JCalendar cal = PlayerCalendar(App());
  return cal.Get(orvel::JCalendar::YEAR) * 10000 + cal.Get(orvel::JCalendar::MONTH) * 100 +
         cal.Get(orvel::JCalendar::DAY_OF_MONTH);
}

// Start of the current guest period in the player's zone. The smaller units are zeroed so that
// calls within one period return equal values, which UpdateGuestChara compares directly.
int64_t AppDataEvents::GetLastGuestCharaTime() const {
  orvel::JCalendar cal = PlayerCalendar(App());
  cal.Set(orvel::JCalendar::MILLISECOND, 0);
  cal.Set(orvel::JCalendar::SECOND, 0);
  cal.Set(orvel::JCalendar::MINUTE, 0);
  const int32_t hour = cal.Get(orvel::JCalendar::HOUR_OF_DAY);
  // Periods begin at 0, 6 and 18 o'clock: 05:59 gives 0:00, 14:35 gives 6:00 and 18:00 gives
  // 18:00.
  cal.Set(orvel::JCalendar::HOUR_OF_DAY, hour < 6 ? 0 : hour < 18 ? 6 : 18);
  return cal.GetTimeInMillis();
}

void AppDataEvents::SetGuestChara(int32_t guestChara, bool reset) {
  save_->ints[SAVEI_GUEST_CHARA] = guestChara;
  if (reset) resetGuest(guestChara);
  // The guest's medal-shop goods are found whether or not the guest is reset.
  findGuestMedalShopItems(guestChara);
}

void AppDataEvents::resetGuest(int32_t guestChara) {
  if (guestChara == CHARA_BELL) {
    // The absence mark is tested before the next line clears it; the use count survives a reset
    // when the mark is not 1.
    if (save_->ints[SAVEI_BELL_ABSENCE] == 1) save_->ints[SAVEI_BELLSHOP_USE_COUNT] = 0;
    save_->ints[SAVEI_BELL_ABSENCE] = 0;
  } else if (guestChara == CHARA_PAINT_SHOP) {
    IntArray weights{100, 100, 100, 100, 100, 100, 100, 100};
    String colors(u"");
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t color = Util::RandomChoice(weights);
      // A drawn colour loses its weight, so the three colours differ. The result is a
      // comma-separated list such as 5,0,3.
      weights[color] = 0;
      colors = i == 0 ? orvel::JInteger::ToString(color) : colors + u"," + orvel::JInteger::ToString(color);
    }
    save_->strs[SAVES_PAINT_COLORS] = colors;
  } else if (guestChara == CHARA_TANSEL) {
    ResetTanselShop();
  }
}

void AppDataEvents::findGuestMedalShopItems(int32_t guestChara) {
  for (const auto& item : itemData_) {
    if (!item || item->category_ != ItemData::CATEGORY_MEDALSHOP) continue;
    const auto& relation = item->medalRelationData_;
    if (!relation || relation->type_ != DataPack::TYPE_CHARA) continue;
    const auto chara = std::dynamic_pointer_cast<Character>(relation->data_);
    if (chara && chara->id_ == guestChara) item->Find();
  }
}

// Draws a new pub guest when the period has changed or no guest is set. With force, a draw can
// also happen mid-period if a candidate still waits for a first appearance and the present guest
// is not emphasised.
void AppDataEvents::UpdateGuestChara(bool force) {
  const int32_t guest = save_->ints[SAVEI_GUEST_CHARA];
  auto guestPack = [this](int32_t id) {
    return id >= 0 && id < characters_.Length() && characters_[id] ? std::make_shared<DataPack>(characters_[id])
                                                                    : nullptr;
  };
  auto emphasised = [&](int32_t id) {
    const auto pack = guestPack(id);
    return pack && SearchRoomObjectEmphasis(RoomObject::SCENE_PUB, RoomObject::TYPE_GUEST, pack) != -1;
  };
  std::vector<std::shared_ptr<Character>> candidates;
  for (int32_t i = 0; i < GUESTCHARAS.Length(); ++i) {
    const int32_t id = static_cast<int32_t>(GUESTCHARAS[i][0]);
    // Each table row pairs a character id with the flag that admits the character as a guest.
    if (!Check(GUESTCHARAS[i][1]) || id < 0 || id >= characters_.Length() || !characters_[id]) continue;
    candidates.push_back(characters_[id]);
  }
  auto waitsToBeSeen = [](const Character& c) { return !c.isRoomAppearance_ && c.Check(Character::FLAG_EMPHASIS); };

  bool pending = false;
  if (force && guest != -1 && !emphasised(guest)) {
    pending = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return waitsToBeSeen(*c); });
  }
  const int64_t t = GetLastGuestCharaTime();
  if (t == save_->lngs[SAVEL_LAST_GUEST_TIME] && !pending && guest != -1) return;
  // The period is recorded before the emphasis test, so an emphasised guest is kept until the next
  // period and later calls return early.
  save_->lngs[SAVEL_LAST_GUEST_TIME] = t;
  if (guest != -1 && emphasised(guest)) return;
  save_->ints[SAVEI_GUEST_COUNT] = save_->ints[SAVEI_GUEST_COUNT] + 1;

  std::vector<std::shared_ptr<Character>> marked;
  IntArray weights(static_cast<int32_t>(candidates.size()));
  for (size_t i = 0; i < candidates.size(); ++i) {
    const auto& c = candidates[i];
    if (emphasised(c->id_)) marked.push_back(c);
    // The weight rises by 50 for each draw missed, and a negative count means no chance. A guest
    // set to -2 sits out two draws, returns at 100 and reaches 150 after one more miss.
    weights[static_cast<int32_t>(i)] = c->unGuestCount_ >= 0 ? 100 + 50 * c->unGuestCount_ : 0;
  }
  std::shared_ptr<Character> chosen;
  // Emphasised candidates take precedence and are drawn evenly, without regard to the weights.
  if (marked.empty()) {
    const int32_t choice = Util::RandomChoice(weights);
    if (choice >= 0) chosen = candidates[static_cast<size_t>(choice)];
  } else {
    chosen = marked[static_cast<size_t>(Util::Random(static_cast<int32_t>(marked.size())))];
  }
  for (const auto& c : candidates) {
    if (c != chosen) c->unGuestCount_ = c->unGuestCount_ + 1;
  }
  if (chosen) {
    SetGuestChara(chosen->id_, true);
    if (waitsToBeSeen(*chosen)) {
      AddRoomObjectEmphasis(RoomObject::SCENE_PUB, RoomObject::TYPE_GUEST, std::make_shared<DataPack>(chosen));
    }
    chosen->unGuestCount_ = -2;
  } else if (guest >= 0 && guest < characters_.Length() && characters_[guest]) {
    characters_[guest]->unGuestCount_ = -2;
  }
}

// Null stands for no lunch: no save, no item table, or a stored index outside the table, -1
// included.
std::shared_ptr<ItemData> AppDataEvents::GetUsingLunch() const {
  if (!save_ || itemData_.IsNull()) return nullptr;
  const int32_t lunch = save_->ints[SAVEI_LUNCH];
  if (lunch < 0 || lunch >= itemData_.Length()) return nullptr;
  return itemData_[lunch];
}

}  // namespace game

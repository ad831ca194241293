// The pilot-exchange bodies of the screens' worker: the guests of a sortie,
// the friends' pilots of a recruitment, the owner's credit for a hire and a
// rating, and the records a departure sends. The game state is read and
// written on the UI thread (the screen shows only its wait meanwhile); the
// requests run on the worker.

#include "game/online/MenuWorkerExchange.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "game/online/MyFriend.h"
#include "game/online/UploadedPilots.h"

namespace game {

namespace {

using orvel::GameDataRecord;
using Frame = SubFormWorker::ThreadFrame;
using Pilot = std::shared_ptr<Character>;

// The guests offered, and the candidates their search asks for.
constexpr int32_t kGuestsMax = 5;
// Thirty candidates, in the service's random order.
constexpr const char16_t* kGuestSearchCount = u"30,30";
constexpr const char16_t* kGuestSearchGet = u"friendid, number, chara_id, v0, field, plane_id, bullets, fv";
// A recruitment asks for these pupil numbers of each friend.
constexpr int32_t kRecruitNumbers = 3;

String Decimal(int64_t v) { return orvel::JLong::ToString(v); }

orvel::OrvelBase& Service() { return orvel::OrvelBase::GetInstance(); }

void OnUi(const std::function<void()>& work) { orvel::IApplication::RunOnUiThread(work, true); }

int64_t Now() { return orvel::JSystem::CurrentTimeMillis(); }

// Another player's number column, def when absent.
int32_t IntOr(const GameDataRecord& row, const char16_t* name, int32_t def) {
  int32_t v = def;
  row.TryGetInteger(name, v, def);
  return v;
}

// The live pupils of other players that take part in guest searches: the
// product's unbanned, registered players whose pilots and aircraft are in
// this game's upload layouts.
String GuestCondition() {
  return String(u"pid=") + Decimal(orvel::Config::PID.load()) + u", ban=" + Decimal(0) +
         u", is_alive=1, reg_friend=1, chara_code=" + Decimal(Character::UPLOAD_CODE) + u", plane_code=" +
         Decimal(Airplane::UPLOAD_CODE);
}

// --- the guests ---

struct Candidate {
  int32_t friendId = -1;
  int32_t number = 0;
  int32_t charaId = -1;
  int32_t field = -1;
  int32_t planeId = -1;
  int32_t bullets = 0;
  int32_t score = 0;
};

std::vector<Candidate> ReadCandidates(const std::vector<GameDataRecord>& rows) {
  std::vector<Candidate> out;
  for (const GameDataRecord& row : rows) {
    try {
      Candidate c;
      c.friendId = row.GetFriendId();
      c.number = row.GetNumber();
      c.charaId = IntOr(row, u"chara_id", -1);
      c.field = IntOr(row, u"field", -1);
      c.planeId = IntOr(row, u"plane_id", -1);
      c.bullets = IntOr(row, u"bullets", 0);
      out.push_back(c);
    } catch (const std::exception& e) {
      // A row whose numbers do not read is no candidate.
      if (orvel::Config::DEBUG) orvel::Log::Info(String(u"consort"), e);
    }
  }
  return out;
}

// UI thread: the score of each candidate, what the team lacks and the
// sortie's area first, cut down by a short magazine (-1 without one).
void ScoreCandidates(std::vector<Candidate>& candidates, int32_t areaId) {
  const auto kinds = SubForm::Consorts::GetTeamKinds();
  for (Candidate& c : candidates) {
    int32_t score = 0;
    if (c.field == areaId) score += 50;
    if (kinds.air == 0 && !SubForm::Consorts::IsAirAttackModel(c.planeId)) score += 100;
    if (kinds.ground == 0 && !SubForm::Consorts::IsFighterModel(c.planeId)) score += 100;
    c.score = c.bullets == 0 ? -1 : score * orvel::Graph::Easing(0, 100, 5, c.bullets, 0) / 100;
  }
}

// The guest the fetched record of another player makes: its pilot and
// aircraft read whole, the names it shows plain text.
Pilot ReadGuest(const GameDataRecord& answer) {
  Pilot pilot = uploaded::ReadPilot(answer.GetData(u"d0"), answer.GetData(u"d1"), uploaded::OwnerOf(answer));
  pilot->name_ = SubForm::Consorts::PlainName(pilot->name_);
  pilot->omit_ = SubForm::Consorts::PlainName(pilot->omit_);
  pilot->belongTeam_ = SubForm::Consorts::PlainTeamName(pilot->belongTeam_);
  return pilot;
}

// --- the recruitment ---

// The share of money a budget class stands for, in steps of 50; 0 for a
// class outside the table.
int64_t BudgetShare(int64_t money, int32_t budget) {
  constexpr auto kClasses = static_cast<int32_t>(std::size(SubForm::MERCENARYREQUIRE_COST_RATIOS));
  if (budget < 0 || budget >= kClasses) return 0;
  return money * SubForm::MERCENARYREQUIRE_COST_RATIOS[budget] / 5000 * 50;
}

struct Offer {
  int32_t friendId = -1;
  int32_t number = 0;
  int32_t charaId = -1;
  int32_t cost = 0;
  int32_t rank = 0;
};

// 3 inside the budget, 2 below it, 1 above it but payable, 0 beyond.
int32_t BudgetClass(int64_t cost, int64_t low, int64_t high, int64_t money) {
  if (low <= cost && cost < high) return 3;
  if (cost < low) return 2;
  if (money >= cost) return 1;
  return 0;
}

// The recruit entry of a candidate: friend id, squad name, number and
// character id, then its upload form as it came.
ByteArray RecruitEntry(const Offer& offer, const String& team, const ByteArray& d0) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteLong(os, int64_t{offer.friendId});
  orvel::StreamUtil::WriteString(os, team);
  orvel::StreamUtil::WriteInt(os, offer.number);
  orvel::StreamUtil::WriteInt(os, offer.charaId);
  orvel::StreamUtil::Write(os, d0);
  return os->ToByteArray();
}

// --- the hire ---

// The pilot a hire takes: the offer shown of a recruit screen (at its place
// in list1_, as the hire's outcome takes it), the member shown of a
// contract renewal; none elsewhere.
Pilot HiredPilot(const SubForm& s) {
  const IntArray& order = s.list1_;
  const bool listed = !order.IsNull() && s.page_ >= 0 && s.page_ < order.Length();
  if (s.type_ == SubForm::TYPE_CHARA_RECRUIT) {
    const int32_t at = listed ? order[s.page_] : s.page_;
    if (at < 0 || static_cast<size_t>(at) >= s.ary1_.size() || !s.ary1_[static_cast<size_t>(at)]) return nullptr;
    return s.ary1_[static_cast<size_t>(at)]->GetChara();
  }
  if (s.type_ == SubForm::TYPE_MERCENARY_EXPIRED && listed) {
    const auto& table = AppData::GetInstance().characters_;
    const int32_t id = order[s.page_];
    if (table.IsNull() || id < 0 || id >= table.Length()) return nullptr;
    return table[id];
  }
  return nullptr;
}

// --- the departure ---

// The sum of the magazines of the aircraft's weapons.
int32_t Bullets(const Airplane& plane) {
  int64_t sum = 0;
  if (!plane.parts_.IsNull() && plane.parts_.Length() > 1 && !plane.parts_[1].IsNull()) {
    for (const auto& weapon : plane.parts_[1]) {
      if (weapon) sum += weapon->GetUseMax();
    }
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

ByteArray Upload(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  write(os);
  return os->ToByteArray();
}

// The aircraft the current pupil's record shows: its own when it flies,
// else that of the first member of the battle team who has one.
std::shared_ptr<Airplane> RecordedAircraft(const AppData& app, const Pilot& pupil) {
  const auto& team = app.battleTeam_;
  if (std::find(team.begin(), team.end(), pupil) != team.end() && pupil->plane_) return pupil->plane_;
  for (const auto& member : team) {
    if (member && member->plane_) return member->plane_;
  }
  return nullptr;
}

// UI thread: the current pupil's record written whole.
void WriteCurrentPupil(GameDataRecord& record, const AppData& app, const Pilot& pupil, int32_t field) {
  const auto plane = RecordedAircraft(app, pupil);
  const auto job = pupil->GetJob();
  record.Add(u"v0", pupil->level_);
  record.Add(u"fv", pupil->GetHelperRank());
  record.Add(u"job", pupil->job_);
  record.Add(u"field", field);
  record.Add(u"mercenary_type", job ? job->GetMercenaryType() : -1);
  record.Add(u"mercenary_cost", pupil->GetMercenaryCost());
  record.Add(u"bullets", plane ? Bullets(*plane) : 0);
  record.Add(u"chara_code", Character::UPLOAD_CODE);
  // Guest searches ask for this game's aircraft layout too.
  record.Add(u"plane_code", Airplane::UPLOAD_CODE);
  record.Add(u"chara_id", pupil->id_);
  record.Add(u"plane_id", plane ? plane->modelId_ : -1);
  record.Add(u"current", 1);
  record.Add(u"s_name", pupil->name_.IsNull() ? String(u"") : pupil->name_);
  record.Add(u"d0", Upload([&pupil](const orvel::OutputStreamPtr& os) { pupil->SerializeUpload(os); }));
  if (plane) record.Add(u"d1", Upload([&plane](const orvel::OutputStreamPtr& os) { plane->SerializeUpload(os); }));
  record.Add(u"is_alive", 1);
}

}  // namespace

void InstallExchangeBodies() {
  SubForm::SetThreadBody(SubForm::THMODE_CONSORT, exchange::FindGuests);
  SubForm::SetThreadBody(SubForm::THMODE_RECRUIT, exchange::PostRecruit);
  SubForm::SetThreadBody(SubForm::THMODE_MERCENARY, exchange::CreditHire);
  SubForm::SetThreadBody(SubForm::THMODE_ESTIMATE, exchange::RecordRating);
}

namespace exchange {

void FindGuests(Frame& frame) {
  int64_t rank = 1;
  int32_t areaId = -1;
  OnUi([&] {
    if (const auto leader = AppData::GetInstance().GetLeader()) rank = leader->GetHelperRank();
    frame.WithScreen([&areaId](SubForm& s) {
      if (s.area_) areaId = s.area_->id_;
    });
  });
  const int64_t low = std::max<int64_t>(rank * 90 / 100 - 5, 1);
  const int64_t high = rank * 110 / 100 + 5;
  std::vector<Candidate> candidates = ReadCandidates(Service().ConnectGameDataSearch(
      String(), String(kGuestSearchGet), GuestCondition(), String(), String(u"fv"), rank, low, high,
      String(kGuestSearchCount), 0));
  const auto count = static_cast<int32_t>(candidates.size());
  for (int32_t i = 0; i < count; ++i) {
    std::swap(candidates[static_cast<size_t>(i)], candidates[static_cast<size_t>(Util::Random(count))]);
  }
  std::vector<GameDataRecord> asks;
  OnUi([&] {
    ScoreCandidates(candidates, areaId);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const AppData& app = AppData::GetInstance();
    const int32_t me = Service().GetFriendIdInt();
    for (const Candidate& c : candidates) {
      if (static_cast<int32_t>(asks.size()) >= kGuestsMax) break;
      if (c.friendId == me || c.bullets < 1 || app.CheckMercenaryFriend(c.friendId, c.number, c.charaId)) continue;
      GameDataRecord ask(c.friendId, c.number, true);
      for (const char16_t* name : {u"d0", u"d1", u"country", u"t_user.name", u"chara_id"}) ask.Add(name);
      asks.push_back(std::move(ask));
    }
  });
  std::vector<Pilot> players;
  for (const GameDataRecord& answer : Service().ConnectGameData(String(), asks)) {
    if (!answer.Exist()) continue;
    try {
      players.push_back(ReadGuest(answer));
    } catch (const std::exception& e) {
      // Another player's upload that does not read is no guest.
      if (orvel::Config::DEBUG) orvel::Log::Info(String(u"consort"), e);
    }
  }
  SubForm::Consorts::offerConsorts(frame, std::move(players));
}

void PostRecruit(Frame& frame) {
  int32_t budget = 0;
  frame.WithScreen([&budget](SubForm& s) {
    if (!s.list1_.IsNull() && s.list1_.Length() > SubForm::MERCENARYREQUIRE_COST) {
      budget = s.list1_[SubForm::MERCENARYREQUIRE_COST];
    }
  });
  int64_t money = 0;
  int32_t teamRank = 0;
  OnUi([&] {
    const AppData& app = AppData::GetInstance();
    if (!app.save_) return;
    money = app.save_->lngs[AppData::SAVEL_MONEY];
    teamRank = app.save_->ints[AppData::SAVEI_RANK];
  });
  const int64_t low = budget - 1 < 0 ? 0 : std::max<int64_t>(BudgetShare(money, budget - 1), 0);
  const int64_t high = std::max<int64_t>(BudgetShare(money, budget), 500);

  std::vector<GameDataRecord> asks;
  for (const Friend& f : MyFriend::GetInstance().GetFriendList()) {
    int32_t id = -1;
    try {
      id = orvel::JInteger::ParseInt(f.GetFriendId());
    } catch (const std::exception&) {
      continue;  // an entry without a friend id has no records
    }
    for (int32_t number = 0; number < kRecruitNumbers; ++number) {
      GameDataRecord ask(id, number, true);
      for (const char16_t* name : {u"number", u"chara_id", u"mercenary_cost", u"is_alive"}) ask.Add(name);
      asks.push_back(std::move(ask));
    }
  }
  std::vector<Offer> offers;
  for (const GameDataRecord& answer : Service().ConnectGameData(String(), asks)) {
    if (!answer.Exist()) continue;
    try {
      if (IntOr(answer, u"is_alive", 0) != 1) continue;
      Offer offer;
      offer.friendId = answer.GetFriendId();
      offer.number = answer.GetNumber();
      offer.charaId = IntOr(answer, u"chara_id", -1);
      offer.cost = IntOr(answer, u"mercenary_cost", 0);
      offers.push_back(offer);
    } catch (const std::exception&) {
      // A record whose numbers do not read offers nobody.
    }
  }
  const auto count = static_cast<int32_t>(offers.size());
  for (int32_t i = 0; i < count; ++i) {
    std::swap(offers[static_cast<size_t>(i)], offers[static_cast<size_t>(Util::Random(count))]);
  }
  for (Offer& offer : offers) offer.rank = BudgetClass(offer.cost, low, high, money);
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.rank > b.rank; });
  const int32_t keep = orvel::Graph::Easing(4, 8, 5, teamRank - 1, 0) + Util::Random(3);
  if (static_cast<int32_t>(offers.size()) > keep) offers.resize(static_cast<size_t>(std::max(keep, 0)));
  OnUi([&] {
    const AppData& app = AppData::GetInstance();
    const int32_t me = Service().GetFriendIdInt();
    for (size_t i = offers.size(); i-- > 0;) {
      if (offers[i].friendId == me || app.CheckMercenaryFriend(offers[i].friendId)) {
        offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  });
  asks.clear();
  for (const Offer& offer : offers) {
    GameDataRecord ask(offer.friendId, offer.number, true);
    ask.Add(u"t_user.name");
    ask.Add(u"d0");
    asks.push_back(std::move(ask));
  }
  const std::vector<GameDataRecord> answers = Service().ConnectGameData(String(), asks);
  std::vector<ByteArray> entries;
  for (size_t i = 0; i < answers.size() && i < offers.size(); ++i) {
    const GameDataRecord& answer = answers[i];
    const ByteArray d0 = answer.GetData(u"d0");
    if (!answer.Exist() || d0.IsNull()) continue;
    String team;
    answer.TryGetString(u"t_user.name", team, String(u""));
    entries.push_back(RecruitEntry(offers[i], team, d0));
  }
  SubForm::Recruit::storeRequest(frame, std::move(entries));
}

void CreditHire(Frame& frame) {
  struct Hire {
    int32_t friendId = -1;
    int32_t number = 0;
    int32_t charaId = -1;
    int32_t cost = 0;
  };
  std::optional<Hire> hire;
  const int64_t me = Service().GetFriendIdInt();
  frame.WithScreen([&](SubForm& s) {
    const Pilot pilot = HiredPilot(s);
    if (!pilot || pilot->belongTeamId_ == -1 || pilot->belongTeamId_ == me) return;
    hire = Hire{static_cast<int32_t>(pilot->belongTeamId_), pilot->belongNumber_, pilot->belongCharaId_,
                pilot->GetMercenaryCost()};
  });
  if (!hire) return;
  bool sameDay = false;
  OnUi([&] {
    const AppData& app = AppData::GetInstance();
    const IntArray log = app.GetMercenaryLog(hire->friendId, hire->number, hire->charaId);
    sameDay = !log.IsNull() && log.Length() > 3 && log[3] == app.GetDate();
  });
  GameDataRecord record(hire->friendId, hire->number, false);
  record.Add(u"mercenary", u"mercenary+1");
  record.Add(u"gift_gold", String(u"gift_gold+") + Decimal(hire->cost / 100));
  if (!sameDay) record.Add(u"gift_medal", u"gift_medal+300");
  Service().ConnectGameData(String(), record);
}

void RecordRating(Frame& frame) {
  const int64_t start = Now();
  int64_t owner = -1;
  int32_t number = 0;
  int32_t grade = 0;
  frame.WithScreen([&](SubForm& s) {
    grade = s.value1_;
    if (!s.chara_) return;
    owner = s.chara_->belongTeamId_;
    number = s.chara_->belongNumber_;
  });
  if (owner != -1) {
    const String column = String(u"es") + Decimal(grade);
    const int32_t gift = grade == 2 ? 1 : grade >= 3 ? 2 : 0;
    GameDataRecord record(static_cast<int32_t>(owner), number, true);
    record.Add(column, column + u"+1");
    if (gift >= 1) record.Add(u"gift_point", String(u"gift_point+") + Decimal(gift));
    Service().ConnectGameData(String(), record);
  }
  const int64_t length = grade == 3 ? 3000 : grade == 2 ? 1500 : 500;
  while (Now() - start < length) orvel::JThread::Sleep(10);
}

}  // namespace exchange

void SendExchangeRecords(Frame& frame) {
  // Offline the requests would still go out and fail, and every sortie
  // would end at its departure: the records wait for a run with the service.
  if (orvel::OrvelBase::OfflineMode()) return;
  const int32_t me = Service().GetFriendIdInt();
  int32_t field = -1;
  std::vector<GameDataRecord> asks;
  OnUi([&] {
    frame.WithScreen([&field](SubForm& s) {
      // The plan's area, else its stage's, as the departure reads it.
      const auto area = s.area_ ? s.area_ : (s.stage_ ? s.stage_->GetArea() : nullptr);
      if (area) field = area->id_;
    });
    for (const auto& pupil : AppData::GetInstance().pupilList_) {
      if (!pupil) continue;
      GameDataRecord ask(me, pupil->pupilNumber_, true);
      ask.Add(u"chara_id");
      asks.push_back(std::move(ask));
    }
  });
  const std::vector<GameDataRecord> answers = Service().ConnectGameData(String(), asks);

  std::vector<GameDataRecord> records;
  OnUi([&] {
    AppData& app = AppData::GetInstance();
    for (const GameDataRecord& answer : answers) {
      if (!answer.Exist()) continue;
      GameDataRecord record(me, answer.GetNumber(), true);
      // A record whose pupil is gone, or names another pilot now, keeps
      // nothing to collect.
      const auto pupil = app.GetPupil(answer.GetNumber());
      if (!pupil || pupil->id_ != IntOr(answer, u"chara_id", -1)) {
        for (const char16_t* name : {u"gift_gold", u"gift_point", u"gift_medal", u"is_alive"}) record.Add(name, 0);
      }
      record.Add(u"current", 0);
      records.push_back(std::move(record));
    }
    if (const auto pupil = app.GetPupil()) {
      auto own = std::find_if(records.begin(), records.end(),
                              [&pupil](const GameDataRecord& r) { return r.GetNumber() == pupil->pupilNumber_; });
      if (own == records.end()) {
        records.emplace_back(me, pupil->pupilNumber_, true);
        own = records.end() - 1;
      }
      WriteCurrentPupil(*own, app, pupil, field);
    }
    const auto& guest = app.battleTeam_.back();
    if (guest && guest->plane_ && guest->belongTeamId_ != -1) {
      GameDataRecord use(static_cast<int32_t>(guest->belongTeamId_), guest->belongNumber_, true);
      use.Add(u"helper", u"helper+1");
      use.Add(u"gift_point", u"gift_point+1");
      if (app.CheckFriend(guest->belongTeamId_)) use.Add(u"gift_medal", u"gift_medal+5");
      records.push_back(std::move(use));
    }
    for (const auto& member : app.battleTeam_) {
      if (!member || !member->IsMercenary() || !app.CheckFriend(member->belongTeamId_)) continue;
      GameDataRecord gift(static_cast<int32_t>(member->belongTeamId_), member->belongNumber_, true);
      gift.Add(u"gift_medal", u"gift_medal+5");
      records.push_back(std::move(gift));
    }
  });
  if (!records.empty()) Service().ConnectGameData(String(), records);
}

void SendSortieFriendCounts(Frame& /*frame*/) {
  // Offline the counts stay unknown, and the sortie goes on.
  if (orvel::OrvelBase::OfflineMode()) {
    OnUi([] {
      AppData& app = AppData::GetInstance();
      app.advConsortFriendNum_ = -1;
      app.advMyFriendNum_ = -1;
    });
    return;
  }
  // The owner of a guest from another player, as the records found it.
  int64_t guestOwner = -1;
  OnUi([&guestOwner] {
    const auto& guest = AppData::GetInstance().battleTeam_.back();
    if (guest && guest->plane_ && guest->belongTeamId_ != -1) guestOwner = guest->belongTeamId_;
  });
  MyFriend& friends = MyFriend::GetInstance();
  const int32_t mine = friends.CgiFriendNum(friends.GetFriendID(), false);
  OnUi([mine] {
    AppData& app = AppData::GetInstance();
    app.advConsortFriendNum_ = -1;
    app.advMyFriendNum_ = mine;
  });
  if (guestOwner != -1) {
    const int32_t theirs = friends.CgiFriendNum(Decimal(guestOwner), false);
    OnUi([theirs] { AppData::GetInstance().advConsortFriendNum_ = theirs; });
  }
}

}  // namespace game

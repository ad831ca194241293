// The lobby's worker bodies: the challenge record's upload, the list and
// the partner, the co-operation signal, and a lobby departure's rival
// teams and partner.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/LobbyPlayer.h"
#include "game/online/FriendData.h"
#include "game/online/MenuWorkerBodies.h"
#include "game/online/MenuWorkerLobbyRows.h"
#include "game/online/OrvelService.h"
#include "game/online/UploadedPilots.h"

namespace game::lobby {

namespace {

using lobbyrows::Decimal;
using lobbyrows::TABLE;
using orvel::GameDataRecord;

// The pilots of battle-team slots 0 and 1 that have an aircraft: those a
// challenge record carries.
std::vector<std::shared_ptr<Character>> RecordPilots(const AppData& app) {
  // Slot order is kept and unfit slots are skipped without a gap, so the list holds zero to two
  // pilots, and a lone pilot of slot 1 comes first.
  std::vector<std::shared_ptr<Character>> pilots;
  for (size_t i = 0; i < 2 && i < app.battleTeam_.size(); ++i) {
    if (app.battleTeam_[i] && app.battleTeam_[i]->plane_) pilots.push_back(app.battleTeam_[i]);
  }
  return pilots;
}

// After a full record went up: what it said, so that a departure sends it
// again only when something changed.
void RememberSent(AppData& app, int64_t score, int32_t rank, int32_t stageId) {
  // RefreshRecord reads these four entries: the flag tells it that a whole record went up, and it
  // compares the other three with the present values.
  app.save_->ints[AppData::SAVEI_SEND_CHALREC_OK] = 1;
  app.save_->lngs[AppData::SAVEL_SEND_CHALREC_PLAYPOINT] = score;
  app.save_->ints[AppData::SAVEI_SEND_CHALREC_RANK] = rank;
  app.save_->ints[AppData::SAVEI_SEND_CHALREC_ADVSTG] = stageId;
}

// Both defaults stay when the screen has no stage. The id is sent as advstg, while the number is
// what the lists and rivals are searched by.
struct Stage {
  int32_t id = -1;
  int32_t number = 0;
};

// The screen's stage; false once the screen has let the run go.
bool StageOf(SubFormWorker::ThreadFrame& frame, Stage& stage) {
  // The numbers are copied out here so that the requests that follow need nothing more from the
  // screen.
  return frame.WithScreen([&stage](SubForm& s) {
    if (s.stage_) stage = {s.stage_->id_, s.stage_->stageNo_};
  });
}

void UploadRecord(const Stage& stage) {
  AppData& app = AppData::GetInstance();
  const auto pilots = RecordPilots(app);
  // The text starts with the emblem number, followed by a bar and the info of each pilot: emblem 7
  // with two pilots gives "7|first|second", and with no pilot just "7".
  String info = Decimal(app.save_->ints[AppData::SAVEI_BODY_EMBELM]);
  for (const auto& pilot : pilots) info += u"|" + pilot->ToChallengeInfo();
  const int32_t rank = app.save_->ints[AppData::SAVEI_RANK];
  const int64_t score = app.GetHighScore();
  OrvelService& service = OrvelService::GetInstance();
  GameDataRecord record(service.GetFriendIdInt(), 0, true);
  record.Add(u"s_info", info);
  record.Add(u"rank", rank);
  record.Add(u"playpoint", score);
  record.Add(u"advstg", stage.id);
  record.Add(u"stage", stage.number);
  record.Add(u"chara_code", Character::UPLOAD_CODE);
  record.Add(u"plane_code", Airplane::UPLOAD_CODE);
  record.Add(u"is_alive", 1);
  // The same pilots in the same order as in s_info. This is the column that RivalTeams and
  // PartnerPilots ask of other players' records.
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  ArenaTeam::SerializeTeamData(os, pilots);
  record.Add(u"d0", os->ToByteArray());
  service.ConnectGameData(TABLE, record);
  // Score and rank were read once above, so what is remembered is exactly what was sent. If the
  // request throws, nothing is remembered.
  if (lobbyrows::CanSend()) RememberSent(app, score, rank, stage.id);
}

std::shared_ptr<LobbyAnswer> ListAndPartner(const Stage& stage) {
  auto answer = std::make_shared<LobbyAnswer>();
  answer->records = SubForm::GetLobbyList(stage.number);
  // The partner is asked for only while the save says that the player wants one; otherwise the
  // answer goes out without one.
  if (AppData::GetInstance().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] == 1) answer->partner = SubForm::GetMyCoop();
  return answer;
}

void SetOwnSignal(int32_t state, bool raised) {
  OrvelService& service = OrvelService::GetInstance();
  GameDataRecord record(service.GetFriendIdInt(), 0, true);
  record.Add(u"signal_state", state);
  // The date is written on raising alone; lowering changes the state and leaves the date as it
  // was.
  if (raised) record.Add(u"signal_date", u"now()");
  service.ConnectGameData(TABLE, record);
}

// The pilots of another player's challenge record, at most two, each with
// its aircraft ready to fly.
std::vector<std::shared_ptr<Character>> RecordTeam(const ByteArray& d0, const uploaded::Owner& owner) {
  return uploaded::ReadTeam(d0, uploaded::CHALLENGE_PILOTS_MAX, owner);
}

// Rival teams of two challenge records each, from up to three pairs of
// other players of the stage.
void RivalTeams(int32_t stageNo, int32_t partnerId) {
  // The result replaces challengeOtherTeams_ whole, so a stage where nobody is found leaves an
  // empty array and not the teams of an earlier departure.
  OrvelService& service = OrvelService::GetInstance();
  std::vector<GameDataRecord> candidates;
  for (auto& record : service.ConnectGameDataSearch(TABLE, u"friendid, rank, s_info, t_user.name",
                                                    lobbyrows::Condition(false), String(), u"stage", stageNo, stageNo,
                                                    stageNo, 5, 0)) {
    // The partner is left out so that it cannot fly as a rival too; without a partner the id
    // passed is -1.
    if (lobbyrows::IsOwn(record) || record.GetFriendId() == partnerId) continue;
    candidates.push_back(std::move(record));
  }
  std::vector<GameDataRecord> picked;
  // Each pass takes two records at random and removes them, so none is picked twice. Of five
  // candidates the first two passes take four and the third does not run, as one is left.
  for (int32_t pass = 0; pass < 3 && candidates.size() >= 2; ++pass) {
    for (int32_t k = 0; k < 2; ++k) {
      const auto at = candidates.begin() + Util::Random(static_cast<int32_t>(candidates.size()));
      picked.push_back(std::move(*at));
      candidates.erase(at);
    }
  }
  std::vector<std::vector<std::shared_ptr<Character>>> lists;
  if (!picked.empty()) {
    // The found rows hold their columns as values; only their pilots are
    // asked for, so that nothing is written into other players' rows.
    std::vector<GameDataRecord> asks;
    for (const auto& record : picked) asks.emplace_back(record.GetFriendId(), 0, u"d0", true);
    const std::vector<GameDataRecord> answers = service.ConnectGameData(TABLE, asks);
    // Answers are matched to the picked rows by position, since the owner's details come from the
    // search row and the answer was asked for d0 alone.
    for (size_t i = 0; i < answers.size() && i < picked.size(); ++i) {
      const GameDataRecord& answer = answers[i];
      ByteArray d0;
      // A record that is gone since the search, or that carries no pilots, drops out here without
      // ending the run.
      if (!answer.Exist() || !answer.TryGetData(u"d0", d0, ByteArray()) || d0.Length() == 0) continue;
      uploaded::Owner owner = uploaded::OwnerOf(picked[i]);
      owner.number = 0;
      try {
        lists.push_back(RecordTeam(d0, owner));
      } catch (const orvel::IllegalFileException&) {
        // A record that does not read flies no rival; the others still do.
      }
    }
  }
  // Teams are paired from the lists that were read, not from the pairs picked: if one of six
  // records fails, the five left make two teams and the last list is unused.
  const int32_t teams = static_cast<int32_t>(lists.size() / 2);
  sys::Array<sys::Array<std::shared_ptr<Character>>> out(teams);
  for (int32_t i = 0; i < teams; ++i) {
    // Places 0 and 1 belong to the first player, 2 and 3 to the second. A player with one pilot
    // leaves a null place, so the array can have gaps.
    sys::Array<std::shared_ptr<Character>> team(4);
    const auto& first = lists[static_cast<size_t>(2 * i)];
    const auto& second = lists[static_cast<size_t>(2 * i + 1)];
    for (size_t k = 0; k < first.size() && k < 2; ++k) team[static_cast<int32_t>(k)] = first[k];
    for (size_t k = 0; k < second.size() && k < 2; ++k) team[static_cast<int32_t>(2 + k)] = second[k];
    out[i] = team;
  }
  AppData::GetInstance().challengeOtherTeams_ = out;
}

// The partner's pilots: a join takes the signal when the player still asks
// for a partner; the player's own partner lowers the player's signal.
std::vector<std::shared_ptr<Character>> PartnerPilots(const DepartureArgument& arg) {
  // The argument must hold a partner, as it is dereferenced at once; DepartureTeams checks this
  // before it calls.
  OrvelService& service = OrvelService::GetInstance();
  const LobbyPlayer& partner = *arg.partner;
  ByteArray d0;
  if (arg.kind == 1) {
    const GameDataRecord signal =
        service.ConnectGameData(TABLE, GameDataRecord(partner.friendId_, partner.number_, u"signal_state", true));
    // An answer without the column counts as 0, a signal that is not raised.
    int32_t state = 0;
    signal.TryGetInteger(u"signal_state", state, 0);
    GameDataRecord join(partner.friendId_, partner.number_, u"d0", true);
    // State 2 and the player's id mark the signal as taken. If it is no longer 1, nothing is
    // written, yet the partner's pilots are still read and fly.
    if (state == 1) {
      join.Add(u"signal_state", 2);
      join.Add(u"coop", service.GetFriendIdInt());
    }
    // One request does both: it writes the columns added above and brings back d0.
    service.ConnectGameData(TABLE, join).TryGetData(u"d0", d0, ByteArray());
  } else {
    GameDataRecord lower(service.GetFriendIdInt(), 0, true);
    lower.Add(u"signal_state", 0);
    // The partner's question stands first in the list, so its pilots are in the first answer; the
    // second record just lowers the player's own signal.
    const auto answers = service.ConnectGameData(
        TABLE, std::vector<GameDataRecord>{GameDataRecord(partner.friendId_, partner.number_, u"d0", true), lower});
    answers.front().TryGetData(u"d0", d0, ByteArray());
  }
  if (d0.IsNull() || d0.Length() == 0) throw orvel::IllegalFileException(u"lobby partner: no pilots");
  uploaded::Owner owner;
  owner.friendId = partner.friendId_;
  owner.number = partner.number_;
  owner.teamName = partner.teamName_;
  auto pilots = RecordTeam(d0, owner);
  // Set after the pilots have been read, so a record that throws leaves the former value in place.
  AppData::GetInstance().challengeCoop_ = arg.partner;
  return pilots;
}

}  // namespace

void Enter(SubFormWorker::ThreadFrame& frame) {
  Stage stage;
  if (!StageOf(frame, stage)) return;
  // The upload goes first; if it throws, no list is asked for and no result is set.
  UploadRecord(stage);
  frame.SetResult(ListAndPartner(stage));
}

void Update(SubFormWorker::ThreadFrame& frame) {
  Stage stage;
  if (!StageOf(frame, stage)) return;
  frame.SetResult(ListAndPartner(stage));
}

void RaiseSignal(SubFormWorker::ThreadFrame&) {
  SetOwnSignal(1, true);
  // The time is kept after the request, so a signal that failed to go up does not change it.
  AppData::GetInstance().save_->lngs[AppData::SAVEL_LOBBY_SIGNAL_TIME] = AppData::GetTimeMillis();
}

void LowerSignal(SubFormWorker::ThreadFrame&) { SetOwnSignal(0, false); }

void UpdatePartner(SubFormWorker::ThreadFrame& frame) {
  // Without a partner no result is set, and the run ends with none.
  if (const auto partner = SubForm::GetMyCoop()) frame.SetResult(std::make_shared<LobbyPartnerAnswer>(*partner));
}

std::vector<std::shared_ptr<Character>> DepartureTeams(SubFormWorker::ThreadFrame& frame) {
  Stage stage;
  std::shared_ptr<DepartureArgument> arg;
  if (!frame.WithScreen([&](SubForm&) {}) || !StageOf(frame, stage)) return {};
  arg = std::dynamic_pointer_cast<DepartureArgument>(frame.Argument());
  const bool withPartner = arg && arg->partner;
  // An argument that is missing or of another type counts as no partner. The rivals are stored in
  // AppData, while the partner's pilots are the return value, empty when there is no partner.
  RivalTeams(stage.number, withPartner ? arg->partner->friendId_ : -1);
  if (!withPartner) return {};
  return PartnerPilots(*arg);
}

void RefreshRecord(SubFormWorker::ThreadFrame& frame) {
  const FriendData* friends = FriendData::GetInstance();
  if (!friends || !friends->CheckRegistFriend() || !lobbyrows::CanSend()) return;
  Stage stage;
  if (!StageOf(frame, stage)) return;
  try {
    AppData& app = AppData::GetInstance();
    auto& ints = app.save_->ints;
    const int64_t score = app.GetHighScore();
    const int32_t rank = ints[AppData::SAVEI_RANK];
    const bool sent = ints[AppData::SAVEI_SEND_CHALREC_OK] == 1;
    // If score 5000, rank 3 and the stage are as remembered, nothing is sent; a change to rank 4
    // sends rank, score and stage again.
    if (sent && app.save_->lngs[AppData::SAVEL_SEND_CHALREC_PLAYPOINT] == score &&
        ints[AppData::SAVEI_SEND_CHALREC_RANK] == rank && ints[AppData::SAVEI_SEND_CHALREC_ADVSTG] == stage.id) {
      return;
    }
    OrvelService& service = OrvelService::GetInstance();
    GameDataRecord record(service.GetFriendIdInt(), 0, true);
    // The info text goes along only until a send has been remembered. It names the leader alone,
    // and without a leader it ends after the bar.
    if (!sent) {
      const auto leader = app.GetLeader();
      record.Add(u"s_info", Decimal(ints[AppData::SAVEI_BODY_EMBELM]) + u"|" +
                                (leader ? leader->ToChallengeInfo() : String(u"")));
    }
    record.Add(u"rank", rank);
    record.Add(u"playpoint", score);
    record.Add(u"advstg", stage.id);
    service.ConnectGameData(TABLE, record);
    if (lobbyrows::CanSend()) RememberSent(app, score, rank, stage.id);
  } catch (const sys::ThreadAbortException&) {
    // An abort must still end the run, so this handler stands before the one that swallows other
    // failures and lets the departure go on.
    throw;
  } catch (const std::exception&) {
    // The refresh is tried again at the next departure.
  }
}

}  // namespace game::lobby

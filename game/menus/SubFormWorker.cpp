// The screen's worker operations: starting one, letting one go, and the
// head's handling of a finished one's outcome (failure texts, the success
// of each mode). The departure, the lobby entry and the arena search have
// their own file (SubFormDeparture.cpp).

#include <algorithm>
#include <memory>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JThread.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormThread.h"

namespace game {

namespace {

// The server's text as a dialog shows it: no markup (every "<...>" and any
// stray angle bracket dropped), at most SERVER_TEXT_MAX code units.
String ServerText(const String& text) {
  if (text.IsNull()) return String(u"");
  std::u16string out;
  // An opening bracket that is never closed drops all the text after it, and a second opening
  // bracket inside a tag is skipped like any other character of that tag.
  bool inTag = false;
  for (char16_t c : text.View()) {
    if (inTag) {
      if (c == u'>') inTag = false;
      continue;
    }
    if (c == u'<') {
      inTag = true;
      continue;
    }
    if (c == u'>') continue;
    out.push_back(c);
    // The limit counts the units kept, so dropped markup uses up none of it.
    if (static_cast<int32_t>(out.size()) >= SubForm::SERVER_TEXT_MAX) break;
  }
  return String(std::move(out));
}

// The player's message of a failure that is a UserException; none for any
// other.
std::optional<String> UserMessage(const std::exception_ptr& failure) {
  if (!failure) return std::nullopt;
  // An exception_ptr shows its type only by being thrown again. Handlers are tried in order, so
  // the one for UserException must stay first, or the general one could answer without a message.
  try {
    std::rethrow_exception(failure);
  } catch (const SubForm::UserException& e) {
    return e.Message();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

SubFormWorker::ThreadLink::~ThreadLink() { Release(); }

// Releasing first detaches the run held so far, so replacing a run never leaves the old one
// attached to the screen.
void SubFormWorker::ThreadLink::Set(std::shared_ptr<ThreadFrame> frame) {
  Release();
  frame_ = std::move(frame);
}

bool SubFormWorker::ThreadLink::Release() {
  if (!frame_) return false;
  // The pointer moves to a local, so the link is already empty while detach() runs and the frame
  // outlives the call. The answer is detach()'s own, and ThreadInterrupt relies on it to decide
  // whether the worker's state needs clearing.
  const std::shared_ptr<ThreadFrame> frame = std::move(frame_);
  frame_.reset();
  return frame->detach();
}

// An unchecked downcast: it holds only because this object is the worker part of a SubForm.
SubForm& SubFormWorker::self() { return static_cast<SubForm&>(*this); }
const SubForm& SubFormWorker::self() const { return static_cast<const SubForm&>(*this); }

// Runs on the UI thread. The new run gets its own ThreadFrame, so a worker let go earlier keeps a
// different frame and cannot mix its outcome into this one.
void SubFormWorker::ThreadStart(int32_t thMode, const std::shared_ptr<sys::Object>& arg) {
  self().MyFormBase::SetSoftLabel(0, 0, -1, -1);
  // Must come before the resets below: it detaches the earlier run, and it may set thState_ to
  // THSTATE_NONE, which would wipe out a THSTATE_RUN stored earlier.
  ThreadInterrupt();
  thExp_ = nullptr;
  thHttpCode_ = 0;
  thHttpText_ = String();
  thArgument_ = arg;
  thMode_ = thMode;
  thState_.store(SubForm::THSTATE_RUN);
  thInterrupt_.store(false);
  auto frame = std::make_shared<ThreadFrame>(&self(), thMode, arg);
  // The seed is drawn here, on the calling thread and before the worker can begin, for the modes
  // that use a generator of their own.
  if (DrawsOwnNumbers(thMode)) frame->seed_ = Util::Random(0);
  threadFrame_.Set(frame);
  // The lambda holds the frame by value, so the run's data lives as long as the worker needs it,
  // even after the screen has dropped its link.
  th_ = std::make_shared<orvel::JThread>([frame] { SubForm::runFrame(frame); });
  // Moving letGo_ out empties it, so a later start does not wait for the same run again. The
  // earlier run then starts th_ once its own worker has left.
  if (const std::shared_ptr<ThreadFrame> earlier = std::move(letGo_)) {
    earlier->StartAfter(th_);
  } else {
    th_->Start();
  }
}

void SubFormWorker::ThreadInterrupt() {
  if (th_) {
    try {
      th_->Interrupt();
    } catch (const std::exception&) {
      // The worker ends by itself; its outcome is dropped below.
    }
  }
  // Never waits: a worker stuck in a request runs to its time-out and
  // finds no screen to report to.
  if (const std::shared_ptr<ThreadFrame>& frame = threadFrame_.Get(); frame && !frame->Done()) letGo_ = frame;
  // Comes after the copy into letGo_, because Release() empties the link that the check above
  // reads.
  const bool held = threadFrame_.Release();
  th_.reset();
  // When handleWorkerResult has already released the link, held is false: the state and the result
  // then stay as they are for the handler that is still running, and ThreadStart or the guard
  // there settles them.
  if (held) {
    thResult_.reset();
    thState_.store(SubForm::THSTATE_NONE);
  }
}

// Call it only once thState_ is THSTATE_OK or THSTATE_NG. The run is released whatever the state
// is, so a call during THSTATE_RUN would drop the worker and leave the state at running.
std::optional<bool> SubForm::handleWorkerResult() {
  const int32_t state = thState_.load();
  // The worker has published its outcome: the run is over.
  threadFrame_.Release();
  // With the link and the thread cleared before the handlers run, a handler can call ThreadStart
  // without interrupting the worker that has just finished.
  th_.reset();
  // A handler that starts another operation keeps its running state; a
  // failing handler still leaves the worker idle.
  sys::ScopeGuard idle([this] {
    if (thState_.load() != THSTATE_RUN) {
      thResult_.reset();
      thState_.store(THSTATE_NONE);
    }
  });
  if (state == THSTATE_NG) return workerFailed();
  if (state == THSTATE_OK) return workerSucceeded();
  return std::nullopt;
}

// Modes with an ending of their own return from the switch; a break leads to the common message
// below. That message is chosen in order: a UserException's text, the server's text for HTTP code
// 2, the communication error for any other nonzero code, and the general error when no code was
// recorded.
std::optional<bool> SubForm::workerFailed() {
  switch (thMode_) {
    case THMODE_FRIEND:
      // Both an unset factory and one that returns no dialog fall through to the common message.
      if (const auto& make = onlineScreens().friendError) {
        if (auto dialog = make(*this, thHttpText_)) return FormBase::Push(dialog);
      }
      break;
    case THMODE_COMPENSATION:
      if (thHttpCode_ == 210) return Push(LT(ServerText(thHttpText_)));
      break;
    // A background refresh fails silently, and the partner already shown stays.
    case THMODE_LOBBY_UPDATE_COOP_ASYNC: return std::nullopt;
    case THMODE_LOTTERY_SAMPLE: return true;
    default: break;
  }
  bool result = true;
  // The arena screen's first search failed: it has nothing to show. A later
  // one leaves the opponent it showed, with its labels.
  if (thMode_ == THMODE_ARENA_SEARCH) {
    if (!arenaSearchDone_) {
      result = FormBase::Pop();
    } else {
      mode_ = 1;
      frame_ = 0;
    }
  }
  if (const std::optional<String> message = UserMessage(thExp_)) {
    result = Push(*message);
    if (type_ == TYPE_ARENA_PLAN) return FormBase::Pop();
  } else if (thHttpCode_ == 2) {
    result = Push(LT(ServerText(thHttpText_)));
  } else if (thHttpCode_ != 0) {
    result = Push(LT(String(u"通信エラーが発生しました")));
  } else {
    result = Push(LT(String(u"エラーが発生しました")));
  }
  // The message is pushed before the screen pops, and Pop's result replaces Push's.
  if (thMode_ == THMODE_PAINT) result = FormBase::Pop();
  if (thMode_ == THMODE_LOTTERY) Lottery{*this}.lotteryFailed();
  return result;
}

std::optional<bool> SubForm::workerSucceeded() {
  AppData& app = AppData::GetInstance();
  switch (thMode_) {
    case THMODE_CONSORT: {
      auto next = std::make_shared<SubForm>(TYPE_CONSORT_SELECT);
      next->area_ = area_;
      next->stage_ = stage_;
      next->quest_ = quest_;
      next->itemData_ = itemData_;
      next->qlist1_ = qlist1_;
      next->value3_ = value3_;
      next->adventureInventory_ = adventureInventory_;
      next->consortList_.clear();
      // A missing result or one of another type makes the cast null, and the next screen then
      // opens with an empty list.
      if (const auto found = std::dynamic_pointer_cast<ConsortAnswer>(thResult_); found && !found->pilots.IsNull()) {
        for (const auto& pilot : found->pilots) next->consortList_.push_back(pilot);
      }
      dialog_ = next;
      return FormBase::Push(next);
    }
    case THMODE_DEPARTURE: return departureSucceeded();
    case THMODE_TEAM_REGIST:
      app.save_->strs[AppData::SAVES_NAME] = text_;
      // The list gives the body emblem first and the wing emblem second; a shorter list leaves the
      // saved emblems alone.
      if (!list1_.IsNull() && list1_.Length() >= 2) {
        app.save_->ints[AppData::SAVEI_BODY_EMBELM] = list1_[0];
        app.save_->ints[AppData::SAVEI_WING_EMBELM] = list1_[1];
      }
      app.ExecEvent(212);
      app.AutoSave();
      return FormBase::Pop();
    case THMODE_RECRUIT:
      app.recruitRun_ = true;
      app.ExecEvent(213);
      // The fee is taken here, after the request has succeeded, so a failed request costs nothing.
      // The save follows and holds the new balance.
      app.SubMoney(GetMercenaryRequireCost());
      app.AutoSave();
      return FormBase::Pop();
    case THMODE_MERCENARY: return mercenarySucceeded();
    case THMODE_PAINT:
      mode_ = 1;
      frame_ = 0;
      return std::nullopt;
    case THMODE_FRIEND: {
      if (type_ == TYPE_CONSORT_RESULT) value4_ = 1;
      if (const auto& make = onlineScreens().friendRequest) {
        if (auto page = make(*this)) return FormBase::Push(page);
      }
      return true;
    }
    case THMODE_ESTIMATE:
      // The event number is an offset from 311: a value1_ of 2 shows event 313.
      EstimateBonus(chara_, value1_ + 311);
      return FormBase::Pop();
    case THMODE_REGIST_SCORE: {
      const auto answer = std::dynamic_pointer_cast<BytesAnswer>(thResult_);
      if (const auto& make = onlineScreens().rank) {
        if (auto rank = make(answer ? answer->bytes : ByteArray())) return FormBase::Push(rank);
      }
      return true;
    }
    case THMODE_LOBBY_ENTER: return lobbyEntered();
    case THMODE_LOBBY_UPDATE:
      takeLobby(thResult_);
      // The list has been replaced, so an old selection could point past its end.
      select_ = 0;
      ScrollUpdate(static_cast<int32_t>(lobbyList_.size()), 7);
      return std::nullopt;
    case THMODE_LOBBY_WANTED:
      app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 1;
      app.save_->ints[AppData::SAVEI_CHALLENGE_COOP] = -1;
      lobbyCoop_.reset();
      lobbyCoopFrame_ = 0;
      focus_ = 0;
      frame_ = 0;
      app.AutoSave();
      lobbyCoopUpdateTime_ = AppData::GetTimeMillis();
      return std::nullopt;
    case THMODE_LOBBY_WANTED_CANCEL:
      app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED] = 0;
      app.save_->ints[AppData::SAVEI_CHALLENGE_COOP] = -1;
      lobbyCoop_.reset();
      lobbyCoopFrame_ = 0;
      app.AutoSave();
      select2_ = 0;
      return std::nullopt;
    case THMODE_LOBBY_UPDATE_COOP:
    case THMODE_LOBBY_UPDATE_COOP_ASYNC: {
      if (const auto partner = std::dynamic_pointer_cast<LobbyPartnerAnswer>(thResult_)) {
        const bool hadPartner = lobbyCoop_ != nullptr;
        lobbyCoop_ = std::make_shared<LobbyPlayer>(partner->record);
        app.save_->ints[AppData::SAVEI_CHALLENGE_COOP] = lobbyCoop_->friendId_;
        // The frame counter restarts only when a partner newly appears, so repeated refreshes do
        // not restart it for the partner already shown.
        if (!hadPartner) lobbyCoopFrame_ = 0;
      } else {
        app.save_->ints[AppData::SAVEI_CHALLENGE_COOP] = -1;
        lobbyCoop_.reset();
        lobbyCoopFrame_ = 0;
      }
      lobbyCoopUpdateTime_ = AppData::GetTimeMillis();
      return std::nullopt;
    }
    case THMODE_LOTTERY: return Lottery{*this}.lotteryDrawn();
    case THMODE_LOTTERY_SAMPLE: return true;
    case THMODE_ARENA_SEARCH: return arenaSearched();
    case THMODE_ARENA_RANKING:
      // The new ranking replaces the shown one only on success, so a failed request leaves the old
      // one in place.
      arenaRanking_ = arenaRankingNew_;
      arenaRankingSucceed_ = true;
      return std::nullopt;
    default: return true;
  }
}

// Serves two screens: a renewal of an expired contract, which pops the screen, and the hiring of a
// candidate, which keeps it open while candidates remain. Other types change nothing.
std::optional<bool> SubForm::mercenarySucceeded() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  const auto logMercenary = [&app](const Character& p) {
    if (p.belongTeamId_ != -1) {
      app.AddMercenaryLog(static_cast<int32_t>(p.belongTeamId_), p.belongNumber_, p.belongCharaId_);
    }
  };
  if (type_ == TYPE_MERCENARY_EXPIRED) {
    const std::shared_ptr<Character> p = app.characters_[list1_[page_]];
    auto next = std::make_shared<SubForm>(TYPE_CONTRACT_CONTINUE);
    next->chara_ = chara_;
    next->value1_ = value1_;
    FormBase::Push(next);
    ints[AppData::SAVEI_TALK_CHARA] = p->id_;
    app.ExecEvent(220, p->name_);
    app.SubMoney(value1_);
    p->contractContinue_ += 1;
    p->sortieCount_ = 0;
    p->mercenaryExpireWait_ = 0;
    logMercenary(*p);
    app.AutoSave();
    return FormBase::Pop();
  }
  if (type_ != TYPE_CHARA_RECRUIT) return std::nullopt;
  // The page shows the candidate at its position in list1_; the others keep
  // theirs once it leaves the list.
  const auto at = static_cast<size_t>(!list1_.IsNull() && page_ >= 0 && page_ < list1_.Length() ? list1_[page_] : page_);
  // at() throws for a position outside the list, a negative page_ included, since that turns into
  // a huge size_t.
  const std::shared_ptr<DataPack> offer = ary1_.at(at);
  const std::shared_ptr<Character> p = offer->GetChara();
  app.SubMoney(offer->opt_.empty() ? 0 : offer->opt_[0]);
  // A candidate from the network is added to the game's characters before being employed.
  if (p->type_ == Character::TYPE_NETWORK) app.AddNewCharacter(p);
  app.Employ(p);
  ints[AppData::SAVEI_TALK_CHARA] = p->id_;
  auto employ = std::make_shared<SubForm>(TYPE_EMPLOY);
  employ->chara_ = p;
  FormBase::Push(employ);
  if (!app.CheckAlreadyEvent(172)) app.ExecEvent(172, p->name_);
  logMercenary(*p);
  app.AutoSave();
  // offer and p hold their own references, so the candidate outlives its removal here.
  ary1_.erase(ary1_.begin() + static_cast<std::ptrdiff_t>(at));
  if (!list1_.IsNull() && page_ < list1_.Length()) {
    IntArray rest(list1_.Length() - 1);
    for (int32_t i = 0, j = 0; i < list1_.Length(); ++i) {
      if (i == page_) continue;
      // Positions behind the removed one move down by one. With list1_ 2, 0, 3 and page_ 1, at is
      // 0 and the rest becomes 1, 2.
      rest[j++] = list1_[i] > static_cast<int32_t>(at) ? list1_[i] - 1 : list1_[i];
    }
    list1_ = rest;
  }
  // Keeps the page within the list: after the last of three candidates is hired, page_ goes from 2
  // to 1.
  page_ = std::min(page_, static_cast<int32_t>(ary1_.size()) - 1);
  if (ary1_.empty()) return FormBase::Pop();
  app.ExecEvent(216);
  return std::nullopt;
}

// Both lobby fields are cleared first, so a result that is not a LobbyAnswer leaves an empty lobby
// instead of stale players.
void SubForm::takeLobby(const std::shared_ptr<sys::Object>& result) {
  lobbyList_.clear();
  lobbyCoop_.reset();
  const auto answer = std::dynamic_pointer_cast<LobbyAnswer>(result);
  if (!answer) return;
  const auto players = LobbyPlayer::MakePlayer(answer->records);
  if (!players.IsNull()) {
    for (const auto& player : players) lobbyList_.push_back(player);
  }
  lobbyCoop_ = LobbyPlayer::MakePlayer(answer->partner);
}

}  // namespace game

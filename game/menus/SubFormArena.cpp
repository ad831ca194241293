// The screens of the arena: opponents, revenge, an opponent's aircraft,
// the log and ranking, the result and the rules. Searches and rankings run
// on the screen's worker; the worker's outcomes (SubFormDeparture.cpp,
// SubFormWorker.cpp) fill arenaTeams_ and arenaRanking_, and these screens
// read them. Each search and ranking request starts from an empty answer,
// so a run that answers nothing shows nothing rather than the last answer.

#include "game/menus/SubFormArena.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Canvas;

// The image list of the lobby and arena rows: record 23 of store 1.
constexpr int32_t kLobbyStore = 1;
constexpr int32_t kLobbyRecord = 23;
constexpr int32_t kLobbyModel = 3;

constexpr std::u16string_view kRules =
    u"\r\n闘技場は最大4人のチームで戦えます。\r\n勝敗によって対戦Ｐ<pic=arena_score>が増減し、\r\n"
    u"ランキングに登録されます。\r\n\r\n相手から対戦を挑まれた場合は応戦が\r\n可能ですが、<co=255,0,0>24時間</co>"
    u"を過ぎると自動的に\r\n決着がつきますよ。\r\n\r\nゲームを遊んでいない時に相手から\r\n攻撃を受けただけでは"
    u"耐久度は減りませ\r\nんのでご安心下さい。\r\n自分から攻撃、応戦して墜落すると\r\n耐久度が下がりますが、"
    u"最大の耐久度は\r\n減らない特別ルールになっています!!";

// Cuts spaces, line breaks and other characters up to U+0020 at both ends; a full-width space
// stays. Text made of nothing else becomes empty. The result is a copy, so it does not depend on
// the view into the argument.
String Trimmed(const String& text) {
  std::u16string_view v = text.View();
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return String(std::u16string(v));
}

// Null pilots are left out, so the list can be shorter than the team and an index into it need not
// match the pilot's place there.
DataList PacksOf(const std::vector<std::shared_ptr<Character>>& pilots) {
  DataList packs;
  for (const auto& pilot : pilots) {
    if (pilot) packs.push_back(std::make_shared<DataPack>(pilot));
  }
  return packs;
}

// Stable exchange sort: an element moves ahead only past one that goes
// strictly after it.
template <class Less>
void ExchangeSort(std::vector<std::shared_ptr<ArenaLog>>& logs, Less before) {
  // The time grows with the square of the number of entries when they come in reverse order, which
  // suits short lists such as the arena log.
  for (size_t i = 1; i < logs.size(); ++i) {
    for (size_t j = i; j > 0 && before(*logs[j], *logs[j - 1]); --j) std::swap(logs[j], logs[j - 1]);
  }
}

}  // namespace

// Joins the log's lists into one and drops null entries, so updateLog can use an entry without
// testing it.
std::vector<std::shared_ptr<ArenaLog>> SubForm::Arena::SortedLog(const AppData& app) {
  std::vector<std::shared_ptr<ArenaLog>> logs;
  for (const auto& list : app.arenaLog_) {
    for (const auto& log : list) {
      if (log) logs.push_back(log);
    }
  }
  ExchangeSort(logs, [](const ArenaLog& a, const ArenaLog& b) { return a.timestamp_ > b.timestamp_; });
  // The second pass depends on the sort being stable: undecided fights move to the front, and
  // within both groups the newest stay first. Decided at 30, open at 20 and decided at 10 become
  // 20, 30, 10.
  ExchangeSort(logs, [](const ArenaLog& a, const ArenaLog& b) { return !a.decision_ && b.decision_; });
  return logs;
}

void SubForm::Arena::init() {
  switch (s.type_) {
    case TYPE_ARENA:
    case TYPE_ARENA_REVANGE: initOpponents(); break;
    case TYPE_ARENA_AIRPLANE_INFO: initAirplaneInfo(); break;
    case TYPE_ARENA_LOG: initLog(); break;
    case TYPE_ARENA_RESULT: initResult(); break;
    case TYPE_ARENA_EXPLAIN: initExplain(); break;
    default: break;
  }
}

// The opponents and the revenge share one update; what sets them apart inside is chiefly whether
// arenaLog_ is set.
bool SubForm::Arena::update() {
  switch (s.type_) {
    case TYPE_ARENA:
    case TYPE_ARENA_REVANGE: return updateOpponents();
    case TYPE_ARENA_AIRPLANE_INFO: return updateAirplaneInfo();
    case TYPE_ARENA_LOG: return updateLog();
    case TYPE_ARENA_RESULT: return updateResult();
    case TYPE_ARENA_EXPLAIN: return updateExplain();
    default: return true;
  }
}

void SubForm::Arena::startSearch() {
  // Cleared before the thread starts, since the worker may run from then on. What the search is to
  // fetch, such as arenaRequestFriendId_, must also be set before this call.
  s.arenaNewTeams_.clear();
  s.ThreadStart(THMODE_ARENA_SEARCH, nullptr);
}

void SubForm::Arena::initOpponents() {
  // -1 asks for opponents in general and not for a friend's team.
  s.arenaRequestFriendId_ = -1;
  s.mode_ = 0;
  s.frame_ = 0;
  s.select_ = 0;
  startSearch();
}

bool SubForm::Arena::updateOpponents() {
  AppData& app = AppData::GetInstance();
  // The form stack updates only the top screen: a child in dialog_ has
  // closed when this one runs again.
  if (s.dialog_) {
    const auto child = std::exchange(s.dialog_, nullptr);
    // A plan that was carried out closes this screen with the same result; a cancelled one (-1)
    // returns to the same opponent.
    if (child->type_ == TYPE_ARENA_PLAN && child->result_ != -1) return s.Pop(child->result_);
  }
  // A friend chosen from the friend list: the next search fetches the
  // friend's team.
  if (s.friend_) {
    const auto list = std::exchange(s.friend_, nullptr);
    // Without a choice in the friend list the update goes on as usual, with the opponents already
    // there.
    if (list->result_ != -1) {
      s.arenaRequestFriendId_ = list->result_;
      s.mode_ = 0;
      s.frame_ = 0;
      startSearch();
      return true;
    }
  }
  ++s.frame_;
  // Mode 2 is the short change to the next team. SELECT sets frame_ to 0, the next update makes it
  // 1, and the one after makes it 2 and returns to mode 1.
  if (s.mode_ == 2 && s.frame_ > 1) {
    s.mode_ = 1;
    s.frame_ = 0;
  }
  Canvas& canvas = *s.canvas_;
  // In a revenge the cursor cannot move, so select_ stays 0 and SELECT means to fight: there is no
  // looking for another opponent.
  if (!s.arenaLog_ && (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT))) {
    s.select_ = s.select_ == 0 ? 1 : 0;
  }
  const int32_t count = static_cast<int32_t>(s.arenaTeams_.size());
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.select_ != 1) return fight();
    // Look for another: the next of the list, or a new search after the last.
    if (s.page_ + 1 < count) {
      ++s.page_;
      s.mode_ = 2;
    } else {
      s.mode_ = 0;
      // Dropping the friend makes the new search a general one even after a friend's team was
      // shown.
      s.arenaRequestFriendId_ = -1;
      startSearch();
    }
    s.frame_ = 0;
    return true;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    // While a search has brought no teams, or the team at this page is missing, there is no
    // aircraft to show and the key does nothing.
    if (s.page_ < 0 || s.page_ >= count || !s.arenaTeams_[static_cast<size_t>(s.page_)]) return true;
    auto info = std::make_shared<SubForm>(TYPE_ARENA_AIRPLANE_INFO);
    info->ary1_ = PacksOf(s.arenaTeams_[static_cast<size_t>(s.page_)]->pilots_);
    return s.FormBase::Push(info);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.FormBase::Pop();
  if (app.IsPushSoftLabel(AppData::SOFT_RANKING)) {
    auto log = std::make_shared<SubForm>(TYPE_ARENA_LOG);
    // Page 1 is the ranking; set before the push, it makes the log screen open there instead of on
    // the player's own fights.
    log->page_ = 1;
    return s.FormBase::Push(log);
  }
  // A friend's team can be asked for on the normal opponents screen alone, not while answering a
  // logged fight.
  if (s.type_ == TYPE_ARENA && app.IsPushSoftLabel(AppData::SOFT_FRIEND)) {
    const auto& screens = onlineScreens();
    const auto list = screens.friendMatch ? screens.friendMatch() : nullptr;
    // friend_ is kept to read the result when the list closes. If no list is supplied, or it is
    // not a MyFormBase, nothing is opened.
    s.friend_ = std::dynamic_pointer_cast<MyFormBase>(list);
    if (s.friend_) return s.FormBase::Push(list);
  }
  return true;
}

bool SubForm::Arena::fight() {
  AppData& app = AppData::GetInstance();
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.arenaTeams_.size()) return true;
  const auto team = s.arenaTeams_[static_cast<size_t>(s.page_)];
  // An opponent whose data did not read cannot be fought.
  if (!team || !team->exist_) return true;
  // Answering a logged fight skips the stamina test. Otherwise the stamina must reach the cost for
  // this team; exactly the cost is enough. It is compared here, not deducted.
  if (s.arenaLog_ || app.save_->ints[AppData::SAVEI_STAMINA] >= AppData::GetArenaCost(*team)) {
    auto plan = std::make_shared<SubForm>(TYPE_ARENA_PLAN);
    plan->arenaTeam_ = team;
    plan->arenaLog_ = s.arenaLog_;
    s.dialog_ = plan;
    return s.FormBase::Push(plan);
  }
  // If the event on lacking stamina has already run, the stamina dialog opens; otherwise the event
  // runs now and the player stays on this screen.
  if (app.CheckAlreadyEvent(AppData2::EVENT_LACK_STAMINA)) return s.FormBase::Push(MakeStaminaDialog());
  app.ExecEvent(AppData2::EVENT_LACK_STAMINA);
  return true;
}

void SubForm::Arena::initAirplaneInfo() {
  const int32_t n = static_cast<int32_t>(s.ary1_.size());
  s.list1_ = IntArray(n);
  s.page_ = 0;
  for (int32_t i = 0; i < n; ++i) {
    s.list1_[i] = i;
    const auto& pack = s.ary1_[static_cast<size_t>(i)];
    const auto pilot = pack ? pack->GetChara() : nullptr;
    // Opens on the pilot of the aircraft the opener named. Without a match, or without such an
    // aircraft, page 0 stays.
    if (s.airplane_ && pilot && pilot->plane_ == s.airplane_) s.page_ = i;
  }
  // There are two tabs, and on this screen scrollValue_ is the index of the open tab, not a
  // distance.
  s.tabs_ = IntArray{0, 1};
  s.scrollValue_ = 0;
}

bool SubForm::Arena::updateAirplaneInfo() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const auto child = std::exchange(s.dialog_, nullptr);
    // The pilot screen can leave on another page than it was opened from; taking its page_ over
    // keeps both on the same pilot.
    s.page_ = child->page_;
  }
  Canvas& canvas = *s.canvas_;
  const int32_t n = s.list1_.IsNull() ? 0 : s.list1_.Length();
  if (n > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + n - 1) % n;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % n;
  }
  const int32_t tabs = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  if (tabs > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.scrollValue_ = (s.scrollValue_ + tabs - 1) % tabs;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.scrollValue_ = (s.scrollValue_ + 1) % tabs;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && s.page_ >= 0 && s.page_ < n) {
    // The page goes through list1_ to the index in ary1_. initAirplaneInfo fills list1_ with 0, 1,
    // 2 and so on, so both are the same at first.
    const auto& pack = s.ary1_[static_cast<size_t>(s.list1_[s.page_])];
    const auto pilot = pack ? pack->GetChara() : nullptr;
    if (!pilot) return true;
    auto info = std::make_shared<SubForm>(TYPE_ARENA_CHARA_INFO);
    info->chara_ = pilot;
    info->ary1_ = s.ary1_;
    s.dialog_ = info;
    return s.FormBase::Push(info);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.FormBase::Pop();
  return true;
}

void SubForm::Arena::initLog() {
  AppData& app = AppData::GetInstance();
  s.arenaLogEntries_ = SortedLog(app);
  s.arenaRanking_.assign(2, {});
  s.arenaRankingNew_.assign(2, {});
  // Only noted here: the ranking is fetched when its page is shown, so a player who stays on the
  // log starts no request.
  s.requestArenaRanking_ = true;
  // Makes the page given by the opener count as already shown, so the first update does not take
  // it for a page change.
  s.oldPage_ = s.page_;
  if (app.resLobby_) app.resLobby_->Dispose();
  // The old images go before the load, so after a failed load resLobby_ is empty instead of
  // pointing at disposed resources.
  app.resLobby_.reset();
  // The pictures through their own list, the banks (the rows' button)
  // through the default ones.
  auto images = std::make_shared<orvel::ResourceManager>(String(u"img2.inf"));
  try {
    images->Load(kLobbyStore, kLobbyRecord, kLobbyModel);
    // Assigned after Load has returned, so an exception leaves no half-loaded list behind.
    app.resLobby_ = images;
  } catch (const std::exception& e) {
    // The images only decorate the rows: the log works without them.
    orvel::Log::Error(String(u"the arena log's images did not load"), &e);
  }
}

void SubForm::Arena::startRanking() {
  // The note is taken back before the thread starts; otherwise the next update on the ranking page
  // would start another request.
  s.requestArenaRanking_ = false;
  s.arenaRankingNew_.assign(2, {});
  s.ThreadStart(THMODE_ARENA_RANKING, nullptr);
}

bool SubForm::Arena::updateLog() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
    s.page_ = s.page_ == 0 ? 1 : 0;
  }
  // The two pages have lists of different lengths, so a scroll position from one could lie past
  // the end of the other.
  if (s.page_ != s.oldPage_) {
    s.scrollValue_ = 0;
    s.select_ = 0;
    s.oldPage_ = s.page_;
  }
  if (s.page_ == 1) {
    if (app.IsPushSoftLabel(AppData::SOFT_UPDATE) || s.requestArenaRanking_) {
      startRanking();
      return true;
    }
    // One branch is a temporary, so the expression yields a copy of the list in either case, and
    // the reference keeps that copy alive to the end of this block.
    const auto& first = s.arenaRanking_.empty() ? std::vector<std::shared_ptr<ArenaRankingRecord>>()
                                                 : s.arenaRanking_.front();
    if (!first.empty()) s.ScrollControl(static_cast<int32_t>(first.size()), SHOW_ARENARANKING_H);
  } else {
    // Being on the log page renews the request after a ranking that did not succeed, so turning to
    // the ranking page tries again.
    if (!s.arenaRankingSucceed_) s.requestArenaRanking_ = true;
    const int32_t count = static_cast<int32_t>(s.arenaLogEntries_.size());
    s.ScrollControl(count, SHOW_ARENALOG_H);
    if (count > 0 && canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
      if (s.select2_ < 0 || s.select2_ >= count) return true;
      const auto& entry = s.arenaLogEntries_[static_cast<size_t>(s.select2_)];
      // A fight that is already decided cannot be answered, so the key does nothing on it.
      if (entry->decision_) return true;
      auto revenge = std::make_shared<SubForm>(TYPE_ARENA_REVANGE);
      // The entry handed over is what makes the next screen a revenge: it locks the cursor there
      // and lets fight skip the stamina test.
      revenge->arenaLog_ = entry;
      return s.FormBase::Push(revenge);
    }
    if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE)) s.mode_ = s.mode_ == 0 ? 1 : 0;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.FormBase::Pop();
  return true;
}

void SubForm::Arena::initResult() {
  AppData& app = AppData::GetInstance();
  s.resEvents_.assign(ARENA_RESULT_EVENT_SLOTS, nullptr);
  s.eventIds_ = IntArray{ARENA_RESULT_EVENT};
  // The animation only decorates the outcome: without its banks the
  // screen still counts its frames and closes.
  s.TrySetEvent(0);
  s.frame_ = 0;
  // A result other than 1, or no log at all, plays the losing jingle.
  const bool won = s.arenaLog_ && s.arenaLog_->result_ == 1;
  s.jingle_ = won ? ARENA_WIN_JINGLE : ARENA_LOSE_JINGLE;
  std::vector<std::shared_ptr<Character>> mine;
  for (const auto& pilot : app.battleTeam_) {
    if (!pilot || !pilot->plane_) continue;
    if (pilot->type_ == Character::TYPE_PC) {
      // The player's own character is put first and the rest keep their order: A, player, B
      // becomes player, A, B. Pilots without an aircraft are left out above.
      mine.insert(mine.begin(), pilot);
    } else {
      mine.push_back(pilot);
    }
  }
  // Entry 0 is the own team and entry 1 the opponents. Both are there even without an arenaTeam_,
  // the second then being empty.
  s.aryList_ = {PacksOf(mine), s.arenaTeam_ ? PacksOf(s.arenaTeam_->pilots_) : DataList()};
  s.value1_ = s.arenaLog_ ? s.arenaLog_->result_ : 0;
  // A revenge has its score in a field of its own, so the log's kind decides which one is shown;
  // without a log it is 0.
  s.value2_ = !s.arenaLog_ ? 0 : s.arenaLog_->isRevenge_ ? s.arenaLog_->revengeScore_ : s.arenaLog_->myScore_;
}

bool SubForm::Arena::updateResult() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  // With debug commands on, this key closes the screen without waiting for the key frame.
  if (orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(Canvas::KEY_6)) {
    s.frame_ = ARENA_RESULT_KEY_FRAME + 1;
    return s.FormBase::Pop();
  }
  // The prompt and SELECT start one frame after ARENA_RESULT_KEY_FRAME; at that frame itself a key
  // press is still ignored.
  if (s.frame_ <= ARENA_RESULT_KEY_FRAME) return true;
  const auto& com = app.resCom_;
  if (com && !com->seb.IsNull() && ARENA_RESULT_PROMPT_BANK < com->seb.Length() && com->seb[ARENA_RESULT_PROMPT_BANK]) {
    com->seb[ARENA_RESULT_PROMPT_BANK]->Frame();
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return s.FormBase::Pop();
  return true;
}

void SubForm::Arena::initExplain() {
  // The rules begin with a line break, which Trimmed removes so that the text starts at the top.
  s.text_ = Trimmed(LT(String(kRules), ARENA_EXPLAIN_HOURS));
  s.scrollValue_ = 0;
}

bool SubForm::Arena::updateExplain() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  // The furthest scroll is value1_ less value2_: 500 and 300 give 200. When the difference is
  // negative it is 0, and the text does not move.
  const int32_t bottom = std::max(s.value1_ - s.value2_, 0);
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.scrollValue_ = std::max(s.scrollValue_ - ARENA_EXPLAIN_SCROLL, 0);
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    // The last step is cut to fit: with a bottom of 200, a step that would pass it stops at 200.
    s.scrollValue_ = std::min(s.scrollValue_ + ARENA_EXPLAIN_SCROLL, bottom);
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) || app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.FormBase::Pop();
  return true;
}

}  // namespace game

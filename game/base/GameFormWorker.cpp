// The base screen's worker: one at a time, it does the entry work's wait
// and the online client's slow requests off the UI thread. It only fetches
// and reports through its state; the screen's update reads that state on
// the UI thread and applies the outcome there. The arena's own sending and
// fetching (AppData's SendArena and UpdateServerArenaLog) keep the logs
// under their lock and run here as they stand.

#include <algorithm>
#include <exception>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/base/BaseWorkerRules.h"
#include "game/base/GameForm.h"
#include "game/base/GameFormWorker.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/ArenaLog.h"

namespace game {

namespace {

namespace rules = baseworker;

constexpr const char16_t* ARENA_TABLE = u"t_gamedata_arena";
constexpr const char16_t* CHALLENGE_TABLE = u"t_gamedata_chal";
constexpr int32_t STEP_TRIES = 3;
constexpr int64_t LOGIN_MIN_MS = 500;

// Runs the step up to STEP_TRIES times; the last failure passes on.
template <class Step>
void Tried(const char16_t* what, Step&& step) {
  std::exception_ptr last;
  for (int32_t attempt = 1; attempt <= STEP_TRIES; ++attempt) {
    try {
      step();
      return;
    } catch (const sys::ThreadAbortException&) {
      throw;
    } catch (const std::exception& e) {
      last = std::current_exception();
      if (orvel::Config::PRINT) orvel::Log::Println(String(what) + u" failed: " + sys::ExceptionText(e));
    }
  }
  std::rethrow_exception(last);
}

// A field of a fetched record as a number; none when the record lacks it
// or holds something else.
std::optional<int64_t> Field(const orvel::GameDataRecord& record, const char16_t* name) {
  const String text = record.GetString(name);
  if (text.IsNull()) return std::nullopt;
  return rules::ParseServerNumber(text.View());
}

int64_t MonotonicNanos() { return sys::Clock::Current().MonotonicNanos(); }

// The sum of myScore_ over the defences not decided yet.
int64_t UndecidedDefenceScore(AppData& app) {
  std::lock_guard<std::recursive_mutex> lock(app.arenaLogLock_);
  int64_t sum = 0;
  for (const auto& log : app.arenaLog_[AppData::ARENALOG_DEFENCE]) {
    if (log && !log->decision_) sum += log->myScore_;
  }
  return sum;
}

void RunArena(ArenaFetch& worker) {
  AppData& app = AppData::GetInstance();
  app.UpdateArenaLog();
  Tried(u"arena send", [&app] { app.SendArena(); });
  if (worker.fetchedBefore) return;
  Tried(u"arena logs", [&app] { app.UpdateServerArenaLog(); });
  Tried(u"arena score", [&app, &worker] {
    orvel::OrvelBase& service = orvel::OrvelBase::GetInstance();
    const int32_t me = service.GetFriendIdInt();
    orvel::GameDataRecord ask(me, 0, true);
    ask.Add(u"v0");
    const orvel::GameDataRecord got = service.ConnectGameData(ARENA_TABLE, ask);
    worker.v0.reset();
    worker.change = 0;
    if (!got.Exist()) return;
    const auto v0 = Field(got, u"v0");
    if (!v0) return;
    const auto fixed = rules::FixArenaScore(*v0, UndecidedDefenceScore(app));
    if (fixed.change != 0) {
      orvel::GameDataRecord write(me, 0, true);
      write.Add(u"v0", rules::ArenaChangeText(fixed.change));
      service.ConnectGameData(ARENA_TABLE, write);
    }
    worker.v0 = *v0;
    worker.change = fixed.change;
  });
  worker.done = true;
}

void RunLogin(LoginFetch& worker) {
  const int64_t t0 = MonotonicNanos();
  orvel::OrvelBase& service = orvel::OrvelBase::GetInstance();
  if (worker.pupilNumber >= 0) {
    // The friend service's id of the player; no id fails the login.
    const int32_t me = orvel::JInteger::ParseInt(service.GetFriendId());
    orvel::GameDataRecord ask(me, worker.pupilNumber, true);
    for (const char16_t* name : {u"mercenary", u"helper", u"gift_gold", u"gift_point", u"gift_medal", u"s_gift_items",
                                 u"es1", u"es2", u"es3"}) {
      ask.Add(name);
    }
    const orvel::GameDataRecord got = service.ConnectGameData(String(), ask);
    LoginFetch& f = worker;
    f.mercenary = Field(got, u"mercenary");
    f.helper = Field(got, u"helper");
    f.gold = Field(got, u"gift_gold");
    f.point = Field(got, u"gift_point");
    f.medal = Field(got, u"gift_medal");
    f.estimation = {Field(got, u"es1"), Field(got, u"es2"), Field(got, u"es3")};
    f.items = got.GetString(u"s_gift_items");
    // The gifts are claimed: the record keeps none of them.
    orvel::GameDataRecord claim(me, worker.pupilNumber, true);
    claim.Add(u"gift_gold", int64_t{0});
    claim.Add(u"gift_point", int64_t{0});
    claim.Add(u"gift_medal", int64_t{0});
    claim.Add(u"s_gift_items", String(u""));
    service.ConnectGameData(String(), claim);
  }
  try {
    orvel::GameDataRecord ask(service.GetFriendIdInt(), 0, true);
    ask.Add(u"f_invite");
    const orvel::GameDataRecord got = service.ConnectGameData(CHALLENGE_TABLE, ask);
    if (got.Exist()) {
      worker.invite = Field(got, u"f_invite");
      worker.inviteRead = true;
    }
  } catch (const sys::ThreadAbortException&) {
    throw;
  } catch (const std::exception& e) {
    // The invitations wait for the next login.
    if (orvel::Config::PRINT) orvel::Log::Println(String(u"friend invitations failed: ") + sys::ExceptionText(e));
  }
  // The login shows for at least LOGIN_MIN_MS.
  // Rounded up to whole milliseconds, so the login never ends short of it.
  const int64_t left = t0 + LOGIN_MIN_MS * 1000000 - MonotonicNanos();
  const int64_t wait = std::clamp<int64_t>((left + 999999) / 1000000, 0, LOGIN_MIN_MS);
  if (wait >= 1) orvel::JThread::Sleep(wait);
}

}  // namespace

int32_t GameForm::ThState() const { return worker_ ? worker_->state.load() : THSTATE_NONE; }

int32_t GameForm::InitFrame() const { return worker_ ? worker_->initFrame.load() : 0; }

void GameForm::ThreadStart(int32_t thMode) {
  // One worker at a time; one whose outcome was taken may still be ending,
  // but it touches only its own state.
  if (ThState() != THSTATE_NONE) throw sys::InvalidOperationException(u"the base screen's worker is still running");
  SetSoftLabel(0, 0, -1, -1);
  auto worker = std::make_shared<Worker>();
  worker->mode = thMode;
  worker->arena.fetchedBefore = initialArenaUpdate_;
  if (thMode == THMODE_LOGIN) {
    const auto pupil = apdat_->save_ ? apdat_->GetPupil() : nullptr;
    worker->login.pupilNumber = pupil ? pupil->pupilNumber_ : -1;
  }
  worker->state.store(THSTATE_RUN);
  worker->done.store(false);
  thMode_ = thMode;
  worker_ = worker;
  // The entry work runs on the UI thread, where this form lives; a form
  // destroyed before it runs cancels it, so the worker never touches it.
  GameForm* form = this;
  worker->thread = std::make_shared<orvel::JThread>([worker, form] {
    sys::ScopeGuard finished([&worker] {
      worker->thread.reset();
      worker->done.store(true);
    });
    try {
      switch (worker->mode) {
        case THMODE_INIT: {
          orvel::IApplication::RunOnUiThread(
              [worker, form] {
                if (!worker->cancel.load()) form->_init();
              },
              true);
          try {
            orvel::OrvelBase::Connect(String());
          } catch (const std::exception&) {
            // The client's after-connection work waits for the next request.
          }
          // The field map's last picture darkens fully before the base shows.
          while (worker->initFrame.load() < INIT_DARK_FRAMES && !worker->cancel.load()) orvel::JThread::Sleep(10);
          break;
        }
        case THMODE_ASYNC: orvel::OrvelBase::ExecuteAsyncConnects(); break;
        case THMODE_ARENA:
          orvel::OrvelBase::ExecuteAsyncConnects();
          RunArena(worker->arena);
          break;
        case THMODE_LOGIN:
          orvel::OrvelBase::ExecuteAsyncConnects();
          RunLogin(worker->login);
          break;
        default: throw sys::NotSupportedException(u"no base worker mode " + orvel::JInteger::ToString(worker->mode));
      }
      worker->state.store(THSTATE_OK);
    } catch (const sys::ThreadAbortException&) {
      throw;
    } catch (...) {
      worker->failure = std::current_exception();
      if (orvel::Config::DEBUG) orvel::Log::Println(u"base worker failed: " + orvel::JInteger::ToString(worker->mode));
      worker->state.store(THSTATE_NG);
    }
  });
  worker->thread->Start();
}

GameForm::~GameForm() {
  if (!worker_) return;
  worker_->cancel.store(true);
  // The worker may wait for the UI thread: serve it while waiting.
  orvel::IApplication::AwaitServingUi(worker_->done);
}

bool GameForm::takeWorkerResult() {
  if (!worker_) return true;
  const int32_t state = worker_->state.load();
  switch (state) {
    case THSTATE_NONE: return true;
    case THSTATE_RUN: return false;
    case THSTATE_OK:
      // Taken once, even when applying it fails.
      worker_->state.store(THSTATE_NONE);
      if (worker_->mode == THMODE_INIT && imgFieldForm_) {
        // The field map's picture has darkened fully; the base shows now.
        const std::shared_ptr<orvel::Image> picture = std::move(imgFieldForm_);
        imgFieldForm_.reset();
        picture->Dispose();
      }
      if (worker_->mode == THMODE_ARENA) applyArena(worker_->arena);
      if (worker_->mode == THMODE_LOGIN) {
        applyLogin(worker_->login);
        apdat_->AutoSave();
        apdat_->UpdateAirplaneResource();
        apdat_->StartUpdateGuildRankOrTechnology();
      }
      return true;
    case THSTATE_NG:
      if (worker_->mode == THMODE_INIT && worker_->failure) {
        const std::exception_ptr failure = worker_->failure;
        worker_->failure = nullptr;
        worker_->state.store(THSTATE_NONE);
        std::rethrow_exception(failure);
      }
      worker_->state.store(THSTATE_NONE);
      if (worker_->mode == THMODE_LOGIN) {
        pushLoginRetry();
        return false;
      }
      return true;
    default: worker_->state.store(THSTATE_NONE); return true;
  }
}

void GameForm::applyArena(const ArenaFetch& fetched) {
  if (!fetched.done) return;
  initialArenaUpdate_ = true;
  if (!fetched.v0) return;
  // The worker asked the service to add the change; the defences decided
  // since it read v0 are already in the score, so the sum is taken again.
  std::lock_guard<std::recursive_mutex> lock(apdat_->arenaLogLock_);
  const int64_t served = *fetched.v0 + fetched.change;
  apdat_->save_->ints[AppData::SAVEI_ARENA_SERVER_SCORE] =
      rules::FixArenaScore(served, UndecidedDefenceScore(*apdat_)).score;
}

void GameForm::applyLogin(const LoginFetch& fetched) {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  const int32_t goldMax = app.GetLoginGoldMax();
  const int32_t pointMax = app.GetLoginPointMax();
  const int32_t medalMax = app.GetLoginMedalMax();
  std::shared_ptr<Character> pupil;
  if (fetched.pupilNumber >= 0) {
    pupil = app.GetPupil();
    if (!pupil || pupil->pupilNumber_ != fetched.pupilNumber) pupil = app.GetPupil(fetched.pupilNumber);
  }
  const auto count = [](const std::optional<int64_t>& v) {
    return static_cast<int32_t>(rules::ServerValue(v, 0, rules::COUNT_MAX));
  };
  int32_t mercenary = 0;
  int32_t helper = 0;
  int32_t gold = 0;
  int32_t medals = 0;
  int64_t points = 0;
  if (pupil) {
    mercenary = count(fetched.mercenary);
    helper = count(fetched.helper);
    gold = rules::LoginGold(rules::ServerValue(fetched.gold, 0, rules::GIFT_GOLD_UNITS_MAX), goldMax);
    points = rules::ServerValue(fetched.point, 0, rules::GIFT_POINT_MAX);
    const auto m =
        rules::LoginMedals(pupil->giftMedal_, rules::ServerValue(fetched.medal, 0, rules::GIFT_MEDAL_POINTS_MAX),
                           medalMax);
    pupil->giftMedal_ = m.giftMedal;
    medals = m.medals;
  }
  const IntArray date = app.GetCalendar(AppData::GetTimeMillis(), true);
  const int32_t today = date[0] * 10000 + date[1] * 100 + date[2];
  rules::DayPoints book;
  book.day = ints[AppData::SAVEI_LAST_PUPILLOGIN_DAY];
  book.received = ints[AppData::SAVEI_LAST_PUPILLOGIN_BUF];
  book.total = ints[AppData::SAVEI_LAST_PUPILLOGIN_PTS];
  book = rules::LoginDayPoints(today, book, points, pointMax);
  ints[AppData::SAVEI_LAST_PUPILLOGIN_DAY] = book.day;
  ints[AppData::SAVEI_LAST_PUPILLOGIN_BUF] = book.received;
  ints[AppData::SAVEI_LAST_PUPILLOGIN_PTS] = book.total;
  IntArray info{mercenary, helper, gold, book.granted, medals};
  if (pupil) {
    for (size_t i = 0; i < pupil->estimation_.size(); ++i) pupil->estimation_[i] = count(fetched.estimation[i]);
    ints[AppData::SAVEI_PUPIL_MERCENARY] = pupil->mercenaryCount_;
    ints[AppData::SAVEI_PUPIL_HELPER] = pupil->helperCount_;
    pupil->mercenaryCount_ = mercenary;
    pupil->helperCount_ = helper;
    if (info[2] == 0 && info[3] == 0 && info[4] == 0) {
      const int32_t grown = rules::CountGrowthGold(ints[AppData::SAVEI_PUPIL_MERCENARY],
                                                   ints[AppData::SAVEI_PUPIL_HELPER], mercenary, helper, goldMax);
      if (grown >= 10) info[2] = grown;
    }
  }
  app.pupilLoginInfo_ = info;
  if (pupil && !fetched.items.IsNull()) {
    const auto& items = app.itemData_;
    const auto known = [&items](int32_t id) {
      return !items.IsNull() && id >= 0 && id < items.Length() && items[id] != nullptr;
    };
    rules::AddGiftItems(app.pupilLoginItems_, rules::ParseGiftItems(fetched.items.View(), known));
  }
  if (fetched.inviteRead) {
    rules::Invites invites;
    invites.total = ints[AppData::SAVEI_FRIEND_INVITE_TOTAL];
    invites.bonusTotal = ints[AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL];
    invites.bonusUp = ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP];
    invites = rules::ApplyInvites(invites, rules::ServerValue(fetched.invite, 0, rules::INVITE_MAX),
                                  AppData::GetFriendInviteMax());
    ints[AppData::SAVEI_FRIEND_INVITE_TOTAL] = invites.total;
    ints[AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL] = invites.bonusTotal;
    ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] = invites.bonusUp;
  }
}

}  // namespace game

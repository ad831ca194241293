// The body of the screen's worker thread: the online client's deferred
// requests, the operation of the mode, its shortest duration, then the
// outcome. The bodies that need services of the layers above the screens
// are given by those layers (SetThreadBody); a mode without a body does no
// work and ends well.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "game/core/Util.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormThread.h"

namespace game {

namespace {

// The score registration: the decimal score of valueL1_; the result is the
// service's answer (none offline).
void RegistScore(SubForm::ThreadFrame& frame) {
  int64_t score = 0;
  frame.WithScreen([&score](SubForm& s) { score = s.valueL1_; });
  const ByteArray answer = orvel::OrvelBase::GetInstance().ConnectRegistScore(
      String(u"1"), orvel::JLong::ToString(score), String(u"0"), String(u"0"));
  if (!answer.IsNull()) frame.SetResult(std::make_shared<BytesAnswer>(answer));
}

// The gift code of password_ redeemed: the service's lines go to
// compensation_.
void RedeemGift(SubForm::ThreadFrame& frame) {
  String code;
  frame.WithScreen([&code](SubForm& s) { code = s.password_; });
  const sys::Array<String> lines = orvel::OrvelBase::GetInstance().ConnectGift(code);
  frame.WithScreen([&lines](SubForm& s) { s.compensation_ = lines; });
}

std::map<int32_t, SubForm::ThreadBody> BuiltInBodies() {
  return {{SubForm::THMODE_REGIST_SCORE, RegistScore},
          {SubForm::THMODE_COMPENSATION, RedeemGift},
          {SubForm::THMODE_RECRUIT, SubForm::Recruit::postRequest},
          {SubForm::THMODE_CONSORT, SubForm::Consorts::findConsorts},
          {SubForm::THMODE_LOTTERY, SubForm::Lottery::DrawLottery},
          {SubForm::THMODE_LOTTERY_SAMPLE, SubForm::Lottery::MakeLotterySample},
          {SubForm::THMODE_DEPARTURE, SubForm::BuildSortieField}};
}

struct Registry {
  std::mutex lock;
  std::map<int32_t, SubForm::ThreadBody> bodies = BuiltInBodies();
  SubForm::OnlineScreens screens;
};

// Built on first use and never destroyed: a worker let go may still look up
// its body while the statics are destroyed at exit.
Registry& TheRegistry() {
  alignas(Registry) static unsigned char storage[sizeof(Registry)];
  static Registry* const registry = std::construct_at(reinterpret_cast<Registry*>(storage));
  return *registry;
}

SubForm::ThreadBody BodyOf(int32_t mode) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  const auto it = r.bodies.find(mode);
  return it == r.bodies.end() ? SubForm::ThreadBody() : it->second;
}

int64_t Now() { return orvel::JSystem::CurrentTimeMillis(); }

// The shortest duration of a mode, counted from its start: the rest of
// 500 ms slept at once, or a poll in steps of 10 ms; an interruption ends
// the wait with a failure.
void WaitOut(int32_t mode, int64_t start) {
  switch (mode) {
    case SubForm::THMODE_CONSORT:
    case SubForm::THMODE_DEPARTURE:
    case SubForm::THMODE_LOTTERY:
    case SubForm::THMODE_LOBBY_ENTER:
    case SubForm::THMODE_LOBBY_UPDATE:
    case SubForm::THMODE_LOBBY_WANTED:
    case SubForm::THMODE_LOBBY_WANTED_CANCEL:
    case SubForm::THMODE_LOBBY_UPDATE_COOP: {
      const int64_t left = 500 - (Now() - start);
      if (left >= 1) orvel::JThread::Sleep(left);
      break;
    }
    case SubForm::THMODE_PAINT:
    case SubForm::THMODE_FRIEND: {
      const int64_t length = mode == SubForm::THMODE_PAINT ? 2000 : 1000;
      while (Now() - start < length) orvel::JThread::Sleep(10);
      break;
    }
    default: break;
  }
}

}  // namespace

void SubFormWorker::SetThreadBody(int32_t mode, ThreadBody body) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  if (body) {
    r.bodies[mode] = std::move(body);
  } else {
    r.bodies.erase(mode);
  }
}

void SubFormWorker::SetOnlineScreens(OnlineScreens screens) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.screens = std::move(screens);
}

const SubForm::OnlineScreens& SubForm::onlineScreens() {
  // Set while the game starts and in tests, read on the UI thread.
  return TheRegistry().screens;
}

void SubFormWorker::ResetThreadBodiesForTest() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.bodies = BuiltInBodies();
  r.screens = OnlineScreens();
}

void SubForm::Run() {
  if (const std::shared_ptr<ThreadFrame> frame = threadFrame_.Get()) runFrame(frame);
}

void SubFormWorker::ThreadFrame::StartAfter(std::shared_ptr<orvel::JThread> next) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!done_.load()) {
      next_ = std::move(next);
      return;
    }
  }
  next->Start();
}

void SubFormWorker::ThreadFrame::leave() {
  std::shared_ptr<orvel::JThread> next;
  {
    std::lock_guard<std::mutex> lock(lock_);
    done_.store(true);
    next = std::move(next_);
  }
  if (!next) return;
  try {
    next->Start();
  } catch (const std::exception& e) {
    orvel::Log::Error(u"SubForm.Run: the held start of mode " + orvel::JLong::ToString(mode_) + u" did not begin", e);
  }
}

void SubForm::runFrame(const std::shared_ptr<ThreadFrame>& frame) {
  if (frame->claimed_.exchange(true)) return;
  sys::ScopeGuard left([&frame] { frame->leave(); });
  // A held start let go before its worker began has nothing to do.
  if (!frame->WithScreen([](SubForm&) {})) return;
  std::exception_ptr failure;
  int32_t httpCode = 0;
  String httpText;
  try {
    const int64_t start = Now();
    // Requests queued earlier leave before the operation's own.
    orvel::OrvelBase::ExecuteAsyncConnects();
    std::optional<Util::OwnGenerator> own;
    if (frame->seed_) own.emplace(*frame->seed_);
    if (const ThreadBody body = BodyOf(frame->mode_)) body(*frame);
    WaitOut(frame->mode_, start);
  } catch (const sys::ThreadAbortException&) {
    throw;
  } catch (const std::exception& e) {
    failure = std::current_exception();
    // The failure keeps its own HTTP error: that of this thread's request,
    // none when this thread made none (another thread's is not this one's).
    const auto request = orvel::Http::GetHttp();
    if (request && orvel::JThread::IsCurrentThread(request->thread)) {
      httpCode = orvel::Http::GetErrorCode();
      httpText = orvel::Http::GetErrorText();
    }
    if (orvel::Config::DEBUG) orvel::Log::Info(String(u"SubForm.Run"), e);
  }
  const bool published = frame->WithScreen([&](SubForm& s) {
    s.thExp_ = failure;
    s.thHttpCode_ = httpCode;
    s.thHttpText_ = httpText;
    s.thResult_ = failure ? nullptr : frame->result_;
    // Last: the screen reads the rest once it sees the state.
    s.thState_.store(failure ? THSTATE_NG : THSTATE_OK);
  });
  if (!published) {
    orvel::Log::Info(u"SubForm.Run: mode " + orvel::JLong::ToString(frame->mode_) + u" ended after its screen let it go; its " +
                         (failure ? u"failure" : u"outcome") + u" is dropped",
                     nullptr);
  }
}

}  // namespace game

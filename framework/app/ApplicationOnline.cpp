// The application component's helpers for the online parts: the thread that
// sends the online client's queued requests, and the server form post.

#include <memory>
#include <string>

#include "engine/device/DebugConsole.h"
#include "engine/net/WebRequest.h"
#include "engine/sys/Clock.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// The form's field value, percent-encoded as an HTML form sends it.
std::string FormEncode(const String& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value.ToUtf8()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

double EngineSeconds() { return static_cast<double>(sys::Clock::Current().MonotonicNanos()) / 1e9; }

}  // namespace

// --- the asynchronous connect thread ---------------------------------------------------

void IApplication::StartAsyncConnectThread() {
  OrvelBase& client = OrvelBase::GetInstance();
  std::lock_guard lock(asyncConnectLock_);
  if (ExecuteAsyncConnectThread_ || !client.IsLogin() || client.GetAsyncConnectNum() <= 0) return;
  ExecuteAsyncConnectThread_ = std::make_shared<JThread>([this] { ExecuteAsyncConnectMethod(); });
  ExecuteAsyncConnectThread_->Start();
}

bool IApplication::IsAsyncConnectThreadRunning() const {
  std::lock_guard lock(asyncConnectLock_);
  return ExecuteAsyncConnectThread_ != nullptr;
}

void IApplication::ExecuteAsyncConnectMethod() {
  OrvelBase& client = OrvelBase::GetInstance();
  {
    auto connection = client.ReadyConnection();
    OrvelBase::ExecuteAsyncConnects();
    std::lock_guard lock(asyncConnectLock_);
    ExecuteAsyncConnectThread_ = nullptr;
  }
  RunOnUiThread([&] { OrvelBase::GetInstance().Save(); }, true);
}

// --- the server form post ---------------------------------------------------------------

IApplication::Routine IApplication::CheckTimeOut(std::function<bool()> done, float timeout) {
  auto start = std::make_shared<double>(-1);
  auto ending = std::make_shared<bool>(false);
  return [=] {
    if (*ending) return false;  // the frame after the end
    if (*start < 0) *start = EngineSeconds();
    if (done()) {
      *ending = true;
    } else if (EngineSeconds() - *start >= timeout) {
      engine::DebugConsole::Write(u"TimeOut");
      *ending = true;
    }
    return true;
  };
}

IApplication::Routine IApplication::DoProcOnSrv(const String& url, const StringArray& keys) {
  std::string form;
  for (int32_t i = 0; !keys.IsNull() && i < keys.Length(); ++i) {
    if (!form.empty()) form += '&';
    form += "keyword" + std::to_string(i + 1) + "=" + FormEncode(keys[i]);
  }
  const String address = Http::GetHttpsUrl(url);
  std::shared_ptr<engine::WebRequest> request =
      engine::WebRequest::Post(address, std::span(reinterpret_cast<const uint8_t*>(form.data()), form.size()),
                               {{u"Content-Type", u"application/x-www-form-urlencoded"}});
  Routine wait = CheckTimeOut([request] { return request->IsDone(); }, TIMEOUT_SEC);
  return [request, wait] {
    if (wait()) return true;
    std::lock_guard lock(retLock_);
    if (!request->IsDone()) {
      // No answer in time: the request ends here and no earlier answer is
      // taken for this one.
      request->Cancel();
      ret_ = String(u"");
    } else if (!request->GetError().IsNull()) {
      ret_ = String(u"");
    } else {
      const ByteArray body = request->GetResponseBytes();
      std::string text;
      if (!body.IsNull()) text.assign(body.begin(), body.end());
      ret_ = String::FromUtf8(text);
    }
    return false;
  };
}

String IApplication::GetRetOfSrvProc() {
  std::lock_guard lock(retLock_);
  return ret_;
}

}  // namespace orvel

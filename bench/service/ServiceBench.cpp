// The service client's own cost of one request beside the whole request
// over loopback HTTPS to the in-process stand-in (tools/standin), in one run.
//
// BM_ClientRequestCost/<request> is what the client does on the calling
// thread besides the transfer: the script's query pieces (MakeQuery), the
// address with its scrambled query and digests (MakeUrl: "_2" of the query,
// "_3" of a body), the HTTP layer's time stamp, the POST body's end mark and
// the HTTPS address, then the reading of the answer as the request reads it
// (the answer head and its pieces, then the script's own lines). The answer
// read is the stand-in's own answer to the same request, taken once before
// the timing, so nothing goes over the network while it runs.
//
// Its peers, with the same argument:
//   BM_ClientRequestCost_PeerLoopbackHttps  the same request through the
//     client's real path (ConnectTime, ConnectLogin, ConnectUser): its
//     thread record, the hand-over of the engine request's steps to the UI
//     thread (here the caller, as no application is registered), the
//     transfer to the stand-in over TLS on 127.0.0.1 and the reading.
//   BM_ClientRequestCost_PeerWebRequest  the engine's web request alone
//     sending the client's prepared address (and body) to the same server.
// The stand-in closes each connection after its answer, so every round
// trip pays a TCP connect and a TLS handshake, as the engine request does
// for every request to it.
//
// Requests: 0 "time.php" (a GET answered by one number), 1 "login.php"
// (a GET with five query pieces, answered by the player's lines), 2
// "user_operation.php" (a POST of the four-byte user id, with "_3").
// The ratio of a peer's median to the cost's is how many times the
// client's own work fits in one round trip: the client's share is its
// inverse.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/net/WebRequest.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"

namespace {

namespace fs = std::filesystem;
using orvel::ByteArray;
using orvel::String;

enum Request : int64_t { kTime = 0, kLogin = 1, kUserOperation = 2 };

// The client with the stand-in's host; its saves keep nothing.
class BenchClient : public orvel::OrvelBase {
 public:
  explicit BenchClient(const standin::Profile& profile) {
    host_ = String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
};

// One request as the client sends it: the address with the HTTP layer's
// additions and the body with its end mark (null for a GET).
struct Prepared {
  String url;
  ByteArray body;
};

// A temporary folder for the client's preferences and data, a stand-in on a
// free port, and the client logged in to it. The folder is removed at the
// end of the process.
class Standin {
 public:
  Standin() {
    std::string pattern = (fs::temp_directory_path() / "skybase-service-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    fs::create_directories(root_ / "data");
    orvel::IApplication::SetDataPath(String::FromUtf8((root_ / "data").string()));
    engine::PreferenceStore::SetFolder(root_ / "prefs");

    standin::Settings settings;
    settings.profileFolder = root_ / "standin";
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<standin::Server>(std::move(settings), standin::ServiceScripts());
    clientSettings_ = std::make_unique<standintest::ClientSettings>(server_->GetProfile());
    orvel::Config::TRACE_URL = false;  // no console line per request
    orvel::OrvelBase::SetOfflineMode(false);
    client_ = std::make_shared<BenchClient>(server_->GetProfile());
    orvel::OrvelBase::SetInstance(client_);
    if (!client_->ConnectLogin(true, false)) throw std::runtime_error("the login failed");
    userId_ = client_->GetUserId();
    for (int64_t r = kTime; r <= kUserOperation; ++r) answers_[r] = Fetch(Prepare(static_cast<Request>(r)));
  }
  ~Standin() {
    orvel::OrvelBase::SetInstance(nullptr);
    client_.reset();
    orvel::ClockTime::Destroy();
    clientSettings_.reset();
    server_.reset();
    orvel::IApplication::SetDataPath(String());
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Standin(const Standin&) = delete;
  Standin& operator=(const Standin&) = delete;

  BenchClient& Client() { return *client_; }
  standin::Server& Server() { return *server_; }
  const String& UserId() const { return userId_; }
  // The stand-in's answer body to the request.
  const ByteArray& AnswerOf(Request r) const { return answers_[r]; }

  // The request's script and query pieces, address and body, built as the
  // client's request builds them, and the HTTP layer's additions.
  Prepared Prepare(Request r) {
    String cgi;
    ByteArray body;
    switch (r) {
      case kTime:
        cgi = u"time.php";
        break;
      case kLogin:
        cgi = String(u"login.php") + orvel::OrvelBase::MakeQuery(u"userid", client_->GetUserId()) +
              orvel::OrvelBase::MakeQuery(u"c", Country()) +
              orvel::OrvelBase::MakeQuery(u"pkg", orvel::OrvelPlugin::GetPackageName()) +
              orvel::OrvelBase::MakeQuery(u"r", u"0");
        break;
      case kUserOperation:
        body = orvel::OrvelBase::MakeUserOperationBody(client_->GetUserIdInt(), String());
        cgi = String(u"user_operation.php") +
              orvel::OrvelBase::MakeQuery(u"pkg", orvel::OrvelPlugin::GetPackageName()) +
              orvel::OrvelBase::MakeQuery(u"c", Country()) + orvel::OrvelBase::MakeQuery(u"mode", u"1");
        break;
    }
    const String address = client_->MakeUrl(cgi, body);
    Prepared p;
    p.url = orvel::Http::GetHttpsUrl(address + (address.Contains(u"?") ? u"&" : u"?") +
                                     orvel::HttpObject::GetTimeStampParam());
    if (!body.IsNull() && orvel::Config::POST_MARK.load()) {
      const uint32_t mark = orvel::Http::POST_MARK_VALUE.load();
      ByteArray marked(body.Length() + 4);
      std::copy(body.Data(), body.Data() + body.Length(), marked.Data());
      for (int i = 0; i < 4; ++i) marked[body.Length() + i] = static_cast<uint8_t>(mark >> (24 - 8 * i));
      body = marked;
    }
    p.body = body;
    return p;
  }

  // The request's answer read as the client reads it; false when it is not
  // the answer the request expects.
  bool Read(Request r, const ByteArray& answer) {
    const orvel::HttpAnswer read = orvel::HttpObject::ReadAnswer(answer, true, false);
    if (!read.ok || read.pieces.Length() == 0) return false;
    const ByteArray& piece = read.pieces[0];
    const String text = piece.IsNull() ? String(u"")
                                       : String::FromUtf8(std::string_view(reinterpret_cast<const char*>(piece.Data()),
                                                                           static_cast<size_t>(piece.Length())));
    switch (r) {
      case kTime: {
        const int64_t time = orvel::OrvelBase::ParseTime(text);
        orvel::ClockTime::SetTime(time, 10);
        return time > 0;
      }
      case kLogin: {
        const orvel::OrvelBase::LoginAnswer login =
            orvel::OrvelBase::ReadLoginAnswer(orvel::StringUtil::Split(text, u"\n"));
        orvel::ClockTime::SetTime(login.time, 10);
        return login.userId == userId_;
      }
      case kUserOperation:
        return true;
    }
    return false;
  }

  // The prepared request sent by the engine's web request alone: the
  // answer's body, null when the transfer failed or the answer is refused.
  static ByteArray Fetch(const Prepared& p) {
    const std::unique_ptr<engine::WebRequest> request =
        p.body.IsNull()
            ? engine::WebRequest::Get(p.url)
            : engine::WebRequest::Post(p.url, std::span<const uint8_t>(p.body.Data(), static_cast<size_t>(p.body.Length())));
    request->WaitUntilDone();
    if (!request->GetError().IsNull()) return ByteArray();
    const ByteArray body = request->GetResponseBytes();
    if (body.IsNull() || body.Length() < 2 || body[0] != 'O' || body[1] != 'K') return ByteArray();
    return body;
  }

 private:
  static String Country() {
    const orvel::JLocalePtr locale = orvel::JLocale::GetDefault();
    return locale ? locale->GetCountry() : String(u"");
  }

  fs::path root_;
  std::unique_ptr<standin::Server> server_;
  std::unique_ptr<standintest::ClientSettings> clientSettings_;
  std::shared_ptr<BenchClient> client_;
  String userId_;
  ByteArray answers_[3];
};

// Made on first use and kept to the end of the process: a failed start
// leaves it null and the benchmarks report it.
Standin* TheStandin(benchmark::State& state) {
  static std::unique_ptr<Standin> standin = [&]() -> std::unique_ptr<Standin> {
    try {
      return std::make_unique<Standin>();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return nullptr;
    }
  }();
  if (!standin) state.SkipWithError("the stand-in did not start");
  return standin.get();
}

void BM_ClientRequestCost(benchmark::State& state) {
  Standin* s = TheStandin(state);
  if (!s) return;
  const Request r = static_cast<Request>(state.range(0));
  const ByteArray& answer = s->AnswerOf(r);
  if (answer.IsNull()) {
    state.SkipWithError("the stand-in refused the request");
    return;
  }
  for (auto _ : state) {
    Prepared p = s->Prepare(r);
    benchmark::DoNotOptimize(p);
    if (!s->Read(r, answer)) {
      state.SkipWithError("the answer does not read");
      break;
    }
  }
}
// The three share their run settings, so that each peer's name is the cost's
// with the peer's part added (bench/README.md). A round trip takes some
// milliseconds: a fifth of a second each keeps the whole run to seconds.
BENCHMARK(BM_ClientRequestCost)->DenseRange(kTime, kUserOperation)->UseRealTime()->MinTime(0.2);

// The whole request through the client; the stand-in must have seen exactly
// one HTTP request per iteration.
void BM_ClientRequest(benchmark::State& state) {
  Standin* s = TheStandin(state);
  if (!s) return;
  const Request r = static_cast<Request>(state.range(0));
  BenchClient& client = s->Client();
  const int64_t seen = s->Server().RequestsSeen();
  for (auto _ : state) {
    bool done = false;
    try {
      switch (r) {
        case kTime:
          client.ConnectTime();
          done = true;
          break;
        case kLogin:
          done = client.ConnectLogin(true, false) && client.GetUserId() == s->UserId();
          break;
        case kUserOperation:
          done = client.ConnectUser(u"1", String());
          break;
      }
    } catch (const std::exception&) {
      done = false;
    }
    if (!done) {
      state.SkipWithError("the request failed");
      break;
    }
  }
  if (s->Server().RequestsSeen() - seen != static_cast<int64_t>(state.iterations())) {
    state.SkipWithError("the client sent other requests besides the measured one");
  }
}
BENCHMARK(BM_ClientRequest)
    ->Name("BM_ClientRequestCost_PeerLoopbackHttps")
    ->DenseRange(kTime, kUserOperation)
    ->UseRealTime()
    ->MinTime(0.2);

void BM_EngineRequest(benchmark::State& state) {
  Standin* s = TheStandin(state);
  if (!s) return;
  const Prepared p = s->Prepare(static_cast<Request>(state.range(0)));
  for (auto _ : state) {
    if (Standin::Fetch(p).IsNull()) {
      state.SkipWithError("the request failed");
      break;
    }
  }
}
BENCHMARK(BM_EngineRequest)
    ->Name("BM_ClientRequestCost_PeerWebRequest")
    ->DenseRange(kTime, kUserOperation)
    ->UseRealTime()
    ->MinTime(0.2);

}  // namespace

// Loopback HTTP round trips of the engine's web request, against running the
// curl command line for the same request. Both open a new connection per
// request (the test server closes each one after its answer), so the
// difference is the request object's own cost against a process start.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "tests/support/LoopbackServer.h"

extern char** environ;

namespace {

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server;
  return server;
}

void BM_WebRequestGet(benchmark::State& state) {
  const sys::String url = sys::String::FromUtf8(Server().Url("/hello"));
  for (auto _ : state) {
    auto request = engine::WebRequest::Get(url);
    request->WaitUntilDone();
    if (request->GetResponseCode() != 200) {
      state.SkipWithError("request failed");
      break;
    }
    benchmark::DoNotOptimize(request->GetResponseBytes());
  }
}
BENCHMARK(BM_WebRequestGet)->UseRealTime();
// The peer of the HTTP client: its own engine request, alone.
BENCHMARK(BM_WebRequestGet)->Name("BM_HttpConnect_PeerWebRequestGet")->UseRealTime();

void BM_WebRequestPost(benchmark::State& state) {
  const sys::String url = sys::String::FromUtf8(Server().Url("/echo"));
  const std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    auto request = engine::WebRequest::Post(url, body);
    request->WaitUntilDone();
    if (request->GetResponseBytes().IsNull() || request->GetResponseBytes().Length() != state.range(0)) {
      state.SkipWithError("request failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_WebRequestPost)->Arg(4 * 1024)->Arg(256 * 1024)->UseRealTime();

// The HTTP client's whole path for the same request: thread record, time
// stamp, hand-over of every step to the UI thread (here the caller, as no
// application is registered) and the wait, which the end of the transfer
// ends.
void BM_HttpConnect(benchmark::State& state) {
  orvel::Config::TRACE_URL = false;  // no console line per request
  orvel::Config::HTTPS = false;      // the loopback server speaks plain HTTP
  const sys::String url = sys::String::FromUtf8(Server().Url("/hello"));
  for (auto _ : state) {
    const orvel::ByteArray answer = orvel::Http::Connect(url, orvel::ByteArray(), false);
    if (answer.IsNull() || answer.Length() != 11) {
      state.SkipWithError("request failed");
      break;
    }
  }
}
BENCHMARK(BM_HttpConnect)->UseRealTime();

// Runs "curl -s -o /dev/null <url>" and waits for it; false when curl cannot
// be started or fails.
bool RunCurl(const std::string& url) {
  std::vector<std::string> args = {"curl", "-s", "-f", "-o", "/dev/null", url};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CurlCommandGet(benchmark::State& state) {
  const std::string url = Server().Url("/hello");
  if (!RunCurl(url)) {
    state.SkipWithError("the curl command is not available");
    return;
  }
  for (auto _ : state) {
    if (!RunCurl(url)) {
      state.SkipWithError("curl failed");
      break;
    }
  }
}
BENCHMARK(BM_CurlCommandGet)->Name("BM_WebRequestGet_PeerCurlCommand")->UseRealTime();

}  // namespace

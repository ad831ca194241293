#pragma once
// A loopback service script that records every request it is sent, GET or
// POST, and answers each with one set text; the service request tests read
// the targets and bodies back, and write the answers with Int and Piece.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/service/ServiceKit.h"
#include "tests/support/LoopbackServer.h"

namespace servicetest {

struct RecordedRequests {
  explicit RecordedRequests(std::string firstAnswer) : answer(std::move(firstAnswer)) {}
  std::mutex mutex;
  std::vector<std::string> targets;
  std::vector<std::string> bodies;
  std::string answer;
};

// The routes of a loopback server that record into `seen` the requests
// whose path matches `pattern` and answer them with seen.answer.
inline std::function<void(httplib::Server&)> RecordingRoutes(RecordedRequests& seen, const std::string& pattern) {
  return [&seen, pattern](httplib::Server& s) {
    auto handle = [&seen](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(seen.mutex);
      seen.targets.push_back(req.target);
      seen.bodies.push_back(req.body);
      res.set_content(seen.answer, "application/octet-stream");
    };
    s.Get(pattern, handle);
    s.Post(pattern, handle);
  };
}

// A loopback server with its recorder: the requests whose path matches
// `pattern` are recorded and answered with seen.answer (`firstAnswer` until
// a test sets another). `queryKey` is the key the test's client scrambles
// its queries with, which LastQuery reads them back by. The server answers
// on its own threads, so every reading and writing below holds the mutex.
struct RecordingLoopback {
  RecordingLoopback(const std::string& pattern, std::string firstAnswer, ByteArray key)
      : queryKey(std::move(key)), seen(std::move(firstAnswer)), server(RecordingRoutes(seen, pattern)) {}

  // The server's root, as a client's host.
  std::string Url() const { return server.Url("/"); }
  // Forgets the requests recorded so far.
  void Clear() {
    std::lock_guard lock(seen.mutex);
    seen.targets.clear();
    seen.bodies.clear();
  }
  void Answer(std::string answer) {
    std::lock_guard lock(seen.mutex);
    seen.answer = std::move(answer);
  }
  std::vector<std::string> Targets() {
    std::lock_guard lock(seen.mutex);
    return seen.targets;
  }
  std::vector<std::string> Bodies() {
    std::lock_guard lock(seen.mutex);
    return seen.bodies;
  }
  size_t Count() {
    std::lock_guard lock(seen.mutex);
    return seen.targets.size();
  }
  // The plain query of the last request; "" when none was sent.
  std::string LastQuery() {
    std::lock_guard lock(seen.mutex);
    return seen.targets.empty() ? std::string() : PlainQuery(String::FromUtf8(seen.targets.back()), queryKey);
  }

  const ByteArray queryKey;
  RecordedRequests seen;  // made before the server that records into it
  testsupport::LoopbackServer server;
};

// Points the common server, public and development, at `url` while it
// lives, and gives both their former addresses back after.
class CommonServerAt {
 public:
  explicit CommonServerAt(const std::string& url)
      : public_(orvel::OrvelBase::COMMON_SERVER_PUBLIC.Get()), develop_(orvel::OrvelBase::COMMON_SERVER_DEVELOP.Get()) {
    orvel::OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(url);
    orvel::OrvelBase::COMMON_SERVER_DEVELOP = String::FromUtf8(url);
  }
  ~CommonServerAt() {
    orvel::OrvelBase::COMMON_SERVER_PUBLIC = public_;
    orvel::OrvelBase::COMMON_SERVER_DEVELOP = develop_;
  }
  CommonServerAt(const CommonServerAt&) = delete;
  CommonServerAt& operator=(const CommonServerAt&) = delete;

 private:
  const String public_;
  const String develop_;
};

// The four bytes of `v`, most significant first: an int of an answer or a
// body.
inline std::string Int(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// `s` after its length as an Int: one piece of a split answer, or a string
// inside one.
inline std::string Piece(const std::string& s) { return Int(static_cast<int32_t>(s.size())) + s; }

}  // namespace servicetest

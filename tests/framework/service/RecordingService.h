#pragma once
// A loopback service script that records every request it is sent, GET or
// POST, and answers each with one set text; the service request tests read
// the targets and bodies back.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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
// a test sets another).
struct RecordingLoopback {
  RecordingLoopback(const std::string& pattern, std::string firstAnswer)
      : seen(std::move(firstAnswer)), server(RecordingRoutes(seen, pattern)) {}
  RecordedRequests seen;  // made before the server that records into it
  testsupport::LoopbackServer server;
};

}  // namespace servicetest

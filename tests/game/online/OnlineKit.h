#pragma once
// The game's service hub against a loopback service: a server that answers
// every script under the product folder with the answer set for it (default
// "OK\n") and records each request's script, plain query and body, and a hub
// already logged in whose host is that server. Saves are counted, not
// written.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"

namespace onlinekit {

using orvel::ByteArray;
using orvel::String;

struct Request {
  std::string script;  // path below the product's cgi folder
  std::string query;   // the plain query
  std::string body;
};

class ServiceLog {
 public:
  void Answer(const std::string& script, const std::string& answer) {
    std::lock_guard lock(mutex_);
    answers_[script] = answer;
  }
  // The answer of a script for requests naming that "tbname" (game-data
  // tables share one script) or that "mode"; it goes before the script's
  // own answer.
  void AnswerTable(const std::string& script, const std::string& table, const std::string& answer) {
    std::lock_guard lock(mutex_);
    answers_[script + "?tbname=" + table] = answer;
  }
  std::vector<Request> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    answers_.clear();
  }
  std::string Handle(const std::string& script, const std::string& target, const std::string& body);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::vector<Request> requests_;
};

inline const ByteArray& QueryKey() {
  static const ByteArray key = {0x21, 0x43, 0x65};
  return key;
}

inline std::string ServiceLog::Handle(const std::string& script, const std::string& target, const std::string& body) {
  std::lock_guard lock(mutex_);
  requests_.push_back({script, servicekit::PlainQuery(String::FromUtf8(target), QueryKey()), body});
  auto it = answers_.find(script + "?tbname=" + servicekit::PlainValue(requests_.back().query, "tbname"));
  if (it != answers_.end()) return it->second;
  it = answers_.find(script + "?mode=" + servicekit::PlainValue(requests_.back().query, "mode"));
  if (it != answers_.end()) return it->second;
  it = answers_.find(script);
  return it == answers_.end() ? std::string("OK\n") : it->second;
}

inline ServiceLog& Log() {
  static ServiceLog log;
  return log;
}

inline testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Log().Handle(req.matches[1], req.target, req.body), "application/octet-stream");
    };
    s.Get(R"(/android/gm\d+/cgi/(.+\.php))", handle);
    s.Post(R"(/android/gm\d+/cgi/(.+\.php))", handle);
  });
  return server;
}

// The hub, logged in with user id "u1" and friend id "1234567".
class LoopbackHub : public game::OrvelService {
 public:
  explicit LoopbackHub(const std::string& host) {
    host_ = String::FromUtf8(host);
    appliVersion_ = 211;
    userId_ = String(u"u1");
    friendId_ = String(u"1234567");
    login_ = true;
  }
  void Save() override { ++saves; }
  void SaveAll() override { ++saveAlls; }
  int saves = 0;
  int saveAlls = 0;
};

// The settings, the server's log and the hub for one test; everything is
// put back when it ends.
class OnlineScope {
 public:
  OnlineScope() {
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::OrvelBase::PACKAGE_NAME = u"com.example.game";
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::Config::PID = 25;
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    orvel::Config::POST_MARK = false;
    Log().Clear();
    game::MyFriend::ResetForTest();
    hub = std::make_shared<LoopbackHub>(Server().Url("/"));
    orvel::OrvelBase::SetInstance(hub);
    game::OrvelService::InstallForTest(hub);
  }
  ~OnlineScope() {
    game::OrvelService::InstallForTest(nullptr);
    orvel::OrvelBase::SetInstance(nullptr);
    game::MyFriend::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::ScrambleSettings::ResetForTest();
    orvel::OrvelBase::PACKAGE_NAME = u"";
    orvel::ClockTime::ResetForTest();
    Log().Clear();
  }
  OnlineScope(const OnlineScope&) = delete;
  OnlineScope& operator=(const OnlineScope&) = delete;

  testsupport::ConfigSnapshot config;
  std::shared_ptr<LoopbackHub> hub;
};

inline std::vector<Request> Requests() { return Log().Requests(); }
inline void Answer(const std::string& script, const std::string& answer) { Log().Answer(script, answer); }
inline void AnswerTable(const std::string& script, const std::string& table, const std::string& answer) {
  Log().AnswerTable(script, table, answer);
}
inline void AnswerMode(const std::string& script, const std::string& mode, const std::string& answer) {
  Log().Answer(script + "?mode=" + mode, answer);
}

// The pieces of a "gamedata.php" answer: rows of (friend id, number 0) with
// named text values.
inline std::string Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
inline std::string Sized(const std::string& s) { return Int32(static_cast<int32_t>(s.size())) + s; }
inline std::string GameDataRow(int32_t friendId, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string row = Int32(900) + Int32(friendId) + Int32(0) + Int32(static_cast<int32_t>(values.size()));
  for (const auto& [name, value] : values) row += Sized(name) + Sized(value);
  return Sized(row);
}

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override { scope_ = std::make_unique<OnlineScope>(); }
  void TearDown() override { scope_.reset(); }
  LoopbackHub& Hub() { return *scope_->hub; }

  std::unique_ptr<OnlineScope> scope_;
};

}  // namespace onlinekit

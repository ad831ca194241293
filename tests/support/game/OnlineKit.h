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

#include "engine/sys/Exception.h"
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

namespace gametest {

struct Request {
  std::string script;  // path below the product's cgi folder
  std::string query;   // the plain query
  std::string body;
};

class ServiceLog {
 public:
  void Answer(const std::string& script, const std::string& answer);
  // The answer of a script for requests naming that "tbname" (game-data
  // tables share one script) or that "mode"; it goes before the script's
  // own answer.
  void AnswerTable(const std::string& script, const std::string& table, const std::string& answer);
  std::vector<Request> Requests();
  void Clear();
  std::string Handle(const std::string& script, const std::string& target, const std::string& body);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::vector<Request> requests_;
};

const orvel::ByteArray& QueryKey();

ServiceLog& Log();

testsupport::LoopbackServer& Server();

// The hub, logged in with user id "u1" and friend id "1234567". With
// `failSave` set, Save counts and then fails as a record that cannot be
// written.
class LoopbackHub : public game::OrvelService {
 public:
  explicit LoopbackHub(const std::string& host);
  void Save() override {
    ++saves;
    if (failSave) throw sys::InvalidOperationException(u"the system save cannot be written");
  }
  void SaveAll() override { ++saveAlls; }
  int saves = 0;
  int saveAlls = 0;
  bool failSave = false;
};

// The settings, the server's log and the hub for one test; everything is
// put back when it ends.
class OnlineScope {
 public:
  OnlineScope();
  ~OnlineScope();
  OnlineScope(const OnlineScope&) = delete;
  OnlineScope& operator=(const OnlineScope&) = delete;

  testsupport::ConfigSnapshot config;
  std::shared_ptr<LoopbackHub> hub;
};

std::vector<Request> Requests();
void Answer(const std::string& script, const std::string& answer);
void AnswerTable(const std::string& script, const std::string& table, const std::string& answer);
void AnswerMode(const std::string& script, const std::string& mode, const std::string& answer);

// The pieces of a "gamedata.php" answer: rows of (friend id, number 0) with
// named text values.
std::string Int32(int32_t v);
std::string Sized(const std::string& s);
std::string GameDataRow(int32_t friendId, const std::vector<std::pair<std::string, std::string>>& values);

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  LoopbackHub& Hub() { return *scope_->hub; }

  std::unique_ptr<OnlineScope> scope_;
};

}  // namespace gametest

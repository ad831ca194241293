/*
 * Runs a loopback server whose handler passes each matching request to one shared log, which
 * records it and picks the reply. Tests fill that log through the free functions, while
 * OnlineScope points the service singletons at a hub on that server and detaches them at its end.
 * Answers must be set after the scope is built, since its constructor clears the log. Log and
 * server are function statics, so they carry over from one scope to the next.
 */
#include "tests/support/game/OnlineKit.h"

#include "framework/platform/OrvelPlugin.h"

namespace gametest {

void ServiceLog::Answer(const std::string& script, const std::string& answer) {
  // The server runs its handler on its own threads, so every access to the answers and requests
  // holds the mutex.
  std::lock_guard lock(mutex_);
  answers_[script] = answer;
}

void ServiceLog::AnswerTable(const std::string& script, const std::string& table, const std::string& answer) {
  std::lock_guard lock(mutex_);
  answers_[script + "?tbname=" + table] = answer;
}

std::vector<Request> ServiceLog::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ServiceLog::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  answers_.clear();
}

const orvel::ByteArray& QueryKey() {
  static const orvel::ByteArray key = {0x21, 0x43, 0x65};
  return key;
}

// The request is recorded before the lookup, so one without a set answer is logged too. The
// narrowest key wins: for "gamedata.php" with tbname=a and mode=b the order is
// "gamedata.php?tbname=a", "gamedata.php?mode=b", "gamedata.php", then the default.
std::string ServiceLog::Handle(const std::string& script, const std::string& target, const std::string& body) {
  std::lock_guard lock(mutex_);
  requests_.push_back({script, servicetest::PlainQuery(orvel::String::FromUtf8(target), QueryKey()), body});
  auto it = answers_.find(script + "?tbname=" + servicetest::PlainValue(requests_.back().query, "tbname"));
  if (it != answers_.end()) return it->second;
  it = answers_.find(script + "?mode=" + servicetest::PlainValue(requests_.back().query, "mode"));
  if (it != answers_.end()) return it->second;
  it = answers_.find(script);
  return it == answers_.end() ? std::string("OK\n") : it->second;
}

ServiceLog& Log() {
  static ServiceLog log;
  return log;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Log().Handle(req.matches[1], req.target, req.body), "application/octet-stream");
    };
    // The captured group becomes the script key: /android/gm25/cgi/gamedata.php gives
    // "gamedata.php".
    s.Get(R"(/android/gm\d+/cgi/(.+\.php))", handle);
    s.Post(R"(/android/gm\d+/cgi/(.+\.php))", handle);
  });
  return server;
}

LoopbackHub::LoopbackHub(const std::string& host) {
  host_ = orvel::String::FromUtf8(host);
  appliVersion_ = 211;
  userId_ = orvel::String(u"u1");
  friendId_ = orvel::String(u"1234567");
  login_ = true;
}

OnlineScope::OnlineScope() {
  orvel::ClockTime::ResetForTest();
  orvel::Http::ResetForTest();
  // Handle reads the logged queries with this same key, so the two must agree.
  orvel::ScrambleSettings::SetQueryKey(QueryKey());
  orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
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

// The singletons let go of the hub here; the members hub and then config are destroyed after this
// body.
OnlineScope::~OnlineScope() {
  game::OrvelService::InstallForTest(nullptr);
  orvel::OrvelBase::SetInstance(nullptr);
  game::MyFriend::ResetForTest();
  orvel::OrvelBase::SetOfflineMode(false);
  orvel::ScrambleSettings::ResetForTest();
  orvel::OrvelPlugin::SetPackageNameForTest(orvel::String());
  orvel::ClockTime::ResetForTest();
  Log().Clear();
}

std::vector<Request> Requests() { return Log().Requests(); }

void Answer(const std::string& script, const std::string& answer) { Log().Answer(script, answer); }

void AnswerTable(const std::string& script, const std::string& table, const std::string& answer) {
  Log().AnswerTable(script, table, answer);
}

void AnswerMode(const std::string& script, const std::string& mode, const std::string& answer) {
  Log().Answer(script + "?mode=" + mode, answer);
}

// Highest byte first: 900 gives 00 00 03 84. Shifting the unsigned copy makes -1 four FF bytes.
std::string Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// The length counts bytes, not characters.
std::string Sized(const std::string& s) { return Int32(static_cast<int32_t>(s.size())) + s; }

// The outer length leaves itself out: one pair ("a", "bc") makes 16 + 5 + 6 = 27, so the row takes
// 31 bytes.
std::string GameDataRow(int32_t friendId, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string row = Int32(900) + Int32(friendId) + Int32(0) + Int32(static_cast<int32_t>(values.size()));
  for (const auto& [name, value] : values) row += Sized(name) + Sized(value);
  return Sized(row);
}

void OnlineTest::SetUp() { scope_ = std::make_unique<OnlineScope>(); }

void OnlineTest::TearDown() { scope_.reset(); }

}  // namespace gametest

// "batch.php" of the stand-in: each request of a batch answered by the
// server's own router with its digests checked again, other hosts and
// nested batches refused, malformed batches refused whole; and the
// framework's client through three launches with batching around its
// start, the third one's login answered from the batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;
using standintest::ClientUrl;
using standintest::Reply;
using standintest::Send;

void PutInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

struct Entry {
  std::optional<std::string> url;  // null: written as -1
  std::optional<std::string> body;
};

std::string BatchBody(const std::vector<Entry>& entries) {
  std::string out;
  PutInt(out, static_cast<int32_t>(entries.size()));
  for (const Entry& e : entries) {
    PutInt(out, e.url ? static_cast<int32_t>(e.url->size()) : -1);
    if (e.url) out += *e.url;
    PutInt(out, e.body ? static_cast<int32_t>(e.body->size()) : -1);
    if (e.body) out += *e.body;
  }
  return out;
}

// The pieces of an "OK" payload; null when they do not fit it.
std::optional<std::vector<Reply>> PiecesOf(const std::string& payload) {
  std::vector<Reply> pieces;
  size_t at = 0;
  while (at < payload.size()) {
    if (payload.size() - at < 4) return std::nullopt;
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<uint8_t>(payload[at + i]);
    at += 4;
    if (payload.size() - at < n) return std::nullopt;
    const std::string body = payload.substr(at, n);
    at += n;
    Reply r;
    r.status = body.substr(0, 2);
    const std::string rest = body.size() > 3 ? body.substr(3) : std::string();
    if (r.status == "OK") {
      r.payload = rest;
    } else {
      r.code = std::stoi(rest.substr(0, rest.find('\n')));
    }
    pieces.push_back(r);
  }
  return pieces;
}

class BatchScriptTest : public standintest::StandinFixture<> {
 protected:
  BatchScriptTest() {
    Start("batch", ServiceScripts(), [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    host_ = server_->Address();
  }
  Reply SendBatch(const std::string& body) { return Send(ClientUrl(host_, "", "batch.php", &body), &body); }
  std::string UserId() {
    const Reply r = Send(ClientUrl(host_, "", "login.php"));
    return standintest::Lines(r.payload).at(2);
  }
  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  void ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
  }
  int64_t LogLines(const std::string& start) {
    const std::vector<std::string> lines = Log();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  }

  std::string host_;
  std::mutex logMutex_;
  std::vector<std::string> log_;  // guarded by logMutex_
};

TEST_F(BatchScriptTest, EachRequestIsAnsweredAsAloneWithItsDigestsCheckedAgain) {
  const std::string user = UserId();
  const std::string body = "abc";
  const std::string other = "abd";
  const std::string foreign = "https://elsewhere.example:" + std::to_string(server_->Port()) + "/";
  const std::string lookalike = "https://127.0.0.1:" + std::to_string(server_->Port()) + ".example/";
  struct Case {
    const char* what;
    Entry entry;
    std::string status;
    int32_t code;
  } cases[] = {
      {"a request of anyone", {ClientUrl(host_, "", "time.php"), std::nullopt}, "OK", 0},
      {"a request of a known user", {ClientUrl(host_, user, "counter.php?values=boot%2B1"), std::nullopt}, "OK", 0},
      {"a body with its digest", {ClientUrl(host_, "", "time.php", &body), body}, "OK", 0},
      {"a changed query digest",
       {standintest::ChangeDigit(ClientUrl(host_, "", "time.php"), "_2"), std::nullopt}, "NG", code::kCheckSum},
      {"a body that is not the one digested", {ClientUrl(host_, "", "time.php", &other), body}, "NG",
       code::kCheckSum},
      {"a body without its digest", {ClientUrl(host_, "", "time.php"), body}, "NG", code::kCheckSum},
      {"an unknown user", {ClientUrl(host_, "12345", "counter.php?values=boot%2B1"), std::nullopt}, "NG",
       code::kNg},
      {"another host", {ClientUrl(foreign, "", "time.php"), std::nullopt}, "NG", code::kParamNg},
      {"a host that only begins like ours", {ClientUrl(lookalike, "", "time.php"), std::nullopt}, "NG",
       code::kParamNg},
      {"plain HTTP", {"http" + ClientUrl(host_, "", "time.php").substr(5), std::nullopt}, "NG", code::kParamNg},
      {"a batch inside the batch", {ClientUrl(host_, "", "batch.php", &body), body}, "NG", code::kParamNg},
      {"no address", {std::nullopt, std::nullopt}, "NG", code::kParamNg},
  };
  std::vector<Entry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  const Reply r = SendBatch(BatchBody(entries));
  ASSERT_EQ(r.status, "OK") << r.payload;
  const std::optional<std::vector<Reply>> pieces = PiecesOf(r.payload);
  ASSERT_TRUE(pieces.has_value());
  ASSERT_EQ(pieces->size(), std::size(cases));
  for (size_t i = 0; i < pieces->size(); ++i) {
    EXPECT_EQ((*pieces)[i].status, cases[i].status) << cases[i].what;
    EXPECT_EQ((*pieces)[i].code, cases[i].code) << cases[i].what;
  }
  EXPECT_FALSE((*pieces)[0].payload.empty()) << "the time as time.php answers it";
  for (const std::string& line : Log()) {
    EXPECT_EQ(line.find(user), std::string::npos) << "the log names no user: " << line;
  }
  EXPECT_EQ(LogLines("POST batch entry time.php -> OK"), 2);
}

TEST_F(BatchScriptTest, AMalformedBatchIsRefusedWhole) {
  const std::string one = BatchBody({{ClientUrl(host_, "", "time.php"), std::nullopt}});
  std::string negative;
  PutInt(negative, -1);
  std::vector<Entry> many(static_cast<size_t>(kBatchRequestsMost) + 1,
                          Entry{ClientUrl(host_, "", "time.php"), std::nullopt});
  std::string shortUrl;
  PutInt(shortUrl, 1);
  PutInt(shortUrl, 1000);
  shortUrl += "https://";
  std::string badLength = one;
  badLength.replace(4, 4, std::string("\xFF\xFF\xFF\xFE", 4));
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"no count", ""},
      {"a negative count", negative},
      {"more requests than a batch holds", BatchBody(many)},
      {"an address past the end", shortUrl},
      {"a length below -1", badLength},
      {"bytes after the last request", one + "x"},
      {"a request cut short", one.substr(0, one.size() - 2)},
  };
  for (const Case& c : cases) {
    const Reply r = SendBatch(c.body);
    EXPECT_EQ(r.status, "NG") << c.what;
    EXPECT_EQ(r.code, code::kParamNg) << c.what;
  }
  EXPECT_EQ(SendBatch(one).status, "OK");
  EXPECT_EQ(SendBatch(BatchBody({})).payload, "") << "an empty batch answers no piece";
}

// A launch of the framework's client keeping its record where its saves
// put it.
class BatchLaunchClient final : public OrvelBase {
 public:
  void Save() override {
    if (IsInit()) record = Write();
  }
  void SaveAll() override {}
  ByteArray record;
};

class BatchLaunchTest : public BatchScriptTest {
 protected:
  BatchLaunchTest() {
    address_ = String::FromUtf8(host_);
    savedCommon_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    OrvelBase::COMMON_SERVER_PUBLIC = address_;
    orvel::PlayerPrefs::DeleteKey(String(OrvelBase::BATCH_CONNECTION_PREF));
  }
  ~BatchLaunchTest() override {
    OrvelBase::GetInstance().EndConnectBatching();
    OrvelBase::SetInstance(nullptr);
    OrvelBase::COMMON_SERVER_PUBLIC = savedCommon_;
    orvel::PlayerPrefs::DeleteKey(String(OrvelBase::BATCH_CONNECTION_PREF));
  }
  std::shared_ptr<BatchLaunchClient> Launch(const ByteArray& record) {
    auto client = std::make_shared<BatchLaunchClient>();
    OrvelBase::SetInstance(client);
    client->Init(211, address_, address_, record, OrvelBase::NETLEVEL_LOW);
    client->StartConnectBatching(orvel::StringArray());
    client->Start();
    client->EndConnectBatching();
    return client;
  }

  String address_;
  String savedCommon_;
};

TEST_F(BatchLaunchTest, TheThirdLaunchTakesItsLoginFromTheBatch) {
  const auto first = Launch(ByteArray());
  ASSERT_TRUE(first->IsLogin());
  EXPECT_EQ(LogLines("POST batch.php"), 0) << "a first launch sends no batch";
  EXPECT_EQ(LogLines("GET login.php -> OK"), 1);

  // The second launch records the login with its user id and the boot
  // count; the third sends both in its batch and not on their own.
  const auto second = Launch(first->record);
  ASSERT_TRUE(second->IsLogin());
  ClearLog();
  const auto third = Launch(second->record);
  ASSERT_TRUE(third->IsLogin());
  EXPECT_EQ(LogLines("POST batch.php -> OK"), 1);
  EXPECT_EQ(LogLines("POST batch entry login.php -> OK"), 1);
  EXPECT_EQ(LogLines("POST batch entry counter.php -> OK"), 1);
  EXPECT_EQ(LogLines("GET login.php"), 0) << "the login came from the batch";
  EXPECT_EQ(LogLines("GET counter.php"), 0);
  EXPECT_EQ(third->GetUserId(), first->GetUserId());
  EXPECT_EQ(third->GetFriendId(), first->GetFriendId());
  EXPECT_EQ(third->GetStartCount(), 3);
}

}  // namespace
}  // namespace standin

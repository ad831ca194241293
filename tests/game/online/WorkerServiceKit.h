#pragma once
// A loopback service for the worker bodies that talk to the game-data and
// friend scripts: every request is recorded with its plain query pieces and
// the rows its body carries, and answered by the test's handler; the hub is
// logged in as friend 4711. A game world of aircraft and pilots goes with
// it, and a screen whose run the bodies work on this thread.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {

// One game-data row a request carried: its owner and its entries (a
// column to read has an empty value).
struct SentRow {
  int32_t friendId = 0;
  int32_t number = 0;
  std::map<std::string, std::string> entries;
};

struct SentRequest {
  std::string script;
  std::map<std::string, std::string> query;
  // By group of the "mode" piece ("set", "upd", "get"), in order.
  std::map<std::string, std::vector<SentRow>> rows;
  bool Asks(const std::string& group, int32_t friendId) const {
    const auto it = rows.find(group);
    if (it == rows.end()) return false;
    for (const auto& r : it->second) {
      if (r.friendId == friendId) return true;
    }
    return false;
  }
};

using ServiceHandler = std::function<std::string(const SentRequest&)>;

class WorkerService : public AircraftWorld {
 protected:
  static const orvel::ByteArray& Key() {
    static const orvel::ByteArray key = {0x17, 0x2B, 0x4D};
    return key;
  }
  struct Shared {
    std::mutex mutex;
    std::vector<SentRequest> seen;
    ServiceHandler handler;
  };
  static Shared& State() {
    static Shared shared;
    return shared;
  }
  static testsupport::LoopbackServer& Server() {
    static testsupport::LoopbackServer server([](httplib::Server& s) {
      auto handle = [](const httplib::Request& req, httplib::Response& res) {
        SentRequest sent;
        sent.script = req.matches[1];
        const std::string plain = servicetest::PlainQuery(orvel::String::FromUtf8(req.target), Key());
        for (const auto& [name, value] : servicetest::PlainPieces(plain)) sent.query[name] = value;
        if (sent.script == "gamedata.php") sent.rows = Rows(sent.query["mode"], req.body);
        std::lock_guard lock(State().mutex);
        State().seen.push_back(sent);
        res.set_content(State().handler ? State().handler(sent) : std::string("OK\n"), "application/octet-stream");
      };
      s.Get(R"(/android/gm\d+/cgi/(.+\.php))", handle);
      s.Post(R"(/android/gm\d+/cgi/(.+\.php))", handle);
    });
    return server;
  }
  static std::map<std::string, std::vector<SentRow>> Rows(const std::string& mode, const std::string& body) {
    std::map<std::string, std::vector<SentRow>> rows;
    if (body.empty()) return rows;
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(
        orvel::ByteArray::From(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    size_t from = 0;
    while (from <= mode.size()) {
      const size_t end = std::min(mode.find(',', from), mode.size());
      auto& group = rows[mode.substr(from, end - from)];
      for (int32_t n = orvel::StreamUtil::ReadInt(in); n > 0; --n) {
        SentRow row;
        orvel::StreamUtil::ReadInt(in);
        row.friendId = orvel::StreamUtil::ReadInt(in);
        row.number = orvel::StreamUtil::ReadInt(in);
        for (int32_t c = orvel::StreamUtil::ReadInt(in); c > 0; --c) {
          const std::string name = orvel::StreamUtil::ReadString(in).ToUtf8();
          const orvel::ByteArray value = orvel::StreamUtil::Read(in, true);
          row.entries[name] = value.IsNull() ? std::string() : testsupport::TextOf(value);
        }
        group.push_back(std::move(row));
      }
      from = end + 1;
    }
    return rows;
  }

  void SetUp() override {
    AircraftWorld::SetUp();
    servicetest::BeginLoopbackClient(Key());
    game::MyFriend::ResetForTest();
    hub_ = std::make_shared<servicetest::LoggedInClient<game::OrvelService>>(Server().Url("/"), u"4711");
    game::OrvelService::InstallForTest(hub_);
    orvel::OrvelBase::SetInstance(hub_);
    Handle(nullptr);
    std::lock_guard lock(State().mutex);
    State().seen.clear();
    Int(game::AppData::SAVEI_SAVEDATA_VERSION) = 16;
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
    model_ = AddModel(1);
  }
  void TearDown() override {
    Handle(nullptr);
    game::OrvelService::InstallForTest(nullptr);
    game::MyFriend::ResetForTest();
    servicetest::EndLoopbackClient();
    AircraftWorld::TearDown();
  }
  static void Handle(ServiceHandler handler) {
    std::lock_guard lock(State().mutex);
    State().handler = std::move(handler);
  }
  static std::vector<SentRequest> Seen() {
    std::lock_guard lock(State().mutex);
    return State().seen;
  }
  // The requests to one script.
  static std::vector<SentRequest> Seen(const std::string& script) {
    std::vector<SentRequest> out;
    for (auto& r : Seen()) {
      if (r.script == script) out.push_back(r);
    }
    return out;
  }

  // --- answers ---
  static std::string Be32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
  }
  static std::string Sized(const std::string& s) { return Be32(static_cast<int32_t>(s.size())) + s; }
  // A row of a search answer: owner, then the values in the order asked.
  static std::string Found(int32_t friendId, const std::vector<std::string>& values) {
    std::string row = Be32(friendId) + Be32(0);
    for (const auto& v : values) row += Sized(v);
    return Sized(row);
  }
  // A row of a fetch answer with named values; data columns ("d0") are
  // given as sent, behind the flag of an unpacked value.
  static std::string Fetched(int32_t friendId, const std::vector<std::pair<std::string, std::string>>& values,
                             int32_t number = 0) {
    std::string row = Be32(900) + Be32(friendId) + Be32(number) + Be32(static_cast<int32_t>(values.size()));
    for (const auto& [name, value] : values) {
      const bool data = name.size() > 1 && name[0] == 'd' && name[1] >= '0' && name[1] <= '9';
      row += Sized(name) + Sized(data ? std::string(1, '\0') + value : value);
    }
    return Sized(row);
  }

  // --- pilots ---
  std::shared_ptr<game::Character> Pilot(const char16_t* name, int32_t level) {
    auto c = std::make_shared<game::Character>(-1);
    c->name_ = orvel::String(name);
    c->job_ = 0;
    c->level_ = level;
    c->plane_ = std::make_shared<game::Airplane>(model_);
    return c;
  }
  // Pilots in the team layout of the "d0" columns.
  static std::string TeamData(const std::vector<std::shared_ptr<game::Character>>& pilots) {
    return testsupport::TextOf(
        Bytes([&](const orvel::OutputStreamPtr& os) { game::ArenaTeam::SerializeTeamData(os, pilots); }));
  }

  std::shared_ptr<servicetest::LoggedInClient<game::OrvelService>> hub_;
  std::shared_ptr<game::AirplaneData> model_;
  testsupport::ConfigSnapshot config_;
};

}  // namespace gametest

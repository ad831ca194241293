// The pilot-exchange bodies of the screens' worker against a loopback
// service that keeps other players' exchange records: the guest search's
// window, scores and choice, the recruitment's budget classes and entries,
// the hire's and the rating's expressions and the rating's wait, and the
// records and friend counts of a departure.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "game/online/MenuWorkerExchange.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::SubForm;
using orvel::ByteArray;
using orvel::String;
using Columns = std::map<std::string, std::string>;
using Key = std::pair<int32_t, int32_t>;
using FormPtr = std::shared_ptr<SubForm>;

// The same id as the login name given to the hub in SetUp, so records under it count as the
// player's own.
constexpr int32_t kMe = 1234567;
constexpr int32_t kArea = 7;
constexpr int32_t kFighter = 1;
constexpr int32_t kAttacker = 2;
// A model of neither kind (a transport).
constexpr int32_t kOther = 3;

// Four bytes, highest first, as the service's format has them: 258 becomes 00 00 01 02. The shift
// works on the unsigned value, so -1 gives four FF bytes, which Handle uses as the length of a
// column without a value.
std::string Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
// A length in bytes followed by the bytes, so "JP" becomes 00 00 00 02 and the two letters.
// Nesting it wraps a whole row as one sized block.
std::string Sized(const std::string& s) { return Int32(static_cast<int32_t>(s.size())) + s; }

// Cuts at each separator and drops the spaces in front of a piece: "set, get" gives "set" and
// "get". An empty text gives one empty piece, and a separator at the end gives an empty last one.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t end = std::min(text.find(at, from), text.size());
    std::string piece = text.substr(from, end - from);
    piece.erase(0, piece.find_first_not_of(' '));
    out.push_back(piece);
    from = end + 1;
  }
  return out;
}

// One row of a game-data request as the client sent it: its group ("set",
// "upd" or "get"), key, the values it stores (data columns unpacked, texts
// unquoted) and the columns it asks for.
struct SentRow {
  std::string group;
  int32_t friendId = 0;
  int32_t number = 0;
  Columns values;
  std::vector<std::string> asked;
};

// One logged request. The rows stay empty for searches and for scripts other than the game-data
// one.
struct Sent {
  std::string script;
  std::string query;  // the plain query
  std::vector<SentRow> rows;
  std::string Value(const std::string& key) const { return servicetest::PlainValue(query, key); }
};

// Reads the body in the order the client wrote it: one block for each group named in the mode, so
// "set,get" holds two blocks, each with its row count, then the rows with their key and entries.
// Every field has to be read, even unused ones, because nothing else marks where the next begins.
// An empty body gives no rows.
std::vector<SentRow> DecodeRows(const std::string& mode, const std::string& body) {
  std::vector<SentRow> rows;
  if (body.empty()) return rows;
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(testsupport::BytesOf(body));
  for (const std::string& group : Split(mode, ',')) {
    const int32_t count = orvel::StreamUtil::ReadInt(in);
    for (int32_t r = 0; r < count; ++r) {
      SentRow row;
      row.group = group;
      orvel::StreamUtil::ReadInt(in);  // the user id
      row.friendId = orvel::StreamUtil::ReadInt(in);
      row.number = orvel::StreamUtil::ReadInt(in);
      const int32_t entries = orvel::StreamUtil::ReadInt(in);
      for (int32_t e = 0; e < entries; ++e) {
        const String name = orvel::StreamUtil::ReadString(in);
        const int32_t length = orvel::StreamUtil::ReadInt(in);
        // A negative length means that the column is asked for and no value follows, so reading on
        // here would take bytes of the next entry.
        if (length < 0) {
          row.asked.push_back(name.ToUtf8());
          continue;
        }
        const ByteArray value = orvel::StreamUtil::Read(in, length);
        std::string text = testsupport::TextOf(orvel::OrvelBase::FromDBValue(u"t_gamedata", name, value));
        // Text columns arrive in quotes with inner quotes doubled. The loop leaves out the first
        // and last character and skips the second of each doubled quote: 'it''s' has seven
        // characters and gives it's. Other columns, such as the expressions of a hire, are kept as
        // they are.
        if (orvel::OrvelBase::GetColumnType(u"t_gamedata", name) == 1 && text.size() >= 2) {
          std::string plain;
          for (size_t i = 1; i + 1 < text.size(); ++i) {
            plain += text[i];
            if (text[i] == '\'') ++i;
          }
          text = plain;
        }
        row.values[name.ToUtf8()] = text;
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The service's side: other players' records by (friend id, number) with
// their values as the service sends them, the records a search finds (in
// that order), the friend list and the friend count. Writes change nothing.
class ExchangeService {
 public:
  // Answers one request, on a thread of the server, while tests fill and read the same state,
  // hence the lock. The request is logged before the answer is made, so by the time a client has
  // its answer, Count() and SentTo() already include it.
  std::string Handle(const std::string& script, const std::string& target, const std::string& body) {
    std::lock_guard lock(mutex_);
    Sent sent{script, servicetest::PlainQuery(String::FromUtf8(target), kQueryKey()), {}};
    const std::string mode = sent.Value("mode");
    if (script == "gamedata.php" && mode != "search") sent.rows = DecodeRows(mode, body);
    sent_.push_back(sent);
    if (script == "friend/friend_get.php") return "OK\n" + friends_;
    if (script == "friend/friend_num.php") return "OK\n" + std::to_string(friendCount_);
    if (script != "gamedata.php") return "OK\n";
    std::string answer = "OK\n";
    // A found row holds its key and then the columns in the order they were asked for. They carry
    // no names, so a missing one must keep its place and is sent with length -1.
    if (mode == "search") {
      const std::vector<std::string> get = Split(sent.Value("get"), ',');
      for (const auto& [key, row] : found_) {
        std::string piece = Int32(key.first) + Int32(key.second);
        for (const std::string& column : get) {
          const auto at = row.find(column);
          piece += at == row.end() ? Int32(-1) : Sized(at->second);
        }
        answer += Sized(piece);
      }
      return answer;
    }
    // A fetched record names its columns, so missing ones are simply left out. Rows that are
    // written and rows without a stored record add nothing to the answer; that is how a test plays
    // a record that does not exist.
    for (const SentRow& row : sent.rows) {
      const auto stored = records_.find({row.friendId, row.number});
      if (row.group != "get" || stored == records_.end()) continue;
      std::string piece;
      // Counts the columns really present, since the number is sent ahead of them and tells the
      // reader how many to take.
      int32_t n = 0;
      for (const std::string& column : row.asked) {
        const auto at = stored->second.find(column);
        if (at == stored->second.end()) continue;
        piece += Sized(column) + Sized(at->second);
        ++n;
      }
      answer += Sized(Int32(900) + Int32(row.friendId) + Int32(row.number) + Int32(n) + piece);
    }
    return answer;
  }

  // The service is one object for the whole test program, so each test, and most loops over cases,
  // start from here. It forgets requests and data alike; records and friends have to be put again
  // afterwards.
  void Reset() {
    std::lock_guard lock(mutex_);
    sent_.clear();
    records_.clear();
    found_.clear();
    friends_.clear();
    friendCount_ = 0;
  }
  // Adds columns to the record and replaces those of the same name, but keeps the rest. PutGuests
  // relies on this when it stores the searched columns and the upload in two calls.
  void Put(const Key& key, const Columns& values) {
    std::lock_guard lock(mutex_);
    for (const auto& [name, value] : values) records_[key][name] = value;
  }
  // The search finds these records as they are now.
  void Find(const std::vector<Key>& keys) {
    std::lock_guard lock(mutex_);
    found_.clear();
    for (const Key& key : keys) found_.emplace_back(key, records_[key]);
  }
  void Forget(const Key& key) {
    std::lock_guard lock(mutex_);
    records_.erase(key);
  }
  void SetFriends(const std::string& answer) {
    std::lock_guard lock(mutex_);
    friends_ = answer;
  }
  void SetFriendCount(int32_t n) {
    std::lock_guard lock(mutex_);
    friendCount_ = n;
  }
  // Returns copies, so a test can go through them without holding the lock.
  std::vector<Sent> SentTo(const std::string& script) {
    std::lock_guard lock(mutex_);
    std::vector<Sent> out;
    for (const Sent& s : sent_) {
      if (s.script == script) out.push_back(s);
    }
    return out;
  }
  size_t Count() {
    std::lock_guard lock(mutex_);
    return sent_.size();
  }
  // The fixture starts the client with this same key, and Handle needs it to get the plain query
  // back.
  static const ByteArray& kQueryKey() {
    static const ByteArray key = {0x51, 0x3A, 0x77};
    return key;
  }

 private:
  std::mutex mutex_;
  std::vector<Sent> sent_;
  std::map<Key, Columns> records_;
  std::vector<std::pair<Key, Columns>> found_;
  std::string friends_;
  int32_t friendCount_ = 0;
};

// Created on first use and kept to the end of the program. The fixture touches it before Server(),
// so it is destroyed after the server whose handlers use it.
ExchangeService& Service() {
  static ExchangeService service;
  return service;
}

// One server for all tests of this file. Both verbs lead to the same handler, and the pattern's
// group is the script's path: /android/gm1/cgi/friend/friend_num.php is handled as
// friend/friend_num.php.
testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Service().Handle(req.matches[1], req.target, req.body), "application/octet-stream");
    };
    s.Get(R"(/android/gm\d+/cgi/(.+\.php))", handle);
    s.Post(R"(/android/gm\d+/cgi/(.+\.php))", handle);
  });
  return server;
}

// Time stands still while requests run (none times out), and moves with the
// sleeps once the service has had `movesAfter` requests.
class ExchangeClock final : public testsupport::HeldClock {
 public:
  using HeldClock::HeldClock;
  // Does not really sleep: it may move the held time on by the requested span, and it yields so
  // that a loop waiting for another thread does not keep the processor from it.
  void SleepMillis(int32_t millis) override {
    if (Service().Count() >= movesAfter.load()) Advance(millis);
    std::this_thread::yield();
  }
  // The default is never reached, so time stays put unless a test lowers it. It is atomic because
  // the test sets it while a worker may be sleeping on this clock.
  std::atomic<size_t> movesAfter{std::numeric_limits<size_t>::max()};
};

using Hub = servicetest::LoggedInClient<game::OrvelService>;

// Pilots are uploaded in this game's layouts: one job, a fighter, an
// attacker and a transport model. The leader (id 8) stands in a table of 40
// pilots; the player is friend kMe of the loopback service.
class MenuWorkerExchange : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    UseUploadLayouts();
    App().jobData_[0]->mercenaryType_ = game::IntArray{0, 1, 0};
    // Two models that the guest scores tell apart, and a third that is neither fighter nor
    // attacker and so passes both of their tests.
    AddModel(kFighter, [](game::AirplaneData& m) { m.type_ = game::AirplaneData::TYPE_FIGHTER; });
    AddModel(kAttacker, [](game::AirplaneData& m) { m.type_ = game::AirplaneData::TYPE_ATTACKER; });
    AddModel(kOther, [](game::AirplaneData& m) { m.type_ = 3; });
    // Has to hold the ids the tests place in it: non-player pilots from 10 on, a hired pilot at 12
    // and pupils from 20 on.
    App().characters_ = sys::Array<std::shared_ptr<Character>>(40);
    leader_ = std::make_shared<Character>(AppData::CHARA_LEADER);
    leader_->type_ = Character::TYPE_PC;
    leader_->state_ = Character::STATE_MEMBER;
    leader_->job_ = 0;
    App().characters_[AppData::CHARA_LEADER] = leader_;
    App().members_.push_back(leader_);

    servicetest::BeginLoopbackClient(ExchangeService::kQueryKey());
    Service().Reset();
    game::MyFriend::ResetForTest();
    // The hub is installed under both the base service and the game's own, so whichever one a body
    // asks, the request goes to the loopback server.
    hub_ = std::make_shared<Hub>(Server().Url("/"), u"1234567");
    orvel::OrvelBase::SetInstance(hub_);
    game::OrvelService::InstallForTest(hub_);
    game::MyFriend::GetInstance().SetFriendName(u"Ace");
    // Connects the screens' thread modes with the real exchange bodies that Run starts. TearDown
    // takes them out again so that other tests do not inherit them.
    game::InstallExchangeBodies();
  }
  void TearDown() override {
    SubForm::ResetThreadBodiesForTest();
    game::OrvelService::InstallForTest(nullptr);
    servicetest::EndLoopbackClient();
    game::MyFriend::ResetForTest();
    Service().Reset();
    AircraftWorld::TearDown();
  }

  // The friends of the friend service, by id.
  void Friends(const std::vector<int32_t>& ids) {
    std::string answer;
    for (const int32_t id : ids) answer += std::to_string(id) + "|F" + std::to_string(id) + "|3|5|0,";
    Service().SetFriends(answer);
    game::MyFriend::GetInstance().CgiGetFriendList();
  }
  // A pilot as another player uploads it, flying a new aircraft of a model.
  static std::shared_ptr<Character> Uploaded(const String& name, int32_t model, int32_t level = 5) {
    auto c = std::make_shared<Character>(-1);
    c->name_ = name;
    c->job_ = 0;
    c->level_ = level;
    c->plane_ = std::make_shared<game::Airplane>(AppData::GetInstance().airplaneData_[model]);
    return c;
  }
  static std::string Form(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
    return testsupport::TextOf(Bytes(write));
  }
  // The record columns of an uploaded pilot as the service sends them: its
  // forms as data (flag byte 0: not packed).
  static Columns UploadColumns(const Character& pilot, const std::string& team) {
    return {{"d0", std::string(1, '\0') + Form([&](const orvel::OutputStreamPtr& os) { pilot.SerializeUpload(os); })},
            {"d1",
             std::string(1, '\0') + Form([&](const orvel::OutputStreamPtr& os) { pilot.plane_->SerializeUpload(os); })},
            {"t_user.name", team},
            {"country", "JP"}};
  }
  // A guest candidate of the search: the searched columns and its upload.
  struct Guest {
    const char* name;
    int32_t friendId;
    int32_t number;
    int32_t model;
    int32_t field;
    int32_t bullets;
  };
  // Stores for each guest the columns the search compares and the upload that is fetched later.
  // The pilot id is the number plus 30, so number 1 is pilot 31. Find comes last because it copies
  // the records as they stand.
  void PutGuests(const std::vector<Guest>& guests) {
    std::vector<Key> found;
    for (const Guest& g : guests) {
      const Key key{g.friendId, g.number};
      Service().Put(key, {{"chara_id", std::to_string(g.number + 30)},
                          {"v0", "5"},
                          {"field", std::to_string(g.field)},
                          {"plane_id", std::to_string(g.model)},
                          {"bullets", std::to_string(g.bullets)},
                          {"fv", "5"}});
      Service().Put(key, UploadColumns(*Uploaded(String::FromUtf8(g.name), g.model), "Team"));
      found.push_back(key);
    }
    Service().Find(found);
  }
  // Non-player pilots 10 to 10 + count - 1 near level 5, free, flying the
  // fighter.
  void PutNpcs(int32_t count) {
    for (int32_t id = 10; id < 10 + count; ++id) {
      auto c = std::make_shared<Character>(id);
      c->type_ = Character::TYPE_NPC_PILOT;
      c->state_ = Character::STATE_FINDED;
      c->level_ = 5;
      c->planeModel_ = kFighter;
      App().characters_[id] = c;
    }
  }
  // The battle team's first places fly these models (-1: no aircraft), the
  // others are empty.
  void Team(const std::vector<int32_t>& models) {
    App().battleTeam_ = {};
    for (size_t slot = 0; slot < models.size(); ++slot) {
      auto pilot = std::make_shared<Character>(static_cast<int32_t>(slot));
      if (models[slot] >= 0) pilot->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[models[slot]]);
      App().battleTeam_[slot] = pilot;
    }
  }

  // Runs the mode on the screen's worker, serving the UI thread meanwhile,
  // until the worker has left its run.
  void Run(const FormPtr& form, int32_t mode) {
    form->ThreadStart(mode, nullptr);
    const auto run = form->threadFrame_.Get();
    ASSERT_TRUE(testsupport::SpinUntil([&run] { return run->Done(); }, [this] { app_.ExecuteUIMethods(); }))
        << "the worker did not end";
    ASSERT_EQ(form->thState_.load(), SubForm::THSTATE_OK) << Failure(*form);
  }
  // Gives the message of the exception the worker kept, for the failure report; empty if there was
  // none.
  static std::string Failure(const SubForm& s) {
    if (!s.thExp_) return "";
    try {
      std::rethrow_exception(s.thExp_);
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  // The guests the search offers, by name.
  static std::vector<std::string> Names(const SubForm& s) {
    std::vector<std::string> out;
    const auto answer = std::dynamic_pointer_cast<game::ConsortAnswer>(s.thResult_);
    if (!answer || answer->pilots.IsNull()) return out;
    for (const auto& p : answer->pilots) out.push_back(p->type_ == Character::TYPE_NETWORK ? p->name_.ToUtf8() : "NPC");
    return out;
  }
  FormPtr Plan() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
    form->area_ = std::make_shared<game::AreaData>();
    form->area_->id_ = kArea;
    return form;
  }
  // The rows of the game-data requests of a mode ("get", "set", "upd").
  static std::vector<SentRow> RowsOf(const std::string& mode) {
    std::vector<SentRow> out;
    for (const Sent& s : Service().SentTo("gamedata.php")) {
      if (s.Value("mode") == mode) out.insert(out.end(), s.rows.begin(), s.rows.end());
    }
    return out;
  }
  // For checks where the order of the rows does not matter. Rows of the same key fall together, so
  // a count of rows needs the vector itself.
  static std::set<Key> Keys(const std::vector<SentRow>& rows) {
    std::set<Key> keys;
    for (const SentRow& r : rows) keys.insert({r.friendId, r.number});
    return keys;
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<ExchangeClock> clock_ = std::make_shared<ExchangeClock>(1'700'000'000'000);
  // Takes the pointer made just above, so the two members must stay in this order.
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<Hub> hub_;
  std::shared_ptr<Character> leader_;
};

// --- the guests ---------------------------------------------------------------

TEST_F(MenuWorkerExchange, TheGuestSearchAsksAroundTheLeadersHelperRank) {
  // The range asked for grows with the rank and is not centred on it at the low end: rank 3 asks
  // for 1 to 8, rank 10 for 4 to 16 and rank 40 for 31 to 49.
  const struct {
    int32_t rank;
    const char* low;
    const char* high;
  } cases[] = {{3, "1", "8"}, {10, "4", "16"}, {40, "31", "49"}};
  // One more than the five places, so the offer is full even if no player is found. Resetting the
  // service does not touch them, so once is enough for all cases.
  PutNpcs(6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Service().Reset();
    leader_->level_ = c.rank;  // no technology: the helper rank is the level
    const FormPtr form = Plan();
    Run(form, SubForm::THMODE_CONSORT);
    const auto searches = Service().SentTo("gamedata.php");
    ASSERT_EQ(searches.size(), 1u) << "nobody found, nobody fetched";
    const std::string plain = searches[0].query;
    EXPECT_EQ(servicetest::OwnPieces(plain),
              (std::vector<std::pair<std::string, std::string>>{
                  {"mode", "search"},
                  {"get", "friendid,number,chara_id,v0,field,plane_id,bullets,fv"},
                  {"where", "pid=25,ban=0,is_alive=1,reg_friend=1,chara_code=3,plane_code=3"},
                  {"value", "fv," + std::to_string(c.rank)},
                  {"low", c.low},
                  {"high", c.high},
                  {"count", "30,30"},
                  {"logic", "0"}}));
    EXPECT_EQ(Names(*form), (std::vector<std::string>(5, "NPC"))) << "non-player pilots fill up to five";
  }
}

// Guests are offered by falling score, and non-player pilots take the places left over. An
// aircraft type the team lacks gives 100 and the plan's area 50, while scarce ammunition cuts the
// sum to a fifth: an attacker in the area gets 150, or 30 with one round.
TEST_F(MenuWorkerExchange, PlayersComeFirstByScoreAndTheUnarmedOwnAndHiredNeverGo) {
  PutNpcs(6);
  leader_->level_ = 5;
  Team({kFighter});  // air 1, ground 0: what is no fighter scores 100
  auto hired = std::make_shared<Character>(15);
  hired->type_ = Character::TYPE_NETWORK;
  hired->state_ = Character::STATE_MEMBER;
  // Owner, number and pilot id match the guest "Hired" below: PutGuests gives number 1 the pilot
  // id 31.
  hired->belongTeamId_ = 104;
  hired->belongNumber_ = 1;
  hired->belongCharaId_ = 31;
  App().members_.push_back(hired);
  PutGuests({
      {"AreaFighter", 102, 0, kFighter, kArea, 5},  // 50
      {"Unarmed", 103, 0, kAttacker, kArea, 0},     // 150, but no ammunition: -1
      {"Mine", kMe, 0, kAttacker, kArea, 5},        // the player's own
      {"Hired", 104, 1, kAttacker, kArea, 5},       // already a member
      {"Short", 105, 0, kAttacker, kArea, 1},       // 150 cut to a fifth: 30
      {"Attacker", 101, 0, kAttacker, 0, 5},        // 100
  });
  const FormPtr form = Plan();
  Run(form, SubForm::THMODE_CONSORT);
  // 100, 50 and 30 in that order, whatever the order of the search, then two non-player pilots to
  // make five.
  EXPECT_EQ(Names(*form), (std::vector<std::string>{"Attacker", "AreaFighter", "Short", "NPC", "NPC"}));
  const auto fetched = RowsOf("get");
  // Only the chosen are fetched. The unarmed guest, the player's own and the hired one are dropped
  // on the searched columns alone, before any upload is asked for.
  EXPECT_EQ(Keys(fetched), (std::set<Key>{{101, 0}, {102, 0}, {105, 0}}));
  for (const SentRow& row : fetched) {
    EXPECT_EQ(row.asked, (std::vector<std::string>{"d0", "d1", "country", "t_user.name", "chara_id"}));
  }
  const auto answer = std::dynamic_pointer_cast<game::ConsortAnswer>(form->thResult_);
  ASSERT_TRUE(answer);
  const Character& first = *answer->pilots[0];
  EXPECT_EQ(first.belongTeamId_, 101);
  EXPECT_EQ(first.belongNumber_, 0);
  // The guest's number 0 plus the 30 that PutGuests adds.
  EXPECT_EQ(first.belongCharaId_, 30);
  ASSERT_TRUE(first.plane_);
  EXPECT_EQ(first.plane_->modelId_, kAttacker);
  // A guest arrives with an undamaged aircraft.
  EXPECT_EQ(first.plane_->durability_, first.plane_->GetDurabilityMax(true));
  for (int32_t i = 3; i < 5; ++i) {
    ASSERT_TRUE(answer->pilots[i]->plane_) << "a non-player guest flies its own aircraft";
    EXPECT_EQ(answer->pilots[i]->plane_->modelId_, kFighter);
  }
}

// No guest is in the plan's area and no non-player pilots are put out, so the scores come from the
// aircraft alone. A guest with score 0, such as the fighter for a team of fighters, is still
// offered, unlike one without ammunition.
TEST_F(MenuWorkerExchange, WhatTheTeamFliesDecidesWhichAircraftScore) {
  const struct {
    const char* what;
    std::vector<int32_t> team;
    // The places of the guests by score; a set holds guests of equal score.
    std::vector<std::set<std::string>> order;
  } cases[] = {
      {"fighters only: what is no fighter", {kFighter, kFighter}, {{"A"}, {"F"}}},
      {"attackers only: what is no air-attack kind", {kAttacker}, {{"F"}, {"A"}}},
      {"no aircraft: both tests", {-1}, {{"O"}, {"F", "A"}, {"S"}}},
  };
  leader_->level_ = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    Team(c.team);
    std::vector<Guest> guests = {{"F", 101, 0, kFighter, 0, 5}, {"A", 102, 0, kAttacker, 0, 5}};
    // Only the case without aircraft has three places. There the transport passes both tests and
    // gets 200, the armed fighter and the attacker pass one each and get 100, and the fighter with
    // one round drops to 20.
    if (c.order.size() == 3) {
      guests.push_back({"O", 103, 0, kOther, 0, 5});  // both bonuses: 200
      guests.push_back({"S", 104, 0, kFighter, 0, 1});  // 100 cut to a fifth
    }
    PutGuests(guests);
    const FormPtr form = Plan();
    Run(form, SubForm::THMODE_CONSORT);
    const std::vector<std::string> names = Names(*form);
    // Walks through the offer place by place. Guests of equal score are compared as a set, because
    // their order among each other is not promised.
    size_t at = 0;
    for (const auto& place : c.order) {
      // Fatal, since the iterators below would run past the end of a shorter list.
      ASSERT_LE(at + place.size(), names.size());
      EXPECT_EQ(std::set<std::string>(names.begin() + static_cast<std::ptrdiff_t>(at),
                                      names.begin() + static_cast<std::ptrdiff_t>(at + place.size())),
                place)
          << "from place " << at;
      at += place.size();
    }
  }
}

TEST_F(MenuWorkerExchange, AGuestThatDoesNotReadIsLeftOutAndOthersNamesShowAsPlainText) {
  PutNpcs(6);
  leader_->level_ = 5;
  PutGuests({{"Good", 101, 0, kAttacker, kArea, 5}, {"Bad", 102, 0, kAttacker, kArea, 5},
             {"Gone", 103, 0, kAttacker, kArea, 5}});
  // Replaces the upload that PutGuests stored for 101. The opening bracket comes back in its
  // full-width form, so the name cannot start a markup tag; the closing one stays as it was.
  auto marked = Uploaded(u"<b>Ace", kAttacker);
  Service().Put({101, 0}, UploadColumns(*marked, "<co=255,0,0>Reds"));
  // The length is given because the text starts with zero bytes and would otherwise end up empty.
  // Past the flag byte only three bytes remain, too few for a pilot.
  Service().Put({102, 0}, {{"d0", std::string("\0\0\0\1", 4)}});
  // The search still finds it, but its record is no more.
  Service().Forget({103, 0});
  const FormPtr form = Plan();
  Run(form, SubForm::THMODE_CONSORT);
  const std::vector<std::string> names = Names(*form);
  // Three guests were found but one can be read; the places of the other two go to non-player
  // pilots.
  EXPECT_EQ(names, (std::vector<std::string>{"＜b>Ace", "NPC", "NPC", "NPC", "NPC"}));
  const auto answer = std::dynamic_pointer_cast<game::ConsortAnswer>(form->thResult_);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->pilots[0]->belongTeam_.ToUtf8(), "＜co=255,0,0>Reds");
}

// --- the recruitment ----------------------------------------------------------

class RecruitExchange : public MenuWorkerExchange {
 protected:
  // A live pupil of a friend at (friend id, number) of that hiring cost.
  static void Pupil(int32_t friendId, int32_t number, int32_t cost, bool alive = true) {
    auto pilot = Uploaded(String::FromUtf8("P" + std::to_string(friendId) + "-" + std::to_string(number)), kFighter);
    Columns columns = UploadColumns(*pilot, "T" + std::to_string(friendId));
    columns["number"] = std::to_string(number);
    columns["chara_id"] = std::to_string(40 + number);
    columns["mercenary_cost"] = std::to_string(cost);
    columns["is_alive"] = alive ? "1" : "0";
    Service().Put({friendId, number}, columns);
  }
  // Sets up the three things that decide the offers: the budget class goes into the request, the
  // money limits what is payable, and the team's rank decides how many offers are kept.
  FormPtr Request(int32_t budget, int64_t money, int32_t rank = 1) {
    App().save_->lngs[AppData::SAVEL_MONEY] = money;
    Int(AppData::SAVEI_RANK) = rank;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_MERCENARY_REQUIRE);
    form->list1_ = game::IntArray{SubForm::MERCENARYREQUIRE_TYPE_NONE, budget};
    form->text_ = String(u"Boss");
    return form;
  }
  // The stored entries read back as the recruit list reads them.
  static std::vector<std::shared_ptr<Character>> Entries() {
    std::vector<std::shared_ptr<Character>> out;
    for (const ByteArray& entry : AppData::GetInstance().recruitEntry_) {
      out.push_back(SubForm::Recruit::readCandidate(entry));
    }
    return out;
  }
  static std::vector<int64_t> Owners() {
    std::vector<int64_t> out;
    for (const auto& c : Entries()) out.push_back(c->belongTeamId_);
    return out;
  }
};

TEST_F(RecruitExchange, EachFriendIsAskedForThreePupilsAndNobodyWithoutFriends) {
  // Taken before the run, yet equal to the stored start afterwards, because the clock stands still
  // while the worker runs.
  const int64_t posted = AppData::GetTimeMillis();
  Run(Request(2, 10000), SubForm::THMODE_RECRUIT);
  EXPECT_TRUE(Service().SentTo("gamedata.php").empty()) << "no request without friends";
  EXPECT_TRUE(App().recruitEntry_.empty());
  // 1800000 ms are 30 minutes. The running time is set even though there is nobody to offer.
  EXPECT_EQ(App().recruitTimeMax_, 1800000) << "the request is posted all the same";
  EXPECT_EQ(App().recruitBegin_, posted);

  Friends({11, 12});
  Run(Request(2, 10000), SubForm::THMODE_RECRUIT);
  const auto asked = RowsOf("get");
  // Two friends with the numbers 0 to 2 each make six keys. None of them has a record here, which
  // does not keep the client from asking.
  EXPECT_EQ(Keys(asked), (std::set<Key>{{11, 0}, {11, 1}, {11, 2}, {12, 0}, {12, 1}, {12, 2}}));
  for (const SentRow& row : asked) {
    EXPECT_EQ(row.asked, (std::vector<std::string>{"number", "chara_id", "mercenary_cost", "is_alive"}));
  }
}

TEST_F(RecruitExchange, OffersComeInTheOrderOfTheirBudgetClass) {
  // The lower end belongs to a class and the upper end does not: for class 2, 10000 is inside and
  // 15000 already above. Inside comes first, then below, then above but payable, then beyond the
  // money, where 100001 is one more than the player has. In class 0 a cost of 500 is above for the
  // same reason, and 1001 is beyond 1000.
  const struct {
    const char* what;
    int32_t budget;
    int64_t money;
    // Costs of the pupils of friends 11, 12, ... ; the owners in order.
    std::vector<int32_t> costs;
    std::vector<int64_t> owners;
  } cases[] = {
      // 10000 to 15000: inside, below, above but payable, beyond.
      {"a middle budget", 2, 100000, {100001, 15000, 9999, 10000}, {14, 13, 12, 11}},
      {"a low budget", 1, 100000, {4999, 100001, 5000, 10000}, {13, 11, 14, 12}},
      // Class 0 starts at 0; little money still reaches up to 500.
      {"the lowest class with little money", 0, 1000, {1001, 500, 499}, {13, 12, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    std::vector<int32_t> friends;
    for (size_t i = 0; i < c.costs.size(); ++i) {
      const auto id = static_cast<int32_t>(11 + i);
      // The costs belong to friends 11, 12 and so on by their place, so an expected owner can be
      // traced back to its cost.
      friends.push_back(id);
      Pupil(id, 0, c.costs[i]);
    }
    Friends(friends);
    Run(Request(c.budget, c.money), SubForm::THMODE_RECRUIT);
    EXPECT_EQ(Owners(), c.owners);
  }
}

// The number kept varies within a span, so the first part checks limits instead of one value. The
// second part puts one pupil that may be offered among others that may not, and expects that one
// alone.
TEST_F(RecruitExchange, AFewAreKeptByTheTeamsRankAndOwnDeadAndHiredOnesLeftOut) {
  // Twelve live pupils of one class: rank 1 keeps 4 to 6, rank 6 and over 8
  // to 10.
  const struct {
    int32_t rank;
    size_t least;
  } cases[] = {{1, 4}, {6, 8}, {30, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Service().Reset();
    for (int32_t id = 11; id <= 14; ++id) {
      for (int32_t n = 0; n < 3; ++n) Pupil(id, n, 100);
    }
    Friends({11, 12, 13, 14});
    Run(Request(2, 100000, c.rank), SubForm::THMODE_RECRUIT);
    // Twelve are on offer, more than the highest limit of ten, so the limit and not the supply
    // decides.
    EXPECT_GE(App().recruitEntry_.size(), c.least);
    EXPECT_LE(App().recruitEntry_.size(), c.least + 2);
  }

  Service().Reset();
  auto hired = std::make_shared<Character>(15);
  hired->type_ = Character::TYPE_NETWORK;
  hired->state_ = Character::STATE_MEMBER;
  hired->belongTeamId_ = 13;
  App().members_.push_back(hired);
  Pupil(11, 0, 100);
  Pupil(12, 1, 100, false);
  Pupil(13, 2, 100);  // the friend whose pilot already flies for the player
  Pupil(kMe, 0, 100);
  Friends({11, 12, 13, 14, kMe});  // 14 has no pupil
  Run(Request(2, 100000), SubForm::THMODE_RECRUIT);
  // With a handful of candidates the rank's limit cuts nothing off, so each missing owner was left
  // out for a reason of its own.
  EXPECT_EQ(Owners(), (std::vector<int64_t>{11}));
  EXPECT_EQ(Keys(RowsOf("get")).count({14, 0}), 1u) << "every friend is asked";
}

TEST_F(RecruitExchange, AnEntryCarriesItsOwnerAndUploadAndTheRequestIsStored) {
  Pupil(11, 2, 800);
  Friends({11});
  const FormPtr form = Request(2, 100000);
  const int64_t posted = AppData::GetTimeMillis();
  Run(form, SubForm::THMODE_RECRUIT);
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  const Character& c = *entries[0];
  EXPECT_EQ(c.belongTeamId_, 11);
  EXPECT_EQ(c.belongTeam_.ToUtf8(), "T11");
  EXPECT_EQ(c.belongNumber_, 2);
  EXPECT_EQ(c.belongCharaId_, 42);
  EXPECT_EQ(c.name_.ToUtf8(), "P11-2");
  const auto names = RowsOf("get");
  // The first pass reads only the short columns of three numbers. Name and upload are fetched in a
  // second pass, for the pupils actually offered.
  ASSERT_EQ(names.size(), 4u) << "three pupils asked, then the one offered";
  EXPECT_EQ(names.back().asked, (std::vector<std::string>{"t_user.name", "d0"}));
  // The request is kept as it was made: its type and the budget class.
  EXPECT_EQ(std::vector<int32_t>(App().recruitRequire_.begin(), App().recruitRequire_.end()),
            (std::vector<int32_t>{SubForm::MERCENARYREQUIRE_TYPE_NONE, 2}));
  EXPECT_EQ(App().recruitUser_.ToUtf8(), "Boss");
  EXPECT_EQ(App().recruitTimeMax_, 1800000);
  EXPECT_EQ(App().recruitBegin_, posted);
}

// --- the hire and the rating ----------------------------------------------------

TEST_F(MenuWorkerExchange, AHireCreditsItsOwnerWithGoldAndTheFirstOfADayWithMedals) {
  // Says whether the hire is already in the log when it is made, and under which day; that alone
  // decides about the medals.
  enum class Log { None, Today, Yesterday };
  const struct {
    const char* what;
    int32_t type;
    int64_t owner;
    Log log;
    bool sent;
    bool medal;
  } cases[] = {
      {"an offer of the recruit list", SubForm::TYPE_CHARA_RECRUIT, 812, Log::None, true, true},
      {"hired again today", SubForm::TYPE_CHARA_RECRUIT, 812, Log::Today, true, false},
      {"hired again, yesterday", SubForm::TYPE_CHARA_RECRUIT, 812, Log::Yesterday, true, true},
      {"a renewed contract", SubForm::TYPE_MERCENARY_EXPIRED, 812, Log::None, true, true},
      {"a pilot of nobody", SubForm::TYPE_CHARA_RECRUIT, -1, Log::None, false, false},
      {"the player's own pupil", SubForm::TYPE_MERCENARY_EXPIRED, kMe, Log::None, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    App().mercenaryLog_.clear();
    auto pilot = std::make_shared<Character>(12);
    // Level 30 gives the pilot a hiring cost, from which the owner's gold is worked out.
    pilot->type_ = Character::TYPE_NETWORK;
    pilot->level_ = 30;
    pilot->belongTeamId_ = c.owner;
    pilot->belongNumber_ = 2;
    pilot->belongCharaId_ = 9;
    auto form = std::make_shared<SubForm>(c.type);
    if (c.type == SubForm::TYPE_CHARA_RECRUIT) {
      // The page shows the offer at its place in list1_.
      form->ary1_ = {std::make_shared<game::DataPack>(std::make_shared<Character>(11)),
                     std::make_shared<game::DataPack>(pilot)};
      // The page is an index into this list, and the list holds the place in ary1_: page 0 leads
      // to place 1, the pilot. The other pilot stands at place 0, so taking the page directly as
      // the place would find the wrong one.
      form->list1_ = game::IntArray{1, 0};
    } else {
      App().characters_[12] = pilot;
      // An expired contract leads through the list to the pilot table: page 1 gives id 12.
      form->list1_ = game::IntArray{3, 12};
    }
    form->page_ = c.type == SubForm::TYPE_CHARA_RECRUIT ? 0 : 1;
    if (c.log != Log::None) {
      // Owner, number and pilot id are those of the pilot above, so the entry counts as an earlier
      // hire of the same pilot. The fourth value is its day; one less makes it yesterday's.
      App().AddMercenaryLog(812, 2, 9);
      if (c.log == Log::Yesterday) App().mercenaryLog_.back()[3] -= 1;
    }
    Run(form, SubForm::THMODE_MERCENARY);
    const auto rows = RowsOf("upd");
    ASSERT_EQ(rows.size(), c.sent ? 1u : 0u);
    // No game-data request besides the update is made, and none at all for a pilot without a
    // foreign owner.
    EXPECT_EQ(Service().SentTo("gamedata.php").size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    EXPECT_EQ(Key(rows[0].friendId, rows[0].number), Key(812, 2));
    // The values are expressions for the service to work out, so gifts of several players add up
    // instead of overwriting each other. The gold is a hundredth of the hiring cost, in whole
    // numbers.
    Columns expected = {{"mercenary", "mercenary+1"},
                        {"gift_gold", "gift_gold+" + std::to_string(pilot->GetMercenaryCost() / 100)}};
    if (c.medal) expected["gift_medal"] = "gift_medal+300";
    EXPECT_EQ(rows[0].values, expected);
  }
}

TEST_F(MenuWorkerExchange, ARatingCountsItsGradeAndGoodOnesGiveTheOwnerPoints) {
  // The lowest grade is counted but gives the owner nothing; the two above it give one and two
  // points.
  const struct {
    int32_t grade;
    Columns values;
  } cases[] = {
      {1, {{"es1", "es1+1"}}},
      {2, {{"es2", "es2+1"}, {"gift_point", "gift_point+1"}}},
      {3, {{"es3", "es3+1"}, {"gift_point", "gift_point+2"}}},
  };
  // The wait's sleeps move the time once the rating has been sent.
  clock_->movesAfter = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    Service().Reset();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
    form->chara_ = std::make_shared<Character>(-1);
    form->chara_->belongTeamId_ = 812;
    form->chara_->belongNumber_ = 2;
    form->value1_ = c.grade;
    Run(form, SubForm::THMODE_ESTIMATE);
    const auto rows = RowsOf("set");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Key(rows[0].friendId, rows[0].number), Key(812, 2));
    EXPECT_EQ(rows[0].values, c.values);
  }
}

// A better grade stays on the screen longer. The pilot has no owner, so what is measured is the
// wait alone.
TEST_F(MenuWorkerExchange, TheRatingLastsByItsGradeAndAPilotOfNobodySendsNothing) {
  const struct {
    int32_t grade;
    int64_t lasts;
  } cases[] = {{1, 500}, {2, 1500}, {3, 3000}};
  // No request is ever made here, so time must move from the first sleep on; with a limit of 1 the
  // wait would not end.
  clock_->movesAfter = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_CONSORT_RESULT);
    form->chara_ = std::make_shared<Character>(4);
    form->value1_ = c.grade;
    const int64_t start = clock_->NowMillis();
    Run(form, SubForm::THMODE_ESTIMATE);
    const int64_t took = clock_->NowMillis() - start;
    EXPECT_GE(took, c.lasts);
    // The wait ends at the first step that reaches the span, so it may overshoot by less than one
    // step.
    EXPECT_LT(took, c.lasts + 10) << "polled in steps of 10 ms";
  }
  EXPECT_EQ(Service().Count(), 0u);
}

// --- the departure --------------------------------------------------------------

class DepartureExchange : public MenuWorkerExchange {
 protected:
  // A pupil of the player at number, its id in the pilot table.
  std::shared_ptr<Character> AddPupil(int32_t id, int32_t number, int32_t level) {
    auto pupil = std::make_shared<Character>(id);
    pupil->type_ = Character::TYPE_PUPIL;
    pupil->state_ = Character::STATE_MEMBER;
    pupil->name_ = String(u"Kid") + String(std::u16string(1, static_cast<char16_t>(u'0' + number)));
    pupil->job_ = 0;
    pupil->level_ = level;
    pupil->pupilNumber_ = number;
    App().characters_[id] = pupil;
    App().pupilList_.push_back(pupil);
    return pupil;
  }
  // An aircraft of the model with three weapons of one round each and a
  // part, which is no weapon.
  std::shared_ptr<game::Airplane> Armed(int32_t model) {
    auto plane = std::make_shared<game::Airplane>(App().airplaneData_[model]);
    const auto part = AddPartModel(1, 2, false);
    const auto gun = AddPartModel(2, 3, true);
    plane->parts_[0][0] = NewPart(part);
    for (int32_t i = 0; i < 3; ++i) plane->parts_[1][i] = NewPart(gun);
    return plane;
  }
  // Calls both bodies directly on the test's thread, in the order of a real departure. An
  // exception therefore reaches the test itself. The frame holds a plain pointer to the form, so
  // the form has to outlive it.
  void Depart() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
    form->area_ = std::make_shared<game::AreaData>();
    form->area_->id_ = kArea;
    SubForm::ThreadFrame frame(form.get(), SubForm::THMODE_DEPARTURE, nullptr);
    game::SendExchangeRecords(frame);
    game::SendSortieFriendCounts(frame);
  }
  // Points into the given rows, so these must be kept while the result is used. Null if no row has
  // the key.
  static const SentRow* RowAt(const std::vector<SentRow>& rows, const Key& key) {
    for (const SentRow& r : rows) {
      if (r.friendId == key.first && r.number == key.second) return &r;
    }
    return nullptr;
  }
};

// The pilot id stored on the service decides what happens to a record. Where it is still the
// pupil's own, as with number 0, the current pupil's data are written. Where it is another's, as
// 99 for number 1, the record is marked as neither alive nor current and its gifts go back to 0.
// Number 2 has none, so nothing is written for it.
TEST_F(DepartureExchange, EveryPupilsRecordIsMarkedAndTheCurrentOneWrittenWhole) {
  const auto current = AddPupil(20, 0, 12);
  AddPupil(21, 1, 7);
  AddPupil(22, 2, 3);
  Int(AppData::SAVEI_CURRENT_PUPIL) = 20;
  current->plane_ = Armed(kAttacker);
  App().battleTeam_[0] = current;
  Service().Put({kMe, 0}, {{"chara_id", "20"}});
  Service().Put({kMe, 1}, {{"chara_id", "99"}});  // the pupil of number 1 was replaced
  // Number 2 has no record yet.
  Depart();

  const auto asked = RowsOf("get");
  EXPECT_EQ(Keys(asked), (std::set<Key>{{kMe, 0}, {kMe, 1}, {kMe, 2}}));
  for (const SentRow& row : asked) EXPECT_EQ(row.asked, (std::vector<std::string>{"chara_id"}));
  const auto written = RowsOf("set");
  EXPECT_EQ(Keys(written), (std::set<Key>{{kMe, 0}, {kMe, 1}})) << "a pupil without a record is not current";
  const SentRow* replaced = RowAt(written, {kMe, 1});
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->values,
            (Columns{{"gift_gold", "0"}, {"gift_point", "0"}, {"gift_medal", "0"}, {"is_alive", "0"}, {"current", "0"}}));
  const SentRow* own = RowAt(written, {kMe, 0});
  ASSERT_TRUE(own);
  // A copy, so that the two binary columns can be taken out and compared separately; the rest is
  // then compared as a whole, which also shows up any extra column.
  Columns v = own->values;
  const std::string d0 = v["d0"];
  const std::string d1 = v["d1"];
  v.erase("d0");
  v.erase("d1");
  EXPECT_EQ(v, (Columns{{"current", "1"},
                        {"v0", "12"},
                        {"fv", "12"},
                        {"job", "0"},
                        {"field", std::to_string(kArea)},
                        {"mercenary_type", "1"},
                        {"mercenary_cost", std::to_string(current->GetMercenaryCost())},
                        {"bullets", "3"},
                        {"chara_code", "3"},
                        {"plane_code", "3"},
                        {"chara_id", "20"},
                        {"plane_id", std::to_string(kAttacker)},
                        {"s_name", "Kid0"},
                        {"is_alive", "1"}}));
  // The uploads must be the same bytes that the pilot and the aircraft write themselves.
  EXPECT_EQ(d0, Form([&](const orvel::OutputStreamPtr& os) { current->SerializeUpload(os); }));
  EXPECT_EQ(d1, Form([&](const orvel::OutputStreamPtr& os) { current->plane_->SerializeUpload(os); }));
}

// A plan that names only its stage records the stage's area, as the
// departure itself reads it.
TEST_F(DepartureExchange, APlanOfAStageAloneRecordsTheStagesArea) {
  const auto current = AddPupil(20, 0, 12);
  Int(AppData::SAVEI_CURRENT_PUPIL) = 20;
  current->plane_ = Armed(kAttacker);
  App().battleTeam_[0] = current;
  auto area = std::make_shared<game::AreaData>();
  area->id_ = kArea;
  // The plan holds only the area's number through its stage, so the area has to be in the table to
  // be found.
  Put(App().areaData_, kArea, area);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
  form->stage_ = std::make_shared<game::StageData>();
  form->stage_->area_ = kArea;
  SubForm::ThreadFrame frame(form.get(), SubForm::THMODE_DEPARTURE, nullptr);
  game::SendExchangeRecords(frame);
  const auto written = RowsOf("set");
  const SentRow* own = RowAt(written, {kMe, 0});
  // No record was put on the service here: the current pupil's is written even if there was none
  // before.
  ASSERT_TRUE(own);
  EXPECT_EQ(own->values.at("field"), std::to_string(kArea));
}

TEST_F(DepartureExchange, TheCurrentPupilShowsTheAircraftItFliesOrTheTeamsFirst) {
  const struct {
    const char* what;
    bool flies;
    int32_t plane;
    const char* bullets;
  } cases[] = {
      {"in the battle team, its own", true, kAttacker, "3"},
      {"left at the base, the first member's", false, kFighter, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    // AddPupil appends to the list, so without this the second case would have two pupils of
    // number 0.
    App().pupilList_.clear();
    App().battleTeam_ = {};
    const auto pupil = AddPupil(20, 0, 12);
    Int(AppData::SAVEI_CURRENT_PUPIL) = 20;
    pupil->plane_ = Armed(kAttacker);
    // A member without aircraft in the first place shows that the search goes on to the first one
    // who has one.
    App().battleTeam_[0] = std::make_shared<Character>(1);  // no aircraft
    App().battleTeam_[1] = std::make_shared<Character>(2);
    App().battleTeam_[1]->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[kFighter]);
    // In the third place, behind another aircraft: the pupil's own is taken before the team's
    // first.
    if (c.flies) App().battleTeam_[2] = pupil;
    Depart();
    const auto written = RowsOf("set");
    ASSERT_EQ(written.size(), 1u);
    auto values = written[0].values;
    EXPECT_EQ(values["plane_id"], std::to_string(c.plane));
    EXPECT_EQ(values["bullets"], c.bullets);
    // The upload has to be of the same aircraft that the model and the bullets describe. The first
    // member's has no weapons, hence the 0.
    const auto& flown = c.flies ? pupil->plane_ : App().battleTeam_[1]->plane_;
    EXPECT_EQ(values["d1"], Form([&](const orvel::OutputStreamPtr& os) { flown->SerializeUpload(os); }));
  }
}

TEST_F(DepartureExchange, GuestsAndFriendsHiredPilotsGiftTheirOwnersAndTheFriendCountsAreRead) {
  // Builds a team member with its owner and record number. These pilots stand only in the battle
  // team, so their ids may lie beyond the pilot table.
  const auto member = [this](int32_t id, int32_t type, int64_t owner, int32_t number) {
    auto c = std::make_shared<Character>(id);
    c->type_ = type;
    c->belongTeamId_ = owner;
    c->belongNumber_ = number;
    c->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[kFighter]);
    return c;
  };
  // The last place holds the guest, whose owner gets a helper and a point. Separately, each friend
  // whose pilot flies along gets 5 medals, so a friend's guest leads to two rows for the same key.
  // The pilot hired from 13 adds no row, since 13 is no friend.
  const struct {
    const char* what;
    int64_t guest;  // the owner of the guest in the last place, -1 for a non-player guest
    // The records as sent (in the order of their keys).
    std::vector<std::pair<Key, Columns>> rows;
    std::vector<std::string> counted;
    int32_t consortCount;
  } cases[] = {
      // A friend's guest is a friend's hired pilot too.
      {"a friend's guest",
       11,
       {{{11, 4}, {{"helper", "helper+1"}, {"gift_point", "gift_point+1"}, {"gift_medal", "gift_medal+5"}}},
        {{11, 4}, {{"gift_medal", "gift_medal+5"}}},
        {{12, 1}, {{"gift_medal", "gift_medal+5"}}}},
       {"1234567", "11"},
       6},
      {"another player's guest",
       812,
       {{{12, 1}, {{"gift_medal", "gift_medal+5"}}}, {{812, 4}, {{"helper", "helper+1"}, {"gift_point", "gift_point+1"}}}},
       {"1234567", "812"},
       6},
      {"a non-player guest", -1, {{{12, 1}, {{"gift_medal", "gift_medal+5"}}}}, {"1234567"}, -1},
  };
  // Once is enough: the client keeps the list it fetched, and the resets below clear only the
  // service's side.
  Friends({11, 12});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    Service().SetFriendCount(6);
    App().battleTeam_[0] = member(0, Character::TYPE_PC, -1, 0);
    App().battleTeam_[1] = member(200, Character::TYPE_NETWORK, 12, 1);  // a friend's hired pilot
    App().battleTeam_[2] = member(201, Character::TYPE_NETWORK, 13, 0);  // hired from a stranger
    App().battleTeam_[3] = member(202, c.guest == -1 ? Character::TYPE_NPC_PILOT : Character::TYPE_NETWORK, c.guest, 4);
    // A value the service does not give, so a count that was left untouched would be noticed.
    // Without a player as guest the second one must become -1.
    App().advMyFriendNum_ = 99;
    App().advConsortFriendNum_ = 99;
    Depart();
    std::vector<std::pair<Key, Columns>> rows;
    for (const SentRow& r : RowsOf("set")) rows.push_back({{r.friendId, r.number}, r.values});
    EXPECT_EQ(rows, c.rows);
    std::vector<std::string> counted;
    for (const Sent& s : Service().SentTo("friend/friend_num.php")) {
      EXPECT_EQ(s.Value("all"), "0");
      counted.push_back(s.Value("friendid"));
    }
    // The player's own count is asked first, then that of the guest's owner, if there is one.
    EXPECT_EQ(counted, c.counted);
    EXPECT_EQ(App().advMyFriendNum_, 6);
    EXPECT_EQ(App().advConsortFriendNum_, c.consortCount);
  }
}

// With no pupil and no pilot of another player there is no row to write, and no empty request is
// sent either. The player's own friend count is still read.
TEST_F(DepartureExchange, WithNothingToRecordNoGameDataIsSent) {
  App().battleTeam_[0] = std::make_shared<Character>(0);
  App().battleTeam_[0]->type_ = Character::TYPE_PC;
  Service().SetFriendCount(2);
  Depart();
  EXPECT_TRUE(Service().SentTo("gamedata.php").empty());
  EXPECT_EQ(App().advMyFriendNum_, 2);
  EXPECT_EQ(App().advConsortFriendNum_, -1);
}

// The game's own run without the service: a departure with a pupil and a
// guest sends nothing, leaves the counts unknown and does not fail.
TEST_F(DepartureExchange, OfflineADepartureSendsNothingAndTheCountsStayUnknown) {
  AddPupil(20, 0, 12);
  App().battleTeam_[0] = std::make_shared<Character>(0);
  App().battleTeam_[0]->type_ = Character::TYPE_PC;
  // The service would answer 2, and the 5 is left from before. Ending at -1 shows that the count
  // was neither read nor kept.
  Service().SetFriendCount(2);
  App().advMyFriendNum_ = 5;
  orvel::OrvelBase::SetOfflineMode(true);
  // An exception is caught here, so the next line is reached in any case. Offline mode is set for
  // the whole program and would otherwise stay on for the tests that follow.
  EXPECT_NO_THROW(Depart());
  orvel::OrvelBase::SetOfflineMode(false);
  EXPECT_TRUE(Service().SentTo("gamedata.php").empty());
  EXPECT_TRUE(Service().SentTo("friend/friend_num.php").empty());
  EXPECT_EQ(App().advMyFriendNum_, -1);
  EXPECT_EQ(App().advConsortFriendNum_, -1);
}

}  // namespace
}  // namespace gametest

// The stand-in's game-data search over 10,000 arena rows beside the same
// SELECT run bare on the same SQLite database, in one run.
//
// The stand-in (tools/standin) is built in-process without its HTTPS
// server: an in-memory database, the service over it and the seed loader
// filling it with 10,000 players of one arena row each, their scores ("v0")
// spread over 0 to 5,000. A few players are banned, unregistered, retired
// from the arena, flying another aircraft or attacked within the last three
// hours, so the conditions leave rows out as they do in play.
//
// BM_GameDataSearch/<m> is the arena's opponent search as the client sends
// it ("gamedata.php", mode "search" on "t_gamedata_arena": the get list, the
// where conditions of product, ban, life, registration, upload codes, the
// three-hour rest and the player's own id, value "v0,1200", low 1300, high
// 1400, logic 2), handed to the script's own entry with the player already
// known, so the figure is the search's own cost: reading the query, building
// and running the statement, the pieces of the answer. Its count is "4" at
// m 4 and "4,40" (four at random among the first forty) at m 40.
//
// Its peer, with the same argument:
//   BM_GameDataSearch_PeerBareSelect  the statement the stand-in builds for
//     that query, written out here, prepared, bound and stepped through
//     SQLite's C API with LIMIT m, each column read once.
// Both sides prepare their statement on every call, as each request does.
// The ratio (the peer's median over the search's) is the share of the
// search's cost that is SQLite's own; the rest is the stand-in's.
//
// Before timing, the search with count "m" must answer the peer's rows in
// the peer's order, and m of them; otherwise the benchmarks stop with an
// error, as they do when an answer is refused or short.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Seed.h"
#include "tools/standin/SeedLoader.h"
#include "tools/standin/Server.h"

namespace {

constexpr int32_t kRows = 10000;
constexpr int32_t kScoreMost = 5000;
constexpr int32_t kProduct = standin::kDefaultProductId;
constexpr int32_t kUploadCode = 3;  // the pilot's and the aircraft's upload codes
// The searching player's score, and the bounds the arena search takes for
// it (its range at 1,200 is 200).
constexpr int64_t kScore = 1200;
constexpr int64_t kLow = 1300;
constexpr int64_t kHigh = 1400;
constexpr int32_t kTake = 4;
constexpr int64_t kRestSeconds = 3 * 3600;

// The statement the stand-in builds for the search below: the get list after
// the key, the where conditions in their order, the range, then the nearest
// first and the key as the tie-break.
constexpr const char* kBareSelect =
    "SELECT g.friend_id, g.number, g.friend_id, g.v0, g.rank, g.s_info, u.name"
    " FROM gamedata_arena g LEFT JOIN users u ON u.friend_id = g.friend_id"
    " WHERE g.pid = ?1 AND u.ban = ?2 AND g.is_alive = ?3 AND u.reg_friend = ?4 AND g.chara_code = ?5"
    " AND g.plane_code = ?6 AND g.defensed <= ?7 AND g.friend_id != ?8 AND g.v0 >= ?9 AND g.v0 <= ?10"
    " ORDER BY ABS(g.v0 - ?11), g.friend_id, g.number LIMIT ?12";

struct RowKey {
  int32_t friendId = 0;
  int32_t number = 0;
  bool operator==(const RowKey&) const = default;
};

int32_t ReadInt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

// The rows of a search answer, each piece's friend id and number; none when
// it is not "OK" or its pieces do not read.
std::optional<std::vector<RowKey>> FoundRows(const standin::Answer& answer) {
  const std::string_view bytes = answer.bytes;
  if (answer.code != 0 || bytes.substr(0, 3) != "OK\n") return std::nullopt;
  std::vector<RowKey> rows;
  size_t at = 3;
  while (at < bytes.size()) {
    if (bytes.size() - at < 4) return std::nullopt;
    const int32_t length = ReadInt(bytes, at);
    at += 4;
    if (length < 8 || static_cast<size_t>(length) > bytes.size() - at) return std::nullopt;
    rows.push_back({ReadInt(bytes, at), ReadInt(bytes, at + 4)});
    at += static_cast<size_t>(length);
  }
  return rows;
}

standin::seed::Seed ArenaSeed(int64_t nowSeconds) {
  standin::seed::Seed seed;
  const std::string team(600, '\x5A');  // a team's upload, not read by the search
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t friendId = 100000000 + i * 37;
    standin::seed::Player& p =
        seed.AddPlayer(friendId, i % 53 == 0 ? std::string() : "パイロット" + std::to_string(i), "JP");
    p.banned = i % 97 == 0;
    // Scores over the whole range, in no relation to the friend ids.
    const int64_t score = int64_t{i} * 7919 % (kScoreMost + 1);
    const int64_t defensed = i % 10 == 0 ? nowSeconds - 600 : nowSeconds - 86400 * (1 + i % 30);
    seed.AddRow("t_gamedata_arena", friendId, 0)
        .Set("is_alive", standin::seed::Value::Integer(i % 41 == 0 ? 0 : 1))
        .Set("v0", standin::seed::Value::Integer(score))
        .Set("rank", standin::seed::Value::Integer(1 + score / 100))
        .Set("members", standin::seed::Value::Integer(4))
        .Set("chara_code", standin::seed::Value::Integer(kUploadCode))
        .Set("plane_code", standin::seed::Value::Integer(i % 29 == 0 ? 2 : kUploadCode))
        .Set("s_info", standin::seed::Value::Text("飛行隊" + std::to_string(i)))
        .Set("defensed", standin::seed::Value::Integer(defensed))
        .Set("d0", standin::seed::Value::Data(team));
  }
  return seed;
}

// The in-memory stand-in with the seeded arena, the searching player and
// the search script.
class Arena {
 public:
  Arena()
      : db_(std::string()),
        service_(db_, standin::AppList{1, std::string()}, 211, 0),
        scripts_(standin::ServiceScripts()) {
    const int64_t nowSeconds = service_.NowMillis() / 1000;
    if (!standin::LoadSeed(ArenaSeed(nowSeconds), service_, kProduct)) throw std::runtime_error("the seed was refused");
    me_ = service_.GetUsers().Create(service_.NowMillis());
    restedBefore_ = nowSeconds - kRestSeconds;
    const standin::ScriptRegistry::Entry* entry = scripts_.Find("gamedata.php");
    if (!entry) throw std::runtime_error("no gamedata.php");
    script_ = &entry->script;
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // The search request as the client's query reads once decoded: the
  // client's own pieces, then the script's in the client's order (no order
  // is sent).
  standin::DecodedRequest SearchRequest(const std::string& count) const {
    standin::DecodedRequest r;
    r.script = "gamedata.php";
    r.query = {
        {"pid", std::to_string(kProduct)},
        {"ver", "211"},
        {"userid", std::to_string(me_.userId)},
        {"tbname", "t_gamedata_arena"},
        {"mode", "search"},
        {"get", "friendid,v0,rank,s_info,t_user.name"},
        {"where", "pid=" + std::to_string(kProduct) + ",ban=0,is_alive=1,reg_friend=1,chara_code=" +
                      std::to_string(kUploadCode) + ",plane_code=" + std::to_string(kUploadCode) +
                      ",defensed <= " + std::to_string(restedBefore_) + ",friendid!=" + std::to_string(me_.friendId)},
        {"value", "v0," + std::to_string(kScore)},
        {"low", std::to_string(kLow)},
        {"high", std::to_string(kHigh)},
        {"count", count},
        {"logic", "2"},
    };
    return r;
  }

  standin::Answer Search(const standin::DecodedRequest& request) {
    standin::Call call{request, service_, me_, "127.0.0.1"};
    return (*script_)(call);
  }

  // The bare statement with LIMIT among: the rows' keys, each column read.
  std::vector<RowKey> BareSelect(int64_t among) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.Handle(), kBareSelect, -1, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_.Handle()));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
    const int64_t values[] = {kProduct, 0, 1, 1, kUploadCode, kUploadCode, restedBefore_, me_.friendId,
                              kLow,     kHigh, kScore, among};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) sqlite3_bind_int64(stmt, i + 1, values[i]);
    std::vector<RowKey> rows;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      rows.push_back({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)});
      for (int c = 2; c < sqlite3_column_count(stmt); ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
          benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
        } else {
          benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
          benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
        }
      }
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_.Handle()));
    return rows;
  }

 private:
  standin::Database db_;
  standin::Service service_;
  standin::ScriptRegistry scripts_;
  const standin::Script* script_ = nullptr;
  standin::Identity me_;
  int64_t restedBefore_ = 0;
};

// Made on first use and kept to the end of the process: a failed start
// leaves it null and the benchmarks report it.
Arena* TheArena(benchmark::State& state) {
  static std::unique_ptr<Arena> arena = [&]() -> std::unique_ptr<Arena> {
    try {
      return std::make_unique<Arena>();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return nullptr;
    }
  }();
  if (!arena) state.SkipWithError("the stand-in did not start");
  return arena.get();
}

// The search answers the bare statement's first m rows, in its order; the
// text says what differs, empty when they agree.
std::string Disagreement(Arena& arena, int64_t among) {
  const std::optional<std::vector<RowKey>> found = FoundRows(arena.Search(arena.SearchRequest(std::to_string(among))));
  if (!found) return "the search was refused";
  const std::vector<RowKey> bare = arena.BareSelect(among);
  if (bare.size() != static_cast<size_t>(among)) return "the range holds fewer rows than the count";
  if (*found != bare) return "the search and the bare statement answer other rows";
  return std::string();
}

void BM_GameDataSearch(benchmark::State& state) {
  Arena* arena = TheArena(state);
  if (!arena) return;
  const int64_t among = state.range(0);
  if (const std::string wrong = Disagreement(*arena, among); !wrong.empty()) {
    state.SkipWithError(wrong.c_str());
    return;
  }
  const std::string count =
      among == kTake ? std::to_string(kTake) : std::to_string(kTake) + "," + std::to_string(among);
  const standin::DecodedRequest request = arena->SearchRequest(count);
  standin::Answer answer;
  for (auto _ : state) {
    answer = arena->Search(request);
    benchmark::DoNotOptimize(answer.bytes.data());
  }
  const std::optional<std::vector<RowKey>> found = FoundRows(answer);
  if (!found || found->size() != static_cast<size_t>(kTake)) state.SkipWithError("the search did not answer four rows");
}
BENCHMARK(BM_GameDataSearch)->Arg(kTake)->Arg(40);

void BM_BareSelect(benchmark::State& state) {
  Arena* arena = TheArena(state);
  if (!arena) return;
  const int64_t among = state.range(0);
  std::vector<RowKey> rows;
  for (auto _ : state) {
    rows = arena->BareSelect(among);
    benchmark::DoNotOptimize(rows.data());
  }
  if (rows.size() != static_cast<size_t>(among)) state.SkipWithError("the statement answered fewer rows");
}
BENCHMARK(BM_BareSelect)->Name("BM_GameDataSearch_PeerBareSelect")->Arg(kTake)->Arg(40);

}  // namespace

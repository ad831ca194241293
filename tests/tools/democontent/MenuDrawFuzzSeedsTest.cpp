// The seeds of the menu fuzz target (tests/fuzz/menu_draw.cpp) that open the
// service's screens (the arena, lobby, friend invitation, contact, trial,
// consort evaluation, card and book list screens) over the service's
// objects: opponent teams, ranking rows, an arena log, lobby players, the
// team met, trial rows, a card and a unit, named with tabs, markup, bad
// UTF-8 and names 200 and more long, their ids and counts at the edges of
// the integer range, the pilots of the demo content's characters.
//
// Each seed is built value by value in the order the target reads them:
// numbers and flags from the input's end, texts from its start, as
// FuzzedDataProvider takes them. The case writes them over the committed ones
// when SKYBASE_WRITE_FUZZ_SEEDS is set and checks that the committed seeds
// are the ones these descriptions make: a seed left behind by a change of
// the target's reading fails here.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kMin32 = INT32_MIN;
constexpr int64_t kMax32 = INT32_MAX;

// A hostile name: its kind as the target numbers them (0 after a tab, 1 in
// colour markup, 2 after a placeholder, 3 200 of one byte, 4 any bytes) and
// its text (the byte of kind 3).
struct Name {
  int32_t kind;
  std::string text;
};

const std::string kLong = [] {
  std::string s;
  for (int k = 0; k < 70; ++k) s += "\xe7\xa9\xba";
  return s + "\x01\x7f<co=255,0,0>";
}();
const std::array<Name, 6> kHostile = {{{0, "Tab\tTeam"},
                                       {1, "Red"},
                                       {2, "Sub"},
                                       {3, "<"},
                                       {4, kLong},
                                       {4, std::string("\xff\xfe\0bad utf8", 11)}}};

class Seed {
 public:
  // A number of [lo, hi] as ConsumeIntegralInRange reads it: as many bytes
  // as the span needs, the first read the highest.
  void Int(int64_t lo, int64_t hi, int64_t value, int bits = 32) {
    ASSERT_LE(lo, value);
    ASSERT_LE(value, hi);
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    const uint64_t result = static_cast<uint64_t>(value) - static_cast<uint64_t>(lo);
    int count = 0;
    while (count * 8 < bits && (span >> (count * 8)) > 0) ++count;
    for (int k = count - 1; k >= 0; --k) back_.push_back(static_cast<uint8_t>(result >> (k * 8)));
  }
  void Bool(bool value) { Int(0, 255, value ? 1 : 0, 8); }
  // A text ConsumeRandomLengthString(most) reads whole: backslashes doubled,
  // ended by a backslash and another byte.
  void Text(const std::string& text, size_t most) {
    ASSERT_LT(text.size(), most) << "a longer text runs into the next";
    for (const char c : text) {
      front_.push_back(static_cast<uint8_t>(c));
      if (c == '\\') front_.push_back('\\');
    }
    front_.push_back('\\');
    front_.push_back('x');
  }
  // A cursor or counter of the target's kinds: small, -1, or any.
  void Extreme(int64_t value) {
    if (value >= -2 && value <= 40) {
      Int(0, 5, 0);
      Int(-2, 40, value);
    } else {
      Int(0, 5, 4);
      Int(kMin32, kMax32, value);
    }
  }
  void HostileName(const Name& name) {
    Int(0, 4, name.kind);
    if (name.kind == 3) {
      Int(-128, 127, name.text[0], 8);
    } else {
      Text(name.text, name.kind == 4 ? 240 : 40);
    }
  }
  // Unset, or another player's pilot of a demo character.
  void Member(std::optional<int32_t> chara, const Name& name) {
    Bool(chara.has_value());
    if (!chara) return;
    Int(0, 40, *chara);
    Int(0, 5, 2);  // a pilot of the service
    Int(-1, 40, 1);
    Extreme(5);
    HostileName(name);
    HostileName({1, ""});  // the team's name
    Extreme(-1);
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes = front_;
    bytes.insert(bytes.end(), back_.rbegin(), back_.rend());
    return bytes;
  }

 private:
  std::vector<uint8_t> front_;
  std::vector<uint8_t> back_;
};

const Name& Hostile(size_t k) { return kHostile[k % kHostile.size()]; }

// The screen and the fields the target reads before the service's objects.
struct Head {
  int32_t type;
  int32_t select = 0;
  int32_t page = 0;
  int32_t scroll = 0;
  int32_t mode = 0;
  std::optional<std::string> chara = std::nullopt;
};

void WriteHead(Seed& s, const Head& h) {
  s.Int(-1, 213, h.type);
  s.Bool(false);  // the full view
  s.Extreme(h.select);
  s.Extreme(h.page);
  s.Extreme(h.scroll);
  for (int k = 0; k < 3; ++k) s.Int(-2, 100000, 30);
  s.Int(0, 2147483646, 30);
  s.Extreme(0);
  s.Extreme(0);
  s.Int(-2, 100000, 0);
  s.Int(-1, 3, h.mode);
  s.Int(-1, 3, 0);
  s.Bool(false);
  s.Int(-1, 1, 0);
  s.Bool(h.chara.has_value());
  if (h.chara) {
    s.Int(0, 40, 1);
    s.Int(0, 5, 2);  // a pilot of the service
    s.Int(-1, 40, 1);
    s.Int(-1, 3, 0);
    s.Text(*h.chara, 40);
  }
  s.Bool(false);                          // no arena team
  for (int k = 0; k < 6; ++k) s.Bool(false);  // no aircraft, item, area, room, item record, training
  s.Int(0, 4, 0);                         // no bell rows
}

// How many of each of the service's objects.
struct Service {
  int32_t teams = 0;
  int32_t pages = 0;
  bool log = false;
  int32_t players = 0;
  std::optional<int32_t> coop = std::nullopt;
  bool contact = false;
  int32_t days = 0;
  std::pair<int64_t, int64_t> friends{-1, -1};
  std::optional<std::pair<int64_t, int64_t>> card = std::nullopt;
  bool unit = false;
};

void WriteService(Seed& s, const Service& v) {
  s.Int(0, 4, v.teams);
  for (int32_t k = 0; k < v.teams; ++k) {
    s.Extreme(std::array<int64_t, 4>{7, -1, kMax32, kMin32}[k % 4]);
    s.HostileName(Hostile(k));
    s.Extreme(std::array<int64_t, 4>{3, kMax32, -2, 40}[k % 4]);
    s.Extreme(std::array<int64_t, 4>{1200, -5, 5001, 0}[k % 4]);
    s.Bool(k != 3);
    s.Int(0, 4, 1 + k % 4);
    for (int32_t m = 0; m < 1 + k % 4; ++m) {
      s.Member(m == 2 ? std::nullopt : std::optional<int32_t>((m * 7 + k) % 41), Hostile(k + m));
    }
  }
  s.Int(0, 3, v.pages);
  for (int32_t p = 0; p < v.pages; ++p) {
    s.Int(0, 6, 6);
    for (int32_t k = 0; k < 6; ++k) {
      s.Extreme(std::array<int64_t, 6>{1, 1, 3, -1, kMax32, 4}[k]);  // tied ranks, a bad one
      s.Extreme(std::array<int64_t, 6>{5, -1, 7, 8, kMax32, 9}[k]);
      s.HostileName(Hostile(k));
      s.Extreme(k * 9);
      s.Extreme(std::array<int64_t, 6>{100, 100, 90, -3, kMax32, 0}[k]);
      s.Member(k == 3 ? std::nullopt : std::optional<int32_t>(k), {4, "Leader"});
    }
    s.Bool(p == 0);
  }
  s.Bool(v.log);
  if (v.log) {
    s.Extreme(kMin32);
    s.HostileName({1, "Avenger"});
    for (const int64_t value : {12, 5001, -2, 300, 1, 1}) s.Extreme(value);
    s.Int(INT64_MIN, INT64_MAX, -1, 64);
    s.Bool(true);
    s.Bool(false);
    s.Bool(true);
    s.Int(0, 4, 4);
    for (int32_t m = 0; m < 4; ++m) s.Member(m == 1 ? std::nullopt : std::optional<int32_t>(m + 3), Hostile(m));
  }
  s.Int(0, 6, v.players);
  for (int32_t k = 0; k < v.players; ++k) {
    s.Extreme(std::array<int64_t, 6>{11, -1, kMax32, 0, 5, 6}[k]);
    s.Extreme(k);
    s.Extreme(std::array<int64_t, 6>{1, 40, -2, kMax32, 3, 3}[k]);
    s.HostileName(Hostile(k));
    s.Extreme(std::array<int64_t, 6>{0, 1, 2, -1, kMax32, 3}[k]);
    s.Extreme(std::array<int64_t, 6>{0, 9, -1, kMax32, 2, 1}[k]);
    s.Int(0, 4, k % 5);
    for (int32_t m = 0; m < k % 5; ++m) s.Member(m * 5 % 41, Hostile(k + m));
  }
  if (v.players > 0) {
    s.Bool(v.coop.has_value());
    if (v.coop) s.Int(0, v.players - 1, *v.coop, 64);
  }
  s.Bool(v.contact);
  if (v.contact) {
    s.Int(0, 2, 2);
    s.HostileName(kHostile[4]);
    s.HostileName(kHostile[0]);
    for (int32_t m = 0; m < 4; ++m) s.Member(m == 2 ? std::nullopt : std::optional<int32_t>(m + 1), Hostile(m + 1));
    s.Extreme(kMax32);
  }
  s.Int(0, 8, v.days);
  for (int32_t k = 0; k < v.days; ++k) {
    s.Bool(k != 2);  // day 2 unset
    if (k == 2) continue;
    s.Extreme(std::array<int64_t, 8>{1, 2, 0, -1, kMax32, 40, 5, -2}[k]);
    s.Bool(k % 2 == 0);
    s.Extreme(std::array<int64_t, 8>{3, kMax32, 0, -2, 5, 1, 40, 2}[k]);
    s.Extreme(k + 1);
    s.Extreme(k);
    s.Extreme(k);
    s.Bool(k == 1);
    s.Bool(false);
  }
  s.Extreme(v.friends.first);
  s.Extreme(v.friends.second);
  s.Bool(v.card.has_value());
  if (v.card) {
    s.Extreme(v.card->first);
    s.Extreme(v.card->second);
  }
  s.Bool(v.unit);
  if (v.unit) {
    for (int32_t k = 0; k < 9; ++k) s.Extreme(std::array<int64_t, 4>{kMax32, -1, 12, 0}[k % 4]);  // every record
  }
}

struct Case {
  const char* file;
  Head head;
  Service service;
};

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MenuDrawFuzzSeeds, CommittedSeedsAreTheDescribedOnes) {
  const std::vector<Case> cases = {
      {"service_lobby", {.type = 166, .scroll = 2}, {.players = 6, .coop = 3}},
      {"service_friend_invite", {.type = 199}, {.players = 5}},
      {"service_arena_teams", {.type = 203}, {.teams = 4, .pages = 1, .log = true}},
      {"service_arena_team_mode1", {.type = 203, .mode = 1}, {.teams = 2}},
      {"service_arena_ranking", {.type = 206, .page = 1, .mode = 1}, {.pages = 3, .log = true}},
      {"service_arena_revenge", {.type = 207}, {.teams = 1, .log = true}},
      {"service_arena_explain", {.type = 210, .page = 2}, {.teams = 3, .pages = 2}},
      {"service_contact", {.type = 167}, {.contact = true, .unit = true}},
      {"service_trial_list", {.type = 200}, {.days = 8}},
      {"service_trial_result", {.type = 201, .select = 3}, {.days = 7}},
      {"service_consort_result",
       {.type = 115, .chara = "\x01Team\t<co=255,0,0>x"},
       {.friends = {kMax32, kMin32}, .unit = true}},
      {"service_card_repaint", {.type = 121, .chara = "Tab\tName"}, {.card = std::pair<int64_t, int64_t>{kMin32, kMax32}}},
      {"service_booklist", {.type = 116, .chara = "<1>"}, {.friends = {3, -1}, .card = std::pair<int64_t, int64_t>{2, 9}}},
  };
  const fs::path corpus = testsupport::SourceDir() / "tests" / "fuzz" / "corpus" / "menu_draw";
  const bool rewrite = std::getenv("SKYBASE_WRITE_FUZZ_SEEDS") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Seed seed;
    WriteHead(seed, c.head);
    WriteService(seed, c.service);
    const std::vector<uint8_t> made = seed.Bytes();
    const fs::path path = corpus / c.file;
    if (rewrite) {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
      ASSERT_TRUE(out.good()) << path;
    }
    EXPECT_EQ(ReadFile(path), made) << path << "; run with SKYBASE_WRITE_FUZZ_SEEDS=1 and commit it";
  }
}

}  // namespace

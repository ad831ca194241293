// Four blocks of the game save byte for byte: the pop-up scripts, the sortie
// team, the challenge in progress with its co-op partner, and the arena logs.
// Each block's image is spelt out field by field from its layout, never taken
// from the writer, and every field of the game state holds a value of its
// own. So two fields that the writer and the reader both exchange still
// fail: the written bytes differ from the image, and the image read back
// puts a value in the wrong member.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/service/GameDataRecord.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/game/core/ServiceSaveWorld.h"
#include "tests/support/Bytes.h"

namespace gametest {
namespace {

using game::AppData;
using game::ArenaLog;
using game::Character;
using orvel::String;
using Bytes = std::vector<uint8_t>;

// Fields one after the other in the blocks' encodings: numbers big-endian,
// a bool as the byte 1 or 0, texts and byte runs behind an int32 length with
// -1 for none.
class Be {
 public:
  Be& Byte(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Be& Bool(bool v) { return Byte(v ? 1 : 0); }
  Be& Int(int32_t v) { return Word(static_cast<uint32_t>(v), 4); }
  Be& Long(int64_t v) { return Word(static_cast<uint64_t>(v), 8); }
  Be& Ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Int(v);
    return *this;
  }
  // A list of ints: the count, then the ints.
  Be& IntList(const std::vector<int32_t>& values) {
    Int(static_cast<int32_t>(values.size()));
    for (int32_t v : values) Int(v);
    return *this;
  }
  // The UTF-8 bytes of the (UTF-8) source text; nullptr for none.
  Be& Text(const char* utf8) {
    if (utf8 == nullptr) return Int(-1);
    const std::string_view text(utf8);
    Int(static_cast<int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Be& Data(const std::optional<Bytes>& data) {
    if (!data) return Int(-1);
    Int(static_cast<int32_t>(data->size()));
    bytes_.insert(bytes_.end(), data->begin(), data->end());
    return *this;
  }
  Be& Append(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  Bytes Done() const { return bytes_; }

 private:
  Be& Word(uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes bytes_;
};

std::string FirstDifference(const Bytes& written, const Bytes& image) {
  size_t i = 0;
  while (i < written.size() && i < image.size() && written[i] == image[i]) ++i;
  if (i == written.size() && i == image.size()) return "the same bytes";
  auto at = [i](const Bytes& b) {
    if (i >= b.size()) return std::string("the end");
    std::ostringstream hex;
    hex << "0x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(b[i]);
    return hex.str();
  };
  std::ostringstream s;
  s << "first difference at offset " << i << ": written " << at(written) << ", image " << at(image) << " ("
    << written.size() << " bytes written, " << image.size() << " in the image)";
  return s.str();
}

String Utf8(const char* text) { return text == nullptr ? String() : String::FromUtf8(text); }

// --- the game state: every field a value of its own --------------------------

struct PopupValues {
  std::vector<int32_t> script;
  int32_t popId;
  const char* popMsg;
  int32_t charaId, wait, key;
};
// Rows of three, five and no ints; a Japanese, an empty and a plain text.
const PopupValues kPopups[] = {
    {{27, 3, 2}, 7, "取得", 4, 8, 11},
    {{6, 40, 2, 5, 1}, 9, "", -1, 1, 12},
    {{}, 13, "Hangar", 6, 2, 14},
};

struct LogValues {
  int32_t vsFriendid;
  const char* vsInfo;
  const char* myInfo;
  std::optional<Bytes> data;
  int32_t result, myScore, vsScore, revengeScore;
  bool isRevenge;
  int64_t timestamp;
  bool decision, sendScore, sendLog;
  int32_t key;
  int32_t type;
  bool isNew;
  // What the opponent's team text unpacks to after a load.
  const char* teamName;
  int32_t teamRank;
};
// Across the three logs the five flags take five different patterns, so no
// two flags can change places unseen; no int repeats within a log.
const LogValues kDefence = {501, "Kites,3,200", nullptr, std::nullopt, 2, -35, 40, 15, true, 0x0000018F2A3B4C5D,
                          false, true, false, 7001, ArenaLog::Defence, true, "Kites", 3};
const LogValues kOffence[] = {
    {502, "大空,12,1400", "Wing,7,1500", Bytes{0xDE, 0xAD, 0x01}, 1, 25, -20, 60, false, 0x0000018F2A3C0001, true,
     true, false, 7002, ArenaLog::Offence, false, "大空", 12},
    {503, "Hawks,9,800", "Wing,7,1525", Bytes{}, 3, 30, -45, 75, false, 0x0000018F2A3D0002, false, false, true, 7003,
     ArenaLog::Offence, true, "Hawks", 9},
};

std::shared_ptr<ArenaLog> MakeLog(const LogValues& s) {
  auto log = std::make_shared<ArenaLog>(s.type);
  log->vsFriendid_ = s.vsFriendid;
  log->vsInfo_ = Utf8(s.vsInfo);
  log->myInfo_ = Utf8(s.myInfo);
  log->data_ = s.data ? sys::ByteArray::From(s.data->begin(), s.data->end()) : sys::ByteArray();
  log->result_ = s.result;
  log->myScore_ = s.myScore;
  log->vsScore_ = s.vsScore;
  log->revengeScore_ = s.revengeScore;
  log->isRevenge_ = s.isRevenge;
  log->timestamp_ = s.timestamp;
  log->decision_ = s.decision;
  log->sendScore_ = s.sendScore;
  log->sendLog_ = s.sendLog;
  log->key_ = s.key;
  log->type_ = s.type;
  log->new_ = s.isNew;
  return log;
}

// The co-op partner's service row: an acquired column (a Japanese team
// name), three values to store and a column asked for that never came.
orvel::GameDataRecord CoopRow() {
  orvel::GameDataRecord row(41, 3, false);
  row.Add(String(u"t_user.name"));
  row.Acquire(String(u"t_user.name"), testsupport::BytesOf("大空"));
  row.Add(u"rank", u"17");
  row.Add(u"signal_state", u"2");
  row.Add(u"s_info", u"5| ");
  row.Add(String(u"f_invite"));
  return row;
}

std::shared_ptr<game::Airplane> Plane(AppData& app, int32_t id) {
  auto plane = std::make_shared<game::Airplane>(app.airplaneData_[0]);
  plane->id_ = id;
  return plane;
}

void PutGame(AppData& app) {
  for (const PopupValues& p : kPopups) {
    game::IntArray script(static_cast<int32_t>(p.script.size()));
    for (size_t i = 0; i < p.script.size(); ++i) script[static_cast<int32_t>(i)] = p.script[i];
    app.AddPopupScriptBuffer(p.key, script, p.popId, Utf8(p.popMsg), p.charaId, p.wait);
  }

  // Members 1 to 5; character 6 found but no member. Aircraft 31 and 32
  // owned, 33 salvaged, 34 not the squadron's.
  for (int32_t id = 1; id <= 5; ++id) {
    app.characters_[id]->state_ = Character::STATE_MEMBER;
    app.members_.push_back(app.characters_[id]);
  }
  app.characters_[6]->state_ = Character::STATE_FINDED;
  const auto c = [&](int32_t id) { return app.characters_[id]; };
  const auto p31 = Plane(app, 31), p32 = Plane(app, 32), p33 = Plane(app, 33), p34 = Plane(app, 34);
  app.airplanes_ = {p31, p32};
  app.salvageAirplanes_ = {p33};
  app.sortiePilots_ = {c(2), c(6), c(4), c(1)};
  app.sortiePlanes_ = {p33, p31, p34, p32};
  app.battleTeam_ = {c(6), c(3), c(5), c(4)};

  app.challengePilots_ = game::IntArray{11, 12, 13};
  app.challengePlanes_ = game::IntArray{21, 22};
  app.challengeStage_ = 17;
  app.challengeStart_ = 5;
  app.challengeItems_ = game::IntArray{41, 42, 43, 44};
  app.challengeLunch_ = 9;
  app.challengeLunchTicket_ = true;
  app.challengeCoop_ = std::make_shared<game::LobbyPlayer>(CoopRow());

  app.arenaLog_[AppData::ARENALOG_DEFENCE] = {MakeLog(kDefence)};
  app.arenaLog_[AppData::ARENALOG_OFFENCE] = {MakeLog(kOffence[0]), MakeLog(kOffence[1])};
}

// --- the images, from the layouts --------------------------------------------

Bytes PopupImage() {
  Be b;
  b.Int(3);
  for (const PopupValues& p : kPopups) {
    b.Byte(static_cast<uint8_t>(p.script.size()));
    for (int32_t v : p.script) b.Int(v);
    b.Int(p.popId).Text(p.popMsg).Byte(3).Ints({p.charaId, p.wait, p.key});
  }
  return b.Done();
}

// Pilots: 6 is no member. Aircraft: 34 is not owned; the salvaged 33 stays.
// Battle team: 6 is written empty, the fourth place not at all.
Bytes TeamImage() { return Be().Ints({2, -1, 4, 1}).Ints({33, 31, -1, 32}).Ints({-1, 3, 5}).Done(); }

Bytes CoopRowImage() {
  return Be()
      .Ints({-1, 41, 3})  // user id (none told yet), friend id, number
      .Bool(true)         // exists
      .Int(5)
      .Text("t_user.name").Text("大空").Bool(false).Bool(true)
      .Text("rank").Text("17").Bool(true).Bool(false)
      .Text("signal_state").Text("2").Bool(true).Bool(false)
      .Text("s_info").Text("5| ").Bool(true).Bool(false)
      .Text("f_invite").Text(nullptr).Bool(false).Bool(false)
      .Done();
}

Bytes ChallengeImage() {
  return Be()
      .IntList({11, 12, 13})
      .IntList({21, 22})
      .Int(17)
      .Int(5)
      .IntList({41, 42, 43, 44})
      .Int(9)
      .Bool(true)
      .Bool(true)
      .Append(CoopRowImage())
      .Done();
}

Bytes LogImage(const LogValues& s) {
  return Be()
      .Int(s.vsFriendid)
      .Text(s.vsInfo)
      .Text(s.myInfo)
      .Data(s.data)
      .Ints({s.result, s.myScore, s.vsScore, s.revengeScore})
      .Bool(s.isRevenge)
      .Long(s.timestamp)
      .Bool(s.decision)
      .Bool(s.sendScore)
      .Bool(s.sendLog)
      .Int(s.key)
      .Int(s.type)
      .Bool(s.isNew)
      .Done();
}

// List 0, the defence, then list 1, the offence; each entry behind its
// presence byte.
Bytes ArenaImage() {
  Be b;
  b.Int(1).Byte(1).Append(LogImage(kDefence));
  b.Int(2);
  for (const LogValues& s : kOffence) b.Byte(1).Append(LogImage(s));
  return b.Done();
}

// --- what a load of the images leaves ----------------------------------------

std::vector<int32_t> Ints(const game::IntArray& a) {
  return a.IsNull() ? std::vector<int32_t>() : std::vector<int32_t>(a.begin(), a.end());
}

void CheckPopups(AppData& app) {
  ASSERT_EQ(app.popupScriptBuffer_.size(), std::size(kPopups));
  for (size_t i = 0; i < std::size(kPopups); ++i) {
    SCOPED_TRACE(i);
    const auto& e = app.popupScriptBuffer_[i];
    const PopupValues& p = kPopups[i];
    EXPECT_EQ(Ints(e.script), p.script);
    EXPECT_EQ(e.popId, p.popId);
    EXPECT_EQ(e.popMsg, Utf8(p.popMsg));
    EXPECT_EQ(e.info[0], p.charaId);
    EXPECT_EQ(e.info[1], p.wait);
    EXPECT_EQ(e.info[2], p.key);
  }
}

void CheckTeam(AppData& app) {
  const auto c = [&](int32_t id) { return app.characters_[id]; };
  EXPECT_EQ(app.sortiePilots_[0], c(2));
  EXPECT_EQ(app.sortiePilots_[1], nullptr);
  EXPECT_EQ(app.sortiePilots_[2], c(4));
  EXPECT_EQ(app.sortiePilots_[3], c(1));
  const int32_t planeIds[] = {33, 31, -1, 32};
  for (size_t i = 0; i < 4; ++i) {
    const auto& plane = app.sortiePlanes_[i];
    EXPECT_EQ(plane ? plane->id_ : -1, planeIds[i]) << "aircraft place " << i;
  }
  EXPECT_EQ(app.battleTeam_[0], nullptr);
  EXPECT_EQ(app.battleTeam_[1], c(3));
  EXPECT_EQ(app.battleTeam_[2], c(5));
  EXPECT_EQ(app.battleTeam_[3], nullptr);
}

void CheckChallenge(AppData& app) {
  EXPECT_EQ(Ints(app.challengePilots_), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(Ints(app.challengePlanes_), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(app.challengeStage_, 17);
  EXPECT_EQ(app.challengeStart_, 5);
  EXPECT_EQ(Ints(app.challengeItems_), (std::vector<int32_t>{41, 42, 43, 44}));
  EXPECT_EQ(app.challengeLunch_, 9);
  EXPECT_TRUE(app.challengeLunchTicket_);
  ASSERT_NE(app.challengeCoop_, nullptr);
  const game::LobbyPlayer& coop = *app.challengeCoop_;
  EXPECT_EQ(coop.friendId_, 41);
  EXPECT_EQ(coop.number_, 3);
  EXPECT_EQ(coop.teamName_, Utf8("大空"));
  EXPECT_EQ(coop.rank_, 17);
  EXPECT_EQ(coop.signal_, 2);
  EXPECT_EQ(coop.emblem_, 5);
  EXPECT_EQ(coop.info_, String(u"5| "));
  ASSERT_EQ(coop.members_.Length(), 1);
  EXPECT_EQ(coop.members_[0], nullptr) << "a blank member field is none";
  // The row itself, entry by entry.
  EXPECT_EQ(coop.record_.GetUserId(), -1);
  EXPECT_EQ(coop.record_.GetFriendId(), 41);
  EXPECT_EQ(coop.record_.GetNumber(), 3);
  EXPECT_TRUE(coop.record_.Exist());
  struct Entry {
    const char16_t* name;
    const char* value;
    bool toset, acquired;
  } entries[] = {{u"t_user.name", "大空", false, true},
                 {u"rank", "17", true, false},
                 {u"signal_state", "2", true, false},
                 {u"s_info", "5| ", true, false},
                 {u"f_invite", nullptr, false, false}};
  const auto& set = coop.record_.GetDataSet();
  ASSERT_EQ(set.size(), std::size(entries));
  for (size_t i = 0; i < set.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(set[i].name_, String(entries[i].name));
    if (entries[i].value == nullptr) {
      EXPECT_TRUE(set[i].value_.IsNull());
    } else {
      EXPECT_EQ(testsupport::TextOf(set[i].value_), entries[i].value);
    }
    EXPECT_EQ(set[i].toset_, entries[i].toset);
    EXPECT_EQ(set[i].acquired_, entries[i].acquired);
  }
}

void CheckLog(const std::shared_ptr<ArenaLog>& log, const LogValues& s) {
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->vsFriendid_, s.vsFriendid);
  EXPECT_EQ(log->vsInfo_, Utf8(s.vsInfo));
  EXPECT_EQ(log->myInfo_, Utf8(s.myInfo));
  if (s.data) {
    ASSERT_FALSE(log->data_.IsNull());
    EXPECT_EQ(testsupport::VectorOf(log->data_), *s.data);
  } else {
    EXPECT_TRUE(log->data_.IsNull());
  }
  EXPECT_EQ(log->result_, s.result);
  EXPECT_EQ(log->myScore_, s.myScore);
  EXPECT_EQ(log->vsScore_, s.vsScore);
  EXPECT_EQ(log->revengeScore_, s.revengeScore);
  EXPECT_EQ(log->isRevenge_, s.isRevenge);
  EXPECT_EQ(log->timestamp_, s.timestamp);
  EXPECT_EQ(log->decision_, s.decision);
  EXPECT_EQ(log->sendScore_, s.sendScore);
  EXPECT_EQ(log->sendLog_, s.sendLog);
  EXPECT_EQ(log->key_, s.key);
  EXPECT_EQ(log->type_, s.type);
  EXPECT_EQ(log->new_, s.isNew);
  EXPECT_EQ(log->teamName_, Utf8(s.teamName));
  EXPECT_EQ(log->teamRank_, s.teamRank);
}

void CheckArenaLogs(AppData& app) {
  const auto& defence = app.arenaLog_[AppData::ARENALOG_DEFENCE];
  const auto& offence = app.arenaLog_[AppData::ARENALOG_OFFENCE];
  ASSERT_EQ(defence.size(), 1u);
  ASSERT_EQ(offence.size(), std::size(kOffence));
  {
    SCOPED_TRACE("defence");
    CheckLog(defence[0], kDefence);
  }
  for (size_t i = 0; i < std::size(kOffence); ++i) {
    SCOPED_TRACE("offence " + std::to_string(i));
    CheckLog(offence[i], kOffence[i]);
  }
}

struct BlockCase {
  const char* name;
  int32_t block;
  Bytes image;
  std::function<void(AppData&)> checkLoaded;
};

std::vector<BlockCase> Cases() {
  return {{"pop-up scripts", AppData::SAVEB_POPUP_BUFFER, PopupImage(), CheckPopups},
          {"sortie team", AppData::SAVEB_TEAM, TeamImage(), CheckTeam},
          {"challenge", AppData::SAVEB_CHALLENGE_INFO, ChallengeImage(), CheckChallenge},
          {"arena logs", AppData::SAVEB_ARENALOGS, ArenaImage(), CheckArenaLogs}};
}

class SaveBlockBytes : public ServiceSaveWorld {};

TEST_F(SaveBlockBytes, TheWriterPutsEveryFieldWhereTheLayoutSays) {
  AppData& app = App();
  PutGame(app);
  app.SaveGame(false, true);
  for (const BlockCase& c : Cases()) {
    const Bytes written = testsupport::VectorOf(app.save_->bins[c.block]);
    EXPECT_EQ(written, c.image) << c.name << ": " << FirstDifference(written, c.image);
  }
}

TEST_F(SaveBlockBytes, TheReaderTakesEveryFieldFromWhereTheLayoutSays) {
  // The characters and aircraft the team image names: members 1 to 5,
  // character 6 found, aircraft 31 to 33 owned.
  SaveFixture f;
  f.charaStates = {0, 2, 2, 2, 2, 2, 1, 0, 0, 0};
  f.members = {1, 2, 3, 4, 5};
  f.planeIds = {31, 32, 33};
  const std::vector<BlockCase> cases = Cases();
  for (const BlockCase& c : cases) {
    f.overrides.push_back({c.block, sys::ByteArray::From(c.image.begin(), c.image.end())});
  }
  AppData& app = App();
  ASSERT_NO_THROW(app.LoadGame(0, f.Write()));
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.checkLoaded(app);
  }
}

}  // namespace
}  // namespace gametest

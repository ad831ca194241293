#include "tools/democontent/SeedWriter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Parts.h"
#include "tools/democontent/GameData.h"

namespace democontent {

namespace {

using game::AppData;
using game::Character;
using standin::seed::Seed;
using standin::seed::Value;
using Pilots = std::vector<std::shared_ptr<Character>>;

constexpr const char* kArenaTable = "t_gamedata_arena";
constexpr const char* kChallengeTable = "t_gamedata_chal";
constexpr const char* kPupilTable = "t_gamedata";
// The emblems of a game without any: the upload forms carry the same.
constexpr const char* kNoEmblem = "-1";

// One player of the seed. The arena scores gather round the searches of a
// player new to the arena: the arena opens with the secretary's contract,
// near rank 1, and a score of 20 searches 70 to 120, 40 searches 90 to 140,
// 60 searches 110 to 160; later 280 (rank 14) searches 330 to 380, 499
// searches 549 to 599 and 500 575 to 650; the rest spread up to the top.
struct PlayerSpec {
  int32_t friendId;
  const char* name;
  const char* country;
  int32_t minute;
  int32_t rank;
  int32_t arenaScore;
  int64_t playpoint;
  int32_t challengeStage;  // the stage number of the challenge record
  bool signal;             // asks for a co-op partner there
  int32_t pupils;          // 1 to 3
  bool hired;              // a hired pilot flies in the arena team
};

constexpr std::array<PlayerSpec, 16> kPlayers{{
    {204815372, "そらまめ", "JP", 1260, 36, 560, 18400, 0, true, 2, false},
    {317590248, "ハヤテ", "JP", 3480, 52, 640, 35200, 1, true, 2, true},
    {428163097, "くもじい", "JP", 8920, 71, 1150, 88000, 3, false, 3, true},
    {539274610, "ミナト", "JP", 420, 19, 340, 6200, 0, true, 1, false},
    {640385721, "夜鷹", "JP", 2210, 44, 595, 22800, 0, false, 2, true},
    {751496832, "ぺんぎん隊長", "JP", 760, 24, 365, 9400, 0, false, 1, false},
    {862507943, "ゆうなぎ", "JP", 5130, 60, 780, 51000, 2, true, 2, false},
    {973618054, "つばさ", "JP", 180, 15, 300, 3100, 0, false, 1, false},
    {184729165, "Skylark", "US", 2650, 40, 580, 20500, 1, false, 2, false},
    {295830276, "Kestrel", "GB", 3900, 48, 610, 27900, 1, false, 2, true},
    {306941387, "Nimbus", "AU", 1540, 33, 455, 14800, 0, false, 1, false},
    {417052498, "Mistral", "FR", 6700, 80, 2100, 120000, 3, false, 3, true},
    {528163509, "ひよこ丸", "JP", 95, 2, 85, 700, 0, false, 1, false},
    {639274610, "あおぞら", "JP", 140, 3, 100, 1100, 0, false, 1, false},
    {740385721, "Puffin", "NZ", 210, 4, 115, 1600, 0, false, 1, false},
    {851496832, "こまどり", "JP", 330, 6, 150, 2400, 0, false, 1, false},
}};

// Friends and requests by index into kPlayers. Nobody holds more than three
// friends, far below the game's limit, so every seeded player can still
// take the player's request.
constexpr std::array<std::pair<int, int>, 11> kFriends{{
    {0, 1}, {0, 4}, {1, 6}, {2, 11}, {3, 5}, {3, 7}, {4, 8}, {8, 9}, {9, 10}, {6, 2}, {10, 11},
}};
constexpr std::array<std::pair<int, int>, 3> kRequests{{{7, 0}, {10, 8}, {5, 1}}};

// Pilots' names: a family name and a given name of two letters, which is the
// short name (a short name holds two wide letters); given names by gender.
constexpr std::array<const char*, 16> kFamilies{"大城", "知念", "上原", "安里", "当山", "比屋根", "仲宗根", "平良",
                                                "糸数", "名嘉", "国吉", "喜屋武", "照屋", "嘉数", "又吉", "屋良"};
constexpr std::array<std::array<const char*, 10>, 2> kGiven{{
    {"ハル", "レン", "ケン", "タク", "シン", "ゴウ", "リキ", "ダイ", "コウ", "セイ"},
    {"アキ", "ミナ", "ユイ", "サキ", "ナツ", "マイ", "エマ", "リナ", "ミユ", "カナ"},
}};
// The players abroad name their pilots in English; the given name is the
// short name.
constexpr std::array<const char*, 8> kFamiliesAbroad{"Ward", "Quinn", "Blake", "Hale", "Moss", "Reed", "Cole", "Lane"};
constexpr std::array<std::array<const char*, 6>, 2> kGivenAbroad{{
    {"Theo", "Owen", "Jack", "Finn", "Hugo", "Cal"},
    {"Nora", "Iris", "Ruby", "Maya", "Elsa", "Zoe"},
}};

// Aircraft models of the pack, common first; the rare ones go to the
// stronger players. The show aircraft (89) is no one's mount.
constexpr std::array<int32_t, 8> kModels{5, 20, 21, 127, 22, 23, 24, 25};
// Weapons (categories 20 to 24) and the engine and armour of the pack.
constexpr std::array<int32_t, 6> kWeapons{10, 11, 12, 13, 14, 17};
constexpr std::array<int32_t, 2> kFittings{15, 16};

// The fixed draws: mt19937's sequence is the same on every library, and the
// range is taken by remainder rather than by a distribution, whose results
// the libraries may differ in.
class Draws {
 public:
  explicit Draws(uint32_t seed) : engine_(seed) {}
  int32_t Below(int32_t n) { return static_cast<int32_t>(engine_() % static_cast<uint32_t>(n)); }
  int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }
  template <class List>
  const auto& Pick(const List& list) {
    return list[static_cast<size_t>(Below(static_cast<int32_t>(list.size())))];
  }

 private:
  std::mt19937 engine_;
};

constexpr uint32_t kSeedOfDraws = 20240611;

std::string Text(const orvel::String& s) { return s.IsNull() ? std::string() : s.ToUtf8(); }

template <class Write>
std::string Bytes(Write&& write) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  write(os);
  const orvel::ByteArray bytes = os->ToByteArray();
  return std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length()));
}

class SeedMaker {
 public:
  explicit SeedMaker(AppData& app) : app_(app), draws_(kSeedOfDraws) {
    const auto& table = app_.characters_;
    for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) {
      const auto& c = table[i];
      // The table's hireable pilots lend their first statuses and skills.
      if (c && c->flag_ == 0 && c->head_ >= 0 && i != Character::ID_LEADER) hireable_.push_back(c);
    }
    if (hireable_.empty()) throw std::runtime_error("seed: the pack has no hireable pilot");
    nextPupilId_ = table.IsNull() ? 0 : table.Length();
  }

  Seed Make() {
    Seed seed;
    for (const PlayerSpec& p : kPlayers) {
      seed.AddPlayer(p.friendId, p.name, p.country).minute = p.minute;
      AddRows(seed, p);
    }
    for (const auto& [a, b] : kFriends) {
      seed.links.push_back({standin::seed::Link::Kind::Friends, kPlayers[a].friendId, kPlayers[b].friendId});
    }
    for (const auto& [from, to] : kRequests) {
      seed.links.push_back({standin::seed::Link::Kind::Request, kPlayers[from].friendId, kPlayers[to].friendId});
    }
    return seed;
  }

 private:
  bool Abroad(const PlayerSpec& p) const { return std::string_view(p.country) != "JP"; }

  // A pilot of the player's game: a pilot of the table as a new game makes
  // it at that level (its skills learnt and its equipment taken by the
  // game's rules), of the player's naming, on an aircraft of the pack.
  std::shared_ptr<Character> MakePilot(int32_t id, int32_t type, int32_t level, int32_t strength, bool abroad) {
    const auto& model = draws_.Pick(hireable_);
    auto pilot = std::make_shared<Character>(id);
    const int32_t gender = draws_.Below(Character::GENDER_END);
    std::string given;
    std::string name;
    if (abroad) {
      given = draws_.Pick(kGivenAbroad[static_cast<size_t>(gender)]);
      name = given + " " + draws_.Pick(kFamiliesAbroad);
    } else {
      given = draws_.Pick(kGiven[static_cast<size_t>(gender)]);
      name = std::string(draws_.Pick(kFamilies)) + given;
    }
    const auto& heads = Character::PC_HEADS[static_cast<size_t>(gender)];
    pilot->name_ = orvel::String::FromUtf8(name);
    pilot->omit_ = orvel::String::FromUtf8(given);
    pilot->gender_ = gender;
    pilot->head_ = draws_.Pick(heads);
    pilot->firstStatus_ = model->firstStatus_.Clone();
    pilot->firstSkill_ = model->firstSkill_;
    pilot->firstLevel_ = level;
    // A grade-two job from level 10, a first one below: set, never drawn, so
    // the new game draws nothing unseeded.
    pilot->firstJob_ = level >= 10 ? draws_.Between(3, 4) : draws_.Below(3);
    if (!game::RecordAt(app_.jobData_, pilot->firstJob_)) pilot->firstJob_ = 0;
    const int32_t lastModel = static_cast<int32_t>(kModels.size()) - 1;
    pilot->planeModel_ = kModels[static_cast<size_t>(std::min(draws_.Below(strength + 3), lastModel))];
    std::vector<int32_t> parts{draws_.Pick(kWeapons)};
    if (draws_.Below(2) == 0) parts.push_back(draws_.Pick(kWeapons));
    if (draws_.Below(3) == 0) parts.push_back(draws_.Pick(kFittings));
    pilot->planeParts_ = sys::Array<int32_t>(static_cast<int32_t>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) pilot->planeParts_[static_cast<int32_t>(i)] = parts[i];

    pilot->type_ = Character::TYPE_NPC_PILOT;
    pilot->NewGame();
    // The levels' status gains, from the first level up.
    game::Util::Randomize(static_cast<int64_t>(draws_.Below(1 << 30)));
    pilot->level_ = 1;
    while (pilot->level_ < level) pilot->LevelUp();
    pilot->energy_ = pilot->GetEnergyMax();
    pilot->type_ = type;
    pilot->plane_ = pilot->MakeDefaultAirplane(false);
    return pilot;
  }

  void AddRows(Seed& seed, const PlayerSpec& p) {
    const bool abroad = Abroad(p);
    // The stronger the player, the higher its levels and the rarer its
    // aircraft.
    const int32_t strength = std::clamp(p.rank / 12, 0, 6);
    const int32_t leaderLevel = std::clamp(p.rank * 3 / 4, 5, 70);
    const auto leader = MakePilot(Character::ID_LEADER, Character::TYPE_PC, leaderLevel, strength, abroad);
    Pilots pupils;
    for (int32_t n = 0; n < p.pupils; ++n) {
      auto pupil = MakePilot(nextPupilId_++, Character::TYPE_PUPIL,
                             std::max(3, leaderLevel - draws_.Between(3, 15)), strength, abroad);
      pupil->pupilNumber_ = n;
      pupils.push_back(std::move(pupil));
    }
    Pilots team{leader};
    for (const auto& pupil : pupils) {
      if (team.size() < static_cast<size_t>(AppData::SORTIE_MAX)) team.push_back(pupil);
    }
    if (p.hired && team.size() < static_cast<size_t>(AppData::SORTIE_MAX)) {
      const auto& row = draws_.Pick(hireable_);
      team.push_back(MakePilot(row->id_, Character::TYPE_NPC_PILOT, std::max(3, leaderLevel - 5), strength, abroad));
    }

    AddArenaRow(seed, p, team);
    AddChallengeRow(seed, p, Pilots(team.begin(), team.begin() + std::min<size_t>(team.size(), 2)));
    for (size_t i = 0; i < pupils.size(); ++i) AddPupilRow(seed, p, *pupils[i], i == 0);
  }

  static std::string TeamData(const Pilots& pilots) {
    return Bytes([&](const auto& os) { game::ArenaTeam::SerializeTeamData(os, pilots); });
  }

  void AddArenaRow(Seed& seed, const PlayerSpec& p, const Pilots& team) {
    sys::Array<std::shared_ptr<Character>> members(static_cast<int32_t>(team.size()));
    for (size_t i = 0; i < team.size(); ++i) members[static_cast<int32_t>(i)] = team[i];
    const orvel::String info = game::ArenaLog::MakeInfo(orvel::String::FromUtf8(p.name), p.rank, p.arenaScore, members);
    seed.AddRow(kArenaTable, p.friendId, 0)
        .Set("s_info", Value::Text(Text(info)))
        .Set("rank", Value::Integer(p.rank))
        .Set("members", Value::Integer(static_cast<int64_t>(team.size())))
        .Set("chara_code", Value::Integer(Character::UPLOAD_CODE))
        .Set("plane_code", Value::Integer(game::Airplane::UPLOAD_CODE))
        .Set("is_alive", Value::Integer(1))
        .Set("v0", Value::Integer(p.arenaScore))
        .Set("d0", Value::Data(TeamData(team)))
        // Never attacked: a search's "defensed <= ..." finds the team.
        .Set("defensed", Value::Integer(0));
  }

  void AddChallengeRow(Seed& seed, const PlayerSpec& p, const Pilots& two) {
    std::string info = kNoEmblem;
    for (const auto& pilot : two) info += "|" + Text(pilot->ToChallengeInfo());
    seed.AddRow(kChallengeTable, p.friendId, 0)
        .Set("s_info", Value::Text(info))
        .Set("rank", Value::Integer(p.rank))
        .Set("playpoint", Value::Integer(p.playpoint))
        .Set("advstg", Value::Integer(game::StageData::CHALLENGE_ID_BASE + p.challengeStage))
        .Set("stage", Value::Integer(p.challengeStage))
        .Set("chara_code", Value::Integer(Character::UPLOAD_CODE))
        .Set("plane_code", Value::Integer(game::Airplane::UPLOAD_CODE))
        .Set("is_alive", Value::Integer(1))
        .Set("d0", Value::Data(TeamData(two)))
        .Set("signal_state", Value::Integer(p.signal ? 1 : 0))
        .Set("f_invite", Value::Integer(0));
  }

  void AddPupilRow(Seed& seed, const PlayerSpec& p, const Character& pupil, bool current) {
    const auto& plane = *pupil.plane_;
    int64_t bullets = 0;
    const auto& weapons = plane.parts_[game::Airplane::PARTS_ARMS];
    for (int32_t i = 0; i < weapons.Length(); ++i) {
      if (weapons[i]) bullets += weapons[i]->GetUseMax();
    }
    const auto job = pupil.GetJob();
    // How the pupil has been taken along, hired and rated by others.
    const int32_t helper = draws_.Between(0, 40);
    seed.AddRow(kPupilTable, p.friendId, pupil.pupilNumber_)
        .Set("v0", Value::Integer(pupil.level_))
        .Set("fv", Value::Integer(pupil.GetHelperRank()))
        .Set("job", Value::Integer(pupil.job_))
        .Set("field", Value::Integer(draws_.Below(std::max(1, std::min(10, p.rank / 6)))))
        .Set("mercenary_type", Value::Integer(job ? job->GetMercenaryType() : -1))
        .Set("mercenary_cost", Value::Integer(pupil.GetMercenaryCost()))
        .Set("bullets", Value::Integer(bullets))
        .Set("chara_code", Value::Integer(Character::UPLOAD_CODE))
        .Set("plane_code", Value::Integer(game::Airplane::UPLOAD_CODE))
        .Set("chara_id", Value::Integer(pupil.id_))
        .Set("plane_id", Value::Integer(plane.modelId_))
        .Set("current", Value::Integer(current ? 1 : 0))
        .Set("s_name", Value::Text(Text(pupil.name_)))
        .Set("d0", Value::Data(Bytes([&](const auto& os) { pupil.SerializeUpload(os); })))
        .Set("d1", Value::Data(Bytes([&](const auto& os) { plane.SerializeUpload(os); })))
        .Set("is_alive", Value::Integer(1))
        .Set("gift_gold", Value::Integer(0))
        .Set("gift_point", Value::Integer(0))
        .Set("gift_medal", Value::Integer(0))
        .Set("mercenary", Value::Integer(draws_.Between(0, helper / 2)))
        .Set("helper", Value::Integer(helper))
        .Set("es1", Value::Integer(draws_.Between(0, 4)))
        .Set("es2", Value::Integer(draws_.Between(0, 8)))
        .Set("es3", Value::Integer(draws_.Between(0, 6)));
  }

  AppData& app_;
  Draws draws_;
  std::vector<std::shared_ptr<Character>> hireable_;
  int32_t nextPupilId_ = 0;
};

}  // namespace

Seed BuildSeed(AppData& app) {
  if (app.save_) throw std::logic_error("seed: the game core holds a game save");
  // The new games' rolls reseed; they go to a generator of this thread's
  // own, so the shared one is left as it was.
  const game::Util::OwnGenerator own(kSeedOfDraws);
  return SeedMaker(app).Make();
}

std::string SeedFile(const std::vector<uint8_t>& xls) {
  AppData& app = AppData::GetInstance();
  InstallMasterData(app, xls);
  return standin::seed::Format(BuildSeed(app));
}

}  // namespace democontent

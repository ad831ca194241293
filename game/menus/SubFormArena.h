#pragma once
// The entries of the arena: opponents, revenge, an opponent's aircraft,
// the log and ranking, the result and the rules: the set-up Init runs, the
// update the chain runs for each of its types and their drawing, with the
// steps they share. A nested class of the
// screen, so it reaches the screen's state through s.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

class AppData;
class ArenaLog;
class ArenaTeam;
class Character;

// One row of an arena ranking list.
struct SubForm::ArenaRankingRecord {
  int32_t rank_ = 0;
  int32_t friendId_ = 0;
  String teamName_;
  int32_t teamRank_ = 0;
  int32_t score_ = 0;
  // The first member of that team, null when the row has none.
  std::shared_ptr<Character> leader_;
};

struct SubForm::Arena {
  SubForm& s;

  void init();
  bool update();
  // The family's share of Draw6 (SubFormDrawArena.cpp).
  void draw(orvel::Graphics& g);

  // The backdrop's scale: 1.0 over the townsperson who says no usable
  // opponent is shown, else 0.5.
  static float StageScale(int32_t mode, const ArenaTeam* team);
  // Where member n of count stands on the stage of left stageX and width
  // stageW under a box of top `top`, r the render rectangle of its
  // aircraft: {x, y}.
  static std::array<int32_t, 2> MemberPlace(int32_t n, int32_t count, int32_t stageX, int32_t stageW, int32_t top,
                                            const std::array<int32_t, 4>& r);
  // The player's rank under the ranking: the own record's, else with the
  // translation check one past the list, else -1 (no line).
  static int32_t OwnRank(const std::vector<std::vector<std::shared_ptr<ArenaRankingRecord>>>& ranking,
                         bool ltCheck);

  // The entries of both arena logs: undecided ones first, newest first
  // within each group.
  static std::vector<std::shared_ptr<ArenaLog>> SortedLog(const AppData& app);

  // The opponents and the revenge (203, 207).
  void initOpponents();
  bool updateOpponents();
  // A new search of the worker, from an empty answer.
  void startSearch();
  // Select on the fight button: the plan, or what stands in its way.
  bool fight();
  // An opponent's aircraft (209).
  void initAirplaneInfo();
  bool updateAirplaneInfo();
  // The log and the ranking (206).
  void initLog();
  bool updateLog();
  void startRanking();
  // The team of page_, null when there is none.
  std::shared_ptr<ArenaTeam> shownTeam() const;
  void drawOpponents(orvel::Graphics& g);
  void drawMembers(orvel::Graphics& g, const ArenaTeam& team, int32_t X, int32_t S, int32_t T, float scale);
  void drawTeamBands(orvel::Graphics& g, const ArenaTeam& team, int32_t X, int32_t S, int32_t T);
  void drawLog(orvel::Graphics& g);
  void drawRanking(orvel::Graphics& g, const WindowLayout& wnd);
  void drawRecords(orvel::Graphics& g, const WindowLayout& wnd);
  void drawRules(orvel::Graphics& g);
  // The result of a battle (205).
  void initResult();
  bool updateResult();
  // The rules (210).
  void initExplain();
  bool updateExplain();
};

}  // namespace game

#pragma once
// The entries of the arena: opponents, revenge, an opponent's aircraft,
// the log and ranking, the result and the rules: the set-up Init runs, the
// update the chain runs for each of its types and the least drawing the
// logic relies on, with the steps they share. A nested class of the
// screen, so it reaches the screen's state through s.

#include <memory>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

class AppData;
class ArenaLog;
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
  // The family's share of Draw6.
  void draw(orvel::Graphics& g);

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
  void drawLog(orvel::Graphics& g);
  // The result of a battle (205).
  void initResult();
  bool updateResult();
  // The rules (210).
  void initExplain();
  bool updateExplain();
};

}  // namespace game

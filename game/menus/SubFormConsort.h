#pragma once
// The entries of consorts, their rating and bonus, and the fighter status screens: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Consorts {
  SubForm& s;

  void init();
  bool update();
  // The consort's choice drawn (SubFormDrawConsort.cpp).
  void draw(orvel::Graphics& g);
  void drawRow(orvel::Graphics& g, const WindowLayout& wnd, int32_t m, Character& chara);
  // A name of the online service as plain text: tabs and control
  // characters dropped, "<" as "＜", at most NAME_SHOWN_MAX units (a
  // surrogate pair never split); null as the empty text.
  static String PlainName(const String& name);
  // The longest name the service takes from a player.
  static constexpr int32_t NAME_SHOWN_MAX = 64;
  // A team's name as GetBelongTeamName gives it: its leading emblem codes
  // (those of the emblem table) kept, the rest plain.
  static String PlainTeamName(const String& team);

  // The consort's choice before a departure (TYPE_CONSORT_SELECT).
  void initSelect();
  bool updateSelect();
  // The rating of the consort after the sortie (TYPE_CONSORT_RESULT): its
  // place among the group's units in each record, then the rating or a
  // friend request.
  void initResult();
  bool updateResult();
  bool friendRequest();
  // The bonus of a rating shown and granted (TYPE_ESTIMATE_BONUS).
  void initBonus();
  bool updateBonus();
  // The own units (TYPE_FIGHTER_STATUS_LIST) and one unit's status
  // (TYPE_FIGHTER_STATUS).
  void initFighterList();
  bool updateFighterList();
  void initFighterStatus();
  bool updateFighterStatus();

  // The place of unit in record i among the units of its group: 1 + the
  // other units whose record is greater (ties share the better place).
  static int32_t recordPlace(const FieldUnit& unit, const std::vector<std::shared_ptr<FieldUnit>>& units,
                             int32_t record);

  // What the first three places of the battle team fly: how many aircraft
  // are of no air-attack kind (air) and how many are no fighter (ground).
  struct TeamKinds {
    int32_t air = 0;
    int32_t ground = 0;
  };
  static TeamKinds GetTeamKinds();
  // The aircraft model of that id is an attacker, a bomber or a helicopter;
  // is a fighter. A model the table lacks is neither.
  static bool IsAirAttackModel(int32_t modelId);
  static bool IsFighterModel(int32_t modelId);
  // At most num non-player pilots to take along, free and with an aircraft
  // model, none that stands as a map event of stage: those within the level
  // window (widened until enough are found), those the team lacks (air or
  // ground aircraft) first, in random order among equals.
  static std::vector<std::shared_ptr<Character>> GetConsortNpcList(const StageData* stage, int32_t num,
                                                                   int32_t lowLevel, int32_t highLevel);
  // The guests offered for a sortie, on the worker, without other players'
  // pilots: offerConsorts with none.
  static void findConsorts(ThreadFrame& frame);
  // The guests offered: the players' pilots given, then non-player pilots
  // around the leader's level up to five guests, each with its own
  // aircraft; looked up on the UI thread. The result is a ConsortAnswer.
  static void offerConsorts(ThreadFrame& frame, std::vector<std::shared_ptr<Character>> players);
};

}  // namespace game

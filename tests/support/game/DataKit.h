#pragma once
// Synthetic master-data rows for the record tests: a row starts from a
// complete default line of its table and the test replaces the cells it is
// about, so each case names only what it changes.

#include <map>
#include <string>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace gametest {

class RowKit {
 public:
  explicit RowKit(std::vector<std::string> cells) : cells_(std::move(cells)) {}

  RowKit& Set(size_t column, std::string cell) {
    cells_.at(column) = std::move(cell);
    return *this;
  }
  // The row without its last `count` cells.
  RowKit& Drop(size_t count) {
    cells_.resize(cells_.size() - count);
    return *this;
  }
  orvel::String Line() const {
    std::string line;
    for (size_t i = 0; i < cells_.size(); ++i) line += (i == 0 ? "" : "\t") + cells_[i];
    return orvel::String::FromUtf8(line);
  }

 private:
  std::vector<std::string> cells_;
};

// A fighter with colour pattern 1, raw specs all 1, on sale, no terms.
inline RowKit AirplaneRow() {
  return RowKit({"7", "F-1", "Kite", "", "", "3", "0", "0", "0", "1", "2", "3", "4", "1", "0", "0", "1,2", "0", "-1",
                 "-1", "-1", "1", "1", "0", "1", "-1", "1000",
                 "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "", "", "5,6", "3", "", "1", "", "", "", "", "0"});
}

}  // namespace gametest

namespace gametest {

// An effect of the given kind and script cell, otherwise plain.
inline RowKit EffectRow(int id, int type, const std::string& script) {
  return RowKit({"", "", "", "", std::to_string(id), "fx", std::to_string(type), script, "0", "0", "100", "0", "0",
                 "0", "255", "0", "0", "-1", "0"});
}

}  // namespace gametest

namespace gametest {

// A material found on this build, value 3, price 1000 raised by 100.
inline RowKit ItemRow() {
  std::vector<std::string> c(66, "0");
  for (int i : {0, 1, 2, 3, 6, 14, 20, 34, 35, 36, 37, 46, 50, 52, 54, 55, 56, 58, 59, 60, 61, 62, 63}) c[i] = "";
  c[4] = "12";
  c[5] = "Ore";
  c[7] = "2";
  c[10] = "3";
  c[11] = "-1";
  c[13] = "-1";
  c[21] = "1000";
  c[22] = "100";
  c[24] = "-1";
  c[27] = "-1";
  c[28] = "-1";
  c[31] = "-1";
  c[33] = "-1";
  c[40] = "-1";
  c[44] = "-1";
  c[64] = "1,0,0";
  return RowKit(c);
}

}  // namespace gametest

namespace gametest {

// A hireable pilot with plain first status values.
inline RowKit CharacterRow() {
  return RowKit({"Aki Mori", "Aki", "1", "3", "2,-1", "-1", "0", "0,1", "0", "1", "", "-1", "4,1", "5",
                 "10,20,30,40,50,60,70,80", "-1", "", "-1", "", "0", "", "", "", "", "", "", "0", "", "", "0"});
}

}  // namespace gametest

namespace gametest {

// A land creature of strength 3 and rarity 2, HP rank E, no actions or drops.
inline RowKit CreatureRow() {
  std::vector<std::string> c(38, "0");
  for (int i : {0, 1, 2, 3, 23, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35}) c[i] = "";
  c[4] = "5";
  c[5] = "Bat";
  c[8] = "-1";
  c[9] = "-1";
  c[15] = "3";
  c[16] = "2";
  c[17] = "10,20";
  c[24] = "1,4,1,1,1,1,1,7";
  c[33] = "1";
  c[36] = "A bat.";
  return RowKit(c);
}

// A fire attribute with no enchant chances and no opposite.
inline RowKit AttributeRow() { return RowKit({"Fire", "b", "3", "4", "1,2", "", "-1", "Hot", "1"}); }

// A straight small bullet of sprite set 0 with the size's default shock.
inline RowKit BulletRow() {
  std::vector<std::string> c(35, "0");
  for (int i : {8, 11, 21, 26, 30, 31, 33}) c[i] = "";
  c[0] = "Shot";
  c[12] = "-1";
  c[32] = "Bang";
  return RowKit(c);
}

}  // namespace gametest

// Area, map-event, floor, decoration, job, lottery, emblem and part-category rows.
namespace gametest {

// A normal meadow area of id 4, no creatures, terms or scripts.
inline RowKit AreaRow() {
  std::vector<std::string> c(27, "");
  c[0] = "4";
  c[1] = "1";
  c[2] = "Plains";
  for (int i : {3, 4, 5, 7, 16, 21, 26}) c[i] = "0";
  c[6] = "1,2";
  c[9] = "1,10";
  c[25] = "Grass";
  return RowKit(c);
}

// A battle event of id 7 without character, dice, enemies or prize.
inline RowKit MapEventRow() {
  std::vector<std::string> c(25, "");
  c[4] = "7";
  c[5] = "2";
  c[6] = "0";
  for (int i : {7, 8, 10, 11, 12, 14, 15, 16}) c[i] = "-1";
  c[9] = "Ambush";
  c[24] = "0";
  return RowKit(c);
}

// Floor kind 2, first floor at 1000, not limited.
inline RowKit FloorRow() { return RowKit({"2", "Lab", "5", "1", "1000", "-1", "A lab.", "", "0"}); }

// Decoration 0 (enemies shot down) of three ranks.
inline RowKit DecorationRow() {
  return RowKit({"0", "X", "1,2,3", "10,100,1000", "あと<0>機", "1,2,3", "", "Ace", "0"});
}

// A fighter job of grade 1 with no terms or scripts.
inline RowKit JobRow() {
  std::vector<std::string> c(23, "");
  c[4] = "Pilot";
  for (int i : {5, 7, 13, 16, 18, 22}) c[i] = "0";
  c[6] = "1";
  c[15] = "-1";
  c[17] = "1,0,0";
  c[21] = "Flies.";
  return RowKit(c);
}

// The item lottery with one free draw.
inline RowKit LotRow() { return RowKit({"0", "Items", "0", "1", "5", "Draw<br>items", "1"}); }

inline RowKit EmblemRow() { return RowKit({"Star", "3,4", "red,blue", "0"}); }

// The gun category, a weapon category.
inline RowKit PartsCategoryRow() { return RowKit({"20", "Gun", "Machine gun", "6", "2", "2", "100", "1,2", "3", "1"}); }

// Technology, training and stage rows.

// A research field whose first level needs 2 of item 5, found by no terms.
inline RowKit TechnologyRow() { return RowKit({"Engines", "4", "5,2&6,3", "0", "", "", "Faster.", "0"}); }

// A training raising toughness by 3 up to 50.
inline RowKit TrainingRow() {
  return RowKit({"Run", "3,50", "0", "100", "10", "Running", "0", "", "", "Legs.", "0"});
}

// A stage of area 0 at level 3 over a single row of three path cells, 80
// cells and a goal 10 cells away, no chips, no drops.
inline RowKit StageRow() {
  return RowKit({"0", "Cove", "3", "0", "0", "100", "-1", "-1", "-1", "0", "-1", "0", "1,3", "", "", "-1", "", "",
                 "", "-1,0,-1&-1,0,-1&-1,0,-1", "", "", "", "-1", "", "80", "10", "0"});
}

// A counted weapon of category 1: 6 shots, reinforcement 1, offense 40,
// hit 100, air attack; no sprite, bullet, hardpoints, terms or effects.
inline RowKit PartsRow() {
  return RowKit({"5",  "Gun", "1",  "0",  "0",  "",   "0",  "-1", "",   "-1", "0",
                 "0",  "0",   "1",  "-1", "-1", "",   "",   "0",  "1000", "",  "-1",
                 "0",  "",    "",   "2",  "0",  "0",  "1",
                 "1,0,0,0,0,0,0,0,0,0,6,1,40,1,100,0,1,0", "0", "", "", "-1", "", "0", "", "", "", "A gun.", "0"});
}

}  // namespace gametest

// Skill records
namespace gametest {

// An active skill 5 with levels {1, 10}: values {10, 100}, points {2, 20},
// IQs {10, 100}, shots {1, 2}, fuels {5, 9}, no use limit, usable on the
// field only, no revision, no enchantment, two use messages.
inline RowKit SkillRow() {
  return RowKit({"5",  "Strike", "1",  "7",  "-1", "-1", "0",       "1",  "1,10", "2,20", "10,100", "10,100",
                 "1,2", "1,0", "5,9", "-1,-1", "-1", "-1", "-1", "0",  "0",    "0",    "0",      "100",
                 "-1", "100,100", "0", "0", "0", "0", "",   "0",  "0",  "-1",     "-1", "-1",   "-1",   "",
                 "",   "",   "0",  "",   "-1", "0",  "0",  "0",  "-1", "0",       "-1", "-1",   "-1",   "",
                 "",   "",   "-1", "-1", "0",  "-1", "0",  "0",  "0",  "",        "Go!<br>Again", "", "", "",
                 "",   "",   "Hits for <0>.", "0"});
}

}  // namespace gametest

// Quest rows.

namespace gametest {

// Collect quest 3 for 3 of item 12 from client 2: fixed level 1, the stage's
// stamina cost, posted without limit, no terms, bosses, prizes or scripts.
inline RowKit QuestRow() {
  std::vector<std::string> c(39, "");
  c[0] = "3";
  c[1] = "Find <0>";
  c[2] = "0,-1";
  c[3] = "0,1";
  c[4] = "0";
  c[5] = "0";
  c[6] = "12,3";
  c[7] = "0";
  c[8] = "-1";
  c[9] = "0";
  c[12] = "-1";
  c[13] = "0";
  c[14] = "-1";
  c[15] = "0";
  c[18] = "-1";
  c[19] = "-1";
  c[20] = "0";
  c[21] = "0";
  c[24] = "0";
  c[26] = "Bring <1>.";
  c[27] = "2";
  c[28] = "0";
  c[38] = "0";
  return RowKit(c);
}

}  // namespace gametest

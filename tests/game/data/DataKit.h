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

namespace gametest {

// A counted weapon of category 1: 6 shots, reinforcement 1, offense 40,
// hit 100, air attack; no sprite, bullet, hardpoints, terms or effects.
inline RowKit PartsRow() {
  return RowKit({"5",  "Gun", "1",  "0",  "0",  "",   "0",  "-1", "",   "-1", "0",
                 "0",  "0",   "1",  "-1", "-1", "",   "",   "0",  "1000", "",  "-1",
                 "0",  "",    "",   "2",  "0",  "0",  "1",
                 "1,0,0,0,0,0,0,0,0,0,6,1,40,1,100,0,1,0", "0", "", "", "-1", "", "0", "", "", "", "A gun.", "0"});
}

}  // namespace gametest

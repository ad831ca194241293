#pragma once
// One row of a game-data table of the service: a player's row, the row
// number, whether it is inserted or updated, and its named text values.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class GameDataRecord {
 public:
  GameDataRecord(int32_t friendId, int32_t number, bool insert) : friendId_(friendId), number_(number), insert_(insert) {}

  // Sets a value; a name set again keeps its place with the later value.
  void Add(const String& name, const String& value) {
    for (auto& v : values_) {
      if (v.first == name) {
        v.second = value;
        return;
      }
    }
    values_.emplace_back(name, value);
  }

  int32_t friendId_;
  int32_t number_;
  bool insert_;
  std::vector<std::pair<String, String>> values_;
};

}  // namespace orvel

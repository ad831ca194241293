#pragma once
// One row of a game-data table of the service: a player's row, the row
// number, whether it is inserted or updated, and its named text values.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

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

  // Reading a row and keeping it in a save
  // An empty row for reading: friend id -1, number 0, insert true.
  GameDataRecord() : GameDataRecord(-1, 0, true) {}
  int32_t GetFriendId() const { return friendId_; }
  int32_t GetNumber() const { return number_; }
  // The value of that name, or null.
  String GetString(const String& name) const;
  // The value as a decimal int, or def when the row has no such value; a
  // value that is no number fails with the number parser's error.
  int32_t GetInteger(const String& name, int32_t def) const;
  // The stored form: user id (-1), friend id, number, exists (true), the
  // value count, then per value its name and value as UTF-8 behind a 32-bit
  // length (-1 for none), true for a value to store, false for acquired.
  void Serialize(const std::shared_ptr<OutputStream>& os) const;
  // A negative count or length, or one beyond what the stream holds, is
  // damage (IllegalFileException); the row is left as it was.
  void Deserialize(const std::shared_ptr<InputStream>& stream);

  int32_t friendId_;
  int32_t number_;
  bool insert_;
  std::vector<std::pair<String, String>> values_;
};

}  // namespace orvel

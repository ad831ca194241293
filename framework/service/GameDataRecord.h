#pragma once
// One row of a game-data table of the service, as the client sees it: the
// owner's friend id and row number, the columns to read (get entries) and the
// values to store (set entries) in order of addition, and the values
// received. Values are bytes; texts go as UTF-8. A row is a value: copies
// share the value arrays (as arrays do), `Clone` copies them too. Rows have
// no equality: the service's rows are told apart by who holds them.
//
// Two byte forms: the request form (`Pack`) the "gamedata.php" requests
// carry, with every value encoded for its column type, and the stored form
// (`Serialize`) the game keeps in its saves, with the values as received.

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class GameDataRecord {
 public:
  struct Data {
    String name_;
    ByteArray value_;
    // True for a value to store, false for a column to read.
    bool toset_ = false;
    // A column to read whose value arrived.
    bool acquired_ = false;
    // The entry with its own copy of the value.
    Data Clone() const;
  };

  // Friend id -1, number 0, sent with "set".
  GameDataRecord();
  GameDataRecord(int32_t friendId, int32_t number, bool insert);
  // A row of the registered client's own player.
  GameDataRecord(int32_t number, bool insert);
  GameDataRecord(int32_t number, const String& list, bool insert);
  GameDataRecord(int32_t friendId, int32_t number, const String& list, bool insert);

  // "a, b=1, c" adds a column to read for each piece without "=" and a value
  // for each "name=value" (the name trimmed, the value as it stands after the
  // first "=").
  void AddList(const String& list);
  // A column to read, once per name.
  void Add(const String& name);
  // A value to store; a name set again keeps its place with the later value.
  void Add(const String& name, const String& value);
  void Add(const String& name, const char16_t* value) { Add(name, String(value)); }
  void Add(const String& name, int64_t value);
  void Add(const String& name, int32_t value) { Add(name, static_cast<int64_t>(value)); }
  void Add(const String& name, const ByteArray& value);
  // The value received for the first column to read of that name; nothing
  // when the row asks for no such column.
  void Acquire(const String& name, const ByteArray& data);

  bool Contains(const String& name) const;
  // The received value of that name, else the value to store, else null.
  ByteArray GetData(const String& name) const;
  String GetString(const String& name) const;
  // A decimal value; the type's minimum when absent. A present value that is
  // no number fails with the number parser's error.
  int32_t GetInteger(const String& name) const;
  int64_t GetValue(const String& name) const;
  bool TryGetData(const String& name, ByteArray& out, const ByteArray& def) const;
  bool TryGetString(const String& name, String& out, const String& def) const;
  bool TryGetInteger(const String& name, int32_t& out, int32_t def) const;
  bool TryGetValue(const String& name, int64_t& out, int64_t def) const;

  int32_t GetUserId() const { return userId_; }
  int32_t GetFriendId() const { return friendId_; }
  int32_t GetNumber() const { return number_; }
  bool Exist() const { return exist_; }
  bool IsInsert() const { return isInsert_; }
  // The distinct entry names in order of first appearance.
  std::vector<String> GetNames() const;
  const std::vector<Data>& GetDataSet() const { return dataSet_; }

  // A row of the same owner, number and insert flag with copies of the
  // entries of one kind (values to store only when their name holds no ".");
  // the user id stays -1.
  GameDataRecord Copy(bool to_set) const;
  // A row with the user id and copies of all entries.
  GameDataRecord Copy() const { return Clone(); }
  GameDataRecord Clone() const;
  String ToString() const;

  // The request form, values encoded for their column types; the streams'
  // text translation is off while it writes.
  void Pack(const OutputStreamPtr& os) const;
  // The stored form: user id, friend id, number, exists, the entry count,
  // then per entry its name as UTF-8 and its value behind 32-bit lengths (-1
  // for none) and its two flags. The insert flag is not stored.
  void Serialize(const OutputStreamPtr& os) const;
  // A negative count or length, or one beyond what the stream holds, is
  // damage (IllegalFileException); the row is left as it was.
  void Deserialize(const InputStreamPtr& stream);

 private:
  friend class OrvelBase;

  int32_t userId_ = -1;
  int32_t friendId_ = -1;
  int32_t number_ = 0;
  std::vector<Data> dataSet_;
  bool exist_ = true;
  bool isInsert_ = true;
};

}  // namespace orvel

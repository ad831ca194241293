#pragma once
// A process-wide table from integer ids to texts, so that records can store
// a number instead of a text. Two halves: the system table read from the
// string-table file "strtbl.txt" of a resource archive (ids 0 to 999999),
// and the user table that texts are registered in at run time (ids from
// USERHEAD on), each under the current tag, saved to and restored from a
// data stream.
//
// "strtbl.txt": UTF-8 lines split at line feeds, each "id<TAB>tag<TAB>text"
// (the text may hold further tabs; "\n" written as two characters is a line
// break in tag and text). Lines of another form are skipped; a later line
// replaces an earlier one of the same id.
//
// The user-table stream: an int32 count, then per entry the int32 position,
// the tag and the text (StreamUtil strings). Positions read back must be
// non-negative, rising and below MAX_USER_ENTRIES; anything else is damage
// (IllegalFileException) and leaves the user table empty.
//
// UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class JarInflater;

class TextTable : public sys::Object {
 public:
  static constexpr int32_t USERHEAD = 1000000;
  // The most user entries a stream may describe (their positions lie below).
  static constexpr int32_t MAX_USER_ENTRIES = 1000000;

  class TextData : public sys::Object {
   public:
    TextData(int32_t id, String tag, String text) : id_(id), tag_(std::move(tag)), text_(std::move(text)) {}
    int32_t id_;
    String tag_;
    String text_;
  };

  TextTable() = delete;

  // Empties the system table and reads "strtbl.txt" of the archive when it
  // has one.
  static void Load(JarInflater& jar);
  // Reads the string-table text itself (the bytes of "strtbl.txt").
  static void LoadText(const ByteArray& data);
  // The text of an id; null for a negative id, one beyond either table or
  // an empty slot.
  static String Get(int32_t id);
  static void SetTag(const String& tag) { Tag() = tag.IsNull() ? String(u"") : tag; }
  static String GetTag() { return Tag(); }
  // The id of the text under the current tag: an equal entry's, else the
  // first empty slot's or a new one at the end.
  static int32_t Regist(const String& text);
  // Removes the current tag's entries; the other entries keep their ids.
  static void Clear();
  static void Serialize(const OutputStreamPtr& stream);
  // Replaces the user table; an empty stream leaves it empty. A stream that
  // ends early raises the end-of-stream error.
  static void Deserialize(const InputStreamPtr& stream);
  static void ResetForTest();

 private:
  static std::vector<std::shared_ptr<TextData>>& SystemTable();
  static std::vector<std::shared_ptr<TextData>>& UserTable();
  static String& Tag();
};

}  // namespace orvel

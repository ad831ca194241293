/*
 * Keeps texts in two process-wide vectors in which an entry's index is its id, less USERHEAD for
 * the user half, and a null slot is an id without a text. Loading fills the system vector, Regist
 * and Deserialize fill the user vector, and Get picks between them by comparing the id with
 * USERHEAD. The current tag is shared state: Regist and Clear act under whatever tag was set last,
 * while Get ignores it.
 */
#include "framework/graphics/TextTable.h"

#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace orvel {

namespace {

const char16_t* const kFile = u"strtbl.txt";

// "\n" written as two characters becomes a line break.
String Unescape(std::u16string_view v) {
  std::u16string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash that ends the text or stands before another character is kept as it is.
    if (v[i] == u'\\' && i + 1 < v.size() && v[i + 1] == u'n') {
      out += u'\n';
      ++i;
    } else {
      out += v[i];
    }
  }
  return String(std::move(out));
}

}  // namespace

std::vector<std::shared_ptr<TextTable::TextData>>& TextTable::SystemTable() {
  static std::vector<std::shared_ptr<TextData>> table;
  return table;
}

std::vector<std::shared_ptr<TextTable::TextData>>& TextTable::UserTable() {
  static std::vector<std::shared_ptr<TextData>> table;
  return table;
}

String& TextTable::Tag() {
  static String tag{u""};
  return tag;
}

void TextTable::Load(JarInflater& jar) {
  // LoadText clears too, but runs only when the archive has the file; this clear drops the old
  // texts when it has not.
  SystemTable().clear();
  if (jar.Exist(String(kFile))) LoadText(jar.GetData(String(kFile)));
}

void TextTable::LoadText(const ByteArray& data) {
  SystemTable().clear();
  if (data.IsNull()) return;
  const String text = String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data.Data()),
                                                        static_cast<std::size_t>(data.Length())));
  std::u16string_view rest = text.View();
  auto& table = SystemTable();
  for (;;) {
    const std::size_t end = rest.find(u'\n');
    const std::u16string_view line = rest.substr(0, end);
    const std::size_t tab1 = line.find(u'\t');
    // Without a first tab, tab2 becomes npos as well, so the one test below rejects lines with
    // fewer than two tabs.
    const std::size_t tab2 = tab1 == std::u16string_view::npos ? tab1 : line.find(u'\t', tab1 + 1);
    if (tab2 != std::u16string_view::npos) {
      try {
        const int32_t id = JInteger::ParseInt(String(std::u16string(line.substr(0, tab1))));
        if (id >= 0 && id < USERHEAD) {
          // On an empty table id 5 makes six slots; 0 to 4 stay null, and Get returns a null text
          // for them.
          if (table.size() <= static_cast<std::size_t>(id)) table.resize(static_cast<std::size_t>(id) + 1);
          table[static_cast<std::size_t>(id)] = std::make_shared<TextData>(
              id, Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1)), Unescape(line.substr(tab2 + 1)));
        }
      } catch (const std::exception&) {
        // A line without a number for its id is skipped.
      }
    }
    if (end == std::u16string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

String TextTable::Get(int32_t id) {
  if (id < 0) return String();
  const auto& table = id < USERHEAD ? SystemTable() : UserTable();
  const auto at = static_cast<std::size_t>(id < USERHEAD ? id : id - USERHEAD);
  if (at >= table.size() || !table[at]) return String();
  return table[at]->text_;
}

int32_t TextTable::Regist(const String& text) {
  auto& table = UserTable();
  std::size_t empty = table.size();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i]) {
      // Only the first gap is noted and the search goes on, because an equal entry may lie behind
      // it. With slots A, null, B a new text lands in slot 1 and gets id 1000001.
      if (empty == table.size()) empty = i;
      continue;
    }
    if (table[i]->tag_ == Tag() && table[i]->text_ == text) return static_cast<int32_t>(i) + USERHEAD;
  }
  if (empty == table.size()) table.emplace_back();
  table[empty] = std::make_shared<TextData>(static_cast<int32_t>(empty), Tag(), text);
  return static_cast<int32_t>(empty) + USERHEAD;
}

void TextTable::Clear() {
  for (auto& entry : UserTable()) {
    // Slots are emptied, not erased: erasing would shift later entries and so change ids already
    // handed out.
    if (entry && entry->tag_ == Tag()) entry.reset();
  }
}

void TextTable::Serialize(const OutputStreamPtr& stream) {
  int32_t count = 0;
  // Empty slots are not written, so the count leaves them out; the reader takes exactly this many
  // entries.
  for (const auto& entry : UserTable()) count += entry ? 1 : 0;
  StreamUtil::WriteInt(stream, count);
  for (const auto& entry : UserTable()) {
    if (!entry) continue;
    StreamUtil::WriteInt(stream, entry->id_);
    StreamUtil::WriteString(stream, entry->tag_);
    StreamUtil::WriteString(stream, entry->text_);
  }
}

void TextTable::Deserialize(const InputStreamPtr& stream) {
  auto& table = UserTable();
  table.clear();
  if (stream->Available() <= 0) return;
  // Entries gather in a local vector that moves in at the end, so an exception midway leaves the
  // user table empty, not half filled.
  std::vector<std::shared_ptr<TextData>> read;
  const int32_t count = StreamUtil::ReadInt(stream);
  if (count < 0 || count > MAX_USER_ENTRIES) {
    throw IllegalFileException(u"TextTable: bad entry count");
  }
  // Starting at -1 lets the one comparison with last reject negative and repeated positions too.
  int32_t last = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = StreamUtil::ReadInt(stream);
    // The writer puts the entries in rising position order; a position out
    // of that order or beyond the table's reach is damage, never a reason
    // to grow the table to it.
    if (id <= last || id >= MAX_USER_ENTRIES) throw IllegalFileException(u"TextTable: bad entry id");
    last = id;
    String tag = StreamUtil::ReadString(stream);
    String text = StreamUtil::ReadString(stream);
    if (read.size() <= static_cast<std::size_t>(id)) read.resize(static_cast<std::size_t>(id) + 1);
    read[static_cast<std::size_t>(id)] = std::make_shared<TextData>(id, std::move(tag), std::move(text));
  }
  table = std::move(read);
}

void TextTable::ResetForTest() {
  SystemTable().clear();
  UserTable().clear();
  Tag() = String(u"");
}

}  // namespace orvel

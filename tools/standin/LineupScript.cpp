// The common server's line-up script "com/cgi/lineup.php", for anyone:
//   mode=list[&time=T]  the list and its update time as two pieces when the
//                       served list is newer than the client's T (a decimal
//                       number; none or another text is older than any),
//                       else "OK" without pieces
//   mode=img&files=NAME the picture NAME as one piece, "OK" without pieces
//                       when the line-up has none; a name with "/", "\" or
//                       ".." is refused with code 6
// Without a mode (or, for img, a name) code 5; another mode code 6.

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/standin/ByteReader.h"
#include "tools/standin/Lineup.h"
#include "tools/standin/Scripts.h"

namespace standin {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12a" parses as 12 but fails the end test. A value beyond int64 sets ec and gives none. A
// leading minus is read; a plus or a space is not.
std::optional<int64_t> DecimalOf(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Works from the ServedLineup the service holds, without the database or the users' lock.
Answer LineupScript(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, "パラメータが足りません");
  const ServedLineup& lineup = call.service.GetLineup();
  if (*mode == "list") {
    if (lineup.list.empty()) return Answer::Ok("");
    const std::string* time = call.request.Find("time");
    const std::optional<int64_t> held = time ? DecimalOf(*time) : std::nullopt;
    // With 41 in the archive's "update.txt" the served time is 42: a client sending 41 gets the
    // list, and one sending 42 or more gets "OK" alone.
    if (held && *held >= lineup.updateTime) return Answer::Ok("");
    return Answer::Pieces({lineup.list, std::to_string(lineup.updateTime)});
  }
  if (*mode == "img") {
    const std::string* files = call.request.Find("files");
    if (!files) return Answer::Error(code::kParamMissing, "パラメータが足りません");
    if (!IsPlainPictureName(*files)) return Answer::Error(code::kParamNg, "パラメータが正しくありません");
    const auto it = lineup.pictures.find(*files);
    if (it == lineup.pictures.end()) return Answer::Ok("");
    return Answer::Pieces({it->second});
  }
  return Answer::Error(code::kParamNg, "パラメータが正しくありません");
}

}  // namespace

// One forward pass, so the reads must keep the order of the layout. The header word has to be
// there, but its value is not looked at.
std::optional<std::map<std::string, std::string>> ReadArchive(std::string_view bytes) {
  ByteReader in(bytes);
  const std::optional<int32_t> header = in.Int();
  const std::optional<int32_t> dataSize = in.Int();
  const std::optional<int32_t> count = in.Int();
  if (!header || !dataSize || !count || *dataSize < 0 || *count < 0) return std::nullopt;
  // Each entry takes at least 13 bytes of tables: no count sizes more.
  if (static_cast<size_t>(*count) > in.Left() / 13) return std::nullopt;
  // The 13 bytes are a name length, an offset and a size of 4 each plus one flag byte. Checking
  // them first keeps a false count from causing a huge allocation here.
  std::vector<std::string> names(static_cast<size_t>(*count));
  for (std::string& name : names) {
    const std::optional<int32_t> length = in.Int();
    if (!length || *length < 0) return std::nullopt;
    const std::optional<std::string_view> text = in.Bytes(static_cast<size_t>(*length));
    if (!text) return std::nullopt;
    name = std::string(*text);
  }
  std::vector<int32_t> offsets(names.size()), sizes(names.size());
  // All offsets come before all sizes: two entries read as o0, o1, s0, s1. Refusing negatives here
  // keeps the later casts to size_t in range.
  for (std::vector<int32_t>* column : {&offsets, &sizes}) {
    for (int32_t& v : *column) {
      const std::optional<int32_t> read = in.Int();
      if (!read || *read < 0) return std::nullopt;
      v = *read;
    }
  }
  const std::optional<std::string_view> flags = in.Bytes(names.size());
  if (!flags) return std::nullopt;
  const std::optional<std::string_view> data = in.Bytes(static_cast<size_t>(*dataSize));
  // Bytes left over after the data area refuse the archive too, so D must match the file's length
  // exactly.
  if (!data || !in.AtEnd()) return std::nullopt;
  std::map<std::string, std::string> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    // substr throws for a start past the end, hence the test before it. An offset equal to the
    // data size passes and leaves an empty record.
    if ((*flags)[i] != 0 || static_cast<size_t>(offsets[i]) > data->size()) return std::nullopt;
    ByteReader record(data->substr(static_cast<size_t>(offsets[i])));
    const std::optional<int32_t> length = record.Int();
    // An entry's length stands both in the size table and before its bytes, and the two must
    // agree. A size of 5 at offset 0 takes bytes 0 to 8 of the data area.
    if (!length || *length != sizes[i]) return std::nullopt;
    const std::optional<std::string_view> content = record.Bytes(static_cast<size_t>(*length));
    if (!content) return std::nullopt;
    // A name that occurs twice refuses the archive.
    if (!entries.emplace(names[i], std::string(*content)).second) return std::nullopt;
  }
  return entries;
}

ServedLineup ServedLineupOf(const std::filesystem::path& archive) {
  ServedLineup served;
  if (archive.empty() || !std::filesystem::exists(archive)) return served;
  std::ifstream file(archive, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // A file that did not open fails here; an empty one passes and is refused by ReadArchive.
  if (!file) throw std::runtime_error("cannot read the line-up " + archive.string());
  const auto entries = ReadArchive(bytes.str());
  if (!entries) throw std::runtime_error("not a line-up archive: " + archive.string());
  for (const auto& [name, content] : *entries) {
    if (name == "list.bin") {
      served.list = content;
    } else if (name == "update.txt") {
      // Trimmed first, since DecimalOf would refuse a closing line break.
      const std::optional<int64_t> time = DecimalOf(Trimmed(content));
      // The largest int64 is refused because adding one below would overflow.
      if (!time || *time == std::numeric_limits<int64_t>::max()) {
        throw std::runtime_error("the line-up's update time is no number below the limit: " + archive.string());
      }
      served.updateTime = *time + 1;
    } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && IsPlainPictureName(name)) {
      served.pictures.emplace(name, content);
    }
  }
  return served;
}

// Two dots are refused anywhere in the name, so "a..png" fails as well. ServedLineupOf applies the
// same test, so it keeps no picture that a request could not name.
bool IsPlainPictureName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void AddLineupScripts(ScriptRegistry& scripts) { scripts.Add("com/cgi/lineup.php", Access::Anyone, LineupScript); }

}  // namespace standin

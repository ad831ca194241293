/*
 * Turns a Seed into its text form and back, and moves that text to and from a file. Format builds
 * each record with a Line, which puts a tab before every field after the kind. Parse cuts each
 * line into Fields and reads them by position, so the order of calls in Format and the indexes in
 * Parse have to change together. Reading stops at the first bad line with a SeedError carrying its
 * number; writing throws for a name that would break the field structure.
 */
#include "tools/standin/Seed.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace standin::seed {

namespace {

// Parse compares the whole first line with this, so even a trailing space makes a file unreadable.
constexpr std::string_view kHead = "standin-seed 1";
constexpr char kHex[] = "0123456789abcdef";

// Works byte by byte; UTF-8 passes unchanged because the bytes of its multi-byte characters are
// all 0x80 or above. The result holds no raw tab or line break, which is what lets the reader
// split lines and fields before it unescapes anything. A byte 0x1F becomes "\x1f".
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 would be negative: it would pass the "below 0x20"
    // test and index outside kHex.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
}

void AppendHex(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

// Names go into the file as they are: a table or column name is never
// escaped, so it must not hold what separates fields.
void CheckName(std::string_view name) {
  // Fields::Cell cuts a cell at its first "=", so a column name holding one would come back
  // shortened, and an empty one would be refused on reading.
  if (name.empty() || name.find_first_of("\t\n\r= ") != std::string_view::npos) {
    throw std::invalid_argument("seed name \"" + std::string(name) + "\" cannot be written");
  }
}

// Builds one record by chained calls. Each call adds its own leading tab, so an empty text still
// leaves an empty field and the later positions do not shift.
class Line {
 public:
  explicit Line(std::string_view kind) : text_(kind) {}
  Line& Int(int64_t v) {
    text_ += '\t';
    text_ += std::to_string(v);
    return *this;
  }
  Line& Text(std::string_view v) {
    text_ += '\t';
    AppendEscaped(text_, v);
    return *this;
  }
  Line& Hex(std::string_view bytes) {
    text_ += '\t';
    AppendHex(text_, bytes);
    return *this;
  }
  Line& Name(std::string_view name) {
    CheckName(name);
    text_ += '\t';
    text_ += name;
    return *this;
  }
  Line& Cell(const seed::Cell& cell) {
    CheckName(cell.column);
    text_ += '\t';
    text_ += cell.column;
    text_ += '=';
    // The tag keeps the kinds apart: the text "null" is written as "t:null", the integer 5 as
    // "i:5", and a bare "null" stands for Kind::Null alone.
    switch (cell.value.kind) {
      case Value::Kind::Null:
        text_ += "null";
        break;
      case Value::Kind::Integer:
        text_ += "i:" + std::to_string(cell.value.integer);
        break;
      case Value::Kind::Text:
        text_ += "t:";
        AppendEscaped(text_, cell.value.bytes);
        break;
      case Value::Kind::Data:
        text_ += "x:";
        AppendHex(text_, cell.value.bytes);
        break;
    }
    return *this;
  }
  // Adds the line break and hands the record over; until this call nothing has reached the output.
  void To(std::string& out) const { out += text_ + "\n"; }

 private:
  std::string text_;
};

// --- reading ---------------------------------------------------------------

class Fields {
 public:
  // Yields at least one entry even for an empty line, so Kind can rely on fields_[0]. Two tabs in
  // a row give an empty field, as for a player without a name. The fields are views into the
  // caller's text, which must outlive this object.
  Fields(std::string_view line, size_t number) : number_(number) {
    size_t from = 0;
    for (;;) {
      const size_t tab = line.find('\t', from);
      fields_.push_back(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
  }
  std::string_view Kind() const { return fields_[0]; }
  // Leaves out the kind, so index 0 in the methods below is the first field after it.
  size_t Size() const { return fields_.size() - 1; }
  void Expect(size_t n) const {
    if (Size() != n) Fail(std::string(Kind()) + " wants " + std::to_string(n) + " fields");
  }
  void AtLeast(size_t n) const {
    if (Size() < n) Fail(std::string(Kind()) + " wants at least " + std::to_string(n) + " fields");
  }
  // Does not check i; Parse calls Expect or AtLeast before it reads a field.
  std::string_view Raw(size_t i) const { return fields_[i + 1]; }
  template <class T>
  T Int(size_t i) const {
    return Number<T>(Raw(i));
  }
  // The number must fill the whole text and fit T. from_chars skips no blanks and takes no plus
  // sign, the end check refuses "12a", and "2147483648" is out of range for int32_t.
  template <class T>
  T Number(std::string_view text) const {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      Fail("\"" + std::string(text) + "\" is no number in range");
    }
    return v;
  }
  std::string Text(size_t i) const { return Unescape(Raw(i)); }
  std::string Unescape(std::string_view text) const {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\') {
        out += text[i];
        continue;
      }
      if (++i >= text.size()) Fail("a text ends in \"\\\"");
      switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x':
          // i stands on the "x", so the digits are at i + 1 and i + 2. For "\x1f" i is 1 and the
          // size 4: 3 >= 4 is false and it reads; "\x1" has size 3 and fails.
          if (i + 2 >= text.size()) Fail("a \"\\x\" wants two hex digits");
          out += static_cast<char>(HexByte(text.substr(i + 1, 2)));
          // Stops on the second digit; the loop's own ++i then moves past it.
          i += 2;
          break;
        default: Fail(std::string("unknown escape \"\\") + text[i] + "\"");
      }
    }
    return out;
  }
  std::string Bytes(std::string_view hex) const {
    if (hex.size() % 2 != 0) Fail("hex bytes of odd length");
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(HexByte(hex.substr(i, 2)));
    return out;
  }
  seed::Cell Cell(size_t i) const {
    const std::string_view raw = Raw(i);
    // The first "=" ends the column, so later ones belong to the value: "note=t:a=b" is the column
    // "note" with the text "a=b".
    const size_t eq = raw.find('=');
    if (eq == 0 || eq == std::string_view::npos) Fail("a cell wants COLUMN=VALUE");
    seed::Cell cell{std::string(raw.substr(0, eq)), {}};
    const std::string_view v = raw.substr(eq + 1);
    // The cell was made with a default Value, which is already Null.
    if (v == "null") return cell;
    // The size test comes first because v[1] needs two characters. "t:" alone passes and is an
    // empty text.
    if (v.size() < 2 || v[1] != ':') Fail("a value wants i:, t:, x: or null");
    const std::string_view body = v.substr(2);
    switch (v[0]) {
      case 'i': cell.value = Value::Integer(Number<int64_t>(body)); break;
      case 't': cell.value = Value::Text(Unescape(body)); break;
      case 'x': cell.value = Value::Data(Bytes(body)); break;
      default: Fail("a value wants i:, t:, x: or null");
    }
    return cell;
  }
  // Being noreturn lets HexDigit and the switch defaults end here without a value to return.
  [[noreturn]] void Fail(const std::string& what) const { throw SeedError(number_, what); }

 private:
  int HexDigit(char c) const {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Fail(std::string("\"") + c + "\" is no hex digit");
  }
  int HexByte(std::string_view two) const {
    if (two.size() != 2) Fail("a byte wants two hex digits");
    // The shift binds tighter than the "|": "1f" gives 1 << 4 | 15, which is 31.
    return HexDigit(two[0]) << 4 | HexDigit(two[1]);
  }

  std::vector<std::string_view> fields_;
  size_t number_;
};

bool Flag(const Fields& f, size_t i) {
  if (f.Raw(i) == "0") return false;
  if (f.Raw(i) != "1") f.Fail("a flag is 0 or 1");
  return true;
}

}  // namespace

// Records come out grouped by type, in the order of the vectors within each group; comments and
// blank lines of a file once read are not kept.
std::string Format(const Seed& seed) {
  std::string out(kHead);
  out += '\n';
  for (const Player& p : seed.players) {
    Line("player").Int(p.friendId).Text(p.name).Text(p.country).Int(p.minute).Int(p.banned ? 1 : 0).To(out);
  }
  for (const Link& l : seed.links) {
    Line(l.kind == Link::Kind::Friends ? "friends" : "request").Int(l.from).Int(l.to).To(out);
  }
  for (const Row& r : seed.rows) {
    Line line("row");
    line.Name(r.table).Int(r.friendId).Int(r.number);
    for (const seed::Cell& c : r.cells) line.Cell(c);
    line.To(out);
  }
  for (const ArenaLog& a : seed.arenaLogs) {
    Line("arenalog")
        .Int(a.attacker)
        .Int(a.defender)
        .Int(a.key)
        .Int(a.result)
        .Int(a.attackerScore)
        .Int(a.defenderScore)
        .Int(a.seconds)
        .Text(a.info)
        .Hex(a.data)
        .To(out);
  }
  for (const Gift& g : seed.gifts) {
    Line line("gift");
    line.Text(g.code);
    for (const std::string& l : g.lines) line.Text(l);
    line.To(out);
  }
  for (const Score& c : seed.scores) Line("score").Int(c.friendId).Int(c.mode).Int(c.daysAgo).Int(c.score).To(out);
  return out;
}

void Write(const std::filesystem::path& path, const Seed& seed) {
  const std::string text = Format(seed);
  std::filesystem::path temporary = path;
  // Appends to the whole name, giving "standin_seed.txt.tmp", and so stays in the same folder as
  // the target for the rename.
  temporary += ".tmp";
  {
    // Binary mode keeps "\n" from becoming two bytes on Windows. The enclosing block closes the
    // stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out so that a failed write shows in the test below, while the old file
    // is still untouched.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

Seed Parse(std::string_view text) {
  Seed seed;
  size_t number = 0;
  size_t from = 0;
  bool headed = false;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    std::string_view line = text.substr(from, end == std::string_view::npos ? text.npos : end - from);
    // A last line without a line break is still read, and a final line break adds no empty line
    // after it.
    from = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    // Lets files with CRLF line ends read. No content is lost, since Format writes a carriage
    // return inside a text as an escape.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The head has to be the very first line: the skipping of blank lines and comments starts
    // after it.
    if (!headed) {
      if (line != kHead) throw SeedError(number, "the first line is not \"" + std::string(kHead) + "\"");
      headed = true;
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    const Fields f(line, number);
    if (f.Kind() == "player") {
      f.Expect(5);
      seed.players.push_back({f.Int<int32_t>(0), f.Text(1), f.Text(2), f.Int<int32_t>(3), Flag(f, 4)});
    } else if (f.Kind() == "friends" || f.Kind() == "request") {
      f.Expect(2);
      const Link::Kind kind = f.Kind() == "friends" ? Link::Kind::Friends : Link::Kind::Request;
      seed.links.push_back({kind, f.Int<int32_t>(0), f.Int<int32_t>(1)});
    } else if (f.Kind() == "row") {
      f.AtLeast(3);
      // Braced initialisers are evaluated left to right, so the leftmost bad field is the one
      // reported.
      Row row{std::string(f.Raw(0)), f.Int<int32_t>(1), f.Int<int32_t>(2), {}};
      for (size_t i = 3; i < f.Size(); ++i) row.cells.push_back(f.Cell(i));
      seed.rows.push_back(std::move(row));
    } else if (f.Kind() == "arenalog") {
      f.Expect(9);
      seed.arenaLogs.push_back({f.Int<int32_t>(0), f.Int<int32_t>(1), f.Int<int32_t>(2), f.Int<int32_t>(3),
                                f.Int<int32_t>(4), f.Int<int32_t>(5), f.Int<int64_t>(6), f.Text(7),
                                f.Bytes(f.Raw(8))});
    } else if (f.Kind() == "gift") {
      f.AtLeast(1);
      Gift gift{f.Text(0), {}};
      for (size_t i = 1; i < f.Size(); ++i) gift.lines.push_back(f.Text(i));
      seed.gifts.push_back(std::move(gift));
    } else if (f.Kind() == "score") {
      f.Expect(4);
      seed.scores.push_back({f.Int<int32_t>(0), f.Int<int32_t>(1), f.Int<int32_t>(2), f.Int<int64_t>(3)});
    } else {
      f.Fail("unknown record \"" + std::string(f.Kind()) + "\"");
    }
  }
  // Reached without a head only when the text has no bytes at all, as any other first line has
  // thrown in the loop.
  if (!headed) throw SeedError(1, "the file is empty");
  return seed;
}

Seed Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on the string stream, not on the input, so it passes here and
  // Parse reports it.
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return Parse(text.str());
}

}  // namespace standin::seed

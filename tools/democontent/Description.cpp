/*
 * Turns description text into rows of named cells and reads checked values back out of them.
 * ParseRows walks the text line by line and hands each cell line to ParseCell; the lookups then
 * work on the finished rows. Line numbers counted from 1 travel with the rows and cells, so a bad
 * value found long after parsing is still reported at its place.
 */
#include "tools/democontent/Description.h"

namespace democontent {

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Splits at the first colon only, so a value may hold colons itself: "a: b:c" gives name "a" and
// value "b:c". An empty value passes, an empty name does not.
Cell ParseCell(const std::string& text, const std::string& file, int32_t line) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) throw DescriptionError(file, line, "expected \"name: value\"");
  Cell cell{Trim(text.substr(0, colon)), Trim(text.substr(colon + 1)), line};
  if (cell.name.empty()) throw DescriptionError(file, line, "a cell without a column name");
  return cell;
}

}  // namespace

DescriptionError::DescriptionError(const std::string& file, int32_t line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}

std::vector<Row> ParseRows(const std::string& text, const std::string& file) {
  std::vector<Row> rows;
  int32_t lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    const auto end = text.find('\n', pos);
    const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Stepping past the size ends the loop after a last line without a line feed.
    pos = end == std::string::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    // Tested before comments are skipped, so a tab or carriage return fails even in a "#" line.
    if (line.find('\t') != std::string::npos) throw DescriptionError(file, lineNo, "a tab in a description");
    if (line.find('\r') != std::string::npos) throw DescriptionError(file, lineNo, "a carriage return in a description");
    const std::string body = Trim(line);
    if (body.empty() || body[0] == '#') continue;
    if (body[0] == '-') {
      rows.push_back(Row{{}, lineNo});
      const std::string rest = Trim(body.substr(1));
      if (!rest.empty()) rows.back().cells.push_back(ParseCell(rest, file, lineNo));
      continue;
    }
    if (rows.empty()) throw DescriptionError(file, lineNo, "a cell before the first row");
    if (line[0] != ' ') throw DescriptionError(file, lineNo, "a cell line must be indented under its row");
    rows.back().cells.push_back(ParseCell(body, file, lineNo));
  }
  return rows;
}

// The first of several cells with one name wins. The pointer leads into the row's own cells, so it
// must not outlive them or a change to them.
const Cell* FindCell(const Row& row, const std::string& name) {
  for (const Cell& c : row.cells) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

int32_t IntCell(const Row& row, const std::string& name, const std::string& file, int32_t lo, int32_t hi) {
  const Cell* c = FindCell(row, name);
  if (c == nullptr) throw DescriptionError(file, row.line, "the row needs \"" + name + "\"");
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(c->value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole value must be consumed: "12x" stops at 2 of 3 characters and fails. Empty or
  // overflowing text throws in stol and arrives here with used at 0.
  if (used == 0 || used != c->value.size() || v < lo || v > hi) {
    throw DescriptionError(file, c->line,
                           "\"" + name + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return static_cast<int32_t>(v);
}

int32_t IntCellOr(const Row& row, const std::string& name, const std::string& file, int32_t lo, int32_t hi,
                  int32_t fallback) {
  // Only a missing cell yields the fallback; one that is present but malformed or out of range
  // still throws.
  return FindCell(row, name) == nullptr ? fallback : IntCell(row, name, file, lo, hi);
}

void CheckCellNames(const Row& row, const std::vector<std::string>& names, const std::string& file,
                    const std::string& what) {
  for (const Cell& c : row.cells) {
    bool known = false;
    for (const std::string& n : names) known = known || n == c.name;
    if (!known) throw DescriptionError(file, c.line, what + " has no \"" + c.name + "\"");
  }
}

}  // namespace democontent

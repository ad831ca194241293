#include "tools/democontent/Description.h"

namespace democontent {

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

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
    pos = end == std::string::npos ? text.size() + 1 : end + 1;
    ++lineNo;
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

}  // namespace democontent

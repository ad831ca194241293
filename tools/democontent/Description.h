#pragma once
// The readable descriptions the content pack is made from. A description
// file is a list of rows; a row begins with "-" and each of its cells is a
// "name: value" line (the first may stand on the "-" line itself):
//
//   # a comment
//   - name: 炎
//     icon: 1
//
// Values are trimmed of spaces; tabs and carriage returns are refused, as a
// tab would split a table cell. Every error names the file and the line.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace democontent {

// A fault in a description: "file:line: message".
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(const std::string& file, int32_t line, const std::string& message);
  const std::string& File() const { return file_; }
  int32_t Line() const { return line_; }

 private:
  std::string file_;
  int32_t line_;
};

struct Cell {
  std::string name;
  std::string value;
  int32_t line = 0;  // where the cell stands, for errors
};

struct Row {
  std::vector<Cell> cells;
  int32_t line = 0;  // the line of its "-"
};

// The rows of a description text; `file` names it in errors.
std::vector<Row> ParseRows(const std::string& text, const std::string& file);

// The cell of a row by name, or null.
const Cell* FindCell(const Row& row, const std::string& name);
// The cell as a whole decimal number from lo to hi; a missing or bad cell
// fails with the file and line.
int32_t IntCell(const Row& row, const std::string& name, const std::string& file, int32_t lo, int32_t hi);
// The same, or `fallback` when the row does not set it.
int32_t IntCellOr(const Row& row, const std::string& name, const std::string& file, int32_t lo, int32_t hi,
                  int32_t fallback);
// Fails with the line of the first cell whose name is not one of `names`.
void CheckCellNames(const Row& row, const std::vector<std::string>& names, const std::string& file,
                    const std::string& what);

}  // namespace democontent

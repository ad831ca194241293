#pragma once
// Master-data tables as the game reads them: one record a line, cells split
// by tabs, UTF-8, no line feed after the last line. Each table's columns are
// declared once, by name and in the record's column order, each with the
// value a row gets when it does not set it; rows set columns by name.

#include <string>
#include <vector>

#include "tools/democontent/Description.h"

namespace democontent {

struct Column {
  std::string name;
  std::string defaultValue;
};

struct TableSchema {
  std::string entry;            // the archive entry, e.g. "attributes.txt"
  std::vector<Column> columns;  // in the record's order
  // What stands between rows: a line feed for record tables, "|" for the
  // text entries the boot splits into pieces.
  std::string separator = "\n";
  // A record table (one record object a row) rather than a text entry.
  bool records = true;
};

// Every table the generator writes, in a fixed order.
const std::vector<TableSchema>& Schemas();
// The schema of an entry, or null.
const TableSchema* FindSchema(const std::string& entry);

// The table text of the rows. An unknown or repeated column fails with the
// file and line of its cell, and so does a value holding the row
// separator; a row of no cells is a row of defaults.
std::string RenderTable(const TableSchema& schema, const std::vector<Row>& rows, const std::string& file);

// The cells of one column of a rendered table, row by row; throws
// std::invalid_argument for a column the schema lacks.
std::vector<std::string> ColumnValues(const TableSchema& schema, const std::string& text, const std::string& column);

}  // namespace democontent

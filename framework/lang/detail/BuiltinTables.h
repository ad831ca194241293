#pragma once
// The rows of the built-in tables; cells after the last are null.

#include <array>
#include <span>

namespace orvel::detail {

using TableRow = std::array<const char*, 6>;

std::span<const TableRow> TranslateRows();
std::span<const TableRow> SoftLabelRows();
std::span<const TableRow> MultiLangRows();
std::span<const TableRow> ConsoleRows();

}  // namespace orvel::detail

#pragma once
// The maker's app list the stand-in serves. Its form is the client's: an
// int32 date stamp (big-endian), then one text (int32 byte length, UTF-8)
// holding the table. The served list carries the demo's table with a stamp
// one above the demo's, so a client holding only the packaged list takes it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

struct AppList {
  int32_t stamp = 0;
  std::string table;
};

// Null when the bytes are not a list (short, a negative or overlong length,
// bytes left over).
std::optional<AppList> ParseAppList(std::string_view bytes);
std::string FormatAppList(const AppList& list);

// The list to serve: the demo's list at demoFile, one stamp newer, when the
// file exists and parses; else an empty table (the header line alone) with
// stamp 1. Raises std::runtime_error for a file that exists and does not
// parse, or whose stamp cannot grow.
AppList ServedAppList(const std::filesystem::path& demoFile);

}  // namespace standin

/*
 * Converts an app list between its bytes and an AppList, and builds the list to serve. Parsing and
 * formatting mirror each other, so what one writes the other reads back equal. ServedAppList reads
 * the demo file on each call and raises the stamp in memory only.
 */
#include "tools/standin/AppList.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace standin {

namespace {

// Reads four bytes unchecked, so the caller tests the size first. The uint8_t cast stops a signed
// char from smearing its sign: 00 00 00 FF gives 255.
int32_t ReadInt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

void WriteInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// The columns the client reads: app id, language, name, then the two stores'
// package or id, price and release date.
constexpr const char* kEmptyTable = "0,1,2,10,11,12,20,21,22,23";

}  // namespace

std::optional<AppList> ParseAppList(std::string_view bytes) {
  if (bytes.size() < 8) return std::nullopt;
  AppList list;
  list.stamp = ReadInt(bytes, 0);
  const int32_t length = ReadInt(bytes, 4);
  // The negative test must come first, as the cast would make -1 a huge size. Of 20 bytes, only
  // length 12 passes.
  if (length < 0 || static_cast<size_t>(length) != bytes.size() - 8) return std::nullopt;
  list.table = std::string(bytes.substr(8));
  return list;
}

std::string FormatAppList(const AppList& list) {
  if (list.table.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error("app list table too long");
  }
  std::string out;
  WriteInt(out, list.stamp);
  WriteInt(out, static_cast<int32_t>(list.table.size()));
  out += list.table;
  return out;
}

AppList ServedAppList(const std::filesystem::path& demoFile) {
  if (demoFile.empty() || !std::filesystem::exists(demoFile)) return AppList{1, kEmptyTable};
  std::ifstream in(demoFile, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the app list " + demoFile.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::optional<AppList> demo = ParseAppList(bytes.str());
  if (!demo) throw std::runtime_error("not an app list: " + demoFile.string());
  // Tested before the increment, since signed overflow is undefined.
  if (demo->stamp == std::numeric_limits<int32_t>::max()) throw std::runtime_error("app list stamp at its limit");
  ++demo->stamp;
  return *demo;
}

}  // namespace standin

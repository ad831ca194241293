/*
 * Turns a Profile into text and back, and replaces files on disk whole. FormatProfile and
 * ParseProfile share the line names, and the binary values pass through ToHex and FromHex. Reading
 * reports trouble as null, while WriteFileAtomically throws.
 */
#include "tools/standin/Profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/standin/RequestDecoder.h"

namespace standin {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A write may take fewer bytes than asked, so the rest is sent again until none is left.
void WriteAll(int fd, std::string_view text, const std::filesystem::path& file) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) throw std::runtime_error("cannot write " + file.string());
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// Highest byte first and always eight digits, since ParseProfile takes exactly four bytes: 1
// becomes 00000001.
std::string MarkHex(uint32_t mark) {
  return ToHex({static_cast<uint8_t>(mark >> 24), static_cast<uint8_t>(mark >> 16 & 0xFF),
                static_cast<uint8_t>(mark >> 8 & 0xFF), static_cast<uint8_t>(mark & 0xFF)});
}

}  // namespace

std::string ToHex(const std::vector<uint8_t>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 15]);
  }
  return hex;
}

// Empty text gives an empty vector, not null, so ParseProfile checks for an empty key itself.
std::optional<std::vector<uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return bytes;
}

std::string FormatProfile(const Profile& profile) {
  std::ostringstream out;
  out << "# The service stand-in's profile (tools/standin/README.md)\n"
      << "address=" << profile.address << "\n"
      << "ca=" << profile.caFile.string() << "\n"
      << "product=" << profile.productId << "\n"
      << "querykey=" << ToHex(profile.queryKey) << "\n"
      << "postmark=" << (profile.postMark ? MarkHex(*profile.postMark) : std::string("none")) << "\n";
  return out.str();
}

std::optional<Profile> ParseProfile(std::string_view text) {
  Profile p;
  // Set before any line is read: a text without a postmark line keeps the default, and only the
  // value "none" clears it.
  p.postMark = kDefaultPostMark;
  bool address = false, ca = false, product = false, key = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first "=", so a value may hold further ones.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (name == "address") {
      if (!value.starts_with("https://")) return std::nullopt;
      p.address = std::string(value);
      address = true;
    } else if (name == "ca") {
      if (value.empty()) return std::nullopt;
      p.caFile = std::filesystem::path(std::string(value));
      ca = true;
    } else if (name == "product") {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), p.productId);
      // The parse must use up the whole value: "106x" stops at the x and is refused.
      if (ec != std::errc() || ptr != value.data() + value.size()) return std::nullopt;
      product = true;
    } else if (name == "querykey") {
      auto bytes = FromHex(value);
      if (!bytes || bytes->empty()) return std::nullopt;
      p.queryKey = std::move(*bytes);
      key = true;
    } else if (name == "postmark") {
      if (value == "none") {
        p.postMark.reset();
        continue;
      }
      const auto bytes = FromHex(value);
      if (!bytes || bytes->size() != 4) return std::nullopt;
      p.postMark = uint32_t{(*bytes)[0]} << 24 | uint32_t{(*bytes)[1]} << 16 | uint32_t{(*bytes)[2]} << 8 | (*bytes)[3];
    }
  }
  if (!address || !ca || !product || !key) return std::nullopt;
  return p;
}

std::optional<Profile> ReadProfile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseProfile(text.str());
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view text, bool ownerOnly) {
  // The temporary lies beside the target, so the rename stays within one folder and can replace
  // the file in one step.
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + temporary.string());
  {
    // Closes the file, and removes it unless it was written whole.
    struct Written {
      int fd;
      const std::filesystem::path& path;
      bool whole = false;
      ~Written() {
        ::close(fd);
        if (!whole) ::unlink(path.c_str());
      }
    } written{fd, temporary};
    WriteAll(fd, text, temporary);
    // Flushed before the rename, or a crash could leave the new name on a file whose data never
    // reached the disk.
    if (::fsync(fd) != 0) throw std::runtime_error("cannot flush " + temporary.string());
    // Set only after the flush; if anything above throws, the destructor closes and removes the
    // temporary, and the target keeps its old content.
    written.whole = true;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot replace " + file.string());
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // Flushing the folder makes the rename itself last through a crash. A failure is ignored, as the
  // new file is already in place.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace standin

#pragma once
// The maker's app line-up the common server's "com/cgi/lineup.php" serves:
// the demo's line-up archive as it is made (not scrambled as the packaged
// "lineup.dat" is), its list and pictures
// handed out as they are packed, under an update time one above the
// archive's own, so a client holding only the packaged list takes the
// served one once and then holds it.
//
// The archive is read by the stand-in's own reader of the resource-archive
// layout (signed 32-bit big-endian words): header word | data size D |
// entry count N | N names (length, UTF-8) | N offsets | N sizes | N flag
// bytes | data area of D bytes, an entry a length M and M bytes. A damaged
// archive, or one holding a packed (flagged) entry, is refused whole.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

struct ServedLineup {
  // The packed list as the archive holds it ("list.bin"); empty: no list.
  std::string list;
  // The served update time: the archive's "update.txt" (a decimal number)
  // plus one; 1 when the archive holds none.
  int64_t updateTime = 1;
  // The archive's ".png" entries by name.
  std::map<std::string, std::string, std::less<>> pictures;
};

// The entries of an archive by name, or none when the bytes are no archive
// the stand-in reads.
std::optional<std::map<std::string, std::string>> ReadArchive(std::string_view bytes);

// The line-up to serve from the archive file: empty (no list, no pictures)
// when the path is empty or names no file. Raises std::runtime_error for a
// file that cannot be read or is no archive, or whose update time is no
// decimal number below the int64 limit.
ServedLineup ServedLineupOf(const std::filesystem::path& archive);

// A picture name a request may ask for: not empty, no "/", "\", "..".
bool IsPlainPictureName(std::string_view name);

}  // namespace standin

#pragma once
// The support endpoint: plain HTTP requests beside the service protocol (no
// scrambled query, no login), at "/<folder>/save.php" (or "save_debug.php",
// which answers alike) with the query the client writes:
//   &load=<code>.bin&size=1           the stored file's size, decimal
//   &load=<code>.bin&pos=P&len=L      its bytes from P, exactly L of them
//   &delete=<code>.bin                deletes the file with its code
//   POST &file=info|save&index=N      takes one upload step ("&name=" or
//                                     "&date=" labels it, "&err=1" marks a
//                                     report with an error)
// and "/<folder>/test.php", a check of the way that answers "OK". Every
// request names the product ("pid"). A name that is no live code answers
// "NG", a line break and -200 (nothing stored); other refusals answer "NG",
// a line break and a service error code.
//
// Files come only from support's side (the program's "support-put"
// command, PutFile): each is kept in SQLite under a new code (Codes.h),
// valid for kCodeLifeMillis, and is deleted only with its code, by the
// client's delete or when the code runs out. Codes are read without regard to case.
// Names that are no live code are failed reads: past kFailedReadsMost of
// them from one address within kFailedReadWindowMillis, that address's
// reads are refused until the oldest leaves the window. Nothing of a code
// or a report reaches the log.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Codes.h"
#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace standin::support {

using standin::kCodeAlphabet;
using standin::kCodeLength;
using standin::kCodeLifeMillis;
inline constexpr int kFailedReadsMost = 10;
inline constexpr int64_t kFailedReadWindowMillis = int64_t{3600} * 1000;
// The largest file support can leave: what the support screen accepts.
inline constexpr size_t kFileMost = size_t{16} * 1024 * 1024;
// The endpoint's code for "nothing stored under this name".
inline constexpr int32_t kNotFound = -200;

void EnsureTables(Database& db);

// Stores data under a new code and returns the code. Raises
// std::invalid_argument for data larger than kFileMost. The caller holds
// the database's lock.
std::string PutFile(Database& db, std::string_view data, int64_t nowMillis);

// One upload step the endpoint took.
struct Upload {
  std::string label;  // "name" or "date"
  std::string file;   // "info" or "save"
  int32_t index = 0;
  bool error = false;  // "err=1"
  std::string data;
  int64_t atMillis = 0;
};
// Every step taken, oldest first. The caller holds the database's lock.
std::vector<Upload> Uploads(Database& db);

// The path is one of the endpoint's scripts under one folder of letters
// and digits.
bool IsEndpoint(std::string_view path);

struct Request {
  bool post = false;
  std::string_view target;  // path and query as sent
  std::string_view body;    // as sent, with the HTTP layer's mark when bodies carry one
  std::string_view address;  // the caller's address
};

// The answer to one request; its code is 0 for "OK" and for served bytes,
// else the refusal's. Holds the service's database lock while it works.
Answer Serve(Service& service, int32_t productId, std::optional<uint32_t> postMark, const Request& request);

}  // namespace standin::support

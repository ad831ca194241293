/*
 * Answers the support screen's requests from three database tables: files handed out under a drawn
 * code until they expire, uploads taken from the client, and failed reads counted per address.
 * Serve checks path, query, product id and body mark in that order, then takes the users' lock and
 * passes a POST to Take and a GET to Load or Delete. PutFile and Uploads are the other side,
 * storing a file for the client to fetch and listing what it sent.
 */
#include "tools/standin/SupportEndpoint.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "tools/standin/RequestDecoder.h"

namespace standin::support {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";
constexpr const char* kTooMany = "しばらくしてからお試しください";

using Query = std::vector<std::pair<std::string, std::string>>;

const std::string* Find(const Query& query, std::string_view key) {
  for (const auto& [k, v] : query) {
    if (k == key) return &v;
  }
  return nullptr;
}

// The whole text must be a number that fits: a null pointer, "", "12a", "+5" and an overflow give
// none. "-5" gives -5, so callers check the range themselves.
std::optional<int64_t> Decimal(const std::string* text) {
  if (!text || text->empty()) return std::nullopt;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return v;
}

Answer Bytes(std::string bytes) {
  Answer a;
  a.bytes = std::move(bytes);
  return a;
}

// One answer for a malformed, unknown or expired name, so the reply does not tell them apart.
Answer NotFound() {
  Answer a;
  a.code = kNotFound;
  a.bytes = "NG\n" + std::to_string(kNotFound) + "\n";
  return a;
}

// The code of a name "<code>.bin", upper-cased; none for any other name.
std::optional<std::string> CodeOfName(std::string_view name) {
  constexpr std::string_view kSuffix = ".bin";
  if (name.size() != kCodeLength + kSuffix.size() || name.substr(kCodeLength) != kSuffix) return std::nullopt;
  return CodeOf(name.substr(0, kCodeLength));
}

// The end is exclusive: a file whose expires_ms is 5000 is still there at 4999 and gone at 5000.
void DropExpired(Database& db, int64_t nowMillis) {
  Statement s = db.Prepare("DELETE FROM support_files WHERE expires_ms <= ?1");
  s.Bind(1, nowMillis);
  s.Step();
}

// Misses that have left the window are deleted first, for every address, so the count needs no
// time condition. Reaching kFailedReadsMost is enough to refuse the next read. A refused read is
// not noted itself, so the address gets through again as its old misses age out.
bool TooManyFailedReads(Database& db, std::string_view address, int64_t nowMillis) {
  Statement gone = db.Prepare("DELETE FROM support_misses WHERE at_ms <= ?1");
  gone.Bind(1, nowMillis - kFailedReadWindowMillis);
  gone.Step();
  Statement s = db.Prepare("SELECT COUNT(*) FROM support_misses WHERE address = ?1");
  s.Bind(1, address);
  s.Step();
  return s.Int(0) >= kFailedReadsMost;
}

void NoteFailedRead(Database& db, std::string_view address, int64_t nowMillis) {
  Statement s = db.Prepare("INSERT INTO support_misses (address, at_ms) VALUES (?1, ?2)");
  s.Bind(1, address).Bind(2, nowMillis);
  s.Step();
}

// The live file under the name; a name that is none is noted as a failed
// read of the address.
std::optional<std::string> LiveFile(Database& db, const std::string& name, std::string_view address,
                                    int64_t nowMillis, std::string* code) {
  // Expired rows go first, which is why the SELECT below does not look at expires_ms.
  DropExpired(db, nowMillis);
  const std::optional<std::string> c = CodeOfName(name);
  if (c) {
    Statement s = db.Prepare("SELECT data FROM support_files WHERE code = ?1");
    s.Bind(1, *c);
    if (s.Step()) {
      // Delete needs the code in its stored, upper-cased form, not as the request spelled it.
      if (code) *code = *c;
      return s.Blob(0);
    }
  }
  NoteFailedRead(db, address, nowMillis);
  return std::nullopt;
}

Answer Load(Database& db, const Query& query, const std::string& name, std::string_view address, int64_t now) {
  const std::optional<std::string> file = LiveFile(db, name, address, now, nullptr);
  if (!file) return NotFound();
  // Answered before pos and len are looked at, so asking for the size needs neither.
  if (const std::string* size = Find(query, "size"); size && *size == "1") return Bytes(std::to_string(file->size()));
  const std::optional<int64_t> pos = Decimal(Find(query, "pos"));
  const std::optional<int64_t> len = Decimal(Find(query, "len"));
  if (!pos || !len) return Answer::Error(code::kParamMissing, kMissing);
  const auto size = static_cast<int64_t>(file->size());
  // With a size of 10, pos 8 and len 2 pass and len 3 is refused; pos 10 fails for every len, as
  // len is at least 1. Comparing len with size - pos avoids the overflow pos + len could have, and
  // the test before it keeps the difference from going negative.
  if (*pos < 0 || *len < 1 || *pos > size || *len > size - *pos) return Answer::Error(code::kParamNg, kBad);
  return Bytes(file->substr(static_cast<size_t>(*pos), static_cast<size_t>(*len)));
}

// Looks the file up through LiveFile, so a delete of an unknown name counts as a failed read just
// like a load.
Answer Delete(Database& db, const std::string& name, std::string_view address, int64_t now) {
  std::string code;
  if (!LiveFile(db, name, address, now, &code)) return NotFound();
  Statement s = db.Prepare("DELETE FROM support_files WHERE code = ?1");
  s.Bind(1, code);
  s.Step();
  return Answer::Ok("");
}

Answer Take(Database& db, const Query& query, std::string_view body, int64_t now) {
  const std::string* file = Find(query, "file");
  const std::optional<int64_t> index = Decimal(Find(query, "index"));
  if (!file || !index) return Answer::Error(code::kParamMissing, kMissing);
  // The index is kept within int32_t because Uploads narrows it to that type when reading it back.
  if ((*file != "info" && *file != "save") || *index < 0 || *index > std::numeric_limits<int32_t>::max()) {
    return Answer::Error(code::kParamNg, kBad);
  }
  // "date" is the label only when "name" is absent; an empty "name" still wins.
  const std::string* name = Find(query, "name");
  if (!name) name = Find(query, "date");
  const std::string* err = Find(query, "err");
  Statement s = db.Prepare(
      "INSERT INTO support_uploads (label, file, idx, error, data, at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  // A text, never null: an upload without a label keeps an empty one.
  const std::string label = name ? *name : std::string();
  s.Bind(1, std::string_view(label.c_str(), label.size()))
      .Bind(2, *file)
      .Bind(3, *index)
      .Bind(4, int64_t{err && *err == "1" ? 1 : 0})
      .BindBlob(5, body)
      .Bind(6, now);
  s.Step();
  return Answer::Ok("");
}

}  // namespace

void EnsureTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS support_files (code TEXT PRIMARY KEY, data BLOB NOT NULL, "
      "expires_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS support_misses (address TEXT NOT NULL, at_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS support_uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, label TEXT NOT NULL, "
      "file TEXT NOT NULL, idx INTEGER NOT NULL, error INTEGER NOT NULL, data BLOB NOT NULL, "
      "at_ms INTEGER NOT NULL);");
}

// The size is checked before the database is touched, so a refused file leaves no trace. Takes no
// lock of its own, unlike Serve.
std::string PutFile(Database& db, std::string_view data, int64_t nowMillis) {
  if (data.size() > kFileMost) throw std::invalid_argument("the file is larger than the support screen takes");
  EnsureTables(db);
  DropExpired(db, nowMillis);
  for (;;) {
    const std::string code = DrawCode();
    Statement s = db.Prepare("INSERT OR IGNORE INTO support_files (code, data, expires_ms) VALUES (?1, ?2, ?3)");
    s.Bind(1, code).BindBlob(2, data).Bind(3, nowMillis + kCodeLifeMillis);
    s.Step();
    // A code already in use makes the INSERT change no row, and the loop draws another. Files that
    // expired were dropped above, so their codes can be used again.
    if (db.Changes() == 1) return code;
  }
}

std::vector<Upload> Uploads(Database& db) {
  EnsureTables(db);
  std::vector<Upload> out;
  // The ids grow with each insert, so this is the order of arrival.
  Statement s = db.Prepare("SELECT label, file, idx, error, data, at_ms FROM support_uploads ORDER BY id");
  while (s.Step()) {
    out.push_back({s.Text(0), s.Text(1), static_cast<int32_t>(s.Int(2)), s.Int(3) != 0, s.Blob(4), s.Int(5)});
  }
  return out;
}

// "/abc/save.php" splits into "abc" and "save.php". "//save.php" has an empty folder and
// "/abc/x/save.php" leaves "x/save.php" as the script, so neither matches.
bool IsEndpoint(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  const size_t slash = path.find('/', 1);
  if (slash == std::string_view::npos || slash == 1) return false;
  const std::string_view folder = path.substr(1, slash - 1);
  const bool plain = std::all_of(folder.begin(), folder.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  const std::string_view script = path.substr(slash + 1);
  return plain && (script == "save.php" || script == "save_debug.php" || script == "test.php");
}

Answer Serve(Service& service, int32_t productId, std::optional<uint32_t> postMark, const Request& request) {
  const size_t mark = request.target.find('?');
  const std::string_view path = request.target.substr(0, mark);
  if (!IsEndpoint(path)) return Answer::Error(code::kNg, kBad);
  // A target without "?" counts as an empty query and fails below for its missing pid; a query
  // that does not parse is a wrong parameter instead.
  const std::optional<Query> query =
      mark == std::string_view::npos ? std::optional<Query>(Query{}) : ParseQuery(request.target.substr(mark + 1), true);
  if (!query) return Answer::Error(code::kParamNg, kBad);
  const std::string* pid = Find(*query, "pid");
  if (!pid) return Answer::Error(code::kParamMissing, kMissing);
  if (*pid != std::to_string(productId)) return Answer::Error(code::kParamNg, kBad);
  std::string_view body = request.body;
  if (request.post && postMark) {
    std::string tail;
    // The mark is compared highest byte first: 0x01020304 must end the body as 01 02 03 04. It is
    // then cut off, so an upload is stored without it.
    for (int shift = 24; shift >= 0; shift -= 8) tail.push_back(static_cast<char>(*postMark >> shift & 0xFF));
    if (body.size() < 4 || body.substr(body.size() - 4) != tail) return Answer::Error(code::kCheckSum, kBad);
    body.remove_suffix(4);
  }
  // Answered after the pid and mark checks but before the lock, so a test request exercises those
  // checks and leaves the database alone.
  if (path.ends_with("/test.php")) return Answer::Ok("");
  const int64_t now = service.NowMillis();
  // Held until the answer is built, so the clean-up, the count of misses and the read or write
  // that follows run as one step for others taking this lock.
  const auto lock = service.GetUsers().Lock();
  Database& db = service.GetDatabase();
  EnsureTables(db);
  if (request.post) return Take(db, *query, body, now);
  const std::string* load = Find(*query, "load");
  const std::string* del = Find(*query, "delete");
  // Exactly one of the two must be given; both together are refused like neither.
  if ((load != nullptr) == (del != nullptr)) return Answer::Error(code::kParamMissing, kMissing);
  // Comes before the lookup, so an address over the limit is refused even with a valid code.
  // Uploads returned earlier and are not limited by it.
  if (TooManyFailedReads(db, request.address, now)) return Answer::Error(code::kNg, kTooMany);
  return load ? Load(db, *query, *load, request.address, now) : Delete(db, *del, request.address, now);
}

}  // namespace standin::support

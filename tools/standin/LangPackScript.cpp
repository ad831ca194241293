// "com/cgi/langpack.php": the common server's copies of language-pack texts,
// for known users. The query's "mode":
//   check  "file", "ver", "hash": answers 1 when the service wants the text
//          (it holds no copy of that file and version, or one of another
//          hash), else 0
//   set    the same pieces, the text as the body (UTF-8, at most kPackMost
//          bytes): kept as the copy of that file and version
//   lib    "lang" (and "from"): the demo content's packs of that language,
//          one piece each, in name order. Their "@language" header row
//          names their language; only its first part counts ("en-US" and
//          "en_GB" are "en"). The packs are made from the Japanese texts,
//          so a "from" of another language gets none.
// Anything else answers code 6. File names are kept as texts (bound
// values), never as paths.

#include <algorithm>
#include <climits>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/LangPackScript.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/ServedFiles.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr size_t kFileNameMost = 200;

std::optional<int64_t> Int32Of(const std::string* text) {
  if (!text || text->empty() || text->size() > 11) return std::nullopt;
  size_t at = (*text)[0] == '-' ? 1 : 0;
  if (at == text->size()) return std::nullopt;
  int64_t v = 0;
  for (; at < text->size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>((*text)[at]))) return std::nullopt;
    v = v * 10 + ((*text)[at] - '0');
  }
  if ((*text)[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

// The first part of a language code, lower-cased: "en-US" -> "en".
std::string LanguageOf(std::string_view code) {
  std::string out;
  for (const char c : code) {
    if (c == '-' || c == '_') break;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

std::string_view Unquoted(std::string_view v) {
  while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.remove_suffix(1);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

// The value of a pack's "@language" row, or empty.
std::string PackLanguage(std::string_view pack) {
  size_t from = 0;
  while (from < pack.size()) {
    size_t to = pack.find('\n', from);
    if (to == std::string_view::npos) to = pack.size();
    const std::string_view line = pack.substr(from, to - from);
    from = to + 1;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    if (Unquoted(line.substr(0, comma)) == "@language") return std::string(Unquoted(line.substr(comma + 1)));
  }
  return std::string();
}

void EnsureLangPackTable(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS langpack_texts (file TEXT NOT NULL, ver INTEGER NOT NULL, hash INTEGER NOT NULL, "
      "data BLOB NOT NULL, at_ms INTEGER NOT NULL, PRIMARY KEY (file, ver));");
}

Answer Library(Call& call) {
  const std::string* lang = call.request.Find("lang");
  if (!lang || lang->empty()) return Answer::Error(code::kParamMissing, kBad);
  const std::string* from = call.request.Find("from");
  if (from && !from->empty() && LanguageOf(*from) != "ja") return Answer::Pieces({});
  const std::filesystem::path& folder = call.service.GetContent().langPacks;
  std::vector<std::string> names;
  std::error_code error;
  if (!folder.empty()) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> pieces;
  for (const std::string& name : names) {
    std::optional<std::string> pack = ReadServedFile(folder, name, kPackMost);
    if (pack && LanguageOf(PackLanguage(*pack)) == LanguageOf(*lang)) pieces.push_back(std::move(*pack));
  }
  return Answer::Pieces(pieces);
}

Answer LangPack(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, kBad);
  if (*mode == "lib") return Library(call);
  if (*mode != "check" && *mode != "set") return Answer::Error(code::kParamNg, kBad);
  const std::string* file = call.request.Find("file");
  const std::optional<int64_t> ver = Int32Of(call.request.Find("ver"));
  const std::optional<int64_t> hash = Int32Of(call.request.Find("hash"));
  if (!file || file->empty() || !ver || !hash) return Answer::Error(code::kParamMissing, kBad);
  if (file->size() > kFileNameMost) return Answer::Error(code::kParamNg, kBad);
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureLangPackTable(db);
  if (*mode == "check") {
    Statement s = db.Prepare("SELECT hash FROM langpack_texts WHERE file = ?1 AND ver = ?2");
    s.Bind(1, std::string_view(*file)).Bind(2, *ver);
    const bool current = s.Step() && s.Int(0) == *hash;
    return Answer::Ok(current ? "0" : "1");
  }
  const std::string_view body = call.request.body;
  if (body.size() > kPackMost) return Answer::Error(code::kParamNg, kBad);
  Statement s = db.Prepare(
      "INSERT OR REPLACE INTO langpack_texts (file, ver, hash, data, at_ms) VALUES (?1, ?2, ?3, ?4, ?5)");
  s.Bind(1, std::string_view(*file)).Bind(2, *ver).Bind(3, *hash).BindBlob(4, body).Bind(5, call.service.NowMillis());
  s.Step();
  return Answer::Ok("");
}

}  // namespace

std::optional<LangPackCopy> StoredLangPack(Database& db, const std::string& file, int32_t ver) {
  EnsureLangPackTable(db);
  Statement s = db.Prepare("SELECT hash, data FROM langpack_texts WHERE file = ?1 AND ver = ?2");
  s.Bind(1, std::string_view(file)).Bind(2, int64_t{ver});
  if (!s.Step()) return std::nullopt;
  return LangPackCopy{static_cast<int32_t>(s.Int(0)), s.Blob(1)};
}

std::optional<PlainAnswer> ServeLangPackPage(Service& service, std::string_view target) {
  constexpr std::string_view kPage = "/com/cgi/langpack.php?";
  if (!target.starts_with(kPage)) return std::nullopt;
  const auto query = ParseQuery(target.substr(kPage.size()), true);
  if (!query) return PlainAnswer{404, std::string(), "text/plain; charset=utf-8"};
  std::vector<std::string> files;
  for (const auto& [key, value] : *query) {
    if (key == "_1") return std::nullopt;  // a request of the protocol
    if ((key == "file" || key == "file2") && !value.empty() && value.size() <= kFileNameMost) files.push_back(value);
  }
  std::string page;
  {
    const auto lock = service.GetUsers().Lock();
    Database& db = service.GetDatabase();
    EnsureLangPackTable(db);
    for (const std::string& file : files) {
      Statement s = db.Prepare("SELECT ver, data FROM langpack_texts WHERE file = ?1 ORDER BY ver DESC LIMIT 1");
      s.Bind(1, std::string_view(file));
      if (!s.Step()) continue;
      page += "== " + file + " (version " + std::to_string(s.Int(0)) + ") ==\n" + s.Blob(1);
      if (!page.ends_with('\n')) page += '\n';
    }
  }
  if (page.empty()) return PlainAnswer{404, std::string(), "text/plain; charset=utf-8"};
  return PlainAnswer{200, std::move(page), "text/plain; charset=utf-8"};
}

void AddLangPackScripts(ScriptRegistry& scripts) {
  scripts.Add("com/cgi/langpack.php", Access::KnownUser, LangPack);
}

}  // namespace standin

#pragma once
// The common server's copies of language-pack texts ("com/cgi/langpack.php",
// LangPackScript.cpp; AddLangPackScripts in Scripts.h).

#include <cstdint>
#include <optional>
#include <string>

#include "tools/standin/Database.h"
#include "tools/standin/ServedFiles.h"

namespace standin {

struct LangPackCopy {
  int32_t hash = 0;
  std::string data;
};

// The copy kept of a file and version, or none. The caller holds the
// service's database lock.
std::optional<LangPackCopy> StoredLangPack(Database& db, const std::string& file, int32_t ver);

// The page the client opens in the browser for a pack: a GET of
// "/com/cgi/langpack.php?file=<name>[&file2=<name>]" without the
// protocol's scrambled query. It answers, as UTF-8 plain text (never
// markup), the newest copy of each named file, or 404 when none is kept;
// none for any other request. Takes the service's database lock.
std::optional<PlainAnswer> ServeLangPackPage(Service& service, std::string_view target);

}  // namespace standin

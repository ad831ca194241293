#pragma once
// The common server's copies of language-pack texts ("com/cgi/langpack.php",
// LangPackScript.cpp; AddLangPackScripts in Scripts.h).

#include <cstdint>
#include <optional>
#include <string>

#include "tools/standin/Database.h"

namespace standin {

struct LangPackCopy {
  int32_t hash = 0;
  std::string data;
};

// The copy kept of a file and version, or none. The caller holds the
// service's database lock.
std::optional<LangPackCopy> StoredLangPack(Database& db, const std::string& file, int32_t ver);

}  // namespace standin

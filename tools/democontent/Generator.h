#pragma once
// The demo content pack, made from the descriptions in a data folder:
//
//   DATA/tables/<entry>   one description per table (Description.h)
//   DATA/archives.txt     the resource archives (Archives.h)
//   DATA/sounds.txt       the sounds (Archives.h)
//   DATA/images.txt       placeholder pictures: name, pack, index, width, height
//   DATA/news.txt         the news the service stand-in serves
//   DATA/langpacks/*.csv  language packs the service stand-in serves
//   DATA/language/<file>  the framework's language archive's entries (its
//                         config.inf: the languages the player may switch
//                         between), packed as they stand
//   DATA/english/<entry>  the English game's rows of a table, one for one
//                         over those of DATA/tables/<entry> in its copy,
//                         each giving the cells it translates
//
// written below an output folder (the packaged-assets root) as
//
//   OUT/Data/xls.dat          the archive of the tables, in schema order,
//                             the language tables (LanguageTables) without
//                             rows: the Japanese game shows its own texts
//   OUT/Data/English.lproj/xls.dat  the same with the English entries and
//                             the language tables' rows, which the asset
//                             reader takes in an English game
//   OUT/Data/<archive>.dat    the resource archives
//   OUT/Data/language.dat     the language archive of DATA/language
//   OUT/Data/language_pack_format.txt, language_pack_template_en.txt,
//   language_pack_template_ja.txt  what a language pack translates
//                             (LanguagePackFiles)
//   OUT/Data/sound/<clip>.ogg the sounds
//   OUT/images/<name>         the pictures, PNG
//   OUT/standin_seed.txt      the service stand-in's other players
//                             (SeedWriter.h), which `run.sh --standin` loads
//   OUT/standin_lineup.dat    the line-up archive unscrambled, which the
//                             stand-in serves (`run.sh --standin` passes it)
//   OUT/standin_news/         the news lists ("news_jaJP.txt" Japanese,
//                             "news.txt" English) and res/<picture>, the
//                             banners, which the stand-in serves
//   OUT/standin_langpacks/    the language packs, as they stand
//
// Every packaged archive (a ".dat" directly in "Data" or in its language
// folder) is scrambled with the game's record key, as the game's asset
// reader unscrambles it.
//
// The output depends on the descriptions alone, so two runs give the same
// bytes. A bad description throws DescriptionError with its file and line;
// a file that cannot be read or written throws std::runtime_error.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/sys/Array.h"

namespace democontent {

// The generated files, by their name below the output folder.
using Pack = std::map<std::string, std::vector<uint8_t>>;

// The table texts, by entry.
std::map<std::string, std::string> BuildTables(const std::filesystem::path& dataDir);
// The English game's table texts, by entry; none without DATA/english.
std::map<std::string, std::string> BuildEnglishTables(const std::filesystem::path& dataDir);
// The files below "Data", archives unscrambled ("xls.dat", "com.dat",
// "English.lproj/xls.dat", "sound/jingle.ogg", ...).
std::map<std::string, std::vector<uint8_t>> BuildFiles(const std::filesystem::path& dataDir);
// The language tables a pack may translate, each with the number of its
// first line's record: a line's record is the base plus its line number,
// so the numbers of one table stay when another grows.
struct LanguageTable {
  const char* entry;  // the entry of xls.dat
  int32_t base;
};
inline constexpr int32_t kLanguageTableSpan = 5000;  // records a table may use
const std::vector<LanguageTable>& LanguageTables();
// The packaged files a language pack needs, below "Data", made from the
// table texts (BuildTables): "language_pack_format.txt" (each language
// table's line and cell separators, line feed and tab),
// "language_pack_template_en.txt" (a record a line of each language table,
// at its translation cell, with the English wording as its source) and
// "language_pack_template_ja.txt" (the same records with the Japanese
// source texts). A table of more lines than its records throws
// std::runtime_error.
std::map<std::string, std::vector<uint8_t>> LanguagePackFiles(const std::map<std::string, std::string>& texts);
// The record key the packaged archives are scrambled with: the installed
// one, else the game's (MyConfig installs its scramble settings).
sys::ByteArray RecordKey();
// The pack's files in memory, without the stand-in's seed.
Pack BuildPack(const std::filesystem::path& dataDir);
// The name of the unscrambled line-up archive beside the pack's folders.
inline constexpr const char* kStandinLineupFile = "standin_lineup.dat";

// The whole pack as the command writes it: the files, the seed and the
// stand-in's line-up. The seed
// is made in AppData's object (SeedFile), so only a process whose game core
// is its own (the tool's) calls this.
Pack BuildPackWithSeed(const std::filesystem::path& dataDir);
// Adds the stand-in's news and language packs (standin_news/,
// standin_langpacks/). A news cell that holds "|" or "#", a picture name
// that is not a plain ".png" name, or a pack without its "@language" row
// fails with the file and line.
void AddServiceContent(const std::filesystem::path& dataDir, Pack& pack);
// Writes every file of the pack below outDir, each through a temporary name.
void WritePack(const Pack& pack, const std::filesystem::path& outDir);

// The file list of a written pack: one name below the output folder a line,
// written after the files, so the build can tell a pack missing a file.
void WriteFileList(const Pack& pack, const std::filesystem::path& list);
// The names of a file list with no file below outDir; none when the list
// itself cannot be read (the build makes a missing list anyway).
std::vector<std::string> MissingFiles(const std::filesystem::path& outDir, const std::filesystem::path& list);

// The commands:
//   democontent DATA OUT [LIST]       writes the pack, then its file list
//   democontent --check OUT LIST MARK rewrites MARK when a file LIST names
//                                     is missing below OUT (or MARK is), and
//                                     leaves it untouched otherwise
// The build makes the pack depend on MARK and runs the check every time, so
// a deleted output is made again and a whole pack is left alone.
// Returns 0, 1 for a bad command line, 2 for a bad description or a failed
// write (message on err).
int Run(const std::vector<std::string>& args, std::ostream& err);

}  // namespace democontent

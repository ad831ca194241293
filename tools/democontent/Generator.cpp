#include "tools/democontent/Generator.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "game/core/MyConfig.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/ContactSheet.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/SeedWriter.h"
#include "tools/democontent/Table.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/FileArt.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/jarpack/JarWriter.h"
#include "tools/standin/Seed.h"

namespace democontent {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A picture's file name: one plain part, so nothing lands outside "images".
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.';
    if (!ok) return false;
  }
  return true;
}

// The pictures below "images": no screen draws them, so each is the
// neutral frame at its size.
void AddImages(const fs::path& dataDir, Pack& pack) {
  const fs::path path = dataDir / "images.txt";
  const std::string file = path.string();
  for (const Row& row : ParseRows(ReadText(path), file)) {
    CheckCellNames(row, {"name", "width", "height"}, file, "a picture");
    const Cell* name = FindCell(row, "name");
    if (name == nullptr || !IsPlainName(name->value)) {
      throw DescriptionError(file, name ? name->line : row.line, "a picture needs a plain file \"name\"");
    }
    const int32_t width = IntCell(row, "width", file, 1, 4096);
    const int32_t height = IntCell(row, "height", file, 1, 4096);
    const std::string key = "images/" + name->value;
    if (pack.count(key) != 0) throw DescriptionError(file, name->line, "picture \"" + name->value + "\" named twice");
    art::Canvas picture(width, height);
    art::DrawNeutral(picture);
    pack[key] = picture.Png();
  }
}

// Writes a file through a temporary name, so a reader never sees half of it.
template <class Bytes>
void WriteFile(const fs::path& path, const Bytes& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(tmp.string() + ": cannot be written");
  }
  fs::rename(tmp, path);
}

// The framework's language archive ("language.dat"): every file of
// DATA/language as it stands, by its name, in name order (config.inf, the
// languages the player may switch between). None without the folder.
std::optional<std::vector<uint8_t>> LanguageArchive(const fs::path& dataDir) {
  const fs::path folder = dataDir / "language";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (!item.is_regular_file() || !IsPlainName(name)) {
      throw DescriptionError(item.path().string(), 1, "the language archive holds plain files only");
    }
    files.push_back(item.path());
  }
  if (ec) throw std::runtime_error(folder.string() + ": cannot be listed");
  std::sort(files.begin(), files.end());
  std::vector<jarpack::JarEntry> entries;
  for (const fs::path& file : files) {
    const std::string text = ReadText(file);
    entries.push_back({file.filename().string(), std::vector<uint8_t>(text.begin(), text.end()), 0, std::nullopt});
  }
  return jarpack::WriteJar(entries).bytes;
}

// The folder of the English game's copy of the tables below "Data": the
// asset reader looks in the current language's folder first.
constexpr const char* kEnglishFolder = "English.lproj/";

std::vector<uint8_t> TablesArchive(const std::map<std::string, std::string>& texts) {
  std::vector<jarpack::JarEntry> entries;
  for (const TableSchema& schema : Schemas()) {
    const std::string& text = texts.at(schema.entry);
    entries.push_back({schema.entry, std::vector<uint8_t>(text.begin(), text.end()), 0, std::nullopt});
  }
  return jarpack::WriteJar(entries).bytes;
}

// The rows of a table with the English rows laid over them, one for one:
// each English row's cells take the place of the same cells of the row it
// stands for, the others stay. The rows must be as many, and an "id" an
// English row names must be its row's, so a row moved, added or dropped on
// one side only fails the build.
std::vector<Row> TranslatedRows(const TableSchema& schema, std::vector<Row> rows, const std::vector<Row>& english,
                                const std::string& file) {
  if (english.size() != rows.size()) {
    throw DescriptionError(file, english.empty() ? 1 : english.back().line,
                           std::to_string(english.size()) + " rows for the table's " + std::to_string(rows.size()));
  }
  const auto idColumn = std::find_if(schema.columns.begin(), schema.columns.end(),
                                     [](const Column& c) { return c.name == "id"; });
  for (size_t i = 0; i < rows.size(); ++i) {
    for (const Cell& cell : english[i].cells) {
      const auto same = std::find_if(rows[i].cells.begin(), rows[i].cells.end(),
                                     [&cell](const Cell& c) { return c.name == cell.name; });
      if (cell.name == "id" && idColumn != schema.columns.end()) {
        const std::string& id = same != rows[i].cells.end() ? same->value : idColumn->defaultValue;
        if (id != cell.value) {
          throw DescriptionError(file, cell.line, "row " + std::to_string(i + 1) + " of the table is id " + id);
        }
      }
      if (same == rows[i].cells.end()) {
        rows[i].cells.push_back(cell);
      } else {
        same->value = cell.value;
        same->line = cell.line;
      }
    }
  }
  return rows;
}

// The English game's tables: the tables with the rows of each description
// of "english" laid over its entry's rows; none without the folder.
std::map<std::string, std::string> EnglishTables(const fs::path& dataDir, std::map<std::string, std::string> texts) {
  const fs::path folder = dataDir / "english";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    const std::string entry = item.path().filename().string();
    const std::string file = item.path().string();
    const TableSchema* schema = FindSchema(entry);
    if (schema == nullptr) throw DescriptionError(file, 1, "no table is named \"" + entry + "\"");
    const std::vector<Row> english = ParseRows(ReadText(item.path()), file);
    // Rendered alone first, so a fault of its own cells names their lines.
    RenderTable(*schema, english, file);
    const fs::path japanese = dataDir / "tables" / entry;
    const auto rows = TranslatedRows(*schema, ParseRows(ReadText(japanese), japanese.string()), english, file);
    texts[entry] = RenderTable(*schema, rows, file);
  }
  if (ec) throw std::runtime_error(folder.string() + ": cannot be listed");
  return texts;
}

// The Japanese game's tables: the language tables without rows. The game
// looks every text up in them in every language, and the Japanese game
// shows its texts as they are written, so a row there would put its
// translation on the Japanese screens.
std::map<std::string, std::string> JapaneseTables(std::map<std::string, std::string> texts) {
  for (const LanguageTable& table : LanguageTables()) texts.at(table.entry).clear();
  return texts;
}

// A packaged archive: a ".dat" directly in "Data" or in its language folder.
bool IsPackagedArchive(const std::string& name) {
  const std::string file = name.rfind(kEnglishFolder, 0) == 0 ? name.substr(std::string(kEnglishFolder).size()) : name;
  return file.find('/') == std::string::npos && file.size() > 4 && file.compare(file.size() - 4, 4, ".dat") == 0;
}

// The lines of a rendered table (no line feed after the last one).
std::vector<std::string> TableLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

// One template of the language tables: a record a line of each table,
// numbered from the table's base, placed on the line's translation cell
// (segment 1), which is what a pack replaces; its text is the cell of the
// given column (the Japanese source 0, the English wording 1), so both
// templates share their numbers and positions.
std::string LanguageTemplate(const std::map<std::string, std::string>& texts, int column) {
  std::string out;
  for (const LanguageTable& table : LanguageTables()) {
    const std::vector<std::string> lines = TableLines(texts.at(table.entry));
    if (lines.size() > static_cast<size_t>(kLanguageTableSpan)) {
      throw std::runtime_error(std::string(table.entry) + ": more lines than its language-pack records hold");
    }
    const std::string file = std::string(table.entry).substr(0, std::string(table.entry).rfind('.'));
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t tab = lines[i].find('\t');
      const std::string cell = column == 0 ? lines[i].substr(0, tab)
                               : tab == std::string::npos ? std::string()
                                                          : lines[i].substr(tab + 1, lines[i].find('\t', tab + 1) - tab - 1);
      out += std::to_string(table.base + static_cast<int32_t>(i)) + "," + file + "," + std::to_string(i) + "-1," + cell + "\n";
    }
  }
  return out;
}

}  // namespace

const std::vector<LanguageTable>& LanguageTables() {
  static const std::vector<LanguageTable> tables{{"text.txt", 1}, {"softkey.txt", 1 + kLanguageTableSpan}};
  return tables;
}

std::map<std::string, std::vector<uint8_t>> LanguagePackFiles(const std::map<std::string, std::string>& texts) {
  const auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  std::string formats;
  for (const LanguageTable& table : LanguageTables()) {
    // Lines end at line feeds (10), cells at tabs (9), as the tables are written.
    formats += std::string(table.entry).substr(0, std::string(table.entry).rfind('.')) + ",10,9\n";
  }
  return {{"language_pack_format.txt", bytes(formats)},
          {"language_pack_template_en.txt", bytes(LanguageTemplate(texts, 1))},
          {"language_pack_template_ja.txt", bytes(LanguageTemplate(texts, 0))}};
}

std::map<std::string, std::string> BuildTables(const fs::path& dataDir) {
  const fs::path tables = dataDir / "tables";
  std::map<std::string, std::string> texts;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(tables, ec)) {
    const std::string entry = item.path().filename().string();
    if (FindSchema(entry) == nullptr) {
      throw DescriptionError(item.path().string(), 1, "no table is named \"" + entry + "\"");
    }
  }
  if (ec) throw std::runtime_error(tables.string() + ": cannot be listed");
  for (const TableSchema& schema : Schemas()) {
    const fs::path path = tables / schema.entry;
    const std::string file = path.string();
    texts[schema.entry] = RenderTable(schema, ParseRows(ReadText(path), file), file);
  }
  return texts;
}

std::map<std::string, std::string> BuildEnglishTables(const fs::path& dataDir) {
  return EnglishTables(dataDir, BuildTables(dataDir));
}

Files BuildFiles(const fs::path& dataDir) {
  const auto texts = BuildTables(dataDir);
  Files files = BuildArchives(dataDir, texts);
  files["xls.dat"] = TablesArchive(JapaneseTables(texts));
  files.merge(LanguagePackFiles(texts));
  if (auto language = LanguageArchive(dataDir)) files["language.dat"] = std::move(*language);
  // The English game always has its copy: the language tables translate
  // into English there alone.
  const auto english = EnglishTables(dataDir, texts);
  files[std::string(kEnglishFolder) + "xls.dat"] = TablesArchive(english.empty() ? texts : english);
  return files;
}

sys::ByteArray RecordKey() {
  if (orvel::ScrambleSettings::RecordKey().IsNull()) game::MyConfig::InstallScrambleSettings();
  return orvel::ScrambleSettings::RecordKey();
}

namespace {

// The pack of the files below "Data" and the pictures.
Pack PackOf(std::map<std::string, std::vector<uint8_t>> files, const fs::path& dataDir) {
  const sys::ByteArray key = RecordKey();
  Pack pack;
  for (auto& [name, bytes] : files) {
    // The packaged archives are read unscrambled with the record key.
    if (IsPackagedArchive(name)) {
      const sys::ByteArray scrambled = sys::ByteArray::From(bytes);
      orvel::Encrypter::Encode(scrambled, key);
      bytes = scrambled.ToVector();
    }
    pack["Data/" + name] = std::move(bytes);
  }
  AddImages(dataDir, pack);
  return pack;
}

}  // namespace

Pack BuildPack(const fs::path& dataDir) { return PackOf(BuildFiles(dataDir), dataDir); }

void AddServiceContent(const fs::path& dataDir, Pack& pack) {
  constexpr int32_t kBannerWidth = 224;
  constexpr int32_t kBannerHeight = 64;
  const fs::path path = dataDir / "news.txt";
  const std::string file = path.string();
  std::string japanese;
  std::string english;
  for (const Row& row : ParseRows(ReadText(path), file)) {
    CheckCellNames(row, {"picture", "look", "intro", "banner_intro", "intro_en", "banner_intro_en", "url"}, file,
                   "a news entry");
    auto text = [&](const char* name) {
      const Cell* c = FindCell(row, name);
      if (c == nullptr || c->value.empty()) {
        throw DescriptionError(file, row.line, std::string("a news entry needs \"") + name + "\"");
      }
      if (c->value.find_first_of("|#") != std::string::npos) {
        throw DescriptionError(file, c->line, std::string("\"") + name + "\" holds | or #");
      }
      return c->value;
    };
    const std::string picture = text("picture");
    if (!IsPlainName(picture) || !picture.ends_with(".png")) {
      throw DescriptionError(file, FindCell(row, "picture")->line, "a news picture needs a plain \".png\" name");
    }
    const std::string key = "standin_news/res/" + picture;
    if (pack.count(key) != 0) throw DescriptionError(file, row.line, "picture \"" + picture + "\" named twice");
    art::Canvas banner(kBannerWidth, kBannerHeight);
    art::DrawNewsBanner(banner, IntCell(row, "look", file, 0, art::NEWS_BANNER_LOOKS - 1));
    pack[key] = banner.Png();
    const std::string url = text("url");
    const auto entry = [&](const std::string& intro, const std::string& bannerIntro) {
      return picture + "#" + intro + "#" + bannerIntro + "#" + url;
    };
    japanese += (japanese.empty() ? "" : "|") + entry(text("intro"), text("banner_intro"));
    english += (english.empty() ? "" : "|") + entry(text("intro_en"), text("banner_intro_en"));
  }
  pack["standin_news/news_jaJP.txt"] = std::vector<uint8_t>(japanese.begin(), japanese.end());
  pack["standin_news/news.txt"] = std::vector<uint8_t>(english.begin(), english.end());

  std::vector<fs::path> packs;
  for (const auto& item : fs::directory_iterator(dataDir / "langpacks")) packs.push_back(item.path());
  std::sort(packs.begin(), packs.end());
  for (const fs::path& packFile : packs) {
    const std::string name = packFile.filename().string();
    if (!IsPlainName(name) || !name.ends_with(".csv")) {
      throw DescriptionError(packFile.string(), 0, "a language pack needs a plain \".csv\" name");
    }
    const std::string text = ReadText(packFile);
    if (text.find("@language,") == std::string::npos) {
      throw DescriptionError(packFile.string(), 1, "a language pack needs its \"@language\" row");
    }
    pack["standin_langpacks/" + name] = std::vector<uint8_t>(text.begin(), text.end());
  }
}

Pack BuildPackWithSeed(const fs::path& dataDir) {
  auto files = BuildFiles(dataDir);
  const std::string seed = SeedFile(files.at("xls.dat"));
  // The stand-in reads the line-up's archive as it is made, not scrambled.
  std::vector<uint8_t> lineup = files.at("lineup.dat");
  Pack pack = PackOf(std::move(files), dataDir);
  pack[std::string(standin::seed::kFileName)] = std::vector<uint8_t>(seed.begin(), seed.end());
  pack[kStandinLineupFile] = std::move(lineup);
  AddServiceContent(dataDir, pack);
  return pack;
}

void WritePack(const Pack& pack, const fs::path& outDir) {
  for (const auto& [name, bytes] : pack) WriteFile(outDir / name, bytes);
}

void WriteFileList(const Pack& pack, const fs::path& list) {
  std::string text;
  for (const auto& [name, bytes] : pack) text += name + "\n";
  WriteFile(list, text);
}

std::vector<std::string> MissingFiles(const fs::path& outDir, const fs::path& list) {
  std::vector<std::string> missing;
  std::ifstream in(list, std::ios::binary);
  if (!in) return missing;
  for (std::string name; std::getline(in, name);) {
    if (name.empty()) continue;
    std::error_code ec;
    if (!fs::is_regular_file(outDir / name, ec)) missing.push_back(name);
  }
  return missing;
}

namespace {

// The check of the build: MARK changes only when the pack must be made again.
int Check(const fs::path& outDir, const fs::path& list, const fs::path& mark) {
  std::error_code ec;
  const bool hasList = fs::exists(list, ec);
  const std::vector<std::string> missing = MissingFiles(outDir, list);
  if (hasList && missing.empty() && fs::exists(mark, ec)) return 0;
  std::string text = hasList ? "" : "no file list\n";
  for (const std::string& name : missing) text += "missing " + name + "\n";
  WriteFile(mark, text);
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& err) {
  const bool check = !args.empty() && args[0] == "--check";
  const bool contact = !args.empty() && args[0] == "--sheet";
  if ((check || contact) ? args.size() != 4 : (args.size() != 2 && args.size() != 3)) {
    err << "usage: democontent DATA OUT [LIST]\n       democontent --check OUT LIST MARK\n"
           "       democontent --sheet DATA ARCHIVE OUT.png\n";
    return 1;
  }
  try {
    if (check) return Check(args[1], args[2], args[3]);
    if (contact) {
      const bool models = args[2] == "airplane" || args[2] == "creature";
      const std::vector<uint8_t> png =
          ContactSheet(models ? ModelPictures(BuildTables(args[1]), args[2]) : BankPictures(args[1], args[2])).Png();
      std::ofstream out(args[3], std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      if (!out.flush()) throw std::runtime_error(args[3] + ": cannot be written");
      return 0;
    }
    const Pack pack = BuildPackWithSeed(args[0]);
    WritePack(pack, args[1]);
    if (args.size() == 3) WriteFileList(pack, args[2]);
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace democontent

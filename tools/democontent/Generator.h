#pragma once
// The demo content pack, made from the descriptions in a data folder:
//
//   DATA/tables/<entry>   one description per table (Description.h)
//   DATA/images.txt       placeholder pictures: name, pack, index, width, height
//
// written below an output folder as
//
//   OUT/xls               the archive of the tables, in schema order
//   OUT/images/<name>     the pictures, PNG
//
// The output depends on the descriptions alone, so two runs give the same
// bytes. A bad description throws DescriptionError with its file and line;
// a file that cannot be read or written throws std::runtime_error.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace democontent {

// The generated files, by their name below the output folder.
using Pack = std::map<std::string, std::vector<uint8_t>>;

// The table texts, by entry.
std::map<std::string, std::string> BuildTables(const std::filesystem::path& dataDir);
// The whole pack in memory.
Pack BuildPack(const std::filesystem::path& dataDir);
// Writes every file of the pack below outDir, each through a temporary name.
void WritePack(const Pack& pack, const std::filesystem::path& outDir);

// The command: democontent DATA OUT. Returns 0, 1 for a bad command line,
// 2 for a bad description or a failed write (message on err).
int Run(const std::vector<std::string>& args, std::ostream& err);

}  // namespace democontent

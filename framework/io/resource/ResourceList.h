#pragma once
// The grammar of a resource pack's list files: one resource a line, its ids,
// its options, and the merge of a localised list with its base list.
//
// List lines: "body", or "id<TAB>body[<TAB>ignored]". Lines without an id
// take the smallest free id after the explicit ones; the arrays get
// max(line count, largest id + 1) slots. An id below 0 or above MAX_ID is
// logged and its line skipped, so a damaged list never sizes a huge array.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JarInflater;

class ResourceList {
 public:
  ResourceList() = delete;

  // The largest resource id a list line may name.
  static constexpr int32_t MAX_ID = 65535;

  // The clip-name endings, indexed by ResourceManager's SOUND_* formats.
  static const StringArray& SOUND_EXT();

  // One list line split into its id (when it has one) and its body.
  struct ListLine {
    bool hasId = false;
    int32_t id = -1;
    String body;
  };
  // The options of an image line.
  struct ImageLine {
    String file;
    bool bin = false;
    bool res = false;
    int32_t filter = -1;
    int32_t format = -1;
    String paletteFile;
    int32_t renderQueue = 0;
    int32_t atlasId = -1;
    int32_t standardWidth = 0;
    int32_t standardHeight = 0;
    bool unknownOption = false;
  };
  struct SebLine {
    String file;
    bool u = false;
    bool v = false;
    int32_t cacheSize = 0;
  };

  static String TrimText(const String& line);
  // An id that does not parse raises the parse error of JInteger.
  static ListLine SplitLine(const String& line);
  // The id of every line, in line order (out-of-range ids are the caller's
  // check), and the array length max(lines, largest id + 1).
  static std::vector<int32_t> AssignIds(const std::vector<ListLine>& lines, int32_t& length);
  static bool IsValidId(int32_t id) { return id >= 0 && id <= MAX_ID; }
  static ImageLine ParseImageLine(const String& body);
  static SebLine ParseSebLine(const String& body);
  // The index in SOUND_EXT of a clip name's ending, or -1.
  static int32_t SoundFormatOf(const String& name);
  // Everything up to the last "\" and then the last "/" removed, trimmed.
  static String GetFileName(const String& file);
  static bool IsSharedFile(const String& body);

  // How a walk numbers the lines that name no id.
  enum class Numbering {
    // Every line counts, blank ones too; a line without an id has the
    // number -1 (AssignIds gives it its id), so only explicit ids are checked.
    Assigned,
    // Lines are trimmed and blank ones left out; a line without an id has
    // the number after the line before (0 first and after a skipped line),
    // and every number is checked.
    Running,
  };
  using Visit = std::function<void(int32_t index, const String& line, const ListLine& split, int32_t number)>;
  // Splits every line and hands the kept ones to visit with their index in
  // `lines`; a line whose number is out of range is logged and skipped.
  static void Walk(const StringArray& lines, Numbering numbering, const Visit& visit);

  // The lines a pack keeps, numbered: the bodies of the lines whose ids are
  // in range, the id of each and the length of the arrays they index.
  struct Numbered {
    StringArray bodies;
    std::vector<int32_t> ids;
    int32_t length = 0;
  };
  static Numbered Number(const StringArray& lines);

  // The localised list over its base list. Lines are numbered as the pack
  // numbers them (AssignIds, blank lines included), so that every entry
  // keeps the id it has in its own list: a localised line replaces the base
  // line of its id, a blank localised line takes the base line of its id in
  // its place, and the base lines of the ids the localised list lacks are
  // appended as "id<TAB>body". A line that does not parse is logged and the
  // localised list is kept as it is.
  static StringArray MergeLanguageList(const StringArray& localised, const StringArray& base);
  // The trimmed lines of the archive's list file (none when it is missing);
  // with language packs, the localised list merged with the base one.
  static StringArray Read(JarInflater& jar, const String& fileName);
};

}  // namespace orvel

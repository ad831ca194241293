#pragma once
// The data files packaged with the application: chooses among screen-density
// and language variants of a file, tests for existence through the packaged
// file list and unscrambles the packaged data archives. It is the resource
// medium of Storage. The engine's loader may be used on the UI thread only,
// so every load is handed to it (RunOnUiThread, waiting).
//
// A packaged file `f` is the engine asset "Data/" + ROOT_FOLDER + f; the
// loader is asked with the full name, then with the name cut before its last
// ".".

#include <cstdint>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class AssetReader {
 public:
  AssetReader() = delete;

  static constexpr int32_t DPI_LDPI = 0;
  static constexpr int32_t DPI_MDPI = 1;
  static constexpr int32_t DPI_HDPI = 2;
  static constexpr int32_t DPI_XHDPI = 3;
  static const StringArray& DPI_FOLDERS();

  // Keeps the table and the unscramble switch (the game turns it on).
  static void SetSecurity(const LongArray& crcTable, bool encrypt);

  // The first variant of file that exists; data archives (a name without
  // "/" ending in ".dat" or ".bytes", not "save.bytes" in a debug build) are
  // unscrambled with the current key. Null when there is none.
  static ByteArray GetData(const String& file);
  // A stream over GetData(file) when Exist(file), else null.
  static InputStreamPtr GetInputStream(const String& file);
  // Through the packaged file list "filelist" (names compared without
  // extensions); without a list, whether the plain asset loads.
  static bool Exist(const String& file);
  // The names of a packaged file list, as Exist compares them: the list's
  // text (StringUtil::GetString) split at "\n", each line trimmed of blanks
  // (white space, U+00A0, U+3000, U+FEFF), empty lines skipped, each name cut
  // before its last "."; in the list's order, repeats kept. Null is an empty
  // list.
  static std::vector<String> ParseFileList(const ByteArray& list);
  // The candidate paths of file, best first: density folders from the
  // current bucket up, then down, then none; language folders inside each.
  static StringArray GetAccessFilesList(const String& file);
  // The first candidate of file found in the folder customFolder of the
  // file system; not unscrambled. Null when none is found.
  static ByteArray GetCustomResource(const String& customFolder, const String& file);

  // One packaged asset's bytes (on the UI thread), or null.
  static ByteArray _getData(const String& file);
  // A stream over the first candidate that loads (not unscrambled), or null.
  static InputStreamPtr _getInputStream(const String& file);
  // A stream over _getData(file), or null.
  static InputStreamPtr _open(const String& file);

  // The set-up values (after the first use).
  static int32_t Dpi();
  static String Language();
  static String Country();

  // Forgets the set-up, the file list and the security settings.
  static void ResetForTest();
};

}  // namespace orvel

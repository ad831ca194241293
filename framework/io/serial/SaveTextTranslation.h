#pragma once
// Save-text translation, consulted by the text readers and writers of saves
// while Config::SAVEDATA_LOCALIZE is on. The table "translate_table.txt"
// holds one entry a line: the source text, a tab, the text to show, with line
// feeds and tabs inside both written as backslash-n and backslash-t. Texts
// that are missing, longer than 127 units, made of digits only, links or
// purchase identifiers are never translated.

#include <atomic>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class SaveTextTranslation {
 public:
  SaveTextTranslation() = delete;

  // Off: texts pass unchanged and nothing is collected.
  static inline std::atomic<bool> Enabled{true};

  // The text to show for a text read from a save. The first call loads the
  // packaged table on the UI thread (a worker waits); a missing or unreadable
  // table is never tried again, and texts then pass unchanged.
  static String Translate(const String& s);
  // Collects a text written to a save, while Config::OMBRA_EDITOR is on:
  // a new text is logged, added as mapping to itself, and the whole table is
  // written to "<project data folder>/Resources/Data/<ROOT_FOLDER>
  // translate_table.txt" (the root folder may not lead out of
  // "Resources/Data"). A failure to write is logged; it never fails the save.
  static void Collect(const String& s);

  // Tests: forget the table and the collector's file, then, unless `table`
  // is missing, load the table from the bytes of a table file (a missing one
  // makes the next translation load the packaged table).
  static void ResetForTest(const ByteArray& table);
};

}  // namespace orvel

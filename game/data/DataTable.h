#pragma once
// Reading master-data tables from the "xls" archive: one record per line of
// UTF-8 text, lines split at line feeds and not trimmed. A line feed that
// ends the file ends its last line and adds no empty record; any other empty
// or bad line fails the table with an IllegalFileException that names the
// file and the line (counted from 1), with the record's own error text.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {
class JarInflater;
}  // namespace orvel

namespace game {

using orvel::String;

class DataTable {
 public:
  DataTable() = delete;

  // The record lines of a table text.
  static sys::Array<String> Lines(const sys::Array<String>& rawLines);
  // The record lines of an archive entry; a missing entry fails.
  static sys::Array<String> Lines(orvel::JarInflater& jar, const String& name);

  // One record per line, made by make(line index, line).
  template <class T>
  static sys::Array<std::shared_ptr<T>> Load(orvel::JarInflater& jar, const String& name,
                                             const std::function<std::shared_ptr<T>(int32_t, const String&)>& make) {
    return Load<T>(name, Lines(jar, name), make);
  }
  // The same over record lines already read from the table name.
  template <class T>
  static sys::Array<std::shared_ptr<T>> Load(const String& name, const sys::Array<String>& lines,
                                             const std::function<std::shared_ptr<T>(int32_t, const String&)>& make) {
    sys::Array<std::shared_ptr<T>> records(lines.Length());
    for (int32_t i = 0; i < lines.Length(); ++i) {
      try {
        records[i] = make(i, lines[i]);
      } catch (const std::exception& e) {
        Fail(name, i, e);
      }
    }
    return records;
  }

 private:
  [[noreturn]] static void Fail(const String& name, int32_t line, const std::exception& e);
};

}  // namespace game

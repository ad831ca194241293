#pragma once
// Archives made with the build's packer for the resource tests, on top of a
// fresh storage world (packaged files under a temporary folder).

#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/StoreFixture.h"
#include "tools/jarpack/JarWriter.h"

namespace orvel::jartest {

using storetest::Bytes;
using storetest::Vec;

inline std::vector<uint8_t> U8(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline jarpack::JarEntry Entry(std::string name, std::string_view content) {
  jarpack::JarEntry e;
  e.name = std::move(name);
  e.content = U8(content);
  return e;
}

inline ByteArray Archive(const std::vector<jarpack::JarEntry>& entries) {
  return ByteArray::From(jarpack::WriteJar(entries).bytes);
}

inline std::string Text(const ByteArray& a) {
  if (a.IsNull()) return "<null>";
  return std::string(a.Data(), a.Data() + a.Length());
}

// The message of the error `f` raises ("<none>" when it raises nothing).
template <class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const sys::Exception& e) {
    return e.Message().ToUtf8();
  }
  return "<none>";
}

}  // namespace orvel::jartest

#pragma once
// Archives made with the build's packer for the resource tests, on top of a
// fresh storage world (packaged files under a temporary folder).

#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/Bytes.h"
#include "tools/jarpack/JarWriter.h"

namespace resourcetest {

using namespace orvel;

using testsupport::BytesOf;
using testsupport::TextOf;
using testsupport::VectorOf;

inline jarpack::JarEntry Entry(std::string name, std::string_view content) {
  jarpack::JarEntry e;
  e.name = std::move(name);
  e.content = VectorOf(content);
  return e;
}

inline ByteArray Archive(const std::vector<jarpack::JarEntry>& entries) {
  return ByteArray::From(jarpack::WriteJar(entries).bytes);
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

}  // namespace resourcetest

// Opens arbitrary bytes as nested version streams. The first 4 bytes are the
// program's newest version; the rest are files, each behind one length byte.
// A file is accepted exactly when it holds a version number that is not
// above the newest one; an accepted file shows its version until it is
// disposed of, a refused one leaves the stack alone, and after every file
// has been disposed of (once more than needed) the newest version is current
// again. A file written at any depth reads back with the same version and
// contents.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/VersionCode.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"

namespace {

using namespace orvel;

int32_t Be32(const uint8_t* p) {
  return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                              (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]));
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int32_t latest = Be32(data);
  VersionCode code(latest);
  std::vector<std::shared_ptr<ByteArrayInputStream>> open;
  std::vector<int32_t> expected;
  size_t at = 4;
  while (at < size) {
    const size_t len = std::min<size_t>(data[at], size - at - 1);
    const uint8_t* file = data + at + 1;
    at += 1 + len;
    const ByteArray bytes = ByteArray::From(std::vector<uint8_t>(file, file + len));
    const int32_t before = code.Version();
    try {
      auto in = code.OpenRead(bytes);
      Check(len >= 4 && Be32(file) <= latest);
      Check(code.Version() == Be32(file));
      Check(in->Available() == static_cast<int32_t>(len - 4));
      open.push_back(in);
      expected.push_back(Be32(file));
    } catch (const EOFException&) {
      Check(len < 4);
      Check(code.Version() == before);
    } catch (const sys::Exception&) {
      Check(len >= 4 && Be32(file) > latest);
      Check(code.Version() == before);
    }

    // A file written here carries the current version and reads back.
    auto out = code.OpenWrite();
    out->Write(bytes);
    const int32_t current = code.Version();
    if (current <= latest) {
      auto back = code.OpenRead(out->ToByteArray());
      Check(code.Version() == current);
      Check(back->Available() == static_cast<int32_t>(len));
      for (size_t i = 0; i < len; ++i) Check(back->Read() == file[i]);
      Check(back->Read() == -1);
      back->Dispose();
      Check(code.Version() == current);
    }
  }
  while (!open.empty()) {
    Check(code.Version() == expected.back());
    open.back()->Dispose();
    open.back()->Dispose();
    open.pop_back();
    expected.pop_back();
    Check(code.Version() == (expected.empty() ? latest : expected.back()));
  }
  Check(code.Version() == latest);
  return 0;
}

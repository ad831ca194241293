// Archive loading: damaged bytes give the archive's own errors, never a read
// outside the data area; every listed entry of a loaded archive reads back
// within the size of the input.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "framework/io/resource/JarInflater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  try {
    orvel::JarInflater jar(bytes);
    jar.SetUseLanguagePack(false);
    const orvel::StringArray files = jar.GetFiles();
    for (int32_t i = 0; i < files.Length(); ++i) {
      try {
        const orvel::ByteArray entry = jar.GetData(files[i]);
        if (!entry.IsNull() && static_cast<size_t>(entry.Length()) > size) std::abort();
      } catch (const sys::Exception&) {
        // compressed entries are refused
      }
    }
  } catch (const sys::Exception&) {
    // damaged or truncated archives
  }
  return 0;
}

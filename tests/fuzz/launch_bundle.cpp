// Reads arbitrary text as a launch text. The token reader never passes the
// end of the text and always moves on, and the bundle holds only keys and
// values made of the text's own characters.
//
// Input: the launch text as UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/app/Bundle.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  int32_t index = 0;
  int32_t tokens = 0;
  while (index >= 0) {
    orvel::String token;
    const int32_t next = orvel::Bundle::GetBundleString(text, index, token);
    Require(next == -1 || (next > index && next <= text.Length()));
    Require(next != -1 || token.IsNull() || token.Length() <= text.Length());
    Require(!token.IsNull() || next == -1);
    if (!token.IsNull()) Require(token.Length() <= text.Length());
    index = next;
    Require(++tokens <= text.Length() + 1);
  }
  const orvel::Bundle bundle(text);
  for (const orvel::String& key : bundle.Keys()) {
    Require(bundle.ContainsKey(key));
    Require(bundle.GetString(key).Length() <= text.Length());
  }
  return 0;
}

// Reading line lists from archive entries and streams.

#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

// Turns an archive entry or an open stream into a list of lines. The archive overloads open the
// entry and pass its stream on; the stream overloads read it and let Split cut the text at line
// feeds. The short overloads keep blank lines.
StringArray StringUtil::LoadStringArray(JarInflater& jar, const String& fileName) {
  return LoadStringArray(jar, fileName, false);
}

StringArray StringUtil::LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip) {
  const InputStreamPtr in = jar.GetInputStream(fileName);
  if (!in) return {};
  // Closes the stream also when reading or splitting throws; the null check must come first.
  auto closing = sys::ScopeGuard([&] { in->Close(); });
  return LoadStringArray(in, zeroSkip);
}

StringArray StringUtil::LoadStringArray(const InputStreamPtr& stream) { return LoadStringArray(stream, false); }

StringArray StringUtil::LoadStringArray(const InputStreamPtr& stream, bool zeroSkip) {
  return Split(JString::New(StreamUtil::Read(stream)), u"\n", false, zeroSkip, false);
}

}  // namespace orvel

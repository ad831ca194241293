// List-file lines: ids, bodies and options. Out-of-range ids are refused by
// IsValidId, so the array length of the kept lines stays bounded.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using orvel::ResourceManager;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  const orvel::StringArray lines = orvel::StringUtil::Split(orvel::JString::New(bytes), u"\n", false, false, false);
  std::vector<ResourceManager::ListLine> kept;
  for (int32_t i = 0; i < lines.Length(); ++i) {
    try {
      ResourceManager::ListLine l = ResourceManager::SplitLine(lines[i]);
      if (l.hasId && !ResourceManager::IsValidId(l.id)) continue;
      try {
        ResourceManager::ParseImageLine(l.body);
        ResourceManager::ParseSebLine(l.body);
      } catch (const sys::Exception&) {
        // number options that do not parse
      }
      ResourceManager::SoundFormatOf(l.body);
      kept.push_back(std::move(l));
    } catch (const sys::Exception&) {
      // ids that do not parse
    }
  }
  int32_t length = 0;
  const std::vector<int32_t> ids = ResourceManager::AssignIds(kept, length);
  if (length > std::max<int32_t>(static_cast<int32_t>(kept.size()), ResourceManager::MAX_ID + 1)) std::abort();
  for (int32_t id : ids) {
    if (id < 0 || id >= length) std::abort();
  }
  ResourceManager::MergeLanguageList(lines, lines);
  return 0;
}

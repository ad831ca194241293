/*
 * Keeps named byte blobs in a list and hands them out as streams. Adding and opening both scan the
 * list for an equal name.
 */
#include "framework/io/resource/ResourceModule.h"

#include "framework/runtime/lang/ByteArrayInputStream.h"

namespace orvel {

void ResourceModule::Add(const String& name, const ByteArray& data) {
  if (name.IsNull()) throw sys::ArgumentNullException(u"name");
  if (data.IsNull()) throw sys::ArgumentNullException(u"data");
  for (auto& [n, d] : resources_) {
    if (n == name) {
      // Replacing in place keeps the name's first position and keeps names unique, so the look-up
      // can stop at its first match.
      d = data;
      return;
    }
  }
  resources_.emplace_back(name, data);
}

StringArray ResourceModule::GetManifestResourceNames() const {
  StringArray names(static_cast<int32_t>(resources_.size()));
  for (std::size_t i = 0; i < resources_.size(); ++i) names[static_cast<int32_t>(i)] = resources_[i].first;
  return names;
}

InputStreamPtr ResourceModule::GetManifestResourceStream(const String& name) const {
  for (const auto& [n, d] : resources_) {
    if (n == name) return std::make_shared<ByteArrayInputStream>(d);
  }
  return nullptr;
}

}  // namespace orvel

#pragma once
// The resources embedded in a code module: named byte blobs, kept in the
// order they were added. The framework's own pack and the game's packs are
// embedded this way; a module's owner adds its resources at start.

#include <memory>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class ResourceModule {
 public:
  ResourceModule() = default;
  explicit ResourceModule(String moduleName) : name_(std::move(moduleName)) {}

  const String& GetName() const { return name_; }
  // Adds (or replaces) the resource of that name.
  void Add(const String& name, const ByteArray& data);
  // The names of the resources, in the order they were first added.
  StringArray GetManifestResourceNames() const;
  // A stream over the bytes of the resource of that name, or null.
  InputStreamPtr GetManifestResourceStream(const String& name) const;

 private:
  String name_;
  std::vector<std::pair<String, ByteArray>> resources_;
};

}  // namespace orvel

#pragma once
// The engine's loader of the data files packaged with the application. On a
// phone these live inside the application package; this host keeps them in a
// folder of packaged files whose root is a setting.
//
// The engine touches its assets on its main thread only: callers elsewhere
// hand the load to the UI thread (the framework's AssetReader does).
//
// A name is a relative path below the root with "/" between folders. Names
// that are absolute, hold "\", ":" or a "." or ".." part, or are empty never
// reach the file system: they find nothing, so no name can read outside the
// packaged files.

#include <filesystem>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace engine {

class PackagedAssets {
 public:
  PackagedAssets() = delete;

  // The folder of packaged files. The default is $SKYBASE_ASSETS_DIR, else
  // the folder "assets" in the working folder.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path GetRoot();

  // The bytes of the packaged file `name`, or null when there is no such
  // file (or the name is refused). An error while reading an existing file
  // raises sys::IOException.
  static sys::ByteArray Load(const sys::String& name);

  // Whether `name` is a packaged file.
  static bool Exists(const sys::String& name);

  // The path `name` stands for below the root; empty when it is refused.
  static std::filesystem::path Resolve(const sys::String& name);
};

}  // namespace engine

#pragma once
// Differences between releases of the game engine, in one place: whether the
// running engine is at least a given release, and the texture operations
// whose engine interface changed between releases.
//
// This build has one engine stand-in, and it offers one form of each such
// interface: every operation that chooses its engine interface by release
// takes the newer path. The editor build settings answer as they do outside
// the engine's editor, since this program never runs inside it.

#include <memory>

#include "framework/runtime/lang/Base.h"

namespace engine {
class Texture2D;
}

namespace orvel {

class OmbraUtil {
 public:
  OmbraUtil() = delete;

  // True when the running engine's release is `version` or later. Only the
  // leading digits and dots of each text count ("2021.3.11f1" is 2021.3.11),
  // and only as many parts as both texts have ("2021.3" against 2021.3.11
  // is true). A text with no leading digits or with an empty part raises
  // sys::FormatException; the answer for each text is kept for the process,
  // under a lock, so any thread may ask.
  static bool CheckOmbraVersion(const String& version);

  // Asks the engine for a PNG of the next drawn frame at `path` (any
  // thread); the file exists once that frame has been shown.
  static void CaptureScreenshot(const String& path);
  // The texture as PNG bytes.
  static ByteArray EncodeToPNG(const std::shared_ptr<engine::Texture2D>& tex);
  // Decodes PNG, JPEG or GIF bytes into the texture, which takes the
  // picture's size; false (texture unchanged) for bytes that do not decode.
  static bool LoadImage(const std::shared_ptr<engine::Texture2D>& tex, const ByteArray& data);
  // New storage of width by height; false for a size the engine refuses.
  static bool Resize(const std::shared_ptr<engine::Texture2D>& tex, int32_t width, int32_t height);

  // The managed heap's size and used size for the memory read-out: this
  // build has no managed heap, so both are 0.
  static int64_t GetRuntimeHeapSize() { return 0; }
  static int64_t GetRuntimeUsedSize() { return 0; }

  // Build settings of the engine's editor, effective only inside it; nothing
  // in the application calls them. Outside the editor the texts are empty,
  // the splash switch is off, the setters change nothing and SetArchitecture
  // answers false.
  static String bundleIdentifier() { return String(u""); }
  static void SetbundleIdentifier(const String& /*value*/) {}
  static bool showOmbraSplashScreen() { return false; }
  static void SetshowOmbraSplashScreen(bool /*value*/) {}
  static void SetiPhoneBundleIdentifier(const String& /*value*/) {}
  static String AndroidBundleIdentifier() { return String(u""); }
  static void SetScriptingBackend(int32_t /*targetGroup*/, int32_t /*scriptingImplementation*/) {}
  static void SetAndroidArchitecture(int32_t /*architecture*/) {}
  static void SwitchActiveBuildTarget(int32_t /*buildTarget*/) {}
  static void SetiPhoneTargetOSVersion(int32_t /*targetGroup*/, int32_t /*osVersion*/) {}
  static bool SetArchitecture(int32_t /*targetGroup*/, int32_t /*architecture*/) { return false; }

  // Forgets the kept answers of CheckOmbraVersion.
  static void ResetForTest();
};

}  // namespace orvel

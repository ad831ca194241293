#pragma once
// The handle of the one banner ad. Its state is shared by every handle:
// making a handle makes its object the current banner.

#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class AdMobView {
 public:
  explicit AdMobView(std::shared_ptr<sys::Object> admob);
  virtual ~AdMobView() = default;

  void Start();
  bool IsStart();
  bool IsLoad();
  // Removes the current banner on the Android side; then there is none.
  virtual void Dispose();

  // The banner's height in game units at the application's resolution
  // scale: the banner's own height for smart banners, else 50 density
  // pixels, reckoned once.
  static int32_t GetAdHeight();
  // Keeps the position for the Android side ("ADMOB_POSITION") and removes
  // the banner so the canvas creates it again where the position says.
  static void SetAdmobPosition(int32_t pos);

  static void ResetForTest();

 private:
  static std::shared_ptr<sys::Object> current();
};

}  // namespace orvel

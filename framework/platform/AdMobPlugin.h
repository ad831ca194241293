#pragma once
// The static bridge to the Android side's ad classes: banners
// ("orvel.android.plugin.ad.AdMobView") and full-screen ads
// ("orvel.android.plugin.ad.Interstitial"). An Android object is an opaque
// platform object.
//
// This build has no Android side: every call answers its off-device value
// (no object, false, -1) and shows nothing; the banner request only records
// its size code.

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class IApplication;

class AdMobPlugin {
 public:
  AdMobPlugin() = delete;

  static void Init();
  static IApplication* App() { return app_.load(); }

  static std::shared_ptr<sys::Object> CreateAdMobView(int32_t adSize, const String& adUnitId, int32_t location);
  static void RemoveAdMobView(const std::shared_ptr<sys::Object>& obj);
  static void Start(const std::shared_ptr<sys::Object>& obj);
  static bool IsStart(const std::shared_ptr<sys::Object>& obj);
  static bool IsLoad(const std::shared_ptr<sys::Object>& obj);
  // The banner's height in device pixels; 0 without a banner.
  static int32_t GetAdHeight(const std::shared_ptr<sys::Object>& obj);

  static std::shared_ptr<sys::Object> LoadInterstitialAd(const String& adUnitId);
  static int32_t GetInterstitialAdState(const std::shared_ptr<sys::Object>& obj);
  static void ShowInterstitialAd(const std::shared_ptr<sys::Object>& obj);

  static void SetWeakOmit(bool flag) { weakOmit_.store(flag); }
  static void ResetAdMobView() {}

  // An ad unit id text holding "@" carries one id per language: the one
  // after "@ja" and white space for Japanese, after "@en" otherwise; empty
  // when that entry is missing. An id without "@" stands as it is.
  static String LanguageAdUnitId(const String& id, bool japanese);

  // The size code of the last banner requested.
  static int32_t AdSize() { return adSize_.load(); }

  static void ResetForTest();

 private:
  static inline std::atomic<IApplication*> app_{nullptr};
  static inline std::atomic<int32_t> adSize_{0};
  static inline std::atomic<bool> weakOmit_{false};
};

}  // namespace orvel

/*
 * Holds one SDK pointer for the whole process behind a lock and hands out shared ownership of it.
 * While that pointer is null, callers get a do-nothing object, so the result of Current is never
 * null.
 */
#include "framework/service/TapjoySdk.h"

#include <mutex>
#include <utility>

namespace orvel {

namespace {

// Off the device there is no advertising service to reach.
class OffDeviceSdk : public TapjoySdk {
 public:
  void Subscribe(Event, Tapjoy&) override {}
  void Unsubscribe(Event, Tapjoy&) override {}
  void Connect(const String&) override {}
  bool IsConnected() const override { return false; }
  std::shared_ptr<TapjoyPlacement> CreatePlacement(const String&) override { return nullptr; }
  void GetCurrencyBalance() override {}
  void SpendCurrency(int32_t) override {}
  void ShowDefaultEarnedCurrencyAlert() override {}
  void SetDeviceToken(const String&) override {}
  String GetAndroidPushKey() const override { return String(); }
};

std::mutex g_sdkLock;

// Built on first use, so an Install made while other globals are still being constructed finds it
// ready. Both callers hold g_sdkLock while using the reference.
std::shared_ptr<TapjoySdk>& Installed() {
  static std::shared_ptr<TapjoySdk> sdk;
  return sdk;
}

}  // namespace

std::shared_ptr<TapjoySdk> TapjoySdk::Current() {
  static const auto offDevice = std::make_shared<OffDeviceSdk>();
  std::lock_guard lock(g_sdkLock);
  const auto& sdk = Installed();
  return sdk ? sdk : offDevice;
}

void TapjoySdk::Install(std::shared_ptr<TapjoySdk> sdk) {
  std::lock_guard lock(g_sdkLock);
  Installed() = std::move(sdk);
}

}  // namespace orvel

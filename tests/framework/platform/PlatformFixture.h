#pragma once
// The platform tests' world: a test application whose UI thread is the
// test's thread, the facade's stored answers forgotten before and after,
// and the configuration of the phone build (type Android, editor off) with
// no device behind the bridge unless a test installs the recording one.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/Config.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"

namespace platformtest {

using namespace orvel;

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::OMBRA_EDITOR = false;
    AndroidBridge::Install(nullptr);
    OrvelPlugin::ResetForTest();
  }
  void TearDown() override {
    device_.reset();
    AndroidBridge::Install(nullptr);
    OrvelPlugin::ResetForTest();
    Config::APPLI_TYPE = savedType_;
    Config::OMBRA_EDITOR = savedEditor_;
  }
  // Puts the recording device behind the bridge for the rest of the test.
  testsupport::RecordingAndroid& Device() {
    if (!device_) device_ = std::make_unique<testsupport::ScopedAndroid>();
    return *device_->android;
  }

  testsupport::TestApplication app_;

 private:
  std::unique_ptr<testsupport::ScopedAndroid> device_;
  int32_t savedType_ = Config::APPLI_TYPE.load();
  bool savedEditor_ = Config::OMBRA_EDITOR.load();
};

inline constexpr const char* kUtility = "orvel.android.plugin.Utility";

}  // namespace platformtest

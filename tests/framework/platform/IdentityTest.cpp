/*
 * Covers OrvelPlugin's identity calls: advertising id, user serial number, parameters, fixed texts
 * and the directory copy. Tests first ask without a device or in the editor, then script the
 * plugin's answers through Device() and ask again. CountOf and Calls show whether the plugin was
 * reached at all, which a returned value alone would not tell.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/SystemInfo.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;
using IdentityTest = PlatformTest;

// The calls without a device come first, before Device() sets up a scripted one. In the editor the
// device name serves as the id.
TEST_F(IdentityTest, AdvertisingIdOffTheDeviceAndInTheEditor) {
  EXPECT_EQ(OrvelPlugin::CheckAdvertisingId(), 0);
  EXPECT_EQ(OrvelPlugin::GetAdvertisingId(), String(u""));
  Config::OMBRA_EDITOR = true;
  EXPECT_EQ(OrvelPlugin::GetAdvertisingId(), engine::SystemInfo::DeviceName());
  Config::OMBRA_EDITOR = false;
  auto& device = Device();
  device.Answer(kUtility, "checkAdvertisingId", int32_t{2});
  device.Answer(kUtility, "getAdvertisingId", String(u"ad-1"));
  OrvelPlugin::StartAdvertisingId();
  EXPECT_EQ(OrvelPlugin::CheckAdvertisingId(), 2);
  EXPECT_EQ(OrvelPlugin::GetAdvertisingId(), String(u"ad-1"));
  EXPECT_EQ(device.CountOf("startAdvertisingId"), 1u);
}

// Below SDK 17 the user is taken as the owner and the serial number is not asked for. From 17 on
// it decides: 0 is the owner, 10 is not.
TEST_F(IdentityTest, OwnerOnOldAndroidAndOffTheDevice) {
  EXPECT_TRUE(OrvelPlugin::IsOwner());
  EXPECT_EQ(OrvelPlugin::GetSerialNumberForUser(), 0);
  auto& device = Device();
  device.Answer("android.os.Build$VERSION", "SDK_INT", int32_t{16});
  device.Answer("object", "getSerialNumberForUser", int64_t{10});
  EXPECT_TRUE(OrvelPlugin::IsOwner());
  EXPECT_EQ(device.CountOf("getSerialNumberForUser"), 0u);
  // Drops what the plugin kept from the SDK 16 round. The scripted serial number outlives this
  // reset and is used below.
  OrvelPlugin::ResetForTest();
  device.Answer("android.os.Build$VERSION", "SDK_INT", int32_t{17});
  EXPECT_FALSE(OrvelPlugin::IsOwner());
  EXPECT_EQ(OrvelPlugin::GetSerialNumberForUser(), 10);
}

TEST_F(IdentityTest, ParametersInTheEditorAnswerEmptyWithoutThePlugin) {
  Config::OMBRA_EDITOR = true;
  Device();
  // Set again after Device(), so the editor case holds whatever that call does to the switch.
  Config::OMBRA_EDITOR = true;
  EXPECT_EQ(OrvelPlugin::GetParam(u"ADMOB_SCREEN_HEIGHT"), String(u""));
  OrvelPlugin::SetParam(u"k", u"v");
  EXPECT_TRUE(Device().Calls().empty());
  Config::OMBRA_EDITOR = false;
  Device().Answer(kUtility, "getParam", String(u"1920"));
  EXPECT_EQ(OrvelPlugin::GetParam(u"ADMOB_SCREEN_HEIGHT"), String(u"1920"));
}

TEST_F(IdentityTest, FixedIdentityTexts) {
  EXPECT_EQ(OrvelPlugin::GetRegionName(), String(u"jp"));
  EXPECT_EQ(OrvelPlugin::GetRegionIndex(), 0);
  EXPECT_EQ(OrvelPlugin::GetPF(), String(u"android"));
  // Null, not an empty text like the other absent answers above.
  EXPECT_TRUE(OrvelPlugin::GetPFUID().IsNull());
  EXPECT_EQ(OrvelPlugin::IsEndRankingLoad(), -1);
  EXPECT_FALSE(OrvelPlugin::CheckNgWord(u"何でも"));
}

// The target is replaced, not merged: subfolders are copied and stale.bin disappears. The source
// has to be checked before the target is cleared, or the second call would wipe the first copy.
TEST_F(IdentityTest, CopyDirectoryReplacesTheTarget) {
  testsupport::TempFolder temp;
  const fs::path src = temp.Path() / "src";
  const fs::path dst = temp.Path() / "dst";
  testsupport::WriteFileBytes(src / "a.bin", {1});
  testsupport::WriteFileBytes(src / "sub" / "b.bin", {2, 3});
  testsupport::WriteFileBytes(dst / "stale.bin", {9});
  OrvelPlugin::CopyDirectory(String::FromUtf8(src.string()), String::FromUtf8(dst.string()));
  EXPECT_EQ(testsupport::ReadFileBytes(dst / "a.bin"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(testsupport::ReadFileBytes(dst / "sub" / "b.bin"), (std::vector<uint8_t>{2, 3}));
  EXPECT_FALSE(fs::exists(dst / "stale.bin"));
  // A missing source leaves the target alone.
  OrvelPlugin::CopyDirectory(String::FromUtf8((temp.Path() / "none").string()), String::FromUtf8(dst.string()));
  EXPECT_TRUE(fs::exists(dst / "a.bin"));
}

}  // namespace
}  // namespace platformtest

#include <gtest/gtest.h>

#include <vector>

#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/util/StringUtil.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using PluginDataTest = PlatformTest;

ByteArray BigEndianWords(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes;
  for (uint32_t w : words)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(w >> shift));
  return ByteArray::From(bytes);
}

TEST_F(PluginDataTest, PreferenceKeysAreThoseOfTheRunningApplication) {
  const String saved = Config::ROOT_FOLDER.Get();
  Device().Answer(kUtility, "getPreferenceKeys",
                  native::util::StringUtil::GetString(StringArray::From(std::vector<String>{
                      u"save", u"sys", u"Game/save", u"", String()})));
  struct Case {
    const char16_t* root;
    std::vector<String> keys;
  } cases[] = {{u"", {u"save", u"sys"}}, {u"Game/", {u"save"}}, {u"Other/", {}}};
  for (const Case& c : cases) {
    Config::ROOT_FOLDER = String(c.root);
    const StringArray keys = OrvelPlugin::GetPreferenceKeys();
    EXPECT_EQ(std::vector<String>(keys.begin(), keys.end()), c.keys) << String(c.root);
  }
  Config::ROOT_FOLDER = saved;
}

TEST_F(PluginDataTest, PreferencesCarryTheRootFolderAndAskWhetherTheKeyExists) {
  const String saved = Config::ROOT_FOLDER.Get();
  Config::ROOT_FOLDER = String(u"Game/");
  auto& device = Device();
  device.Answer(kUtility, "existPreference", false);
  EXPECT_TRUE(OrvelPlugin::GetPreference(u"save").IsNull());
  EXPECT_EQ(device.CountOf("getPreference"), 0u);
  device.Answer(kUtility, "existPreference", true);
  device.Answer(kUtility, "getPreference", testsupport::BytesOf("x"));
  EXPECT_EQ(testsupport::VectorOf(OrvelPlugin::GetPreference(u"save")), testsupport::VectorOf(testsupport::BytesOf("x")));
  OrvelPlugin::PutPreference(u"save", testsupport::BytesOf("ab"));
  OrvelPlugin::RemovePreference(u"save");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("getPreference").at(0).args), "\"Game/save\"");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("putPreference").at(0).args), "\"Game/save\",[97 98]");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("removePreference").at(0).args), "\"Game/save\"");
  Config::ROOT_FOLDER = saved;
}

TEST_F(PluginDataTest, FontTextureDataBecomesAnImageWithTheFirstRowOnTop) {
  const ByteArray data = BigEndianWords({2, 1, 0xFF0000FFu, 0x80FFFFFFu});
  const auto image = OrvelPlugin::MakeFontTexture(data);
  ASSERT_NE(image, nullptr);
  image->Use();
  EXPECT_EQ(image->GetWidth(), 2);
  EXPECT_EQ(image->GetHeight(), 1);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(0, 0)), 0xFF0000FFu);
  EXPECT_EQ(static_cast<uint32_t>(image->GetARGBPixel(1, 0)), 0x80FFFFFFu);

  const ByteArray tall = BigEndianWords({1, 2, 0xFF111111u, 0xFF222222u});
  const auto two = OrvelPlugin::MakeFontTexture(tall);
  two->Use();
  EXPECT_EQ(static_cast<uint32_t>(two->GetARGBPixel(0, 0)), 0xFF111111u) << "data row 0 is the top row";
}

TEST_F(PluginDataTest, FontTextureDataMustHoldExactlyItsPixels) {
  EXPECT_EQ(OrvelPlugin::MakeFontTexture(ByteArray()), nullptr);
  EXPECT_EQ(OrvelPlugin::MakeFontTexture(ByteArray(0)), nullptr);
  const ByteArray cases[] = {
      BigEndianWords({2, 1, 0xFF0000FFu}),                    // one pixel short
      BigEndianWords({2, 1, 1, 2, 3}),                        // one pixel too many
      BigEndianWords({0x7FFFFFFFu, 0x7FFFFFFFu, 0}),           // sizes far beyond the data
      BigEndianWords({0xFFFFFFFFu, 0xFFFFFFFFu}),              // negative sizes
      ByteArray::From(std::vector<uint8_t>{0, 0, 0, 1, 0}),    // shorter than the sizes
  };
  for (const ByteArray& data : cases) EXPECT_THROW(OrvelPlugin::MakeFontTexture(data), sys::ArgumentException);
}

TEST_F(PluginDataTest, FontTexturesComeFromThePluginOnTheDeviceOnly) {
  EXPECT_EQ(OrvelPlugin::MakeFontTexture(u"あ", -1, 12), nullptr);
  auto& device = Device();
  device.Answer(kUtility, "makeFontTexture", BigEndianWords({1, 1, 0xFFFFFFFFu}));
  device.Answer(kUtility, "getFontTextureSize", BigEndianWords({0x41200000u, 0x41A00000u}));  // 10.0, 20.0
  const auto image = OrvelPlugin::MakeFontTexture(u"あ", -1, 12);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("makeFontTexture").at(0).args), "\"あ\",-1,12");
  const SizeF size = OrvelPlugin::GetFontTextureSize(u"あ", 12);
  EXPECT_FLOAT_EQ(size.Width, 10.0f);
  EXPECT_FLOAT_EQ(size.Height, 20.0f);
}

TEST_F(PluginDataTest, CaptureNamesCarryTheDateStamp) {
  struct Case {
    const char16_t* file;
    const char16_t* name;
  } cases[] = {{u"png", u"20240102-030405.png"},
               {u"shot_{date}.png", u"shot_20240102-030405.png"},
               {u"a{date}b{date}.jpg", u"a20240102-030405b20240102-030405.jpg"},
               {u"plain.png", u"plain.png"}};
  for (const Case& c : cases)
    EXPECT_EQ(OrvelPlugin::MakeCaptureFileName(c.file, 2024, 1, 2, 3, 4, 5), String(c.name)) << String(c.file);
}

TEST_F(PluginDataTest, SavesOffTheDeviceAndOutsideTheEditorWriteNothing) {
  String save(u"old");
  EXPECT_FALSE(OrvelPlugin::SaveToSd(u"png", testsupport::BytesOf("x"), save));
  EXPECT_TRUE(save.IsNull());
  save = String(u"old");
  EXPECT_FALSE(OrvelPlugin::SaveToTmpCaptureDirectory(u"png", testsupport::BytesOf("x"), save));
  EXPECT_TRUE(save.IsNull());
  auto& device = Device();
  device.Answer("java.util.TimeZone", "getDefault", JavaObject{5});  // the stamp's local time
  device.Answer("object", "getID", String(u"Asia/Tokyo"));
  device.Answer(kUtility, "saveToSd", true);
  EXPECT_TRUE(OrvelPlugin::SaveToSd(u"shot_{date}.png", testsupport::BytesOf("x"), save));
  EXPECT_TRUE(save.StartsWith(u"shot_")) << save;
  EXPECT_TRUE(save.EndsWith(u".png")) << save;
}

TEST_F(PluginDataTest, TheNativeDialogIsLeftToTheGameWithGuiDialogs) {
  const bool saved = Config::GUI_DIALOG.load();
  auto& device = Device();
  device.Answer(kUtility, "showDialog", int32_t{2});
  Config::GUI_DIALOG = true;
  EXPECT_EQ(OrvelPlugin::ShowDialog(0, u"t", u"m", u"OK,NO"), -1);
  EXPECT_EQ(device.CountOf("showDialog"), 0u);
  Config::GUI_DIALOG = false;
  EXPECT_EQ(OrvelPlugin::ShowDialog(0, u"t", u"m", u"OK,NO"), 2);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("showDialog").at(0).args), "0,\"t\",\"m\",\"OK,NO\"");
  Config::GUI_DIALOG = saved;
}

TEST_F(PluginDataTest, BlockingTextEntryKeepsTheTextWithoutAPlatform) {
  EXPECT_EQ(OrvelPlugin::ImeOnBlock(u"name", 0, 0), String(u"name"));
  Device().Answer(kUtility, "imeOnBlock", String(u"typed"));
  EXPECT_EQ(OrvelPlugin::ImeOnBlock(u"name", 1, 2), String(u"typed"));
}

TEST_F(PluginDataTest, ToastsGoToTheDebugLogOffTheDevice) {
  testsupport::ConsoleCapture console;
  OrvelPlugin::ShowToast(u"saved", 0);
  EXPECT_TRUE(console.Contains(u"saved"));
  auto& device = Device();
  OrvelPlugin::ShowToast(u"on phone", 1);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("showToast").at(0).args), "\"on phone\",1");
}

}  // namespace
}  // namespace platformtest

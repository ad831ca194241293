// The facade's preferences, files, messages and font textures.

#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/device/DebugConsole.h"
#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/FileIo.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"
#include "framework/platform/util/Dialog.h"
#include "framework/platform/util/StringUtil.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using D = OrvelPluginDetail;
namespace fs = std::filesystem;

namespace {

String Prefixed(const String& key) { return Config::ROOT_FOLDER.Get() + key; }

void Deactivate() {
  if (IApplication* app = IApplication::GetCurrentApp()) app->Deactivate();
}

// The first item of an editor dialog's answer as an integer, or none.
std::optional<int32_t> FirstNumber(const StringArray& answer) {
  if (answer.IsNull() || answer.Length() == 0 || answer[0].IsNull()) return std::nullopt;
  try {
    return std::stoi(answer[0].ToUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

String StampedName(const String& file) {
  const auto cal = JCalendar::GetInstance();
  return OrvelPlugin::MakeCaptureFileName(file, cal->Get(JCalendar::YEAR), cal->Get(JCalendar::MONTH) + 1,
                                          cal->Get(JCalendar::DAY_OF_MONTH), cal->Get(JCalendar::HOUR_OF_DAY),
                                          cal->Get(JCalendar::MINUTE), cal->Get(JCalendar::SECOND));
}

// A name, never a path: a saved file may not land outside its folder.
bool IsPlainFileName(const String& file) {
  if (file.IsNull() || file.IsEmpty()) return false;
  const std::u16string_view name = file.View();
  return name.find(u'/') == std::u16string_view::npos && name.find(u'\\') == std::u16string_view::npos &&
         name.find(u"..") == std::u16string_view::npos;
}

fs::path DataFolder(const char* below) { return fs::path(IApplication::GetDataPath().ToUtf8()) / below; }

// Writes the capture into the editor's folder and logs its path.
void WriteEditorCopy(const fs::path& folder, const String& name, const ByteArray& data) {
  fs::create_directories(folder);
  const fs::path path = folder / name.ToUtf8();
  std::vector<uint8_t> bytes;
  if (!data.IsNull()) bytes.assign(data.begin(), data.end());
  FileIo::ReplaceFile(path, bytes);
  Log::Info(String::FromUtf8(path.string()), nullptr);
}

int32_t ReadBigInt(const ByteArray& data, int32_t at) {
  return static_cast<int32_t>((uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                              (uint32_t{data[at + 2]} << 8) | uint32_t{data[at + 3]});
}

float ReadBigFloat(const ByteArray& data, int32_t at) { return std::bit_cast<float>(ReadBigInt(data, at)); }

}  // namespace

// --- preferences ---------------------------------------------------------------------

StringArray OrvelPlugin::GetPreferenceKeys() {
  const StringArray all = D::Queued([] {
    if (!IsDevicePlatform()) return StringArray(0);
    return native::util::StringUtil::GetStrArray(D::Utility<String>(u"getPreferenceKeys"));
  });
  if (all.IsNull()) return StringArray(0);
  const String root = Config::ROOT_FOLDER.Get();
  std::vector<String> mine;
  for (int32_t i = 0; i < all.Length(); ++i) {
    const String& key = all[i];
    // An absent or empty item is no key.
    if (String::IsNullOrEmpty(key)) continue;
    if (String::IsNullOrEmpty(root)) {
      if (key.IndexOf(u'/') < 0) mine.push_back(key);
    } else if (key.StartsWith(root)) {
      mine.push_back(key.Substring(root.Length()));
    }
  }
  return StringArray::From(mine);
}

ByteArray OrvelPlugin::GetPreference(const String& key) {
  const String full = Prefixed(key);
  return D::Queued([&] {
    if (!IsDevicePlatform()) return ByteArray();
    if (!D::Utility<bool>(u"existPreference", {full})) return ByteArray();
    return D::Utility<ByteArray>(u"getPreference", {full});
  });
}

void OrvelPlugin::PutPreference(const String& key, const ByteArray& data) {
  const String full = Prefixed(key);
  D::Queued([&] {
    if (IsDevicePlatform()) D::Utility(u"putPreference", {full, data});
  });
}

void OrvelPlugin::RemovePreference(const String& key) {
  const String full = Prefixed(key);
  D::Queued([&] {
    if (IsDevicePlatform()) D::Utility(u"removePreference", {full});
  });
}

// --- messages --------------------------------------------------------------------------

void OrvelPlugin::ShowToast(const String& text, int32_t duration) {
  D::OnUi([&] {
    if (IsDevicePlatform()) {
      D::Utility(u"showToast", {text, duration});
    } else {
      engine::DebugConsole::Write(text);
    }
  });
}

int32_t OrvelPlugin::ShowDialog(int32_t type, const String& title, const String& msg, const String& buttons) {
  return D::OnUi([&] {
    Deactivate();
    if (Config::GUI_DIALOG.load()) return -1;
    if (IsDevicePlatform()) return D::Utility<int32_t>(u"showDialog", {type, title, msg, buttons});
    const String typeText = String::FromUtf8(std::to_string(type));
    auto answer = FirstNumber(native::util::Dialog::ShowOmbraDialog({u"dialog", typeText, title, msg, buttons}));
    if (!answer) answer = FirstNumber(native::util::Dialog::ShowOmbraDialog({u"dialog", typeText, title, msg}));
    // Without a dialog program nothing is shown: the answer is the OK button.
    return answer.value_or(Dialog::BUTTON_OK);
  });
}

String OrvelPlugin::ImeOnBlock(const String& text, int32_t displayMode, int32_t inputMode) {
  return D::OnUi([&] {
    Deactivate();
    if (IsDevicePlatform()) return D::Utility<String>(u"imeOnBlock", {text, displayMode, inputMode});
    if (Config::APPLI_TYPE.load() == Config::APPLITYPE_IPHONE && !Config::OMBRA_EDITOR.load()) return text;
    const StringArray answer = native::util::Dialog::ShowOmbraDialog({u"ime", text});
    // Without a dialog program the text stays as it was.
    if (answer.IsNull() || answer.Length() == 0) return text;
    return answer[0];
  });
}

// --- files -------------------------------------------------------------------------------

String OrvelPlugin::MakeCaptureFileName(const String& file, int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
  const String s = String::FromUtf8(stamp);
  String name = file.IndexOf(u'.') < 0 ? s + u"." + file : file;
  std::u16string out(name.View());
  const std::u16string token = u"{date}";
  for (std::size_t at = out.find(token); at != std::u16string::npos; at = out.find(token, at + s.Length())) {
    out.replace(at, token.size(), s.View());
  }
  return String(out);
}

bool OrvelPlugin::SaveToSd(const String& file, const ByteArray& data, String& save) {
  save = String();
  if (!IsPlainFileName(file)) return false;
  const String name = StampedName(file);
  return D::Queued([&] {
    if (IsDevicePlatform()) {
      if (!D::Utility<bool>(u"saveToSd", {name, data})) return false;
      save = name;
      return true;
    }
    if (!Config::OMBRA_EDITOR.load()) return false;
    fs::path folder = DataFolder("sd");
    if (!Language::Japanese()) folder /= Language::GetLanguageCode().ToUtf8();
    WriteEditorCopy(folder, name, data);
    save = name;
    return true;
  });
}

bool OrvelPlugin::SaveToSd(const String& file, const ByteArray& data) {
  String save;
  return SaveToSd(file, data, save);
}

bool OrvelPlugin::SaveToTmpCaptureDirectory(const String& file, const ByteArray& data, String& save) {
  save = String();
  if (!IsPlainFileName(file)) return false;
  const String name = StampedName(file);
  return D::Queued([&] {
    if (!Config::OMBRA_EDITOR.load()) return false;
    WriteEditorCopy(DataFolder("tmp/capture"), name, data);
    save = name;
    return true;
  });
}

void OrvelPlugin::DeleteTmpCaptureDirectory() {
  D::Queued([] {
    if (!Config::OMBRA_EDITOR.load()) return;
    std::error_code ec;
    fs::remove_all(DataFolder("tmp/capture"), ec);
  });
}

bool OrvelPlugin::FileExists(const String& path) {
  return D::Queued([&] {
    if (IsDevicePlatform()) return D::Utility<bool>(u"fileExists", {path});
    std::error_code ec;
    return !path.IsNull() && fs::is_regular_file(fs::path(path.ToUtf8()), ec);
  });
}

ByteArray OrvelPlugin::ReadFile(const String& path) {
  if (!FileExists(path)) return ByteArray();
  return D::Queued([&] {
    if (IsDevicePlatform()) return D::Utility<ByteArray>(u"readFile", {path});
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    if (!in) return ByteArray();
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ByteArray::From(bytes);
  });
}

void OrvelPlugin::Vibrator(const LongArray& pattern) {
  D::Queued([&] {
    if (IsDevicePlatform()) D::Utility(u"vibrator", {pattern});
  });
}

// --- font textures -------------------------------------------------------------------------

std::shared_ptr<Image> OrvelPlugin::MakeFontTexture(const String& text, int32_t color, int32_t size) {
  // The editor's desktop plug-in is not part of this build: the editor has
  // no data either, and the caller draws the text itself.
  const ByteArray data = D::Queued([&] {
    if (!IsDevicePlatform()) return ByteArray();
    return D::Utility<ByteArray>(u"makeFontTexture", {text, color, size});
  });
  return MakeFontTexture(data);
}

std::shared_ptr<Image> OrvelPlugin::MakeFontTextureBold(const String& text, int32_t color, int32_t size,
                                                        int32_t outlineWidth, int32_t ourlineQuality) {
  const ByteArray data = D::Queued([&] {
    if (!IsDevicePlatform()) return ByteArray();
    return D::Utility<ByteArray>(u"makeFontTextureBold", {text, color, size, outlineWidth, ourlineQuality});
  });
  return MakeFontTexture(data);
}

std::shared_ptr<Image> OrvelPlugin::MakeFontTexture(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return nullptr;
  if (data.Length() < 8) throw sys::ArgumentException(u"Font-texture data is shorter than its sizes.");
  const int32_t width = ReadBigInt(data, 0);
  const int32_t height = ReadBigInt(data, 4);
  // The sizes come from outside: the pixels must be exactly what they say.
  if (width < 0 || height < 0 || int64_t{data.Length()} != 8 + int64_t{4} * width * height)
    throw sys::ArgumentException(u"Font-texture data does not hold width x height pixels.");
  auto image = Image::CreateImage(width, height, Image::Format::ARGB32, Image::Filter::Default);
  // The texture's rows run from the bottom: data row r is texture row
  // height - 1 - r.
  std::vector<engine::Color32> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t x = 0; x < width; ++x) {
      const auto v = static_cast<uint32_t>(ReadBigInt(data, 8 + (r * width + x) * 4));
      texels[static_cast<std::size_t>(height - 1 - r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          engine::Color32(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                          static_cast<uint8_t>(v >> 24));
    }
  }
  IApplication::RunOnUiThread(
      [&] {
        image->GetTexture2D()->SetPixels32(texels);
        image->GetTexture2D()->Apply();
      },
      true);
  return image;
}

SizeF OrvelPlugin::GetFontTextureSize(const String& text, int32_t size) {
  const ByteArray data = D::Queued([&] {
    if (!IsDevicePlatform()) return ByteArray();
    return D::Utility<ByteArray>(u"getFontTextureSize", {text, size});
  });
  if (data.IsNull() || data.Length() < 8) return SizeF(0, 0);
  return SizeF(ReadBigFloat(data, 0), ReadBigFloat(data, 4));
}

}  // namespace orvel

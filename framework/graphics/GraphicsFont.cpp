/*
 * Manages texts kept as image files, with one folder per language. Building a Data translates its
 * text and records the current language; its fields flatten into a key text whose hash tells
 * whether a stored image still matches. Draw and Create both go through the private search, which
 * fills renderData_ from storage: Draw takes whatever image is there, while Create passes the
 * expected hash and, on a miss, puts the data itself into renderData_ and taskList_. Both static
 * containers share the same Data objects, so an image set on a queued Data also reaches Draw.
 */
#include "framework/graphics/GraphicsFont.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/GraphicsFontForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

String lowerAscii(const String& s) {
  std::u16string out(s.View());
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return String(out);
}

String currentCode() { return lowerAscii(Language::GetLanguageCode()); }

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }

String trim(const String& s) {
  const std::u16string_view v = s.View();
  size_t b = 0, e = v.size();
  while (b < e && isBlank(v[b])) ++b;
  while (e > b && isBlank(v[e - 1])) --e;
  return String(std::u16string(v.substr(b, e - b)));
}

// The parts of s between the separator, untrimmed.
std::vector<String> splitAt(const String& s, char16_t sep) {
  std::vector<String> parts;
  const std::u16string_view v = s.View();
  size_t start = 0;
  // Runs one step past the end so that the last part is closed too. Empty parts are kept: "1,,2"
  // gives "1", "" and "2", and an empty text gives one empty part.
  for (size_t i = 0; i <= v.size(); ++i) {
    if (i == v.size() || v[i] == sep) {
      parts.emplace_back(std::u16string(v.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

std::vector<engine::Color> argbColors(const IntArray& colors) {
  std::vector<engine::Color> out;
  if (colors.IsNull()) return out;
  for (int32_t i = 0; i < colors.Length(); ++i) out.push_back(Graphics::ArgbToColor(colors[i]));
  return out;
}

std::vector<engine::Color> colorList(const String& s) {
  std::vector<engine::Color> out;
  if (s.IsNull() || s.IsEmpty()) return out;
  // Bars are split first and commas left to GetColor. An empty part between two bars still counts
  // as an entry, (0, 0, 0, 0).
  for (const String& part : splitAt(s, u'|')) out.push_back(GraphicsFont::GetColor(part));
  return out;
}

String imagePath(const String& file) { return GraphicsFont::GetFolder() + u"/" + file + u".png"; }
String hashPath(const String& file) { return GraphicsFont::GetFolder() + u"/" + file + u"_hash.txt"; }

}  // namespace

// ---- Data ----

GraphicsFont::Data::Data() : FontColors{engine::Color{0, 0, 0, 1}}, langCode_(currentCode()) { Text = String(u""); }

GraphicsFont::Data::Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
                         const IntArray& fontColors, const IntArray& fontColorEasing, int32_t shadowColor,
                         const IntArray& outlineColors) {
  init(file, text, fontSize, wideSize, argbColors(fontColors), fontColorEasing, Graphics::ArgbToColor(shadowColor),
       argbColors(outlineColors));
}

GraphicsFont::Data::Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
                         const std::vector<engine::Color>& fontColors, const IntArray& fontColorEasing,
                         const engine::Color& shadowColor, const std::vector<engine::Color>& outlineColors) {
  init(file, text, fontSize, wideSize, fontColors, fontColorEasing, shadowColor, outlineColors);
}

GraphicsFont::Data::Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
                         const String& fontColors, const String& fontColorEasing, const String& shadowColor,
                         const String& outlineColors) {
  init(file, text, fontSize, wideSize, colorList(fontColors), GetInts(fontColorEasing), GetColor(shadowColor),
       colorList(outlineColors));
}

void GraphicsFont::Data::init(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
                              std::vector<engine::Color> fontColors, const IntArray& fontColorEasing,
                              const engine::Color& shadowColor, std::vector<engine::Color> outlineColors) {
  String name = file.IsNull() ? String(u"") : file;
  // Cuts at the first dot, not the last: "title.v2.png" becomes "title". The bare name is the key
  // in renderData_ and the base of both paths.
  if (const int32_t dot = name.IndexOf(String(u".")); dot >= 0) name = name.Substring(0, dot);
  File = name;
  // Translated before anything is hashed, so one source text can have a different hash in each
  // language.
  Text = Language::TranslateText(text.IsNull() ? String(u"") : text, true);
  FontSize = fontSize;
  WideSize = wideSize;
  FontColors = std::move(fontColors);
  FontColorEasing = fontColorEasing;
  ShadowColor = shadowColor;
  OutlineColors = std::move(outlineColors);
  langCode_ = currentCode();
}

// Hashes already on disk depend on the order and format of these parts: after a change to either
// they no longer match, and Create queues the texts again.
String GraphicsFont::Data::GetKeyText() const {
  String key = File + u"," + Text + u"," + JString::ValueOf(FontSize) + u"," + JString::ValueOf(WideSize) + u"," +
               ColorText(ShadowColor);
  for (const engine::Color& c : FontColors) key = key + u"," + ColorText(c);
  if (!FontColorEasing.IsNull()) {
    for (int32_t i = 0; i < FontColorEasing.Length(); ++i) key = key + u"," + JString::ValueOf(FontColorEasing[i]);
  }
  for (const engine::Color& c : OutlineColors) key = key + u"," + ColorText(c);
  return key;
}

// 0 stands for no stored hash, as in data that was built and not loaded. The hash is then worked
// out on each call and follows later changes to the public fields.
int32_t GraphicsFont::Data::GetHashCode() const { return hashCode_ != 0 ? hashCode_ : StableHash(GetKeyText()); }

void GraphicsFont::Data::Dispose() {
  if (image_) image_->Dispose();
  image_.reset();
}

// ---- Helpers ----

String GraphicsFont::ColorText(const engine::Color& c) {
  char buffer[96];
  // Three decimals keep neighbouring 8-bit values apart: 1/255 prints as 0.004 and 2/255 as 0.008.
  std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
  return String::FromUtf8(buffer);
}

int32_t GraphicsFont::StableHash(const String& text) {
  uint32_t h = 0;
  // Unsigned arithmetic wraps on overflow, where a signed sum would be undefined. For "ab" the
  // steps are 97, then 97 * 31 + 98 = 3105.
  for (const char16_t unit : text.View()) h = h * 31u + unit;
  return static_cast<int32_t>(h);
}

String GraphicsFont::GetFolder() { return String(u"graphics_font/") + currentCode(); }

engine::Color GraphicsFont::GetColor(const String& s) {
  if (s.IsNull() || s.IsEmpty()) return {0, 0, 0, 0};
  const std::vector<String> parts = splitAt(s, u',');
  if (parts.size() < 3) throw sys::FormatException(u"A colour needs red, green and blue: \"" + s + u"\"");
  // Blanks around a number are allowed and the range is not checked: "255, 51, 0" gives 1, 0.2 and
  // 0, and 510 would give 2. Parts after the fourth are ignored.
  const auto part = [&](size_t i) { return static_cast<float>(JInteger::ParseInt(trim(parts[i]))) / 255; };
  return {part(0), part(1), part(2), parts.size() > 3 ? part(3) : 1.0f};
}

IntArray GraphicsFont::GetInts(const String& s) {
  if (s.IsNull()) return IntArray();
  const std::vector<String> parts = splitAt(s, u',');
  IntArray out(static_cast<int32_t>(parts.size()));
  for (size_t i = 0; i < parts.size(); ++i) out[static_cast<int32_t>(i)] = JInteger::ParseInt(trim(parts[i]));
  return out;
}

// ---- Look-up ----

GraphicsFont::DataPtr GraphicsFont::Search(const String& file) { return search(file, 0, false); }

GraphicsFont::DataPtr GraphicsFont::Search(const String& file, int32_t hashCode) { return search(file, hashCode, true); }

GraphicsFont::DataPtr GraphicsFont::search(const String& file, int32_t hashCode, bool checkHash) {
  const String code = currentCode();
  if (auto it = renderData_.find(file); it != renderData_.end()) {
    const DataPtr& cached = it->second;
    // An entry loaded without a hash check has hashCode_ 0, so GetHashCode falls back on its
    // mostly default fields. The first checked search therefore normally finds it stale and loads
    // it again, this time with its hash file.
    const bool stale = cached->langCode_ != code || (checkHash && hashCode != 0 && cached->GetHashCode() != hashCode);
    if (!stale) return cached;
    cached->Dispose();
  }
  const ByteArray bytes = Storage::Read(Storage::MEDIA_RESOURCE, false, imagePath(file));
  if (bytes.IsNull()) return nullptr;
  int32_t stored = 0;
  if (checkHash) {
    const ByteArray hashText = Storage::Read(Storage::MEDIA_RESOURCE, false, hashPath(file));
    if (!hashText.IsNull()) {
      const String text = trim(StringUtil::GetString(hashText));
      try {
        stored = JInteger::ParseInt(text);
      } catch (const sys::FormatException&) {
        stored = 0;  // a damaged hash file counts as none: the image is made again
      }
    }
    // Without a usable hash file stored is 0, which fails against any wanted hash other than 0.
    if (hashCode != 0 && stored != hashCode) return nullptr;
  }
  auto data = std::make_shared<Data>();
  // Text, size and colours keep their defaults, so data loaded here cannot serve to render the
  // text again.
  data->File = file;
  data->image_ = Image::Load(bytes, Image::Format::Default, Image::Filter::Default);
  data->hashCode_ = stored;
  renderData_[file] = data;
  return data;
}

void GraphicsFont::Create(const DataPtr& data, bool enforce) {
  if (!data || !Config::OMBRA_EDITOR.load()) return;
  if (const DataPtr found = Search(data->File, data->GetHashCode())) {
    if (!enforce) return;
    found->Dispose();
    renderData_.erase(data->File);
  }
  IApplication* app = IApplication::GetCurrentApp();
  // Nothing is queued unless the scale ratio is exactly 200; the log message asks for a screen
  // width of 480.
  if (app == nullptr || app->GetScaleRatio(false) != 200) {
    Log::Info(String(u"[GraphicsFont.Create] 画面の横幅を 480 にしてください。"), nullptr);
    return;
  }
  // Entered before it has an image: until one is set Draw returns false, and a second Create with
  // equal contents finds it here and is not queued again unless enforced.
  renderData_[data->File] = data;
  taskList_.push_back(data);
  FormManagerBase* fm = app->GetFormManager();
  if (fm == nullptr) return;
  if (std::dynamic_pointer_cast<GraphicsFontForm>(fm->GetTopForm())) return;
  fm->Push(std::make_shared<GraphicsFontForm>());
}

void GraphicsFont::RemoveFirstTask() {
  // Leaves renderData_ alone, so the finished data stays available to Draw.
  if (!taskList_.empty()) taskList_.erase(taskList_.begin());
}

void GraphicsFont::ResetForTest() {
  for (auto& [file, data] : renderData_) data->Dispose();
  renderData_.clear();
  taskList_.clear();
}

// ---- Drawing ----

bool GraphicsFont::Draw(Graphics& g, const String& file, float x, float y, float widthMax, int32_t anchor) {
  const DataPtr data = Search(file);
  if (!data || !data->image_) return false;
  const std::shared_ptr<Image>& image = data->image_;
  const auto w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
  float scale = 0.5f;
  // With w 400 the text is normally 200 wide; a widthMax of 150 gives a scale of 150 / 400 =
  // 0.375.
  if (widthMax != -1 && w * 0.5f > widthMax) scale = widthMax / w;
  constexpr int32_t kVertical = Graphics::ANCHOR_TOP | Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;
  // Without a vertical anchor bit, a shrunk text moves down by half the height it lost and so
  // stays centred: h 80 at 0.375 is 30 high instead of 40, so y grows by 5. At scale 0.5 the shift
  // is 0.
  if ((anchor & kVertical) == 0) y += (h * 0.5f - scale * h) * 0.5f;
  g.PushMatrix(Matrix::Scale(scale, scale));
  // The guards run in reverse order, also on an exception: local coordination ends first, then the
  // matrix is popped.
  const auto pop = sys::ScopeGuard([&] { g.PopMatrix(); });
  g.BeginLocalCoordination(x, y);
  const auto end = sys::ScopeGuard([&] { g.EndLocalCoordination(); });
  const std::array<int32_t, 2> at = Graphics::GetAnchorPosition(0, 0, image->GetWidth(), image->GetHeight(), anchor);
  g.DrawImage(image, static_cast<float>(at[0]), static_cast<float>(at[1]));
  return true;
}

}  // namespace orvel

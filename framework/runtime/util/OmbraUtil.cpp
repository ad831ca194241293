#include "framework/runtime/util/OmbraUtil.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/render/Texture.h"
#include "engine/device/SystemInfo.h"

namespace orvel {

namespace {

// The answers per asked text. Text utilities ask from any thread, so the
// map is guarded.
struct VersionCache {
  std::mutex mutex;
  std::map<String, bool> answers;
};

VersionCache& Cache() {
  static VersionCache cache;
  return cache;
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u3000'; }

// The numbered parts of the leading run of digits and dots of a trimmed text.
std::vector<int32_t> VersionParts(const String& text) {
  if (text.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: version");
  std::u16string_view v = text.View();
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  std::size_t end = 0;
  while (end < v.size() && ((v[end] >= u'0' && v[end] <= u'9') || v[end] == u'.')) ++end;
  v = v.substr(0, end);
  std::vector<int32_t> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = v.find(u'.', start);
    const std::u16string_view part = v.substr(start, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - start);
    if (part.empty()) {
      throw sys::FormatException(u"Version \"" + text + u"\" has an empty part.");
    }
    int64_t value = 0;
    for (char16_t c : part) {
      value = value * 10 + (c - u'0');
      if (value > INT32_MAX) throw sys::OverflowException(u"Version \"" + text + u"\" has a part too large.");
    }
    parts.push_back(static_cast<int32_t>(value));
    if (dot == std::u16string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool AtLeast(const String& running, const String& version) {
  const std::vector<int32_t> have = VersionParts(running);
  const std::vector<int32_t> want = VersionParts(version);
  for (std::size_t i = 0; i < have.size() && i < want.size(); ++i) {
    if (want[i] < have[i]) return true;
    if (have[i] < want[i]) return false;
  }
  return true;
}

void CheckTexture(const std::shared_ptr<engine::Texture2D>& tex) {
  if (!tex) throw sys::NullReferenceException();
}

}  // namespace

bool OmbraUtil::CheckOmbraVersion(const String& version) {
  VersionCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (!version.IsNull()) {
    const auto it = cache.answers.find(version);
    if (it != cache.answers.end()) return it->second;
  }
  const bool answer = AtLeast(engine::SystemInfo::EngineVersion(), version);
  cache.answers.emplace(version, answer);
  return answer;
}

// The engine this build runs on offers one form of each texture interface;
// both sides of the release switch land on it.
void OmbraUtil::CaptureScreenshot(const String& path) { engine::Engine::CaptureScreenshot(path.ToUtf8()); }

ByteArray OmbraUtil::EncodeToPNG(const std::shared_ptr<engine::Texture2D>& tex) {
  CheckTexture(tex);
  const std::vector<uint8_t> png = tex->EncodeToPNG();
  ByteArray out(static_cast<int32_t>(png.size()));
  std::copy(png.begin(), png.end(), out.Span().begin());
  return out;
}

bool OmbraUtil::LoadImage(const std::shared_ptr<engine::Texture2D>& tex, const ByteArray& data) {
  CheckTexture(tex);
  if (data.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null.\nParameter name: data");
  try {
    tex->LoadImage(data.Span());
    return true;
  } catch (const sys::ArgumentException&) {
    return false;
  }
}

bool OmbraUtil::Resize(const std::shared_ptr<engine::Texture2D>& tex, int32_t width, int32_t height) {
  CheckTexture(tex);
  try {
    tex->Resize(width, height);
    return true;
  } catch (const sys::ArgumentException&) {
    return false;
  }
}

void OmbraUtil::ResetForTest() {
  VersionCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  cache.answers.clear();
}

}  // namespace orvel

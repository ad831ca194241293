#include "engine/assets/PackagedAssets.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/sys/Exception.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
  std::mutex mutex;
  std::optional<fs::path> root;
};

State& S() {
  static State s;
  return s;
}

fs::path DefaultRoot() {
  if (const char* d = std::getenv("SKYBASE_ASSETS_DIR"); d && *d) return fs::path(d);
  return fs::path("assets");
}

}  // namespace

void PackagedAssets::SetRoot(const fs::path& root) {
  std::lock_guard lock(S().mutex);
  S().root = root;
}

fs::path PackagedAssets::GetRoot() {
  std::lock_guard lock(S().mutex);
  return S().root ? *S().root : DefaultRoot();
}

fs::path PackagedAssets::Resolve(const sys::String& name) {
  if (name.IsNull() || name.Length() == 0) return {};
  const std::string utf8 = name.ToUtf8();
  if (utf8.front() == '/' || utf8.find('\\') != std::string::npos || utf8.find(':') != std::string::npos ||
      utf8.find('\0') != std::string::npos) {
    return {};
  }
  fs::path rel;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    const std::size_t slash = utf8.find('/', start);
    const std::string part = utf8.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return {};
    rel /= part;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return GetRoot() / rel;
}

bool PackagedAssets::Exists(const sys::String& name) {
  const fs::path path = Resolve(name);
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

sys::ByteArray PackagedAssets::Load(const sys::String& name) {
  const fs::path path = Resolve(name);
  if (path.empty()) return {};
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw sys::IOException(sys::String::FromUtf8("cannot open packaged file " + path.string()));
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > 0x7FFFFFFF) {
    throw sys::IOException(sys::String::FromUtf8("packaged file too large: " + path.string()));
  }
  in.seekg(0);
  sys::ByteArray data(static_cast<int32_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(data.Data()), size)) {
    throw sys::IOException(sys::String::FromUtf8("cannot read packaged file " + path.string()));
  }
  return data;
}

}  // namespace engine

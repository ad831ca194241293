/*
 * Turns a request target into the bytes of a file below the demo content's folders.
 * ServeContentFile picks the folder and the size limit from the path, and ReadServedFile checks
 * the name, the kind of file and its size before handing back the bytes. No value from
 * ServeContentFile means the path belongs to someone else and the server goes on routing it; a 404
 * means the path is one of these but names nothing to serve.
 */
#include "tools/standin/ServedFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/standin/RequestDecoder.h"

namespace standin {

namespace {

constexpr std::string_view kLangPackPrefix = "/com/langpack/";
constexpr std::string_view kPictureScript = "/news/res/getImgData.php";

bool IsFolderName(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

PlainAnswer NotFound() { return {404, std::string()}; }

// A bad name, a missing file and one larger than `most` all end in the same 404.
PlainAnswer FileOrNotFound(const std::filesystem::path& folder, std::string_view name, size_t most) {
  std::optional<std::string> bytes = ReadServedFile(folder, name, most);
  return bytes ? PlainAnswer{200, std::move(*bytes)} : NotFound();
}

}  // namespace

// With no separator allowed and no leading dot, the name stays one component: "a..b" passes, while
// ".." and "a/b" do not.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-' || c == '(' ||
           c == ')';
  });
}

std::optional<std::string> ReadServedFile(const std::filesystem::path& folder, std::string_view name, size_t most) {
  if (folder.empty() || !IsPlainFileName(name)) return std::nullopt;
  const std::filesystem::path file = folder / std::string(name);
  std::error_code error;
  // symlink_status does not follow links, so a link is refused even when it points to a regular
  // file.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return std::nullopt;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > most) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checked again on what was read, since the file may have grown after its size was taken.
  if (bytes.size() > most) return std::nullopt;
  return bytes;
}

std::optional<PlainAnswer> ServeContentFile(const ServedContent& content, std::string_view target) {
  const size_t mark = target.find('?');
  const std::string_view path = target.substr(0, mark);
  // Tested before the picture script, so a folder called "langpack" is never taken for a news
  // folder.
  if (path.starts_with(kLangPackPrefix)) {
    // The query (the client's time stamp) names nothing.
    return FileOrNotFound(content.langPacks, path.substr(kLangPackPrefix.size()), kPackMost);
  }
  if (!path.starts_with("/com/") || !path.ends_with(kPictureScript)) return std::nullopt;
  // For "/com/abc1/news/res/getImgData.php" (33 characters) this takes 33 - 5 - 24 = 4 characters
  // from 5 on, "abc1". In "/com/news/res/getImgData.php" prefix and script share a slash; the
  // count wraps around, the rest of the path is taken and its slashes fail IsFolderName.
  const std::string_view folder = path.substr(5, path.size() - 5 - kPictureScript.size());
  if (!IsFolderName(folder)) return std::nullopt;
  if (mark == std::string_view::npos) return NotFound();
  const auto query = ParseQuery(target.substr(mark + 1), true);
  if (!query) return NotFound();
  // The first "img" decides; a later one is not looked at.
  for (const auto& [key, value] : *query) {
    if (key == "img") return FileOrNotFound(content.news / "res", value, kPictureMost);
  }
  return NotFound();
}

}  // namespace standin

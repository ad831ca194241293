#pragma once
// Files of the demo content that the stand-in hands out as they are, beside
// the service protocol (plain GETs, no scrambled query, no answer head):
//   /com/<folder>/news/res/getImgData.php?img=<name>   a news picture
//   /com/langpack/<name>                               a language pack (any
//                                                      query is ignored)
// <folder> is one name of letters and digits (the product's news folder);
// <name> is a plain file name (IsPlainFileName). A name that is not plain
// or names no file answers 404, so nothing outside the content's folders
// is reached. The news list and the packs of the service's requests are
// read by NewsScripts.cpp and LangPackScript.cpp through ReadServedFile.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/standin/Scripts.h"

namespace standin {

// The largest picture and pack (or news list) the stand-in hands out or
// keeps; a client may take less.
inline constexpr size_t kPictureMost = size_t{4} * 1024 * 1024;
inline constexpr size_t kPackMost = size_t{4} * 1024 * 1024;

// Letters, digits, ".", "_", "-", "(" and ")", 1 to 100 of them, not
// starting with ".".
bool IsPlainFileName(std::string_view name);

// The bytes of folder/name when name is plain and the file is a regular one
// of at most `most` bytes; none otherwise (a folder that is empty too).
std::optional<std::string> ReadServedFile(const std::filesystem::path& folder, std::string_view name, size_t most);

struct PlainAnswer {
  int status = 200;
  std::string bytes;
  std::string type = "application/octet-stream";
};

// The answer to a request of one of the file paths above; none for any
// other path. target is the path with its query as sent.
std::optional<PlainAnswer> ServeContentFile(const ServedContent& content, std::string_view target);

}  // namespace standin

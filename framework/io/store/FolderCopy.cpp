#include "framework/io/store/FolderCopy.h"

#include <system_error>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/store/FileIo.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

fs::path Sibling(const fs::path& dst, const char* suffix) {
  return dst.parent_path() / ("." + dst.filename().string() + suffix);
}

void CopyFiles(const fs::path& from, const fs::path& to) {
  fs::create_directory(to);
  std::vector<fs::path> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    if (e.is_symlink()) continue;
    if (e.is_regular_file()) {
      fs::copy_file(e.path(), to / e.path().filename());
    } else if (e.is_directory()) {
      folders.push_back(e.path());
    }
  }
  for (const fs::path& folder : folders) CopyFiles(folder, to / folder.filename());
}

}  // namespace

void FolderCopy::ReplaceTree(const fs::path& src, const fs::path& dst) {
  std::error_code ec;
  if (!fs::is_directory(src, ec) || fs::is_symlink(src, ec)) return;
  fs::path target = dst;
  while (!target.empty() && target.filename().empty()) target = target.parent_path();  // a trailing "/"
  const fs::path copy = Sibling(target, ".copy");
  const fs::path old = Sibling(target, ".old");
  fs::remove_all(copy);  // a copy an earlier run left
  {
    auto discarding = sys::ScopeFailGuard([&] { fs::remove_all(copy, ec); });
    CopyFiles(src, copy);
  }
  fs::remove_all(old);
  const bool had = fs::exists(fs::symlink_status(target));
  if (had) FileIo::Current()->Rename(target, old);
  try {
    FileIo::Current()->Rename(copy, target);
  } catch (...) {
    if (had) FileIo::Current()->Rename(old, target);
    fs::remove_all(copy, ec);
    throw;
  }
  FileIo::Current()->SyncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  fs::remove_all(old, ec);
}

}  // namespace orvel

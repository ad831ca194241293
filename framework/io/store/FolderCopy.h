#pragma once
// Copies a folder tree over another one without losing the destination on
// a failure: the copy is made in a temporary sibling of the destination
// ("." + name + ".copy"), and only a complete copy takes the destination's
// place (the old tree is moved aside to "." + name + ".old", the copy
// renamed in, the old tree removed). A failed copy leaves the destination
// as it was and removes the partial copy, then passes the failure on.
// Symbolic links are not followed: a tree's links are not copied.

#include <filesystem>

namespace orvel {

class FolderCopy {
 public:
  FolderCopy() = delete;

  // Nothing happens when src is no folder. Files first, then each
  // sub-folder, as the plain copy does.
  static void ReplaceTree(const std::filesystem::path& src, const std::filesystem::path& dst);
};

}  // namespace orvel

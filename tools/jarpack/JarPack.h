#pragma once
// The archive packer of the build: bundles files into a resource archive
// that the game's JarInflater reads, and lists archives with that reader.
//
//   jarpack pack OUT [--header W] [--dir DIR] [NAME=FILE | FILE]...
//   jarpack list ARCHIVE
//
// --dir adds every regular file below DIR under its path relative to DIR
// ("/" between folders, taken from the names alone), in sorted order; a
// symbolic link anywhere below DIR fails the command, and other kinds of file
// are passed over. NAME=FILE adds FILE under NAME, a bare FILE under its file
// name. Entries keep the order of the command line; a later entry of the same
// name (compared without case) replaces the earlier one. OUT is written to
// OUT.tmp and renamed over OUT. `list` prints one line per entry: the stored
// name in lower case, a tab, the table's size. In the name, control
// characters and the invisible direction and line marks are written as
// "\xNN" or "\uNNNN" and a backslash as two.

#include <iosfwd>
#include <string>
#include <vector>

namespace jarpack {

constexpr int kOk = 0;
constexpr int kUsage = 1;    // bad command line
constexpr int kFailed = 3;   // an input or output could not be used, or a damaged archive

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace jarpack

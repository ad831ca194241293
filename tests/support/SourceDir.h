#pragma once
// The project's source folder as the build that compiled the tests knows it,
// so that a test finds its data files whatever folder it runs in and however
// it is started (by ctest or by hand).

#include <filesystem>

namespace testsupport {

std::filesystem::path SourceDir();

}  // namespace testsupport

/*
 * Returns the source folder compiled in as SKYBASE_TEST_SOURCE_DIR, not looked up at run time.
 */
#include "tests/support/SourceDir.h"

namespace testsupport {

std::filesystem::path SourceDir() { return SKYBASE_TEST_SOURCE_DIR; }

}  // namespace testsupport

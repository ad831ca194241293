#pragma once
// For a test that needs something of the machine (the window server, the
// audio library's loopback device, the system font): without it the test is
// skipped on a developer's machine, but fails where CI is set, since the
// set-up script installs everything the tests need there and a skip would
// hide a test that never ran.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::string_view(ci) != "0" && std::string_view(ci) != "false";
}

}  // namespace testsupport

// Skips (or, under CI, fails) the current test with `why` unless `have`.
// Used in a test body or a fixture's SetUp, as GTEST_SKIP is.
#define SKYBASE_REQUIRE(have, why)                                      \
  do {                                                                  \
    if (!(have)) {                                                      \
      if (::testsupport::InCi()) GTEST_FAIL() << why << " (required under CI)"; \
      GTEST_SKIP() << why;                                              \
    }                                                                   \
  } while (0)

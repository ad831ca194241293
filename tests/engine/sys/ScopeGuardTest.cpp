/*
 * Checks when the two scope guards run their action, and which error a caller sees when that
 * action throws. A table test sends both guard types through one template helper, so each is left
 * by the same two kinds of exit. The later tests cover the order of several guards and what
 * happens while another exception is already unwinding. Counts and events are read after the
 * guarded scope has closed, because the action runs as the guard is destroyed.
 */
#include "engine/sys/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"

namespace {

enum class Exit { Normal, Thrown };

// Leaves a scope guarded by a Guard, by `exit`, after dismissing the guard
// when asked; returns how often the action ran.
template <template <class> class Guard>
int RunsOfAction(Exit exit, bool dismiss) {
  // Lives outside the try block, so the count outlasts the guard and can be read once the
  // exception is caught.
  int runs = 0;
  try {
    // The guard's own template argument is deduced from the lambda, which is what lets one helper
    // serve both guard types.
    auto guard = Guard([&] { ++runs; });
    if (dismiss) guard.Dismiss();
    if (exit == Exit::Thrown) throw std::runtime_error("leaving");
  } catch (const std::runtime_error&) {
  }
  return runs;
}

TEST(ScopeGuard, RunsByExitAndDismissal) {
  struct Case {
    const char* name;
    bool failureOnly;
    Exit exit;
    bool dismiss;
    int runs;
  };
  const Case cases[] = {
      {"always, normal exit", false, Exit::Normal, false, 1},
      {"always, exception", false, Exit::Thrown, false, 1},
      {"always, dismissed, normal exit", false, Exit::Normal, true, 0},
      {"always, dismissed, exception", false, Exit::Thrown, true, 0},
      {"failure only, normal exit", true, Exit::Normal, false, 0},
      {"failure only, exception", true, Exit::Thrown, false, 1},
      {"failure only, dismissed, exception", true, Exit::Thrown, true, 0},
  };
  for (const Case& c : cases) {
    const int runs = c.failureOnly ? RunsOfAction<sys::ScopeFailGuard>(c.exit, c.dismiss)
                                   : RunsOfAction<sys::ScopeGuard>(c.exit, c.dismiss);
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

TEST(ScopeGuard, ActionsRunAtTheEndOfTheirScopeLastMadeFirst) {
  std::vector<std::string> events;
  {
    auto first = sys::ScopeGuard([&] { events.push_back("first"); });
    auto second = sys::ScopeGuard([&] { events.push_back("second"); });
    events.push_back("body");
  }
  events.push_back("after");
  EXPECT_EQ(events, (std::vector<std::string>{"body", "second", "first", "after"}));
}

TEST(ScopeGuard, AFailingActionOnANormalExitReachesTheCaller) {
  // The exception leaves through the guard's destructor. That works only with a destructor
  // declared noexcept(false), since destructors are noexcept by default and would end the program.
  const auto leave = [] { auto guard = sys::ScopeGuard([] { throw sys::InvalidOperationException(u"closing"); }); };
  try {
    leave();
    ADD_FAILURE() << "the action's error was lost";
  } catch (const sys::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), sys::String(u"closing"));
  }
}

TEST(ScopeGuard, WhileUnwindingTheFirstErrorReachesTheCaller) {
  // An exception that escaped a destructor during unwinding would call std::terminate, so both
  // guards must swallow "closing" and let "reading" travel on.
  for (const bool failureOnly : {false, true}) {
    const auto closing = [] { throw sys::InvalidOperationException(u"closing"); };
    const auto leave = [&] {
      if (failureOnly) {
        auto guard = sys::ScopeFailGuard(closing);
        throw sys::ArgumentException(u"reading");
      } else {
        auto guard = sys::ScopeGuard(closing);
        throw sys::ArgumentException(u"reading");
      }
    };
    try {
      leave();
      ADD_FAILURE() << "nothing reached the caller, failure only: " << failureOnly;
    } catch (const sys::ArgumentException& e) {
      EXPECT_EQ(e.Message(), sys::String(u"reading")) << failureOnly;
    }
  }
}

// Makes a failure-only guard in its destructor, which runs while the
// exception that ends the outer scope unwinds.
struct GuardsWhileUnwinding {
  bool throwInside;
  int* runs;
  // One exception is already in flight here, so a guard that merely asked whether any exception
  // exists would run its action on a normal exit too. With throwInside the number in flight rises
  // from 1 to 2 inside the try block, and that rise marks the failure.
  ~GuardsWhileUnwinding() {
    try {
      auto guard = sys::ScopeFailGuard([this] { ++*runs; });
      if (throwInside) throw std::runtime_error("inner");
    } catch (const std::runtime_error&) {
    }
  }
};

TEST(ScopeGuard, AFailureGuardMadeDuringUnwindingTellsItsOwnExit) {
  for (const bool throwInside : {false, true}) {
    int runs = 0;
    try {
      GuardsWhileUnwinding g{throwInside, &runs};
      throw std::logic_error("outer");
    } catch (const std::logic_error&) {
    }
    EXPECT_EQ(runs, throwInside ? 1 : 0) << "inner scope thrown: " << throwInside;
  }
}

}  // namespace

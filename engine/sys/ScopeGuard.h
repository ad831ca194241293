#pragma once
// Clean-up that runs when a scope ends, however it ends: the RAII form of
// "close, then let the error go on".
//
//   auto closing = sys::ScopeGuard([&] { in->Close(); });
//   auto rollback = sys::ScopeFailGuard([&] { Remove(tmp); });
//
// ScopeGuard runs its action on every exit; ScopeFailGuard only when the
// scope is left by an exception (one thrown after the guard was made, so a
// guard made inside a handler or a destructor during unwinding still tells a
// normal exit). Dismiss() cancels the action. Guards are neither copied nor
// moved: each lives in the scope it guards.
//
// An action that fails on a normal exit sends its error on to the caller, as
// a plain call at the end of the scope would. An action that fails while an
// exception unwinds drops its own error: the first failure is the one the
// caller sees. An error that is no std::exception cannot be dropped there and
// ends the program, so an action that may raise one (a rollback whose every
// step may be stopped) belongs in a handler instead.

#include <exception>
#include <utility>

namespace sys {

namespace detail {

template <class F, bool OnFailureOnly>
class BasicScopeGuard {
 public:
  explicit BasicScopeGuard(F action) : action_(std::move(action)) {}
  BasicScopeGuard(const BasicScopeGuard&) = delete;
  BasicScopeGuard& operator=(const BasicScopeGuard&) = delete;

  ~BasicScopeGuard() noexcept(false) {
    if (!active_) return;
    const bool failing = std::uncaught_exceptions() > exceptions_;
    if (!failing) {
      if (!OnFailureOnly) action_();
      return;
    }
    try {
      action_();
    } catch (const std::exception&) {
      // The error already unwinding is the one to report.
    }
  }

  // The action will not run.
  void Dismiss() noexcept { active_ = false; }

 private:
  F action_;
  int exceptions_ = std::uncaught_exceptions();
  bool active_ = true;
};

}  // namespace detail

template <class F>
class ScopeGuard : public detail::BasicScopeGuard<F, false> {
 public:
  using detail::BasicScopeGuard<F, false>::BasicScopeGuard;
};
template <class F>
ScopeGuard(F) -> ScopeGuard<F>;

template <class F>
class ScopeFailGuard : public detail::BasicScopeGuard<F, true> {
 public:
  using detail::BasicScopeGuard<F, true>::BasicScopeGuard;
};
template <class F>
ScopeFailGuard(F) -> ScopeFailGuard<F>;

}  // namespace sys

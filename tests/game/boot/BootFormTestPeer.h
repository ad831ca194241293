/*
 * Forwards static calls to the members of a BootForm passed by reference, so a test can run one
 * step without going through the whole boot. The class keeps no state: whatever a call changes
 * stays in the form, and later calls on the same form see it.
 */
#pragma once
// What the boot tests reach inside the boot screen: its steps, run one at a
// time on the test's thread.

#include <exception>

#include "game/boot/BootForm.h"

namespace game {

class BootFormTestPeer {
 public:
  static void LoadSystemSave(BootForm& f) { f.LoadSystemSave(); }
  static int32_t RunSteps(BootForm& f, int64_t now) { return f.RunSteps(now); }
  // Returns a reference, so a test can both read the stored time and overwrite it.
  static int64_t& OldUpdateTime(BootForm& f) { return f.oldUpdateTime_; }
  static int32_t Loop(const BootForm& f) { return f.loop_; }
  // The time is an argument here and in Check, so a test can move past a limit without waiting.
  static void Rearm(BootForm& f, int64_t now) { f.RearmWatchdog(now); }
  static void Check(BootForm& f, int64_t now) { f.CheckWatchdog(now); }
  static void SetErrLine(BootForm& f, int32_t code) { f.errLine_ = code; }
  static void SetProgress(BootForm& f, int32_t max, int32_t cnt) {
    f.loadMax_ = max;
    f.loadCnt_ = cnt;
  }
  // Fail takes a pointer; the reference here rules out the null case.
  static void Fail(BootForm& f, const std::exception& e, const String& message) { f.Fail(&e, message); }
  static void UpdateError(BootForm& f) { f.UpdateError(); }
  static void Step(BootForm& f) { f._update(); }
  static void RunSavedServiceWork(BootForm& f) { f.RunSavedServiceWork(); }
  static void RunAppList(BootForm& f) { f.RunAppList(); }
  static int32_t AirplaneX(const BootForm& f) { return f.airplaneX_; }
  static int32_t YarrowX(const BootForm& f) { return f.yarrowX_; }
  static void LoadBootPacks(BootForm& f) { f.LoadBootPacks(); }
  static void LoadBox(BootForm& f, orvel::Graphics& g, const String& str, int32_t cnt, int32_t num) {
    f.LoadBox(g, str, cnt, num);
  }
  // the random player's details and the line-up screen
  static void RunRandomFriendInfo(BootForm& f) { f.RunRandomFriendInfo(); }
  static void RunLineup(BootForm& f) { f.RunLineup(); }
};

}  // namespace game

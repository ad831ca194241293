/*
 * Keeps one list of callbacks and runs each once per Step, in the order started, dropping those
 * that are done.
 */
#include "game/core/Routines.h"

#include <utility>
#include <vector>

namespace game {

namespace {
std::vector<Routines::Routine>& Running() {
  static std::vector<Routines::Routine> running;
  return running;
}
}  // namespace

void Routines::Start(Routine routine) {
  // An empty function is ignored, since calling it in Step would throw.
  if (routine) Running().push_back(std::move(routine));
}

void Routines::Step() {
  std::vector<Routine> now;
  // The list is emptied first, so a routine that calls Start does not grow the vector being
  // walked.
  now.swap(Running());
  std::vector<Routine> going;
  for (Routine& routine : now) {
    if (routine()) going.push_back(std::move(routine));
  }
  // Routines started during the steps follow the ones that go on.
  std::vector<Routine>& started = Running();
  going.insert(going.end(), std::make_move_iterator(started.begin()), std::make_move_iterator(started.end()));
  started.swap(going);
}

std::size_t Routines::Count() { return Running().size(); }

void Routines::ResetForTest() { Running().clear(); }

}  // namespace game

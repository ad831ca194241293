#pragma once
// The take-off and delivery scenes of a sortie.

#include <cstdint>
#include <memory>

#include "framework/forms/FormBase.h"

namespace game {

class Airplane;
class DelayEvent;

class RunwayForm : public orvel::FormBase {
 public:
  static constexpr int32_t TYPE_DELIVER = 0;
  // The take-off of a sortie.
  static constexpr int32_t TYPE_TAKEOFF = 1;

  RunwayForm();
  explicit RunwayForm(int32_t type);

  bool Init() override { return true; }
  bool Update() override { return true; }
  // Ending the scene resumes a script paused into it, as a sub-screen does.
  bool Finish() override;

  int32_t type_ = -1;
  // The aircraft the scene shows.
  std::shared_ptr<Airplane> airplane_;
  // The rest of a script paused into this scene, resumed when it ends.
  std::shared_ptr<DelayEvent> delayEvent_;
  // --- the arena take-off's hand-over ---
  // The arena battle (an opponent set in battleArenaTeam_) becomes current.
  void GotoBattle();
  // --- end of the arena take-off's hand-over ---
};

}  // namespace game

#pragma once
// The registered save recorder as the form manager sees it: only its save
// lock, so the frame update can hold saves off without knowing the game.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class SaveRecorderBase : public sys::Object {
 public:
  // The recorder becomes the registered instance (the last one built wins).
  SaveRecorderBase();
  ~SaveRecorderBase() override;
  SaveRecorderBase(const SaveRecorderBase&) = delete;
  SaveRecorderBase& operator=(const SaveRecorderBase&) = delete;

  // The registered recorder while it lives, else null.
  static SaveRecorderBase* GetInstance();

  // The save lock: re-entrant for its holder, counted.
  virtual void Lock() = 0;
  // Releases one hold, or every hold of the holder when `forced` (which also
  // runs the saves deferred meanwhile).
  virtual void Unlock(bool forced) = 0;
};

}  // namespace orvel

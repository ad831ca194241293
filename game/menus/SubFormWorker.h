#pragma once
// The worker of the sub-screens: the state a screen shares with the one
// operation its worker thread runs, the start and the letting go of a run,
// the bodies the layers above give, and the helpers the outcomes use. The
// sub-screen class takes these over as its own members; they stand apart so
// that its header holds the screens' logic. Members reach the screen's state
// through self(). The handling of an outcome stays with the screen
// (SubForm::handleWorkerResult); the run shared with the worker is
// SubFormThread.h's.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/core/GameTypes.h"
#include "game/menus/SubFormNumbers.h"
#include "game/menus/SubFormOnlineScreens.h"

namespace orvel {
class JThread;
class Seb;
}  // namespace orvel

namespace sys {
class Object;
}  // namespace sys

namespace game {

class ArenaTeam;
class Character;
class Field;
class StageData;
class SubForm;

class SubFormWorker {
 public:
  // --- the worker thread (SubFormWorker.cpp, SubFormRun.cpp, SubFormDeparture.cpp) ---
  // One operation at a time runs on a worker thread; the head of Update
  // takes its outcome on the UI thread and applies it (handleWorkerResult).
  // The worker writes thExp_, thResult_ and the failure's HTTP code and text
  // and then, last, thState_; the UI thread reads them only once it sees
  // THSTATE_OK or THSTATE_NG. A run the screen lets go (ThreadInterrupt, a
  // new start, the screen's end) never touches the screen again: its outcome
  // is dropped.
  // The message a failed worker operation shows the player.
  class UserException : public sys::Exception {
   public:
    explicit UserException(String message) : sys::Exception(std::move(message)) {}
  };
  // The run in progress, shared by the screen and its worker.
  class ThreadFrame;
  // The longest server text a failure shows, in code units.
  static constexpr int32_t SERVER_TEXT_MAX = 200;

  // The worker; null when none runs. The UI thread owns it: it is cleared
  // when the outcome is taken or the run let go.
  std::shared_ptr<orvel::JThread> th_;
  // Written by the worker, read once per update by the head.
  std::atomic<int32_t> thState_{SubFormNumbers::THSTATE_NONE};
  // The operation the worker runs.
  int32_t thMode_ = 0;
  // What ended a failed run (null after a good one), the HTTP error code and
  // text the failing worker saw (HTTP errors are kept per thread).
  std::exception_ptr thExp_;
  int32_t thHttpCode_ = 0;
  String thHttpText_;
  // The gift code typed and the service's answer to it.
  String password_;
  sys::Array<String> compensation_ = sys::Array<String>(0);
  // The argument of ThreadStart and the operation's result object.
  std::shared_ptr<sys::Object> thArgument_;
  std::shared_ptr<sys::Object> thResult_;
  // A stop request that long operations poll; cleared at the start.
  std::atomic<bool> thInterrupt_{false};

  // Clears the four soft labels, lets an earlier run go (ThreadInterrupt),
  // resets the worker's fields and starts a worker on operation thMode.
  // While the worker of a run let go is still in it, the start is held
  // (thState_ is THSTATE_RUN meanwhile) and its worker begins once that
  // worker has left: the screen never has two workers at once.
  void ThreadStart(int32_t thMode, const std::shared_ptr<sys::Object>& arg);
  // Interrupts the worker and lets it go without waiting: its outcome is
  // dropped, thState_ goes back to THSTATE_NONE and th_ is cleared.
  void ThreadInterrupt();

  // The work of one operation on the worker thread. A body reaches the
  // screen only through ThreadFrame::WithScreen; the screen's end detaches
  // the run before any of the screen's fields is destroyed.
  using ThreadBody = std::function<void(ThreadFrame&)>;
  // Sets the body of a mode (an empty one removes it); the layers above the
  // screens give the bodies that use their services. A mode without a body
  // does no work and ends well.
  static void SetThreadBody(int32_t mode, ThreadBody body);
  // The screens the layers above the screens give (SubFormOnlineScreens.h).
  using OnlineScreens = SubFormOnlineScreens;
  static void SetOnlineScreens(OnlineScreens screens);
  // Tests only: the built-in bodies and no online screens.
  static void ResetThreadBodiesForTest();

  // The screen's hold on its run: letting it go, or the screen's end,
  // detaches the run so that its worker never touches the screen again.
  class ThreadLink {
   public:
    ThreadLink() = default;
    ThreadLink(const ThreadLink&) = delete;
    ThreadLink& operator=(const ThreadLink&) = delete;
    ~ThreadLink();
    // The run, null when none.
    const std::shared_ptr<ThreadFrame>& Get() const { return frame_; }
    void Set(std::shared_ptr<ThreadFrame> frame);
    // Detaches the run; true when there was one.
    bool Release();

   private:
    std::shared_ptr<ThreadFrame> frame_;
  };
  ThreadLink threadFrame_;
  // The run last let go while its worker may still be in it: the next
  // start waits for it (UI thread).
  std::shared_ptr<ThreadFrame> letGo_;

  // The helpers the outcomes use, each in its screen family's file.
  // The fee weights of the mercenary request: per category (kind, budget)
  // the weight of each choice.
  static const std::array<std::vector<int32_t>, 2> MERCENARYREQUIRECOST;
  // One category's part of the fee: value1_ * weight / 5000 * 50 in 32-bit
  // steps; 0 for a category or choice outside the table
  // (SubFormRecruit.cpp).
  int32_t GetMercenaryRequireCost(int32_t category, int32_t index) const;
  // The fee of the choices in list1_ (both categories).
  int32_t GetMercenaryRequireCost() const;
  // The reward of a rating of another player's pilot: money or points by
  // the day's weights, pushed as a TYPE_ESTIMATE_BONUS screen over this one
  // that shows event eventId's talk (SubFormConsort.cpp).
  void EstimateBonus(const std::shared_ptr<Character>& chara, int32_t eventId);
  // --- the sortie's field (SubFormSortieField.cpp) ---
  // The departure's work on the worker (THMODE_DEPARTURE) without the
  // online service: LoadSortie with no co-operating pilots.
  static void BuildSortieField(ThreadFrame& frame);
  // The departure's loading: the roaming battle events moved
  // (PlaceRoamingEvents), the sortie's field built from the screen's area,
  // stage or quest (for an arena plan the backdrop of the first stage of a
  // random open area), then the shapes and pictures the sortie needs made
  // the loaded ones (LoadSortieResources, on the UI thread, waited for);
  // the field and the co-operating pilots (who join the battle team
  // outside the arena) are handed over as a SortieFieldAnswer. Its draws
  // come from the run's own generator. A body of a layer above that talks
  // to the service runs its own steps around it.
  static void LoadSortie(ThreadFrame& frame, const std::vector<std::shared_ptr<Character>>& coopPilots);
  // The runs whose work draws from a generator of its own.
  static bool DrawsOwnNumbers(int32_t mode);
  // --- end of the sortie's field ---
  // --- the departure's loading (SubFormSortieLoad.cpp) ---
  // The area whose finished battle events roam: a sortie there puts them
  // back on the map on fresh cells.
  static constexpr int32_t ROAMING_AREA = 61;
  // Places up to two finished battle events of the stage again (none while
  // two are still unfinished, at most one while one is): each leaves its
  // old cell for a random free cell (an open cell without event, or a red,
  // yellow or blue one, with no treasure drop on it), a hidden cell a
  // hundred times likelier than a seen one; on a seen cell it is found at
  // once, on a hidden one it waits to be found. The stage's expanded map is
  // dropped when a cell changed. True when one was placed.
  static bool PlaceRoamingEvents(StageData& stage);
  // Marks in loadList every image that a frame of the bank draws and that
  // imageFileList names a file for.
  static void RegistLoadImage(orvel::Seb& seb, const StringArray& imageFileList, const sys::Array<bool>& loadList);
  // The pictures a sortie loads: the stage's and the creatures' images of
  // AppData, a flag per file (SubFormThread.h).
  class ImageReloadJob;
  // What the sortie that the field makes flies with and meets (the battle
  // team's aircraft, the co-operating pilots', the rival teams', the arena
  // opponent's, the fourth place's own and the map events' pilots'; the
  // field's creatures) worked out on the worker; on the UI thread, waited
  // for, the shapes nobody of them needs released and the missing ones
  // loaded, the creatures readied and the pictures reloaded. A failure of
  // the pictures ends the departure; the pictures dropped stay dropped.
  static void LoadSortieResources(const Field& field, const std::vector<std::shared_ptr<Character>>& coopPilots,
                                  const std::shared_ptr<ArenaTeam>& arenaTeam);
  // --- end of the departure's loading ---
  // --- end of the worker thread ---

 protected:
  SubForm& self();
  const SubForm& self() const;
};

}  // namespace game

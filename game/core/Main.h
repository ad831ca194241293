#pragma once
// The game's application object: wires the framework to the game at start,
// runs the game's form stack once per engine frame, decides the frame rate,
// ducks the music under a jingle, and is the last line of defence against
// failures thrown out of a frame (the error log and the error dialogs).
//
// Failures of a frame: a missing permission shows its notice; during play
// the failure and the form list go to the system save's error log and an
// error dialog shows; before any game was ever saved the player is asked
// whether to send an error report. Every form is then removed, and the
// application ends once the stack is empty. Dialogs are the framework's
// in-game dialogs: their answer arrives when the dialog closes.
//
// Everything here runs on the UI thread.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "framework/app/IApplication.h"

namespace orvel {
class SoundBase;
}  // namespace orvel

namespace game {

using orvel::String;

class Main : public orvel::IApplication {
 public:
  // The phone's portrait screen the game is laid out for.
  static constexpr int32_t SCREEN_WIDTH = 540;
  static constexpr int32_t SCREEN_HEIGHT = 960;

  // Registers itself as the application.
  Main();
  ~Main() override;

  // The registered application as a Main; null for another class.
  static Main* GetInstance();

  void OnCreate() override;
  // Starts the push receiver of the scene object "Main".
  void OnStart() override;
  void OnUpdate() override;
  void OnDraw() override;
  // Going to the background: the page-view tracker may send its hits.
  void OnSuspend() override;
  // Back from the background: a page of the account link was opened, so
  // the account server is asked again for the user object id (a routine).
  void OnResume() override;
  // Tells the push receiver of the quit and finishes the game's Android
  // classes.
  void OnDestroy() override;
  orvel::FormManagerBase* GetFormManager() override;
  const orvel::Config::Overrides* GetConfiguration() const override;
  // The support screen (SpForm) without a failure.
  std::shared_ptr<orvel::FormBase> MakeSupportForm() override;

  // Ducks the music while sound is present; without it the music returns
  // to the system save's level.
  static void SetJingle(const std::shared_ptr<orvel::SoundBase>& sound, int32_t wait);
  static std::shared_ptr<orvel::SoundBase> GetJingle();

  // The text tables of the resource archive "xls" into Language; a failure
  // is logged and leaves the tables not yet installed absent.
  static void LoadTextTables();
  // The address of a request without its query (which may carry ids).
  static String WithoutQuery(const String& url);

 private:
  void handleFailure(const std::exception& e);
  // status: what the report adds after the failure's text (SpForm::ReportStatus).
  void askReport(const String& text, std::optional<int32_t> status);
  void endIfEmpty();

  static inline std::shared_ptr<orvel::SoundBase> jingle_;
  static inline int32_t jingleWait_ = 0;
};

}  // namespace game

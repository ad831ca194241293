#pragma once
// The account-link button drawn alone, for pictures of it: a bench that
// draws the demo content's pictures (PackedBench) with the framework pack
// loaded (orvel::Orvellib::LoadAtStart()) calls
//   AccountButtonShot(g_, AccountButtonState::Linked)
// and gets the top-left `width` x kAccountButtonCell pixels of the screen
// (width kAccountButtonCell unless given, wider for a cell whose label
// needs the room) with the button drawn at (kAccountButtonAt, kAccountButtonAt)
// as the title's touch handling sees it: not linked (the stored user object
// id empty), linked, or linked and held (its touch area pressed). The
// stored id is left as the state sets it; the press is let go.

#include <cstdint>

#include "engine/host/Frame.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "game/online/LoginForm.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {

enum class AccountButtonState { Unlinked, Linked, Held };

inline constexpr int32_t kAccountButtonAt = 8;
// The mark is 24 points square; held it grows by a tenth.
inline constexpr int32_t kAccountButtonCell = 40;

inline engine::FrameImage AccountButtonShot(orvel::Graphics& g, AccountButtonState state,
                                            int32_t width = kAccountButtonCell) {
  engine::PreferenceStore::SetString(game::LoginForm::PREF_USROBJID,
                                     state == AccountButtonState::Unlinked ? u"" : u"shot-account");
  game::GameView& view = game::GameView::GetInstance();
  const auto draw = [&g] {
    ClearScreen();
    g.Init();
    game::LoginForm::DrawButton(g, kAccountButtonAt, kAccountButtonAt);
  };
  RecordTouches(g, [&](orvel::Graphics&) { draw(); });
  if (state == AccountButtonState::Held) {
    view.TouchDown(game::LoginForm::TOUCH_ID);
    RecordTouches(g, [&](orvel::Graphics&) { draw(); });
  }
  engine::FrameImage shot = CaptureScreen(width, kAccountButtonCell);
  view.ClearTouchLists();
  return shot;
}

}  // namespace gametest

#pragma once
// The line-up screen over the demo content's line-up, for the tests that
// draw it: the demo's apps made showable (the demo packs no app list, so
// the client's device copy of one names them), and the screen's frames run
// until its explanation shows whole.
//
// A contact sheet draws the screen so, after its bench set the packaged
// assets to the demo content (PackedBench does):
//   WriteDemoLineupAppList();
//   game::MyLineup::GetInstance().Start();   // draws one entry to show
//   auto screen = std::make_shared<game::LineupForm>();
//   forms.Push(screen); forms.ExecuteInitAndFinish();
//   RevealLineup(*screen, g_);               // then draw the form stack

#include <cstdint>
#include <memory>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/online/LineupForm.h"

namespace gametest {

// The demo's line-up apps (tools/democontent/data/lineup.txt).
inline constexpr int32_t kDemoLineupApps[] = {501, 502};

// The client's device copy of an app list naming the demo's line-up apps,
// released on Android in Japanese and English.
inline void WriteDemoLineupAppList() {
  std::string table = "0,1,2,10,11,12";
  for (const int32_t app : kDemoLineupApps) {
    for (const char* language : {"ja", "en"}) {
      const std::string id = std::to_string(app);
      table += "\n" + id + "," + language + ",App " + id + ",com.example.app" + id + ",0,20240101";
    }
  }
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteInt(os, 5);
  orvel::StreamUtil::WriteString(os, orvel::String::FromUtf8(table));
  orvel::ByteArray stored = os->ToByteArray();
  orvel::Encrypter::Encode(stored);
  orvel::Storage::Write(orvel::Storage::MEDIA_DATAFOLDER, false, orvel::OrvelBase::APPLIST_FILE, stored);
}

// The screen's frames, each its update (and the stack's init and finish
// pass) and its drawing on g, until its input is live; false when it is not
// within 100 frames.
inline bool RevealLineup(game::LineupForm& form, orvel::Graphics& g) {
  for (int32_t frame = 0; frame < 100 && !form.IsPush(); ++frame) {
    orvel::Canvas::GetInstance().DecideKeyState();
    form.Update();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    form.Draw(g);
  }
  return form.IsPush();
}

}  // namespace gametest

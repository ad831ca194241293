#include "tests/support/game/SaveStopKit.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/FormManager.h"

namespace gametest {

namespace {

constexpr std::size_t kStepsMax = 200;

void EmptyStack() {
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
}

// The game that the title's continue would load: the record, else its
// mirror, with the form stack emptied first.
void LoadSavedGame() {
  game::AppData& app = game::AppData::GetInstance();
  orvel::SaveWriter::Instance().AwaitIdle();
  EmptyStack();
  try {
    app.LoadGame(0, game::ByteArray());
  } catch (const std::exception&) {
    app.LoadGame(0, orvel::RecordStore::ReadRecord(game::AppData::RS_SYSTEM, game::AppData::RSSYS_SAVE_MIRROR));
  }
}

}  // namespace

SaveStopCount StopSaveAtEachStep(const SaveStopRun& run) {
  using How = testsupport::StoppingIo::How;
  game::AppData& app = game::AppData::GetInstance();
  SaveStopCount count;
  for (std::size_t step = 0;; ++step) {
    if (step >= kStepsMax) {
      ADD_FAILURE() << "the save never got through";
      return count;
    }
    SCOPED_TRACE((run.how == How::Die ? "killed" : "failed") + std::string(" at step ") + std::to_string(step));
    EmptyStack();
    // The starting game goes back on the disk too: a cut that keeps the old
    // record must load the game before the action, not what the attempt
    // before this one saved.
    orvel::SaveWriter::Instance().AwaitIdle();
    for (const int32_t record : {game::AppData::RSSYS_SAVE1, game::AppData::RSSYS_SAVE_MIRROR}) {
      orvel::RecordStore::WriteRecord(game::AppData::RS_SYSTEM, record, run.start);
    }
    app.LoadGame(0, run.start);
    run.prepare();
    if (testing::Test::HasFatalFailure()) return count;
    const auto io = testsupport::StoppingIo::AtStep(step, run.how);
    orvel::FileIo::Install(io);
    try {
      run.act();
      orvel::SaveWriter::Instance().AwaitIdle();
    } catch (const testsupport::Crash&) {
      // The process died in the save.
    } catch (const std::exception&) {
      // The save failed; the game goes on.
    }
    orvel::FileIo::Install(nullptr);
    LoadSavedGame();
    const bool held = run.held();
    if (testing::Test::HasFatalFailure()) return count;
    count.held += held ? 1 : 0;
    count.undone += held ? 0 : 1;
    if (!io->Stopped()) {
      EXPECT_TRUE(held) << "a save that went through holds the effect";
      return count;
    }
    ++count.cut;
  }
}

}  // namespace gametest

// The sub-screens' drawing over a new game on the demo content's master
// data (built once): a screen of any type (-1 to 213) whose cursors, pages,
// scroll value and clocks come from the input, its game objects left unset,
// drawn once on the software screen. Properties: the drawing ends (the
// system's errors are allowed), and every stack of the drawing context and
// its scale end where the drawing found them, the game view's scaled window
// closed.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Exception.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/TestApplication.h"
#include "tools/democontent/GameData.h"

namespace {

namespace fs = std::filesystem;

// Values of a cursor or a counter: the small ones a screen meets and the
// edges of the integer range.
int32_t Extreme(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int32_t>(0, 5)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-2, 40);
    case 1: return 0x7FFFFFFA + in.ConsumeIntegralInRange<int32_t>(0, 5);
    case 2: return INT32_MIN + in.ConsumeIntegralInRange<int32_t>(0, 5);
    case 3: return -1;
    default: return in.ConsumeIntegral<int32_t>();
  }
}

// The application, the folders of a fresh data path, the demo content's
// master data and a new game, once for the run.
struct World {
  testsupport::TestApplication app;
  World() {
    static std::string root =
        std::string(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + "/skybase-fuzz-menu-XXXXXX";
    if (!mkdtemp(root.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    const fs::path base = root;
    fs::create_directories(base / "data");
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8((base / "data").string()));
    engine::DataFolders::SetPersistentDataPath(base / "persistent");
    engine::DataFolders::SetDeviceRoot(base / "device");
    engine::PreferenceStore::SetFolder(base / "prefs");
    engine::PackagedAssets::SetRoot(base / "assets");
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    game::AppData& a = game::AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    a.InitSystemSaveData();
    democontent::InstallGameData(a, SKYBASE_DEMO_DATA_DIR);
    auto leader = std::make_shared<game::Character>(game::AppData::CHARA_LEADER);
    leader->name_ = orvel::String(u"Wing");
    leader->type_ = game::Character::TYPE_PC;
    a.NewGame(0, leader);
    game::GameView::GetInstance().SetSize(240, 280);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

}  // namespace

// The world is made before the first input, outside its time limit:
// building the demo content takes seconds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheWorld();
  FuzzedDataProvider in(data, size);
  const int32_t type = in.ConsumeIntegralInRange<int32_t>(-1, 213);
  // A view the design area fits, or one that opens a scaled window.
  const bool small = in.ConsumeBool();
  game::GameView::GetInstance().SetSize(small ? 200 : 240, small ? 220 : 280);
  std::shared_ptr<game::SubForm> form;
  try {
    form = std::make_shared<game::SubForm>(type);
  } catch (const sys::Exception&) {
    return 0;
  }
  form->select_ = Extreme(in);
  form->page_ = Extreme(in);
  form->scrollValue_ = Extreme(in);
  // The animation clocks the screens' update advances, at any frame a
  // screen can reach.
  form->frame_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  form->frame3_ = in.ConsumeIntegralInRange<int32_t>(-2, 100000);
  // Drawn though it is on no stack.
  form->forceDraw_ = true;
  orvel::Graphics g;
  g.Init();
  g.PushOrigin(2, 3, false);
  const auto found = g.GetStackState();
  const float scale = g.GetScale();
  try {
    form->Draw(g);
  } catch (const sys::Exception&) {
  }
  if (!(g.GetStackState() == found) || g.GetScale() != scale) std::abort();
  if (game::GameView::GetInstance().IsWindowMode()) std::abort();
  return 0;
}

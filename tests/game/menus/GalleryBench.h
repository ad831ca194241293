#pragma once
// The bench of the menu screens' gallery: the menu bench with the demo
// content's picture packs, the pictographs a text's markup names, the
// leader's profile and the stage and creature archives the boot reads,
// and the screen pictured as the game view's repaint draws the form stack.
// The scenes open screens as a player reaches them, with the content's
// records; each family of screens lists its own in a file of its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {

class GalleryBench : public PackedBench<ScreenTable> {
 public:
  // Frames a picture runs, each drawn; the last one is the picture.
  static constexpr int32_t kFrames = 4;

  // A screen of a type as a player reaches it: the scene opens it (and
  // what it opens over) and returns the screen to picture.
  struct SceneRow {
    int32_t type;
    std::function<SubFormPtr(GalleryBench&)> open;
  };

 protected:
  void SetUp() override {
    PackedBench::SetUp();
    if (HasFatalFailure()) return;
    PutPictographs();
    PutLeaderProfile();
    // The stage and creature archives the boot reads, which the album's
    // photograph is made from.
    game::BootForm::LoadStageArchive(App());
    game::BootForm::LoadCreatureArchive(App(), [](int32_t) {});
    // The medal wallet outlives a test: each starts from an empty one, so a
    // band's pictures do not depend on the cases run before it.
    game::MyCoin::GetInstance().NewGame(0);
  }
  void TearDown() override {
    orvel::TextLayout::ClearPictographs();
    PackedBench::TearDown();
  }

  // The screen as the repaint leaves it: the form stack drawn inside the
  // game view's touch registration on a cleared screen.
  engine::FrameImage Shot() {
    return ShotOf([](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
  }
  engine::FrameImage ShotOf(const std::function<void(orvel::Graphics&)>& draw) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.Init();
    RecordTouches(g_, draw);
    const game::GameView& view = game::GameView::GetInstance();
    return CaptureScreen(view.GetWidth(), view.GetHeight());
  }
  // The pictures a text's markup names, from the packs as the boot's last
  // loading step registers them (a caption's "<pic=medal>").
  void PutPictographs() {
    using Res = std::shared_ptr<orvel::ResourceManager>;
    struct Mark {
      const char16_t* key;
      const Res* pack;
      int32_t bank, frame, wait, x, y, margin;
      float sx, sy;  // 0: no transform
    };
    AppData& app = App();
    const Mark marks[] = {
        {u"star", &app.resCom_, 174, -1, 1, 0, 0, 1, 0, 0},
        {u"pt", &app.resCom_, 106, 0, 0, 0, 1, 0, 0, 0},
        {u"medal", &app.resCom_, 145, 1, 0, 0, 0, 0, 0.5f, 0.5f},
        {u"gold", &app.resCom_, 100, 0, 1, 0, 0, 0, 0.85f, 0.85f},
        {u"mark", &app.resCom_, 214, -1, 1, 0, 1, 1, 0.5f, 1},
        {u"excla", &app.resCom_, 215, -1, 1, 0, 0, 0, 0.9f, 0.9f},
        {u"medalman", &app.resGame_, 109, -1, 1, 0, -1, 0, 0, 0},
        {u"stg_mark", &app.resGame_, 100, -1, 1, 0, 0, 0, 1, 1},
    };
    for (const Mark& m : marks) {
      const Res& pack = *m.pack;
      ASSERT_TRUE(pack && m.bank < pack->seb.Length() && pack->seb[m.bank])
          << "no sprite bank " << m.bank << " for the pictograph " << String(m.key).ToUtf8();
      auto pictograph =
          orvel::TextLayout::AddPictograph(m.key, pack->seb[m.bank], m.frame, m.wait, m.x, m.y, m.margin, 100, false);
      if (m.sx != 0 && pictograph) pictograph->Transform = orvel::Matrix::Scale(m.sx, m.sy);
    }
  }
  // The leader's short name, which its creation sets beside its name and
  // the lists show, and its statuses as a few sorties leave them, so that
  // the cards and lists of pilots show their bars filled.
  void PutLeaderProfile() {
    const auto leader = game::RecordAt(App().characters_, AppData::CHARA_LEADER);
    ASSERT_TRUE(leader);
    leader->omit_ = leader->name_;
    constexpr int16_t kStatus[game::Character::STATUS_END] = {14, 12, 16, 11, 13, 9, 42, 37};
    for (int32_t i = 0; i < game::Character::STATUS_END; ++i) leader->status_[i] = kStatus[i];
  }
  // The case's screen: the table's first maker of the type, else a bare one.
  SubFormPtr MakeType(int32_t type) {
    for (const Row& row : Rows()) {
      if (row.type == type && row.make) return row.make(*this);
    }
    return std::make_shared<SubForm>(type);
  }
  // The application renders a screen's offscreen picture again after each
  // update, so that a screen showing one (a stage's mini map) shows what
  // the player sees.
  static void RenderPicture(SubForm& form) {
    if (form.offscreen_ && !form.offscreen_->IsDisposed()) form.offscreen_->Render();
  }
  // The scenes of each family of screens, each in its own file.
  static std::vector<SceneRow> BuildScenes();
  static std::vector<SceneRow> SortieScenes();
  static std::vector<SceneRow> RewardScenes();
  static std::vector<SceneRow> TownScenes();
  static std::vector<SceneRow> Scenes() {
    std::vector<SceneRow> all;
    for (auto family : {&BuildScenes, &SortieScenes, &RewardScenes, &TownScenes}) {
      for (SceneRow& row : family()) all.push_back(std::move(row));
    }
    return all;
  }
  // The type's scene, else the table's first maker of the type, else a
  // bare screen, opened.
  SubFormPtr OpenScene(int32_t type) {
    for (const SceneRow& row : Scenes()) {
      if (row.type == type && row.open) return row.open(*this);
    }
    return Open(MakeType(type));
  }
  // Opens the type's scene (none: the bare base), runs the frames each
  // drawn and returns the last picture; every screen over the base is
  // closed again and what the scene changed put back.
  engine::FrameImage Picture(int32_t type) {
    const SubFormPtr form = type < 0 ? nullptr : OpenScene(type);
    engine::FrameImage shot;
    for (int32_t i = 0; i < kFrames; ++i) {
      Frame();
      if (form) RenderPicture(*form);
      shot = Shot();
    }
    CloseToBase();
    return shot;
  }
  // The picture as a PNG under the build's test output, to look at.
  static std::string WritePreview(int32_t type, const engine::FrameImage& picture) {
    const auto file = TestOutput("gallery-preview") / (std::to_string(type) + ".png");
    engine::WritePng(file.string(), picture.View());
    return file.string();
  }
  // What a scene changed outside its screens, put back once they close.
  void Undo(std::function<void()> undo) { cleanUps_.push_back(std::move(undo)); }
  void CloseToBase() {
    auto& forms = game::FormManager::GetInstance();
    for (int32_t i = 0; i < 16 && !BaseOnTop(); ++i) {
      forms.Pop(Top());
      forms.ExecuteInitAndFinish();
    }
    ASSERT_TRUE(BaseOnTop()) << "the screens over the base did not close";
    Frame();
    // What a case changed for its screen, put back for the cases after it,
    // the last change first.
    for (auto undo = cleanUps_.rbegin(); undo != cleanUps_.rend(); ++undo) (*undo)();
    cleanUps_.clear();
  }
  // What a case changed outside its screens, put back once they close.
  std::vector<std::function<void()>> cleanUps_;
};

}  // namespace gametest

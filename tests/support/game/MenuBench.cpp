#include "tests/support/game/MenuBench.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/GameData.h"

namespace gametest {

namespace {

constexpr int32_t kSoftKeys[] = {orvel::Canvas::KEY_SOFT1, orvel::Canvas::KEY_SOFT2, orvel::Canvas::KEY_SOFT3,
                                 orvel::Canvas::KEY_SOFT4};

// The first visits and the opening's events a game past its opening story
// has run.
constexpr int32_t kToldEvents[] = {100, 346, 552, 553};

// Grows the event table to count, the new entries without scripts.
void PutPlaceholderEvents(game::AppData& app, int32_t count) {
  if (app.eventData_.Length() < count) {
    sys::Array<std::shared_ptr<game::EventData>> grown(count);
    for (int32_t i = 0; i < app.eventData_.Length(); ++i) grown[i] = app.eventData_[i];
    app.eventData_ = grown;
  }
  if (app.eventNum_.Length() < count) {
    game::IntArray grown(count);
    for (int32_t i = 0; i < app.eventNum_.Length(); ++i) grown[i] = app.eventNum_[i];
    app.eventNum_ = grown;
  }
  for (const int32_t id : kToldEvents) app.eventNum_[id] = 1;
}

}  // namespace

void MenuBench::SetUp() {
  GameWorld::SetUp();
  clock_ = std::make_shared<testsupport::HeldClock>(START_MILLIS);
  sys::Clock::Install(clock_);
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  orvel::OrvelBase::SetOfflineMode(true);
  game::AppData& app = App();
  orvel::RecordStore::CreateRecordStore();
  app.InitSystemSaveData();
  democontent::InstallGameData(app, SKYBASE_DEMO_DATA_DIR);
  auto leader = std::make_shared<game::Character>(game::AppData::CHARA_LEADER);
  leader->name_ = orvel::String(u"レン");
  // As the leader's creation makes it: the player's own character.
  leader->type_ = game::Character::TYPE_PC;
  app.NewGame(0, leader);
  app.save_->ints[game::AppData::SAVEI_GAME_SPEED] = 1;
  PutPlaceholderEvents(app, EVENT_COUNT);
  game::Util::Randomize(SEED);
  game::GameView::GetInstance().SetSize(240, 280);
  // As the boot's last loading step does: a text with markup in it (a
  // caption's picture) is laid out rather than drawn as it is spelt.
  autoTextLayout_ = orvel::Graphics::IsAutoTextLayout();
  orvel::Graphics::SetAutoTextLayout(true);
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.SetTargetFps(20);

  base_ = std::make_shared<game::GameForm>();
  app.frmGame_ = base_;
  forms.Push(base_);
  forms.ExecuteInitAndFinish();
  // The entry runs on the base's worker, which has this thread run the
  // base's set-up and then counts the frames it shows the darkening
  // picture; its keys count once its opening pauses are over. A frame runs
  // only where the worker waits for one: before the set-up has run and
  // after the darkening's frames the bench serves the worker without a
  // frame, so the clock and every frame count after the entry are the same
  // however fast the worker is scheduled.
  const auto entered = [&] {
    return base_->ThState() == game::GameForm::THSTATE_NONE && base_->keyInvalidWait_ <= 0 &&
           base_->openWait_ <= 0;
  };
  const auto step = [&] {
    const bool working = base_->ThState() == game::GameForm::THSTATE_RUN;
    if (working && (!base_->init_ || base_->InitFrame() >= game::GameForm::INIT_DARK_FRAMES)) {
      app_.ExecuteUIMethods();
      return;
    }
    Frame();
  };
  ASSERT_TRUE(testsupport::SpinUntil(entered, step))
      << "the base screen's entry never ended: worker state " << base_->ThState() << ", key wait "
      << base_->keyInvalidWait_ << ", opening wait " << base_->openWait_;
  ASSERT_EQ(base_->state_, game::GameForm::STATE_PUB);
  ASSERT_TRUE(BaseOnTop()) << "a screen opened over the base at its entry";
}

void MenuBench::TearDown() {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  for (const int32_t key : kSoftKeys) canvas.KeyUp(key);
  canvas.DecideKeyState();
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
  if (base_) {
    base_->Finish();
    App().frmGame_.reset();
    base_.reset();
  }
  game::FormManager::ResetForTest();
  orvel::OrvelBase::SetOfflineMode(false);
  orvel::Graphics::SetAutoTextLayout(autoTextLayout_);
  // The game state goes before the clock: its destructor reads it.
  game::AppData::ResetForTest();
  sys::Clock::Install(nullptr);
  GameWorld::TearDown();
}

std::shared_ptr<game::SubForm> MenuBench::Open(std::shared_ptr<game::SubForm> form) {
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.Push(form);
  forms.ExecuteInitAndFinish();
  orvel::Canvas::GetInstance().UpdateSoftLabel();
  return form;
}

void MenuBench::Frame() {
  clock_->Advance(FRAME_MILLIS);
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.DecideKeyState();
  game::FormManager& forms = game::FormManager::GetInstance();
  if (const auto top = forms.GetTopForm()) top->Update();
  forms.ExecuteInitAndFinish();
  canvas.UpdateSoftLabel();
  app_.ExecuteUIMethods();
}

void MenuBench::Press(int32_t key) {
  orvel::Canvas::GetInstance().KeyClick(key);
  Frame();
}

void MenuBench::KeyDrawn(int32_t key) {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  auto& forms = game::FormManager::GetInstance();
  if (key != 0) canvas.KeyClick(key);
  canvas.DecideKeyState();
  if (const auto top = forms.GetTopForm()) top->Update();
  canvas.DecideKeyState();
  forms.ExecuteInitAndFinish();
  orvel::Graphics g;
  if (const auto top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm())) top->Draw(g);
}

void MenuBench::ClearSaveAndLoad() {
  auto& forms = game::FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
  game::AppData& app = game::AppData::GetInstance();
  app.SaveGame(false, true);
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto saved = orvel::RecordStore::ReadRecord(game::AppData::RS_SYSTEM, game::AppData::RSSYS_SAVE1);
  ASSERT_FALSE(saved.IsNull());
  app.LoadGame(0, saved);
}

bool MenuBench::PressLabel(const std::string& text) {
  for (int32_t i = 0; i < 4; ++i) {
    if (Label(i) == text) {
      Press(kSoftKeys[i]);
      return true;
    }
  }
  return false;
}

void MenuBench::Touch(int32_t kind, int32_t value) {
  game::GameView::Set(Top().get(), kind, value, nullptr);
}

std::string MenuBench::Label(int32_t key) {
  const auto label = orvel::Canvas::GetInstance().GetSoftLabel(key);
  return label.IsNull() ? std::string("<none>") : label.ToUtf8();
}

bool MenuBench::BaseOnTop() const { return base_ && Top().get() == static_cast<orvel::FormBase*>(base_.get()); }

orvel::FormPtr MenuBench::Top() { return game::FormManager::GetInstance().GetTopForm(); }

bool MenuBench::OnStack(const orvel::FormPtr& form) {
  return game::FormManager::GetInstance().GetFormIndex(form) >= 0;
}

bool MenuBench::IsPurse(const game::ItemData& data) {
  const int32_t category = data.category_;
  return category == game::ItemData::CATEGORY_GOLD || category == game::ItemData::CATEGORY_DATA ||
         category == game::ItemData::CATEGORY_MEDAL;
}

std::vector<std::shared_ptr<game::ItemData>> MenuBench::CountedItems() {
  std::vector<std::shared_ptr<game::ItemData>> items;
  for (const auto& data : App().itemData_) {
    if (data && !IsPurse(*data)) items.push_back(data);
  }
  return items;
}

std::vector<size_t> MenuBench::KeptStacks(size_t n) {
  std::vector<size_t> stacks;
  std::vector<int32_t> ids;
  const auto& stock = App().items_;
  for (size_t i = 0; i < stock.size() && stacks.size() < n; ++i) {
    const auto& stack = stock[i];
    if (!stack || !stack->GetData() || IsPurse(*stack->GetData()) || !stack->GetData()->IsUnique()) continue;
    if (std::find(ids.begin(), ids.end(), stack->itemId_) != ids.end()) continue;
    ids.push_back(stack->itemId_);
    stacks.push_back(i);
  }
  EXPECT_EQ(stacks.size(), n) << "too few counted items in the content";
  stacks.resize(n);
  return stacks;
}

int32_t MenuBench::StockIndex(int32_t id) {
  const auto& stock = App().items_;
  for (size_t i = 0; i < stock.size(); ++i) {
    if (stock[i] && stock[i]->itemId_ == id) return static_cast<int32_t>(i);
  }
  ADD_FAILURE() << "no stock of item " << id;
  return -1;
}

}  // namespace gametest

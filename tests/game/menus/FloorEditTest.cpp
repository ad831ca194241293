// Hangar floor editing: the editor's grid and its expansion cell, builds at
// once and with time (what they take, when the room changes, and that a
// save taken at any frame of their animation holds the room paid once),
// the tear-down question and the tear-down, the expansion by money and by
// ticket, the sort, the picture cache over a scroll, the facility choice,
// the build's confirmation and the finish pop-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::FloorData;
using game::Hangar;
using game::HangarFloor;
using game::SubForm;
using orvel::Canvas;
using SubFormPtr = std::shared_ptr<SubForm>;

constexpr int32_t WORKSHOP = HangarFloor::MODEL_WORKSHOP;
constexpr int32_t LAB = HangarFloor::MODEL_LABORATORY;
constexpr int32_t CELLS = SubForm::FloorEdit::CELLS;

// The state a build changes: money, medals, the builds counted, the room's
// model and state, the facility's floors and stock.
struct BuildState {
  int64_t money;
  int32_t medals;
  int32_t builds;
  int32_t model;
  int32_t state;
  int32_t floors;
  int32_t have;
  bool operator==(const BuildState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BuildState& s) {
  return os << "{money " << s.money << ", medals " << s.medals << ", builds " << s.builds << ", model " << s.model
            << ", state " << s.state << ", floors " << s.floors << ", have " << s.have << "}";
}

std::vector<int32_t> Ints(const game::IntArray& a) { return std::vector<int32_t>(a.begin(), a.end()); }

class FloorEdit : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    Money() = 1'000'000;
    App().AddMedal(50, game::CoinLogType::GAME, game::IntArray(0));
  }

  int64_t& Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  Hangar& H() { return *App().hangar_; }
  std::shared_ptr<FloorData> Model(int32_t id) { return App().floorData_[id]; }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }

  // A ticket record and its stack (the content has none).
  void PutTickets(int64_t stock) {
    AppData& app = App();
    auto data = std::make_shared<game::ItemData>();
    data->id_ = game::ItemData::ID_EXPAND_TICKET;
    data->name_ = orvel::String(u"増築券");
    app.itemData_[data->id_] = data;
    auto stack = std::make_shared<game::Item>(data);
    stack->quality_ = 0;
    stack->stock_ = stock;
    stack->id_ = static_cast<int32_t>(app.items_.size());
    app.itemIndexTable_[data->id_] = game::IntArray({stack->id_});
    app.items_.push_back(stack);
  }
  // The hangar's last row made full, with an empty room.
  void FillLastRow() {
    auto& floors = H().floors_;
    auto& last = floors[floors.Length() - 1];
    for (int32_t c = 0; c < CELLS; ++c) {
      if (!last[c]) H().ExpandFloor();
    }
  }
  int32_t Rows() { return App().hangar_->floors_.Length(); }

  SubFormPtr OpenEditor() {
    auto editor = Open(SubForm::TYPE_FLOOR_EDIT);
    Frame();
    EXPECT_EQ(Top(), editor) << "the editor is on top";
    return editor;
  }
  // Moves the cursor with the keys onto (row, cell).
  void MoveTo(SubForm& editor, int32_t row, int32_t cell) {
    for (int32_t i = 0; i < 40 && editor.select_ != row; ++i) {
      Press(Canvas::KEY_DOWN);
      Frame();
    }
    for (int32_t i = 0; i < 2 && editor.select2_ != cell; ++i) {
      Press(Canvas::KEY_RIGHT);
      Frame();
    }
    ASSERT_EQ(editor.select_, row);
    ASSERT_EQ(editor.select2_, cell);
  }
  static int32_t CellIndex(int32_t row, int32_t cell) { return row * CELLS + cell; }
  // Frames until form is on top again (at most n).
  void UntilTop(const SubFormPtr& form, int32_t n = 20) {
    for (int32_t i = 0; i < n && Top() != form; ++i) Frame();
    ASSERT_EQ(Top(), form);
  }
  // From the editor on an empty room: the facility of page, the medals
  // counted up one by one and "はい"; returns with the editor on top, not
  // yet updated with the answer.
  void ChooseBuild(const SubFormPtr& editor, int32_t page, int32_t medals) {
    Press(Canvas::KEY_SELECT);
    const auto select = TopScreen();
    ASSERT_TRUE(select && select->type_ == SubForm::TYPE_CREATE_FLOOR_SELECT);
    Frame();
    for (int32_t i = 0; i < page; ++i) {
      Press(Canvas::KEY_RIGHT);
      Frame();
    }
    Press(Canvas::KEY_SELECT);
    const auto confirm = TopScreen();
    ASSERT_TRUE(confirm && confirm->type_ == SubForm::TYPE_BUILD_CONFIRM);
    Frame();
    for (int32_t i = 0; i < medals; ++i) {
      Press(Canvas::KEY_RIGHT);
      Frame();
    }
    ASSERT_EQ(confirm->value3_, medals);
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG_MEDAL);
    Frame();
    Press(Canvas::KEY_SELECT);
    for (int32_t i = 0; i < 5 && Top() != editor; ++i) Frame();
    ASSERT_EQ(Top(), editor);
    ASSERT_TRUE(editor->dialog_) << "the choice waits for the editor's update";
  }
  // The medals that make the next floor of the model at once.
  int32_t MedalsCovering(int32_t model) {
    const auto data = Model(model);
    int32_t m = 0;
    while (data->GetBuildTimeLength(m) > 0) ++m;
    return m;
  }
  BuildState Snapshot(int32_t row, int32_t cell, int32_t facility) {
    const auto& floor = H().floors_[row][cell];
    return {Money(),
            App().GetMedal(),
            Int(AppData::SAVEI_BUILD_COUNT),
            floor ? floor->modelId_ : -99,
            floor ? floor->state_ : -99,
            H().GetFloorNum(facility, false),
            Model(facility)->haveNum_};
  }
  // Saves the game and loads it back.
  void SaveAndLoad() {
    App().OnSaveGame();
    orvel::SaveWriter::Instance().AwaitIdle();
    App().LoadGame(0, game::ByteArray());
  }
};

// --- the grid ---

TEST_F(FloorEdit, TheGridHoldsTheHangarsFloorsAndTheExpansionCellWhereOneCanBeBought) {
  const struct {
    const char* what;
    bool flag;
    int32_t expanded;
    int64_t tickets;
    bool fullLastRow;
    int32_t cellRow;  // -1: no expansion cell; the row counted from the hangar's last
    int32_t cell;
  } cases[] = {
      {"the flag gives the free right cell of the last row", true, 0, 0, false, 0, 1},
      {"a full last row gets one more row, the cell at its left", true, 0, 0, true, 1, 0},
      {"without the flag nothing is for sale", false, 0, 0, false, -1, 0},
      {"twelve expansions and no ticket: none", true, 12, 0, false, -1, 0},
      {"twelve expansions with a ticket: the cell again", true, 12, 1, true, 1, 0},
      {"a ticket alone opens it", false, 0, 2, false, 0, 1},
  };
  PutTickets(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().hangar_ = std::make_shared<Hangar>();
    H().NewGame();
    if (c.flag) {
      App().On(AppData::FLAG_BASE_EXPAND);
    } else {
      App().Off(AppData::FLAG_BASE_EXPAND);
    }
    H().expandFloorNum_ = c.expanded;
    App().GetItem(game::ItemData::ID_EXPAND_TICKET, 0)->stock_ = c.tickets;
    if (c.fullLastRow) FillLastRow();
    const auto table = SubForm::GetFloorEditTable();
    const int32_t rows = Rows();
    const int32_t extra = c.cellRow == 1 ? 1 : 0;
    ASSERT_EQ(static_cast<int32_t>(table.size()), (rows + extra) * CELLS);
    int32_t cells = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i) {
      const auto& floor = table[static_cast<size_t>(i)];
      const bool isCell = floor && floor->modelId_ == -1;
      if (isCell) {
        ++cells;
        EXPECT_EQ(i, CellIndex(rows - 1 + c.cellRow, c.cell));
        EXPECT_EQ(floor->xi_, c.cell);
        EXPECT_EQ(floor->yi_, rows - 1 + c.cellRow);
        EXPECT_EQ(H().GetFloorNum(-1, false), 0) << "the expansion cell is not in the hangar";
      } else if (i < rows * CELLS) {
        EXPECT_EQ(floor, H().floors_[i / CELLS][i % CELLS]) << "cell " << i << " is the hangar's own floor";
      }
    }
    EXPECT_EQ(cells, c.cellRow == -1 ? 0 : 1);
  }
}

// --- building ---

TEST_F(FloorEdit, ABuildPaysAndBuildsInTheUpdateThatTakesTheChoiceAndItsAnimationRunsItsFrames) {
  const struct {
    const char* what;
    bool atOnce;
    int32_t frames;
    int32_t state;
  } cases[] = {
      {"medals covering the time: 65 frames, usable at once", true, 65, HangarFloor::STATE_BUILT},
      {"time left: 28 frames, under construction", false, 28, HangarFloor::STATE_BUILD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const auto editor = OpenEditor();
    MoveTo(*editor, 3, 0);
    const auto room = H().floors_[3][0];
    ASSERT_EQ(room->modelId_, HangarFloor::MODEL_EMPTY);
    const int32_t medals = c.atOnce ? MedalsCovering(WORKSHOP) : 0;
    const int64_t cost = Model(WORKSHOP)->GetBuildCost();
    const BuildState before = Snapshot(3, 0, WORKSHOP);
    ASSERT_NO_FATAL_FAILURE(ChooseBuild(editor, 0, medals));
    EXPECT_EQ(Snapshot(3, 0, WORKSHOP), before) << "nothing taken before the editor reads the choice";
    Frame();
    EXPECT_EQ(editor->mode_, c.atOnce ? 1 : 4);
    const BuildState after = Snapshot(3, 0, WORKSHOP);
    EXPECT_EQ(after.money, before.money - cost);
    EXPECT_EQ(after.medals, before.medals - medals);
    EXPECT_EQ(after.builds, before.builds + 1);
    EXPECT_EQ(after.model, WORKSHOP);
    EXPECT_EQ(after.state, c.state);
    EXPECT_EQ(after.floors, before.floors + 1);
    EXPECT_EQ(H().floors_[3][0], room) << "the room itself is built";
    // The animation shows the room as it was until the change.
    const auto shown = editor->floorTable_[static_cast<size_t>(CellIndex(3, 0))];
    EXPECT_NE(shown, room);
    EXPECT_EQ(shown->modelId_, HangarFloor::MODEL_EMPTY);
    int32_t ran = 1;
    for (; ran < 200 && editor->mode_ != 0; ++ran) Frame();
    EXPECT_EQ(ran, c.frames);
    EXPECT_EQ(editor->floorTable_[static_cast<size_t>(CellIndex(3, 0))], room) << "the grid shows the built room";
    EXPECT_EQ(Snapshot(3, 0, WORKSHOP), after) << "the animation pays and builds nothing more";
  }
}

// At each frame k of the animation (0: before the editor reads the choice)
// the screens are taken away and the game saved and loaded: the room is
// built and paid for once, or not at all. Every k starts from the same
// loaded save with the editor opened anew.
TEST_F(FloorEdit, ASaveAtAnyFrameOfABuildHoldsTheRoomPaidOnce) {
  App().AddMedal(200, game::CoinLogType::GAME, game::IntArray(0));
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  App().OnSaveGame();
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto start = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(start.IsNull());
  const struct {
    const char* what;
    bool atOnce;
    int32_t frames;
  } cases[] = {{"at once", true, 65}, {"with time", false, 28}};
  for (const auto& c : cases) {
    for (int32_t k = 0; k <= c.frames; ++k) {
      SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(k));
      App().LoadGame(0, start);
      const auto editor = OpenEditor();
      ASSERT_NO_FATAL_FAILURE(MoveTo(*editor, 3, 1));
      const int32_t medals = c.atOnce ? MedalsCovering(LAB) : 0;
      const BuildState before = Snapshot(3, 1, LAB);
      ASSERT_NO_FATAL_FAILURE(ChooseBuild(editor, 1, medals));
      BuildState finished = before;
      finished.money -= Model(LAB)->GetBuildCost();
      finished.medals -= medals;
      finished.builds += 1;
      finished.model = LAB;
      finished.state = c.atOnce ? HangarFloor::STATE_BUILT : HangarFloor::STATE_BUILD;
      finished.floors += 1;
      finished.have = std::max(before.have - 1, 0);
      Frames(k);
      EXPECT_EQ(editor->mode_ != 0, k > 0 && k < c.frames) << "the animation runs until its last frame";
      Forms().RemoveAllForms();
      Forms().ExecuteInitAndFinish();
      const BuildState seen = Snapshot(3, 1, LAB);
      ASSERT_EQ(seen, k == 0 ? before : finished);
      SaveAndLoad();
      BuildState loaded = Snapshot(3, 1, LAB);
      // The medal wallet is kept apart from the game save.
      loaded.medals = seen.medals;
      ASSERT_EQ(loaded, seen);
    }
  }
}

// The same for an expansion bought with money: the room stands and is paid
// for once from the update that reads the answer on.
TEST_F(FloorEdit, ASaveAtAnyFrameOfAnExpansionHoldsTheRoomPaidOnce) {
  App().On(AppData::FLAG_BASE_EXPAND);
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  App().OnSaveGame();
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto start = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(start.IsNull());
  // {money, rooms, paid expansions, the model at the expansion cell}.
  const auto state = [this] {
    const auto& cell = H().floors_[4][1];
    return std::vector<int64_t>{Money(), H().GetFloorNum(), H().expandFloorNum_, cell ? cell->modelId_ : -99};
  };
  // Opens the editor on the loaded save and buys the room: the editor is
  // on top, not yet updated with the answer.
  const auto buy = [&] {
    App().LoadGame(0, start);
    const auto editor = OpenEditor();
    MoveTo(*editor, 4, 1);
    Press(Canvas::KEY_SELECT);
    Frame();
    Press(Canvas::KEY_SELECT);
    UntilTop(editor);
    return editor;
  };
  int32_t frames = 0;
  {
    const auto editor = buy();
    for (Frame(), frames = 1; editor->mode_ == 3 && frames < 400; ++frames) Frame();
  }
  for (int32_t k = 0; k <= frames; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const auto editor = buy();
    const auto before = state();
    const int64_t cost = H().GetExpandCost();
    Frames(k);
    EXPECT_EQ(editor->mode_ == 3, k > 0 && k < frames);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    const auto seen = state();
    const auto finished = std::vector<int64_t>{before[0] - cost, before[1] + 1, before[2] + 1, 0};
    ASSERT_EQ(seen, k == 0 ? before : finished);
    SaveAndLoad();
    ASSERT_EQ(state(), seen);
  }
  EXPECT_GT(frames, 50) << "the drop, the settling and the rest";
}

TEST_F(FloorEdit, AUniqueFacilityWithoutStockAndTooLittleMoneyAreRefused) {
  const struct {
    const char* what;
    int32_t page;  // of the facilities 2, 3, 5, 6, 7
    int32_t have;
    int64_t money;
    const char* text;
  } cases[] = {
      {"the laboratory built already", 1, 0, 1'000'000, "在庫がありません\n既存の部屋を撤去してください"},
      {"a workshop above the money", 0, -1, 10, "お金が足りません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto select = std::make_shared<SubForm>(SubForm::TYPE_CREATE_FLOOR_SELECT);
    select->floor_ = H().floors_[3][0];
    Open(select);
    ASSERT_EQ(Ints(select->list1_), (std::vector<int32_t>{2, 3, 5, 6, 7}));
    select->page_ = c.page;
    Model(select->list1_[c.page])->haveNum_ = c.have;
    Money() = c.money;
    Press(Canvas::KEY_SELECT);
    const auto notice = TopScreen();
    ASSERT_NE(notice, select);
    EXPECT_EQ(notice->GetText().ToUtf8(), c.text);
    Frame();
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(Top(), select);
    ASSERT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(select));
  }
}

TEST_F(FloorEdit, TheFacilityChoicePagesAroundAndTheConfirmationCountsMedalsFromNone) {
  auto select = std::make_shared<SubForm>(SubForm::TYPE_CREATE_FLOOR_SELECT);
  select->floor_ = H().floors_[3][0];
  Open(select);
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(select->page_, 4) << "left from the first wraps to the last";
  Frame();
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(select->page_, 0);
  Frame();
  Press(Canvas::KEY_SELECT);
  const auto confirm = TopScreen();
  ASSERT_EQ(confirm->type_, SubForm::TYPE_BUILD_CONFIRM);
  EXPECT_EQ(confirm->floorData_, Model(2));
  EXPECT_EQ(confirm->floor_, select->floor_);
  Frame();
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(confirm->value3_, 0) << "no count below none";
  Frame();
  // Back leaves both without a choice.
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(confirm->result_, -1);
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(select));
  EXPECT_EQ(select->result_, -1);
}

// --- tearing down ---

TEST_F(FloorEdit, TheTearDownQuestionRefusesTheLastBayAndABayHoldingAnAircraft) {
  const auto bays = H().GetFloors(HangarFloor::MODEL_PARKING, false);
  ASSERT_GE(bays.size(), 2u);
  const struct {
    const char* what;
    int32_t keepBays;  // bays left as bays, the others made workshops
    bool parked;
    int32_t task;
    const char* text;
  } cases[] = {
      {"the last bay", 1, false, game::LaboTask::TYPE_NONE, "最後の格納庫は撤去出来ません"},
      {"a bay with an aircraft", 2, true, game::LaboTask::TYPE_NONE, "飛行機がある格納庫は\n撤去出来ません"},
      {"an empty bay", 2, false, game::LaboTask::TYPE_NONE, "部屋を撤去します"},
      {"a workshop at work", 2, false, game::LaboTask::TYPE_PARTS_REINFORCE, "作業を中止して、\n部屋を撤去します"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const auto all = H().GetFloors(HangarFloor::MODEL_PARKING, false);
    for (size_t i = static_cast<size_t>(c.keepBays); i < all.size(); ++i) all[i]->Init(WORKSHOP);
    const auto bay = all[0];
    bay->planes_[0] = nullptr;
    if (c.parked) bay->planes_[0] = std::make_shared<game::Airplane>(App().airplaneData_[5]);
    // A task runs on a workshop made of a bay.
    const auto asked = c.task == game::LaboTask::TYPE_NONE ? bay : all[static_cast<size_t>(c.keepBays)];
    if (c.task != game::LaboTask::TYPE_NONE) asked->laboTask_.Init(c.task, game::DataPack());
    auto question = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_BUILD);
    question->floor_ = asked;
    Open(question);
    Press(Canvas::KEY_SELECT);
    const auto answer = TopScreen();
    EXPECT_EQ(answer->GetText().ToUtf8(), c.text);
    if (question->dialog_ != answer) continue;
    // "いいえ" forgets the question and the screen stays.
    answer->Pop(1);
    Forms().ExecuteInitAndFinish();
    Frame();
    EXPECT_FALSE(question->dialog_);
    EXPECT_TRUE(OnStack(question));
  }
}

TEST_F(FloorEdit, TearingDownAskedAndAnsweredCancelsTheTaskAndEmptiesTheRoomAtItsFrame) {
  App().On(AppData::FLAG_BASE_EXPAND);
  const auto lab = H().BuildFloor(LAB, H().floors_[3][0], true, 0);
  Model(LAB)->haveNum_ = 0;
  lab->laboTask_.Init(game::LaboTask::TYPE_ANALYZE, game::DataPack());
  lab->laboTask_.AddWorkTask(-1, -1, 3'600'000);
  lab->laboTask_.start_ = true;
  const auto editor = OpenEditor();
  MoveTo(*editor, 3, 0);
  Press(Canvas::KEY_SELECT);
  const auto question = TopScreen();
  ASSERT_EQ(question->type_, SubForm::TYPE_FLOOR_BUILD);
  Frame();
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "部屋を撤去しますか？\n<co=255,0,0>※ｱｲﾃﾑは消失します</co>");
  Frame();
  Press(Canvas::KEY_SELECT);  // "はい"
  UntilTop(editor);
  EXPECT_EQ(question->result_, 0);
  Frame();
  EXPECT_EQ(editor->mode_, 2);
  EXPECT_EQ(lab->laboTask_.type_, game::LaboTask::TYPE_NONE) << "the task is cancelled first";
  EXPECT_EQ(lab->modelId_, LAB);
  int32_t ran = 1;
  for (; ran < 100 && editor->mode_ == 2; ++ran) {
    Frame();
    EXPECT_EQ(lab->modelId_, ran + 1 >= 24 ? HangarFloor::MODEL_EMPTY : LAB) << "frame " << ran + 1;
  }
  EXPECT_EQ(ran, 45);
  EXPECT_EQ(Model(LAB)->haveNum_, 1) << "the laboratory may be built again";
}

// --- expanding ---

TEST_F(FloorEdit, AnExpansionIsPaidByTicketBeforeMoneyAndAddsTheRoomOnce) {
  const struct {
    const char* what;
    int64_t tickets;
    int64_t money;
    const char* text;
    bool expands;
  } cases[] = {
      {"by money", 0, 1'000'000, "5,000G支払い、\n部屋を増やします", true},
      {"by ticket", 2, 1'000'000, "増築券を使い、\n部屋を増やします", true},
      {"too little money", 0, 100, "お金が足りません", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    App().On(AppData::FLAG_BASE_EXPAND);
    if (c.tickets > 0) PutTickets(c.tickets);
    Money() = c.money;
    const int32_t rooms = H().GetFloorNum();
    const auto editor = OpenEditor();
    MoveTo(*editor, 4, 1);
    Press(Canvas::KEY_SELECT);
    const auto question = TopScreen();
    ASSERT_NE(question, editor);
    const std::string text = question->GetText().ToUtf8();
    if (c.text == std::string("5,000G支払い、\n部屋を増やします")) {
      EXPECT_NE(text.find("支払い、\n部屋を増やします"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, c.text);
    }
    Frame();
    Press(Canvas::KEY_SELECT);
    UntilTop(editor);
    Frame();
    if (!c.expands) {
      EXPECT_EQ(editor->mode_, 0);
      EXPECT_EQ(H().GetFloorNum(), rooms);
      continue;
    }
    EXPECT_EQ(editor->mode_, 3);
    EXPECT_EQ(H().GetFloorNum(), rooms + 1) << "the room stands from the payment on";
    EXPECT_EQ(H().expandFloorNum_, 1);
    EXPECT_EQ(App().GetStockItem(game::ItemData::ID_EXPAND_TICKET), c.tickets > 0 ? c.tickets - 1 : 0);
    EXPECT_EQ(Money(), c.money - (c.tickets > 0 ? 0 : 5000));
    int32_t ran = 1;
    for (; ran < 400 && editor->mode_ == 3; ++ran) Frame();
    EXPECT_LT(ran, 400);
    EXPECT_EQ(H().GetFloorNum(), rooms + 1) << "the animation adds no second room";
    EXPECT_EQ(H().floors_[4][1]->modelId_, HangarFloor::MODEL_EMPTY);
  }
}

TEST_F(FloorEdit, TheExpansionAnimationDropsEasesAndRests) {
  App().On(AppData::FLAG_BASE_EXPAND);
  const auto editor = OpenEditor();
  MoveTo(*editor, 4, 1);
  Press(Canvas::KEY_SELECT);
  Frame();
  Press(Canvas::KEY_SELECT);
  UntilTop(editor);
  Frame();
  ASSERT_EQ(editor->mode_, 3);
  EXPECT_EQ(editor->expandAnim_[1], 1) << "the first frame runs with the answer";
  EXPECT_EQ(editor->expandAnim_[2], -60 + orvel::Graph::Easing(10, 0, 20, 1, -80));
  std::vector<int32_t> phases;
  int32_t lastOffset = 0;
  for (int32_t i = 0; i < 400 && editor->mode_ == 3; ++i) {
    const auto before = editor->expandAnim_;
    Frame();
    if (phases.empty() || phases.back() != editor->expandAnim_[0]) phases.push_back(editor->expandAnim_[0]);
    if (before[0] == 1 && editor->expandAnim_[0] == 1) {
      EXPECT_EQ(editor->expandAnim_[2], before[2] - 1) << "the offset falls by one a frame";
    }
    if (before[0] == 0 && editor->expandAnim_[0] == 1) lastOffset = editor->expandAnim_[2];
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(editor->mode_, 0);
  EXPECT_GT(lastOffset, 0) << "the drop overshoots above 0 before it settles";
}

// --- sorting and the picture cache ---

TEST_F(FloorEdit, SortingOrdersByPriorityAndAnOddCountLeavesTheLastRightCellEmpty) {
  // Nine floors: the new game's, a workshop among the empty rooms.
  H().BuildFloor(WORKSHOP, H().floors_[4][0], true, 0);
  const auto editor = OpenEditor();
  ASSERT_TRUE(PressLabel("ｿｰﾄ"));
  const auto& floors = H().floors_;
  ASSERT_EQ(floors.Length(), 5);
  std::vector<int32_t> models;
  for (const auto& row : floors) {
    for (int32_t c = 0; c < CELLS; ++c) models.push_back(row[c] ? row[c]->modelId_ : -99);
  }
  // Priority first (workshop 3, bays 1, the rest 0), then the lower model,
  // then the lower number.
  EXPECT_EQ(models, (std::vector<int32_t>{WORKSHOP, 1, 1, 1, 1, 1, 0, 0, 4, -99}));
  for (int32_t r = 0; r < floors.Length(); ++r) {
    for (int32_t c = 0; c < CELLS; ++c) {
      const auto& f = floors[r][c];
      if (!f) continue;
      EXPECT_EQ(f->xi_, c);
      EXPECT_EQ(f->yi_, r);
      EXPECT_EQ(f->x_, Hangar::GetFloorPosition(c, r)[0]);
      EXPECT_EQ(f->h_, Hangar::GetFloorPosition(c, r)[1] + 72);
    }
  }
  // Bays sort by number: the lowest number first among equals.
  const auto bays = H().GetFloors(HangarFloor::MODEL_PARKING, false);
  ASSERT_EQ(bays.size(), 5u);
  EXPECT_LT(bays.front()->yi_ * CELLS + bays.front()->xi_, bays.back()->yi_ * CELLS + bays.back()->xi_);
}

TEST_F(FloorEdit, AScrollByOneRowKeepsThreeRowsOfPicturesAndRendersOnlyTheNewRow) {
  const auto editor = OpenEditor();
  auto& cache = editor->floorEditImage_;
  ASSERT_EQ(cache.size(), 8u);
  for (const auto& picture : cache) {
    ASSERT_TRUE(picture) << "every shown cell of the first four rows has its picture";
    EXPECT_EQ(picture->GetWidth(), 188);
    EXPECT_EQ(picture->GetHeight(), 54);
  }
  const auto before = cache;
  MoveTo(*editor, 4, 0);
  ASSERT_EQ(editor->scrollValue_, 1);
  EXPECT_EQ(editor->floorEditScroll_, 1);
  for (int32_t slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(cache[static_cast<size_t>(slot)], before[static_cast<size_t>(slot + 2)]) << "slot " << slot << " moved";
  }
  EXPECT_TRUE(before[0]->IsDisposed() && before[1]->IsDisposed()) << "the row scrolled out is disposed";
  EXPECT_TRUE(cache[6]) << "the new row's room is rendered";
  EXPECT_FALSE(cache[7]) << "an empty cell has no picture";
  for (int32_t slot = 0; slot < 6; ++slot) EXPECT_FALSE(cache[static_cast<size_t>(slot)]->IsDisposed());
}

TEST_F(FloorEdit, BackRunsTheLeavingEventAndClosesAndKeysWaitForTheAnimations) {
  const auto editor = OpenEditor();
  editor->mode_ = 2;
  editor->floor_ = H().floors_[3][0];
  Press(Canvas::KEY_DOWN);
  EXPECT_EQ(editor->select_, 0) << "no key is read while an animation runs";
  editor->mode_ = 0;
  editor->frame_ = 0;
  Frame();
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(editor));
  EXPECT_EQ(editor->result_, -1);
  EXPECT_EQ(App().eventNum_[345], 1);
}

// --- the finish pop-up ---

TEST_F(FloorEdit, TheFinishPopUpShowsEachFloorForOnePressAfterItsOpeningFrames) {
  auto finish = std::make_shared<SubForm>(SubForm::TYPE_BUILD_FINISH);
  finish->ary1_ = {std::make_shared<game::DataPack>(H().floors_[0][0]),
                   std::make_shared<game::DataPack>(H().floors_[0][1])};
  Open(finish);
  EXPECT_EQ(finish->jingle_, 4);
  orvel::Graphics g;
  for (int32_t i = 0; i < 16; ++i) {
    Press(Canvas::KEY_SELECT);
    finish->Draw(g);
  }
  EXPECT_EQ(finish->ary1_.size(), 2u) << "no press counts in the opening frames";
  Frame();
  finish->Draw(g);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(finish->ary1_.size(), 1u);
  Frame();
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
}

}  // namespace
}  // namespace gametest

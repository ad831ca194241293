// The drawing of a hangar floor's information (102) and removal (103)
// windows, the view of the floor with its worker, the bar of what it holds
// or works on, the laboratory's menu and the commands that fit the floor;
// and the facility choice (104), one floor type a page with its build time
// and cost.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/type/Rect.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws two dialogs from the state the form holds, each from top to bottom. drawInfo takes the
// form's floor_ and type_: it draws the window, lets DrawFloorView paint the floor, uses the
// origin that call returns to stand the worker in the same picture, and then places the bar, the
// explanation and the command below it. The building state, the model, the running task and the
// info flag pick the variant at each stage. drawFacilitySelect shows the floor type that page_
// picks in list1_. Menu cells and commands register their touch areas while they are drawn, so
// moving a drawing also moves what can be touched.
float FiF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kFiLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kFiCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kFiRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kFiLeftMiddle = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE;

// The floor type with the taller view and no information bar, whose
// picture animates.
constexpr int32_t kFiTallModel = 5;
// The laboratory's and the builder's residents.
constexpr int32_t kFiLaboResident = 7;
// Serves both as the resident to draw and as the index into characters_ for the name in the empty
// floor's footer.
constexpr int32_t kFiBuilder = 15;
constexpr int32_t RESHANGAR_FLOOR_BG = 37;
// Opaque red does not fit a positive int32_t; the cast keeps the bit pattern, which reads as
// -65536.
constexpr int32_t kFiRed = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t kFiNumFont = 35;

void Heading(Graphics& g) { g.SetColor(60, 100, 200); }
void Body(Graphics& g) { g.SetColor(30, 30, 30); }

// The outline of the bar and its divider after the heading's cell.
void DrawBarFrame(Graphics& g, int32_t L, int32_t vx, int32_t vw, int32_t bottom) {
  g.SetColor(AppData::COLOR_LINE);
  g.DrawRect2(FiF(vx), FiF(bottom + 10), FiF(vw), 20);
  // The bar starts at L + 10, so the heading's cell runs from there to this line at L + 56; its
  // middle, L + 33, is where the headings are centred.
  g.DrawLine(FiF(L + 56), FiF(bottom + 10), FiF(L + 56), FiF(bottom + 29), 1);
}

// An aircraft's type icon and name in the bar, or the dashes without one.
void DrawBarPlane(Graphics& g, int32_t L, int32_t bottom, const std::shared_ptr<Airplane>& plane) {
  Body(g);
  if (!plane) {
    g.DrawString(GameText::LT(u"--------"), FiF(L + 60), FiF(bottom + 14), kFiLeftTop);
    return;
  }
  SubFormDrawing::DrawBankSeb(g, AppData::GetInstance().resCom_, FiF(L + 60), FiF(bottom + 13),
                              SubFormDrawing::RESCOM_AIRPLANE_ICON, plane->GetPlaneType());
  // Sets the text colour again after the icon, so the name does not depend on what the sprite call
  // leaves behind.
  Body(g);
  g.DrawText(plane->GetName(), FiF(L + 80), FiF(bottom + 14), 95, kFiLeftTop);
}

// The stage text of a fruit: none outside the stages.
const char16_t* FruitText(int32_t stage) {
  // The stage is the floor's param_[0], with -1 standing for no fruit yet. A nullptr tells
  // drawInfo to leave the text out.
  switch (stage) {
    case -1: return u"--------";
    case 0:
    case 1: return u"未熟";
    case 2: return u"完熟!!";
    case 3: return u"熟しすぎ";
    default: return nullptr;
  }
}

}  // namespace

void SubForm::FloorEdit::DrawLaboLabel(Graphics& g, const IntArray& row, bool selected, int32_t cx, int32_t y) {
  // A row holds the menu id and then a flag that is 0 when the entry can't be used. Both are
  // needed, so a null or shorter row counts as unusable and gets id -1.
  const bool full = !row.IsNull() && row.Length() >= 2;
  const int32_t id = full ? row[0] : -1;
  // Tested before the selection: an unusable entry stays grey even under the cursor. The first
  // half also keeps row[1] from being read on a short row.
  if (!full || row[1] == 0) {
    g.SetColor(128, 128, 128);
  } else if (selected) {
    g.SetColor(AppData::COLOR_SELECT_TEXT);
  } else {
    Body(g);
  }
  // The id indexes the text table, so it is checked against both ends; an unknown one draws an
  // empty label.
  const String label = id >= 0 && id < LABOMENU_END ? LT(LABOMENUTEXT[static_cast<size_t>(id)][0]) : String(u"");
  g.DrawString(label, FiF(cx), FiF(y), kFiCentreTop);
}

String SubForm::FloorEdit::LaboExplain(const IntArray& row) {
  // Needs just the id, so a row of one entry is enough here, unlike in DrawLaboLabel.
  const int32_t id = row.IsNull() || row.Length() == 0 ? -1 : row[0];
  // An unknown id gives a default String, and drawInfo tests the result with IsNull before drawing
  // the footer.
  return id >= 0 && id < LABOMENU_END ? LT(LABOMENUTEXT[static_cast<size_t>(id)][1]) : String();
}

void SubForm::FloorEdit::drawInfo(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // Any type other than TYPE_FLOOR_INFO is treated as the removal window, which shares the view
  // and the bar but shows no menu and no speech.
  const bool info = s.type_ == TYPE_FLOOR_INFO;
  const String title = LT(info ? u"部屋の情報" : u"部屋の撤去");
  const auto wnd = info && !s.ary1_.empty()
                       ? s.DrawWindow(g, 218, 186, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_,
                                      static_cast<int32_t>(s.ary1_.size()))
                       : s.DrawWindow(g, 218, 186, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  const auto& floor = s.floor_;
  // Without a floor the empty window stays on screen and nothing below, touch areas included, is
  // set up.
  if (!floor) return;
  Body(g);
  g.DrawString(floor->GetName(), 120, FiF(b.HY), kFiCentreTop);
  const bool building = floor->state_ == HangarFloor::STATE_BUILD;
  const int32_t model = floor->modelId_;
  const int32_t task = floor->laboTask_.type_;
  const int32_t vx = b.L + 10, vy = b.T + 10, vw = b.W - 20;
  // The taller view takes up room the bar would need. A floor of that model still being built
  // keeps 53, because the building branch draws the bar for its countdown.
  const int32_t vh = !building && model == kFiTallModel ? 70 : 53;
  const auto plane = floor->planes_.IsNull() || floor->planes_.Length() == 0 ? nullptr : floor->planes_[0];
  // An aircraft parked here is not part of a laboratory task, so it is wrapped in a pack and
  // passed explicitly; the shorter call finds its own goods in laboTask_. The result is copied
  // into o because DrawFloorView returns a reference to a member that its next call overwrites.
  const std::array<int32_t, 2> o =
      !building && model == HangarFloor::MODEL_PARKING && plane
          ? s.DrawFloorView(g, vx, vy, vw, vh, floor, std::make_shared<DataPack>(plane))
          : s.DrawFloorView(g, vx, vy, vw, vh, floor);
  // DrawFloorView has dropped its own clip by now, so the worker and the balloon need the same
  // area set again.
  g.SetClip(FiF(vx), FiF(vy), FiF(vw), FiF(vh));
  if (!building) {
    const auto d = floor->GetWorkerOffset(task);
    const int32_t wx = o[0] + d[0];
    // The third offset is a height and is subtracted, since y grows downwards.
    const int32_t wy = o[1] + d[1] - d[2];
    const auto balloon = [&](const char16_t* text) {
      const String msg = LT(text);
      // Leaves the balloon 8 wider than its text and centres it in the window. With b.W 210 and a
      // text 82 wide, m is 50 and the balloon spans 210 - 20 - 100 = 90.
      const int32_t m = (b.W - g.StringWidth(msg) - 28) / 2;
      app.DrawVariableFukidashi(g, wx, wy - 28, b.L + 10 + m, b.L + b.W - 10 - m, msg);
    };
    // Swaps between two poses every 10 counts of loopCounter_.
    const int32_t frame = (s.loopCounter_ / 10) % 2;
    // A laboratory with a task gets no figure here; drawFloorLab has already drawn its machinery
    // as part of the view.
    if (model == HangarFloor::MODEL_LABORATORY && task == LaboTask::TYPE_NONE) {
      DrawResidentOf(g, kFiLaboResident, wx, wy, 0, frame);
      if (info) balloon(u"何をするのじゃ？");
    } else if (model == HangarFloor::MODEL_WORKSHOP && task != LaboTask::TYPE_NONE) {
      DrawBankSeb(g, app.resHangar_, FiF(wx), FiF(wy), RESHANGAR_MECK_WORK00, frame);
      app.DrawFukidashi(g, FiF(wx), FiF(wy - 32), AppData::FUKIDASHI_WORKING, 0);
    } else if (model == HangarFloor::MODEL_WORKSHOP) {
      DrawBankSeb(g, app.resHangar_, FiF(wx), FiF(wy), RESHANGAR_MECK_STAND, frame);
      if (info) balloon(u"何をしますか？");
    }
  }
  // Must come before the bar and the menu, which lie below the view and would be cut away.
  g.ClearClip();
  const int32_t bottom = vy + vh;
  // An idle workshop or laboratory offers its menu in place of the bar, in the information window
  // alone; the footer further down uses the same flag to show the explanation.
  const bool labMenu = info && !building && task == LaboTask::TYPE_NONE &&
                       (model == HangarFloor::MODEL_WORKSHOP || model == HangarFloor::MODEL_LABORATORY);
  if (building) {
    DrawBarFrame(g, b.L, vx, vw, bottom);
    Heading(g);
    g.DrawString(LT(u"建築中"), FiF(b.L + 33), FiF(bottom + 14), kFiCentreTop);
    Body(g);
    // Worked out from the clock at each draw, so the countdown keeps no state. Begun at 1,000,000
    // with a length of 600,000, it has 450,000 ms left at 1,150,000.
    const int64_t left = floor->buildTimeBegin_ + floor->buildTimeLength_ - AppData::GetTimeMillis();
    g.DrawString(AppData::GetTimeText(left), FiF(b.L + 60), FiF(bottom + 14), kFiLeftTop);
  } else if (labMenu) {
    // Kept until the loop is over so that the finger is drawn on top of the cells. It stays empty
    // when select_ matches no entry.
    std::optional<std::array<int32_t, 2>> cursor;
    const auto n = static_cast<int32_t>(s.qlist1_.size());
    for (int32_t j = 0; j < n; ++j) {
      auto span = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 0, j, n);
      // Every cell after the first grows one pixel to the left, towards its neighbour, and its
      // centre must follow for the label: 100 to 190 becomes 99 to 190, with centre 144.
      if (j > 0) {
        --span[0];
        span[2] = (span[0] + span[1]) / 2;
      }
      const bool selected = j == s.select_;
      g.SetColor(AppData::COLOR_LINE);
      g.DrawRect2(FiF(span[0]), FiF(bottom + 10), FiF(span[1] - span[0]), 20);
      if (selected) {
        g.FillRect(FiF(span[0] + 1), FiF(bottom + 11), FiF(span[1] - span[0] - 2), 18, AppData::COLOR_SELECT_BG);
        cursor = std::array<int32_t, 2>{span[0] - 3, bottom + 20};
      }
      // The area covers the inside of the cell without its border. The entry's index is combined
      // with the VALUE_SELECT flag; unusable entries are registered as well.
      GameView::AddTouch(g, GameView::ID_DLGSEL, span[0] + 1, bottom + 11, span[1] - span[0] - 2, 18,
                         GameView::VALUE_SELECT | j);
      DrawLaboLabel(g, s.qlist1_[static_cast<size_t>(j)], selected, span[2], bottom + 14);
    }
    if (cursor) DrawBankSeb(g, app.resCom_, FiF((*cursor)[0]), FiF((*cursor)[1]), AppData::RESCOM_FINGER_R);
  } else if (model != kFiTallModel) {
    // Every such floor has the bar; the rows below fill the ones the screen
    // knows a heading for.
    DrawBarFrame(g, b.L, vx, vw, bottom);
    const auto headingAt = [&](const char16_t* text) {
      Heading(g);
      g.DrawString(LT(text), FiF(b.L + 33), FiF(bottom + 14), kFiCentreTop);
    };
    const bool workshop = model == HangarFloor::MODEL_WORKSHOP;
    const bool labo = model == HangarFloor::MODEL_LABORATORY;
    if (model == HangarFloor::MODEL_PARKING) {
      headingAt(u"機体");
      DrawBarPlane(g, b.L, bottom, plane);
    } else if (workshop && (task == LaboTask::TYPE_IMPROVE || task == LaboTask::TYPE_REPAIR)) {
      // Does not use headingAt, since this text is given a width: 44 from L + 11 ends at L + 55,
      // just inside the divider. L + 11 + 22 is the same centre the other headings have.
      Heading(g);
      // The longer heading fits the heading's cell.
      g.DrawText(LT(task == LaboTask::TYPE_IMPROVE ? u"ｶｽﾀﾏｲｽﾞ中" : u"修理中"), FiF(b.L + 11 + 22), FiF(bottom + 14),
                 44, kFiCentreTop);
      // A target without an aircraft is allowed: DrawBarPlane then shows the dashes.
      DrawBarPlane(g, b.L, bottom, floor->laboTask_.target_.GetPlane());
    } else if (workshop && task == LaboTask::TYPE_PARTS_REINFORCE) {
      headingAt(u"改良中");
      if (const auto part = floor->laboTask_.target_.GetParts()) {
        app.DrawIcon(g, FiF(b.L + 60), FiF(bottom + 12), part, true, true, 1, 1, nullptr);
        Body(g);
        g.DrawString(part->GetName(), FiF(b.L + 80), FiF(bottom + 14), kFiLeftTop);
      }
    } else if ((workshop || labo) && task == LaboTask::TYPE_NONE) {
      // Reached in the removal window, because labMenu has already taken this case in the
      // information window.
      headingAt(u"作業");
      Body(g);
      g.DrawString(LT(u"--------"), FiF(b.L + 60), FiF(bottom + 14), kFiLeftTop);
    } else if (labo && task == LaboTask::TYPE_TECHNOLOGY) {
      headingAt(u"進化中");
      if (const auto tech = floor->laboTask_.target_.GetTechnology()) {
        app.DrawIcon(g, b.L + 60, bottom + 11, tech->icon_, false);
        Body(g);
        g.DrawString(tech->name_, FiF(b.L + 89), FiF(bottom + 14), kFiLeftTop);
      }
    } else if (labo && task == LaboTask::TYPE_ANALYZE) {
      headingAt(u"解析中");
      int32_t k = 0;
      for (const auto& result : floor->laboTask_.analyzeResult_) {
        // k counts every result, known or not, so the slots stay 17 apart: L + 60, L + 77, L + 94.
        // An id without an item record leaves the plain backing in its slot.
        const int32_t x = b.L + 60 + 17 * k++;
        DrawBankSeb(g, app.resCom_, FiF(x), FiF(bottom + 13), AppData::RESCOM_ICON_BG, 1);
        if (const auto item = RecordAt(app.itemData_, result[0])) {
          DrawBankSeb(g, app.resCom_, FiF(x), FiF(bottom + 13), AppData::RESCOM_ICON, item->icon_);
        }
      }
    } else if (model == HangarFloor::MODEL_STORE) {
      headingAt(u"持ち物");
      Body(g);
      // The tab separates the values for <0> and <1>: 12 and 40 give "12 / 40個".
      g.DrawString(LT(u"<0> / <1>個", orvel::JInteger::ToString(app.GetStoreItemNum()) + u"\t" +
                                          orvel::JInteger::ToString(app.GetStoreItemMax())),
                   FiF(b.L + 60), FiF(bottom + 14), kFiLeftTop);
    } else if (model == HangarFloor::MODEL_GOLDTREE || model == HangarFloor::MODEL_POINTTREE) {
      headingAt(u"果実");
      // An empty param_ is read as -1, the same as a tree without fruit; the footer repeats this
      // rule.
      const int32_t stage = floor->param_.empty() ? -1 : floor->param_[0];
      int32_t tx = b.L + 60;
      if (stage != -1) {
        const int32_t bank = model == HangarFloor::MODEL_GOLDTREE ? RESHANGAR_GOLD_FRUIT : RESHANGAR_POINT_FRUIT;
        DrawBankSebAnchor(g, app.resHangar_, FiF(b.L + 60), FiF(bottom + 20), bank, stage, kFiLeftMiddle);
        orvel::Seb* fruit = FindBank(app.resHangar_, bank);
        // Moves the text past the fruit's picture: one 14 wide puts it at L + 79. The modulo keeps
        // the frame in range, and the test for a positive frame count avoids dividing by zero.
        tx = b.L + 65 + (fruit && fruit->GetMaxFrame() > 0 ? fruit->GetBRect(stage % fruit->GetMaxFrame()).Width : 0);
      }
      if (const char16_t* text = FruitText(stage)) {
        Body(g);
        g.DrawString(LT(text), FiF(tx), FiF(bottom + 14), kFiLeftTop);
      }
    }
  }
  if (const auto data = floor->GetData()) {
    g.SetColor(128, 128, 128);
    g.DrawString2(data->explain_, 120, FiF(b.B - 20), kFiCentreTop);
  }
  // The commands and the footer text.
  const auto command = [&](const char16_t* text, bool red) {
    g.SetColor(0, 0, 0);
    const auto rect = red ? s.DrawCommand(g, LT(text), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true, kFiRed)
                          : s.DrawCommand(g, LT(text), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true);
    // Uses the rectangle DrawCommand returns, so the touch area follows the drawn button. The
    // value is 0 as these windows have a single command.
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], 0);
  };
  const auto footer = [&](const String& text) {
    Heading(g);
    g.DrawString(text, 120, FiF(b.FY), kFiCentreTop);
  };
  // Comes first, so the removal window offers removal whatever the floor's model, building state
  // or task.
  if (!info) {
    command(u"部屋を撤去する", true);
  } else if (building) {
    command(u"ﾒﾀﾞﾙを使ってｽﾋﾟｰﾄﾞｱｯﾌﾟ", false);
  } else if (labMenu) {
    // select_ may lie outside the list, for instance when the list is empty, so it is checked
    // before it is used as an index.
    if (s.select_ >= 0 && s.select_ < static_cast<int32_t>(s.qlist1_.size())) {
      const String explain = LaboExplain(s.qlist1_[static_cast<size_t>(s.select_)]);
      if (!explain.IsNull()) footer(explain);
    }
  } else if ((model == HangarFloor::MODEL_WORKSHOP || model == HangarFloor::MODEL_LABORATORY) &&
             task != LaboTask::TYPE_NONE) {
    // A running task has two commands side by side, speed-up on the left and stopping on the
    // right. select2_ picks the highlighted one, and the index travels in the touch value with
    // VALUE_SELECT2.
    for (int32_t i = 0; i < 2; ++i) {
      const auto half = AppData::GetEvenlyDivisionArea(b.L, b.R, 0, i, 2);
      const bool on = s.select2_ == i;
      g.SetColor(0, 0, 0);
      const auto rect =
          i == 0 ? s.DrawCommand(g, LT(u"<pic=medal>ｽﾋﾟｰﾄﾞｱｯﾌﾟ"), half[2], b.FY, Graphics::ANCHOR_CENTER, on, 5, on)
                 : s.DrawCommand(g, LT(u"作業を中止する"), half[2], b.FY, Graphics::ANCHOR_CENTER, on, 5, on, kFiRed);
      GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], GameView::VALUE_SELECT2 | i);
    }
  } else if (model == HangarFloor::MODEL_EMPTY) {
    const auto builder = RecordAt(app.characters_, kFiBuilder);
    // The builder is named only once FLAG_BRUMLO is set and the record exists; otherwise the
    // footer says to play on.
    footer(app.Check(AppData::FLAG_BRUMLO) && builder ? LT(u"<0>に話し掛けて建設出来ます", builder->name_)
                                                       : LT(u"ゲームを進めると建設出来ます"));
  } else if (model == HangarFloor::MODEL_PARKING) {
    if (plane) {
      command(u"機体の情報を見る", false);
    } else {
      footer(LT(u"この格納庫は空いてます"));
    }
  } else if (model == HangarFloor::MODEL_STORE) {
    command(u"持ち物を見る", false);
  } else if (model == HangarFloor::MODEL_GOLDTREE || model == HangarFloor::MODEL_POINTTREE) {
    const int32_t stage = floor->param_.empty() ? -1 : floor->param_[0];
    footer(LT(stage == -1 ? u"時間経過で果実ができます" : u"果実を選択すると収穫出来ます"));
  }
}

void SubForm::FloorEdit::drawFacilitySelect(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t pages = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const auto wnd = s.DrawWindow(g, 218, 186, LT(u"どの部屋を建設しますか？"), 8, 24, 21, MyFormBase::WNDFLAG_BOX,
                                s.page_, pages);
  const WindowBox b = BoxOf(wnd);
  // A null list counts as no pages, so the range test fails before list1_ is touched. Without a
  // record the details are skipped, but the command and the builder are still drawn.
  const auto fd = s.page_ >= 0 && s.page_ < pages ? RecordAt(app.floorData_, s.list1_[s.page_]) : nullptr;
  if (fd) {
    Body(g);
    g.DrawString(fd->name_, 120, FiF(b.HY), kFiCentreTop);
    g.SetColor(0, 0, 0);
    // The frame lies one pixel outside the clip on each side, so it has to be drawn before the
    // clip is set.
    g.DrawRect2(FiF(b.L + 9), FiF(b.T + 9), FiF(b.W - 18), 62);
    g.SetClip(FiF(b.L + 10), FiF(b.T + 10), FiF(b.W - 20), 60);
    const int32_t px = b.L + 10 + (b.W - 20) / 2;
    DrawBankSeb(g, app.resHangar_, FiF(px), FiF(b.T + 70), RESHANGAR_FLOOR_BG, s.floor_ ? s.floor_->xi_ : 0);
    // Drawn over the backdrop. The tall model steps through four frames, two counts each: at
    // loopCounter_ 13 it shows frame 2. Others stay on frame 0.
    DrawBankSeb(g, app.resHangar_, FiF(px), FiF(b.T + 70), fd->seb_, fd->id_ == kFiTallModel ? (s.loopCounter_ / 2) % 4 : 0);
    g.ClearClip();
    if (fd->new_) {
      // The next update marks the type read.
      s.MarkRead(std::shared_ptr<bool>(fd, &fd->read_));
      app.DrawNew(g, b.L + 12, b.T + 12, 0, 1);
    }
    if (fd->IsUnique()) {
      app.DrawNumImage(g, kFiNumFont, String(u"="), fd->haveNum_, String(u""), FiF(b.L + b.W - 15), FiF(b.T + 12), 2,
                       kFiRightTop);
    }
    Heading(g);
    g.DrawString(LT(u"工期"), 115, FiF(b.T + 76), kFiRightTop);
    g.DrawString(LT(u"建設費"), 115, FiF(b.T + 90), kFiRightTop);
    Body(g);
    g.DrawString(AppData::GetTimeText(fd->GetBuildTimeLength(0)), 125, FiF(b.T + 76), kFiLeftTop);
    const int64_t cost = fd->GetBuildCost();
    // Too little money changes just the colour of the price; the command below is drawn and
    // registered all the same.
    if (!app.CheckMoney(cost)) g.SetColor(255, 0, 0);
    g.DrawString(GameText::YEN(cost), 125, FiF(b.T + 90), kFiLeftTop);
    g.SetColor(128, 128, 128);
    g.DrawString2(fd->explain_, 120, FiF(b.B - 19), kFiCentreTop);
  }
  // A limited type none of which remain draws grey and keeps its area: the
  // update answers the select with its message.
  const bool none = fd && fd->IsUnique() && fd->haveNum_ < 1;
  if (none) {
    g.SetColor(128, 128, 128);
  } else {
    g.SetColor(0, 0, 0);
  }
  const auto rect = s.DrawCommand(g, LT(u"次へ"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, true);
  GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3], 0);
  DrawResidentOf(g, kFiBuilder, b.L + 15, b.FY + 12, 2, (s.loopCounter_ / 11) % 2);
}

}  // namespace game

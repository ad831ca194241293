// The drawing of a pilot's creation (the leader of a new game, a pupil)
// and of a pilot's training: the creation's appearance page beside the
// figure and its status page with the points left; the training's list
// with the energy clock, the figure in its hangar panel or the pub's
// scene, the progress bar and outcome, and the statuses rolling in.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormTraining.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;
using Row = std::array<int32_t, 3>;

// Draws two kinds of screen from the state held in SubForm. For a creation, drawCreatePc resolves
// the choices from the rows in clist1_, each row being a kind, a value and the points added, and
// hands the window layout to the page's own drawing. For a training, Training::draw picks the
// training by mode_ and passes it with the layout to the header, figure, list, progress and status
// parts. Mode 0 is the list, mode 1 the running training and mode 2 its outcome, all timed by
// frame_. Touch values carry row positions, so the order of rows matters to the drawing.
constexpr int32_t kCrLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCrRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kCrCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kCrCentreX = 120;

constexpr int32_t RESCOM_BARW = 0;
constexpr int32_t RESCOM_SCROLL_ARROW = 44;
constexpr int32_t RESCOM_BAR = 55;
constexpr int32_t RESCOM_ICON_JOB = 79;
constexpr int32_t RESCOM_NUM33 = 84;
constexpr int32_t RESCOM_ICON_STATUS = 86;
constexpr int32_t RESCOM_NUM7 = 25;
constexpr int32_t RESCOM_NUM18 = 35;
constexpr int32_t RESCOM_NUM19 = 36;
constexpr int32_t RESCOM_POINT = 106;
constexpr int32_t RESGAME_ENERGY_FUKI = 18;
constexpr int32_t RESGAME_FULL = 77;
constexpr int32_t RESPUB_SCENE = 40;
constexpr int32_t RESGAME_PUB_MASTER = 8;

float CrF(int32_t v) { return static_cast<float>(v); }

const int32_t kCrBlue = Graphics::GetColorOfRGB(60, 100, 200);
const int32_t kCrDark = Graphics::GetColorOfRGB(30, 30, 30);
const int32_t kCrGrey = Graphics::GetColorOfRGB(128, 128, 128);
const int32_t kCrRed = Graphics::GetColorOfRGB(255, 0, 0);
const int32_t kCrPure = Graphics::GetColorOfRGB(0, 0, 255);

// --- creation ---

const std::vector<Row>& CrPageRows(const SubForm& s) {
  // The function returns a reference, so a page out of range needs an empty list that outlives the
  // call.
  static const std::vector<Row> none;
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.clist1_.size()) return none;
  return s.clist1_[static_cast<size_t>(s.page_)];
}

// The pointer leads into clist1_ itself and holds only as long as that page's rows are not
// changed. It is null when the cursor is on no row, so callers have to test it.
const Row* CrCursorRow(const SubForm& s) {
  const auto& rows = CrPageRows(s);
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(s.select_)];
}

int32_t CrCursorKind(const SubForm& s) {
  const Row* row = CrCursorRow(s);
  return row ? (*row)[0] : -1;
}

// The value of the first row of that kind on any page, 0 when none has it.
int32_t CrChosen(const SubForm& s, int32_t kind) {
  for (const auto& page : s.clist1_) {
    for (const Row& row : page) {
      // A chosen value of 0 and a missing row look the same to the caller.
      if (row[0] == kind) return row[1];
    }
  }
  return 0;
}

// Callers use list 0 for genders, 1 for heads and 2 for jobs. A missing list or an index outside
// it gives the fallback, which lets the preview keep what it already has.
int32_t CrListAt(const SubForm& s, size_t list, int32_t index, int32_t fallback) {
  if (s.qlist1_.size() <= list || s.qlist1_[list].IsNull()) return fallback;
  const auto& ids = s.qlist1_[list];
  return index >= 0 && index < ids.Length() ? ids[index] : fallback;
}

// Goes through two tables: the choice is a position in list 2, and the id found there is the index
// into jobData_. With ids 3 and 7 in the list, choice 1 gives jobData_[7]. The result can be null,
// and callers draw without a job then.
std::shared_ptr<JobData> CrJob(const SubForm& s, int32_t index) {
  const auto& jobs = AppData::GetInstance().jobData_;
  const int32_t id = CrListAt(s, 2, index, -1);
  if (jobs.IsNull() || id < 0 || id >= jobs.Length()) return nullptr;
  return jobs[id];
}

// An arrow of the scroll-arrow bank registered as a touch image, when the
// pack has the bank.
void CrArrow(Graphics& g, int32_t id, int32_t x, int32_t y, int32_t frame, int32_t value) {
  const orvel::Seb* arrow = FindBank(AppData::GetInstance().resCom_, RESCOM_SCROLL_ARROW);
  if (arrow == nullptr) return;
  GameView::AddTouch(g, id, x, y, *arrow, frame, value, TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
}

}  // namespace

void SubFormDrawing::drawCreatePc(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Page 1 is narrow and tall (178 by 250) for the statuses, page 0 is 218 by 202 for the choices,
  // and other pages are 218 by 170.
  const int32_t width = s.page_ == 1 ? 178 : 218;
  const int32_t height = s.page_ == 0 ? 202 : s.page_ == 1 ? 250 : 170;
  const char16_t* title = s.type_ == SubForm::TYPE_CREATE_PUPIL ? u"弟子の作成" : u"リーダーの作成";
  const auto wnd = s.DrawWindow(g, width, height, GameText::LT(title), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);

  const int32_t gender = CrChosen(s, SubForm::CREATEPC_GENDER);
  const int32_t face = CrChosen(s, SubForm::CREATEPC_FACE);
  const auto job = CrJob(s, CrChosen(s, SubForm::CREATEPC_JOB));
  const int32_t cursorKind = CrCursorKind(s);

  // The hint line: what the row under the cursor is about.
  g.SetColor(kCrBlue);
  const Row* cursor = CrCursorRow(s);
  // For a status row the value is the status's index, so it is checked against the table before
  // the lookup. Rows without an explanation of their own fall through to the page's general hint.
  if (cursorKind == SubForm::CREATEPC_STATUS && cursor != nullptr && (*cursor)[1] >= 0 &&
      static_cast<size_t>((*cursor)[1]) < Character::STATUSEXPLAIN.size()) {
    g.DrawString2(GameText::LT(Character::STATUSEXPLAIN[static_cast<size_t>((*cursor)[1])]), CrF(kCrCentreX), CrF(HY),
                  kCrCentreTop);
  } else if (cursorKind == SubForm::CREATEPC_JOB && job) {
    g.DrawString2(job->explain_, CrF(kCrCentreX), CrF(HY), kCrCentreTop);
  } else if (s.page_ == 0) {
    g.DrawString(GameText::LT(u"外見と職業を設定しましょう"), CrF(kCrCentreX), CrF(HY), kCrCentreTop);
  } else {
    g.DrawString(GameText::LT(u"ﾎﾟｲﾝﾄを割り振って能力ｱｯﾌﾟ!!"), CrF(kCrCentreX), CrF(HY), kCrCentreTop);
  }

  if (s.page_ == 1) drawCreateStatuses(g, wnd);
  if (s.page_ == 0 && s.chara_) {
    // The preview shows the current choice in the same frame.
    Character& chara = *s.chara_;
    // Drawing writes into the pilot here, so this has to come before DrawHuman. A gender missing
    // from its list falls back to the choice itself, while a missing job or head leaves the
    // pilot's present one.
    chara.gender_ = CrListAt(s, 0, gender, gender);
    if (job) chara.job_ = job->id_;
    chara.head_ = CrListAt(s, 1, face, chara.head_);
    const int32_t x = GameText::Jp() ? L + 36 : L + 26;
    app.DrawHuman(g, x, T + 77, AppData::RESBODY_STAND_D, app.GetBodyFrame(AppData::RESBODY_STAND_D, s.loopCounter_),
                  chara, 0, 0, -1);
  }
  if (s.page_ == 0) drawCreateChoices(g, wnd, gender, face, job);

  // The command leads on; its touch chooses the page's last row.
  const char16_t* command = u"次へ";
  if (s.page_ == 1) {
    // Only a leader's creation with arg1_ at 0 leads straight into the game; a pupil or any other
    // argument gets the plain completion label.
    command = s.type_ == SubForm::TYPE_CREATE_PC && s.arg1_ == 0 ? u"ゲームを開始する" : u"作成完了";
  }
  const bool active = cursorKind == SubForm::CREATEPC_NEXT;
  g.SetColor(0, 0, 0);
  const auto box = s.DrawCommand(g, GameText::LT(command), kCrCentreX, FY, Graphics::ANCHOR_CENTER, active, 10, active);
  const auto rows = static_cast<int32_t>(CrPageRows(s).size());
  // The command's row has to stay last on its page: with 8 rows the touch carries VALUE_SELECT +
  // 7.
  GameView::AddTouch(g, GameView::ID_DLGCMD, box[0], box[1], box[2], box[3], GameView::VALUE_SELECT + (rows - 1),
                     TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));

  if (s.page_ == 1 && s.chara_) {
    if (active) {
      // Adding 1 modulo 2 swaps the two pictures, so the cheer begins with the second one. It runs
      // on frame2_, whereas the standing figure below runs on loopCounter_.
      const int32_t frame = sys::Mod(app.GetBodyFrame(AppData::RESBODY_HAPPY_R, s.frame2_) + 1, 2);
      app.DrawHuman(g, L + 6, FY + 14, AppData::RESBODY_HAPPY_R, frame, *s.chara_, 0, 0, -1);
    } else {
      app.DrawHuman(g, L + 6, FY + 14, AppData::RESBODY_STAND_R,
                    app.GetBodyFrame(AppData::RESBODY_STAND_R, s.loopCounter_), *s.chara_, 0, 0, -1);
    }
  }
}

// Shows the points left in value1_, the random button and one line for each main status. Base
// values come from the pilot and the added points from the page's rows; the sum is only displayed,
// never written back to the pilot here.
void SubFormDrawing::drawCreateStatuses(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const auto& rows = CrPageRows(s);
  const int32_t cursorKind = CrCursorKind(s);
  g.SetColor(kCrBlue);
  g.DrawString(GameText::LT(u"残り"), CrF(L + 20), CrF(T + 13), kCrLeftTop);
  g.SetColor(kCrDark);
  g.DrawString(int64_t{s.value1_}, CrF(L + 64), CrF(T + 13), kCrRightTop);
  g.SetColor(kCrBlue);
  g.DrawString(String(u"P"), CrF(L + 66), CrF(T + 13), kCrLeftTop);

  const String random = GameText::LT(u"ﾗﾝﾀﾞﾑ");
  const int32_t w = g.StringWidth(random) + 10;
  const bool onRandom = cursorKind == SubForm::CREATEPC_RESET;
  g.SetColor(0, 0, 0);
  // The centre is set back by half the width so that the button ends at R - 45 whatever the
  // language: a width of 50 puts the centre at R - 70.
  const auto box = DrawSelect(g, random, R - 45 - w / 2, T + 13, w, Graphics::ANCHOR_CENTER, onRandom, onRandom);
  // The value has no row offset, which makes it row 0, so the random row has to be the first on
  // this page.
  GameView::AddTouch(g, GameView::ID_DLGSEL, box[0], box[1], box[2], box[3], GameView::VALUE_SELECT,
                     TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT));

  // Switches between 0 and 1 every 5 counts (0 to 4 give 0, 5 to 9 give 1), which moves the arrows
  // one pixel apart and back.
  const int32_t step = sys::Mod(sys::Div(s.loopCounter_, 5), 2);
  for (size_t n = 0; n < Character::MAIN_STATUS.size(); ++n) {
    const int32_t z = Character::MAIN_STATUS[n];
    const int32_t y = T + 39 + 24 * static_cast<int32_t>(n);
    int32_t r = -1;
    // Looks the row up by its status, so the rows need not follow the order of MAIN_STATUS. When
    // none matches, r stays -1 and the line shows the base value without arrows.
    for (size_t i = 0; i < rows.size() && r < 0; ++i) {
      if (rows[i][0] == SubForm::CREATEPC_STATUS && rows[i][1] == z) r = static_cast<int32_t>(i);
    }
    const int32_t added = r >= 0 ? rows[static_cast<size_t>(r)][2] : 0;
    const int32_t base = s.chara_ && z < s.chara_->status_.Length() ? s.chara_->status_[z] : 0;
    const int32_t value = base + added;
    DrawBankSeb(g, app.resCom_, CrF(L + 20), CrF(y - 1), RESCOM_ICON_STATUS,
                Character::STATUSICONS[static_cast<size_t>(z)]);
    g.SetColor(kCrBlue);
    g.DrawString(GameText::LT(Character::STATUSNAME[static_cast<size_t>(z)]), CrF(L + 40), CrF(y), kCrLeftTop);
    g.SetColor(kCrDark);
    g.DrawString(int64_t{value}, CrF(R - 45), CrF(y), kCrCentreTop);
    if (r < 0) continue;
    const int32_t touch = GameView::VALUE_SELECT + r;
    // The left arrow appears only when there are added points to take back, so a status cannot be
    // offered below its base. The right one needs points left and a value under the maximum: at
    // CREATEPC_STATUS_MAX - 1 it is still there, at the maximum it is gone. Both carry the same
    // row, and the touch id tells the direction.
    if (added > 0) CrArrow(g, GameView::ID_ARROWPRESS_L, R - 60 - step, y + 5, 0, touch);
    if (s.value1_ > 0 && value <= SubForm::CREATEPC_STATUS_MAX - 1) {
      CrArrow(g, GameView::ID_ARROWPRESS_R, R - 30 + step, y + 5, 1, touch);
    }
  }
}

void SubFormDrawing::drawCreateChoices(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t gender, int32_t face,
                                       const std::shared_ptr<JobData>& job) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const int32_t cursorKind = CrCursorKind(s);
  const int32_t boxLeft = L + 99;
  const int32_t boxWidth = (R - 10) - boxLeft;
  const int32_t step = sys::Mod(sys::Div(s.loopCounter_, 5), 2);
  const char16_t* const labels[] = {u"名前", u"略称", u"性別", u"顔", u"職業"};
  for (int32_t n = 0; n < 5; ++n) {
    const int32_t a = T + 18 + 24 * n;
    // The line number doubles as the row index of the touch, so page 0 has to hold name, short
    // name, gender, face and job as its first five rows, in that order.
    const int32_t touch = GameView::VALUE_SELECT + n;
    g.SetColor(kCrBlue);
    if (n == 3) {
      g.DrawString(s.LF(u",-26"), GameText::LT(labels[n]), CrF(L + 76), CrF(a - 5), kCrLeftTop);
    } else {
      g.DrawString(s.LF(u",-20"), GameText::LT(labels[n]), CrF(L + 70), CrF(a - 5), kCrLeftTop);
    }
    // The two names are boxes touched as a whole and lit under the cursor. They skip the arrows at
    // the end of the loop, which belong to the three choices that step through a list.
    if (n < 2) {
      const int32_t kind = n == 0 ? SubForm::CREATEPC_NAME : SubForm::CREATEPC_OMIT;
      const String text = !s.chara_ ? String() : n == 0 ? s.chara_->name_ : s.chara_->omit_;
      const bool unset = String::IsNullOrEmpty(text);
      g.SetColor(unset ? kCrGrey : Graphics::GetColorOfRGB(0, 0, 0));
      const bool on = cursorKind == kind;
      const auto box =
          DrawSelect(g, unset ? GameText::LT(u"(未設定)") : text, boxLeft, a - 5, boxWidth, Graphics::ANCHOR_CENTER, on, on);
      GameView::AddTouch(g, GameView::ID_DLGSEL, box[0], box[1], box[2], box[3], touch,
                         TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT));
      continue;
    }
    g.SetColor(0, 0, 0);
    if (n == 2) {
      const String text = gender >= 0 && static_cast<size_t>(gender) < Character::GENDERNAMES.size()
                              ? GameText::LT(Character::GENDERNAMES[static_cast<size_t>(gender)])
                              : String(u"");
      DrawSelect(g, text, boxLeft, a - 5, boxWidth, Graphics::ANCHOR_CENTER, false, false);
    } else if (n == 3) {
      // The index counts from 0 and the display from 1, so face 0 reads as 1.
      DrawSelect(g, orvel::JString::ValueOf(face + 1), boxLeft, a - 5, boxWidth, Graphics::ANCHOR_CENTER, false, false);
    } else if (job) {
      // Centres the icon and the name as one block, with 20 pixels for the icon. In a box 100
      // wide, a name of 40 makes a block of 60 that starts 20 in, and the name itself starts 40
      // in.
      const int32_t j = boxLeft + boxWidth / 2 - (g.StringWidth(job->name_) + 20) / 2;
      g.SetColor(kCrDark);
      DrawBankSeb(g, app.resCom_, CrF(j), CrF(a - 8), RESCOM_ICON_JOB, job->icon_);
      g.DrawString(job->name_, CrF(j + 20), CrF(a - 5), kCrLeftTop);
    }
    CrArrow(g, GameView::ID_ARROWPRESS_L, L + 109 - step, a, 0, touch);
    CrArrow(g, GameView::ID_ARROWPRESS_R, R - 20 + step, a, 1, touch);
  }
}

// --- training ---

namespace {

// The body bank a training animation plays.
int32_t TrBodyBank(int32_t animation) {
  // The side job is not mapped here, because drawFigure handles ANIMATION_ARBEIT in its own branch
  // before asking for a bank.
  switch (animation) {
    case 0: return AppData::RESBODY_RUN;
    case 1: return AppData::RESBODY_LEARNING;
    default: return AppData::RESBODY_STAND_D;
  }
}

int32_t TrBankFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  const orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Frames per picture of a body bank: 0 for a bank the table lacks.
int32_t TrBodyPace(int32_t bank) {
  const auto& table = AppData::BODY_PARAMS;
  if (table.IsNull() || bank < 0 || bank >= table.Length()) return 0;
  const auto& row = table[bank];
  return row.IsNull() || row.Length() == 0 ? 0 : row[0];
}

// The pub scene's frame of the running side job.
int32_t TrPubFrame(int32_t frame) {
  // Each limit belongs to the next step: frame 9 gives picture 0 and frame 10 gives picture 1.
  // Picture 1 returns between 40 and 49, and from 80, where drawProgress also ends the side job's
  // bar, the scene is back at 0.
  if (frame < 10) return 0;
  if (frame < 20) return 1;
  if (frame < 40) return 2;
  if (frame < 50) return 1;
  if (frame < 80) return 3;
  return 0;
}

}  // namespace

void SubForm::Training::draw(Graphics& g) {
  if (s.type_ != TYPE_TRAINING) return;
  AppData& app = AppData::GetInstance();
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const int32_t flag = s.mode_ == 0 ? WNDFLAG_BOX : WNDFLAG_BOX | WNDFLAG_NONE_ARW;
  // The page count rounds up to whole pages of five: 10 entries make 2 pages, 11 make 3, and an
  // empty list makes 0.
  const auto wnd = s.DrawWindow(g, 218, 190, LT(u"訓練"), 8, 24, 37, flag, s.page_, (count + 4) / 5);
  std::shared_ptr<TrainingData> training;
  // Once started, the training is taken from training_, so the cursor no longer matters. In the
  // list it is the entry under the cursor: page 2 with row 3 is entry 13. The skill entry's id of
  // -1 and the modes from 3 on leave it null, and the parts below cope with that.
  if (s.mode_ == 1 || s.mode_ == 2) {
    training = s.training_;
  } else if (s.mode_ == 0) {
    const int32_t index = s.page_ * 5 + s.select_;
    const int32_t id = index >= 0 && index < count ? s.list1_[index] : -1;
    if (!app.trainingData_.IsNull() && id >= 0 && id < app.trainingData_.Length()) training = app.trainingData_[id];
  }
  drawHeader(g, wnd, training);
  drawFigure(g, wnd);
  if (s.mode_ == 0) drawList(g, wnd);
  if (s.mode_ == 1 || s.mode_ == 2) drawProgress(g, wnd);
  drawStatuses(g, wnd, training);
  // The continue marker blinks 12 frames on, 12 off.
  if (s.switch1_ && sys::Mod(sys::Div(s.frame2_, 12), 2) == 0) {
    DrawBankSeb(g, app.resCom_, CrF(wnd[WNDRET_RIGHT] - 12), CrF(wnd[WNDRET_BOTTOM] - 8), RESCOM_BARW, 2);
  }
}

void SubForm::Training::drawHeader(Graphics& g, const WindowLayout& wnd, const std::shared_ptr<TrainingData>& training) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  g.SetColor(kCrBlue);
  // Outside the list the header is only the pilot's name, centred in a 72-pixel field; energy and
  // cost matter just while choosing.
  if (s.mode_ != 0) {
    const int32_t gw = GameView::GetInstance().GetGameWidth();
    if (s.chara_) g.DrawText(s.chara_->name_, CrF((gw - 72) / 2), CrF(HY), 72, Graphics::ANCHOR_CENTER);
    return;
  }
  if (!s.chara_) return;
  Character& pilot = *s.chara_;
  if (pilot.energy_ < pilot.GetEnergyMax()) {
    if (const orvel::Seb* clock = FindBank(app.resGame_, RESGAME_ENERGY_FUKI)) {
      app.resGame_->DrawSeb(g, CrF(L + 28), CrF(HY - 10), RESGAME_ENERGY_FUKI, clock->GetCurFrame());
    }
    // A heal time already passed (a clock set back) shows no time left.
    const int64_t r =
        std::max<int64_t>(pilot.energyHealTime_ + pilot.GetEnergyHealTime() - AppData::GetTimeMillis(), 0);
    // Seconds are padded to two digits, and the minutes with their separator appear only from
    // 60000 ms. With 125000 ms left this draws 05 here and 2 in front of it; with 45000 ms only 45
    // is shown.
    app.DrawNumImage(g, RESCOM_NUM33, GameText::Format(r / 1000 % 60, 2, u'0'), CrF(L + 53), CrF(HY - 7), 0,
                     kCrRightTop);
    if (r >= 60000) {
      DrawBankSebAnchor(g, app.resCom_, CrF(L + 42), CrF(HY - 7), RESCOM_NUM33, 10, kCrRightTop);
      app.DrawNumImage(g, RESCOM_NUM33, r / 60000, CrF(L + 37), CrF(HY - 7), 0, kCrRightTop);
    }
  } else if (const orvel::Seb* full = FindBank(app.resGame_, RESGAME_FULL)) {
    app.resGame_->DrawSeb(g, CrF(L + 34), CrF(HY - 7), RESGAME_FULL, full->GetCurFrame());
  }
  g.SetColor(kCrBlue);
  g.DrawString(LT(u"気力"), CrF(L + 65), CrF(HY), kCrLeftTop);
  g.DrawString(LT(u"費用"), CrF(R - 10), CrF(HY), kCrRightTop);
  g.SetColor(kCrDark);
  g.DrawString(int64_t{pilot.energy_}, CrF(L + 115), CrF(HY), kCrRightTop);
  // No training under the cursor, as on the skill entry, means no energy cost beside the pilot's
  // energy.
  if (training) {
    g.SetColor(kCrRed);
    g.DrawString(String(u"-") + orvel::JString::ValueOf(training->energy_), CrF(L + 119), CrF(HY), kCrLeftTop);
  }
}

void SubForm::Training::drawFigure(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  // L, T and B are structured bindings, which a lambda cannot capture before C++20, so they are
  // captured through copies of the same names.
  const auto panel = [&, L = L, T = T, B = B] {
    g.SetColor(68, 19, 21);
    g.DrawRect2(CrF(L + 7), CrF(T + 7), 47, CrF(B - T - 14));
    s.DrawHanger(g, L + 8, T + 8, 45, B - T - 16, B - 16, 1, false);
  };
  panel();
  if (!s.chara_) return;
  Character& pilot = *s.chara_;
  if (s.mode_ == 0) {
    app.DrawHuman(g, L + 30, B - 16, AppData::RESBODY_STAND_D, app.GetBodyFrame(AppData::RESBODY_STAND_D, s.loopCounter_),
                  pilot, 0, 0, -1);
    return;
  }
  const auto& training = s.training_;
  const int32_t a = training ? training->animation_ : 0;
  // Only a training that costs something or is free can fail. A negative cost marks paid work, and
  // there value2_ below 1 is not shown as a failure.
  const bool failed = s.value2_ < 1 && training && training->cost_ >= 0;
  int32_t figureX = L + 30;
  int32_t figureY = B - 16;
  if (a != TrainingData::ANIMATION_ARBEIT) {
    const int32_t b = TrBodyBank(a);
    int32_t bank = b;
    int32_t frame = 0;
    if (s.mode_ == 1) {
      // A bank the table or the pack lacks stays on its first picture.
      const int32_t p = TrBodyPace(b);
      const int32_t m = TrBankFrames(app.resBody_, b);
      const int32_t c = p * m;
      // c is the length of one full cycle and n the number of whole cycles played, so the movement
      // never stops midway. With p = 5 and m = 4, c is 20 and n is 2: frame 12 shows picture 12/5
      // + 1 = 3, and from frame 40 the figure rests on picture 0. A cycle of 41 to 50 frames plays
      // once, and a longer one gives n = 0 and stays on picture 0. With c at 0 the limit n * c is
      // 0 as well.
      const int32_t n = c <= 40 ? sys::Div(40, c) : sys::Div(50, c);
      frame = s.frame_ < n * c ? sys::Mod(sys::Div(s.frame_, p) + 1, m) : 0;
    } else if (s.mode_ == 2) {
      if (s.trainingBigBonus_) {
        bank = AppData::RESBODY_HAPPY_D;
        frame = sys::Mod(app.GetBodyFrame(AppData::RESBODY_HAPPY_D, s.frame_ - 4) + 1, 2);
      }
      // Tested after the big bonus, so a failure replaces the cheering pose when both are set.
      if (failed) {
        // The failure of the learning pose is taken from the bank right after RESBODY_MISS, so
        // those two banks have to stay adjacent.
        bank = b == AppData::RESBODY_LEARNING ? AppData::RESBODY_MISS + 1 : AppData::RESBODY_MISS;
        frame = app.GetBodyFrame(bank, s.frame_);
      }
    } else {
      frame = app.GetBodyFrame(AppData::RESBODY_STAND_D, s.loopCounter_);
    }
    panel();
    app.DrawHuman(g, figureX, figureY, bank, frame, pilot, 0, 0, -1);
  } else {
    int32_t bank = AppData::RESBODY_ARBEIT;
    int32_t frame = s.mode_ == 1 ? TrPubFrame(s.frame_) : 0;
    if (s.mode_ >= 2 && failed) {
      bank = AppData::RESBODY_MISS;
      frame = app.GetBodyFrame(bank, s.frame_);
    }
    figureX = L + 19;
    figureY = B - 41;
    // The pub scene is wider than its place, so it is cut to the 45-pixel panel. The clip has to
    // last until DrawZSortObjects has run, because inserting the objects draws nothing yet.
    g.SetClip(CrF(L + 8), CrF(T + 8), 45, CrF(B - T - 16));
    // The z-sort list is shared through AppData, so it is emptied before the scene, the pilot and
    // the master go in. Sorting comes after the last insertion and before the drawing.
    app.ClearZSortObjects();
    if (const orvel::Seb* pub = FindBank(app.resPub_, RESPUB_SCENE)) {
      const auto runs = const_cast<orvel::Seb*>(pub)->GetDepthInfo(0, 200, 0);
      for (int32_t i = 0; i < runs.Length(); ++i) {
        // Each run of layers goes in as its own object, so the pilot can stand between parts of
        // the scene. The last argument packs the run: start 2 and last 5 give 2 << 16 | 5 << 8 =
        // 0x20500. Depth counts 200 for each screen line, plus the run's own depth.
        app.InsertGameObject(0, AppData::GOBJTYPE_PUB, 0, runs[i]->depth + (T + 218) * 200, RESPUB_SCENE, 0, L + 2,
                             T + 218, 0, (runs[i]->GetLast() << 8) | (runs[i]->start << 16));
      }
    }
    if (orvel::Seb* body = FindBank(app.resBody_, bank)) {
      const auto runs = body->GetDepthInfo(frame, 200, 0);
      for (int32_t i = 0; i < runs.Length(); ++i) {
        // Uses the same 200 per line as the scene: B * 200 - 7200 is line B - 36, so the pilot
        // sorts 5 lines below the B - 41 at which he is drawn.
        app.InsertGameObject(0, AppData::GOBJTYPE_CHARA, pilot.id_, B * 200 - 7200 + runs[i]->depth, bank, frame,
                             figureX, figureY, 0, (runs[i]->GetLast() << 8) | (runs[i]->start << 16));
      }
    }
    // While the job runs, the master changes picture at frames 60 and 80; in the other modes he
    // stays on the last one.
    const int32_t master = s.mode_ != 1 ? 2 : s.frame_ < 60 ? 0 : s.frame_ < 80 ? 1 : 2;
    app.InsertGameObject(0, AppData::GOBJTYPE_GAME, -1, (T + 79) * 200, RESGAME_PUB_MASTER, master, L + 41, T + 79);
    app.Zsort(0);
    app.DrawZSortObjects(g, 0, false);
    g.ClearClip();
  }
  // Both balloons use figureX and figureY as left by the branch above, so they follow the pilot
  // into the pub. The aura covers the first 30 frames of the run and is skipped when
  // trainingShownAura_ is -1.
  if (s.mode_ == 1 && s.frame_ <= 29 && s.trainingShownAura_ != -1) {
    app.DrawFukidashi(g, CrF(figureX), CrF(figureY - 35), AppData::FUKIDASHI_AURA, s.frame_);
  }
  if (s.mode_ >= 3 && s.trainingBigBonus_ && s.trainingBigBonusFrame_ >= 1) {
    app.DrawFukidashi(g, CrF(figureX), CrF(figureY - 35), AppData::FUKIDASHI_YATTA, s.frame_);
  }
}

void SubForm::Training::drawList(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const int32_t energy = s.chara_ ? s.chara_->energy_ : 0;
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t yb = T + 22 + 20 * k;
    const int32_t ty = yb - 13;
    const bool cursor = k == s.select_;
    const int32_t rowColor = cursor ? AppData::COLOR_SELECT_TEXT : kCrDark;
    if (cursor) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRectPoint(CrF(L + 64), CrF(yb - 14), CrF(R - 9), CrF(yb));
    }
    // Registered before the entry is looked up, so the rows past the end of the list can be
    // touched too. The value is the row on the page, and the page has to be added to get the
    // entry.
    GameView::AddTouch(g, GameView::ID_LIST, L + 64, yb - 14, R - L - 73, 14, GameView::VALUE_SELECT + k,
                       TouchOption::Create(TouchOption::FLAG_MARKER));
    const int32_t index = s.page_ * 5 + k;
    if (index < 0 || index >= count) continue;
    const int32_t id = s.list1_[index];
    // This id stands for the skill entry, which has no training record, so it has to be handled
    // before the table lookup. It is drawn without any test of energy or money.
    if (id == -1) {
      g.SetColor(rowColor);
      g.DrawString(LT(u"スキルを成長"), CrF(L + 65), CrF(ty), kCrLeftTop);
      DrawBankSebAnchor(g, app.resCom_, CrF(R - 10), CrF(ty), RESCOM_POINT, 0, kCrRightTop);
      continue;
    }
    if (app.trainingData_.IsNull() || id < 0 || id >= app.trainingData_.Length() || !app.trainingData_[id]) continue;
    const TrainingData& training = *app.trainingData_[id];
    // The name tells whether the energy suffices and the amount on the right whether the money
    // does, so the two can differ in colour on one row.
    g.SetColor(energy < training.energy_ ? kCrGrey : rowColor);
    g.DrawString(training.name_, CrF(L + 65), CrF(ty), kCrLeftTop);
    if (training.cost_ >= 0) {
      g.SetColor(app.CheckMoney(training.cost_) ? rowColor : kCrRed);
      g.DrawString(YEN(training.cost_), CrF(R - 10), CrF(ty), kCrRightTop);
    } else {
      // A negative cost is pay, shown with its sign turned: -500 appears as +500. It is blue only
      // off the cursor and when at least 1 energy would remain: with 10 energy, work that takes 9
      // is blue and work that takes 10 is not. Widening to 64 bits first keeps the negation from
      // overflowing.
      g.SetColor(!cursor && energy - training.energy_ >= 1 ? kCrPure : rowColor);
      g.DrawString(String(u"+") + YEN(-int64_t{training.cost_}), CrF(R - 10), CrF(ty), kCrRightTop);
    }
  }
  // The finger shows only while this form is on top, so it disappears under a dialog opened over
  // the list.
  if (AppData::IsTopForm(&s) && s.select_ >= 0 && s.select_ < 5) {
    DrawBankSeb(g, app.resCom_, CrF(R - 2), CrF(T + 22 + 20 * s.select_ - 13 + 4), AppData::RESCOM_FINGER_L, 0);
  }
}

void SubForm::Training::drawProgress(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const auto& training = s.training_;
  const bool pub = training && training->animation_ == TrainingData::ANIMATION_ARBEIT;
  // The middle of the space right of the figure, from L + 65 to R - 10.
  const int32_t xc = L + 65 + (R - L - 75) / 2;
  g.SetColor(kCrBlue);
  g.DrawString(LT(u"<0>中", training ? LT(training->execText_) : String(u"")), CrF(xc), CrF(T + 29), kCrCentreTop);
  const int32_t limit = pub ? 80 : 40;
  if (s.mode_ == 1 && s.frame_ < limit) {
    if (orvel::Seb* bar = FindBank(app.resCom_, RESCOM_BAR)) {
      app.resCom_->DrawSeb(g, CrF(xc - 40), CrF(T + 59), RESCOM_BAR, 0);
      // The fill is given in thousandths and goes over the empty bar drawn just before. It reaches
      // 1000 at frame 30, or 70 for the side job, ten frames before the bar is taken away at the
      // limit; frame 15 of an ordinary training gives 500.
      app.DrawSeb(&g, xc - 40, T + 59, *bar, app.resCom_->img, 1, s.frame_ * 1000 / (pub ? 70 : 30), 1000);
    }
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
  // The outcome slides up into its band.
  if (s.mode_ == 1 && s.frame_ < limit + 3) return;
  // The text starts just under the 12-pixel band and rises one pixel a frame. With a limit of 40
  // it is at T + 71 on frame 43, at T + 65 on frame 49 and at rest on T + 59 from frame 55. Mode 2
  // draws it at rest at once, so the change of mode makes no jump.
  const int32_t y = s.mode_ == 2 ? T + 59 : T + 71 - std::min(s.frame_ - limit - 3, 12);
  g.SetClip(0, CrF(T + 59), CrF(GameView::GetInstance().GetGameWidth()), 12);
  // Paid work always reports its pay from value3_, ahead of any bonus or failure.
  if (training && training->cost_ < 0) {
    g.SetColor(kCrDark);
    g.DrawString(LT(u"報酬 <0>", YEN(s.value3_)), CrF(xc), CrF(y), kCrCentreTop);
  } else if (s.trainingBigBonus_) {
    g.SetColor(kCrPure);
    g.DrawString(LT(u"大成功!!"), CrF(xc), CrF(y), kCrCentreTop);
  } else {
    g.SetColor(kCrDark);
    g.DrawString(LT(s.value2_ < 1 ? u"失敗…" : u"完了"), CrF(xc), CrF(y), kCrCentreTop);
  }
  g.ClearClip();
}

void SubForm::Training::drawStatuses(Graphics& g, const WindowLayout& wnd,
                                     const std::shared_ptr<TrainingData>& training) {
  if (!s.chara_) return;
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  Character& pilot = *s.chara_;
  const int32_t gw = GameView::GetInstance().GetGameWidth();
  for (size_t k = 0; k < TrainingData::EFFIDSTATUS.size(); ++k) {
    const int32_t z = TrainingData::EFFIDSTATUS[k];
    const int32_t i = static_cast<int32_t>(k);
    // Fills three columns row by row: entry 4 goes to the middle column of the second row, 16
    // pixels lower.
    const auto cell = AppData::GetEvenlyDivisionArea(L + 2, R, 5, i % 3, 3);
    const int32_t y = wnd[WNDRET_BOTTOM] - 33 + 16 * (i / 3);
    const int32_t end = cell[1];
    g.SetColor(kCrBlue);
    g.DrawString(LT(Character::STATUSNAME[static_cast<size_t>(z)]), CrF(cell[0]), CrF(y), kCrLeftTop);
    if (s.mode_ == 0) {
      app.DrawNumImage(g, RESCOM_NUM7, pilot.GetStatus(z), CrF(end - 10), CrF(y + 1), 0, kCrRightTop);
      if (training) {
        if (const auto mark = training->GetEffectSebFrameStatus(z)) {
          DrawBankSeb(g, app.resGame_, CrF(end - 8), CrF(y), (*mark)[0], (*mark)[1]);
        }
      }
      continue;
    }
    // While the training runs, and after the outcome, only the names stand here; the numbers
    // belong to modes 0 and 2.
    if (s.mode_ != 2) continue;
    // The pilot holds the outcome already: the value before is the value
    // less the change.
    const int32_t d = z < s.list3_.Length() ? s.list3_[z] : 0;
    const int32_t now = pilot.GetStatus(z);
    const int32_t t = s.frame_ - 13;
    if (t < 0) continue;
    // A change is shown twice, on frames 13 to 22 and again on 34 to 52, and is hidden between. An
    // unchanged status shows nothing in that time.
    if (d != 0 && (t < 10 || (s.frame_ >= 34 && s.frame_ <= 52))) {
      g.SetColor(d < 0 ? kCrRed : kCrPure);
      g.DrawString(d < 0 ? orvel::JString::ValueOf(d) : String(u"+") + orvel::JString::ValueOf(d), CrF(end - 10),
                   CrF(y), kCrRightTop);
    }
    // The new value follows five frames after the change has gone. It rolls up from below inside a
    // 12-pixel clip and settles at y + 1 on frame 69, in one digit bank for a loss and another for
    // a gain.
    if (d != 0 && s.frame_ >= 58) {
      g.SetClip(0, CrF(y), CrF(gw), 12);
      app.DrawNumImage(g, d < 0 ? RESCOM_NUM19 : RESCOM_NUM18, now, CrF(end - 10),
                       CrF(y + 1 + orvel::Graph::Easing(12, 0, 12, s.frame_ - 57, 0)), 0, kCrRightTop);
      g.ClearClip();
    } else if (d == 0 && s.frame_ >= 53) {
      // An unchanged status has nothing to announce, so its number simply appears from frame 53,
      // in the ordinary digits and without rolling.
      app.DrawNumImage(g, RESCOM_NUM7, now, CrF(end - 10), CrF(y + 1), 0, kCrRightTop);
    }
  }
}

}  // namespace game

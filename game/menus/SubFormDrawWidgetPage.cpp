// The widget page: the creation form of a leader or a pupil drawn with the
// shared widgets alone. Page 0 holds the name rows (fixed-width
// selections) and the choice rows (gender, face, job) between arrow
// buttons, page 1 the statuses with their arrows, the free points and the
// random deal; a key help line above the box names what the cursor row
// does and the command below it leads on. Every row's touch value is its
// index on the page, as the screen's update reads it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;
using Row = std::array<int32_t, 3>;

constexpr int32_t RESCOM_SCROLL_ARROW = 44;
constexpr int32_t RESCOM_ICON_JOB = 79;
constexpr int32_t kLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

float F(int32_t v) { return static_cast<float>(v); }

const int32_t kBlue = Graphics::GetColorOfRGB(60, 100, 200);
const int32_t kDark = Graphics::GetColorOfRGB(30, 30, 30);
const int32_t kGrey = Graphics::GetColorOfRGB(128, 128, 128);

// The rows of the page shown; none for a page the screen has not set up.
const std::vector<Row>& PageRows(const SubForm& s) {
  static const std::vector<Row> none;
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.clist1_.size()) return none;
  return s.clist1_[static_cast<size_t>(s.page_)];
}

// The kind of the cursor row, -1 when the cursor is on no row.
int32_t CursorKind(const SubForm& s) {
  const auto& rows = PageRows(s);
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= rows.size()) return -1;
  return rows[static_cast<size_t>(s.select_)][0];
}

// What the keys do on a row of that kind.
const char16_t* RowAction(int32_t kind, int32_t page) {
  switch (kind) {
    case SubForm::CREATEPC_NAME:
    case SubForm::CREATEPC_OMIT: return u"決定で入力";
    case SubForm::CREATEPC_GENDER:
    case SubForm::CREATEPC_FACE:
    case SubForm::CREATEPC_JOB: return u"←→で変更";
    case SubForm::CREATEPC_STATUS: return u"←→で割り振り";
    case SubForm::CREATEPC_RESET: return u"決定で振り直し";
    case SubForm::CREATEPC_NEXT: return page == 1 ? u"決定で完了" : u"決定で次へ";
    default: return u"";
  }
}

// The arrow pair of a row: the less arrow at lx, the more arrow at rx, each
// stepping one point outward for 5 frames in every 10.
void Arrows(Graphics& g, const orvel::Seb* arrow, int32_t counter, int32_t lx, int32_t rx, int32_t y, int32_t value,
            bool less, bool more) {
  if (arrow == nullptr) return;
  const int32_t step = (counter / 5) % 2;
  if (less) {
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, lx - step, y, *arrow, 0, value,
                       TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
  }
  if (more) {
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, rx + step, y, *arrow, 1, value,
                       TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
  }
}

}  // namespace

void SubFormDrawing::DrawTest(Graphics& g) {
  SubForm& s = self();
  const char16_t* title = s.type_ == SubForm::TYPE_CREATE_PUPIL ? u"弟子の作成" : u"リーダーの作成";
  const int32_t width = s.page_ == 1 ? 178 : 218;
  const int32_t height = s.page_ == 0 ? 202 : s.page_ == 1 ? 250 : 170;
  const auto wnd = s.DrawWindow(g, width, height, MyFormBase::LT(title), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const int32_t hy = MyFormBase::GetBoxHeaderY(wnd[MyFormBase::WNDRET_BOX_TOP]);
  g.SetColor(kBlue);
  g.DrawString(MyFormBase::LT(u"↑↓で移動 ") + MyFormBase::LT(RowAction(CursorKind(s), s.page_)), 120, F(hy),
               Graphics::ANCHOR_CENTER);
  if (s.page_ == 0) drawTestChoices(g, wnd);
  if (s.page_ == 1) drawTestStatuses(g, wnd);
  drawTestCommand(g, wnd);
}

void SubFormDrawing::drawTestChoices(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  // The names' boxes span the values' column; a choice's box stands
  // between its arrows.
  const int32_t boxLeft = left + 40;
  const int32_t boxWidth = right - 10 - boxLeft;
  const int32_t lessX = boxLeft + 6;
  const int32_t moreX = right - 18;
  const int32_t choiceLeft = boxLeft + 18;
  const int32_t choiceWidth = right - 21 - choiceLeft;
  const orvel::Seb* const arrow = FindBank(app.resCom_, RESCOM_SCROLL_ARROW);
  const bool jobIcons = FindBank(app.resCom_, RESCOM_ICON_JOB) != nullptr;
  const int32_t cursorKind = CursorKind(s);
  const Character* const chara = s.chara_.get();
  const auto& rows = PageRows(s);
  int32_t line = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int32_t kind = rows[r][0];
    const int32_t value = rows[r][1];
    const char16_t* label = nullptr;
    switch (kind) {
      case SubForm::CREATEPC_NAME: label = u"名前"; break;
      case SubForm::CREATEPC_OMIT: label = u"略称"; break;
      case SubForm::CREATEPC_GENDER: label = u"性別"; break;
      case SubForm::CREATEPC_FACE: label = u"顔"; break;
      case SubForm::CREATEPC_JOB: label = u"職業"; break;
      default: break;
    }
    if (label == nullptr) continue;
    const int32_t a = top + 18 + 24 * line++;
    const int32_t touchValue = GameView::VALUE_SELECT + static_cast<int32_t>(r);
    g.SetColor(kBlue);
    g.DrawString(MyFormBase::LT(label), F(left + 10), F(a - 5), kLeftTop);
    if (kind == SubForm::CREATEPC_NAME || kind == SubForm::CREATEPC_OMIT) {
      const String text = chara == nullptr ? String() : kind == SubForm::CREATEPC_NAME ? chara->name_ : chara->omit_;
      const bool unset = String::IsNullOrEmpty(text);
      g.SetColor(unset ? kGrey : kDark);
      const bool on = cursorKind == kind;
      const auto box = DrawSelect(g, unset ? MyFormBase::LT(u"(未設定)") : text, boxLeft, a - 5, boxWidth,
                                  Graphics::ANCHOR_CENTER, on, on);
      GameView::AddTouch(g, GameView::ID_DLGSEL, box[0], box[1], box[2], box[3], touchValue,
                         TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT));
      continue;
    }
    // A choice under the cursor is highlighted between its arrows, which
    // stand for the cursor.
    const bool on = cursorKind == kind;
    g.SetColor(kDark);
    if (kind == SubForm::CREATEPC_GENDER) {
      const String text = value >= 0 && static_cast<size_t>(value) < Character::GENDERNAMES.size()
                              ? MyFormBase::LT(Character::GENDERNAMES[static_cast<size_t>(value)])
                              : String(u"");
      DrawSelect(g, text, choiceLeft, a - 5, choiceWidth, Graphics::ANCHOR_CENTER, on, false);
    } else if (kind == SubForm::CREATEPC_FACE) {
      DrawSelect(g, orvel::JString::ValueOf(value + 1), choiceLeft, a - 5, choiceWidth, Graphics::ANCHOR_CENTER, on,
                 false);
    } else {
      // The offered job of that index, when the data holds it: its icon
      // and name centred over the row's highlight.
      DrawSelect(g, String(u""), choiceLeft, a - 5, choiceWidth, Graphics::ANCHOR_CENTER, on, false);
      std::shared_ptr<JobData> job;
      if (s.qlist1_.size() > 2 && value >= 0 && !s.qlist1_[2].IsNull() && value < s.qlist1_[2].Length()) {
        const int32_t id = s.qlist1_[2][value];
        if (!app.jobData_.IsNull() && id >= 0 && id < app.jobData_.Length()) job = app.jobData_[id];
      }
      if (job) {
        const int32_t j = choiceLeft + choiceWidth / 2 - (g.StringWidth(job->name_) + 20) / 2;
        if (jobIcons) {
          app.resCom_->DrawSebAnchor(g, F(j + 8), F(a - 5 + g.GetFont()->GetHeight() / 2), RESCOM_ICON_JOB, job->icon_,
                                     kCentreMiddle);
        }
        g.SetColor(on ? AppData::COLOR_SELECT_TEXT : kDark);
        g.DrawString(job->name_, F(j + 20), F(a - 5), kLeftTop);
      }
    }
    Arrows(g, arrow, s.loopCounter_, lessX, moreX, a, touchValue, true, true);
  }
}

void SubFormDrawing::drawTestStatuses(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const auto& rows = PageRows(s);
  const int32_t cursorKind = CursorKind(s);
  g.SetColor(kBlue);
  g.DrawString(MyFormBase::LT(u"残り"), F(left + 20), F(top + 13), kLeftTop);
  g.SetColor(kDark);
  g.DrawString(orvel::JString::ValueOf(s.value1_), F(left + 64), F(top + 13), Graphics::ANCHOR_RIGHT);
  g.SetColor(kBlue);
  g.DrawString(String(u"P"), F(left + 66), F(top + 13), kLeftTop);
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r][0] != SubForm::CREATEPC_RESET) continue;
    const String text = MyFormBase::LT(u"ﾗﾝﾀﾞﾑ");
    const int32_t w = g.StringWidth(text) + 10;
    const bool on = cursorKind == SubForm::CREATEPC_RESET;
    g.SetColor(kDark);
    const auto box = DrawSelect(g, text, right - 45 - w / 2, top + 13, w, Graphics::ANCHOR_CENTER, on, on);
    GameView::AddTouch(g, GameView::ID_DLGSEL, box[0], box[1], box[2], box[3],
                       GameView::VALUE_SELECT + static_cast<int32_t>(r),
                       TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT));
    break;
  }
  const orvel::Seb* const arrow = FindBank(app.resCom_, RESCOM_SCROLL_ARROW);
  const bool icons = FindBank(app.resCom_, SubFormDrawing::RESCOM_ICON_STATUS) != nullptr;
  const Character* const chara = s.chara_.get();
  // Every status has a line; only those the page has a row for take points,
  // so only they get arrows (a touch names the row it changes).
  for (size_t z = 0; z < Character::STATUSNAME.size(); ++z) {
    const int32_t id = static_cast<int32_t>(z);
    const int32_t y = top + 31 + 19 * id;
    int32_t row = -1;
    for (size_t r = 0; r < rows.size() && row < 0; ++r) {
      if (rows[r][0] == SubForm::CREATEPC_STATUS && rows[r][1] == id) row = static_cast<int32_t>(r);
    }
    const int32_t added = row >= 0 ? rows[static_cast<size_t>(row)][2] : 0;
    const int32_t base = chara != nullptr && id < chara->status_.Length() ? chara->status_[id] : 0;
    const int32_t value = base + added;
    // The icon centred on its line, however its pictures are placed.
    if (icons) {
      app.resCom_->DrawSebAnchor(g, F(left + 28), F(y + g.GetFont()->GetHeight() / 2),
                                 SubFormDrawing::RESCOM_ICON_STATUS, Character::STATUSICONS[z], kCentreMiddle);
    }
    g.SetColor(kBlue);
    g.DrawString(MyFormBase::LT(Character::STATUSNAME[z]), F(left + 40), F(y), kLeftTop);
    // The value under the cursor is highlighted; the arrows beside it
    // stand for the cursor.
    g.SetColor(kDark);
    DrawSelect(g, orvel::JString::ValueOf(value), right - 45, y, Graphics::ANCHOR_CENTER,
               row >= 0 && row == s.select_, 3, false);
    if (row < 0) continue;
    Arrows(g, arrow, s.loopCounter_, right - 60, right - 30, y + 5, GameView::VALUE_SELECT + row, added > 0,
           s.value1_ > 0 && value <= SubForm::CREATEPC_STATUS_MAX - 1);
  }
}

void SubFormDrawing::drawTestCommand(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  const int32_t fy = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  const char16_t* text = u"次へ";
  if (s.page_ == 1) {
    text = s.type_ == SubForm::TYPE_CREATE_PC && s.arg1_ == 0 ? u"ゲームを開始する" : u"作成完了";
  }
  const bool on = CursorKind(s) == SubForm::CREATEPC_NEXT;
  g.SetColor(kDark);
  const auto box = s.DrawCommand(g, MyFormBase::LT(text), 120, fy, Graphics::ANCHOR_CENTER, on, 10, on);
  // A tap chooses the page's command row; a page without one has nothing
  // for it to choose.
  const auto& rows = PageRows(s);
  for (size_t r = rows.size(); r-- > 0;) {
    if (rows[r][0] != SubForm::CREATEPC_NEXT) continue;
    GameView::AddTouch(g, GameView::ID_DLGCMD, box[0], box[1], box[2], box[3],
                       GameView::VALUE_SELECT + static_cast<int32_t>(r),
                       TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
    return;
  }
}

}  // namespace game

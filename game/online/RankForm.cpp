/*
 * Runs the ranking screen as a state machine. Update turns a key press into a comma-separated
 * command, and Connect hands it to a worker as a job. While the job is out, Update handles no keys
 * and the page shows a waiting text. Once it is done, Update copies the sent records into the
 * system save and lets the current state choose the reader of the answer. The reader parses the
 * whole answer before it changes the form, then switches state. Draw picks the page by that same
 * state.
 */
#include "game/online/RankForm.h"

#include <algorithm>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/Base64.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/OrvelService.h"

namespace game {

using orvel::StringArray;

namespace {

using orvel::Canvas;
using orvel::Graphics;
using orvel::StringUtil;

// The order matches TOPMENU_MY_RANK and TOPMENU_RANK, which Update compares with the selected row.
constexpr const char16_t* TOP_MENU[] = {u"自分の順位を表示", u"ランキングを表示"};
// The index doubles as the period number sent in a ranking command and as the index into myRank_,
// so the order must match the MYRANK_ constants.
constexpr const char16_t* RANK_MENU[] = {u"今日", u"最近1週間", u"最近1ヶ月", u"歴代"};
constexpr int32_t CENTER_TOP = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t RIGHT_TOP = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t LEFT_TOP = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;

// Decodes UTF-8 by explicit length, so the bytes need no terminating zero.
String Text(const ByteArray& bytes) {
  return String::FromUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length())));
}

String Num(int64_t v) { return orvel::JString::ValueOf(v); }

}  // namespace

// One request command and what it leaves; the worker writes only here and
// sets `done` last.
struct RankForm::Job {
  // The command, such as "regist,1,5000,0", not a network address.
  String url;
  // The page at the time of the request; the worker goes by this copy and not by the form's page_.
  int32_t page = 0;
  // The records and what was last sent, as the screen had them.
  int64_t high = 0;
  int64_t netHigh = 0;
  int64_t challenge = 0;
  int64_t netChallenge = 0;

  ByteArray answer;
  // Records the service took, to be marked as sent.
  std::optional<int64_t> sentHigh;
  // Stays empty unless a registration got an answer; Update then leaves the stored mark as it is.
  std::optional<int64_t> sentChallenge;
  int32_t errorCode = 0;
  String errorText;
  // Held by the job, so the thread object does not depend on the form's lifetime.
  std::shared_ptr<orvel::JThread> thread;
  // The atomic store publishes the plain fields above: once Update loads true, it can read them
  // without a lock.
  std::atomic<bool> done{false};
};

RankForm::RankForm() : MyFormBase(AppData::FORMID_RANK) {}

RankForm::RankForm(Argument arg) : MyFormBase(AppData::FORMID_RANK), arg_(std::move(arg)) {}

RankForm::~RankForm() = default;

String RankForm::ToString() const { return String(u"RankForm:") + orvel::JString::ValueOf(state_); }

String RankForm::GetRankingMode() const { return orvel::JString::ValueOf(page_ * 2 + 1); }

// Stays true until Update has taken the answer, so for a moment after the worker has ended too.
bool RankForm::IsConnecting() const { return th_ != nullptr; }

// The record of the current page. Without a system save it is 0, a value that Update refuses to
// register.
int64_t RankForm::record() const {
  const AppData& app = AppData::GetInstance();
  if (!app.sysSave_) return 0;
  return page_ == 0 ? app.GetHighScore() : app.sysSave_->lngs[AppData::SYSSAVEL_CHALLENGE];
}

bool RankForm::Init() {
  MyFormBase::Init();
  rankMenuSelect_ = 0;
  state_ = STATE_TOP;
  topMenuSelect_ = 0;
  SetSoftLabel();
  if (!arg_) return true;
  switch (arg_->kind) {
    case 0:
      // The answer is read with page_ still 0, so its rank is stored as that of the play points.
      // An answer that does not parse throws before state_ changes, which leaves the top page
      // under the error.
      try {
        readRegistration(arg_->answer);
      } catch (const std::exception&) {
        Push(LT(u"エラーが発生しました"));
      }
      break;
    case 2:
      page_ = 1;
      ChangeState(STATE_RANK_MENU);
      break;
    default:
      page_ = 0;
      ChangeState(STATE_RANK_MENU);
      break;
  }
  return true;
}

int32_t RankForm::GetTouchValue(int32_t type, int32_t index) {
  // The low 16 bits carry a row number and are masked off: 0xc0002, row 2 of the period menu, is
  // matched as TOUCH_RANK_MENU.
  switch (type & ~0xFFFF) {
    case TOUCH_PAGE: return page_;
    case TOUCH_RANK_MENU: return rankMenuSelect_;
    case TOUCH_TOP_MENU: return topMenuSelect_;
    default: return MyFormBase::GetTouchValue(type, index);
  }
}

void RankForm::SetTouchValue(int32_t type, int32_t value) {
  switch (type & ~0xFFFF) {
    case TOUCH_PAGE: page_ = value; break;
    case TOUCH_RANK_MENU: rankMenuSelect_ = value; break;
    case TOUCH_TOP_MENU: topMenuSelect_ = value; break;
    default: MyFormBase::SetTouchValue(type, value); break;
  }
}

void RankForm::ChangeState(int32_t state) {
  state_ = state;
  // The labels depend on state_, so they are set after it. For the list, rankFocus_ must be up to
  // date before this call as well.
  SetSoftLabel();
}

void RankForm::SetSoftLabel() {
  // state_ indexes the table directly and must stay within 0 to 3.
  const auto& labels = softLabels[static_cast<size_t>(state_)];
  int32_t left = labels[0];
  // The left label offers the other view: a list opened at the top ranks offers the player's own
  // position, otherwise the table's SOFTLABEL_HIGH stands.
  if (state_ == STATE_RANK && rankFocus_ == RANKFOCUS_HIGH) left = SOFTLABEL_MY;
  MyFormBase::SetSoftLabel(left, labels[1], -1, -1);
}

// --- requests -----------------------------------------------------------------------

void RankForm::Connect(const String& url) {
  if (th_) return;  // one request at a time
  url_ = url;
  // Takes the page's labels away for the length of the request; Update puts them back when it
  // takes the answer.
  MyFormBase::SetSoftLabel(0, 0, -1, -1);
  const AppData& app = AppData::GetInstance();
  auto job = std::make_shared<Job>();
  job->url = url;
  job->page = page_;
  // The records are copied here on the UI thread, so the value later marked as sent is exactly the
  // one the worker sent, even if the player's record has risen since. Without a system save they
  // stay 0 and a ranking command registers nothing beforehand.
  if (app.sysSave_) {
    job->high = app.GetHighScore();
    job->netHigh = app.GetNetHighScore();
    job->challenge = app.sysSave_->lngs[AppData::SYSSAVEL_CHALLENGE];
    job->netChallenge = app.sysSave_->lngs[AppData::SYSSAVEL_NET_CHALLENGE];
  }
  // The lambda owns a reference to the job and none to the form, so the worker can finish after
  // the screen has closed.
  job->thread = std::make_shared<orvel::JThread>([job] {
    // The destructor sets done on leaving the lambda, also when an exception passes through;
    // otherwise Update would wait for this job forever.
    struct Done {
      Job& job;
      ~Done() { job.done.store(true); }
    } done{*job};
    run(*job);
  });
  th_ = job;
  job->thread->Start();
}

// Runs on the worker and is static, so it cannot reach the form's members. "ranking,3,2,-1" splits
// into mode "3", period "2" and page "-1". A command with fewer than four fields or another first
// word makes no service call.
void RankForm::run(Job& job) {
  try {
    orvel::OrvelBase& service = OrvelService::GetInstance();
    const StringArray f = StringUtil::Split(job.url, u",");
    const String m = f.Length() > 1 ? f[1] : String(u"");
    if (f.Length() >= 4 && f[0] == String(u"regist")) {
      job.answer = service.ConnectRegistScore(m, f[2], f[3], u"1");
      if (!job.answer.IsNull()) {
        if (job.page == 0) job.sentHigh = job.high;
        else job.sentChallenge = job.challenge;
      }
    } else if (f.Length() >= 4 && f[0] == String(u"ranking")) {
      // A record better than the one last sent is registered before the list is requested. With a
      // high score of 5000 and 4200 last sent, 5000 goes out first. A null answer leaves sentHigh
      // empty, so the next ranking request tries again.
      if (job.page == 0 && job.high > job.netHigh) {
        if (!service.ConnectRegistScore(m, Num(job.high), u"0", u"1").IsNull()) job.sentHigh = job.high;
      } else if (job.page == 1 && job.challenge > job.netChallenge) {
        if (!service.ConnectRegistScore(m, Num(job.challenge), u"0", u"0").IsNull()) job.sentChallenge = job.challenge;
      }
      job.answer = service.ConnectRanking(m, f[2], f[3]);
    }
    job.errorCode = orvel::Http::GetErrorCode();
  } catch (const std::exception&) {
    // Only the answer is dropped. If the registration succeeded and the ranking call then threw,
    // sentHigh or sentChallenge stays set and the record still counts as sent.
    job.answer = ByteArray();
    // The HTTP error state belongs to this thread.
    job.errorCode = orvel::Http::GetErrorCode();
    job.errorText = AppData::GetHttpErrorText();
  }
}

bool RankForm::Update() {
  MyFormBase::Update();
  if (th_) {
    // Returning here skips the key handling below, so state_ and the selection are not moved by
    // keys during a request.
    if (!th_->done.load()) return true;
    const auto job = th_;
    // Cleared before the answer is processed, so the screen no longer counts as connecting; the
    // local pointer keeps the job alive to the end of this block.
    th_.reset();
    AppData& app = AppData::GetInstance();
    if (app.sysSave_) {
      // Done before the error check, because a registration can have succeeded although the
      // request as a whole failed.
      if (job->sentHigh) app.SetNetHighScore(*job->sentHigh);
      if (job->sentChallenge) app.sysSave_->lngs[AppData::SYSSAVEL_NET_CHALLENGE] = *job->sentChallenge;
    }
    SetSoftLabel();
    if (job->errorCode != 0) {
      const String text = String::IsNullOrEmpty(job->errorText) ? AppData::GetHttpErrorText() : job->errorText;
      Push(job->errorCode == -1 ? SubForm::MakeNoMymenu(text) : SubForm::MakeDialog(text));
      return true;
    }
    try {
      // The state tells which command was sent: the top page sends "regist", the period menu and
      // the list send "ranking". A null answer without an HTTP error makes the reader throw and
      // ends in the catch below.
      if (state_ == STATE_TOP) readRegistration(job->answer);
      else if (state_ == STATE_RANK_MENU || state_ == STATE_RANK) readRanking(job->answer);
    } catch (const std::exception&) {
      Push(LT(u"エラーが発生しました"));
    }
    return true;
  }
  // Wraps to 0 at the largest value, since signed overflow is undefined.
  frame_ = frame_ == INT32_MAX ? 0 : frame_ + 1;
  Canvas& canvas = *canvas_;
  const bool backKey = apdat_->IsPushSoftLabel(SOFTLABEL_BACK);
  switch (state_) {
    case STATE_TOP:
      if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        // With two rows, up and down both amount to a switch to the other one; the pages work the
        // same way below.
        topMenuSelect_ = (topMenuSelect_ + 1) % 2;
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        page_ = (page_ + 1) % 2;
      } else if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (topMenuSelect_ == TOPMENU_RANK) {
          rankMenuSelect_ = 0;
          ChangeState(STATE_RANK_MENU);
        } else if (record() == 0) {
          Push(page_ == 0 ? LT(u"0Pは登録できません。") : LT(u"ﾗﾝｸ0は登録できません。"));
        } else {
          Connect(String(u"regist,") + GetRankingMode() + u"," + Num(record()) + u",0");
        }
      } else if (backKey) {
        Pop(-1);
      }
      break;
    case STATE_RANK_MENU:
      if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
        // Adding 3 modulo 4 steps back by one without going negative: row 0 goes to 3, row 2 to 1.
        rankMenuSelect_ = (rankMenuSelect_ + 3) % 4;
      } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        rankMenuSelect_ = (rankMenuSelect_ + 1) % 4;
      } else if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        // Kept apart from rankFocus_ until the answer has been read, so a failed request leaves
        // the shown list and its label in agreement.
        nextRankFocus_ = RANKFOCUS_MY;
        Connect(String(u"ranking,") + GetRankingMode() + u"," + Num(rankMenuSelect_) + u",-1");
      } else if (backKey) {
        back();
      }
      break;
    case STATE_RANK: {
      const String head = String(u"ranking,") + GetRankingMode() + u"," + Num(rankMenuSelect_) + u",";
      // The previous page is counted down from the current one, while the next page is the number
      // the answer supplied, with -1 for none. Neither sets nextRankFocus_, so paging keeps the
      // current focus.
      if (canvas.CheckKeyPulse(Canvas::KEY_UP) && rankPage_ > 0) {
        Connect(head + Num(rankPage_ - 1));
      } else if (canvas.CheckKeyPulse(Canvas::KEY_DOWN) && rankPageNext_ != -1) {
        Connect(head + Num(rankPageNext_));
      } else if (apdat_->IsPushSoftLabel(SOFTLABEL_MY)) {
        nextRankFocus_ = RANKFOCUS_MY;
        Connect(head + u"-1");
      } else if (apdat_->IsPushSoftLabel(SOFTLABEL_HIGH)) {
        nextRankFocus_ = RANKFOCUS_HIGH;
        Connect(head + u"0");
      } else if (backKey) {
        formMan_->DrawAllForms();
        ChangeState(STATE_RANK_MENU);
      }
      break;
    }
    case STATE_MY_RANK:
      if (backKey) back();
      break;
    default:
      break;
  }
  return true;
}

void RankForm::back() {
  // A form opened with an argument was entered past the top page, so back closes it instead of
  // showing a page the player never came through.
  if (arg_) {
    Pop(-1);
  } else {
    ChangeState(STATE_TOP);
  }
}

// Reads the first line, four "rank|total" pairs in the order of RANK_MENU. From
// "12|3400,80|9100,150|20000,900|55000" the first text becomes "12位/3400位" and all becomes
// "900/55000".
RankForm::Registration RankForm::ReadRegistration(const ByteArray& answer) {
  if (answer.IsNull()) throw sys::InvalidOperationException(u"no registration answer");
  const StringArray lines = StringUtil::Split(Text(answer), u"\n");
  const StringArray entries = StringUtil::Split(lines[0], u",");
  Registration read;
  for (int32_t i = 0; i < 4; ++i) {
    const StringArray pair = StringUtil::Split(entries[i], u"|");
    const int64_t rank = orvel::JLong::ParseLong(pair[0]);
    const int64_t total = orvel::JLong::ParseLong(pair[1]);
    read.ranks[static_cast<size_t>(i)] = StringUtil::Replace(LT(u"<0>位/<1>位", Num(rank)), u"<1>", Num(total));
    if (i == MYRANK_ALL) read.all = Num(rank) + u"/" + Num(total);
  }
  return read;
}

// The first line holds the page and the next page, the second the rows. "2,3" gives page 2 and
// next 3; the row "4|12500|QQ==" gives {"4", "12,500", "A"}. A missing or empty second line gives
// a list without rows.
RankForm::RankingPage RankForm::ReadRanking(const ByteArray& answer) {
  if (answer.IsNull()) throw sys::InvalidOperationException(u"no ranking answer");
  const StringArray lines = StringUtil::Split(Text(answer), u"\n");
  const StringArray pages = StringUtil::Split(lines[0], u",");
  RankingPage read;
  read.page = orvel::JInteger::ParseInt(pages[0]);
  read.next = orvel::JInteger::ParseInt(pages[1]);
  if (lines.Length() > 1 && lines[1].Length() > 0) {
    for (const String& row : StringUtil::Split(lines[1], u",")) {
      const StringArray cells = StringUtil::Split(row, u"|");
      const int64_t score = orvel::JLong::ParseLong(cells[1]);
      // The name travels as Base64, whose alphabet has neither comma nor bar, so no name can upset
      // the two splits above.
      read.rows.push_back({cells[0], AppData::CommaSeparate(score), Text(orvel::Base64::Decode(cells[2]))});
    }
  }
  return read;
}

void RankForm::readRegistration(const ByteArray& answer) {
  // Parsed into a local first: if it throws, myRank_, the save and the state keep their old
  // values.
  Registration read = ReadRegistration(answer);
  myRank_ = read.ranks;
  AppData& app = AppData::GetInstance();
  if (app.sysSave_) {
    // Each page has its own slot for the all-time rank, chosen by page_.
    app.sysSave_->strs[page_ == 0 ? AppData::SYSSAVES_RANK_PLAYSCORE : AppData::SYSSAVES_RANK_CHALLENGE] = read.all;
    saveSystem();
  }
  ChangeState(STATE_MY_RANK);
}

void RankForm::readRanking(const ByteArray& answer) {
  RankingPage read = ReadRanking(answer);
  rankPage_ = read.page;
  rankPageNext_ = read.next;
  rankData_ = std::move(read.rows);
  rankFocus_ = nextRankFocus_;
  // The list itself is not part of the save; this writes out the sent marks that Update has just
  // put there.
  saveSystem();
  ChangeState(STATE_RANK);
}

void RankForm::saveSystem() {
  AppData::GetInstance().SaveSystem([this](const std::exception&) {
    // Only while this screen is still up: the failure may arrive after it
    // closed.
    for (const orvel::FormPtr& form : FormManager::GetInstance().GetForms()) {
      // Compares addresses alone, so no member of this form is touched before it is found among
      // the open ones.
      if (form.get() != this) continue;
      Push(LT(u"エラーが発生しました"));
      return;
    }
  });
}

// --- drawing -------------------------------------------------------------------------

void RankForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  view.BeginWindow(g);
  // Centres a 240 by 240 area and moves it 17 down: a game area of 480 by 320 gives the origin
  // (120, 57). The coordinates in the draw methods below count from there.
  g.PushOrigin(static_cast<float>((view.GetGameWidth() - 240) / 2),
               static_cast<float>((view.GetGameHeight() - 240) / 2 + 17), false);
  // Undoes the setup in reverse order on leaving the method, also when a page's drawing throws.
  const sys::ScopeGuard reset([&g, &view] {
    g.PopOrigin();
    view.EndWindow();
  });
  switch (state_) {
    case STATE_TOP: drawTop(g); break;
    case STATE_RANK_MENU: drawRankMenu(g); break;
    case STATE_RANK: drawRank(g); break;
    case STATE_MY_RANK: drawMyRank(g); break;
    default: break;
  }
}

void RankForm::drawMenuRows(Graphics& g, int32_t x, int32_t y, int32_t textY, int32_t touchY, int32_t w, int32_t count,
                            int32_t selected, int32_t touchType, const char16_t* const* texts) {
  g.SetColor(205, 235, 111);
  // The selection bar goes first, so the row texts are drawn over it.
  g.FillRect(static_cast<float>(x), static_cast<float>(y + 16 * selected), static_cast<float>(w), 14.0f);
  for (int32_t i = 0; i < count; ++i) {
    g.SetColor(0, 0, 0);
    g.DrawString(LT(texts[i]), 120.0f, static_cast<float>(textY + 16 * i), CENTER_TOP);
    // The types have their low 16 bits clear, so the row number fits in by OR: row 3 of the period
    // menu gives 0xc0003.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, touchY + 16 * i, w, 14, i | touchType);
  }
}

void RankForm::drawTop(Graphics& g) {
  AppData& app = AppData::GetInstance();
  app.DrawWindow(g, 180, 180, 0, StringUtil::Replace(LT(String(u"Netランキング <0>/<1>"), Num(page_ + 1)), u"<1>", u"2"));
  app.DrawBox(g, 41, 57, 199, 199);
  if (AppData::IsTopForm(this) && app.resCom_ && !app.resCom_->seb.IsNull() && app.resCom_->seb.Length() > 44 &&
      app.resCom_->seb[44]) {
    // Runs through 0 to 3, one step per five frames, and moves the two arrows apart: the left one
    // from x 54 to 51, the right one from 183 to 186.
    const int32_t d = (frame_ % 20) / 5;
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 54 - d, 37, *app.resCom_->seb[44], 3, 16);
    GameView::AddTouch(g, GameView::ID_DLGPAGE, 183 + d, 37, *app.resCom_->seb[44], 1, 18);
  }
  g.SetColor(60, 100, 200);
  g.DrawString(LT(page_ == 0 ? u"現在のﾌﾟﾚｲﾎﾟｲﾝﾄ" : u"新大陸の到達度"), 120.0f, 68.0f, CENTER_TOP);
  if (app.sysSave_) {
    const String name = app.sysSave_->strs[page_];
    g.SetColor(0, 0, 60);
    if (!String::IsNullOrEmpty(name)) g.DrawString(name, 120.0f, 94.0f, CENTER_TOP);
  }
  g.SetColor(60, 100, 200);
  g.DrawString(LT(page_ == 0 ? u"ｽｺｱ" : u"ﾗﾝｸ"), 58.0f, 118.0f, LEFT_TOP);
  g.SetColor(200, 100, 60);
  const String shown = page_ == 0 ? AppData::CommaSeparate(record()) + u"P" : Num(record());
  g.DrawString(shown, 186.0f, 118.0f, RIGHT_TOP);
  // The waiting text takes the menu's place, and returning early also keeps the rows from
  // registering touch areas during a request.
  if (th_) {
    g.SetColor(0, 0, 0);
    g.DrawString(LT(u"通信中"), 102.0f, 166.0f, LEFT_TOP);
    return;
  }
  app.DrawBox(g, 60, 150, 181, 190);
  drawMenuRows(g, 62, 155, 156, 155, 117, 2, topMenuSelect_, TOUCH_TOP_MENU, TOP_MENU);
}

void RankForm::drawRankMenu(Graphics& g) {
  AppData& app = AppData::GetInstance();
  app.DrawWindow(g, 180, 180, 0, LT(page_ == 0 ? u"ﾌﾟﾚｲﾎﾟｲﾝﾄ" : u"新大陸"));
  app.DrawBox(g, 41, 57, 199, 199);
  g.SetColor(0, 0, 60);
  g.DrawString(LT(u"いつのﾗﾝｷﾝｸﾞ"), 84.0f, 80.0f, LEFT_TOP);
  g.DrawString(LT(u"を見ますか？"), 84.0f, 96.0f, LEFT_TOP);
  if (th_) {
    g.SetColor(0, 0, 0);
    g.DrawString(LT(u"通信中"), 102.0f, 154.0f, LEFT_TOP);
    return;
  }
  app.DrawBox(g, 70, 122, 171, 192);
  drawMenuRows(g, 72, 126, 126, 125, 97, 4, rankMenuSelect_, TOUCH_RANK_MENU, RANK_MENU);
}

void RankForm::drawRank(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // The mask keeps the index within the four texts, since SetTouchValue stores whatever value it
  // is given.
  app.DrawWindow(g, 180, 220, 0, LT(u"<0>のランキング", LT(RANK_MENU[rankMenuSelect_ & 3])));
  app.DrawBox(g, 41, 34, 199, 220);
  if (th_) {
    g.SetColor(0, 0, 0);
    g.DrawString(LT(u"通信中"), 102.0f, 123.0f, LEFT_TOP);
    return;
  }
  const bool arrows = app.resCom_ && !app.resCom_->seb.IsNull() && app.resCom_->seb.Length() > RESCOM_PAGE_BUTTON &&
                      app.resCom_->seb[RESCOM_PAGE_BUTTON];
  // Draws one page button and registers its touch area. The area does not depend on the image
  // being loaded, and it carries the same key that Update checks for paging.
  const auto button = [&](bool shown, int32_t y, int32_t frame, int32_t value, int32_t key) {
    if (!shown) return;
    const bool touched = view_ && view_->CheckTouch(GameView::ID_DLGSEL, value);
    if (touched) g.SetRenderMode(Graphics::OP_ADD, 128, 255);
    if (arrows) app.resCom_->DrawSeb(g, 117.0f, static_cast<float>(y), RESCOM_PAGE_BUTTON, frame);
    // Puts the normal render mode back, or what is drawn next would be added to the picture too.
    if (touched) g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    auto option = orvel::TouchOption::Create();
    // The button measures just 7 by 5, so a margin of 20 on each side makes it easier to hit.
    option->Margin(20, 20, 20, 20).Keys(key);
    GameView::AddTouch(g, GameView::ID_DLGSEL, 117, y, 7, 5, value, option);
  };
  // The conditions are those of the key handling in Update, so a button appears exactly when its
  // key would turn the page.
  button(rankPage_ > 0, 36, 0, 0x170000, Canvas::KEY_UP);
  button(rankPageNext_ != -1, 213, 1, 0x170001, Canvas::KEY_DOWN);
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  int32_t y = 46;
  for (const auto& row : rankData_) {
    const String rank = LT(u"<0>位　", row[0]);
    g.SetColor(255, 0, 0);
    g.DrawString(rank, 50.0f, static_cast<float>(y), LEFT_TOP);
    const auto width = [&g](const String& text) {
      // Without a font the width counts as 0 and the name starts at the rank's own x.
      return g.GetFont() ? static_cast<float>(g.GetFont()->StringWidth(text)) : 0.0f;
    };
    const float w = width(rank);
    const String score = row[1] + u"P";
    // A long name ends before the score, which stays readable.
    const float end = page_ == 0 ? 190.0f - width(score) - 3.0f : 144.0f;
    // With a rank 24 wide and a score 42 wide, end is 190 - 42 - 3 = 145 and the name gets 71 from
    // x 74. On page 1 the limit of 144 keeps it clear of the mark at 146. The max stops the width
    // from going negative when rank and score leave no room.
    g.ClipRect(50.0f + w, static_cast<float>(y), std::max(end - 50.0f - w, 0.0f), 14.0f, true);
    g.SetColor(0, 90, 255);
    g.DrawString(row[2], 50.0f + w, static_cast<float>(y), LEFT_TOP);
    // Must come before the score, which lies to the right of the clipped area.
    g.PopClip();
    g.SetColor(0, 0, 0);
    if (page_ == 0) {
      g.DrawString(score, 190.0f, static_cast<float>(y), RIGHT_TOP);
    } else {
      // The reach: the rank mark and the rank in the image digits.
      if (app.resCom_ && !app.resCom_->seb.IsNull() && app.resCom_->seb.Length() > RESCOM_RANK_MARK &&
          app.resCom_->seb[RESCOM_RANK_MARK]) {
        app.resCom_->DrawSeb(g, 146.0f, static_cast<float>(y + 2), RESCOM_RANK_MARK, 0);
      }
      // The separators that ReadRanking put in are taken out again, so the image digits get "1204"
      // and not "1,204".
      app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, StringUtil::Replace(row[1], u",", u""), 190.0f,
                       static_cast<float>(y), 0.0f, RIGHT_TOP);
    }
    y += 14;
  }
}

void RankForm::drawMyRank(Graphics& g) {
  AppData& app = AppData::GetInstance();
  app.DrawWindow(g, 180, 180, 0, LT(u"ﾌﾟﾚｲﾎﾟｲﾝﾄ"));
  app.DrawBox(g, 41, 57, 199, 199);
  g.SetColor(0, 0, 0);
  g.DrawString(LT(u"順位"), 108.0f, 66.0f, LEFT_TOP);
  g.SetColor(0, 90, 255);
  g.DrawLine(43.0f, 84.0f, 196.0f, 84.0f, 1.0f);
  for (int32_t i = 0; i < 4; ++i) {
    // The four periods stand 26 apart, at y 92, 118, 144 and 170.
    const auto y = static_cast<float>(92 + 26 * i);
    g.SetColor(0, 90, 255);
    g.DrawString(LT(RANK_MENU[i]), 106.0f, y, RIGHT_TOP);
    g.SetColor(0, 0, 0);
    // A text that has not been filled in yet is null and leaves its row with the period name
    // alone.
    if (!myRank_[static_cast<size_t>(i)].IsNull()) g.DrawString(myRank_[static_cast<size_t>(i)], 158.0f, y, CENTER_TOP);
  }
}

}  // namespace game

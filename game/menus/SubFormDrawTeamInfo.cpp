// The drawing of the team information (78), three pages: the team (its
// name, its decorations in a row, the hangar with its people, the team
// rating's marks and six figures), the progress of every technology, and
// the decoration case with each decoration's rank, what is still missing
// for its next rank and the terms of the one under the cursor.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/BitUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubFormTeam.h"

namespace game {

namespace {

using orvel::Graphics;

float TiF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kTiPages = 3;
constexpr int32_t kTiBody = 2;
constexpr int32_t kTiRatingMark = 6;
constexpr int32_t kTiLevelSign = 10;
constexpr int32_t kTiRankMark = 184;
constexpr int32_t kTiCursor = 1;
constexpr int32_t kTiDecoCursor = 4;
constexpr int32_t kTiPlate = 5;
constexpr int32_t kTiRankFont = 83;
constexpr int32_t kTiLevelFont = 88;
constexpr int32_t kTiMissingFont = 95;
// The decoration whose amount counts from zero.
constexpr int32_t kTiCountedDecoration = 7;
constexpr int32_t kTiLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kTiRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kTiCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;

// A decoration at its rank; a silhouette while it is not acquired.
void TiDecoration(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& d, int32_t shine) {
  AppData& app = AppData::GetInstance();
  if (d->acquireRank_ == 0) {
    g.PushRenderMode(Graphics::OP_ADD, 0, 200);
    // The guard restores the render mode when this branch returns; otherwise the next decorations
    // and texts would be drawn in the additive mode too.
    const sys::ScopeGuard pop([&g] { g.PopRenderMode(); });
    app.DrawDecoration(g, x, y, d, 0, true, shine);
    return;
  }
  app.DrawDecoration(g, x, y, d, d->acquireRank_, true, shine);
}

// A linear search by id_, since an id is not taken as the index. The id -1 marks an empty cell and
// finds nothing; a null table or an unknown id also gives null.
std::shared_ptr<DecorationData> TiDecorationById(int32_t id) {
  const auto& all = AppData::GetInstance().decorationData_;
  for (int32_t i = 0; id != -1 && !all.IsNull() && i < all.Length(); ++i) {
    if (all[i] && all[i]->id_ == id) return all[i];
  }
  return nullptr;
}

// Counts the records that satisfy pred. A null table counts as 0 and null entries are skipped, so
// pred can take a reference.
template <typename T, typename Pred>
int32_t TiCount(const sys::Array<std::shared_ptr<T>>& table, Pred&& pred) {
  int32_t n = 0;
  for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) {
    if (table[i] && pred(*table[i])) ++n;
  }
  return n;
}

String TiKinds(int32_t n) { return GameText::LT(u"<0>種", static_cast<int64_t>(n)); }

}  // namespace

std::pair<int64_t, bool> SubForm::Team::MissingAmount(const DecorationData& deco) {
  const auto v = deco.GetAcquireValue();
  // Normally the amount is the target v[1] less the value v[0] reached so far: {300, 1000} leaves
  // 700. For the counted decoration v[1] is the whole amount and v[0] is not subtracted.
  const int64_t rem = deco.id_ == kTiCountedDecoration ? v[1] : v[1] - v[0];
  // Amounts from 1000 are cut to whole thousands with the remainder dropped, and the flag says so:
  // 2999 gives {2, true}, 999 gives {999, false}. The caller must show the flag, or 2 would read
  // as two.
  if (rem >= 1000) return {rem / 1000, true};
  return {rem, false};
}

void SubForm::Team::draw(Graphics& g) {
  const auto wnd =
      s.DrawWindow(g, 218, 196, LT(u"チームの情報"), 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, kTiPages);
  const WindowBox b = BoxOf(wnd);
  // The window with its page counter is drawn for whatever page_ holds; a value outside 0 to 2
  // leaves it empty.
  switch (s.page_) {
    case 0: drawTeamPage(g, b, wnd); break;
    case 1: drawTechnologyPage(g, b); break;
    case 2: drawDecorationPage(g, b, wnd); break;
    default: break;
  }
}

void SubForm::Team::drawTeamPage(Graphics& g, const WindowBox& b, const MyFormBase::WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto& save = *app.save_;
  const String registered = save.strs[AppData::SAVES_NAME];
  // The saved string is tested rather than the result of GetTeamName, which decides what is shown
  // once a name is registered. Without one a grey placeholder takes the same place.
  if (!registered.IsNull() && registered.Length() > 0) {
    g.SetColor(30, 30, 30);
    g.DrawText(app.GetTeamName(String()), TiF(b.L - 5), TiF(b.HY), 95, Graphics::ANCHOR_CENTER);
  } else {
    g.SetColor(128, 128, 128);
    g.DrawText(LT(u"(チーム名未登録)"), TiF(b.L - 5), TiF(b.HY), 95, Graphics::ANCHOR_CENTER);
  }
  const auto& decorations = app.decorationData_;
  {
    int32_t x = b.R - 5;
    const int32_t y = wnd[MyFormBase::WNDRET_TOP] + 17;
    // Runs from the last entry at the right edge towards entry 0 at the left. The step of 14 sits
    // in the loop header, so a null entry still takes its place: with ten entries, entry 9 is at R
    // - 5 and entry 0 at R - 131. A null table starts at -1 and skips the loop.
    for (int32_t i = decorations.IsNull() ? -1 : decorations.Length() - 1; i >= 0; --i, x -= 14) {
      if (!decorations[i]) continue;
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      TiDecoration(g, x, y, decorations[i], s.loopCounter_);
    }
  }
  const int32_t hangarW = b.R - b.L - 12;
  s.DrawHanger(g, b.L + 6, b.T + 6, hangarW, 44, b.T + 49, 1.0f, true);
  // The row is the pupils, then the leader, then the members of the two listed types. It is a
  // copy, so adding to it leaves pupilList_ unchanged. The leader is added unchecked, and the
  // drawing loop skips null people.
  std::vector<std::shared_ptr<Character>> people(app.pupilList_.begin(), app.pupilList_.end());
  people.push_back(app.GetLeader());
  for (const auto& member : app.members_) {
    if (member && (member->type_ == Character::TYPE_NPC_PILOT || member->type_ == Character::TYPE_NETWORK)) {
      people.push_back(member);
    }
  }
  const auto n = static_cast<int32_t>(people.size());
  for (int32_t i = 0; i < n; ++i) {
    if (!people[static_cast<size_t>(i)] || !FindBank(app.resBody_, kTiBody)) continue;
    // Spreads the people 26 apart around the middle of the hangar. Three stand at -26, 0 and 26.
    // With four the integer half gives -52, -26, 0 and 26, so an even row reaches one step further
    // left.
    const int32_t x = (i - n / 2) * 26 + b.L + 6 + hangarW / 2;
    app.DrawHuman(g, x, b.T + 49, kTiBody, app.GetBodyFrame(kTiBody, s.loopCounter_), *people[static_cast<size_t>(i)],
                  0, 0, -1);
  }
  if (orvel::Seb* mark = FindBank(app.resGame_, kTiRatingMark)) {
    const int32_t ratings = app.teamRatingData_.IsNull() ? 0 : app.teamRatingData_.Length();
    const int32_t sw = mark->GetBoundingRect(0)[2];
    // There is one mark fewer than there are ratings. The start offset centres them: with five
    // ratings the four marks are at -40, -13, 14 and 41 from the hangar's middle, each moved left
    // by half the mark's width.
    for (int32_t k = 0; k < ratings - 1; ++k) {
      const int32_t x = b.L + 6 + hangarW / 2 - (27 * ratings - 54) / 2 - sw / 2 + 27 * k;
      app.resGame_->DrawSeb(g, TiF(x), TiF(b.T + 55), kTiRatingMark, 0);
      // The saved rating is the number of marks reached, so a rating of 2 makes marks 0 and 1
      // shine over the plain picture and leaves the others plain.
      if (k < save.ints[AppData::SAVEI_TEAM_RATING]) {
        app.DrawSebShine(g, TiF(x), TiF(b.T + 55), *mark, 1, s.frame_ - 7, 1.0f);
      }
    }
  }
  const int32_t label = Graphics::GetColorOfRGB(60, 100, 200);
  const int32_t value = Graphics::GetColorOfRGB(30, 30, 30);
  // Draws one label and value pair in a grid of two columns, with rows 18 apart from T + 81. A
  // null name or text is left out, and the column's span is returned so that the caller can place
  // a picture where the text would be.
  const auto figure = [&](int32_t column, int32_t row, const String& name, const String& text) {
    const auto span = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, column, 2);
    const int32_t y = b.T + 81 + 18 * row;
    if (!name.IsNull()) {
      g.SetColor(label);
      g.DrawString(name, TiF(span[0]), TiF(y), kTiLeftTop);
    }
    if (!text.IsNull()) {
      g.SetColor(value);
      g.DrawString(text, TiF(span[1]), TiF(y), kTiRightTop);
    }
    return span;
  };
  {
    const auto span = figure(0, 0, LT(u"ﾁｰﾑﾗﾝｸ"), String());
    app.DrawNumImage(g, kTiRankFont, save.ints[AppData::SAVEI_RANK], TiF(span[1]), TiF(b.T + 81), 0,
                     Graphics::ANCHOR_RIGHT);
  }
  figure(0, 1, LT(u"達成依頼"),
         TiKinds(TiCount(app.questData_, [](const QuestData& q) { return q.state_ == QuestData::STATE_COMPLETED; })));
  figure(0, 2, LT(u"攻略ｴﾘｱ"),
         TiKinds(TiCount(app.stageData_, [](const StageData& st) { return st.state_ == StageData::STATE_CLEAR; })));
  {
    const int32_t points = save.ints[AppData::SAVEI_RANKPOINT];
    const int32_t next = app.GetNextRankPoint();
    String text = orvel::JInteger::ToString(points);
    // With a next rank the text reads like 120/300. When GetNextRankPoint gives less than 1, the
    // points stand alone.
    if (next >= 1) text = text + u"/" + orvel::JInteger::ToString(next);
    // The gauge first: a long count lies over its end, not under it.
    const auto span = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, 1, 2);
    app.DrawRankGauge(g, span[0], b.T + 81, span[1] - span[0] - 50, points);
    figure(1, 0, String(), text);
  }
  figure(1, 1, LT(u"機体"), TiKinds(TiCount(app.airplaneData_, [](const AirplaneData& a) { return a.isAcquire_; })));
  figure(1, 2, LT(u"ﾊﾟｰﾂ"), TiKinds(TiCount(app.partsData_, [](const PartsData& p) { return p.haveCount_ > 0; })));
  // While the guide value in the save is 1, a hint about the third page takes the foot line in
  // place of the number of decorations held.
  if (save.ints[AppData::SAVEI_DECO_GUIDE] == 1) {
    g.SetColor(200, 100, 60);
    g.DrawString(LT(u"勲章は3ページ目で見られます"), 120, TiF(b.FY), kTiCentreTop);
  } else {
    g.SetColor(label);
    const int32_t held = app.GetAcquireDecorations();
    g.DrawString(
        held != 0 ? LT(u"合計 <0>個の勲章を獲得", static_cast<int64_t>(held)) : LT(u"獲得した勲章はありません"), 120,
        TiF(b.FY), kTiCentreTop);
  }
}

void SubForm::Team::drawTechnologyPage(Graphics& g, const WindowBox& b) {
  AppData& app = AppData::GetInstance();
  g.SetColor(30, 30, 30);
  g.DrawString(LT(u"テクノロジーの進行状況"), 120, TiF(b.HY), kTiCentreTop);
  const auto& techs = app.technologyData_;
  for (int32_t m = 0; !techs.IsNull() && m < techs.Length(); ++m) {
    const auto& tech = techs[m];
    if (!tech) continue;
    const auto span = AppData::GetEvenlyDivisionArea(b.L + 8, b.R - 8, 4, m % 2, 2);
    const int32_t L = span[0];
    const int32_t R = span[1];
    // Two columns filled row by row: entry 3 goes to column 1 of the second row, at T + 43. A null
    // entry keeps its cell empty, as the place depends on m alone.
    const int32_t y = b.T + 13 + 30 * (m / 2);
    app.DrawIcon(g, L, y - 3, tech);
    {
      g.PushFont(10);
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      g.SetColor(60, 100, 200);
      if (!tech->name_.IsNull()) g.DrawString(tech->name_, TiF(L + 28), TiF(y + 2), kTiLeftTop);
    }
    // Level 0 shows neither the sign nor the number, but the bar below is still drawn, so the
    // entry remains readable as not yet advanced.
    if (tech->level_ >= 1) {
      DrawBankSebAnchor(g, app.resCom_, TiF(R - 15), TiF(y + 4), kTiLevelSign, 0, Graphics::ANCHOR_RIGHT);
      app.DrawNumImage(g, kTiLevelFont, tech->level_, TiF(R), TiF(y), 0, Graphics::ANCHOR_RIGHT);
    }
    app.DrawTechnologyBar(g, L, y + 16, tech->level_);
  }
  g.SetColor(60, 100, 200);
  g.DrawString(LT(u"研究所で進化出来ます"), 120, TiF(b.FY), kTiCentreTop);
}

// Draws the name and rank marks in the head, the case with its contents, the cursor and the foot
// line, in that order. The case comes in two passes around the decorations, so its second pass
// lies over them; the cursor follows later to stay on top of both.
void SubForm::Team::drawDecorationPage(Graphics& g, const WindowBox& b, const MyFormBase::WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto cursorDeco = TiDecorationById(At(s.qlist1_, s.selects_));
  if (cursorDeco) {
    g.SetColor(60, 100, 200);
    g.DrawString(cursorDeco->GetName(cursorDeco->acquireRank_), TiF(b.L + 10), TiF(b.HY), kTiLeftTop);
    const int32_t k = cursorDeco->GetRankMax();
    for (int32_t m = 1; m <= k; ++m) {
      // The marks are placed so that the last one stands at R - 10 for every rank maximum: with
      // three ranks they are at R - 38, R - 24 and R - 10. Frame 1 shows a rank already acquired,
      // frame 0 one still open.
      DrawBankSebAnchor(g, app.resCom_, TiF(b.R + 4 - 14 * k + 14 * (m - 1)), TiF(b.HY - 1), kTiRankMark,
                        cursorDeco->CheckAcquire(m) ? 1 : 0, Graphics::ANCHOR_RIGHT);
    }
  }
  const int32_t total = app.GetAcquireDecorations();
  const int32_t cx = b.L + (b.W - 216) / 2;
  app.DrawDecoCase(g, cx, b.T, b.H + 17, false);
  bool cursor = false;
  int32_t px = 0;
  int32_t py = 0;
  for (size_t r = 0; r < s.qlist1_.size(); ++r) {
    const IntArray& row = s.qlist1_[r];
    const int32_t cells = row.IsNull() ? 0 : row.Length();
    const auto ri = static_cast<int32_t>(r);
    const int32_t t = b.T + 27 + 52 * ri;
    for (int32_t c = 0; c < cells; ++c) {
      // Centres the row whatever its length. The cells are 46 apart and the decoration is drawn at
      // x + 18: three cells give x 56, 102 and 148, so the middle one is drawn at 120.
      const int32_t x = 102 + 46 * c - (46 * cells - 46) / 2;
      // selects_ holds the column first and the row second. The position is only noted here,
      // because the cursor must be drawn after all cells.
      if (c == s.selects_[0] && ri == s.selects_[1]) {
        cursor = true;
        px = x + 1;
        py = t;
      }
      // The touch area is added before the decoration is looked up, so an empty cell can be
      // selected too. Column and row are packed as one byte each, and the mask holds the pair to
      // 16 bits before it joins VALUE_SELECTS.
      auto option = orvel::TouchOption::Create();
      option->Margin(5, 5, 5, 5);
      GameView::AddTouch(
          g, GameView::ID_DLGSEL, x, t - 1, 36, 42,
          GameView::VALUE_SELECTS | (orvel::BitUtil::Join(static_cast<uint8_t>(c), static_cast<uint8_t>(ri)) & 0xFFFF),
          option);
      const auto e = TiDecorationById(row[c]);
      if (!e) continue;
      // The shine is delayed by 2 counts per row and 5 per column, so it runs across the case
      // instead of lighting everything at once.
      TiDecoration(g, x + 18, t + 25, e, s.loopCounter_ - 2 * ri - 5 * c);
      if (total < 1 || !e->Check(2) || e->CheckRankMax()) continue;
      {
        // The inner block ends the additive mode right after the plate, so the number drawn on it
        // keeps its normal look.
        g.PushRenderMode(Graphics::OP_ADD, 128, 128);
        const sys::ScopeGuard pop([&g] { g.PopRenderMode(); });
        DrawBankSeb(g, app.resDeco_, TiF(x + 18), TiF(t + 5), kTiPlate, 0);
      }
      const auto [rem, thousands] = MissingAmount(*e);
      // The thousands flag becomes a ':' after the number, a character of this number font: an
      // amount of 6500 is passed as 6 with that suffix.
      app.DrawNumImage(g, kTiMissingFont, String(u""), rem, thousands ? String(u":") : String(u""), TiF(x + 18),
                       TiF(t + 2), 0, Graphics::ANCHOR_CENTER);
    }
  }
  app.DrawDecoCase(g, cx, b.T, b.H + 17, true);
  // The cursor needs both a selected cell that exists in the rows and this form being on top;
  // under another form the page is drawn without it.
  if (cursor && AppData::IsTopForm(&s)) {
    if (orvel::Seb* mark = FindBank(app.resDeco_, kTiDecoCursor)) {
      app.resDeco_->DrawSeb(g, TiF(px + 17), TiF(py + 20), kTiDecoCursor, mark->GetCurFrame());
    }
    if (orvel::Seb* hand = FindBank(app.resCom_, kTiCursor)) {
      app.resCom_->DrawSeb(g, TiF(px + 36), TiF(py + 22), kTiCursor, hand->GetCurFrame());
    }
  }
  const int32_t y = b.FY - 1;
  // Without any decoration held, the foot shows the general hint even when the cursor is on one.
  // Otherwise it depends on the decoration under the cursor, and an empty cell leaves the line
  // blank.
  if (total < 1) {
    g.SetColor(255, 255, 255);
    g.DrawString(LT(u"条件を満たすと勲章が貰えます"), 120, TiF(y), kTiCentreTop);
  } else if (cursorDeco) {
    if (cursorDeco->CheckRankMax()) {
      g.SetColor(255, 255, 0);
      g.DrawString(LT(u"全て獲得しました!!"), 120, TiF(y), kTiCentreTop);
    } else {
      g.SetColor(200, 255, 255);
      g.DrawString(LT(u"受賞条件"), TiF(b.L), TiF(y), kTiLeftTop);
      g.SetColor(255, 255, 255);
      // The terms are centred in what is left beside the label, between L + 48 and the window's
      // right edge, not in the whole window.
      g.DrawString2(cursorDeco->GetAcquireTermsText(), TiF(b.L + 48 + (wnd[MyFormBase::WNDRET_RIGHT] - b.L - 48) / 2),
                    TiF(y), Graphics::ANCHOR_CENTER);
    }
  }
}

}  // namespace game

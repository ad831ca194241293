// The aircraft lists: six aircraft a view in the column set of the window
// page (name and areas, main specs, resistances, weapons, custom parts and
// payload, special effects, purchase price), each row with its icon cell
// and pilot, and under the list the selected aircraft's weapons, its
// salvage terms or, on the trunk lists, the room the marks leave.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

// The same row count bounds the drawing loop and is handed to the scroll bar, so the two agree on
// how much of the list is in view. Rows stand 21 apart from 9 below the box top: row 0 at T + 9,
// row 5 at T + 114.
constexpr int32_t kListRows = SubForm::SHOW_PLANE_H;
constexpr int32_t kListRowStep = 21;

float ListF(int32_t v) { return static_cast<float>(v); }

using ListBox = SubFormDrawing::WindowBox;

ListBox ListBoxOf(const MyFormBase::WindowLayout& w) { return SubFormDrawing::BoxOf(w); }

bool ListIsTrunk(int32_t type) {
  return type == SubForm::TYPE_TRUNK_PUSH_LIST || type == SubForm::TYPE_TRUNK_POP_LIST;
}

// The weapon of slot s, null where none is.
std::shared_ptr<Parts> ListWeapon(const Airplane* plane, int32_t slot) {
  // parts_ is an array of arrays: index 1 holds the weapons, index 0 the custom parts. A null
  // aircraft is accepted because the footer asks for weapons even when nothing is selected; the
  // answer is then null, the same as for an empty slot. The slot is checked against the upper end
  // only, so it must not be negative.
  if (!plane || plane->parts_.IsNull() || plane->parts_.Length() < 2) return nullptr;
  const auto& arms = plane->parts_[1];
  return !arms.IsNull() && slot < arms.Length() ? arms[slot] : nullptr;
}

// Works like ListWeapon on group 0. It takes a reference because the parts page is drawn only for
// a row that has an aircraft. A slot past the end of the array gives null, so the caller may ask
// for as many slots as the aircraft's specs state.
std::shared_ptr<Parts> ListCustomPart(const Airplane& plane, int32_t slot) {
  if (plane.parts_.IsNull() || plane.parts_.Length() < 1) return nullptr;
  const auto& parts = plane.parts_[0];
  return !parts.IsNull() && slot < parts.Length() ? parts[slot] : nullptr;
}

// The marks hold boxed row indices into the list, not aircraft ids, so the caller passes the row
// it is drawing. Entries that are null or carry no integer are skipped.
bool ListInOverflow(const std::vector<std::shared_ptr<DataPack>>& marks, int32_t row) {
  return std::any_of(marks.begin(), marks.end(), [row](const std::shared_ptr<DataPack>& pack) {
    const auto boxed = pack ? pack->GetInteger() : nullptr;
    return boxed && boxed->IntValue() == row;
  });
}

// A weapon slot's frame: (221,212,148) with a (173,159,91) top line when
// it holds a weapon, (224,222,219) and (176,169,162) when empty.
void ListSlotFrame(Graphics& g, int32_t x, int32_t y, int32_t w, bool filled) {
  // The outline comes first and the darker line is then laid over its top edge; in the other order
  // the outline would cover the line. The colour is therefore chosen twice, once for each step.
  if (filled) {
    g.SetColor(221, 212, 148);
  } else {
    g.SetColor(224, 222, 219);
  }
  g.DrawRect(ListF(x), ListF(y), ListF(w), 16);
  if (filled) {
    g.SetColor(173, 159, 91);
  } else {
    g.SetColor(176, 169, 162);
  }
  g.FillRect(ListF(x), ListF(y), ListF(w), 1);
}

}  // namespace

// Counts as if the marked aircraft had already moved and returns what is left on the receiving
// side: the trunk when storing, the hangar otherwise. With a trunk limit of 50, 48 stored and 3
// marked, the result is -1. It is not clamped, because the footer uses the sign to tell an overrun
// from an exact fit.
int32_t SubFormDrawing::planeListRoomLeft(int32_t type, int32_t marked) {
  const AppData& app = AppData::GetInstance();
  int32_t trunk = static_cast<int32_t>(app.trunkAirplanes_.size());
  int32_t hangar = static_cast<int32_t>(app.airplanes_.size());
  if (type == SubForm::TYPE_TRUNK_PUSH_LIST) {
    trunk += marked;
    hangar -= marked;
    return app.GetTrunkMax() - trunk;
  }
  trunk -= marked;
  hangar += marked;
  return app.GetAirplaneMax() - hangar;
}

// The window comes first because its layout supplies the box that everything else is placed in.
// The header must precede the rows: on the spec and resistance pages it also paints column stripes
// down the whole list, which would otherwise cover the figures.
void SubFormDrawing::drawPlaneList(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  String title;
  switch (s.type_) {
    case SubForm::TYPE_BOARD_AIRPLANELIST: title = GameText::LT(u"搭乗機を選びましょう"); break;
    case SubForm::TYPE_TRUNK_PUSH_LIST: title = GameText::LT(u"預ける飛行機を選びましょう"); break;
    case SubForm::TYPE_TRUNK_POP_LIST: title = GameText::LT(u"取り出す飛行機を選びましょう"); break;
    default: title = GameText::LT(u"飛行機の一覧"); break;
  }
  const int32_t pages = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  const auto wnd = s.DrawWindow(g, 228, 198, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, pages);
  const ListBox b = ListBoxOf(wnd);
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  DrawScroll(g, wnd, count, kListRows, 0, GameView::VALUE_SELECT);
  // page_ is a position in tabs_, while c is the column set found there, so each list can offer
  // its own choice and order of pages. Without tabs, or with a page out of range, the main columns
  // are shown.
  const int32_t c = s.page_ >= 0 && s.page_ < pages ? s.tabs_[s.page_] : SubForm::PLANELISTPAGE_MAIN;
  drawPlaneListHeader(g, wnd, c);

  if (count == 0) {
    const String text = GameText::LT(u"買い取れる物がありません");
    // The speaker and the text are placed as one group around the middle. A text 100 wide gives h
    // = 60, which puts the speaker at x 68 and the start of the text at 80. If the character
    // record is missing, the text still appears in the same place.
    const int32_t h = (g.StringWidth(text) + 20) / 2;
    if (const auto dealer = RecordAt(app.characters_, AppData::CHARA_PLANE_SHOP)) {
      app.DrawResident(g, 128 - h, b.T + b.H / 2 - 2, 1, 1, *dealer);
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(text, ListF(140 - h), ListF(b.T + b.H / 2 - 14));
  }
  for (int32_t n = 0; n < kListRows; ++n) {
    const int32_t i = s.scrollValue_ + n;
    // A negative index is skipped because later rows may still fall inside the list, while an
    // index past the end stops the loop since all later ones are past it too. With a scroll value
    // of 4 and 7 entries, rows 4, 5 and 6 are drawn and the rest of the view stays blank.
    if (i < 0) continue;
    if (i >= count) break;
    drawPlaneListRow(g, wnd, i, b.T + 9 + kListRowStep * n, c);
  }
  drawPlaneListFooter(g, wnd, c);
}

void SubFormDrawing::drawPlaneListHeader(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t c) {
  AppData& app = AppData::GetInstance();
  const ListBox b = ListBoxOf(wnd);
  // Maps a spec id to its frame in the status icon bank. The id is used as an index without a
  // check, so it must be a valid spec id.
  const auto icon = [&](int32_t id) { return AirplaneData::SPECKICONS[static_cast<size_t>(id)]; };
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  switch (c) {
    case SubForm::PLANELISTPAGE_MAIN:
      g.DrawString(GameText::LT(u"機体名"), ListF(b.L + 40), ListF(b.HY));
      // The two icons stand at R - 61 and R - 43, the same right edges drawPlaneListColumns uses
      // for the compatibility marks (R - 61 + 18k). Move both together.
      DrawBankSebAnchor(g, app.resCom_, ListF(b.R - 61), ListF(b.HY - 1), RESCOM_ICON_STATUS,
                        icon(AirplaneData::SPECK_TO_AIR), Graphics::ANCHOR_RIGHT);
      DrawBankSebAnchor(g, app.resCom_, ListF(b.R - 43), ListF(b.HY - 1), RESCOM_ICON_STATUS,
                        icon(AirplaneData::SPECK_TO_GROUND), Graphics::ANCHOR_RIGHT);
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(GameText::LT(u"耐久度"), ListF(b.R + 2), ListF(b.HY), Graphics::ANCHOR_RIGHT);
      break;
    case SubForm::PLANELISTPAGE_SPECK: {
      const auto& ids = AirplaneData::MAINSPECKS;
      for (int32_t k = 0; k < static_cast<int32_t>(ids.size()); ++k) {
        const int32_t id = ids[static_cast<size_t>(k)];
        // Columns are 28 wide and counted back from the right edge: k = 0 is centred at R - 160
        // and k = 5 at R - 20. The row code repeats this formula for the figures, so a change here
        // must be made there as well.
        const int32_t x = b.R - 28 * (5 - k) - 20;
        // Even columns get a pale stripe reaching down behind the rows. It starts 14 left of the
        // column centre, half its width, so for k = 0 it runs from R - 174 to R - 146.
        if (k % 2 == 0) {
          g.SetColor(209, 247, 255);
          g.FillRect(ListF(b.R - 28 * (5 - k) - 34), ListF(b.T + 4), 28, ListF(b.H - 9));
        }
        if (id == AirplaneData::SPECK_AP || id == AirplaneData::SPECK_FUEL) {
          DrawBankSebAnchor(g, app.resCom_, ListF(x), ListF(b.HY - 1), RESCOM_ICON_STATUS, icon(id),
                            Graphics::ANCHOR_CENTER);
        } else {
          // The colour has to be set again for each name, because the stripe of an even column has
          // just left its pale fill colour in place.
          g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
          g.DrawString(GameText::LT(AirplaneData::SPECKNAMES[static_cast<size_t>(id)]), ListF(x), ListF(b.HY),
                       Graphics::ANCHOR_CENTER);
        }
      }
      break;
    }
    case SubForm::PLANELISTPAGE_DEFFENSE: {
      const auto& ids = AirplaneData::DEFSPECKSHOWS;
      for (int32_t j = 0; j < static_cast<int32_t>(ids.size()); ++j) {
        // Same striping with 24-wide columns: for j = 0 the stripe runs from R - 174 to R - 150
        // and the icon is centred at R - 162.
        if (j % 2 == 0) {
          g.SetColor(209, 247, 255);
          g.FillRect(ListF(b.R - 24 * (6 - j) - 30), ListF(b.T + 4), 24, ListF(b.H - 9));
        }
        const int32_t frame = icon(ids[static_cast<size_t>(j)]);
        // A frame of -1 means that the spec has no icon; the column then keeps its stripe and
        // figures but has no heading.
        if (frame != -1) {
          DrawBankSebAnchor(g, app.resCom_, ListF(b.R - 24 * (6 - j) - 18), ListF(b.HY - 1), RESCOM_ICON_STATUS, frame,
                            Graphics::ANCHOR_CENTER);
        }
      }
      break;
    }
    case SubForm::PLANELISTPAGE_ARMS:
      // The heading is centred between L + 40, where the icon cell ends, and R - 10. The
      // expression is the midpoint of those two.
      g.DrawString(GameText::LT(u"装備中の兵器ﾊﾟｰﾂ"), ListF(b.L + 40 + (b.R - b.L - 50) / 2), ListF(b.HY),
                   Graphics::ANCHOR_CENTER);
      break;
    case SubForm::PLANELISTPAGE_SPECIAL:
      g.DrawString(GameText::LT(u"発生している機体特性"), ListF(b.L + 40 + (b.R - b.L - 50) / 2), ListF(b.HY),
                   Graphics::ANCHOR_CENTER);
      break;
    case SubForm::PLANELISTPAGE_PARTS:
      g.DrawString(GameText::LT(u"装備中のｶｽﾀﾑﾊﾟｰﾂ"), ListF(b.L + 40), ListF(b.HY));
      g.DrawString(GameText::LT(u"積載量"), ListF(b.R - 10), ListF(b.HY), Graphics::ANCHOR_RIGHT);
      break;
    case SubForm::PLANELISTPAGE_SALE:
      g.DrawString(GameText::LT(u"機体名"), ListF(b.L + 40), ListF(b.HY));
      g.DrawString(GameText::LT(u"買取額"), ListF(b.R - 10), ListF(b.HY), Graphics::ANCHOR_RIGHT);
      break;
    default: break;
  }
}

// Here i is an index into list1_ that the caller has already checked, and y is the top of the text
// line; the icon cell starts 5 above it. Drawing goes from back to front: icon cell, selection
// fill, outline, columns, then the check mark and the finger.
void SubFormDrawing::drawPlaneListRow(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t i, int32_t y,
                                      int32_t c) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const ListBox b = ListBoxOf(wnd);
  const int32_t id = s.list1_[i];
  // An id of -1 stands for no aircraft. On the boarding list such a row is the choice to leave the
  // aircraft; on other lists it gets no label. GetPlane's result is tested as well before use.
  const bool release = id == -1 && s.type_ == SubForm::TYPE_BOARD_AIRPLANELIST;
  const auto a = id == -1 ? nullptr : s.GetPlane(id);
  const bool trunkList = ListIsTrunk(s.type_);
  // selectList_ runs parallel to list1_ and is indexed by row, not by aircraft id. The length
  // check covers a mark list that is shorter than the list shown.
  const bool marked = trunkList && !s.selectList_.IsNull() && i < s.selectList_.Length() && s.selectList_[i];
  const bool selected = i == s.select_;

  {
    // The icon cell: the mark, the trunk's background, the aircraft and
    // its pilot, kept inside the cell.
    g.PushClip(ListF(b.L), ListF(y - 5), 38, 20);
    // The guard pops the clip when this block ends. Without that, the texts and gauges to the
    // right of the 38-wide cell would be cut away. The clip also trims the mark fill, which is 22
    // high in a cell of 20.
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    if (marked) {
      // Marked rows listed in ary3_ are filled orange, other marked rows green.
      if (ListInOverflow(s.ary3_, i)) {
        g.SetColor(255, 150, 60);
      } else {
        g.SetColor(60, 255, 200);
      }
      g.FillRect(ListF(b.L + 5), ListF(y - 5), 28, 22);
    }
    // Ids from 200 up get the trunk background so that they stand out among hangar aircraft. The
    // trunk lists leave it out. The matrix is popped before the icon is drawn, so the background
    // alone is halved.
    if (a && id >= 200 && !trunkList) {
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      DrawBankSeb(g, app.resGame_, ListF(b.L + 1), ListF(y - 4), RESGAME_TRUNKPLANE_BG, 0);
      g.PopMatrix();
    }
    // A shot-down aircraft shows a red box and label in place of its icon.
    if (a && a->state_ == Airplane::STATE_FALL) {
      g.SetColor(255, 0, 0);
      AppData::DrawArcRect(g, b.L + 6, y - 2, 29, 15, 1);
      g.DrawString(GameText::LT(u"墜落"), ListF(b.L + 21), ListF(y), Graphics::ANCHOR_CENTER);
    } else if (a) {
      app.DrawIcon(g, b.L + 7, y - 3, a, 1, 1, 1, 24, 18);
    }
    std::shared_ptr<Character> pilot;
    // The boarding list takes the pilot from the assignments in qlist1_, while the other lists
    // show the aircraft's last pilot. The pilot is drawn after the icon and so stands in front of
    // it.
    if (s.type_ == SubForm::TYPE_BOARD_AIRPLANELIST) {
      pilot = a ? BoardedPilot(s.qlist1_, a.get()) : nullptr;
    } else if (a) {
      pilot = a->GetLastPilot();
    }
    if (pilot) app.DrawHuman(g, b.L, y + 9, 24, 0, *pilot, 0, 0, -1);
  }

  // On these three pages the row holds slot frames, gauges or effect marks in place of plain text,
  // so a selected row is not filled there. The finger cursor marks it instead.
  const bool fills = c != SubForm::PLANELISTPAGE_ARMS && c != SubForm::PLANELISTPAGE_PARTS &&
                     c != SubForm::PLANELISTPAGE_SPECIAL;
  if (selected && fills) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.FillRect(ListF(b.L + 39), ListF(y - 1), ListF(b.R - b.L - 48), 14);
  }
  auto margin = TouchOption::Create();
  margin->Margin(80, -10, 4, 4);
  // The touch value combines the select flag with the list index i, not the position in the view,
  // so a touch names the right entry however far the list is scrolled. Rows without an aircraft
  // are registered too, which keeps the release row selectable.
  GameView::AddTouch(g, GameView::ID_SLIST, b.L + 39, y - 1, b.R - b.L - 48, 14, GameView::VALUE_SELECT | i, margin);
  // The comparison is by pointer: the outline appears when the row holds the very object in
  // airplane_. It lies 2 outside the selection fill on each side, so both can be seen on the same
  // row.
  if (s.type_ == SubForm::TYPE_BOARD_AIRPLANELIST && a && a == s.airplane_) {
    g.SetColor(AppData::COLOR_SELECT_BG);
    g.DrawRect(ListF(b.L + 37), ListF(y - 3), ListF(b.R - b.L - 44), 18);
  }
  const int32_t rowColor = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
  g.SetColor(rowColor);
  if (release) g.DrawString(GameText::LT(u"[搭乗機の解除]"), ListF(b.L + 40), ListF(y));
  if (a) drawPlaneListColumns(g, wnd, a, y, c, rowColor);
  if (marked) DrawBankSeb(g, app.resCom_, ListF(b.R - 8), ListF(y - 1), RESCOM_CHECK, 0);
  // The finger shows only while this form is on top, so a dialog opened over the list does not
  // leave a second cursor behind. Ids below -9 get no finger; the release row, at -1, does.
  if (selected && id >= -9 && AppData::IsTopForm(&s)) {
    DrawBankSeb(g, app.resCom_, ListF(b.L - 2), ListF(y + 6), AppData::RESCOM_FINGER_R, 0);
  }
}

// The aircraft must not be null, as it is dereferenced at once. The shared pointer is passed
// instead of a reference because DrawSpecialEffect needs it. The x positions mirror those of
// drawPlaneListHeader.
void SubFormDrawing::drawPlaneListColumns(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                          const std::shared_ptr<Airplane>& plane, int32_t y, int32_t c,
                                          int32_t rowColor) {
  Airplane& a = *plane;
  AppData& app = AppData::GetInstance();
  const ListBox b = ListBoxOf(wnd);
  const auto number = [](int32_t v) { return orvel::JInteger::ToString(v); };
  switch (c) {
    case SubForm::PLANELISTPAGE_MAIN: {
      g.SetColor(rowColor);
      g.DrawText(a.GetName(), ListF(b.L + 40), ListF(y), 95, Graphics::ANCHOR_LEFT);
      const auto& areas = AirplaneData::COMPATI_SPECKS;
      for (int32_t k = 0; k < static_cast<int32_t>(areas.size()); ++k) {
        // The raw area value is turned into a grade, and the grade is the frame of the
        // compatibility mark.
        const int32_t frame = AirplaneData::GetCompatiFromValue(a.GetSpeck(areas[static_cast<size_t>(k)]));
        DrawBankSebAnchor(g, app.resCom_, ListF(b.R - 61 + 18 * k), ListF(y - 1), RESCOM_COMPATI, frame, Graphics::ANCHOR_RIGHT);
      }
      app.DrawDurabilityGauge(g, b.R - 35, y, 25, a, true);
      break;
    }
    case SubForm::PLANELISTPAGE_SPECK: {
      const auto& ids = AirplaneData::MAINSPECKS;
      g.SetColor(rowColor);
      for (int32_t k = 0; k < static_cast<int32_t>(ids.size()); ++k) {
        g.DrawString(number(a.GetSpeck(ids[static_cast<size_t>(k)])), ListF(b.R - 28 * (5 - k) - 20), ListF(y),
                     Graphics::ANCHOR_CENTER);
      }
      break;
    }
    case SubForm::PLANELISTPAGE_DEFFENSE: {
      const auto& ids = AirplaneData::DEFSPECKSHOWS;
      for (int32_t j = 0; j < static_cast<int32_t>(ids.size()); ++j) {
        const int32_t v = a.GetSpeck(ids[static_cast<size_t>(j)]);
        // 100 is the neutral value and the figure shown is the distance from it: 130 appears as a
        // green 30, 80 as a red 20, and 100 as 0 in the row colour. The sign is carried by the
        // colour alone.
        if (v == 100) {
          g.SetColor(rowColor);
        } else if (v < 100) {
          g.SetColor(255, 0, 0);
        } else {
          g.SetColor(0, 220, 0);
        }
        g.DrawString(number(std::abs(v - 100)), ListF(b.R - 24 * (6 - j) - 16), ListF(y), Graphics::ANCHOR_CENTER);
      }
      break;
    }
    case SubForm::PLANELISTPAGE_ARMS:
      for (int32_t slot = 0; slot < 3; ++slot) {
        // The slots start at R - 174, R - 118 and R - 62. All three frames are drawn even when
        // empty, and the attack figure is added only where a weapon is fitted.
        const int32_t x = b.R - 174 + 56 * slot;
        const auto weapon = ListWeapon(&a, slot);
        ListSlotFrame(g, x + 1, y - 2, 51, weapon != nullptr);
        app.DrawIconMagazine(g, x, y - 2, weapon, true, 1, 1, nullptr);
        if (weapon) {
          app.DrawNumImage(g, RESCOM_NUM_OFFENSE, weapon->GetSpeck(PartsData::SPECK_OFFENSE), ListF(x + 49),
                           ListF(y + 1), 0, Graphics::ANCHOR_RIGHT);
        }
      }
      break;
    case SubForm::PLANELISTPAGE_PARTS: {
      // The number of slots comes from the aircraft's spec, not from the length of the parts
      // array, so free slots appear too. At 15 apart, six slots end at L + 130, just before the
      // payload gauge at L + 134.
      const int32_t n = std::max(a.GetSpeck(AirplaneData::SPECK_PARTS), 0);
      for (int32_t slot = 0; slot < n; ++slot) {
        app.DrawIcon(g, ListF(b.L + 40 + 15 * slot), ListF(y - 2), ListCustomPart(a, slot), true, true, 1, 1, nullptr);
      }
      app.DrawPayloadGauge(g, b.L + 134, y - 1, b.R - b.L - 144, a.GetWeightParts(), a.GetWeightArms(),
                           a.GetSpeck(AirplaneData::SPECK_PAYLOAD), true, 1);
      break;
    }
    case SubForm::PLANELISTPAGE_SPECIAL: DrawSpecialEffect(g, b.R - 173, y - 1, plane, 5, 2); break;
    case SubForm::PLANELISTPAGE_SALE:
      g.SetColor(rowColor);
      g.DrawText(a.GetName(), ListF(b.L + 40), ListF(y), 95, Graphics::ANCHOR_LEFT);
      g.DrawString(GameText::YEN(a.GetPurchasePrice()), ListF(b.R - 10), ListF(y), Graphics::ANCHOR_RIGHT);
      break;
    default: break;
  }
  // This follows the switch so that the progress of work on the aircraft appears over the icon
  // cell on all pages. If no workshop is found, the figure is 0.
  if (a.IsWorking()) {
    const auto floor = a.GetWorkshop();
    app.DrawNumImage(g, AppData::RESCOM_NUM_SE1, String(u""), floor ? floor->laboTask_.GetProgressRatio() : 0,
                     String(u":"), ListF(b.L + 6), ListF(y + 6), 0, 0);
  }
}

void SubFormDrawing::drawPlaneListFooter(Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t c) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const ListBox b = ListBoxOf(wnd);
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // A selection outside the list counts as no aircraft. The code below therefore has to cope with
  // a null a, both here and on an empty list.
  const int32_t id = s.select_ >= 0 && s.select_ < count ? s.list1_[s.select_] : -1;
  const auto a = id == -1 ? nullptr : s.GetPlane(id);
  const int32_t dark = AppData::COLOR_FONT_BLACK;

  if (ListIsTrunk(s.type_)) {
    if (s.chara_) app.DrawResident(g, b.L + 8, b.FY + 16, 1, 1, *s.chara_);
    app.DrawSideFukidashi(g, b.L + 20, b.FY - 3, b.R - b.L - 20);
    g.SetColor(dark);
    g.DrawString(GameText::LT(s.type_ == SubForm::TYPE_TRUNK_PUSH_LIST ? u"預ける機体をタッチ。" : u"取り出す機体をタッチ。"),
                 ListF(b.L + 28), ListF(b.FY));
    int32_t marked = 0;
    // The null test sits in the loop condition, so a missing mark list simply counts as nothing
    // marked.
    for (int32_t k = 0; !s.selectList_.IsNull() && k < s.selectList_.Length(); ++k) marked += s.selectList_[k] ? 1 : 0;
    const int32_t room = planeListRoomLeft(s.type_, marked);
    // The two arguments are joined by a tab: the colour tag fills <0> and the number fills <1>. An
    // exact fit shows a blue 0, while marking one aircraft too many gives room = -1 and shows a
    // red 0.
    const String args = String(room < 0 ? u"<co=255,0,0>" : u"<co=60,100,200>") + u"\t" +
                        GameText::Format(std::max(room, 0), 2);
    g.SetColor(dark);
    g.DrawString2(GameText::LT(u"あと<0><1></co>機", args), ListF(b.R - 8), ListF(b.FY), Graphics::ANCHOR_RIGHT);
    return;
  }

  // Uses a without a check, so callers must test it first.
  const auto typeAndName = [&] {
    DrawBankSeb(g, app.resCom_, ListF(b.L + 10), ListF(b.FY - 1), RESCOM_AIRPLANE_ICON, a->GetPlaneType());
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawText(a->GetName(), ListF(b.L + 30), ListF(b.FY), 95, Graphics::ANCHOR_LEFT);
  };
  // Salvage terms take the place of the page's footer whatever c is, hence the return before the
  // switch.
  if (a && a->state_ == Airplane::STATE_FALL) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    if (GameText::Jp()) g.DrawString(GameText::LT(u"あと"), ListF(b.L + 10), ListF(b.FY));
    g.SetColor(dark);
    g.DrawString(a->GetSalvageTimeLimitDate(), ListF(b.L + 60), ListF(b.FY), Graphics::ANCHOR_RIGHT);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"回収費用"), 110, ListF(b.FY));
    const int64_t cost = a->GetSalvageCost();
    // The cost turns red when the player's money does not cover it.
    if (app.CheckMoney(cost)) {
      g.SetColor(dark);
    } else {
      g.SetColor(255, 0, 0);
    }
    g.DrawString(GameText::YEN(cost), ListF(b.R - 10), ListF(b.FY), Graphics::ANCHOR_RIGHT);
    return;
  }
  switch (c) {
    case SubForm::PLANELISTPAGE_MAIN:
    case SubForm::PLANELISTPAGE_SALE:
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(GameText::LT(u"搭載兵器"), ListF(b.L), ListF(b.FY));
      for (int32_t slot = 0; slot < 3; ++slot) {
        const int32_t x = b.R - 156 + 53 * slot;
        // With nothing selected ListWeapon gives null for each slot, and the three frames are
        // drawn empty.
        const auto weapon = ListWeapon(a.get(), slot);
        if (weapon) {
          // The glow behind a fitted weapon is added to the background. The mode must be reset
          // before the frame and icon, or they would be blended in the same way.
          g.SetRenderMode(Graphics::OP_ADD, 200, 55);
          g.SetColor(242, 235, 174);
          g.FillRect(ListF(x), ListF(b.FY - 2), 50, 16);
          g.SetRenderMode();
        }
        ListSlotFrame(g, x + 1, b.FY - 2, 49, weapon != nullptr);
        app.DrawIconMagazine(g, x, b.FY - 2, weapon, true, 1, 1, nullptr);
        if (weapon) {
          app.DrawNumImage(g, RESCOM_NUM_OFFENSE, weapon->GetSpeck(PartsData::SPECK_OFFENSE), ListF(x + 47),
                           ListF(b.FY + 1), 0, Graphics::ANCHOR_RIGHT);
        }
      }
      break;
    case SubForm::PLANELISTPAGE_ARMS:
      if (!a) break;
      typeAndName();
      app.DrawPayload(g, String(u""), b.R - 80, b.FY, b.R, a->GetWeightParts(), a->GetWeightArms(),
                      a->GetSpeck(AirplaneData::SPECK_PAYLOAD), nullptr, nullptr, true, 1, false);
      break;
    default:
      if (a) typeAndName();
      for (int32_t slot = 0; slot < 3; ++slot) {
        // The remaining pages show bare weapon icons 23 apart, at R - 68, R - 45 and R - 22,
        // leaving room for the name on the left.
        app.DrawIconMagazine(g, b.R - 68 + 23 * slot, b.FY - 2, ListWeapon(a.get(), slot), true, 1, 1, nullptr);
      }
      break;
  }
}

}  // namespace game

/*
 * Picks the drawing code for an archive by its name. Packs drawn bank by bank get a list of
 * BankArt entries, joined from the archive's own art and what the screen families add for it. The
 * people's packs are instead drawn a whole sheet at a time through DrawSheet. The Has functions
 * tell which of the two ways a name takes, so their names must stay in step with the lookups.
 */
#include "tools/democontent/art/PackArt.h"

#include <algorithm>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/Palette.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// A name without a row gives an empty list, as "result" does, whose banks can then come only from
// the families.
std::vector<BankArt> PackArtAlone(const std::string& archive) {
  if (archive == "com") return CommonArt();
  if (archive == "title") return TitleArt();
  if (archive == "load") return LoadArt();
  if (archive == "connect") return ConnectArt();
  if (archive == "stage") return StageArt();
  if (archive == "bullet") return BulletArt();
  if (archive == "battle") return BattleArt();
  if (archive == "hangar") return HangarArt();
  if (archive == "pub") return PubArt();
  if (archive == "deco") return DecoArt();
  if (archive == "friend") return FriendArt();
  if (archive == "lobby") return LobbyArt();
  if (archive == "field") return FieldMapArt();
  if (archive == "effect") return EffectArt();
  if (archive == "game") return GameArt();
  if (archive == "lottery") return LotteryArt();
  if (archive == "parts") return PartsArt();
  if (archive == "mapchip") return MapChipArt();
  if (archive == "runway") return RunwayArt();
  if (archive == "orvellib") return FrameworkArt();
  return {};
}

}  // namespace

std::vector<BankArt> PackArtOf(const std::string& archive) {
  std::vector<BankArt> banks = PackArtAlone(archive);
  // The banks the menu screens draw, by the family that draws them.
  for (const auto& family : {MenuMenusArt, MenuDialogArt, MenuCharaArt, MenuPlaneArt, MenuShopArt, MenuBattleArt,
                             MenuSkillArt, MenuImproveArt, MenuPartsArt, MenuFieldArt, MenuEventArt,
                             MenuPagesArt, MenuBonusArt, MenuResultArt, MenuChartArt, MenuAlbumArt, MenuToolArt,
                             MenuComposeArt, MenuTrialArt, MenuSortieArt, BattleScreenArt, CommandBoxArt,
                             BattlePhotoArt, FieldScreenArt, ResultScreenArt}) {
    // The families' banks follow the archive's own in the order listed, and a bank number given
    // twice stays in the list twice.
    for (BankArt& bank : family(archive)) banks.push_back(std::move(bank));
  }
  return banks;
}

std::vector<BankArt> PackArtOf(const std::string& archive, int32_t pack) {
  if (archive == "event") return EventArt(pack);
  return {};
}

// Answers by name alone, so it can be true where PackArtOf gives an empty list. A new archive
// needs its name here as well as in PackArtAlone.
bool HasPackArt(const std::string& archive) {
  // The download and billing packs' banks are drawn by no screen: their
  // packs are all neutral frames.
  for (const char* drawn : {"com", "title", "load", "connect", "stage", "bullet", "battle", "hangar", "pub", "deco",
                            "friend", "lobby", "field", "effect", "game", "lottery", "parts", "mapchip", "runway",
                            "event", "download", "result", "billing", "orvellib"}) {
    if (archive == drawn) return true;
  }
  return false;
}

bool HasSheetArt(const std::string& archive) {
  return archive == "head" || archive == "cap" || archive == "body" || archive == "resident";
}

// A name that HasSheetArt denies leaves the sheet as it was.
void DrawSheet(const std::string& archive, int32_t index, Canvas& sheet) {
  if (archive == "head") DrawHeadSheet(sheet, index);
  if (archive == "cap") DrawCapSheet(sheet, index);
  if (archive == "body") DrawBodySheet(sheet, index);
  if (archive == "resident") DrawResidentSheet(sheet, index);
}

void DrawNeutral(Canvas& cell) {
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  // The margin grows with the shorter side: a 32 x 32 cell gets 32 / 6 + 1 = 6, so a 20 x 20
  // plate.
  const int32_t m = std::min(w, h) / 6 + 1;
  cell.RoundRect(m, m, w - 2 * m, h - 2 * m, 3);
  cell.Fill(pal::GREY);
  cell.ShadeEdges(pal::GREY_SHADE, pal::OUTLINE);
  cell.Outline(pal::OUTLINE);
}

}  // namespace democontent::art

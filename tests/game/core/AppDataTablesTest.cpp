// The constant tables of AppData.

#include <gtest/gtest.h>

#include "game/core/AppData.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::String;

TEST(AppDataTables, SoftLabelsByIndex) {
  ASSERT_EQ(AppData::softLabels_.Length(), 60);
  EXPECT_EQ(AppData::softLabels_[AppData::SOFT_NONE], String(u""));
  EXPECT_EQ(AppData::softLabels_[AppData::SOFT_MENU], String(u"メニュー"));
  EXPECT_EQ(AppData::softLabels_[AppData::SOFT_COMMAND], String(u"ｺﾏﾝﾄﾞ"));
  EXPECT_EQ(AppData::softLabels_[AppData::SOFT_STOP], AppData::softLabels_[AppData::SOFT_ABORT]);
  EXPECT_EQ(AppData::softLabels_[AppData::SOFT_RESTORE], String(u"復元"));
}

TEST(AppDataTables, BalloonsDrawnFromImagesHaveNoText) {
  ASSERT_EQ(AppData::FUKIDASHITEXT.Length(), AppData::FUKIDASHI_END);
  ASSERT_EQ(AppData::FUKIDASHIPARAM.Length(), AppData::FUKIDASHI_END);
  for (int32_t id = 0; id < AppData::FUKIDASHI_END; ++id) {
    const bool image = (id >= 46 && id <= 50) || id == 61;
    EXPECT_EQ(AppData::FUKIDASHITEXT[id].IsNull(), image) << id;
  }
  EXPECT_EQ(AppData::FUKIDASHITEXT[AppData::FUKIDASHI_WAPPEN_DETAIL2], String(u"入会特典"));
  const struct {
    int32_t id, type, warn, tail;
  } params[] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {4, 0, 0, 0}, {49, 0, 2, 1}, {52, 0, 1, 1}, {61, 1, 0, 1}};
  for (const auto& p : params) {
    EXPECT_EQ(AppData::FUKIDASHIPARAM[p.id][AppData::FUKIDASHIPARAM_TYPE], p.type) << p.id;
    EXPECT_EQ(AppData::FUKIDASHIPARAM[p.id][AppData::FUKIDASHIPARAM_WARN], p.warn) << p.id;
    EXPECT_EQ(AppData::FUKIDASHIPARAM[p.id][AppData::FUKIDASHIPARAM_TAIL], p.tail) << p.id;
  }
}

TEST(AppDataTables, ResourceNamesBodiesGuidesAndTexts) {
  ASSERT_EQ(AppData::RSFILENAMESS[1].Length(), AppData::RSRES_END);
  EXPECT_EQ(AppData::RSFILENAMESS[1][AppData::RSRES_XLS], String(u"xls"));
  EXPECT_EQ(AppData::RSFILENAMESS[1][25], String(u"billing"));
  EXPECT_EQ(AppData::RSFILENAMESS[1][AppData::RSRES_SOUND], String(u"sound"));
  ASSERT_EQ(AppData::BODY_PARAMS.Length(), 28);
  EXPECT_EQ(AppData::BODY_PARAMS[AppData::RESBODY_DRINK_L][AppData::BODYPARAM_SET], AppData::BODYSET_DRINK);
  EXPECT_EQ(AppData::BODY_SETS[AppData::BODYSET_SIT][AppData::DIR_LEFT], AppData::RESBODY_SIT_L);
  ASSERT_EQ(AppData::TOUCHGUIDE_PARAMS.Length(), AppData::TGUIDE_END);
  EXPECT_EQ(AppData::TOUCHGUIDE_PARAMS[AppData::TGUIDE_LOST_MEDALGET][1], 46);
  EXPECT_EQ(AppData::TOUCHGUIDE_PARAMS[AppData::TGUIDE_ARENA_REVANGE][0], -1);
  EXPECT_TRUE(AppData::PLAYPOINTTEXTS[AppData::PLAYPOINT_GOLD][1].IsNull());
  EXPECT_EQ(AppData::PLAYPOINTTEXTS[AppData::PLAYPOINT_DECO][1], String(u"<0>個"));
  EXPECT_EQ(AppData::WEEKS[0], String(u"日 "));
  EXPECT_NEAR(AppData::SCALE, 207.846f, 0.001f);
  EXPECT_EQ(AppData::SHOPCHARAS[2][1], AppData::FLAG_CUSTOM_SHOP);
  EXPECT_EQ(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_AIRPLANE][2][3], 5);
  EXPECT_EQ(AppData::COLOR_SELECT_BG, static_cast<int32_t>(0xFF006EDAu));
  EXPECT_EQ(AppData::DEF_INFO_BAR_BORDER_COLORS[4], static_cast<int32_t>(0xFF03ADF5u));
}

}  // namespace
}  // namespace gametest

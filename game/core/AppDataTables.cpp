/*
 * Defines the constant tables of GameConstants and builds new save records from the default arrays
 * among them. The helpers in the unnamed namespace turn brace lists into the framework's arrays,
 * and position in a list is the index a reader uses, so an inserted entry shifts the ones after
 * it. The tables are built at run time during static initialization, from top to bottom, so a
 * static initializer in another source file can't count on them being filled. Once built they are
 * const, and NewSystemSave and NewGameSave pass the save defaults on to a new Property.
 */
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "game/core/AppData.h"

namespace game {

namespace {

// Keeps the list order, so the third text lands at index 2. A nullptr entry becomes a
// default-constructed String and never reaches the pointer constructor, while u"" does go through
// it. Tables use nullptr to hold a place that has no text.
StringArray MakeTexts(std::initializer_list<const char16_t*> texts) {
  StringArray out(static_cast<int32_t>(texts.size()));
  int32_t i = 0;
  for (const char16_t* t : texts) out[i++] = t != nullptr ? String(t) : String();
  return out;
}

// Each row gets its own length, so rows of one table may differ in size and a reader must take the
// length from the row itself. Callers name T because mixed constants and literals, as in the shop
// tables, need not agree on one type.
template <class T>
Array<Array<T>> MakeRows(std::initializer_list<std::initializer_list<T>> rows) {
  Array<Array<T>> out(static_cast<int32_t>(rows.size()));
  int32_t i = 0;
  for (const auto& row : rows) out[i++] = Array<T>(row);
  return out;
}

// Fixes the element type to int32_t, so the tables below can be written as bare nested braces.
IntTable MakeTable(std::initializer_list<std::initializer_list<int32_t>> rows) { return MakeRows<int32_t>(rows); }

// An opaque ARGB colour.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) {
  // Channels must be 0 to 255, as nothing masks them: a blue of 256 would set the lowest green
  // bit. The alpha is joined in unsigned arithmetic because 0xFF000000 does not fit an int32_t.
  // The result is therefore negative for each valid colour, and white comes out as -1, so a sign
  // test or -1 can't stand for "no colour".
  return static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(r << 16 | g << 8 | b));
}

// Assigns the same value to each slot. With a shared_ptr that copies the pointer, so all slots
// refer to one object; defSaveP_ is filled this way.
template <class T>
Array<T> Filled(int32_t n, const T& value) {
  Array<T> out(n);
  for (int32_t i = 0; i < n; ++i) out[i] = value;
  return out;
}

}  // namespace

// The first index picks the group and the second the name, for example [1][27] is "sound". The two
// groups have different lengths, 3 and 28.
const Array<StringArray> GameConstants::RSFILENAMESS = [] {
  Array<StringArray> rows(2);
  rows[0] = MakeTexts({u"system", u"files", u"save1"});
  rows[1] = MakeTexts({u"xls",    u"com",      u"resident", u"event",   u"stage",   u"shape",  u"parts",
                       u"bullet", u"mapchip",  u"deco",     u"battle",  u"game",    u"hangar", u"result",
                       u"pub",    u"runway",   u"body",     u"head",    u"field",   u"effect", u"title",
                       u"friend", u"download", u"lobby",    u"lottery", u"billing", u"cap",    u"sound"});
  return rows;
}();

// PlayBgm walks this whole list to stop what is playing, so a music track left out would go on
// sounding under the next one. Each id must also lie inside the loaded sound set: Clip throws on
// one that doesn't, and PlayBgm then gives up before it starts the new track.
const IntArray GameConstants::BGM{RESSOUND_TITLE_MAE, RESSOUND_TITLE_USHIRO, RESSOUND_MAIN,     RESSOUND_BATTLE,
                            RESSOUND_BOSS,      RESSOUND_FLIGHT,       RESSOUND_RUNWAY_A, RESSOUND_RUNWAY_B};

// Labels are found by position, counted from 0. The same text stands at both 20 and 48, and
// dropping either one would move the labels behind it.
const StringArray GameConstants::softLabels_ = MakeTexts(
    {u"",       u"決定",     u"終了",      u"戻る",   u"はい",     u"いいえ", u"確認",     u"セーブ", u"メニュー",
     u"自分",   u"上位",     u"ｻｲﾄ",       u"捕捉",   u"解除",     u"詳細",   u"外す",     u"ｽｷｯﾌﾟ",  u"ｵｰﾗ",
     u"回転",   u"切替",     u"中止",      u"ｿｰﾄ",    u"完了",     u"整列",   u"次へ",     u"一覧",   u"相手",
     u"乗機",   u"装填",     u"退却",      u"情報",   u"全機",     u"ﾗﾝﾀﾞﾑ",  u"改名",     u"自ﾁｰﾑ",  u"しない",
     u"廃棄",   u"状態",     u"ﾌﾚﾝﾄﾞ",     u"ｷｬﾝｾﾙ",  u"技変更",   u"売却",   u"ｺﾏﾝﾄﾞ",    u"武装",   u"自動",
     u"偵察",   u"村情報",   u"ｼｮｯﾌﾟｺｰﾄﾞ", u"中止",   u"更新",     u"規約",   u"ﾚﾝﾀﾙ基地", u"ヒント", u"預かり所",
     u"ﾗﾝｷﾝｸﾞ", u"機体装備", u"全て",      u"ルール", u"全体修理", u"復元"});
// Holds 64 entries, as many as FUKIDASHIPARAM has rows. Entries 46 to 50 and 61 are nullptr and
// only hold their place, so the texts after them keep their index.
const StringArray GameConstants::FUKIDASHITEXT = MakeTexts({u"やったー!!",   u"完了",
                                                      u"よろしく",     u"よくできた",
                                                      u"どきどき",     u"どうぞ",
                                                      u"頑張るぞ",     u"疲れた",
                                                      u"行くぞ!!",     u"見てろ!!",
                                                      u"トドメだ!!",   u"…",
                                                      u"ありがとう!!", u"依頼ＯＫ!",
                                                      u"オーラ!!",     u"オーラ!!",
                                                      u"オーラ出た!!", u"発射!!",
                                                      u"当たれ!!",     u"もう少し!!",
                                                      u"投下!!",       u"ファイア!!",
                                                      u"当たって…!!",  u"遅い!!",
                                                      u"いてっ",       u"いてて!",
                                                      u"うわっ!!",     u"防御!!",
                                                      u"やばい!!",     u"動きが…!!",
                                                      u"ポチッとな",   u"ホギャー!!",
                                                      u"頑張れ!!",     u"作業中",
                                                      u"ようこそ!!",   u"どきどき",
                                                      u"ヘルプ",       u"ディーラー",
                                                      u"武器屋",       u"カスタムショップ",
                                                      u"ハム姫",       u"詩人",
                                                      u"転職ＯＫ!!",   u"収穫",
                                                      u"まずい!!",     u"傭兵",
                                                      nullptr,         nullptr,
                                                      nullptr,         nullptr,
                                                      nullptr,         u"重量オーバー",
                                                      u"耐久1",        u"道具屋",
                                                      u"こんにちは!!", u"フフフ…",
                                                      u"ふむふむ…",    u"協力ﾁｰﾑが見つかりました!!",
                                                      u"初回入会特典", u"ｺﾝﾃｨﾆｭｰする?",
                                                      u"預かり所",     nullptr,
                                                      u"シクシク",     u"入会特典"});
// The second column is the row of BODY_SETS that the body belongs to, or -1 for none. Row 8 has 1
// there, and BODY_SETS[1] is {10, 8, 9, 11}, which lists 8. A change to either table has to keep
// this link in both directions.
const IntTable GameConstants::BODY_PARAMS = MakeTable(
    {{1, -1, 2, 0, 0},  {1, -1, 2, 0, 0},   {11, 0, 2, 0, 1},   {11, 0, 2, 0, 1},  {1, -1, 2, 0, 0},  {10, 2, 2, 0, 2},
     {10, 2, 2, 0, 2},  {4, -1, 2, -1, 0},  {11, 1, 2, 0, 0},   {11, 1, 2, 0, 0},  {11, 1, 2, 0, 0},  {11, 1, 2, 0, 0},
     {4, -1, 2, -1, 0}, {4, -1, 2, -1, 0},  {4, -1, 2, -1, 0},  {4, -1, 2, -1, 0}, {10, 3, 2, -1, 0}, {10, 3, 2, -1, 0},
     {1, 4, 2, 0, 0},   {1, 4, 2, 0, 0},    {11, 5, 2, 0, 0},   {11, 5, 2, 0, 0},  {11, 5, 2, 0, 0},  {11, 5, 2, 0, 0},
     {1, -1, 2, 0, 0},  {11, -1, 2, -1, 0}, {10, -1, 2, -1, 0}, {4, -1, 2, -1, 0}});

// The values are row numbers of BODY_PARAMS. A set has four places and may repeat a body: {2, 2,
// 3, 3} fills them with only two.
const IntTable GameConstants::BODY_SETS =
    MakeTable({{2, 2, 3, 3}, {10, 8, 9, 11}, {5, 5, 6, 6}, {17, 17, 16, 16}, {18, 18, 19, 19}, {22, 20, 21, 23}});

// Pairs a character with its flag. The first row has 0 in place of a flag constant. Rows are
// 64-bit so that they can hold the flags.
const LongTable GameConstants::SHOPCHARAS = MakeRows<int64_t>({{CHARA_PLANE_SHOP, 0},
                                                         {CHARA_WEAPON_SHOP, FLAG_WEAPON_SHOP},
                                                         {CHARA_CUSTOM_SHOP, FLAG_CUSTOM_SHOP},
                                                         {CHARA_TOOL_SHOP, FLAG_TOOL_SHOP}});

// Unlike SHOPCHARAS these rows have a third column, which runs down from 5 to 0 as the row index
// goes up. Moving a row therefore means looking at that number too.
const LongTable GameConstants::GUESTCHARAS = MakeRows<int64_t>({{CHARA_ABFALLA, FLAG_ABFALLAH, 5},
                                                          {CHARA_BRUMLO, FLAG_BRUMLO, 4},
                                                          {CHARA_TANSEL, FLAG_TANSEL, 3},
                                                          {CHARA_BELL, FLAG_BELL, 2},
                                                          {CHARA_PAINT_SHOP, FLAG_PAINT_SHOP, 1},
                                                          {CHARA_INSTRUCTOR, FLAG_INSTRUCTOR, 0}});

// Indexed by kind, then row, then column. The three kind constants must be distinct and below 3 to
// fill the array. Item rows have three columns and the others four, so column 3 exists only for
// parts and airplanes. Row totals differ: 0 + 800 + 200 is 1000 for items, while the extra 5 makes
// 1005 for the other two.
const Array<IntTable> GameConstants::QUALITY_RATIOS = [] {
  Array<IntTable> kinds(3);
  kinds[QUALITYRATIO_ITEM] = MakeTable({{950, 50, 0}, {700, 300, 0}, {0, 800, 200}});
  kinds[QUALITYRATIO_PARTS] = MakeTable({{950, 50, 0, 0}, {700, 300, 0, 0}, {0, 800, 200, 5}});
  kinds[QUALITYRATIO_AIRPLANE] = MakeTable({{950, 50, 0, 0}, {700, 300, 0, 0}, {0, 800, 200, 5}});
  return kinds;
}();

// Ascending and six apart, which also holds from 23 round past midnight to 5.
const IntArray GameConstants::RANDOM_QUEST_HOURS{5, 11, 17, 23};

// Sunday is index 0 and Saturday 6, the same numbering as tm_wday. The trailing space is part of
// each text.
const StringArray GameConstants::WEEKS = MakeTexts({u"日 ", u"月 ", u"火 ", u"水 ", u"木 ", u"金 ", u"土 "});

// Line breaks are fixed in the texts. The longest entry, index 4, takes four lines, so whatever
// shows them needs room for that many.
const StringArray GameConstants::CALBONUSTEXT = MakeTexts({
    u"買取強化ｷｬﾝﾍﾟｰﾝ中!!\n不要なお荷物お売り下さい",
    u"商品セール中!!\nお求めやすい価格でご提供",
    u"ｽﾀﾐﾅ回復ｱｯﾌﾟ!!\nｽﾀﾐﾅがｸﾞﾝｸﾞﾝ回復中",
    u"経験値ｱｯﾌﾟ!!\nﾚﾍﾞﾙｱｯﾌﾟを狙いましょう！",
    u"ﾄﾞﾛｯﾌﾟ率ｱｯﾌﾟ!!\n敵を倒した時に\nアイテムが落ちやすく\nなっています。",
    u"金運ｱｯﾌﾟ!!\n手に入るお金が増えるかも…",
    u"ｽｷﾙ習得ﾁｬﾝｽ!!\n少ないﾏｲﾙﾎﾟｲﾝﾄで\nｽｷﾙを習得出来ます",
});

// Rows are placed by constant, so their order here doesn't matter. The second text is a pattern
// with <0> as its marker; the gold row has nullptr instead, so a reader must cope with a missing
// pattern.
const Array<StringArray> GameConstants::PLAYPOINTTEXTS = [] {
  Array<StringArray> rows(4);
  rows[PLAYPOINT_RANK] = MakeTexts({u"ﾗﾝｸ", u"<0>"});
  rows[PLAYPOINT_GOLD] = MakeTexts({u"資金", nullptr});
  rows[PLAYPOINT_DECO] = MakeTexts({u"勲章", u"<0>個"});
  rows[PLAYPOINT_STAGE] = MakeTexts({u"ｸﾘｱ", u"<0>種"});
  return rows;
}();

// Has one row per entry of FUKIDASHITEXT, so row 51, {0, 1, 1}, stands at the index of the
// overweight text. Only rows 4 and 57 end in 0.
const IntTable GameConstants::FUKIDASHIPARAM = MakeTable(
    {{0, 0, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
     {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
     {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
     {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
     {0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1},
     {0, 0, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1},
     {0, 0, 1}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}});

// Packs to 0xFF06F5E6.
const int32_t GameConstants::COLOR_COMMAND_BG = Rgb(6, 245, 230);
const int32_t GameConstants::COLOR_COMMAND_TEXT = Rgb(0, 0, 0);
const int32_t GameConstants::COLOR_SELECT_BG = Rgb(0, 110, 218);
const int32_t GameConstants::COLOR_SELECT_TEXT = Rgb(255, 253, 241);
const int32_t GameConstants::COLOR_FONT_BLACK = Rgb(30, 30, 30);
const int32_t GameConstants::COLOR_FONT_LIGHTBLUE = Rgb(60, 100, 200);
const int32_t GameConstants::COLOR_RULED_LINE = Rgb(219, 232, 168);
const int32_t GameConstants::COLOR_LINE = Rgb(178, 192, 132);

// Channels stay apart as red, green and blue, since blending packed values would carry from one
// channel into the next. Row 0 here and in the end table gives (59, 158, 234) at the midpoint.
const IntTable GameConstants::DEF_GRADATION_START_COLORS = MakeTable({{87, 176, 248},
                                                                {253, 254, 86},
                                                                {255, 180, 84},
                                                                {177, 249, 99},
                                                                {65, 178, 255},
                                                                {255, 182, 36},
                                                                {255, 199, 121},
                                                                {84, 155, 255},
                                                                {255, 227, 121},
                                                                {190, 150, 50}});
// Must keep the same ten rows as the start colours. Rows 4 and 5 get lighter towards the end, the
// others darker.
const IntTable GameConstants::DEF_GRADATION_END_COLORS = MakeTable({{31, 140, 220},
                                                              {234, 230, 26},
                                                              {255, 159, 50},
                                                              {136, 237, 30},
                                                              {186, 238, 255},
                                                              {255, 228, 163},
                                                              {255, 145, 20},
                                                              {0, 115, 248},
                                                              {255, 195, 20},
                                                              {140, 100, 20}});
// Ten entries again, one per gradation row, but already packed as ARGB, unlike the two tables
// above.
const IntArray GameConstants::DEF_INFO_BAR_BORDER_COLORS{
    Rgb(33, 88, 110), Rgb(112, 99, 30), Rgb(124, 95, 55), Rgb(92, 136, 36), Rgb(3, 173, 245),
    Rgb(124, 95, 55), Rgb(73, 56, 51),  Rgb(92, 136, 36), Rgb(41, 63, 71),  Rgb(74, 60, 49)};

// Rows 19 and 27 to 30 are {-1, -1} and keep the numbering of the rest. Row 6, {0, 0}, is
// different from these, so zero can't be used as the test for an empty row.
const IntTable GameConstants::TOUCHGUIDE_PARAMS =
    MakeTable({{0, 11}, {0, 14}, {0, 40}, {0, 10}, {0, 16}, {0, 17},  {0, 0},   {0, 41},  {0, 42},  {0, 39}, {0, 12},
               {0, 15}, {0, 22}, {0, 23}, {0, 19}, {0, 20}, {0, 24},  {0, 43},  {0, 37},  {-1, -1}, {0, 1},  {0, 2},
               {0, 3},  {0, 18}, {0, 9},  {1, 45}, {1, 46}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}});

// Unit steps as x and y, a quarter turn apart. The opposite of direction i is (i + 2) % 4: 1 is
// {1, 0} and 3 is {-1, 0}.
const IntTable GameConstants::DIRECT1 = MakeTable({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});

// About 207.85, the distance at which a half extent of 120 is seen under 30 degrees, so 240 fills
// a 60 degree view. It is worked out in double and narrowed once.
const float GameConstants::SCALE = static_cast<float>(120.0 / std::tan(std::numbers::pi / 6.0));

// --- save defaults ---------------------------------------------------------

const Array<std::shared_ptr<orvel::Property>> GameConstants::defSysSaveP_(0);
// The length comes from the literal list, not from an END constant, so a new slot needs its value
// added here. 0 and -1 are both in use as starting values and must not be swapped.
const IntArray GameConstants::defSysSaveI_{211, 0, 0, 5, 5, 0, -1, -1, -1, -1, 0,  0,  -1, -1, -1, -1, 1, 0,
                                     0,   1, 0, 0, 0, 0, 0,  0,  0,  0,  -1, -1, -1, 1,  -1, -1, 0, 0};
const LongArray GameConstants::defSysSaveL_{0, 0, 0, 0, 1, 1};
const StringArray GameConstants::defSysSaveS_ = MakeTexts(
    {u"記録がありません", u"", u"5000", u"", u"5000", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""});
// Sized by SYSSAVEB_END, so it grows with the constants. Slots start as arrays of length 0.
const Array<ByteArray> GameConstants::defSysSaveB_ = Filled(SYSSAVEB_END, ByteArray(0));

// The sub-records' slots are null, not empty: a load keeps the length a
// default slot has, so an empty one would drop every stored event count.
const Array<std::shared_ptr<orvel::Property>> GameConstants::defSaveP_ =
    Filled(SAVEP_END, std::make_shared<orvel::Property>(orvel::Property::PropertyArray(), IntArray(), LongArray(),
                                                        StringArray(), Array<ByteArray>()));
// Slots count from 0: slot 1 starts at 3 and slot 12 at 16. New values belong at the end, since an
// insertion would give later slots their neighbour's default.
const IntArray GameConstants::defSaveI_{
    0,  3,  0, 0,  0, 0,  -1, -1, 1,  0, 0,  0,  16, 0,  1, 0, 0,  0,  0,  0,  0, 1,  12, 0,  1,  8,  -1, -1,
    -1, -1, 0, -1, 0, 0,  0,  0,  0,  0, 0,  0,  0,  0,  0, 0, 0,  0,  0,  0,  0, -1, 0,  -1, -1, 0,  0,  0,
    0,  0,  0, 0,  0, 0,  -1, -1, -1, 0, 0,  0,  0,  0,  0, 0, -1, -1, 0,  -1, 0, 0,  0,  0,  0,  0,  0,  0,
    0,  0,  0, 0,  0, 0,  0,  -1, 0,  0, -1, 0,  -1, -1, 0, 0, 0,  0,  0,  1,  0, 0,  0,  0,  0,  -1, 0,  -1,
    0,  -1, 0, 0,  0, -1, 0,  0,  0,  0, -1, -1, 0,  0,  0, 0, 0,  -1, -1, -1, 0, 0,  0,  0,  0,  0,  -1, 0,
    0,  0,  0, 0,  0, 0,  0,  0,  0,  0, 0,  0,  0,  0,  0, 0, 0,  99, 0,  2,  0, 0,  0,  0,  0,  0,  -1};
// Slot 1 starts at 2000; the rest start at 0 or -1.
const LongArray GameConstants::defSaveL_{0, 2000, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0,  0, -1, -1,
                                   0, 0,    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, -1, 0, 0};
const StringArray GameConstants::defSaveS_ = Filled(SAVES_END, String(u""));
const Array<ByteArray> GameConstants::defSaveB_ = Filled(SAVEB_END, ByteArray(0));

// Each call makes a new Property, owned through the returned pointer. The arguments go in a fixed
// order: sub-records, ints, longs, strings, bytes. The sub-record array has length 0 here.
std::shared_ptr<orvel::Property> AppDataSaves::NewSystemSave() {
  return std::make_shared<orvel::Property>(defSysSaveP_, defSysSaveI_, defSysSaveL_, defSysSaveS_, defSysSaveB_);
}

// Works like NewSystemSave, but passes SAVEP_END sub-record slots, which in the default table all
// point to one Property with null arrays.
std::shared_ptr<orvel::Property> AppDataSaves::NewGameSave() {
  return std::make_shared<orvel::Property>(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
}

}  // namespace game

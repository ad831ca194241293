/*
 * Holds the column layout of the demo's text tables and renders rows into the text of one table. A
 * caller looks a layout up by entry name with FindSchema, then hands it to RenderTable with rows
 * that name just the cells they set; the layout supplies the order, the remaining values and the
 * row separator. The layouts are built once and shared, and a bad row ends in a DescriptionError,
 * not in partial text.
 */
#include "tools/democontent/Table.h"

#include <algorithm>

namespace democontent {

namespace {

// Each column list follows the record class's reading order; the defaults
// are values the record accepts, so a row names only what gives it meaning.
std::vector<TableSchema> MakeSchemas() {
  // Position is the format: RenderTable writes values without their column names, so a column
  // added, removed or moved here shifts the fields after it. That is why the unused columns stay
  // in place: in "jobs.txt" they put name in the fifth cell. Column names serve only to match the
  // cells of a row, so they must differ within one table. Commas inside a default, as in "1,0,0",
  // are part of a single cell. Entries that give no separator take the one TableSchema starts
  // with.
  return {
      {"attributes.txt",
       {{"name", "属性"},
        {"bullet", "弾"},
        {"icon", "0"},
        {"armsIcon", "0"},
        {"affinities", ""},
        {"enchants", ""},
        {"contrary", "-1"},
        {"explain", ""},
        {"flag", "0"}}},
      {"resident_talks.txt",
       {{"id", "0"},
        {"type", "0"},
        {"important", "0"},
        {"timing", "0"},
        {"terms", ""},
        {"text", "……"},
        {"flag", "0"}}},
      {"trials.txt",
       {{"id", "0"},
        {"name", "試練"},
        {"counts", "1"},
        {"medals", "1"},
        {"explain1", ""},
        {"explain2", ""},
        {"flag", "0"}}},
      {"floors.txt",
       {{"id", "0"},
        {"name", "部屋"},
        {"seb", "0"},
        {"priority", "0"},
        {"buildCost", "0"},
        {"buildNumBegin", "-1"},
        {"explain", ""},
        {"data", ""},
        {"flag", "0"}}},
      {"team_ratings.txt",
       {{"name", "等級"}, {"prizes", ""}, {"terms", ""}, {"clear", ""}, {"flag", "0"}}},
      {"lots.txt",
       {{"id", "0"},
        {"name", "くじ"},
        {"type", "0"},
        {"rare", "0"},
        {"medal", "0"},
        {"explain", ""},
        {"flag", "0"}}},
      {"photoBonus.txt",
       {{"id", "0"}, {"pointRatio", "100"}, {"item", "0"}, {"itemNum", "1"}, {"script", ""}, {"flag", "0"}}},
      {"wappens.txt",
       {{"id", "0"},
        {"name", "勲章"},
        {"photoGraph", ""},
        {"image", "0"},
        {"medal", "1"},
        {"compose", "0"},
        {"exp", "0"},
        {"auraRatio", "0"},
        {"airplane", "-1"},
        {"explain1", ""},
        {"explain2", ""},
        {"flag", "0"}}},
      {"technology.txt",
       {{"name", "技術"},
        {"icon", "0"},
        {"levelups", ""},
        {"timing", "0"},
        {"terms", ""},
        {"finds", ""},
        {"explain", ""},
        {"flag", "0"}}},
      {"trainings.txt",
       {{"name", "訓練"},
        {"effect", ""},
        {"animation", "0"},
        {"cost", "0"},
        {"energy", "0"},
        {"execText", ""},
        {"timing", "0"},
        {"terms", ""},
        {"execs", ""},
        {"explain", ""},
        {"flag", "0"}}},
      {"emblems.txt", {{"name", "紋章"}, {"images", ""}, {"imgNames", ""}, {"flag", "0"}}},
      {"partsCategories.txt",
       {{"id", "0"},
        {"name", "部品"},
        {"longName", "部品"},
        {"icon", "0"},
        {"materialSlot", "0"},
        {"equipMax", "1"},
        {"magazine", "0"},
        {"specks", ""},
        {"reinforceGroup", "0"},
        {"flag", "0"}}},
      {"reinforce_groups.txt", {{"id", "0"}, {"name", "強化"}, {"parent", "-1"}, {"flag", "0"}}},
      {"specialEffects.txt",
       {{"id", "0"},
        {"name", "特殊効果"},
        {"icon", "0"},
        {"potentTiming", "0"},
        {"terms1", ""},
        {"terms2", ""},
        {"potence", ""},
        {"enchantSkill", "-1"},
        {"airplaneSpeck", "-1"},
        {"partsSpeck", "-1"},
        {"explain", ""},
        {"flag", "0"}}},
      {"bullets.txt",
       {{"name", "弾"},
        {"trajectory", "0"},
        {"attribute", "0"},
        {"hitSize", "0"},
        {"hitExplosion", "0"},
        {"hitReal", "0"},
        {"hitRandomShot", "0"},
        {"hitExplodeSe", "0"},
        {"hitExplodeEffect", ""},
        {"hitStruckDelay", "0"},
        {"hitStruckSe", "0"},
        {"hitStruckEffect", ""},
        {"hitStruckShock", "-1"},
        {"hitStruckPierce", "0"},
        {"sebNo", "0"},
        {"frame", "0"},
        {"isRotate", "0"},
        {"baseAngle", "0"},
        {"speed", "0"},
        {"reaction", "0"},
        {"offset", "0"},
        {"enchantRatio", ""},
        {"shotSe", "0"},
        {"shotSeDelay", "0"},
        {"thrustEffect", "0"},
        {"thrustAccel", "0"},
        {"locusEffect", ""},
        {"locusInterval", "0"},
        {"locusOffset", "0"},
        {"attrEffectType", "0"},
        {"attrEffectParam", ""},
        {"attrEffectId", ""},
        {"text", "発射"},
        {"data", ""},
        {"flag", "0"}}},
      {"jobs.txt",
       {{"unused0", ""},
        {"unused1", ""},
        {"unused2", ""},
        {"unused3", ""},
        {"name", "操縦士"},
        {"icon", "0"},
        {"grade", "1"},
        {"termJobType", "0"},
        {"termJobs", ""},
        {"body", ""},
        {"status", ""},
        {"levelupStatus", ""},
        {"learnSkills", ""},
        {"cost", "0"},
        {"skill", ""},
        {"nativeSkill", "-1"},
        {"nativeSkillLevel", "0"},
        {"mercenaryType", "1,0,0"},
        {"timing", "0"},
        {"termsScript", ""},
        {"findsScript", ""},
        {"explain", "空を飛ぶ"},
        {"flag", "0"}}},
      {"decorations.txt",
       {{"id", "0"},
        {"name", "勲功"},
        {"images", "1,2,3"},
        {"acquireValues", "10,100,1000"},
        {"acquireText", "あと<0>機"},
        {"rankPoints", "1,2,3"},
        {"prizeItems", ""},
        {"explain", "撃墜の勲功"},
        {"flag", "0"}}},
      {"mapEvents.txt",
       {{"unused0", ""},
        {"unused1", ""},
        {"unused2", ""},
        {"unused3", ""},
        {"id", "0"},
        {"type", "2"},
        {"bell", "0"},
        {"chara", "-1"},
        {"dice", "-1"},
        {"caption", "遭遇"},
        {"bossLevelOffset", "-1"},
        {"enemyLevelOffset", "-1"},
        {"enemiesNum", "-1"},
        {"enemy", ""},
        {"enemyLeader", "-1"},
        {"item", "-1"},
        {"itemNum", "-1"},
        {"execsScript", ""},
        {"achieveTermScript", ""},
        {"successScript", ""},
        {"failureScript", ""},
        {"battleScript", ""},
        {"winScript", ""},
        {"loseScript", ""},
        {"flag", "0"}}},
      // Text entries: the boot splits them into pieces at "|" (news pieces
      // at tabs too), the string table and the language tables at line feeds.
      {"manual.txt", {{"text", ""}}, "|", false},
      {"talk.txt", {{"text", ""}}, "|", false},
      {"news.txt", {{"type", "0"}, {"title", ""}, {"text", ""}}, "|", false},
      {"evtmsgs.txt", {{"text", ""}}, "|", false},
      {"strtbl.txt", {{"text", ""}}, "\n", false},
      {"softkey.txt", {{"ja", ""}, {"translation", ""}}, "\n", false},
      {"text.txt", {{"ja", ""}, {"translation", ""}}, "\n", false},
  };
}

}  // namespace

// Built on the first call and constant from then on, so references and the pointers FindSchema
// returns stay good until the program's static objects are destroyed. The first call may come from
// several threads at once, since C++11 makes the others wait.
const std::vector<TableSchema>& Schemas() {
  static const std::vector<TableSchema> schemas = MakeSchemas();
  return schemas;
}

// The match is exact, case included: "photobonus.txt" does not find "photoBonus.txt". An unknown
// entry gives null, which a caller must check before it passes the schema on, as RenderTable takes
// a reference.
const TableSchema* FindSchema(const std::string& entry) {
  for (const TableSchema& s : Schemas()) {
    if (s.entry == entry) return &s;
  }
  return nullptr;
}

// Each row starts as a full set of defaults and its cells overwrite them by name, so the order in
// which a row lists its cells does not matter and a row without cells is still written whole. For
// "emblems.txt" a row that sets only name to A becomes A, two empty cells and 0, joined by tabs.
// No rows give an empty string. The file name is used only in error messages, with the line of the
// offending cell.
std::string RenderTable(const TableSchema& schema, const std::vector<Row>& rows, const std::string& file) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> cells;
    for (const Column& c : schema.columns) cells.push_back(c.defaultValue);
    // Records which columns the row has named, not which values differ from the default, so naming
    // a column twice is an error even when both values equal its default.
    std::vector<bool> set(cells.size(), false);
    for (const Cell& cell : rows[r].cells) {
      // The index of the column found is also the index of its value in cells, as cells was filled
      // in column order.
      const auto it = std::find_if(schema.columns.begin(), schema.columns.end(),
                                   [&](const Column& c) { return c.name == cell.name; });
      if (it == schema.columns.end()) {
        throw DescriptionError(file, cell.line, "\"" + schema.entry + "\" has no column \"" + cell.name + "\"");
      }
      const auto index = static_cast<size_t>(it - schema.columns.begin());
      if (set[index]) throw DescriptionError(file, cell.line, "column \"" + cell.name + "\" set twice in one row");
      // There is no escaping, so a separator inside a value would split the row in two when read:
      // "a|b" in "manual.txt" would come back as two pieces. Only values given by a row are
      // tested; the defaults in the schemas must themselves be free of the separator.
      if (cell.value.find(schema.separator) != std::string::npos) {
        throw DescriptionError(file, cell.line, "a value of \"" + schema.entry + "\" holds its row separator");
      }
      set[index] = true;
      cells[index] = cell.value;
    }
    // Separators go between rows and not after the last, so a reader that splits on them finds no
    // empty row at the end: x and y in "talk.txt" give "x|y".
    if (r > 0) text += schema.separator;
    // Empty cells still get their tab, which keeps the later values in their columns.
    for (size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "\t") + cells[i];
  }
  return text;
}

}  // namespace democontent

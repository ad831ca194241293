/*
 * Builds the CSV text of a language pack from a template, built-in wordings and loaded records,
 * then shortens it. MakeLangPackTemplate writes the full text and hands it to
 * OptimizeLanguagePack, which parses it back into records, joins them with the template by record
 * number, turns repeated names into formulas and takes over translations from language.dat. The
 * records are shared between these steps, and the marks set on them (RefRecord, RefOther) decide
 * what later steps skip and which output a row goes to. If shortening fails, the full text stays
 * the result, except under Config::DEBUG, where the exception goes on to the caller.
 */
#include "framework/lang/LanguagePackTools.h"

#include <list>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/BuiltinLanguage.h"
#include "framework/lang/detail/LanguagePackInstall.h"
#include "framework/lang/detail/LanguagePackState.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

using namespace detail;

namespace {

// Fills up to five digits, so 12 becomes "00012"; longer numbers stay whole. Row keys and formula
// references both use it and therefore match.
std::u16string Padded(int32_t id) {
  std::u16string s = String(std::to_string(id)).Units();
  while (s.size() < 5) s.insert(s.begin(), u'0');
  return s;
}

// Counts UTF-16 units, with null texts as zero. It feeds only the before and after figures of the
// log line.
std::size_t LengthOf(const LangPackRecord::Texts& texts) {
  std::size_t n = 0;
  for (const auto& t : texts) n += t.IsNull() ? 0 : static_cast<std::size_t>(t.Length());
  return n;
}

// Drops a leading byte order mark and all carriage returns. The @language parsing counts back from
// the line feed and would otherwise cut off a '\r' instead of the closing quote.
std::u16string Utf8Text(const ByteArray& bytes) {
  std::u16string s =
      String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.Data()), bytes.Length())).Units();
  if (!s.empty() && s.front() == u'\uFEFF') s.erase(0, 1);
  std::erase(s, u'\r');
  return s;
}

// The value of `key` in a pack text: the key, optionally quoted, a comma and
// the value up to the next quote or line end (optionally opened by a quote).
std::optional<std::u16string> HeaderValue(const std::u16string& text, std::u16string_view key) {
  // A hit that is not followed by a comma, such as "@title" inside "@title2", is passed over and
  // the search goes on. In "@title","Deutsch" (quotes included) the key is at 1, the comma at 8,
  // and the value runs from 10 to the next quote.
  for (std::size_t pos = 0; (pos = text.find(key, pos)) != std::u16string::npos; pos += key.size()) {
    std::size_t i = pos + key.size();
    if (i < text.size() && text[i] == u'"') ++i;
    if (i >= text.size() || text[i] != u',') continue;
    ++i;
    if (i < text.size() && text[i] == u'"') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != u'"' && text[end] != u'\n' && text[end] != u'\r') ++end;
    return text.substr(i, end - i);
  }
  return std::nullopt;
}

// Replaces the value of `key` in a header written as "key","value".
void ReplaceHeaderValue(std::u16string& header, std::u16string_view key, const std::u16string& value) {
  const std::u16string open = u"\"" + std::u16string(key) + u"\",\"";
  const std::size_t at = header.find(open);
  if (at == std::u16string::npos) return;
  const std::size_t begin = at + open.size();
  const std::size_t end = header.find(u'"', begin);
  if (end == std::u16string::npos) return;
  header.replace(begin, end - begin, value);
}

// Texts must agree in number, order and content; a partial match would attach a translation to the
// wrong source.
bool SameSource(const LangPackRecord& a, const LangPackRecord& b) {
  if (a.From.size() != b.From.size()) return false;
  for (std::size_t i = 0; i < a.From.size(); ++i) {
    if (a.From[i] != b.From[i]) return false;
  }
  return true;
}

// For each folder of language.dat, picks the CSV that suits the default locale and copies its
// translations to the pack records with the same file and source texts. Folders come in name
// order, and a later one may overwrite the header values, footer and translations set by an
// earlier one. Without the archive nothing changes.
void TakeArchiveTranslations(LangPackRecordTable& pack, std::u16string& header, String& fileFooter,
                             std::size_t& after) {
  const ByteArray dat = ReadResource(String(u"language.dat"));
  if (dat.IsNull()) return;
  JarInflater jar(dat);
  const JLocalePtr locale = JLocale::GetDefault();
  // For a Brazilian locale `whole` is "pt-br" and `first` is "pt"; without a country both are
  // "pt".
  std::u16string whole = locale ? Lower(locale->GetLanguage().View()) : std::u16string();
  if (locale && !String::IsNullOrEmpty(locale->GetCountry())) whole += u"-" + Lower(locale->GetCountry().View());
  const std::u16string first = whole.substr(0, whole.find(u'-'));

  std::map<std::u16string, std::vector<String>> folders;
  const StringArray names = jar.GetFiles();
  for (const String& name : names) {
    const int32_t slash = name.LastIndexOf(u'/');
    // Entries at the root of the archive belong to no folder and are left out.
    if (slash > 0) folders[name.Substring(0, slash).Units()].push_back(name);
  }
  for (const auto& [folder, entries] : folders) {
    String chosen;
    int best = 0;
    for (const String& entry : entries) {
      if (!entry.EndsWith(String(u".csv"))) continue;
      const std::u16string text = Utf8Text(jar.GetData(entry));
      const std::size_t key = text.find(u"@language");
      if (key == std::u16string::npos) continue;
      const std::size_t comma = text.find(u',', key);
      const std::size_t lf = text.find(u'\n', key);
      if (lf == std::u16string::npos) throw sys::FormatException(String(u"@language is the last line of " + entry.Units()));
      // At least two units must lie between comma and line feed, or the unsigned length `lf -
      // comma - 2` below would wrap around.
      if (comma == std::u16string::npos || comma > lf || lf - comma < 2) continue;
      // The length stops one unit before the line feed, which drops the closing quote. For
      // "@language","de-DE" the comma is at 11 and the line feed at 19, so six units are taken
      // and, without the opening quote, leave "de-de".
      std::u16string value = Lower(std::u16string_view(text).substr(comma + 1, lf - comma - 2));
      std::erase(value, u'"');
      // With the locale "de-at", a pack "de-at" scores 2, "de" scores 1 and "de-de" scores 0. The
      // strict comparison below keeps the first entry on a tie and never picks a score of 0.
      const int score = value == whole ? 2 : (value.find(u'-') == std::u16string::npos && value == first ? 1 : 0);
      if (score > best) {
        best = score;
        chosen = entry;
      }
    }
    if (chosen.IsNull()) continue;
    LangPackRecordTable folderTemplate;
    // The CSV holds only numbers and translations, so the folder's template supplies the file and
    // source texts for the same record numbers.
    LanguagePack::ReadTemplate(jar.GetData(String(folder + u"/language_pack_template_ja.txt")), folderTemplate);
    const std::u16string text = Utf8Text(jar.GetData(chosen));
    for (const char16_t* key : {u"@title", u"@language", u"@author"}) {
      // A key the chosen pack lacks is written as empty and does not keep its former value.
      ReplaceHeaderValue(header, key, HeaderValue(text, key).value_or(std::u16string()));
    }
    const std::u16string_view name = chosen.View();
    if (name.ends_with(u".csv")) {
      const std::u16string_view stem = name.substr(0, name.size() - 4);
      const std::size_t underscore = stem.rfind(u'_');
      // "lang_de.csv" gives the footer "de". An ending with anything but ASCII letters, such as
      // "lang_v2.csv", leaves the footer as it was.
      if (underscore != std::u16string_view::npos && underscore + 1 < stem.size()) {
        const std::u16string_view letters = stem.substr(underscore + 1);
        if (std::all_of(letters.begin(), letters.end(),
                        [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); })) {
          fileFooter = String(letters);
        }
      }
    }
    const LangPackRecordTable archive = LanguagePackTools::ReadLangPackRecords(String(text));
    for (std::size_t n = 0; n < archive.size() && n < folderTemplate.size(); ++n) {
      if (!archive[n] || !folderTemplate[n]) continue;
      const auto& to = archive[n]->To();
      // A text starting with "=" is a formula that refers to records by number, and those numbers
      // belong to the archive's pack, so it is not carried over.
      if (std::any_of(to.begin(), to.end(), [](const String& t) { return !t.IsNull() && t.StartsWith(String(u"=")); })) {
        continue;
      }
      folderTemplate[n]->To() = to;
    }
    // The plain pointers stay valid because folderTemplate owns the records until the end of this
    // pass. Grouping by file keeps equal source texts of different files apart.
    std::map<std::u16string, std::vector<const LangPackRecord*>> byFile;
    for (const auto& r : folderTemplate) {
      if (r && !r->From.empty()) byFile[r->File.IsNull() ? u"" : r->File.Units()].push_back(r.get());
    }
    for (auto& r : pack) {
      // Records that already hold a formula are passed over: they follow the record they refer to,
      // and so its new translation. This is why the formula step has to run first.
      if (!r || r->RefRecord) continue;
      const auto group = byFile.find(r->File.IsNull() ? u"" : r->File.Units());
      if (group == byFile.end()) continue;
      for (const LangPackRecord* t : group->second) {
        if (t->To().empty() || !SameSource(*r, *t)) continue;
        // Text found in the archive no longer counts as remaining. The minimum keeps the unsigned
        // counter from falling below zero.
        after -= std::min(after, LengthOf(r->To()));
        r->To() = t->To();
        r->RefOther = true;
        break;
      }
    }
  }
  jar.Close();
}

}  // namespace

// Cuts the trailing run of signs and numerals off a name: "Sword+1" becomes Text "Sword" and
// Footer "+1". A name such as "100" has an empty Text, and a null source leaves both parts empty.
NameElement::NameElement(const String& id, const String& src) : Id(id) {
  const std::u16string s = src.IsNull() ? std::u16string() : src.Units();
  std::size_t cut = s.size();
  while (cut > 0 && !IsLocalize(s[cut - 1])) --cut;
  Text = String(s.substr(0, cut));
  Footer = String(s.substr(cut));
}

// False for plus, minus, ASCII digits and the Roman numeral characters from one to ten, which need
// no translation. Full-width digits count as text.
bool NameElement::IsLocalize(char16_t c) {
  return !(c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || (c >= u'\u2160' && c <= u'\u2169'));
}

// A row with a "#" number opens a record, and rows with an empty key add further texts to it.
// Other keys, such as "@title", are ignored, and a repeated number appends to the existing record.
// Unused numbers remain null slots that callers must test for.
LangPackRecordTable LanguagePackTools::ReadLangPackRecords(const String& langSource) {
  LangPackRecordTable records;
  if (langSource.IsNull()) return records;
  LangPackRecord* current = nullptr;
  for (const auto& line : LinesOf(langSource.Units())) {
    const std::size_t comma = line.find(u',');
    if (comma == std::u16string::npos) continue;
    const std::u16string_view key = Unquote(std::u16string_view(line).substr(0, comma));
    const String value(Unquote(std::u16string_view(line).substr(comma + 1)));
    if (!key.empty() && key.front() == u'#') {
      const auto n = ParseInt(key.substr(1));
      if (!n) continue;
      // Checked before the resize, so a huge number in the text cannot blow up the table.
      if (*n < 0 || *n >= LanguagePack::MAX_RECORD_NUMBER) {
        throw sys::FormatException(String(u"record number out of range: " + std::u16string(key)));
      }
      if (records.size() <= static_cast<std::size_t>(*n)) records.resize(static_cast<std::size_t>(*n) + 1);
      if (!records[*n]) records[*n] = std::make_shared<LangPackRecord>(*n, String(), String());
      // Stays valid when the table grows, because the record lives on the heap and only its shared
      // pointer moves.
      current = records[*n].get();
      current->To().push_back(value);
    } else if (key.empty() && current) {
      current->To().push_back(value);
    }
  }
  return records;
}

void LanguagePackTools::OptimizeLanguagePack(const String& data, const String& templateSource, String& fileFooter,
                                             String& originalText, String& copyText, bool separate) {
  fileFooter = String();
  const std::u16string& text = data.Units();
  // The header ends before this line feed. Each row is later written with a leading line feed, so
  // header and rows join without a gap.
  const std::size_t firstRow = text.find(u"\n\"#");
  if (firstRow == std::u16string::npos) throw sys::FormatException(String(u"the pack has no data row"));
  std::u16string header = text.substr(0, firstRow);
  LangPackRecordTable pack = ReadLangPackRecords(data);
  LangPackRecordTable tmpl;
  LanguagePack::ReadTemplate(templateSource, tmpl);
  // The pack text carries no source texts; they come from the template record with the same
  // number. Numbers found on one side only are left as they are.
  for (std::size_t n = 0; n < pack.size() && n < tmpl.size(); ++n) {
    if (!pack[n] || !tmpl[n]) continue;
    pack[n]->File = tmpl[n]->File;
    pack[n]->Positions = tmpl[n]->Positions;
    pack[n]->From = tmpl[n]->From;
  }
  std::size_t before = 0;
  for (const auto& r : pack) {
    if (r) before += LengthOf(r->To());
  }
  std::size_t after = before;

  // Remembers the first record of each stem. The plain pointers hold because `pack` is not resized
  // from here on.
  std::map<std::u16string, std::pair<const LangPackRecord*, NameElement>> firstOfStem;
  for (auto& r : pack) {
    // Only records with one source and one translation qualify, since a formula replaces the whole
    // translation.
    if (!r || r->From.size() != 1 || r->To().size() != 1) continue;
    const NameElement name(String(std::to_string(r->Id)), r->From.front());
    if (name.Text.IsEmpty()) continue;
    const auto [it, inserted] = firstOfStem.try_emplace(name.Text.Units(), r.get(), name);
    // The first record keeps its text, so a formula always points at a lower number and never at
    // another formula.
    if (inserted) continue;
    const LangPackRecord* remembered = it->second.first;
    const NameElement& first = it->second.second;
    const String ref = String(u"#" + Padded(remembered->Id));
    String formula;
    if (!first.Footer.IsEmpty()) {
      // If record 12 is "Sword+1" and record 15 "Sword+2", the first footer has length 2 and
      // record 15 becomes =MID(#00012,1,-2)&'+2'. The footer needs no escaping, as it can hold
      // only signs and numerals.
      formula = StringUtil::Replace(String(u"=MID(<0>,1,-<1>)"),
                                    ref + String(u"\t") + String(std::to_string(first.Footer.Length()))) +
                String(u"&'") + name.Footer + String(u"'");
    } else {
      formula = StringUtil::Replace(String(u"=<0>"), ref);
    }
    // The replaced text is taken off in full and the formula's own length is not added, so the
    // figure measures text left to translate, not file size.
    after -= std::min(after, LengthOf(r->To()));
    r->To() = {formula};
    r->RefRecord = remembered;
  }

  String footer;
  TakeArchiveTranslations(pack, header, footer, after);
  fileFooter = footer;

  std::u16string main = header;
  std::u16string copy;
  for (const auto& r : pack) {
    if (!r || r->To().empty()) continue;
    // A formula row goes where the record it refers to goes, so the reference can be found in the
    // same output.
    const LangPackRecord& owner = r->RefRecord ? *r->RefRecord : *r;
    std::u16string& out = separate && owner.RefOther ? copy : main;
    out += u"\n\"#" + Padded(r->Id) + u"\",\"" + r->To().front().Units() + u"\"";
    for (std::size_t i = 1; i < r->To().size(); ++i) out += u"\n,\"" + r->To()[i].Units() + u"\"";
  }
  // The copy gets a header only when it has rows; an empty copyText tells the caller there is no
  // second pack.
  if (!copy.empty()) copy = header + copy;
  originalText = String(main);
  copyText = String(copy);
  // An empty pack would divide by zero. Otherwise 200 before and 150 after give 25, rounded down.
  const std::size_t saving = before == 0 ? 0 : 100 * (before - after) / before;
  Log::Println(String(u"言語パックの最適化:") + String(std::to_string(before)) + String(u" => ") +
               String(std::to_string(after)) + String(u" 文字 (-") + String(std::to_string(saving)) + String(u"%)"));
}

void LanguagePackTools::MakeLangPackTemplate(bool japanese, int32_t version, String& file, String& data) {
  String copy;
  MakeLangPackTemplate(japanese, version, file, data, copy, false);
}

void LanguagePackTools::MakeLangPackTemplate(bool japanese, int32_t version, String& file, String& orgData,
                                             String& copyData, bool separate) {
  const auto records = LanguagePack::Records();
  const bool hasRecords = std::any_of(records->begin(), records->end(), [](const auto& r) { return r != nullptr; });
  // Splitting needs all three: the caller's wish, the Japanese template and no loaded records.
  const bool divide = separate && japanese && !hasRecords;
  const bool packBased = Config::DEBUG.load() && hasRecords;
  // The emulated language of editor runs; off the editor there is none.
  String emulated;
  if (Config::OMBRA_EDITOR.load()) {
    emulated = engine::PreferenceStore::GetString(String(u"LANGUAGE_EMULATION"), String(u""));
    if (String::IsNullOrEmpty(emulated)) emulated = String();
  }

  // A list, because each pair is erased once used; equal source texts then take successive
  // wordings in their order.
  std::list<std::pair<std::u16string, std::u16string>> wordings;
  if (!packBased && !japanese) {
    for (auto& p : BuiltinLanguage::GetBuiltInLanguagePackPairs(CurrentLanguageCode(), false)) wordings.push_back(p);
  } else if (!emulated.IsNull()) {
    for (auto& p : BuiltinLanguage::GetBuiltInLanguagePackPairs(emulated, japanese)) wordings.push_back(p);
  }

  const String templateName(japanese ? LanguagePack::TEMPLATE_JA : LanguagePack::TEMPLATE_EN);
  const ByteArray bin = ReadResource(templateName);
  // Thrown before anything is written, so a missing template leaves the output arguments and
  // text.txt untouched.
  if (bin.IsNull()) throw sys::FileNotFoundException(templateName);
  const String templateSource = StringUtil::Replace(StringUtil::GetString(bin), String(u"\r\n"), String(u"\n"));

  String title = packBased ? LanguagePack::Title() : String(japanese ? u"日本語" : u"English");
  String code = packBased ? LanguagePack::Code() : String(japanese ? u"ja-JP" : u"en-US");
  if (!packBased && !emulated.IsNull()) {
    code = emulated;
    static constexpr std::pair<const char16_t*, const char16_t*> kTitles[] = {
        {u"zh-cn", u"简体字"},       {u"zh-tw", u"繁體字"},     {u"ko-kr", u"한국어"},
        {u"th-th", u"ไทย"},          {u"fr-fr", u"フランス語"}, {u"de-de", u"ドイツ語"},
        {u"it-it", u"イタリア語"},   {u"es-es", u"スペイント語"}, {u"pt-br", u"ポルトガル語"},
        {u"ru-ru", u"ロシア語"},     {u"tr-tr", u"トルコ語"},   {u"hi-in", u"ヒンディ語"},
        {u"id-id", u"インドネシア語"},
    };
    // Codes not in the table keep the default title, though `code` is already the emulated one.
    for (const auto& [c, t] : kTitles) {
      if (Lower(emulated.View()) == c) title = String(t);
    }
  }

  // The last two digits are the minor part and keep their zero: 305 gives "3.05" and 1210 gives
  // "12.10".
  const std::u16string versionText = String(std::to_string(version / 100)).Units() + u"." +
                                     (version % 100 < 10 ? u"0" : u"") + String(std::to_string(version % 100)).Units();
  const std::pair<const char16_t*, std::u16string> head[] = {
      {u"@title", title.IsNull() ? u"" : title.Units()},
      {u"@language", code.IsNull() ? u"" : code.Units()},
      {u"@scale", u"auto"},
      {u"@appli", String(std::to_string(Config::PID.load())).Units() + u" - Do not change"},
      {u"@version", versionText + u" - Do not change"},
      {u"@author", u"quenvale"},
  };
  std::u16string out;
  for (const auto& [key, value] : head) {
    if (!out.empty()) out += u'\n';
    out += u"\"" + std::u16string(key) + u"\",\"" + value + u"\"";
  }

  std::set<std::u16string> multi;
  for (const auto& row : BuiltinLanguage::BUILTIN_MULTI_LANG_TABLE()) {
    multi.insert(row[0].Units());
    // The second form has line feeds written as a backslash and an "n", so that it can match a
    // text kept on a single template line.
    multi.insert(StringUtil::Replace(row[0], String(u"\n"), String(u"\\n")).Units());
  }
  // Doubles quotes for the CSV. With keepPairs a pair that is already doubled stays a pair;
  // without it, each of the two is doubled again, giving four.
  auto doubleQuotes = [](const std::u16string& s, bool keepPairs) {
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == u'"' && keepPairs && i + 1 < s.size() && s[i + 1] == u'"') {
        r += u"\"\"";
        ++i;
      } else if (s[i] == u'"') {
        r += u"\"\"";
      } else {
        r += s[i];
      }
    }
    return r;
  };
  bool afterPackRow = false;
  bool wroteFromPack = false;
  for (const auto& line : LinesOf(templateSource.Units())) {
    const auto fields = SplitFirstCommas(line, 3);
    if (!fields) continue;
    const std::u16string number((*fields)[0]);
    const std::u16string fileName((*fields)[1]);
    std::u16string text((*fields)[3]);
    // The pack row above wrote all texts of its record, so the template's continuation lines for
    // that record must not follow it.
    if (number.empty() && afterPackRow) continue;
    afterPackRow = false;
    if (!number.empty() && multi.contains(text)) continue;
    const auto id = number.empty() ? std::nullopt : ParseInt(number);
    if (packBased && id && *id >= 0 && static_cast<std::size_t>(*id) < records->size() && (*records)[*id] &&
        !(*records)[*id]->To().empty()) {
      const auto& to = (*records)[*id]->To();
      out += u"\n\"#" + Padded(*id) + u"\",\"" + doubleQuotes(to.front().Units(), true) + u"\"";
      for (std::size_t i = 1; i < to.size(); ++i) out += u"\n,\"" + doubleQuotes(to[i].Units(), true) + u"\"";
      afterPackRow = true;
      wroteFromPack = true;
      continue;
    }
    if (!wordings.empty() && fileName == u"lib.language") {
      // Must run before the tags are stripped, because the wording is looked up by the text as the
      // template holds it.
      const auto w = std::find_if(wordings.begin(), wordings.end(), [&](const auto& p) { return p.first == text; });
      if (w != wordings.end()) {
        text = w->second;
        wordings.erase(w);
      }
    }
    // Repeats until neither end changes, since removing one tag can uncover another. Every pass
    // that goes on has shortened the text, so the loop ends.
    for (bool changed = true; changed;) {
      changed = false;
      if (const std::size_t tag = PoTagLength(text)) {
        text.erase(0, tag);
        changed = true;
      }
      if (text.ends_with(u"</po>")) {
        text.erase(text.size() - 5);
        changed = true;
      }
    }
    if (text.empty()) continue;
    const std::u16string quoted = doubleQuotes(text, false);
    if (id) {
      out += u"\n\"#" + Padded(*id) + u"\",\"" + quoted + u"\"";
    } else if (!number.empty()) {
      // A key that is not a number is kept as it stands, without padding.
      out += u"\n\"#" + number + u"\",\"" + quoted + u"\"";
    } else {
      out += u"\n,\"" + quoted + u"\"";
    }
  }

  const String result(out);
  const std::string utf8 = result.ToUtf8();
  // Written before the shortening, so text.txt holds the full text even when that step throws.
  Storage::Write(Storage::MEDIA_DATAFOLDER, true, String(u"text.txt"),
                 ByteArray::From(reinterpret_cast<const uint8_t*>(utf8.data()),
                                 reinterpret_cast<const uint8_t*>(utf8.data()) + utf8.size()));

  String footer;
  // Set before the attempt, so that a failure leaves the caller with the full text and no copy.
  orgData = result;
  copyData = String();
  try {
    String original;
    String copy;
    OptimizeLanguagePack(result, templateSource, footer, original, copy, divide);
    orgData = original;
    if (!copy.IsEmpty()) copyData = copy;
  } catch (const std::exception&) {
    if (Config::DEBUG.load()) throw;
    footer = String();
  }

  // The ending comes from the archive pack's footer first, then the emulated language, then "_ja".
  // For example "zh-cn" gives "sc" and "fr-fr" gives "fr".
  std::u16string ending = footer.IsNull() ? std::u16string() : footer.Units();
  if (ending.empty() && !emulated.IsNull()) {
    const std::u16string e = Lower(emulated.View());
    ending = e == u"zh-cn" ? u"sc" : e == u"zh-tw" ? u"tc" : e.substr(0, e.find(u'-'));
  }
  if (ending.empty() && japanese) ending = u"_ja";
  std::u16string name = Config::OUTPUT_CSV_NAME.Get().Units();
  if (!ending.empty()) name += (ending.front() == u'_' ? u"" : u"_") + ending;
  // Applies only when no ending was found and rows came from the loaded pack: "pt-BR" adds
  // "_pt_BR", while "en-US" adds nothing.
  if (ending.empty() && wroteFromPack && !code.IsNull() && !EqualsIgnoreCase(code.View(), u"en-US")) {
    std::u16string c = code.Units();
    std::replace(c.begin(), c.end(), u'-', u'_');
    name += u"_" + c;
  }
  // Runs before ".csv" is appended, because it would remove the dot as well.
  std::erase_if(name, [](char16_t c) {
    return !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_');
  });
  file = String(name + u".csv");
  Log::Println(String(u"OUTPUT_NAME    file[") + file + String(u"]"));
}

}  // namespace orvel

// Installing a read pack: the line index, the converter of data files, the
// built-in text column, the game's text tables and the text scale.

#include <algorithm>
#include <set>

#include "framework/io/resource/JarInflater.h"
#include "framework/lang/BuiltinLanguage.h"
#include "framework/lang/Language.h"
#include "framework/lang/detail/LanguagePackInstall.h"
#include "framework/lang/detail/LanguagePackState.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

using namespace detail;

namespace {

// Files whose rows are texts: there a pack may give a text more or fewer
// segments than its source. Every other data file keeps its shape.
bool IsTextTable(const std::u16string& key) { return key == u"text" || key == u"softkey"; }

// A pack value as it may stand inside one segment: no line or segment
// separator, and no trailing backslash that would escape the separator
// written after it.
std::u16string SegmentText(const String& value, const LanguagePack::Separators& format) {
  std::u16string s = value.IsNull() ? std::u16string() : value.Units();
  // Separators go first, because one of them may hide a backslash: a value ending in a backslash
  // and a newline would otherwise keep the backslash as its last character.
  std::erase_if(s, [&](char16_t c) {
    return c == format.LineCode || c == format.SegCode || c == u'\n' || c == u'\r' || c == u'\t';
  });
  while (!s.empty() && s.back() == u'\\') s.pop_back();
  return s;
}

std::vector<std::u16string> SplitSegments(const std::u16string& line, char16_t sep) {
  std::vector<std::u16string> segs;
  std::u16string cur;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A separator right after a backslash is text, and the backslash stays in the segment. Joining
    // the segments with the separator therefore gives back the line exactly, and an empty line
    // gives one empty segment.
    if (line[i] == sep && !(i > 0 && line[i - 1] == u'\\')) {
      segs.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += line[i];
    }
  }
  segs.push_back(std::move(cur));
  return segs;
}

// Reduces a path to the key of the pack tables: "data/Text.txt" becomes "text". The folder is cut
// before the extension, so a dot in a folder name cannot shorten the key.
std::u16string KeyOf(std::u16string name) {
  const std::size_t slash = name.find_last_of(u"/\\");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.erase(dot);
  return Lower(name);
}

LineIndex BuildLineIndex(const LangPackFileMap& files) {
  LineIndex index;
  for (const auto& [file, records] : files) {
    int32_t maxLine = 0;
    for (const auto& r : records) {
      for (const auto& p : r->Positions) maxLine = std::max(maxLine, p.Line);
    }
    // Slots are addressed by line number counted from 0, as the converter counts them, so a
    // greatest line of 7 needs 8 slots. Lines without a record keep an empty list.
    std::vector<std::vector<RecordPosition>> lines(static_cast<std::size_t>(maxLine) + 1);
    for (const auto& r : records) {
      for (const auto& p : r->Positions) lines[p.Line].push_back({p.Line, p.Segment, r});
    }
    for (auto& l : lines) {
      // The converter walks each list backwards and relies on this segment order; records at the
      // same segment keep their template order.
      std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Segment < b.Segment; });
    }
    index.emplace(file, std::move(lines));
  }
  return index;
}

void FillBuiltinColumn(const LangPackFileMap& files) {
  const auto lib = files.find(u"lib.language");
  if (lib == files.end()) return;
  const ByteArray bin = ReadResource(String(LanguagePack::TEMPLATE_JA));
  if (bin.IsNull()) throw sys::FileNotFoundException(String(u""));
  // Japanese source text to its record numbers, in template order. The same text may stand under
  // several numbers.
  std::map<std::u16string, std::vector<int32_t>> numbers;
  for (const auto& line : LinesOf(StringUtil::GetString(bin).Units())) {
    const auto fields = SplitFirstCommas(line, 3);
    if (!fields) continue;
    const std::u16string_view number = Trim((*fields)[0]);
    if (number.empty() || Lower((*fields)[1]) != u"lib.language") continue;
    if (const auto n = ParseInt(number)) numbers[std::u16string((*fields)[3])].push_back(*n);
  }
  struct Candidate {
    LangPackRecordPtr record;
    // Rows this record may still fill. The candidates are shared by both tables, so a record used
    // up by the first is gone for the second.
    std::size_t positionsLeft;
  };
  std::vector<Candidate> candidates;
  for (const auto& r : lib->second) candidates.push_back({r, r->Positions.size()});

  auto fill = [&](BuiltinLanguage::Rows rows) {
    for (auto& row : rows) {
      if (row.empty()) continue;
      std::optional<std::size_t> choice;
      const auto found = numbers.find(row[0].IsNull() ? std::u16string() : row[0].Units());
      if (found != numbers.end()) {
        // Takes the last number before the first one that is no longer a candidate. With numbers 5
        // and 9 of one position each, the first row with this text takes 9, the second takes 5 and
        // a third stays as it is.
        for (int32_t n : found->second) {
          const auto it = std::find_if(candidates.begin(), candidates.end(),
                                       [n](const Candidate& c) { return c.record->Id == n; });
          if (it == candidates.end()) break;
          choice = static_cast<std::size_t>(it - candidates.begin());
        }
      } else if (row.size() >= 2) {
        // Rows whose Japanese text is not in the template are matched by their second cell
        // instead, from the last candidate back, and only to records that have a translation.
        for (std::size_t i = candidates.size(); i-- > 0;) {
          const auto& r = *candidates[i].record;
          if (!r.From.empty() && r.From.front() == row[1] && !r.To().empty()) {
            choice = i;
            break;
          }
        }
      }
      if (!choice) continue;
      Candidate& c = candidates[*choice];
      if (row.size() < 3) row.resize(3);
      row[2] = c.record->To().empty() ? String(u"") : c.record->To().front();
      // The erase comes last because it invalidates the reference c. A record with two positions
      // fills two rows before it leaves the candidates.
      if (c.positionsLeft > 0) --c.positionsLeft;
      if (c.positionsLeft == 0) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*choice));
    }
    return rows;
  };
  // The function takes its rows by value, so tables already handed out stay unchanged and the
  // filled copies become new table objects, which is how a holder of the old pointer can tell.
  BuiltinLanguage::Rows translate = fill(*BuiltinLanguage::BUILTIN_TRANSLATE_TABLE());
  BuiltinLanguage::Rows softLabel = fill(*BuiltinLanguage::BUILTIN_SOFTLABEL_TABLE());
  BuiltinLanguage::SetBuiltinTables(std::move(translate), std::move(softLabel));
  if (State().hooks.builtInTableChanged) State().hooks.builtInTableChanged();
}

std::vector<std::u16string> TableLines(JarInflater& jar, const String& name) {
  const ByteArray bytes = jar.GetData(name);
  if (bytes.IsNull()) return {};
  const String text = StringUtil::GetString(bytes);
  return text.IsNull() ? std::vector<std::u16string>() : LinesOf(text.Units());
}

// Gives "b" for "a", "b", "c" parted by tabs. A line without a tab gives an empty text, so a
// missing column and an empty one compare equal.
std::u16string SecondColumn(const std::u16string& line) {
  const std::size_t a = line.find(u'\t');
  if (a == std::u16string::npos) return std::u16string();
  const std::size_t b = line.find(u'\t', a + 1);
  return line.substr(a + 1, b == std::u16string::npos ? std::u16string::npos : b - a - 1);
}

// Reads each table twice, with and without the pack, and records the first cell of every row whose
// second column differs; IsDefinedByPack answers from such source texts. The new snapshot has to
// be installed before this runs, and the state mutex must not be held, because the converter locks
// it too.
void ReloadTextTables() {
  PackState& st = State();
  std::set<std::u16string> defines;
  const ByteArray xls = ReadResource(String(u"xls.dat"));
  if (!xls.IsNull()) {
    JarInflater jar(xls);
    for (const char16_t* name : {u"softkey.txt", u"text.txt"}) {
      if (!jar.Exist(String(name))) continue;
      jar.SetUseLanguagePack(true);
      const auto converted = TableLines(jar, String(name));
      jar.SetUseLanguagePack(false);
      const auto plain = TableLines(jar, String(name));
      jar.SetUseLanguagePack(true);
      const bool isText = std::u16string_view(name) == u"text.txt";
      std::vector<StringArray> rows;
      for (std::size_t i = 0; i < converted.size(); ++i) {
        std::u16string line = converted[i];
        // Compared before the "\n" escapes are expanded below, so both sides are in the same raw
        // form. A row beyond the end of the plain table counts as changed.
        const bool changed = i >= plain.size() || SecondColumn(line) != SecondColumn(plain[i]);
        if (isText) line = StringUtil::Replace(String(line), String(u"\\n"), String(u"\n")).Units();
        std::vector<String> cells;
        std::size_t start = 0;
        for (;;) {
          const std::size_t tab = line.find(u'\t', start);
          cells.emplace_back(line.substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start));
          if (tab == std::u16string::npos) break;
          start = tab + 1;
        }
        if (changed && !cells.empty() && !cells.front().IsNull()) defines.insert(cells.front().Units());
        rows.push_back(StringArray::From(cells));
      }
      const auto table = sys::Array<StringArray>::From(rows);
      const auto& hook = isText ? st.hooks.setTextTable : st.hooks.setSoftLabelTable;
      if (hook) hook(table);
    }
    jar.Close();
  }
  std::lock_guard lock(st.mutex);
  st.defines = std::move(defines);
  // Back to the neutral scale, so that no earlier pack's scale lingers. SetTextScale must run
  // after this or its value would be lost.
  st.fontScale = 100;
  st.fontOffset = 0;
}

// Drops markup so that only drawn characters are measured: "<b>Hi</b>" gives "Hi". A "<" that is
// never closed drops the rest, while a ">" outside a tag is kept.
std::u16string WithoutTags(const String& s) {
  std::u16string out;
  bool inTag = false;
  for (char16_t c : s.View()) {
    if (c == u'<') {
      inTag = true;
    } else if (c == u'>' && inTag) {
      inTag = false;
    } else if (!inTag) {
      out += c;
    }
  }
  return out;
}

// Estimates how far translated text must shrink to take the width of its source. It averages 100 *
// source width / translated width, so 300 against 400 gives 75. An average of 96 or more counts as
// 100, and nothing goes below 75. Without a text table the answer is -1, which the caller turns
// into 100.
int32_t MeasuredScale(const LangPackFileMap& files) {
  const auto text = files.find(u"text");
  if (text == files.end()) return -1;
  std::vector<const LangPackRecord*> samples;
  for (const auto& r : text->second) {
    if (r->From.size() != 1 || r->To().size() != 1 || r->From.front().IsNull()) continue;
    const int32_t len = r->From.front().Length();
    if (len >= 50 && len < 200) samples.push_back(r.get());
  }
  const auto& measure = State().hooks.measureWidth;
  // Spreads the measuring over the whole table while bounding its cost: 45 samples give a step of
  // 2 and 23 measured pairs, and fewer than 40 samples are all measured.
  const std::size_t step = std::max<std::size_t>(1, samples.size() / 20);
  int64_t sum = 0;
  int64_t count = 0;
  for (std::size_t i = 0; i < samples.size() && measure; i += step) {
    const int32_t from = measure(String(WithoutTags(samples[i]->From.front())));
    const int32_t to = measure(String(WithoutTags(samples[i]->To().front())));
    if (from < 0 || to < 0) continue;
    sum += to == 0 ? 0 : int64_t{100} * from / to;
    ++count;
  }
  const int32_t scale = count == 0 ? 100 : static_cast<int32_t>(sum / count);
  if (scale >= 96) return 100;
  return std::max(scale, 75);
}

void SetTextScale(const LangPackFileMap& files, const LanguagePack::PackFields& fields) {
  // A scale of -1 asks for measuring, and other values below 1 become 100. The cut for codes
  // starting with "th" comes last, so it also lowers a measured or given scale: 100 becomes 85,
  // and 75 becomes 63 after truncation.
  int32_t scale = fields.scale;
  if (scale == -1) scale = MeasuredScale(files);
  if (scale < 1) scale = 100;
  if (!fields.code.IsNull() && Lower(fields.code.View()).starts_with(u"th")) {
    scale = static_cast<int32_t>(0.85 * scale);
  }
  if (scale != 100) {
    std::lock_guard lock(State().mutex);
    State().fontScale = scale;
  }
}

}  // namespace

namespace detail {

int32_t CurrentLanguage() {
  // The hook is copied under the lock but called after its release, so it may itself use functions
  // that take the state mutex.
  const auto hook = [] {
    std::lock_guard lock(State().mutex);
    return State().hooks.currentLanguage;
  }();
  return hook ? hook() : Language::Get();
}

String CurrentLanguageCode() {
  const String code = LanguagePack::Code();
  if (!String::IsNullOrEmpty(code)) return code;
  return String(CurrentLanguage() == Language::JAPANESE ? u"ja-JP" : u"en-US");
}

// The order matters. The snapshot goes in first because reloading the text tables reads through
// the converter, and the scale comes last because the reload resets it. Null records mean no pack:
// the built-in column and the scale step are then skipped, but the text tables are still reloaded
// to bring back their plain words.
void InstallPack(const std::shared_ptr<LangPackRecordTable>& records, const LangPackFileMap& files,
                 const LanguagePack::PackFields& fields, const StringArray& folders) {
  PackState& st = State();
  {
    std::lock_guard lock(st.mutex);
    auto snapshot = std::make_shared<PackSnapshot>();
    snapshot->records = records;
    // Without records the old line index is carried over; the converter checks the records first
    // and does not reach it.
    snapshot->lines = records ? std::make_shared<const LineIndex>(BuildLineIndex(files)) : st.snapshot->lines;
    st.snapshot = std::move(snapshot);
    st.author = fields.author;
    st.code = fields.code;
    st.title = fields.title;
    st.scale = fields.scale;
    st.folders = folders;
  }
  Language::SetLangPackFolders(folders);
  if (records) FillBuiltinColumn(files);
  ReloadTextTables();
  if (records) SetTextScale(files, fields);
}

}  // namespace detail

// Splits the text into lines and segments, swaps in the translations found through the line index,
// and joins everything again with the same separators. Names that do not end in ".txt", files
// without a format and files the pack does not cover come back as the same data.
ByteArray LanguagePack::ConvertLanguagePack(const String& file, const ByteArray& data) {
  if (file.IsNull() || data.IsNull()) return data;
  std::shared_ptr<const PackSnapshot> snapshot;
  std::optional<LanguagePack::Separators> format;
  std::u16string name = file.Units();
  std::erase(name, u'\r');
  if (!name.ends_with(u".txt")) return data;
  const std::u16string key = KeyOf(name);
  {
    std::lock_guard lock(State().mutex);
    // Copying the pointer under the lock keeps this snapshot alive, so the rest runs unlocked and
    // sees one pack throughout, even if another is installed meanwhile.
    snapshot = State().snapshot;
    const auto f = State().formats.find(key);
    if (f != State().formats.end()) format = f->second;
  }
  if (!format) {
    // The format table that Language's start-up read.
    if (const auto table = Language::LangPackFormats()) {
      const auto f = table->find(key);
      if (f != table->end()) format = LanguagePack::Separators{f->second.lineSeparator, f->second.segmentSeparator};
    }
  }
  if (!snapshot->records || !format) return data;
  const auto index = snapshot->lines->find(key);
  if (index == snapshot->lines->end()) return data;
  const String text = StringUtil::GetString(data);
  if (text.IsNull()) return data;
  const bool reshape = IsTextTable(key);
  const auto& lineIndex = index->second;

  std::u16string out;
  const std::u16string& units = text.Units();
  std::size_t start = 0;
  for (std::size_t i = 0;; ++i) {
    const std::size_t end = units.find(format->LineCode, start);
    const std::u16string line = units.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (i < lineIndex.size() && !lineIndex[i].empty()) {
      auto segs = SplitSegments(line, format->SegCode);
      const auto& positions = lineIndex[i];
      // Right to left, because a replacement may change the segment count. If segment 0 of a text
      // row grows to two segments, a record at segment 2 has already been placed by its original
      // number.
      for (auto p = positions.rbegin(); p != positions.rend(); ++p) {
        const LangPackRecord& r = *p->Record;
        if (r.To().empty()) continue;
        const std::size_t from = r.From.size();
        // A line shorter than the template expects keeps its own words, which also keeps the erase
        // below within bounds.
        if (static_cast<std::size_t>(p->Segment) + from > segs.size()) continue;
        if (!reshape && r.To().size() != from) continue;
        std::vector<std::u16string> to;
        for (const auto& t : r.To()) to.push_back(SegmentText(t, *format));
        const auto at = segs.begin() + p->Segment;
        segs.erase(at, at + static_cast<std::ptrdiff_t>(from));
        segs.insert(segs.begin() + p->Segment, to.begin(), to.end());
      }
      for (std::size_t s = 0; s < segs.size(); ++s) {
        if (s > 0) out += format->SegCode;
        out += segs[s];
      }
    } else {
      out += line;
    }
    // The last line gets no separator, so a text that ends with one still ends with exactly one.
    if (end == std::u16string::npos) break;
    out += format->LineCode;
    start = end + 1;
  }
  const std::string utf8 = String(std::move(out)).ToUtf8();
  return ByteArray::From(reinterpret_cast<const uint8_t*>(utf8.data()),
                         reinterpret_cast<const uint8_t*>(utf8.data()) + utf8.size());
}

}  // namespace orvel

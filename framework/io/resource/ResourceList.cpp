/*
 * Turns the text lists that describe a resource pack into numbered lines and parsed options. Read
 * loads a list and, when language folders are set, merges it with the list outside them. Walk
 * splits the lines and hands the accepted ones to a callback; Number and the merge both build on
 * it and let AssignIds fill in the ids left open. ParseImageLine and ParseSebLine work on the body
 * that remains after the id. Errors from parsing a number are caught in the merge, and elsewhere
 * reach the caller.
 */
#include "framework/io/resource/ResourceList.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceText.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

using resourcetext::Lower;

// The number after a prefix; the parse errors of JInteger reach the caller.
int32_t NumberAfter(const String& item, int32_t from) { return JInteger::ParseInt(item.Substring(from)); }

// Reads "480x320" as 480 and 320. The text must contain an x, which ParseImageLine checks before
// it calls.
void ParseResolution(const String& text, int32_t& width, int32_t& height) {
  const int32_t x = text.IndexOf(u'x');
  width = JInteger::ParseInt(text.Substring(0, x));
  height = JInteger::ParseInt(text.Substring(x + 1));
}

}  // namespace

const StringArray& ResourceList::SOUND_EXT() {
  static const StringArray ext{u"mld", u"mmf", u"spf", u"mid", u"wav", u"jet", u"ogg"};
  return ext;
}

String ResourceList::TrimText(const String& line) { return resourcetext::Trim(line); }

// Cuts "12<tab>a.png,bin<tab>note" into id 12 and body "a.png,bin"; text after a second tab is
// dropped. A line without a tab is all body and has no id.
ResourceList::ListLine ResourceList::SplitLine(const String& line) {
  ListLine out;
  const String t = TrimText(line);
  const int32_t tab = t.IndexOf(u'\t');
  if (tab < 0) {
    out.body = t;
    return out;
  }
  out.hasId = true;
  out.id = JInteger::ParseInt(t.Substring(0, tab));
  const int32_t second = t.IndexOf(u'\t', tab + 1);
  out.body = TrimText(second < 0 ? t.Substring(tab + 1) : t.Substring(tab + 1, second - tab - 1));
  return out;
}

// Works in two passes, because an id written further down must be reserved before open lines are
// filled. Lines with ids (none, 1, none, 5) become 0, 1, 2, 5, and length is 6. A written id is
// kept even when another line has it too.
std::vector<int32_t> ResourceList::AssignIds(const std::vector<ListLine>& lines, int32_t& length) {
  std::vector<int32_t> ids(lines.size(), -1);
  std::set<int32_t> taken;
  int32_t largest = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].hasId) continue;
    ids[i] = lines[i].id;
    taken.insert(lines[i].id);
    largest = std::max(largest, lines[i].id);
  }
  int32_t next = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].hasId) continue;
    while (taken.count(next) != 0) ++next;
    ids[i] = next;
    taken.insert(next);
  }
  // A filled-in id is below the line count, since each smaller number is already taken by some
  // line. The larger of the two values therefore covers written and filled-in ids alike.
  length = std::max(static_cast<int32_t>(lines.size()), largest + 1);
  return ids;
}

bool ResourceList::IsSharedFile(const String& body) {
  return !body.IsNull() && (body.StartsWith(u"../") || body.StartsWith(u"..\\"));
}

// Cuts at the last backslash and then at the last slash, so mixed separators work: "..\img/a.png"
// gives "a.png".
String ResourceList::GetFileName(const String& file) {
  if (file.IsNull()) return file;
  String f = file;
  const int32_t back = f.LastIndexOf(u'\\');
  if (back >= 0) f = f.Substring(back + 1);
  const int32_t slash = f.LastIndexOf(u'/');
  if (slash >= 0) f = f.Substring(slash + 1);
  return TrimText(f);
}

namespace {

// Splits a resource line at its commas and hands each trimmed option after
// the file to `option`. The file (a shared one by its name alone) is
// returned; a line without items has none.
template <class Option>
String EachOption(const String& body, Option option) {
  const StringArray items = StringUtil::Split(body, u",", false, false, false);
  if (items.Length() == 0) return String();
  String file = ResourceList::TrimText(items[0]);
  if (ResourceList::IsSharedFile(file)) file = ResourceList::GetFileName(file);
  for (int32_t i = 1; i < items.Length(); ++i) option(ResourceList::TrimText(items[i]));
  return file;
}

}  // namespace

ResourceList::ImageLine ResourceList::ParseImageLine(const String& body) {
  ImageLine out;
  // The order of the tests matters. A palette such as "box.pal" must be recognised before the test
  // for an x, or it would be parsed as a size. For the render queue, "q+5" gives 5, while "q-5" is
  // cut one character earlier so that the minus stays and gives -5.
  out.file = EachOption(body, [&out](const String& item) {
    const String o = Lower(item);
    if (o == u"bin") out.bin = true;
    else if (o == u"res") out.res = true;
    else if (o == u"pt") out.filter = 0;
    else if (o == u"bi") out.filter = 1;
    else if (o == u"tri") out.filter = 2;
    else if (o == u"24") out.format = 3;
    else if (o == u"565") out.format = 7;
    else if (o == u"32") out.format = 5;
    else if (o == u"4444") out.format = 2;
    else if (o.EndsWith(u".pal")) out.paletteFile = item;
    else if (o.StartsWith(u"q+")) out.renderQueue = NumberAfter(o, 2);
    else if (o.StartsWith(u"q-")) out.renderQueue = NumberAfter(o, 1);
    else if (o.StartsWith(u"@")) out.atlasId = o.Length() == 1 ? 0 : NumberAfter(o, 1);
    else if (o.IndexOf(u'x') < 0) out.unknownOption = true;
    else if (o.StartsWith(u"e")) {
      // Outside English the option is accepted and ignored, not marked unknown. Later options
      // overwrite earlier ones, so "480x320,e960x640" gives 960x640 in English and 480x320
      // otherwise.
      if (Language::English()) ParseResolution(o.Substring(1), out.standardWidth, out.standardHeight);
    } else {
      ParseResolution(o, out.standardWidth, out.standardHeight);
    }
  });
  return out;
}

ResourceList::SebLine ResourceList::ParseSebLine(const String& body) {
  SebLine out;
  out.file = EachOption(body, [&out](const String& item) {
    if (item.Length() == 0) return;
    // Only the first character selects the option, in lower case; "c8" sets a cache size of 8, and
    // other letters are ignored.
    switch (item[0]) {
      case u'u': out.u = true; break;
      case u'v': out.v = true; break;
      case u'c': out.cacheSize = NumberAfter(item, 1); break;
      default: break;
    }
  });
  return out;
}

// The result is the position in SOUND_EXT, so "bgm.ogg" gives 6 and reordering that table changes
// the numbers. The comparison is case-sensitive, and -1 means no match.
int32_t ResourceList::SoundFormatOf(const String& name) {
  if (name.IsNull()) return -1;
  for (int32_t i = 0; i < SOUND_EXT().Length(); ++i) {
    if (name.EndsWith(SOUND_EXT()[i])) return i;
  }
  return -1;
}

// With Running numbering, blank lines are skipped and a line without an id follows the one before
// it: "5<tab>a" then "b" gives 5 and 6. With the other numbering, blank lines are visited too, and
// a line without an id is passed on as -1 for AssignIds to fill.
void ResourceList::Walk(const StringArray& lines, Numbering numbering, const Visit& visit) {
  const bool running = numbering == Numbering::Running;
  int32_t next = 0;  // the number of a running line without an id
  for (int32_t i = 0; i < lines.Length(); ++i) {
    const String line = running ? TrimText(lines[i]) : lines[i];
    if (running && line.Length() == 0) continue;
    const ListLine split = SplitLine(line);
    const int32_t number = split.hasId ? split.id : (running ? next : -1);
    if ((split.hasId || running) && !IsValidId(number)) {
      // A damaged id would size a huge array: the line is left out.
      Log::Info(String(u"ResourceManager: id out of range, line skipped:") + line, nullptr);
      next = 0;
      continue;
    }
    next = number + 1;
    visit(i, line, split, number);
  }
}

// Bodies and ids run in parallel. A line that Walk leaves out is missing from both, so a position
// here need not be the line's position in the list.
ResourceList::Numbered ResourceList::Number(const StringArray& lines) {
  std::vector<ListLine> kept;
  std::vector<String> bodies;
  Walk(lines, Numbering::Assigned, [&](int32_t, const String&, const ListLine& split, int32_t) {
    bodies.push_back(split.body);
    kept.push_back(split);
  });
  Numbered out;
  out.bodies = StringArray::From(bodies);
  out.ids = AssignIds(kept, out.length);
  return out;
}

namespace {

// Every line of a list split and numbered as a pack numbers it; a line left
// out (its id out of range) has the id -1.
struct NumberedLines {
  std::vector<ResourceList::ListLine> splits;
  std::vector<int32_t> ids;
};

// Unlike Number, this keeps the positions of the input: index remembers which line each kept entry
// came from, and the results are written back there.
NumberedLines NumberEach(const StringArray& lines) {
  std::vector<int32_t> index;
  std::vector<ResourceList::ListLine> kept;
  ResourceList::Walk(lines, ResourceList::Numbering::Assigned,
                     [&](int32_t i, const String&, const ResourceList::ListLine& split, int32_t) {
                       index.push_back(i);
                       kept.push_back(split);
                     });
  int32_t length = 0;
  const std::vector<int32_t> ids = ResourceList::AssignIds(kept, length);
  NumberedLines out;
  out.splits.resize(static_cast<size_t>(lines.Length()));
  out.ids.assign(static_cast<size_t>(lines.Length()), -1);
  for (size_t k = 0; k < kept.size(); ++k) {
    out.splits[static_cast<size_t>(index[k])] = kept[k];
    out.ids[static_cast<size_t>(index[k])] = ids[k];
  }
  return out;
}

}  // namespace

// Fills the gaps of a localised list from the base list, by id. Localised "a", "", "c" with base
// "A", "B", "C", "D" gives "a", "B", "c" and "3<tab>D".
StringArray ResourceList::MergeLanguageList(const StringArray& localised, const StringArray& base) {
  std::vector<String> out;
  for (int32_t i = 0; i < localised.Length(); ++i) out.push_back(localised[i]);
  try {
    const NumberedLines loc = NumberEach(localised);
    const NumberedLines bas = NumberEach(base);
    // The base line that holds each id: when two lines name one id, the later.
    std::vector<int32_t> baseLine(static_cast<size_t>(MAX_ID) + 1, -1);
    for (size_t j = 0; j < bas.ids.size(); ++j) {
      if (bas.ids[j] >= 0) baseLine[static_cast<size_t>(bas.ids[j])] = static_cast<int32_t>(j);
    }
    std::vector<bool> covered(static_cast<size_t>(MAX_ID) + 1, false);
    // The merge works on a copy, so if a number fails to parse, the localised list is returned
    // unchanged.
    std::vector<String> merged = out;
    for (size_t i = 0; i < loc.ids.size(); ++i) {
      const int32_t id = loc.ids[i];
      if (id < 0) continue;
      // Set for blank lines too: their base text goes in at their own place, and the loop below
      // must not append it a second time.
      covered[static_cast<size_t>(id)] = true;
      if (loc.splits[i].body.Length() != 0) continue;
      const int32_t j = baseLine[static_cast<size_t>(id)];
      if (j < 0 || bas.splits[static_cast<size_t>(j)].body.Length() == 0) continue;
      // In the blank line's place, so that the line keeps its number.
      const String& body = bas.splits[static_cast<size_t>(j)].body;
      merged[i] = loc.splits[i].hasId ? String(std::to_string(id)) + u"\t" + body : body;
    }
    for (size_t j = 0; j < bas.ids.size(); ++j) {
      const int32_t id = bas.ids[j];
      // Skips ids the localised list already holds and, where base lines share an id, all but the
      // last of them. An appended id is thus new to the list and does not shift the numbers
      // AssignIds gives to its open lines.
      if (id < 0 || covered[static_cast<size_t>(id)] || baseLine[static_cast<size_t>(id)] != static_cast<int32_t>(j)) {
        continue;
      }
      if (bas.splits[j].body.Length() == 0) continue;
      // With its id written out: lines without one would take the smallest
      // free id of the merged list, not the one they have in the base list.
      merged.push_back(String(std::to_string(id)) + u"\t" + bas.splits[j].body);
    }
    out = std::move(merged);
  } catch (const std::exception& e) {
    Log::Info(&e);
  }
  return StringArray::From(out);
}

namespace {

StringArray ReadTrimmed(JarInflater& jar, const String& fileName) {
  const StringArray raw = StringUtil::LoadStringArray(jar, fileName);
  // A null result counts as an empty list, so the merge then takes the non-blank base lines with
  // their ids.
  if (raw.IsNull()) return StringArray(0);
  StringArray lines(raw.Length());
  for (int32_t i = 0; i < raw.Length(); ++i) lines[i] = ResourceList::TrimText(raw[i]);
  return lines;
}

}  // namespace

StringArray ResourceList::Read(JarInflater& jar, const String& fileName) {
  const StringArray lines = ReadTrimmed(jar, fileName);
  // Without language folders there is no separate base list to merge.
  if (Language::LangPackFolders().IsNull()) return lines;
  StringArray base;
  {
    // The base list is the one outside the language folders.
    Language::SetUseResourceLanguage(false);
    // Restores the language lookup even if the read throws; otherwise later reads would go on
    // bypassing the language folders.
    auto restore = sys::ScopeGuard([] { Language::SetUseResourceLanguage(true); });
    base = ReadTrimmed(jar, fileName);
  }
  return MergeLanguageList(lines, base);
}

}  // namespace orvel

/*
 * Turns recorded runs into a line-based text and back, and a recorded run into an input script.
 * Parser reads lines through Lines, splits them with field and appends each shot or event to the
 * latest run, so a run line must come before its items. ToText writes the same format with shots
 * and events merged by frame, because the parser refuses a frame that goes back. ReadFile and
 * WriteFile wrap the two with file handling. Positions are kept with y down in the recording and
 * turned over only in Script.
 */
#include "engine/host/Recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/input/KeyCode.h"
#include "engine/input/KeyName.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {

using RK = RecordedEvent::Kind;

constexpr std::string_view kHeader = "skybase-recording";
// Bounds both the frame count of a run and the frame number of an item; frameOf then narrows the
// latter to the run's own length.
constexpr int32_t kMaxFrames = 100000000;
constexpr int64_t kMaxClock = int64_t{1} << 50;
constexpr int32_t kMaxFinger = 1000;
// Positions and wheel turns beyond this are no input a window makes.
constexpr float kMaxCoordinate = 1e6f;

struct KindName {
  RK kind;
  std::string_view name;
};
// Serves both directions: nameOf looks up the word to write and eventLine the kind to read. A kind
// left out here would be written as "?", which the parser refuses as unknown.
constexpr KindName kKinds[] = {
    {RK::TouchBegin, "touch-begin"}, {RK::TouchMove, "touch-move"}, {RK::TouchEnd, "touch-end"},
    {RK::KeyDown, "key-down"},       {RK::KeyUp, "key-up"},         {RK::Text, "text"},
    {RK::Composition, "composition"}, {RK::MouseMove, "mouse-move"}, {RK::MouseDown, "mouse-down"},
    {RK::MouseUp, "mouse-up"},       {RK::Wheel, "wheel"},           {RK::TouchCancel, "touch-cancel"},
    {RK::Axis, "axis"},
};
// The position in this table is the button code, for writing and reading alike, so reordering it
// would change what existing recordings mean.
constexpr std::string_view kButtons[] = {"left", "right", "middle"};

std::string_view nameOf(RK kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

std::string number(float v) {
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as exactly the same
  // float, whatever the locale, so positions survive a round trip unchanged. The buffer is large
  // enough for any float in this form.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string keyText(int32_t code) {
  if (auto name = KeyNameOf(code)) return *name;
  // The parser tries key names before numbers, so a bare digit that is also a key's name would
  // come back as that key. The leading zero keeps code 7 apart as "07", which still reads as 7.
  return code >= 0 && code < 10 ? "0" + std::to_string(code) : std::to_string(code);
}

void writeEvent(std::string& out, const RecordedEvent& e) {
  out += std::to_string(e.frame);
  out += ' ';
  out += nameOf(e.kind);
  switch (e.kind) {
    case RK::TouchBegin:
    case RK::TouchMove:
    case RK::TouchEnd:
      out += ' ' + std::to_string(e.code) + ' ' + number(e.x) + ' ' + number(e.y);
      break;
    case RK::KeyDown:
    case RK::KeyUp: out += ' ' + keyText(e.code); break;
    // The text goes out as it is, up to the line end, so it must have passed IsRecordableText: a
    // line feed in it would start a new line of the recording.
    case RK::Text:
    case RK::Composition: out += ' ' + e.text; break;
    case RK::MouseMove: out += ' ' + number(e.x) + ' ' + number(e.y); break;
    case RK::MouseDown:
    // The code is used as an index into the table, so it must be 0, 1 or 2.
    case RK::MouseUp: out += ' '; out += kButtons[e.code]; break;
    case RK::Wheel: out += ' ' + number(e.x); break;
    case RK::TouchCancel: out += ' ' + std::to_string(e.code); break;
    case RK::Axis: out += ' ' + e.text + ' ' + number(e.x); break;
  }
  out += '\n';
}

// The lines of a text, one at a time, with their numbers.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // Answers false once the text is used up. For "a\nb" it gives "a", then "b" with Cut() true;
  // "a\n" gives only "a", not cut, with no empty line after it.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    // Drops the carriage return of a Windows line end, so that it does not stick to the last
    // field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    cut_ = end == std::string_view::npos;
    pos_ = stop + 1;
    ++number_;
    return true;
  }
  int32_t Number() const { return number_; }
  // The line last read ended the text without a line end.
  bool Cut() const { return cut_; }

 private:
  // Only a view, as are the lines handed out, so the text must outlive the parsing.
  std::string_view text_;
  size_t pos_ = 0;
  bool cut_ = false;
  int32_t number_ = 0;
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Splits off the next field of `rest` (fields are separated by spaces or tabs).
std::string_view field(std::string_view& rest) {
  // An empty result means no field is left. The separator after the field stays at the front of
  // `rest`, which lets a text event tell the one space after its kind from spaces of its own.
  size_t i = 0;
  while (i < rest.size() && isSpace(rest[i])) ++i;
  size_t j = i;
  while (j < rest.size() && !isSpace(rest[j])) ++j;
  const std::string_view f = rest.substr(i, j - i);
  rest = rest.substr(j);
  return f;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(text) {}

  Recording Parse() {
    std::string_view line;
    bool header = false;
    while (lines_.Next(line)) {
      // Every line the recorder writes ends: a last line without its end is
      // what is left of a file cut off while it was copied or written.
      if (lines_.Cut() && !line.empty()) fail("the line is cut off (the file ends without its line end)");
      std::string_view rest = line;
      const std::string_view first = field(rest);
      // Blank lines and comments are skipped before the header check, so they may also stand above
      // the header.
      if (first.empty() || first[0] == '#') continue;
      if (!header) {
        if (first != kHeader) fail("missing header \"skybase-recording 1\"");
        const std::string_view version = field(rest);
        if (version != "1") fail("unknown version \"" + std::string(version) + "\" (this program reads 1)");
        endOfLine(rest);
        header = true;
        continue;
      }
      if (first == "run") {
        runLine(rest);
      } else if (first == "shot") {
        shotLine(rest);
      } else {
        eventLine(first, rest);
      }
    }
    // Reached without a header when the text is empty or holds nothing but blank lines and
    // comments.
    if (!header) fail("missing header \"skybase-recording 1\"");
    // Moves the result out, so a Parser is good for one Parse call.
    return std::move(recording_);
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const {
    const int32_t line = std::max(lines_.Number(), 1);
    throw sys::FormatException(sys::String("line " + std::to_string(line) + ": " + problem));
  }

  // Reads an integer field off `rest`.
  template <class I>
  I take(std::string_view& rest, I lo, I hi, const char* what) {
    const std::string_view f = field(rest);
    I v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    // The number must fill the whole field: "12a" stops early and fails, as does "+5", because
    // from_chars takes no plus sign. A value too large for the type fails here too, before the
    // range check.
    if (f.empty() || ec != std::errc() || end != f.data() + f.size()) {
      fail("bad number \"" + std::string(f) + "\" for " + what);
    }
    if (v < lo || v > hi) {
      fail(std::string(what) + " " + std::string(f) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return v;
  }

  float takeFloat(std::string_view& rest, const char* what) {
    const std::string_view f = field(rest);
    float v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    // from_chars also accepts "inf" and "nan". The finite test is needed because a NaN compares
    // false with the limit and would slip past it.
    if (f.empty() || ec != std::errc() || end != f.data() + f.size() || !std::isfinite(v) ||
        std::fabs(v) > kMaxCoordinate) {
      fail("bad number \"" + std::string(f) + "\" for " + what);
    }
    return v;
  }

  void keyword(std::string_view& rest, std::string_view word) {
    const std::string_view f = field(rest);
    if (f != word) fail("expected \"" + std::string(word) + "\", found \"" + std::string(f) + "\"");
  }

  // What follows the fields may only be a comment.
  void endOfLine(std::string_view rest) {
    // A comment must begin a field of its own: "5 # note" ends cleanly, while "5#note" is one
    // field and fails as a number.
    const std::string_view f = field(rest);
    if (!f.empty() && f[0] != '#') fail("unexpected \"" + std::string(f) + "\" after the fields");
  }

  RecordedRun& current(const char* what) {
    // The reference points into the vector of runs, so it holds only until the next run is added.
    if (recording_.runs.empty()) fail(std::string(what) + " before the first run");
    return recording_.runs.back();
  }

  // The frame of an item of the current run: inside the run, not going back.
  int32_t frameOf(std::string_view& rest, const char* what) {
    RecordedRun& run = current(what);
    const auto frame = take<int32_t>(rest, 0, kMaxFrames, "the frame");
    // Frames count from 0, so a run of 10 frames takes items at 0 to 9 and a run of 0 frames takes
    // none.
    if (frame >= run.frames) {
      fail("frame " + std::to_string(frame) + " is beyond the run's " + std::to_string(run.frames) + " frames");
    }
    // Shots and events share lastFrame_: after a shot at frame 5 an event at frame 4 fails, while
    // another item at frame 5 is fine.
    if (frame < lastFrame_) {
      fail("frame " + std::to_string(frame) + " goes back (after frame " + std::to_string(lastFrame_) + ")");
    }
    lastFrame_ = frame;
    return frame;
  }

  void runLine(std::string_view rest) {
    RecordedRun run;
    const auto number = take<int32_t>(rest, 1, 1000000, "the run number");
    // Runs are numbered from 1 without gaps, so a text with runs passes only if its first is run
    // 1, as ToText writes it with firstRun 1.
    const auto expected = static_cast<int32_t>(recording_.runs.size()) + 1;
    if (number != expected) {
      fail("run " + std::to_string(number) + " out of order (expected run " + std::to_string(expected) + ")");
    }
    keyword(rest, "clock");
    run.clockMillis = take<int64_t>(rest, 0, kMaxClock, "the clock");
    keyword(rest, "frames");
    run.frames = take<int32_t>(rest, 0, kMaxFrames, "the frame count");
    keyword(rest, "screen");
    run.width = take<int32_t>(rest, 1, 8192, "the screen width");
    run.height = take<int32_t>(rest, 1, 8192, "the screen height");
    endOfLine(rest);
    // Added only after the whole line has been checked. Each run counts its frames from 0 again,
    // hence the reset of lastFrame_.
    recording_.runs.push_back(std::move(run));
    lastFrame_ = 0;
  }

  void shotLine(std::string_view rest) {
    RecordedShot shot;
    shot.frame = frameOf(rest, "shot");
    const std::string_view name = field(rest);
    if (!IsShotName(name)) fail("bad shot name \"" + std::string(name) + "\" (letters, digits, _ and - only)");
    shot.name = std::string(name);
    // The set is not cleared between runs, so a name may occur only once in the whole recording.
    if (!names_.insert(shot.name).second) fail("shot name \"" + shot.name + "\" repeats");
    endOfLine(rest);
    current("shot").shots.push_back(std::move(shot));
  }

  void eventLine(std::string_view first, std::string_view rest) {
    RecordedEvent e;
    // The line again from its first field.
    std::string_view line(first.data(), static_cast<size_t>(rest.data() + rest.size() - first.data()));
    // Any first word other than "run" and "shot" ends up here, so a misspelt one is reported as a
    // bad frame number.
    e.frame = frameOf(line, "event");
    const std::string_view kind = field(line);
    const KindName* found = nullptr;
    for (const KindName& k : kKinds) {
      if (k.name == kind) found = &k;
    }
    if (!found) fail("unknown kind \"" + std::string(kind) + "\"");
    e.kind = found->kind;
    switch (e.kind) {
      case RK::TouchBegin:
      case RK::TouchMove:
      case RK::TouchEnd:
        e.code = take<int32_t>(line, 0, kMaxFinger, "the finger id");
        e.x = takeFloat(line, "x");
        e.y = takeFloat(line, "y");
        break;
      case RK::KeyDown:
      case RK::KeyUp: {
        const std::string_view key = field(line);
        // Names come first; only what is no name and consists of digits alone is read as a code.
        // That order is why keyText pads single digits.
        if (const auto code = KeyCodeOfName(key)) {
          e.code = *code;
        } else if (!key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos) {
          // take consumes the view it is given, so it works on a copy of the field.
          std::string_view f = key;
          e.code = take<int32_t>(f, 0, keycode::KEY_CODE_LIMIT - 1, "the key");
        } else {
          fail("unknown key \"" + std::string(key) + "\"");
        }
        break;
      }
      case RK::Text:
      case RK::Composition:
        // The rest of the line after the one space that follows the kind.
        if (!line.empty()) line.remove_prefix(1);
        e.text = std::string(line);
        // Emptied so that endOfLine has nothing to object to: spaces and a "#" inside a text
        // belong to it and start no comment.
        line = {};
        // An empty composition is allowed, since it is the event that ends a composition.
        if (e.kind == RK::Text && e.text.empty()) fail("text without a text");
        if (!IsRecordableText(e.text)) fail("a control character in the text");
        break;
      case RK::MouseMove:
        e.x = takeFloat(line, "x");
        e.y = takeFloat(line, "y");
        break;
      case RK::MouseDown:
      case RK::MouseUp: {
        const std::string_view button = field(line);
        // Stays -1 when no name matches, which the check after the loop turns into an error.
        e.code = -1;
        for (size_t i = 0; i < std::size(kButtons); ++i) {
          if (kButtons[i] == button) e.code = static_cast<int32_t>(i);
        }
        if (e.code < 0) fail("unknown mouse button \"" + std::string(button) + "\" (left, right or middle)");
        break;
      }
      case RK::Wheel: e.x = takeFloat(line, "the wheel"); break;
      case RK::TouchCancel: e.code = take<int32_t>(line, 0, kMaxFinger, "the finger id"); break;
      case RK::Axis: {
        const std::string_view name = field(line);
        if (!IsRecordableAxis(name)) fail("bad axis name \"" + std::string(name) + "\"");
        e.text = std::string(name);
        e.x = takeFloat(line, "the axis");
        break;
      }
    }
    endOfLine(line);
    // Appending keeps the order of the lines, which is also the order in which events of one frame
    // are applied.
    current("event").events.push_back(std::move(e));
  }

  Lines lines_;
  Recording recording_;
  std::set<std::string> names_;
  int32_t lastFrame_ = 0;
};

}  // namespace

bool IsRecordableText(std::string_view text) {
  for (const char c : text) {
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 would be negative there
    // and count as control characters. A tab is allowed because the text is not split into fields.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
  }
  return true;
}

bool IsRecordableAxis(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // A space would split the name into two fields, so "Mouse X" is refused. The ranges are
    // spelled out to stay independent of the locale.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsShotName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // As for an axis, with "-" added: "menu-open" passes, while "a/b" and "a.b" do not, so a name
    // holds no path separator or extension.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

InputScript RecordedRun::Script() const {
  InputScript script;
  // The script wants y from the bottom edge: with a height of 540 a recorded y of 40 becomes 500.
  // Mouse and touch positions are turned over alike.
  const auto h = static_cast<float>(height);
  for (const RecordedEvent& e : events) {
    switch (e.kind) {
      case RK::TouchBegin: script.TouchBegin(e.frame, e.code, e.x, h - e.y); break;
      case RK::TouchMove: script.TouchMove(e.frame, e.code, e.x, h - e.y); break;
      case RK::TouchEnd: script.TouchEnd(e.frame, e.code, e.x, h - e.y); break;
      case RK::KeyDown: script.KeyDown(e.frame, e.code); break;
      case RK::KeyUp: script.KeyUp(e.frame, e.code); break;
      case RK::Text: script.Text(e.frame, e.text); break;
      case RK::Composition: script.Composition(e.frame, e.text); break;
      case RK::MouseMove: script.MouseMove(e.frame, e.x, h - e.y); break;
      case RK::MouseDown: script.MouseDown(e.frame, static_cast<MouseButton>(e.code)); break;
      case RK::MouseUp: script.MouseUp(e.frame, static_cast<MouseButton>(e.code)); break;
      case RK::Wheel: script.Wheel(e.frame, e.x); break;
      case RK::TouchCancel: script.TouchCancel(e.frame, e.code); break;
      case RK::Axis: script.Axis(e.frame, e.text, e.x); break;
    }
  }
  return script;
}

std::string Recording::ToText(int32_t firstRun) const {
  std::string out = std::string(kHeader) + " 1\n";
  for (size_t r = 0; r < runs.size(); ++r) {
    const RecordedRun& run = runs[r];
    // Added in 64 bits, so that a high firstRun cannot overflow.
    const std::string number = std::to_string(static_cast<int64_t>(firstRun) + static_cast<int64_t>(r));
    out += "run " + number + " clock " + std::to_string(run.clockMillis) + " frames " +
           std::to_string(run.frames) + " screen " + std::to_string(run.width) + " " + std::to_string(run.height) +
           "\n";
    // A shot is taken after the repaint of its frame, so after the frame's events.
    size_t s = 0;
    // Merges two lists that must each be in frame order already. With a shot at frame 5 and events
    // at 5 and 6, the strict comparison puts the shot after the event of frame 5 and before that
    // of frame 6.
    for (const RecordedEvent& e : run.events) {
      for (; s < run.shots.size() && run.shots[s].frame < e.frame; ++s) {
        out += "shot " + std::to_string(run.shots[s].frame) + " " + run.shots[s].name + "\n";
      }
      writeEvent(out, e);
    }
    for (; s < run.shots.size(); ++s) {
      out += "shot " + std::to_string(run.shots[s].frame) + " " + run.shots[s].name + "\n";
    }
    // Written as a comment, so the parser skips it and the end clock is not read back. A negative
    // value writes no line.
    if (run.endClockMillis >= 0) {
      out += "# run " + number + " ends at clock " + std::to_string(run.endClockMillis) + "\n";
    }
  }
  return out;
}

Recording Recording::Parse(std::string_view text) { return Parser(text).Parse(); }

Recording Recording::ReadFile(const std::string& path) {
  std::error_code ec;
  // Asked first because on some systems a folder can be opened as a stream and fails only on
  // reading. With an error code the query does not throw; if it fails, the open below decides.
  if (std::filesystem::is_directory(path, ec)) {
    throw sys::IOException(sys::String("Cannot read the recording " + path + ": it is a folder"));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw sys::IOException(sys::String("Cannot read the recording " + path));
  std::ostringstream text;
  text << in.rdbuf();
  // Looks at `in`, not `text`: copying an empty file sets the fail bit of `text`, yet that is no
  // read error. Such a file goes on to Parse, which reports the missing header.
  if (in.bad()) throw sys::IOException(sys::String("Cannot read the recording " + path));
  try {
    return Parse(text.str());
  } catch (const sys::FormatException& e) {
    throw sys::FormatException(sys::String(path + " " + e.Message().ToUtf8()));
  }
}

void Recording::WriteFile(const std::string& path, int32_t firstRun) const {
  // Beside the target, so the rename stays within one folder and a reader of `path` meets no
  // half-written recording.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ToText(firstRun);
    // Pushes the buffered data out before the check, so that a full disk shows up here. The block
    // then closes the file ahead of the rename.
    out.flush();
    if (!out) throw sys::IOException(sys::String("Cannot write the recording " + path));
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw sys::IOException(sys::String("Cannot write the recording " + path));
  }
}

}  // namespace engine

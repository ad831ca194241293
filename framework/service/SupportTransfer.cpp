/*
 * Cuts a report and its data into numbered upload tasks, posts them one by one, and fetches
 * downloads in chunks whose lengths are checked. Nothing is remembered here between calls: Send
 * and Fetch pull work through next() and report each finished step through sent() or got(), so the
 * caller's list is the record of progress. A download takes the size from AskSize, cuts it with
 * MakeChunks and passes the pieces through Fetch. Failures leave as exceptions, which ErrorStatus
 * and ErrorText can turn into the text of a report.
 */
#include "framework/service/SupportTransfer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/app/UIException.h"
#include "framework/io/net/ConnectionException.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace orvel {

namespace {

String Num(int64_t value) { return String(std::to_string(value)); }

// The range must lie inside data; MakeTasks meets this by cutting chunks from data's own length.
ByteArray Copy(const ByteArray& data, int32_t from, int32_t length) {
  ByteArray out(length);
  if (length > 0) std::memcpy(out.Data(), data.Data() + from, static_cast<size_t>(length));
  return out;
}

// The code on the second line of a refusal; none when it has no number
// there.
std::optional<int32_t> RefusalCode(const ByteArray& answer) {
  const String text = JString::New(answer);
  const int32_t line = text.IndexOf(u'\n');
  if (line < 0) return std::nullopt;
  // For "NG", "-200" and a third line, this first holds everything after "NG"; the cut at the next
  // break leaves "-200" for ParseInt.
  String second = text.Substring(line + 1);
  const int32_t end = second.IndexOf(u'\n');
  if (end >= 0) second = second.Substring(0, end);
  try {
    return JInteger::ParseInt(second);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::vector<SupportTask> SupportTransfer::MakeTasks(const ByteArray& report, const ByteArray& data,
                                                    int32_t chunkSize) {
  std::vector<SupportTask> tasks;
  // The report task is added even for a null report, as empty bytes, so the list always has at
  // least this entry.
  tasks.emplace_back(report.IsNull() ? ByteArray(0) : report, String(u"info"), 0);
  const int32_t n = data.IsNull() ? 0 : data.Length();
  int32_t k = 0;
  // k counts data chunks only, so the first "save" shares position 0 with "info"; the file name
  // tells them apart.
  for (const Chunk& c : MakeChunks(n, chunkSize)) tasks.emplace_back(Copy(data, c.offset, c.length), String(u"save"), k++);
  return tasks;
}

std::vector<SupportTransfer::Chunk> SupportTransfer::MakeChunks(int32_t size, int32_t chunkSize) {
  std::vector<Chunk> chunks;
  // A step of zero or less would never bring the loop below to its end.
  if (chunkSize <= 0) return chunks;
  // Size 10 with chunks of 4 gives offset and length 0,4 then 4,4 then 8,2. Cutting the step to
  // the remainder ends at exactly size, so the offset cannot overflow near the int limit.
  for (int32_t at = 0; at < size; at += std::min(chunkSize, size - at)) {
    chunks.push_back({at, std::min(chunkSize, size - at)});
  }
  return chunks;
}

void SupportTransfer::Send(const String& base, const String& suffix,
                           const std::function<std::optional<SupportTask>()>& next, const std::function<void()>& sent) {
  // next() is asked again only after sent(), so sent() must drop the finished task or the same one
  // goes out twice.
  for (std::optional<SupportTask> task = next(); task; task = next()) {
    Http::Connect(base + u"&file=" + task->File + u"&index=" + Num(task->Position) + suffix, task->Data, true);
    sent();
  }
}

bool SupportTransfer::IsRefusal(const ByteArray& answer) {
  return !answer.IsNull() && answer.Length() >= 2 && answer[0] == 'N' && answer[1] == 'G';
}

std::optional<int32_t> SupportTransfer::AskSize(const String& address) {
  const ByteArray answer = Http::Connect(address + u"&size=1", ByteArray(), false);
  if (IsRefusal(answer)) {
    // A refusal without a readable code is an empty optional, which never equals NOT_FOUND, so it
    // raises like any other refusal.
    if (RefusalCode(answer) == NOT_FOUND) return std::nullopt;
    throw sys::IOException(u"the support endpoint refused the download");
  }
  // -1 stands for an unreadable answer, so a parse failure and a negative number end in the same
  // exception.
  int32_t size = -1;
  try {
    size = JInteger::ParseInt(JString::New(answer.IsNull() ? ByteArray(0) : answer));
  } catch (const std::exception&) {
    size = -1;
  }
  if (size < 0) throw IllegalFileException(u"the support endpoint announced no size");
  return size;
}

void SupportTransfer::Fetch(const String& address, const std::function<std::optional<Chunk>()>& next,
                            const std::function<void(const Chunk&, const ByteArray&)>& got) {
  for (std::optional<Chunk> chunk = next(); chunk; chunk = next()) {
    const ByteArray answer =
        Http::Connect(address + u"&pos=" + Num(chunk->offset) + u"&len=" + Num(chunk->length), ByteArray(), false);
    // Tested before the length, so that a refusal is not reported as a chunk of the wrong size.
    if (IsRefusal(answer)) throw sys::IOException(u"the support endpoint refused a chunk");
    const int32_t n = answer.IsNull() ? 0 : answer.Length();
    if (n != chunk->length) {
      throw IllegalFileException(u"a chunk of " + Num(n) + u" bytes, not " + Num(chunk->length));
    }
    got(*chunk, answer);
  }
}

String SupportTransfer::ErrorText(const String& error, std::optional<int32_t> status) {
  std::u16string out;
  const String url = Http::GetErrorUrl();
  if (!String::IsNullOrEmpty(url)) {
    std::u16string file(url.View());
    // The query goes first because its values may hold slashes or dots: "/app/save.php?to=a/b.c"
    // must yield "save".
    const size_t query = file.find(u'?');
    if (query != std::u16string::npos) file.resize(query);
    const size_t slash = file.rfind(u'/');
    if (slash != std::u16string::npos) file = file.substr(slash + 1);
    const size_t dot = file.rfind(u'.');
    if (dot != std::u16string::npos) file.resize(dot);
    out += file + u"," + std::u16string(Num(Http::GetErrorCode()).View()) + u"\n";
  }
  // The type's short name: the dotted name before ": " after its last ".".
  const std::u16string text(error.IsNull() ? u"" : error.View());
  const size_t colon = text.find(u": ");
  size_t from = 0;
  if (colon != std::u16string::npos) {
    const std::u16string type = text.substr(0, colon);
    const size_t dot = type.rfind(u'.');
    const std::u16string shortName = dot == std::u16string::npos ? type : type.substr(dot + 1);
    // "java.io.IOException: closed" starts the output at "IOException: closed". Without ": ", or
    // with nothing after the type's last dot, from stays 0 and the whole text is kept.
    const size_t at = shortName.empty() ? std::u16string::npos : text.find(shortName);
    if (at != std::u16string::npos) from = at;
  }
  out += text.substr(from);
  if (status) out += u"," + std::u16string(Num(*status).View());
  return String(out);
}

std::optional<int32_t> SupportTransfer::ErrorStatus(const std::exception& failure) {
  if (const auto* connection = dynamic_cast<const ConnectionException*>(&failure)) return connection->GetStatus();
  if (const auto* ui = dynamic_cast<const UIException*>(&failure)) return ui->GetStatus();
  return std::nullopt;
}

}  // namespace orvel

// Task nodes, their drawing state, their stream form and the step timer.

#include "framework/app/task/Task.h"

#include <map>
#include <mutex>

#include "framework/graphics/TextTable.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace orvel::task {

namespace {

// Maps a type name to the factory that makes an empty option of that type; the mutex guards each
// access to the map.
struct OptionTypes {
  std::mutex mutex;
  std::map<String, Task::OptionFactory> factories;
};

// Built on first use, so a static initialiser in another source file can register a type whatever
// the initialisation order.
OptionTypes& Options() {
  static OptionTypes types;
  return types;
}

// Returns a copy of the factory, so the caller runs it after the lock is released and a factory
// may itself use the registry. A null or unknown name gives an empty function, which tests as
// false.
Task::OptionFactory FindOption(const String& name) {
  if (name.IsNull()) return {};
  std::lock_guard lock(Options().mutex);
  const auto it = Options().factories.find(name);
  return it == Options().factories.end() ? Task::OptionFactory() : it->second;
}

}  // namespace

// --- PaintInfo -----------------------------------------------------------------------

void Task::PaintInfo::Reset() {
  Pos = PointF(0, 0, 0);
  Seb = -1;
  Frame = -1;
  Dir = -1;
  State = -1;
}

// The fields carry no tags, so their order here must match Deserialize exactly.
void Task::PaintInfo::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WritePointF(stream, Pos);
  StreamUtil::WriteInt(stream, Seb);
  StreamUtil::WriteInt(stream, Frame);
  StreamUtil::WriteInt(stream, Dir);
  StreamUtil::WriteInt(stream, State);
  StreamUtil::WriteArray(stream, Args, 4);
  StreamUtil::WriteBoolean(stream, AutoReset);
}

void Task::PaintInfo::Deserialize(const std::shared_ptr<InputStream>& stream) {
  Pos = StreamUtil::ReadPointF(stream);
  Seb = StreamUtil::ReadInt(stream);
  Frame = StreamUtil::ReadInt(stream);
  Dir = StreamUtil::ReadInt(stream);
  State = StreamUtil::ReadInt(stream);
  Args = StreamUtil::ReadArray<IntArray>(stream, 4);
  AutoReset = StreamUtil::ReadBoolean(stream);
}

// --- Task ----------------------------------------------------------------------------

Task::Task() = default;

Task::Task(const orvel::Id& id, const IntArray& param) : Id(id) {
  if (!param.IsNull()) {
    I = IntArray(param.Length());
    for (int32_t i = 0; i < param.Length(); ++i) I[i] = param[i];
  }
}

Task::Task(const orvel::Id& id, IntArray ints, LongArray longs, FloatArray floats, StringArray strs,
           std::shared_ptr<sys::Object> option)
    : Id(id), I(std::move(ints)), L(std::move(longs)), F(std::move(floats)), S(std::move(strs)), Opt(std::move(option)) {}

// For a chain A, B, C, destroying A takes B, then moves C out of B before B is freed, so B's
// destructor finds no Next to follow. The walk stops at a node that someone else also holds, since
// that holder still needs the rest of the chain.
Task::~Task() {
  // Each node this one alone holds is unlinked before it goes, so a chain of
  // any length is released without nesting destructors.
  TaskPtr next = std::move(Next);
  while (next && next.use_count() == 1) next = std::move(next->Next);
}

String Task::ToString() const { return u"[" + Id.ToString() + u",Frame=" + JString::ValueOf(Frame) + u"] "; }

void Task::RegisterOptionType(const String& typeName, OptionFactory factory) {
  std::lock_guard lock(Options().mutex);
  Options().factories[typeName] = std::move(factory);
}

void Task::ResetOptionTypesForTest() {
  std::lock_guard lock(Options().mutex);
  Options().factories.clear();
}

void Task::writeHead(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteObject(stream, Id);
  StreamUtil::WriteInt(stream, Frame);
  StreamUtil::WriteInt(stream, Count);
  StreamUtil::WriteArray(stream, I, 4);
  StreamUtil::WriteArray(stream, L, 4);
  StreamUtil::WriteArray(stream, F, 4);
  StreamUtil::WriteArray(stream, S, 4);
  const auto* option = dynamic_cast<const ISerializable*>(Opt.get());
  // A null Opt makes the cast null, and the short circuit then keeps GetTypeName from being called
  // on it.
  const bool writable = option != nullptr && FindOption(Opt->GetTypeName());
  StreamUtil::WriteBoolean(stream, writable);
  if (writable) {
    StreamUtil::WriteInt(stream, TextTable::Regist(Opt->GetTypeName()));
    // Presence byte of the object itself, apart from the flag above; readHead also accepts false
    // here and leaves Opt null.
    StreamUtil::WriteBoolean(stream, true);
    option->Serialize(stream);
  }
  // Must stay the last byte of the head: it is the answer readHead returns to tell deserialize
  // whether another head follows.
  StreamUtil::WriteBoolean(stream, Next != nullptr);
}

void Task::writeTail(const std::shared_ptr<OutputStream>& stream, int32_t depth) const {
  StreamUtil::WriteInt(stream, static_cast<int32_t>(Childs.size()));
  // Only a step down to a child raises the depth; nodes along one chain share it, so the depth
  // limit does not bound chain length.
  for (const TaskPtr& child : Childs) child->serialize(stream, depth + 1);
  StreamUtil::WriteBoolean(stream, Paint != nullptr);
  if (Paint) Paint->Serialize(stream);
}

// For a chain A, B, C the stream holds head A, head B, head C, tail C, tail B, tail A. Recursion
// happens only through children, and a depth of 256 still passes while 257 throws.
void Task::serialize(const std::shared_ptr<OutputStream>& stream, int32_t depth) const {
  if (depth > MAX_CHILD_DEPTH) throw sys::InvalidOperationException(u"task children nest too deep");
  // The chain nests in the form (each node's children and paint come after
  // the rest of its chain), written without nesting calls per node.
  std::vector<const Task*> chain;
  for (const Task* t = this; t != nullptr; t = t->Next.get()) {
    t->writeHead(stream);
    chain.push_back(t);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->writeTail(stream, depth);
}

void Task::Serialize(const std::shared_ptr<OutputStream>& stream) const { serialize(stream, 0); }

bool Task::readHead(const std::shared_ptr<InputStream>& stream) {
  Id = StreamUtil::ReadObject<orvel::Id>(stream);
  Frame = StreamUtil::ReadInt(stream);
  Count = StreamUtil::ReadInt(stream);
  I = StreamUtil::ReadArray<IntArray>(stream, 4);
  L = StreamUtil::ReadArray<LongArray>(stream, 4);
  F = StreamUtil::ReadArray<FloatArray>(stream, 4);
  S = StreamUtil::ReadArray<StringArray>(stream, 4);
  // Clears any option left from earlier use of the node, as the stream may carry none.
  Opt = nullptr;
  if (StreamUtil::ReadBoolean(stream)) {
    const String name = TextTable::Get(StreamUtil::ReadInt(stream));
    const OptionFactory factory = FindOption(name);
    // Without its type the object's bytes cannot be told from what follows.
    if (!factory) throw IllegalFileException(u"unknown task option type: " + (name.IsNull() ? String(u"null") : name));
    if (StreamUtil::ReadBoolean(stream)) {
      Opt = factory();
      auto* option = dynamic_cast<ISerializable*>(Opt.get());
      if (option == nullptr) throw IllegalFileException(u"task option type is not serialisable: " + name);
      option->Deserialize(stream);
    }
  }
  return StreamUtil::ReadBoolean(stream);
}

void Task::readTail(const std::shared_ptr<InputStream>& stream, int32_t depth) {
  const int32_t count = StreamUtil::ReadInt(stream);
  if (count < 0) throw IllegalFileException(u"negative task child count");
  // Every child takes several bytes: a count beyond what remains is damage.
  const int64_t remaining = stream->Remaining();
  // Stops a damaged count before any child is made: 1000 children with 200 bytes left throws here.
  // A negative Remaining skips the test.
  if (remaining >= 0 && count > remaining) throw IllegalFileException(u"task child count beyond the data");
  Childs.clear();
  for (int32_t i = 0; i < count; ++i) {
    auto child = std::make_shared<Task>();
    child->deserialize(stream, depth + 1);
    Childs.push_back(std::move(child));
  }
  Paint = nullptr;
  if (StreamUtil::ReadBoolean(stream)) {
    // The true is only a placeholder, as Deserialize overwrites AutoReset.
    Paint = std::make_shared<PaintInfo>(true);
    Paint->Deserialize(stream);
  }
}

void Task::deserialize(const std::shared_ptr<InputStream>& stream, int32_t depth) {
  if (depth > MAX_CHILD_DEPTH) throw IllegalFileException(u"task children nest too deep");
  // The raw pointers stay valid because each later node is owned by the Next of the one before it,
  // and no Next is replaced once its successor is on the list.
  std::vector<Task*> chain{this};
  Next = nullptr;
  while (chain.back()->readHead(stream)) {
    chain.back()->Next = std::make_shared<Task>();
    chain.push_back(chain.back()->Next.get());
  }
  // Tails come in reverse order of the heads, matching serialize, so the last node's children are
  // read first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->readTail(stream, depth);
}

void Task::Deserialize(const std::shared_ptr<InputStream>& stream) { deserialize(stream, 0); }

// --- TaskFrameChecker ----------------------------------------------------------------

void TaskFrameChecker::Init(const Task& task) {
  // Keeps a plain pointer, so the task must outlive its use here. frame_ is a snapshot for the
  // steps to count down, while IsFinished reads the task's current Frame.
  task_ = &task;
  frame_ = task.Frame;
  Length = 0;
}

// Call once for each step in order, as every call consumes its length. With Frame 12 and steps of
// 10 and 5, the first call sees 12 and answers false; the second sees 2, answers true and leaves
// Frame at 2, the frame within that step. A zero-length step is true only on the exact frame it is
// reached.
bool TaskFrameChecker::Check(int32_t length) {
  const int32_t f = frame_;
  frame_ -= length;
  Frame = f;
  Length += length;
  return length != 0 ? (0 <= f && f < length) : f == 0;
}

// Like Check but without the upper bound, so it stays true from the step's start onwards: after a
// step of 10, End(5) is true at frame 12 and still at frame 40.
bool TaskFrameChecker::End(int32_t length) {
  const int32_t f = frame_;
  frame_ -= length;
  Frame = f;
  Length += length;
  return length != 0 ? f >= 0 : f == 0;
}

// Length sums only the steps passed since Init, so ask after the last one: steps of 10 and 5
// finish at Frame 15. Before Init the answer is false.
bool TaskFrameChecker::IsFinished() const { return task_ != nullptr && task_->Frame >= Length; }

}  // namespace orvel::task

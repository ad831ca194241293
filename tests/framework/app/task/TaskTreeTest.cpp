/*
 * Checks the task tree from four sides: the order and timing of callbacks, the tree's building and
 * lookup calls, the frame checker that divides a node's time into steps, and the byte stream a
 * tree is saved to. Frame tests build a tree through the controller, run Update once per expected
 * string and compare a log of the calls made. Building relies on the controller's current node:
 * Add links behind it, and BeginChilds and EndChilds move the point of insertion into a child
 * chain and back out. The stream tests share static registries, so their fixture clears these
 * around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/app/task/TaskController.h"
#include "framework/graphics/TextTable.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace orvel::task {
namespace {

// The second argument is the type text of the Id; the round trip test reads it back, so both
// places must use the same string.
orvel::Id MakeId(int32_t value) { return orvel::Id(value, u"test.Steps"); }

// The empty int array gives the node no finish frame. Under Recorder's callback such a node would
// never finish, so frame tests use Lasting instead.
TaskPtr Node(int32_t id) { return std::make_shared<Task>(MakeId(id), IntArray()); }

// A node whose callback finishes once its Frame reaches `lastFrame`
// (0: at the first call); -1 never finishes.
TaskPtr Lasting(int32_t id, int32_t lastFrame) {
  // Recorder's callback reads the finish frame from slot 0, so the array needs at least that one
  // element.
  auto t = std::make_shared<Task>(MakeId(id), IntArray(1));
  t->I[0] = lastFrame;
  return t;
}

// Runs a controller whose callback logs "id@Frame/Count" per call and
// finishes a node at its I[0] frame.
struct Recorder {
  // Holds the calls of the latest Update only, because Frame() empties it first.
  std::vector<std::string> calls;
  // Optional extra work by node id, run inside the callback after the call is logged and before
  // finish is decided. A hook may therefore change the tree while the node is running.
  std::map<int32_t, std::function<void(TaskController&, Task&)>> extra;
  // The lambda captures this, so a Recorder must stay where it was built and not be copied or
  // moved. The log and the hooks are declared before the controller so that they exist before it
  // and outlive it.
  TaskController controller{[this](TaskController& c, Task& t, bool& finish) {
    calls.push_back(std::to_string(t.Id.Value) + "@" + std::to_string(t.Frame) + "/" + std::to_string(t.Count));
    if (const auto it = extra.find(t.Id.Value); it != extra.end()) it->second(c, t);
    // The comparison is >=, so with t[0] = 2 the node is called at Frame 0, 1 and 2 and finishes
    // in the third call. A node without ints, or with a negative value, gets false at each call.
    finish = t.Length() > 0 && t[0] >= 0 && t.Frame >= t[0];
  }};
  // Runs a single Update and joins its calls with spaces. An Update that calls nothing gives the
  // empty string, which is how the cases state that the tree has run out.
  std::string Frame() {
    calls.clear();
    controller.Update();
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

// One scenario: build fills a fresh Recorder, then each entry of frames is compared with one
// Update.
struct FrameCase {
  const char* name;
  std::function<void(Recorder&)> build;
  std::vector<std::string> frames;  // the calls of each Update, in order
  int32_t totalAfter;               // top-level nodes left after the last Update
};

TEST(TaskControllerTest, FramesRunAsTheTreeSays) {
  const std::vector<FrameCase> cases = {
      {.name = "a placeholder head is dropped and the next node runs in the same frame",
       .build = [](Recorder& r) {
         // A default Task has the id -1 and is never logged, so the expected text begins with node
         // 1 although the placeholder was added first.
         r.controller.Add(std::make_shared<Task>());
         r.controller.Add(Lasting(1, 0));
       },
       .frames = {"1@0/0", ""},
       .totalAfter = 0},
      {.name = "a node finishing at its first call runs once with Frame and Count 0",
       .build = [](Recorder& r) { r.controller.Add(Lasting(1, 0)); },
       .frames = {"1@0/0", "", ""},
       .totalAfter = 0},
      {.name = "a node kept alive is called every frame; the next starts in the frame it ends",
       .build = [](Recorder& r) {
         // Node 1 finishes in its third call, at Frame 2. The same Update goes on to node 2, so
         // the third string holds both calls and no frame is lost between them.
         r.controller.Add(Lasting(1, 2));
         r.controller.Add(Lasting(2, 0));
       },
       .frames = {"1@0/0", "1@1/1", "1@2/2 2@0/0", ""},
       .totalAfter = 0},
      {.name = "a child chain of three finishing at once completes in one frame, before its parent",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(10, 0));
         // The chain is opened under node 10, the node added last. Nodes 11 to 13 are linked to
         // each other inside it, and EndChilds makes node 10 the current node again.
         r.controller.BeginChilds();
         r.controller.Add(Lasting(11, 0));
         r.controller.Add(Lasting(12, 0));
         r.controller.Add(Lasting(13, 0));
         r.controller.EndChilds();
       },
       .frames = {"11@0/0 12@0/0 13@0/0 10@0/0", ""},
       .totalAfter = 0},
      {.name = "a finished parent waits for its children; the next node waits for both",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(10, 0));
         r.controller.BeginChilds();
         // Node 11 needs two calls while node 10 finishes in its first. In the second Update only
         // the child is still called, and node 20 starts once the child is done.
         r.controller.Add(Lasting(11, 1));
         r.controller.EndChilds();
         r.controller.Add(Lasting(20, 0));
       },
       .frames = {"11@0/0 10@0/0", "11@1/1 20@0/0", ""},
       .totalAfter = 0},
      {.name = "two child chains run side by side, each node after the one before it",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(10, 0));
         r.controller.BeginChilds();
         r.controller.Add(Lasting(11, 1));
         r.controller.Add(Lasting(12, 0));
         r.controller.EndChilds();
         // The second BeginChilds starts another chain under the same parent instead of extending
         // the first one. Node 22 therefore does not wait for node 11, while node 12 does.
         r.controller.BeginChilds();
         r.controller.Add(Lasting(21, 0));
         r.controller.Add(Lasting(22, 0));
         r.controller.EndChilds();
       },
       .frames = {"11@0/0 21@0/0 22@0/0 10@0/0", "11@1/1 12@0/0", ""},
       .totalAfter = 0},
      {.name = "children made by the callback run at once and the node is called again",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(1, 1));
         r.extra[1] = [](TaskController& c, Task& t) {
           // The node is called a second time within the same Update, now at Frame 1. The guard
           // keeps that call from adding another child chain.
           if (t.Frame != 0 || !t.Childs.empty()) return;
           c.BeginChilds();
           c.Add(Lasting(5, 0));
           c.EndChilds();
         };
       },
       .frames = {"1@0/0 5@0/0 1@1/1", ""},
       .totalAfter = 0},
      {.name = "a removed middle node lets the nodes before it run and is dropped when reached",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(1, 1));
         const TaskPtr middle = r.controller.Add(Lasting(2, 0));
         r.controller.Add(Lasting(3, 0));
         // The removed node stays out of the log: node 3 follows node 1 directly in the second
         // Update, and node 2 is not called at all.
         r.controller.Remove(middle);
       },
       .frames = {"1@0/0", "1@1/1 3@0/0", ""},
       .totalAfter = 0},
      {.name = "a node added while another runs goes right after it",
       .build = [](Recorder& r) {
         r.controller.Add(Lasting(1, 0));
         r.controller.Add(Lasting(3, 0));
         // During a callback the running node is the current one, so Add links node 2 between 1
         // and 3, and it still runs in the same Update.
         r.extra[1] = [](TaskController& c, Task&) { c.Add(Lasting(2, 0)); };
       },
       .frames = {"1@0/0 2@0/0 3@0/0", ""},
       .totalAfter = 0},
      {.name = "a node that never finishes stays the head",
       .build = [](Recorder& r) {
         // With -1 the callback keeps finish false, so node 2 waits behind it forever and both
         // nodes are still counted at the end.
         r.controller.Add(Lasting(1, -1));
         r.controller.Add(Lasting(2, 0));
       },
       .frames = {"1@0/0", "1@1/1", "1@2/2"},
       .totalAfter = 2},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own Recorder, so neither nodes nor hooks carry over from the case before.
    Recorder r;
    c.build(r);
    for (std::size_t f = 0; f < c.frames.size(); ++f) EXPECT_EQ(r.Frame(), c.frames[f]) << "frame " << f;
    EXPECT_EQ(r.controller.GetTotal(), c.totalAfter);
  }
}

// A controller without a callback treats each node as finished in its first frame, so one Update
// empties the chain. The test still holds the first node and sees that finishing reset its id to
// -1, while Frame keeps the 0 it reached.
TEST(TaskControllerTest, WithoutCallbackEveryNodeFinishesAtOnce) {
  TaskController controller;
  const TaskPtr a = controller.Add(Node(1));
  controller.Add(Node(2));
  controller.Update();
  EXPECT_TRUE(controller.Empty());
  EXPECT_EQ(a->Frame, 0);
  EXPECT_EQ(a->Id.Value, -1);
}

// The reset happens before the callback and not after it. The hook finds Seb -1 and Pos.X 0 in
// both frames although it changes them each time, and the values it sets stay readable once Update
// has returned.
TEST(TaskControllerTest, PaintWithAutoResetIsResetBeforeEveryCall) {
  Recorder r;
  const TaskPtr t = r.controller.Add(Lasting(1, -1));
  t->Paint = std::make_shared<Task::PaintInfo>(true);
  t->Paint->SetArgs(IntArray(2));
  r.extra[1] = [](TaskController&, Task& task) {
    EXPECT_EQ(task.Paint->Seb, -1);
    EXPECT_EQ(task.Paint->Pos.X, 0);
    task.Paint->SetSeb(7, 3);
    task.Paint->Pos.X = 40;
  };
  r.Frame();
  r.Frame();
  EXPECT_EQ(t->Paint->Seb, 7);
  EXPECT_EQ(t->Paint->Args.Length(), 2);  // kept by the reset
  // With AutoReset off and the hook gone, nothing touches the paint values, so the third frame
  // must leave 7 and 40 in place.
  t->Paint->AutoReset = false;
  r.extra.clear();
  r.Frame();
  EXPECT_EQ(t->Paint->Seb, 7);
  EXPECT_EQ(t->Paint->Pos.X, 40);
}

// The exception must reach the caller of Update with its type intact, after the message has been
// logged. The controller must also be left usable: no node is marked as running and the failed
// node is still in the tree.
TEST(TaskControllerTest, FailingCallbackIsLoggedAndPassedOn) {
  testsupport::ConfigSnapshot config;
  // The console assertions below look for the log output, so printing is switched on before the
  // failing Update.
  Config::PRINT.store(true);
  testsupport::ConsoleCapture console;
  TaskController controller([](TaskController&, Task&, bool&) { throw sys::InvalidOperationException(u"broken"); });
  controller.Add(Node(4));
  EXPECT_THROW(controller.Update(), sys::InvalidOperationException);
  EXPECT_TRUE(console.Contains(u"タスクの実行に失敗しました:["));
  EXPECT_TRUE(console.Contains(u"broken"));
  EXPECT_EQ(controller.Pointer(), nullptr);
  EXPECT_EQ(controller.GetTotal(), 1);
}

TEST(TaskControllerTest, BuildingAndQueries) {
  TaskController controller;
  EXPECT_TRUE(controller.Empty());
  EXPECT_EQ(controller.FirstId().Value, -1);
  EXPECT_EQ(controller.Last(), nullptr);
  const TaskPtr a = controller.Add(Node(1));
  const TaskPtr b = controller.Add(Node(2));  // after the current node a
  // Moves the insertion point in front of the head, so the next Add creates a new head and gives
  // 0, 1, 2 instead of appending behind node 2.
  controller.BeginInsert();
  const TaskPtr front = controller.Add(Node(0));
  EXPECT_EQ(controller.First(), front);
  EXPECT_EQ(front->Next, a);
  EXPECT_EQ(a->Next, b);
  EXPECT_EQ(controller.Last(), b);
  EXPECT_EQ(controller.GetTotal(), 3);
  EXPECT_EQ(controller.FirstId().Value, 0);

  // The chain is now 0, 9, 1, 2: an insert at the front leaves the new head as the current node,
  // not the tail.
  controller.Add(Node(9));  // after front (the current node)
  EXPECT_EQ(front->Next->Id.Value, 9);
  controller.Clear();
  EXPECT_TRUE(controller.Empty());
}

// The id 7 is used three times, in a child, in a grandchild and in the second top-level node, so
// the results show the visiting order. Search returns the first match in that order and SearchAll
// returns them all, deepest levels included, before moving on to the next sibling.
TEST(TaskControllerTest, SearchVisitsChildrenBeforeTheNextNode) {
  TaskController controller;
  controller.Add(Node(1));
  controller.BeginChilds();
  const TaskPtr deep = controller.Add(Node(7));
  controller.BeginChilds();
  const TaskPtr deeper = controller.Add(Node(7));
  controller.EndChilds();
  controller.EndChilds();
  const TaskPtr second = controller.Add(Node(7));
  EXPECT_EQ(controller.Search(7), deep);
  EXPECT_EQ(controller.SearchAll(7), (std::vector<TaskPtr>{deep, deeper, second}));
  EXPECT_EQ(controller.Search(8), nullptr);
  EXPECT_TRUE(controller.SearchAll(8).empty());
  // Only the top level is counted, so the two nested nodes do not add to the total.
  EXPECT_EQ(controller.GetTotal(), 2);
}

// Child nodes need a parent, so an empty controller gets a head with the id -1. That placeholder
// is not passed to the callback, yet its children run, and it is dropped in the same Update once
// they are done.
TEST(TaskControllerTest, BeginChildsWithoutHeadMakesAPlaceholderParent) {
  Recorder r;
  r.controller.BeginChilds();
  r.controller.Add(Lasting(3, 0));
  r.controller.EndChilds();
  r.controller.EndChilds();  // an empty stack is left alone
  EXPECT_EQ(r.controller.FirstId().Value, -1);
  EXPECT_EQ(r.Frame(), "3@0/0");
  EXPECT_TRUE(r.controller.Empty());
}

TEST(TaskControllerTest, TextsNameEveryTopLevelNode) {
  TaskController controller;
  // The values -1 and 4 let the text be matched per node: the first entry must end with Frame=4
  // directly before entry [1] begins.
  controller.Add(Node(1))->Frame = 4;
  controller.Add(std::make_shared<Task>());
  const std::u16string text = controller.ToString().Units();
  EXPECT_EQ(text.find(u"[0] ["), 0U);
  EXPECT_NE(text.find(u",Frame=4] \n[1] ["), std::u16string::npos);
  EXPECT_NE(text.find(u",Frame=-1] "), std::u16string::npos);
}

// --- frame checker ---------------------------------------------------------------------

TEST(TaskFrameCheckerTest, StepsLaidOutInOrder) {
  // Each row states what two consecutive steps of 10 and 20 frames report at a given node frame.
  // The first covers 0 to 9, the second 10 to 29, and from 30 on the whole is finished.
  struct Case {
    int32_t frame;
    bool first, second, finished;
    int32_t stepFrame;  // Frame after the second Check
  };
  const Case cases[] = {
      {0, true, false, false, -10}, {9, true, false, false, -1}, {10, false, true, false, 0},
      {29, false, true, false, 19}, {30, false, false, true, 20}, {45, false, false, true, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Task t(MakeId(1), IntArray());
    t.Frame = c.frame;
    TaskFrameChecker& checker = t.FrameChecker();
    // Takes over the node's frame, so it has to follow the assignment to t.Frame and precede the
    // first Check.
    checker.Init(t);
    EXPECT_EQ(checker.Check(10), c.first);
    // Each Check starts where the one before ended, so the order of calls is the layout. At frame
    // 29 the second step sees 29 - 10 = 19 and is still active; at frame 30 it sees 20 and is
    // over.
    EXPECT_EQ(checker.Check(20), c.second);
    EXPECT_EQ(static_cast<int32_t>(checker), c.stepFrame);
    // The lengths add up whether or not a step was active, so the total is 30 in each row.
    EXPECT_EQ(checker.Length, 30);
    EXPECT_EQ(checker.IsFinished(), c.finished);
  }
}

// A step of length zero is active only in the one frame where it begins, for Check and End alike.
// End with a positive length is true from its start and stays true afterwards: End(10) begins at
// frame 5 and still holds at frame 40.
TEST(TaskFrameCheckerTest, ZeroLengthStepsAndEnd) {
  struct Case {
    int32_t frame;
    bool checkZero, endTen, endZeroAfter;
  };
  // Check(5) first, then Check(0), End(10) and End(0) at frame - 5, -5, -15.
  const Case cases[] = {{4, false, false, false}, {5, true, true, false}, {14, false, true, false},
                        {15, false, true, true}, {40, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Task t;
    t.Frame = c.frame;
    TaskFrameChecker& checker = t.FrameChecker();
    checker.Init(t);
    checker.Check(5);
    EXPECT_EQ(checker.Check(0), c.checkZero);
    EXPECT_EQ(checker.End(10), c.endTen);
    EXPECT_EQ(checker.End(0), c.endZeroAfter);
  }
}

// The callback calls Check without calling Init itself, and the steps are still laid out afresh in
// each call. Frames 0 and 1 belong to the first step and frame 2 to the second; at frame 3 neither
// is active and IsFinished ends the node. The fifth Update runs on an empty tree.
TEST(TaskFrameCheckerTest, LaysOutStepsInsideTheCallback) {
  std::vector<std::string> seen;
  TaskController controller([&](TaskController&, Task& t, bool& finish) {
    TaskFrameChecker& c = t.FrameChecker();
    if (c.Check(2)) seen.push_back("a" + std::to_string(c.Frame));
    if (c.Check(1)) seen.push_back("b" + std::to_string(c.Frame));
    finish = c.IsFinished();
  });
  controller.Add(Node(1));
  for (int i = 0; i < 5; ++i) controller.Update();
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "b0"}));
  EXPECT_TRUE(controller.Empty());
}

// --- stream form ------------------------------------------------------------------------

class Marker : public sys::Object, public ISerializable {
 public:
  String GetTypeName() const override { return u"test.Marker"; }
  void Serialize(const std::shared_ptr<OutputStream>& s) const override { StreamUtil::WriteInt(s, value); }
  void Deserialize(const std::shared_ptr<InputStream>& s) override { value = StreamUtil::ReadInt(s); }
  int32_t value = 0;
};

class TaskStreamTest : public ::testing::Test {
 protected:
  // The text table and the option types are static and would leak from one test into the next. A
  // test that needs Marker registers it itself.
  void SetUp() override {
    TextTable::ResetForTest();
    Task::ResetOptionTypesForTest();
  }
  void TearDown() override {
    Task::ResetOptionTypesForTest();
    TextTable::ResetForTest();
  }
  static ByteArray Write(const TaskController& c) {
    auto out = std::make_shared<ByteArrayOutputStream>();
    c.Serialize(out);
    return out->ToByteArray();
  }
  static std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }
  static void Read(TaskController& c, const ByteArray& data) {
    c.Deserialize(std::make_shared<ByteArrayInputStream>(data));
  }
};

TEST_F(TaskStreamTest, TreeRoundTrips) {
  Task::RegisterOptionType(u"test.Marker", [] { return std::make_shared<Marker>(); });
  TaskController source;
  IntArray ints(2);
  ints[0] = 5;
  ints[1] = -6;
  LongArray longs(1);
  // Too large for 32 bits, so a long written or read as an int would show.
  longs[0] = 1LL << 40;
  FloatArray floats(1);
  floats[0] = 2.5f;
  StringArray strs(2);
  // The second string is left null on purpose: it must come back as null and not as an empty
  // string.
  strs[0] = u"あいう";
  auto marker = std::make_shared<Marker>();
  marker->value = 77;
  const TaskPtr head = source.Add(std::make_shared<Task>(MakeId(1), ints, longs, floats, strs, marker));
  head->Frame = 3;
  head->Count = 8;
  head->Paint = std::make_shared<Task::PaintInfo>(false);
  head->Paint->Pos = PointF(1.5f, 2, 3);
  head->Paint->SetSeb(4, 5);
  head->Paint->Dir = 6;
  head->Paint->State = 7;
  // A render function cannot be written to the stream. The copy is expected to have none, while
  // the other paint values survive.
  head->Paint->SetArgs(ints).SetRender([](Graphics&, float, float, float, int32_t, int32_t) {});
  source.BeginChilds();
  source.Add(Node(11));
  source.Add(Node(12))->Paint = std::make_shared<Task::PaintInfo>(true);
  source.EndChilds();
  source.Add(Node(2))->Paint = std::make_shared<Task::PaintInfo>(true);
  // An empty position is a value of its own and must not turn into the point 0, 0 on the way.
  source.Last()->Paint->Pos = PointF::Null;

  TaskController copy;
  Read(copy, Write(source));
  const TaskPtr h = copy.First();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Id.Value, 1);
  EXPECT_EQ(h->Id.Type, String(u"test.Steps"));
  EXPECT_EQ(h->Frame, 3);
  EXPECT_EQ(h->Count, 8);
  ASSERT_EQ(h->Length(), 2);
  EXPECT_EQ((*h)[1], -6);
  EXPECT_EQ(h->L[0], 1LL << 40);
  EXPECT_EQ(h->F[0], 2.5f);
  EXPECT_EQ(h->S[0], String(u"あいう"));
  EXPECT_TRUE(h->S[1].IsNull());
  const auto opt = std::dynamic_pointer_cast<Marker>(h->Opt);
  ASSERT_NE(opt, nullptr);
  EXPECT_EQ(opt->value, 77);
  ASSERT_NE(h->Paint, nullptr);
  EXPECT_EQ(h->Paint->Pos, PointF(1.5f, 2, 3));
  EXPECT_EQ(h->Paint->Seb, 4);
  EXPECT_EQ(h->Paint->Frame, 5);
  EXPECT_EQ(h->Paint->Dir, 6);
  EXPECT_EQ(h->Paint->State, 7);
  EXPECT_EQ(h->Paint->Args.Length(), 2);
  EXPECT_FALSE(h->Paint->AutoReset);
  EXPECT_FALSE(h->Paint->Render);
  // The child chain: its placeholder, 11 and 12.
  ASSERT_EQ(h->Childs.size(), 1U);
  EXPECT_EQ(h->Childs[0]->Id.Value, -1);
  const TaskPtr c11 = h->Childs[0]->Next;
  ASSERT_NE(c11, nullptr);
  EXPECT_EQ(c11->Id.Value, 11);
  EXPECT_EQ(c11->Paint, nullptr);
  ASSERT_NE(c11->Next, nullptr);
  EXPECT_EQ(c11->Next->Id.Value, 12);
  ASSERT_NE(c11->Next->Paint, nullptr);
  EXPECT_TRUE(c11->Next->Paint->AutoReset);
  ASSERT_NE(h->Next, nullptr);
  EXPECT_EQ(h->Next->Id.Value, 2);
  EXPECT_TRUE(h->Next->Paint->Pos.IsEmpty());
  EXPECT_EQ(h->Next->Next, nullptr);
  // The copy writes the same bytes again.
  EXPECT_EQ(Bytes(Write(copy)), Bytes(Write(source)));
  ints[0] = 99;  // the read node has arrays of its own
  EXPECT_EQ((*h)[0], 5);
}

// Fixes the order of the fields in the stream, so a change in the writer that the reader mirrors
// is still noticed. Here -1 as an array length stands for a null array, and flags tell whether a
// part follows.
TEST_F(TaskStreamTest, LayoutOfOneNode) {
  TaskController c;
  c.Add(std::make_shared<Task>());
  const ByteArray data = Write(c);
  auto in = std::make_shared<ByteArrayInputStream>(data);
  EXPECT_TRUE(StreamUtil::ReadBoolean(in));  // a head
  EXPECT_TRUE(StreamUtil::ReadBoolean(in));  // its Id
  StreamUtil::ReadString(in);
  StreamUtil::ReadString(in);
  StreamUtil::ReadString(in);
  EXPECT_EQ(StreamUtil::ReadInt(in), -1);  // Id value
  EXPECT_EQ(StreamUtil::ReadInt(in), -1);  // Frame
  EXPECT_EQ(StreamUtil::ReadInt(in), -1);  // Count
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StreamUtil::ReadInt(in), -1);  // I, L, F, S
  EXPECT_FALSE(StreamUtil::ReadBoolean(in));  // Opt
  EXPECT_FALSE(StreamUtil::ReadBoolean(in));  // Next
  EXPECT_EQ(StreamUtil::ReadInt(in), 0);      // children
  EXPECT_FALSE(StreamUtil::ReadBoolean(in));  // Paint
  EXPECT_EQ(in->Remaining(), 0);
}

TEST_F(TaskStreamTest, EmptyAndUnwritableParts) {
  // An option of an unregistered type is not written.
  TaskController c;
  // No type was registered in this test, so the writer leaves the option out and the rest of the
  // node is still readable.
  c.Add(std::make_shared<Task>(MakeId(1), IntArray(), LongArray(), FloatArray(), StringArray(),
                               std::make_shared<Marker>()));
  TaskController copy;
  Read(copy, Write(c));
  EXPECT_EQ(copy.First()->Opt, nullptr);

  // An empty controller writes false; reading false leaves the tree.
  TaskController empty;
  const ByteArray none = Write(empty);
  EXPECT_EQ(none.Length(), 1);
  // Reading the single false byte does not clear the target, so the node from the earlier read
  // remains.
  Read(copy, none);
  EXPECT_EQ(copy.FirstId().Value, 1);
}

TEST_F(TaskStreamTest, DamagedStreamsFailClearly) {
  Task::RegisterOptionType(u"test.Marker", [] { return std::make_shared<Marker>(); });
  TaskController c;
  c.Add(std::make_shared<Task>(MakeId(1), IntArray(), LongArray(), FloatArray(), StringArray(),
                               std::make_shared<Marker>()));
  const ByteArray good = Write(c);

  // A reader that does not know the option's type.
  Task::ResetOptionTypesForTest();
  TaskController reader;
  EXPECT_THROW(Read(reader, good), IllegalFileException);
  EXPECT_TRUE(reader.Empty());

  // Cut short.
  Task::RegisterOptionType(u"test.Marker", [] { return std::make_shared<Marker>(); });
  // Dropping the last byte removes the Paint flag, so the reader gets through the other fields and
  // runs out of data only at the very end.
  ByteArray cut(good.Length() - 1);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = good[i];
  EXPECT_THROW(Read(reader, cut), EOFException);

  // A child count far beyond the data.
  TaskController plain;
  plain.Add(std::make_shared<Task>());
  ByteArray bad = Write(plain);
  const int32_t at = bad.Length() - 5;  // the child count before the Paint flag
  // Changes the first of the four count bytes. The claimed number of children is then far larger
  // than the single byte that follows, and it must be refused as an illegal file rather than by
  // reading on to the end.
  bad[at] = 0x7F;
  EXPECT_THROW(Read(reader, bad), IllegalFileException);
}

// Writing, reading or releasing a chain by recursion along Next would nest 30000 calls deep and
// could exhaust the stack. The ids repeat every 50 nodes, so the last one is 29999 % 50 = 49.
TEST_F(TaskStreamTest, LongChainsAreWrittenReadAndReleasedWithoutNesting) {
  TaskController c;
  for (int i = 0; i < 30000; ++i) c.Add(Node(i % 50));
  TaskController copy;
  Read(copy, Write(c));
  EXPECT_EQ(copy.GetTotal(), 30000);
  EXPECT_EQ(copy.Last()->Id.Value, 29999 % 50);
  c.Clear();
  copy.Clear();
  EXPECT_TRUE(copy.Empty());
}

}  // namespace
}  // namespace orvel::task

#pragma once
// One node of a task tree (TaskController): what it does (its Id, read by
// the controller's DoTask callback), its frame counters, its parameters, the
// node that follows it in its chain, the heads of its child chains and its
// drawing state. A node with the empty Id is finished (or a placeholder)
// and is dropped as soon as it is reached with no children left.
//
// Stream form (StreamUtil conventions, big-endian): the Id behind a presence
// byte; Frame and Count as int32; I, L, F and S as arrays with int32 counts
// (-1 for none); Opt as a flag, and when set the text-table id of its type
// name, a presence byte and its own form; Next behind a presence byte (the
// rest of the chain nests there); the child heads behind an int32 count;
// Paint behind a presence byte. Opt travels only when its type is
// registered with RegisterOptionType, which is also how a reader makes it
// again; Render is never written.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/app/Id.h"
#include "framework/app/task/TaskFrameChecker.h"
#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/PointF.h"

namespace orvel {
class Graphics;
}

namespace orvel::task {

class Task;
using TaskPtr = std::shared_ptr<Task>;

class Task : public sys::Object, public ISerializable {
 public:
  // Draws a node: the graphics, x, y, h, the sprite-bank id and the frame.
  using RenderDelegate = std::function<void(Graphics& g, float x, float y, float h, int32_t seb, int32_t frame)>;

  class PaintInfo {
   public:
    // Position all zero (not empty), the four ints -1.
    explicit PaintInfo(bool autoReset) : AutoReset(autoReset) {}

    // Position all zero and the four ints -1; Args, AutoReset and Render
    // stay.
    void Reset();
    void SetSeb(int32_t seb, int32_t frame) {
      Seb = seb;
      Frame = frame;
    }
    PaintInfo& SetArgs(IntArray args) {
      Args = std::move(args);
      return *this;
    }
    PaintInfo& SetRender(RenderDelegate render) {
      Render = std::move(render);
      return *this;
    }

    // Pos (three floats, the empty point as its marker), Seb, Frame, Dir,
    // State, Args and AutoReset.
    void Serialize(const std::shared_ptr<OutputStream>& stream) const;
    void Deserialize(const std::shared_ptr<InputStream>& stream);

    PointF Pos{0, 0, 0};
    int32_t Seb = -1;
    int32_t Frame = -1;
    int32_t Dir = -1;
    int32_t State = -1;
    IntArray Args;
    bool AutoReset = false;
    RenderDelegate Render;
  };

  // An option object that can travel with a node: its stream form and a
  // factory of an empty one, under its type name (GetTypeName).
  using OptionFactory = std::function<std::shared_ptr<sys::Object>()>;

  Task();
  // I is a copy of param.
  Task(const orvel::Id& id, const IntArray& param);
  // The arrays are kept as given (shared, not copied).
  Task(const orvel::Id& id, IntArray ints, LongArray longs, FloatArray floats, StringArray strs,
       std::shared_ptr<sys::Object> option);
  // A long chain is released node by node, not by nested destructors.
  ~Task() override;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // Element i of I.
  int32_t& operator[](int32_t i) { return I[i]; }
  int32_t operator[](int32_t i) const { return I[i]; }
  // The length of I.
  int32_t Length() const { return I.Length(); }

  TaskFrameChecker& FrameChecker() { return frameChecker_; }

  // "[" + the Id's text + ",Frame=" + Frame + "] ".
  String ToString() const override;
  void Serialize(const std::shared_ptr<OutputStream>& stream) const override;
  // Reads a node in place; Next, the children and Paint are fresh nodes.
  void Deserialize(const std::shared_ptr<InputStream>& stream) override;

  // Registers a type whose objects may be a node's Opt; the name is the
  // objects' GetTypeName(). Objects of unregistered types are not written.
  static void RegisterOptionType(const String& typeName, OptionFactory factory);
  static void ResetOptionTypesForTest();

  // The deepest nesting of child chains a stream may describe.
  static constexpr int32_t MAX_CHILD_DEPTH = 256;

  orvel::Id Id = orvel::Id::Empty;
  int32_t Frame = -1;
  int32_t Count = -1;
  IntArray I;
  LongArray L;
  FloatArray F;
  StringArray S;
  std::shared_ptr<sys::Object> Opt;
  TaskPtr Next;
  std::vector<TaskPtr> Childs;
  std::shared_ptr<PaintInfo> Paint;

 private:
  // The fields before Next, then the presence of Next.
  void writeHead(const std::shared_ptr<OutputStream>& stream) const;
  // The children and Paint.
  void writeTail(const std::shared_ptr<OutputStream>& stream, int32_t depth) const;
  void serialize(const std::shared_ptr<OutputStream>& stream, int32_t depth) const;
  // Reads the fields before Next; answers whether a Next follows.
  bool readHead(const std::shared_ptr<InputStream>& stream);
  void readTail(const std::shared_ptr<InputStream>& stream, int32_t depth);
  void deserialize(const std::shared_ptr<InputStream>& stream, int32_t depth);

  TaskFrameChecker frameChecker_;
};

}  // namespace orvel::task

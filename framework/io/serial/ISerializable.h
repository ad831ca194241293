#pragma once
// The protocol of every object that writes itself to a stream and reads its
// fields back into an existing object. Objects held by shared_ptr derive from
// ISerializable; value types (points, rectangles, fixed-point numbers ...)
// have the same two members without a virtual base and satisfy the
// Serializable concept. StreamUtil writes either behind a presence byte.

#include <concepts>
#include <memory>

namespace orvel {

class InputStream;
class OutputStream;

class ISerializable {
 public:
  virtual ~ISerializable() = default;
  virtual void Serialize(const std::shared_ptr<OutputStream>& stream) const = 0;
  virtual void Deserialize(const std::shared_ptr<InputStream>& stream) = 0;
};

// A type that writes itself with Serialize and reads itself back with
// Deserialize (an abstract class qualifies: it can be written, and read into
// an existing object).
template <class T>
concept SerializableObject = requires(T& t, const T& c, const std::shared_ptr<OutputStream>& os,
                                      const std::shared_ptr<InputStream>& is) {
  c.Serialize(os);
  t.Deserialize(is);
};

// A SerializableObject that a reader can also create: it has a constructor
// without arguments, which the reader calls before Deserialize.
template <class T>
concept Serializable = SerializableObject<T> && std::default_initializable<T>;

}  // namespace orvel

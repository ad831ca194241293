#pragma once
// The untyped side of every Vector: the storage list that holds its
// elements. Several vector objects can share one storage; two vectors are
// equal exactly when they share it.

#include <cstdint>

namespace orvel {

// The storage of a Vector, seen without its element type.
class VectorStorage {
 public:
  virtual ~VectorStorage() = default;
  int32_t Count() const noexcept { return count_; }
  int32_t Capacity() const noexcept { return capacity_; }
  // Advanced by every change; enumerators compare it between their steps.
  uint32_t Version() const noexcept { return version_; }

 protected:
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  uint32_t version_ = 0;
};

class IVector {
 public:
  virtual ~IVector() = default;
  // The storage itself, not a copy.
  virtual const VectorStorage* List() const = 0;
};

}  // namespace orvel

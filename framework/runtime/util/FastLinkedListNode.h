#pragma once
// One node of a FastLinkedList. Callers walk the list through the public
// links and insert relative to a node; the list owns every node it makes.

#include <utility>

namespace orvel {

template <class T>
class FastLinkedList;

template <class T>
class FastLinkedListNode final {
 public:
  T Value{};
  FastLinkedListNode* Next = nullptr;
  FastLinkedListNode* Previous = nullptr;

  FastLinkedListNode() = default;
  explicit FastLinkedListNode(T value) : Value(std::move(value)) {}

  // Lists hand out nodes by address; a copy would be a node of no list.
  FastLinkedListNode(const FastLinkedListNode&) = delete;
  FastLinkedListNode& operator=(const FastLinkedListNode&) = delete;

 private:
  friend class FastLinkedList<T>;
  // The list the node is in; none while it waits in a pool. Lets
  // the list refuse foreign and already removed nodes.
  const FastLinkedList<T>* owner_ = nullptr;
};

}  // namespace orvel

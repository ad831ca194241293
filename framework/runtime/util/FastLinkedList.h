#pragma once
// A doubly linked list with pooled nodes. The list makes its nodes itself in
// batches, keeps every node it ever made and hands removed nodes out again, so
// that a steady state of adds and removes allocates nothing. A node denotes a
// place in the list only while it is in the list: after Remove or Clear the
// same node is reused for another value.
//
// AddAfter, AddBefore and Remove accept only nodes that are in this
// list; any other node (another list's, a hand-made one, one already removed)
// raises InvalidOperationException, so that a node removed twice can never be
// handed out for two values at once. Nothing locks.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/util/ElementEquality.h"
#include "framework/runtime/util/FastLinkedListNode.h"

namespace orvel {

struct FastLinkedListTestPeer;

template <class T>
class FastLinkedList {
 public:
  using Node = FastLinkedListNode<T>;

  // Slots by which the node pool and the free stack grow.
  static constexpr int32_t EXPAND = 50;

  Node* First = nullptr;
  Node* Last = nullptr;

  FastLinkedList() : buf_(kInitialSize), invalidList_(kInitialSize) {
    for (auto& n : buf_) n = std::make_unique<Node>();
    Clear();
  }
  // Callers hold the nodes by address: the list stays where it was made.
  FastLinkedList(const FastLinkedList&) = delete;
  FastLinkedList& operator=(const FastLinkedList&) = delete;

  int32_t Count() const noexcept { return count_; }

  // Empties the list; the pool keeps its nodes (with their last values) and
  // hands them out again from its start.
  void Clear() noexcept {
    for (int32_t i = 0; i < bufIndex_; ++i) buf_[static_cast<size_t>(i)]->owner_ = nullptr;
    bufIndex_ = 0;
    invalidListNum_ = 0;
    count_ = 0;
    First = nullptr;
    Last = nullptr;
  }

  Node* AddFirst(T value) {
    Node* n = addNode(std::move(value));
    if (First) {
      n->Next = First;
      First->Previous = n;
    }
    First = n;
    if (!Last) Last = n;
    return n;
  }

  Node* AddLast(T value) {
    Node* n = addNode(std::move(value));
    if (Last) {
      n->Previous = Last;
      Last->Next = n;
    }
    Last = n;
    if (!First) First = n;
    return n;
  }

  // On an empty list the value becomes the only node, whatever `node` is;
  // a missing `node` means the end of the list.
  Node* AddAfter(Node* node, T value) {
    if (!First) return AddFirst(std::move(value));
    if (!node) return AddLast(std::move(value));
    checkMember(node);
    Node* n = addNode(std::move(value));
    n->Previous = node;
    n->Next = node->Next;
    if (node->Next) node->Next->Previous = n;
    node->Next = n;
    if (node == Last) Last = n;
    return n;
  }

  // On an empty list or with a missing `node` the value goes first.
  Node* AddBefore(Node* node, T value) {
    if (!First || !node) return AddFirst(std::move(value));
    checkMember(node);
    Node* n = addNode(std::move(value));
    n->Previous = node->Previous;
    n->Next = node;
    if (node->Previous) node->Previous->Next = n;
    node->Previous = n;
    if (node == First) First = n;
    return n;
  }

  // A missing node does nothing. The node keeps its value and links until it
  // is handed out again.
  void Remove(Node* node) {
    if (!node) return;
    checkMember(node);
    if (node->Previous) node->Previous->Next = node->Next;
    if (node->Next) node->Next->Previous = node->Previous;
    if (node == First) First = node->Next;
    if (node == Last) Last = node->Previous;
    node->owner_ = nullptr;
    if (static_cast<size_t>(invalidListNum_) == invalidList_.size()) {
      invalidList_.resize(invalidList_.size() + EXPAND);
    }
    invalidList_[static_cast<size_t>(invalidListNum_++)] = node;
    --count_;
  }

  void RemoveFirst() {
    if (First) Remove(First);
  }
  void RemoveLast() {
    if (Last) Remove(Last);
  }

  // The first node from the front (Find) or from the back (FindLast) whose
  // value's own equality answers true for `value` (ElementEquals: platform
  // objects by their Equals); none when no node does.
  Node* Find(const T& value) const {
    for (Node* n = First; n; n = n->Next) {
      if (ElementEquals(n->Value, value)) return n;
    }
    return nullptr;
  }
  Node* FindLast(const T& value) const {
    for (Node* n = Last; n; n = n->Previous) {
      if (ElementEquals(n->Value, value)) return n;
    }
    return nullptr;
  }

 private:
  friend struct FastLinkedListTestPeer;
  static constexpr size_t kInitialSize = 10;

  // Obtains a node: the most recently removed one, or else the next pool node,
  // growing the pool by EXPAND new nodes when it is used up.
  Node* addNode(T value) {
    Node* n;
    if (invalidListNum_ > 0) {
      n = invalidList_[static_cast<size_t>(--invalidListNum_)];
    } else {
      if (static_cast<size_t>(bufIndex_) == buf_.size()) {
        const size_t old = buf_.size();
        buf_.resize(old + EXPAND);
        for (size_t i = old; i < buf_.size(); ++i) buf_[i] = std::make_unique<Node>();
      }
      n = buf_[static_cast<size_t>(bufIndex_++)].get();
    }
    n->Value = std::move(value);
    n->Next = nullptr;
    n->Previous = nullptr;
    n->owner_ = this;
    ++count_;
    return n;
  }

  void checkMember(const Node* node) const {
    if (node->owner_ != this) {
      throw sys::InvalidOperationException(u"The node is not in this list.");
    }
  }

  int32_t bufIndex_ = 0;
  std::vector<std::unique_ptr<Node>> buf_;  // the pool, in the order made
  int32_t invalidListNum_ = 0;
  std::vector<Node*> invalidList_;  // the free stack; its size is its slot count
  int32_t count_ = 0;
};

}  // namespace orvel

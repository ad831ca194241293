#pragma once
// FastLinkedList<T>: a doubly linked list whose nodes come from a pool that
// the list owns. Removed nodes go on a free stack and are handed out again,
// so a list in a steady state allocates nothing. Callers hold nodes only as
// handles (plain pointers into the pool, valid as long as the list lives) and
// walk the list through their public links.
//
// A node that is not in this list (removed already, or another list's) is
// rejected by Remove, AddAfter and AddBefore, so one node can never be on the
// free stack twice and carry two values at once. No locks.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/util/ElementEquality.h"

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

 private:
  friend class FastLinkedList<T>;
  const FastLinkedList<T>* owner_ = nullptr;  // the list the node is in, if any
};

namespace detail {
[[noreturn]] void ThrowForeignNode();
}  // namespace detail

template <class T>
class FastLinkedList {
 public:
  using Node = FastLinkedListNode<T>;
  static constexpr int32_t EXPAND = 50;

  Node* First = nullptr;
  Node* Last = nullptr;

  FastLinkedList() {
    buf_.reserve(10);
    for (int i = 0; i < 10; ++i) buf_.push_back(std::make_unique<Node>());
    invalidList_.reserve(10);
    Clear();
  }
  FastLinkedList(const FastLinkedList&) = delete;
  FastLinkedList& operator=(const FastLinkedList&) = delete;

  int32_t Count() const noexcept { return count_; }

  // Empties the list; the pool keeps its nodes and hands them out again from
  // its start.
  void Clear() {
    for (int32_t i = 0; i < bufIndex_; ++i) buf_[static_cast<std::size_t>(i)]->owner_ = nullptr;
    bufIndex_ = 0;
    invalidList_.clear();
    count_ = 0;
    First = nullptr;
    Last = nullptr;
  }

  Node* AddFirst(T value) {
    Node* n = Add(std::move(value));
    if (First) {
      n->Next = First;
      First->Previous = n;
    }
    First = n;
    if (!Last) Last = n;
    return n;
  }
  Node* AddLast(T value) {
    Node* n = Add(std::move(value));
    if (Last) {
      n->Previous = Last;
      Last->Next = n;
    }
    Last = n;
    if (!First) First = n;
    return n;
  }
  // On an empty list: the new node is the only one. A missing node: append.
  Node* AddAfter(Node* node, T value) {
    if (!First) return AddFirst(std::move(value));
    if (!node) return AddLast(std::move(value));
    CheckMember(node);
    Node* n = Add(std::move(value));
    n->Previous = node;
    n->Next = node->Next;
    if (node->Next) node->Next->Previous = n;
    node->Next = n;
    if (node == Last) Last = n;
    return n;
  }
  // On an empty list or with a missing node: the new node goes first.
  Node* AddBefore(Node* node, T value) {
    if (!First || !node) return AddFirst(std::move(value));
    CheckMember(node);
    Node* n = Add(std::move(value));
    n->Previous = node->Previous;
    n->Next = node;
    if (node->Previous) node->Previous->Next = n;
    node->Previous = n;
    if (node == First) First = n;
    return n;
  }

  // A missing node does nothing; a node not in this list is rejected.
  void Remove(Node* node) {
    if (!node) return;
    CheckMember(node);
    if (node->Previous) node->Previous->Next = node->Next;
    if (node->Next) node->Next->Previous = node->Previous;
    if (node == First) First = node->Next;
    if (node == Last) Last = node->Previous;
    if (invalidList_.size() == invalidList_.capacity()) invalidList_.reserve(invalidList_.capacity() + EXPAND);
    invalidList_.push_back(node);
    node->owner_ = nullptr;
    --count_;
  }
  void RemoveFirst() {
    if (count_ > 0) Remove(First);
  }
  void RemoveLast() {
    if (count_ > 0) Remove(Last);
  }

  // The first node, from the front (Find) or from the back (FindLast), whose
  // value's own equality accepts `value`. A node without a value fails.
  Node* Find(const T& value) const {
    for (Node* n = First; n; n = n->Next) {
      if (ValueEquals(n->Value, value)) return n;
    }
    return nullptr;
  }
  Node* FindLast(const T& value) const {
    for (Node* n = Last; n; n = n->Previous) {
      if (ValueEquals(n->Value, value)) return n;
    }
    return nullptr;
  }

 private:
  Node* Add(T value) {
    Node* n;
    if (!invalidList_.empty()) {
      n = invalidList_.back();
      invalidList_.pop_back();
    } else {
      if (bufIndex_ == static_cast<int32_t>(buf_.size())) {
        buf_.reserve(buf_.size() + EXPAND);
        for (int i = 0; i < EXPAND; ++i) buf_.push_back(std::make_unique<Node>());
      }
      n = buf_[static_cast<std::size_t>(bufIndex_++)].get();
    }
    n->Value = std::move(value);
    n->Next = nullptr;
    n->Previous = nullptr;
    n->owner_ = this;
    ++count_;
    return n;
  }
  void CheckMember(const Node* node) const {
    if (node->owner_ != this) detail::ThrowForeignNode();
  }
  static bool ValueEquals(const T& self, const T& other) {
    if constexpr (IsSharedPtr<T>::value) {
      if (!self) sys::ThrowNullReference();
    } else if constexpr (std::is_same_v<T, sys::String> || IsSysArray<T>::value) {
      if (self.IsNull()) sys::ThrowNullReference();
    }
    return ElementEquals(self, other);
  }

  int32_t bufIndex_ = 0;
  std::vector<std::unique_ptr<Node>> buf_;
  std::vector<Node*> invalidList_;
  int32_t count_ = 0;
};

}  // namespace orvel

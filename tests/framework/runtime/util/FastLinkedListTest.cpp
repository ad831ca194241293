/*
 * Tests a doubly linked list that takes its nodes from a pool of its own. Adding a value uses the
 * most recently removed node if there is one and otherwise the next unused pool node; removing
 * puts the node on a free stack, and Clear starts the pool over. Callers hold raw node pointers as
 * handles, so much of the testing is about which handles are accepted and when a node comes back
 * into use. The peer struct exposes pool and stack, and the fixture's Values checks the links in
 * both directions before it returns the contents.
 */
#include "framework/runtime/util/FastLinkedList.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "framework/runtime/lang/JInteger.h"

namespace orvel {

// Looks into the pool and the free stack, which callers cannot see.
struct FastLinkedListTestPeer {
  // Counts the nodes the pool holds, whether or not they are in the list.
  template <class T>
  static size_t PoolSize(const FastLinkedList<T>& l) { return l.buf_.size(); }
  // This is the room on the stack, not the number of nodes waiting there: a new list reports 10
  // although nothing has been removed.
  template <class T>
  static size_t FreeSlots(const FastLinkedList<T>& l) { return l.invalidList_.size(); }
  template <class T>
  static const FastLinkedListNode<T>* PoolNode(const FastLinkedList<T>& l, size_t i) {
    // The pool stores pointers to separately allocated nodes, so a growing pool moves the pointers
    // while the nodes stay where they are. Handles held by callers depend on this.
    return l.buf_[i].get();
  }
};

namespace {

using Peer = FastLinkedListTestPeer;
using List = FastLinkedList<int>;
using Node = List::Node;

class FastLinkedListTest : public testing::Test {
 protected:
  // The values from First along Next, after checking that the walk back along
  // Previous visits the same nodes and that Count and the ends agree.
  std::vector<int> Values() const {
    std::vector<const Node*> forward;
    for (const Node* n = list_.First; n; n = n->Next) {
      forward.push_back(n);
      // Stops the walk if broken links form a cycle; the tests that call this keep no more than 11
      // nodes. ADD_FAILURE does not leave the function, hence the break.
      if (forward.size() > 1000) {
        ADD_FAILURE() << "cycle";
        break;
      }
    }
    std::vector<const Node*> backward;
    for (const Node* n = list_.Last; n; n = n->Previous) {
      // Inserting at the front turns the backward walk into forward order, ready for the
      // comparison below.
      backward.insert(backward.begin(), n);
      // No failure is reported here because the comparison does it: 1001 nodes do not equal a
      // shorter forward walk.
      if (backward.size() > 1000) break;
    }
    // Node addresses are compared, not values, so two nodes with equal values cannot hide a wrong
    // link. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(static_cast<int32_t>(forward.size()), list_.Count());
    EXPECT_EQ(list_.First == nullptr, list_.Last == nullptr);
    if (list_.First) {
      EXPECT_EQ(list_.First->Previous, nullptr);
    }
    if (list_.Last) {
      EXPECT_EQ(list_.Last->Next, nullptr);
    }
    std::vector<int> values;
    for (const Node* n : forward) values.push_back(n->Value);
    return values;
  }

  List list_;
};

TEST_F(FastLinkedListTest, NewListIsEmpty) {
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.First, nullptr);
  EXPECT_EQ(list_.Last, nullptr);
  EXPECT_EQ(Peer::PoolSize(list_), 10u);
  EXPECT_EQ(Peer::FreeSlots(list_), 10u);
}

TEST_F(FastLinkedListTest, PoolHandsOutItsNodesInOrderAndGrowsByFifty) {
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(list_.AddLast(i), Peer::PoolNode(list_, size_t(i))) << i;
  }
  EXPECT_EQ(Peer::PoolSize(list_), 10u);
  // Taken while the pool is still full at 10, so that the check after the growth can show the node
  // did not move.
  const Node* first = Peer::PoolNode(list_, 0);
  const Node* eleventh = list_.AddLast(10);
  EXPECT_EQ(Peer::PoolSize(list_), 60u);
  EXPECT_EQ(eleventh, Peer::PoolNode(list_, 10));
  EXPECT_EQ(Peer::PoolNode(list_, 0), first) << "old nodes keep their places";
  EXPECT_EQ(Values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(FastLinkedListTest, RemovedNodeIsReusedFirst) {
  Node* a = list_.AddLast(1);
  list_.AddLast(2);
  list_.Remove(a);
  // Eight pool nodes are still unused at this point, yet the removed node is taken before them.
  Node* d = list_.AddLast(4);
  EXPECT_EQ(d, a);
  EXPECT_EQ(Values(), (std::vector<int>{2, 4}));
}

TEST_F(FastLinkedListTest, FreeStackGrowsAtTheEleventhRemove) {
  for (int i = 0; i < 11; ++i) list_.AddLast(i);
  // Removes pool nodes 0 to 9 in that order, which fills the stack's ten places exactly. Removing
  // node 10 then needs an eleventh place, and the stack grows by 50 to 60.
  for (int i = 0; i < 10; ++i) list_.RemoveFirst();
  EXPECT_EQ(Peer::FreeSlots(list_), 10u);
  list_.RemoveFirst();
  EXPECT_EQ(Peer::FreeSlots(list_), 60u);
  EXPECT_EQ(list_.Count(), 0);
  // The stack hands out the most recently removed node first.
  EXPECT_EQ(list_.AddLast(99), Peer::PoolNode(list_, 10));
  EXPECT_EQ(list_.AddLast(98), Peer::PoolNode(list_, 9));
}

struct InsertCase {
  const char* name;
  // Starts from the list 1, 2, 3 (or empty) and inserts 9.
  bool empty;
  // None stands for a null anchor: AddAfter then appends at the end and AddBefore puts the value
  // at the front.
  enum Where { AfterNone, BeforeNone, AfterLast, BeforeFirst, AfterMiddle, BeforeMiddle } where;
  std::vector<int> expected;
};

TEST_F(FastLinkedListTest, InsertRelativeToNodes) {
  const InsertCase cases[] = {
      {"after none appends", false, InsertCase::AfterNone, {1, 2, 3, 9}},
      {"before none prepends", false, InsertCase::BeforeNone, {9, 1, 2, 3}},
      {"after last", false, InsertCase::AfterLast, {1, 2, 3, 9}},
      {"before first", false, InsertCase::BeforeFirst, {9, 1, 2, 3}},
      {"after middle", false, InsertCase::AfterMiddle, {1, 2, 9, 3}},
      {"before middle", false, InsertCase::BeforeMiddle, {1, 9, 2, 3}},
      {"after none on empty", true, InsertCase::AfterNone, {9}},
      {"before none on empty", true, InsertCase::BeforeNone, {9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's list, so each must begin by emptying it.
    list_.Clear();
    // Stays null in the two cases that start empty; neither of them uses it.
    Node* middle = nullptr;
    if (!c.empty) {
      list_.AddLast(1);
      middle = list_.AddLast(2);
      list_.AddLast(3);
    }
    Node* n = nullptr;
    switch (c.where) {
      case InsertCase::AfterNone: n = list_.AddAfter(nullptr, 9); break;
      case InsertCase::BeforeNone: n = list_.AddBefore(nullptr, 9); break;
      case InsertCase::AfterLast: n = list_.AddAfter(list_.Last, 9); break;
      case InsertCase::BeforeFirst: n = list_.AddBefore(list_.First, 9); break;
      case InsertCase::AfterMiddle: n = list_.AddAfter(middle, 9); break;
      case InsertCase::BeforeMiddle: n = list_.AddBefore(middle, 9); break;
    }
    EXPECT_EQ(Values(), c.expected);
    // Must be an ASSERT, since the next line reads through n.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Value, 9);
    // Values has shown that the last value is 9. This adds that the returned handle is that very
    // node and not another one holding 9.
    if (c.where == InsertCase::AfterLast) {
      EXPECT_EQ(list_.Last, n);
    }
    if (c.where == InsertCase::BeforeFirst) {
      EXPECT_EQ(list_.First, n);
    }
  }
}

TEST_F(FastLinkedListTest, EmptyListTakesAnyAnchor) {
  // On an empty list the anchor is not looked at: even a stale node is fine.
  Node* stale = list_.AddLast(1);
  // Leaves the list empty and the handle outside it. With other nodes in the list, such an anchor
  // would be refused with an exception.
  list_.Remove(stale);
  EXPECT_EQ(list_.AddAfter(stale, 5)->Value, 5);
  list_.Clear();
  EXPECT_EQ(list_.AddBefore(stale, 6)->Value, 6);
  EXPECT_EQ(Values(), (std::vector<int>{6}));
}

TEST_F(FastLinkedListTest, RemoveFromEachPlace) {
  struct Case {
    const char* name;
    int removeIndex;  // of the nodes 1, 2, 3
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"first", 0, {2, 3}}, {"middle", 1, {1, 3}}, {"last", 2, {1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list_.Clear();
    // Initializers in braces run from left to right, so the list is certain to be 1, 2, 3 and the
    // index matches the position.
    Node* nodes[] = {list_.AddLast(1), list_.AddLast(2), list_.AddLast(3)};
    list_.Remove(nodes[c.removeIndex]);
    EXPECT_EQ(Values(), c.expected);
  }
}

TEST_F(FastLinkedListTest, RemovingNothingChangesNothing) {
  list_.RemoveFirst();
  list_.RemoveLast();
  // Null means there is nothing to remove, unlike in the insert methods, where null names an end
  // of the list.
  list_.Remove(nullptr);
  EXPECT_EQ(Values(), std::vector<int>{});
  list_.AddLast(1);
  list_.Remove(nullptr);
  EXPECT_EQ(Values(), std::vector<int>{1});
}

TEST_F(FastLinkedListTest, RemovingTheOnlyNodeEmptiesTheList) {
  Node* n = list_.AddFirst(7);
  list_.Remove(n);
  EXPECT_EQ(list_.First, nullptr);
  EXPECT_EQ(list_.Last, nullptr);
  EXPECT_EQ(list_.Count(), 0);
  // The removed node keeps its value until it is handed out again.
  EXPECT_EQ(n->Value, 7);
}

TEST_F(FastLinkedListTest, RemoveFirstAndLast) {
  for (int i = 1; i <= 4; ++i) list_.AddLast(i);
  list_.RemoveFirst();
  list_.RemoveLast();
  EXPECT_EQ(Values(), (std::vector<int>{2, 3}));
}

TEST_F(FastLinkedListTest, ClearRestartsThePool) {
  list_.AddLast(1);
  Node* b = list_.AddLast(2);
  list_.Remove(list_.First);  // the pool's first node goes on the free stack
  list_.Clear();
  EXPECT_EQ(Values(), std::vector<int>{});
  // Clear must empty the free stack as well as restart the pool. An entry for node 0 left on the
  // stack would let that node be handed out twice, once from each.
  EXPECT_EQ(list_.AddFirst(3), Peer::PoolNode(list_, 0));
  EXPECT_EQ(list_.AddLast(4), b);
  EXPECT_EQ(Values(), (std::vector<int>{3, 4}));
  EXPECT_EQ(Peer::PoolSize(list_), 10u);
}

TEST_F(FastLinkedListTest, NodeRemovedTwiceIsRefusedAndNeverHandedOutTwice) {
  Node* a = list_.AddLast(1);
  list_.AddLast(2);
  list_.Remove(a);
  // A second entry for the same node on the free stack would give both of the next adds that node,
  // so x and y would be equal and the list would be corrupted.
  EXPECT_THROW(list_.Remove(a), sys::InvalidOperationException);
  Node* x = list_.AddLast(3);
  Node* y = list_.AddLast(4);
  EXPECT_NE(x, y);
  EXPECT_EQ(Values(), (std::vector<int>{2, 3, 4}));
}

TEST_F(FastLinkedListTest, NodesNotInThisListAreRefused) {
  List other;
  Node* foreign = other.AddLast(1);
  Node handMade(5);
  list_.AddLast(1);
  Node* removed = list_.AddLast(2);
  list_.Remove(removed);
  // One node belongs to another list, one was never in a pool, and one is from this list's pool
  // but lies on its free stack.
  for (Node* n : {foreign, &handMade, removed}) {
    EXPECT_THROW(list_.Remove(n), sys::InvalidOperationException);
    EXPECT_THROW(list_.AddAfter(n, 9), sys::InvalidOperationException);
    EXPECT_THROW(list_.AddBefore(n, 9), sys::InvalidOperationException);
  }
  // The refusals come before any link changes, so both lists are as they were.
  EXPECT_EQ(Values(), std::vector<int>{1});
  EXPECT_EQ(other.Count(), 1);
  // After Clear the old handles are stale too.
  Node* kept = list_.First;
  list_.Clear();
  list_.AddLast(8);
  list_.AddLast(9);
  // A handle kept across Clear does not stay stale: once its node is handed out again, it refers
  // to the new value.
  EXPECT_EQ(list_.First, kept) << "reused for the new first value";
  // This is the pool's second node. After the next Clear a single add takes the first one, so this
  // handle is outside the list when Remove gets it.
  Node* staleAfterClear = list_.Last;
  list_.Clear();
  list_.AddLast(1);
  EXPECT_THROW(list_.Remove(staleAfterClear), sys::InvalidOperationException);
}

TEST_F(FastLinkedListTest, FindFromEitherEnd) {
  Node* first = list_.AddLast(1);
  list_.AddLast(2);
  Node* third = list_.AddLast(1);
  EXPECT_EQ(list_.Find(1), first);
  EXPECT_EQ(list_.FindLast(1), third);
  EXPECT_EQ(list_.Find(3), nullptr);
  EXPECT_EQ(list_.FindLast(3), nullptr);
}

TEST(FastLinkedListValuesTest, FindUsesTheBoxedValuesOwnEquality) {
  FastLinkedList<std::shared_ptr<sys::Object>> list;
  auto plain = std::make_shared<sys::Object>();  // identity is its only equality
  auto* first = list.AddLast(std::make_shared<JInteger>(7));
  list.AddLast(plain);
  auto* third = list.AddLast(std::make_shared<JInteger>(7));
  list.AddLast(nullptr);
  // Another box of the same number finds the boxes of 7, not by pointer.
  const auto seven = std::make_shared<JInteger>(7);
  EXPECT_EQ(list.Find(seven), first);
  // The search starts at the null value at the end, so comparing has to cope with null in the
  // list.
  EXPECT_EQ(list.FindLast(seven), third);
  EXPECT_EQ(list.Find(std::make_shared<JInteger>(8)), nullptr);
  EXPECT_EQ(list.Find(plain), first->Next);
  EXPECT_EQ(list.Find(std::make_shared<sys::Object>()), nullptr);
  EXPECT_EQ(list.Find(nullptr), list.Last);
}

TEST(FastLinkedListValuesTest, SteadyStateCirculatesNodes) {
  FastLinkedList<std::string> list;
  for (int round = 0; round < 200; ++round) {
    list.AddLast("v" + std::to_string(round));
    // The list peaks at six nodes, after which every add is matched by a removal. Ten pool nodes
    // are therefore enough for all 200 rounds, and the values of rounds 195 to 199 remain.
    if (list.Count() > 5) list.RemoveFirst();
  }
  EXPECT_EQ(Peer::PoolSize(list), 10u);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.First->Value, "v195");
  EXPECT_EQ(list.Last->Value, "v199");
}

}  // namespace
}  // namespace orvel

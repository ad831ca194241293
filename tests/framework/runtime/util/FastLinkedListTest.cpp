#include <gtest/gtest.h>

#include <vector>

#include "engine/sys/String.h"
#include "framework/runtime/util/FastLinkedList.h"

namespace orvel {
namespace {

using List = FastLinkedList<int>;
using Node = List::Node;

std::vector<int> Forward(const List& list) {
  std::vector<int> out;
  for (Node* n = list.First; n; n = n->Next) out.push_back(n->Value);
  return out;
}
std::vector<int> Backward(const List& list) {
  std::vector<int> out;
  for (Node* n = list.Last; n; n = n->Previous) out.push_back(n->Value);
  return out;
}
void ExpectList(const List& list, std::vector<int> expected) {
  EXPECT_EQ(list.Count(), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(Forward(list), expected);
  std::vector<int> reversed(expected.rbegin(), expected.rend());
  EXPECT_EQ(Backward(list), reversed);
}

TEST(FastLinkedList, AddsAtBothEndsAndAroundANode) {
  List list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First, nullptr);
  EXPECT_EQ(list.Last, nullptr);
  Node* two = list.AddLast(2);
  list.AddFirst(1);
  Node* four = list.AddLast(4);
  list.AddAfter(two, 3);
  list.AddBefore(list.First, 0);
  ExpectList(list, {0, 1, 2, 3, 4});
  Node* five = list.AddAfter(four, 5);
  EXPECT_EQ(list.Last, five);
  list.AddAfter(nullptr, 6);   // a missing anchor: the end
  list.AddBefore(nullptr, -1);  // a missing anchor: the front
  ExpectList(list, {-1, 0, 1, 2, 3, 4, 5, 6});
}

TEST(FastLinkedList, OnAnEmptyListEveryAddMakesTheOnlyNode) {
  List other;
  Node* foreign = other.AddLast(9);
  for (int form = 0; form < 2; ++form) {
    List list;
    Node* n = form == 0 ? list.AddAfter(foreign, 1) : list.AddBefore(foreign, 1);
    EXPECT_EQ(list.First, n);
    EXPECT_EQ(list.Last, n);
    ExpectList(list, {1});
  }
}

TEST(FastLinkedList, RemovedNodesAreHandedOutAgainLatestFirst) {
  List list;
  Node* a = list.AddLast(1);
  list.AddLast(2);
  list.Remove(a);
  Node* d = list.AddLast(4);
  EXPECT_EQ(d, a);  // the node that carried 1 now carries 4
  ExpectList(list, {2, 4});

  Node* x = list.AddLast(5);
  Node* y = list.AddLast(6);
  list.Remove(x);
  list.Remove(y);
  EXPECT_EQ(list.AddLast(7), y);
  EXPECT_EQ(list.AddLast(8), x);
  ExpectList(list, {2, 4, 7, 8});
}

TEST(FastLinkedList, ANodeRemovedTwiceIsRejectedAndNeverCarriesTwoValues) {
  List list;
  Node* a = list.AddLast(1);
  list.AddLast(2);
  list.Remove(a);
  EXPECT_THROW(list.Remove(a), sys::InvalidOperationException);
  EXPECT_THROW(list.AddAfter(a, 9), sys::InvalidOperationException);
  EXPECT_THROW(list.AddBefore(a, 9), sys::InvalidOperationException);
  ExpectList(list, {2});
  Node* p = list.AddLast(3);
  Node* q = list.AddLast(4);
  EXPECT_NE(p, q);
  ExpectList(list, {2, 3, 4});

  List other;
  Node* foreign = other.AddLast(5);
  EXPECT_THROW(list.Remove(foreign), sys::InvalidOperationException);
  ExpectList(other, {5});
}

TEST(FastLinkedList, PoolGrowsBeyondItsFirstNodesAndKeepsThem) {
  List list;
  std::vector<Node*> nodes;
  for (int i = 0; i < 70; ++i) nodes.push_back(list.AddLast(i));
  for (int i = 0; i < 70; ++i) EXPECT_EQ(nodes[i]->Value, i);  // handles stay valid as the pool grows
  for (int i = 0; i < 70; ++i) list.RemoveFirst();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First, nullptr);
  EXPECT_EQ(list.Last, nullptr);
  std::vector<Node*> again;
  for (int i = 0; i < 70; ++i) again.push_back(list.AddLast(i));
  // All 70 come from the free stack, the last removed first.
  for (int i = 0; i < 70; ++i) EXPECT_EQ(again[i], nodes[69 - i]);
}

TEST(FastLinkedList, RemovingAtTheEdgesAndFromAnEmptyList) {
  List list;
  list.RemoveFirst();
  list.RemoveLast();
  list.Remove(nullptr);
  ExpectList(list, {});
  Node* only = list.AddLast(1);
  list.Remove(only);
  ExpectList(list, {});
  EXPECT_EQ(list.First, nullptr);
  for (int x : {1, 2, 3}) list.AddLast(x);
  list.RemoveLast();
  list.RemoveFirst();
  ExpectList(list, {2});
}

TEST(FastLinkedList, ClearHandsOutThePoolFromItsStart) {
  List list;
  Node* first = list.AddLast(1);
  list.AddLast(2);
  list.Remove(first);  // first is on the free stack
  list.Clear();
  ExpectList(list, {});
  EXPECT_EQ(list.AddFirst(5), first);
  Node* second = list.AddLast(6);
  EXPECT_NE(second, first);
  ExpectList(list, {5, 6});
}

TEST(FastLinkedList, NodesOfAClearedListAreNoLongerMembers) {
  List list;
  Node* a = list.AddLast(1);
  Node* b = list.AddLast(2);
  list.Clear();
  EXPECT_THROW(list.Remove(b), sys::InvalidOperationException);
  Node* c = list.AddLast(3);  // reuses a's node: a member again
  EXPECT_EQ(c, a);
  list.Remove(a);
  ExpectList(list, {});
}

TEST(FastLinkedList, FindFromEitherEnd) {
  List list;
  Node* one = list.AddLast(1);
  list.AddLast(2);
  Node* lastOne = list.AddLast(1);
  EXPECT_EQ(list.Find(1), one);
  EXPECT_EQ(list.FindLast(1), lastOne);
  EXPECT_EQ(list.Find(3), nullptr);

  FastLinkedList<sys::String> texts;
  texts.AddLast(sys::String(u"a"));
  texts.AddLast(sys::String());
  EXPECT_NE(texts.Find(sys::String(u"a")), nullptr);
  // A node without a value makes the search fail.
  EXPECT_THROW(texts.Find(sys::String(u"b")), sys::NullReferenceException);
}

}  // namespace
}  // namespace orvel

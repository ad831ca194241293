#pragma once
// The block coder written the plain way: a bit-at-a-time writer and reader,
// the tree built by scanning the node list for the two lightest nodes, codes
// walked from their leaves and the input decoded by walking the tree one bit
// per step. Differential tests hold the fast coder to it, block for block.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace storetest {

using namespace orvel;

inline constexpr int32_t kNone = -1;
// A tree of 256 leaves has 511 nodes; the one-value tree (a root whose two
// branches are the same leaf) reads back as 3.
inline constexpr std::size_t kMaxTreeNodes = 511;
inline constexpr int64_t kHeaderBits = 32;

// A tree node; children and parent are indexes into the call's node pool.
struct Node {
  int32_t parent_ = kNone;
  int32_t left_ = kNone;   // reached by bit 0
  int32_t right_ = kNone;  // reached by bit 1
  int32_t weight_ = 0;
  int32_t value_ = 0;      // the byte value of a leaf, 0 for inner nodes
};

// Grows by doubling from 1024 bytes; bit k is bit (k mod 8) of byte (k / 8).
class BitWriter {
 public:
  BitWriter() : buffer_(1024, 0) {}

  void WriteBit(bool bit) {
    if (bitPoint_ == static_cast<int64_t>(buffer_.size()) * 8) buffer_.resize(buffer_.size() * 2, 0);
    if (bit) buffer_[static_cast<std::size_t>(bitPoint_ >> 3)] |= static_cast<uint8_t>(1u << (bitPoint_ & 7));
    ++bitPoint_;
  }
  void WriteByte(int32_t value) {
    for (int i = 0; i < 8; ++i) WriteBit(((value >> i) & 1) != 0);
  }
  int64_t BitCount() const { return bitPoint_; }
  const std::vector<uint8_t>& Bytes() const { return buffer_; }

 private:
  std::vector<uint8_t> buffer_;
  int64_t bitPoint_ = 0;
};

// Reads bits of a block and refuses to go past its end.
class BitReader {
 public:
  explicit BitReader(const ByteArray& data) : data_(data.Data()), bitLength_(int64_t{data.Length()} * 8) {}

  void Seek(int64_t bit) { bitPoint_ = bit; }
  int64_t Position() const { return bitPoint_; }
  bool AtEnd() const { return bitPoint_ >= bitLength_; }

  bool ReadBit() {
    if (AtEnd()) sys::ThrowIndexOutOfRange();
    const bool bit = ((data_[bitPoint_ >> 3] >> (bitPoint_ & 7)) & 1) != 0;
    ++bitPoint_;
    return bit;
  }
  int32_t ReadByte() {
    int32_t value = 0;
    for (int i = 0; i < 8; ++i) value |= (ReadBit() ? 1 : 0) << i;
    return value;
  }

 private:
  const uint8_t* data_;
  int64_t bitLength_;
  int64_t bitPoint_ = 0;
};

// Index of the lightest node of list other than skip; on equal weights the one
// nearest the end wins.
inline std::size_t Lightest(const std::vector<int32_t>& list, const std::vector<Node>& nodes, std::size_t skip) {
  std::size_t best = list.size();
  int32_t bestWeight = std::numeric_limits<int32_t>::max();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == skip) continue;
    const int32_t w = nodes[static_cast<std::size_t>(list[i])].weight_;
    if (w <= bestWeight) {
      best = i;
      bestWeight = w;
    }
  }
  return best;
}

// Builds the code tree; returns the root. leafOf receives each value's leaf.
inline int32_t BuildTree(const ByteArray& data, std::vector<Node>& nodes, std::array<int32_t, 256>& leafOf) {
  std::array<int32_t, 256> weights{};
  for (uint8_t b : data) ++weights[b];
  leafOf.fill(kNone);

  std::vector<int32_t> list;
  for (int32_t v = 0; v < 256; ++v) {
    if (weights[static_cast<std::size_t>(v)] <= 0) continue;
    leafOf[static_cast<std::size_t>(v)] = static_cast<int32_t>(nodes.size());
    list.push_back(static_cast<int32_t>(nodes.size()));
    nodes.push_back(Node{kNone, kNone, kNone, weights[static_cast<std::size_t>(v)], v});
  }

  if (list.size() == 1) {
    // One distinct value: a root whose both branches are that same leaf.
    const int32_t leaf = list[0];
    const auto root = static_cast<int32_t>(nodes.size());
    nodes.push_back(Node{kNone, leaf, leaf, nodes[static_cast<std::size_t>(leaf)].weight_ * 2, 0});
    nodes[static_cast<std::size_t>(leaf)].parent_ = root;
    return root;
  }

  while (list.size() > 1) {
    const std::size_t lowest = Lightest(list, nodes, list.size());
    const std::size_t second = Lightest(list, nodes, lowest);
    const int32_t left = list[second];
    const int32_t right = list[lowest];
    const auto parent = static_cast<int32_t>(nodes.size());
    nodes.push_back(Node{kNone, left, right,
                         nodes[static_cast<std::size_t>(left)].weight_ + nodes[static_cast<std::size_t>(right)].weight_, 0});
    nodes[static_cast<std::size_t>(left)].parent_ = parent;
    nodes[static_cast<std::size_t>(right)].parent_ = parent;
    list.push_back(parent);
    // Remove the two children, keeping the order of the others.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::max(lowest, second)));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(lowest, second)));
  }
  return list[0];
}

// Pre-order: a node writes 0 and its left subtree when it has a left child,
// then 0 and its right subtree when it has a right child, and is written as a
// leaf only when it has neither (so the one-value tree writes its leaf twice).
inline void WriteTree(const std::vector<Node>& nodes, int32_t root, BitWriter& out) {
  // The depth is bounded by the 256 byte values; an explicit stack keeps it off
  // the call stack anyway. Each entry is a node and how far it was written.
  struct Frame {
    int32_t node;
    int stage;  // 0: nothing yet, 1: left done, 2: right done
  };
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    const Node& n = nodes[static_cast<std::size_t>(f.node)];
    if (f.stage == 0) {
      f.stage = 1;
      if (n.left_ == kNone && n.right_ == kNone) {
        out.WriteBit(true);
        out.WriteByte(n.value_);
        stack.pop_back();
      } else if (n.left_ != kNone) {
        out.WriteBit(false);
        stack.push_back({n.left_, 0});
      }
    } else if (f.stage == 1) {
      f.stage = 2;
      if (n.right_ != kNone) {
        out.WriteBit(false);
        stack.push_back({n.right_, 0});
      }
    } else {
      stack.pop_back();
    }
  }
}

// The code of each value, root end first; a leaf counts as its parent's left
// child when it is both (the one-value tree), so such a value costs one 0 bit.
inline std::array<std::vector<bool>, 256> MakeCodes(const std::vector<Node>& nodes,
                                              const std::array<int32_t, 256>& leafOf) {
  std::array<std::vector<bool>, 256> codes;
  for (std::size_t v = 0; v < 256; ++v) {
    int32_t node = leafOf[v];
    if (node == kNone) continue;
    std::vector<bool>& code = codes[v];
    for (int32_t parent = nodes[static_cast<std::size_t>(node)].parent_; parent != kNone;
         node = parent, parent = nodes[static_cast<std::size_t>(node)].parent_) {
      code.push_back(nodes[static_cast<std::size_t>(parent)].left_ != node);
    }
    // Collected leaf first; written root end first.
    std::reverse(code.begin(), code.end());
  }
  return codes;
}

// Reads the tree in pre-order without recursion; at most kMaxTreeNodes nodes.
// A node is a leaf when its first bit is 1; otherwise its left subtree
// follows, then a bit that is 1 when the node has no right subtree and 0 when
// the right subtree follows.
inline int32_t ReadTree(BitReader& in, std::vector<Node>& nodes) {
  auto newNode = [&nodes]() {
    if (nodes.size() >= kMaxTreeNodes) throw sys::FormatException(u"The code tree of the compressed block is too large.");
    nodes.push_back(Node{});
    return static_cast<int32_t>(nodes.size() - 1);
  };
  struct Frame {
    int32_t node;
    bool leftDone;
  };
  std::vector<Frame> stack;
  const int32_t root = newNode();
  int32_t current = root;
  for (;;) {
    if (in.ReadBit()) {
      nodes[static_cast<std::size_t>(current)].value_ = in.ReadByte();
      // current is complete: go up to the first node that may still read a
      // right subtree.
      current = kNone;
      while (!stack.empty()) {
        Frame& f = stack.back();
        if (!f.leftDone) {
          f.leftDone = true;
          if (!in.ReadBit()) {
            current = newNode();
            nodes[static_cast<std::size_t>(f.node)].right_ = current;
            break;
          }
        }
        stack.pop_back();
      }
      if (current == kNone) return root;
    } else {
      stack.push_back({current, false});
      const int32_t child = newNode();
      nodes[static_cast<std::size_t>(current)].left_ = child;
      current = child;
    }
  }
}

inline ByteArray Compress(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return data;

  std::vector<Node> nodes;
  nodes.reserve(kMaxTreeNodes);
  std::array<int32_t, 256> leafOf{};
  const int32_t root = BuildTree(data, nodes, leafOf);

  BitWriter out;
  WriteTree(nodes, root, out);
  const auto codes = MakeCodes(nodes, leafOf);
  for (uint8_t b : data) {
    for (bool bit : codes[b]) out.WriteBit(bit);
  }

  const int64_t bits = out.BitCount();
  if (bits > std::numeric_limits<int32_t>::max() - 7) return {};
  const auto bodyLength = static_cast<int32_t>((bits + 7) / 8);
  if (bodyLength > std::numeric_limits<int32_t>::max() - 4) return {};
  ByteArray result(4 + bodyLength);
  uint8_t* p = result.Data();
  const auto n = static_cast<uint32_t>(bits);
  p[0] = static_cast<uint8_t>(n >> 24);
  p[1] = static_cast<uint8_t>(n >> 16);
  p[2] = static_cast<uint8_t>(n >> 8);
  p[3] = static_cast<uint8_t>(n);
  std::copy_n(out.Bytes().begin(), bodyLength, p + 4);
  return result;
}

inline ByteArray Expand(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return data;

  // Errors of the header and the tree reach the caller.
  if (data.Length() < 4) sys::ThrowIndexOutOfRange();
  const uint8_t* p = data.Data();
  const auto n = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                                      (uint32_t{p[2]} << 8) | uint32_t{p[3]});
  BitReader in(data);
  in.Seek(kHeaderBits);
  std::vector<Node> nodes;
  nodes.reserve(kMaxTreeNodes);
  const int32_t root = ReadTree(in, nodes);

  // A broken code stream gives null. Every code but the root-leaf one costs at
  // least one bit, so the output never exceeds the block's bits.
  std::vector<uint8_t> out;
  const int64_t end = kHeaderBits + n;
  const Node& rootNode = nodes[static_cast<std::size_t>(root)];
  if (rootNode.left_ == kNone) {
    // A lone leaf at the root reads no bits per byte: any claimed bits would
    // never be used up.
    if (in.Position() < end) return {};
    return ByteArray(0);
  }
  while (in.Position() < end) {
    int32_t node = root;
    while (nodes[static_cast<std::size_t>(node)].left_ != kNone) {
      if (in.AtEnd()) return {};
      const Node& cur = nodes[static_cast<std::size_t>(node)];
      node = in.ReadBit() ? cur.right_ : cur.left_;
      if (node == kNone) return {};
    }
    out.push_back(static_cast<uint8_t>(nodes[static_cast<std::size_t>(node)].value_));
  }
  return ByteArray::From(out);
}

}  // namespace storetest

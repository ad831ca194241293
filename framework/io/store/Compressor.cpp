#include "framework/io/store/Compressor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/runtime/util/Log.h"

namespace orvel {
namespace {

// Step timings, logged only while both switches are on.
bool TimingOn() { return Config::PRINT && Config::LOG_COMPRESS; }
int64_t NowNanos() { return sys::Clock::Current().MonotonicNanos(); }
void LogTiming(const char16_t* label, int64_t startNanos) {
  Log::Println(String(label) + String(std::to_string((NowNanos() - startNanos) / 1000000)));
}

constexpr int32_t kNone = -1;
// A tree of 256 leaves has 511 nodes; the one-value tree (a root whose two
// branches are the same leaf) reads back as 3.
constexpr std::size_t kMaxTreeNodes = 511;
constexpr int64_t kHeaderBits = 32;

// A tree node; children and parent are indexes into the call's node pool.
struct Node {
  int32_t parent = kNone;
  int32_t left = kNone;   // reached by bit 0
  int32_t right = kNone;  // reached by bit 1
  int32_t weight = 0;
  int32_t value = 0;      // the byte value of a leaf, 0 for inner nodes
};

// Writes bits least significant first through a 64-bit accumulator into a
// buffer sized beforehand to the exact bit count. Every full word is stored at
// once; since it is wholly inside the count it never passes the buffer's end.
class BitSink {
 public:
  explicit BitSink(uint8_t* out) : out_(out) {}

  // The low len bits of bits (1 <= len <= 64; the bits above len are 0).
  void Put(uint64_t bits, int len) {
    acc_ |= bits << count_;
    const int total = count_ + len;
    if (total >= 64) {
      StoreLe64(out_, acc_);
      out_ += 8;
      acc_ = count_ == 0 ? 0 : bits >> (64 - count_);
      count_ = total - 64;
    } else {
      count_ = total;
    }
  }
  // The bits still held, in as many bytes as they need (the spare high bits
  // of the last one 0).
  void Finish() {
    for (int i = 0; i < count_; i += 8) *out_++ = static_cast<uint8_t>(acc_ >> i);
    acc_ = 0;
    count_ = 0;
  }

 private:
  static void StoreLe64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  uint8_t* out_;
  uint64_t acc_ = 0;
  int count_ = 0;
};

// Counts what a BitSink would write.
class BitCounter {
 public:
  void Put(uint64_t, int len) { bits_ += len; }
  int64_t Bits() const { return bits_; }

 private:
  int64_t bits_ = 0;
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

// Builds the code tree; returns the root. leafOf receives each value's leaf.
//
// The merge rule scans the list of free nodes for the lightest one, the one
// nearest the end winning ties, then for the lightest of the others. The list
// is always in creation order (leaves by value, then merged nodes appended),
// so "nearest the end" is "created last": a heap keyed by (weight, creation
// order) pops the same two nodes in the same order.
int32_t BuildTree(const std::array<int64_t, 256>& weights, std::vector<Node>& nodes,
                  std::array<int32_t, 256>& leafOf) {
  leafOf.fill(kNone);
  struct Entry {
    int32_t weight;
    int32_t node;  // the creation order
  };
  // priority_queue keeps the greatest on top: "less" is the heavier, or the
  // earlier created of equal weights.
  const auto after = [](const Entry& a, const Entry& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.node < b.node;
  };
  std::vector<Entry> storage;
  storage.reserve(256);
  std::priority_queue<Entry, std::vector<Entry>, decltype(after)> heap(after, std::move(storage));
  for (int32_t v = 0; v < 256; ++v) {
    if (weights[static_cast<std::size_t>(v)] <= 0) continue;
    const auto node = static_cast<int32_t>(nodes.size());
    const auto weight = static_cast<int32_t>(weights[static_cast<std::size_t>(v)]);
    leafOf[static_cast<std::size_t>(v)] = node;
    nodes.push_back(Node{kNone, kNone, kNone, weight, v});
    heap.push({weight, node});
  }

  if (heap.size() == 1) {
    // One distinct value: a root whose both branches are that same leaf.
    const int32_t leaf = heap.top().node;
    const auto root = static_cast<int32_t>(nodes.size());
    nodes.push_back(Node{kNone, leaf, leaf, nodes[static_cast<std::size_t>(leaf)].weight * 2, 0});
    nodes[static_cast<std::size_t>(leaf)].parent = root;
    return root;
  }

  while (heap.size() > 1) {
    const Entry lowest = heap.top();
    heap.pop();
    const Entry second = heap.top();
    heap.pop();
    const auto parent = static_cast<int32_t>(nodes.size());
    // Weights of bytes of one array, so the sum stays within int32.
    const int32_t weight = lowest.weight + second.weight;
    nodes.push_back(Node{kNone, second.node, lowest.node, weight, 0});
    nodes[static_cast<std::size_t>(second.node)].parent = parent;
    nodes[static_cast<std::size_t>(lowest.node)].parent = parent;
    heap.push({weight, parent});
  }
  return heap.top().node;
}

// Pre-order: a node writes 0 and its left subtree when it has a left child,
// then 0 and its right subtree when it has a right child, and is written as a
// leaf only when it has neither (so the one-value tree writes its leaf twice).
template <class Sink>
void WriteTree(const std::vector<Node>& nodes, int32_t root, Sink& out) {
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
      if (n.left == kNone && n.right == kNone) {
        // Bit 1, then the value lowest bit first.
        out.Put(1u | (static_cast<uint64_t>(n.value & 0xFF) << 1), 9);
        stack.pop_back();
      } else if (n.left != kNone) {
        out.Put(0, 1);
        stack.push_back({n.left, 0});
      }
    } else if (f.stage == 1) {
      f.stage = 2;
      if (n.right != kNone) {
        out.Put(0, 1);
        stack.push_back({n.right, 0});
      }
    } else {
      stack.pop_back();
    }
  }
}

// The code of one value, root end first: bit k of the code is the step k from
// the root, so the code goes out through a BitSink as it stands. A code holds
// at most 255 steps; longer than 64 it takes more than one word.
struct Code {
  std::array<uint64_t, 4> words{};
  int length = 0;
};

// A leaf counts as its parent's left child when it is both (the one-value
// tree), so such a value costs one 0 bit.
std::array<Code, 256> MakeCodes(const std::vector<Node>& nodes, const std::array<int32_t, 256>& leafOf) {
  std::array<Code, 256> codes{};
  for (std::size_t v = 0; v < 256; ++v) {
    const int32_t leaf = leafOf[v];
    if (leaf == kNone) continue;
    int depth = 0;
    for (int32_t n = nodes[static_cast<std::size_t>(leaf)].parent; n != kNone;
         n = nodes[static_cast<std::size_t>(n)].parent) {
      ++depth;
    }
    Code& code = codes[v];
    code.length = depth;
    // Walked leaf first: the first step up is the code's last bit.
    int k = depth;
    int32_t node = leaf;
    for (int32_t parent = nodes[static_cast<std::size_t>(node)].parent; parent != kNone;
         node = parent, parent = nodes[static_cast<std::size_t>(node)].parent) {
      --k;
      if (nodes[static_cast<std::size_t>(parent)].left != node) {
        code.words[static_cast<std::size_t>(k / 64)] |= uint64_t{1} << (k % 64);
      }
    }
  }
  return codes;
}

void PutCode(BitSink& out, const Code& code) {
  int left = code.length;
  for (std::size_t w = 0; left > 0; ++w, left -= 64) out.Put(code.words[w], std::min(left, 64));
}

// --- Decoding -------------------------------------------------------------------

// Codes are looked up kTableBits bits at a time: an entry gives the value of a
// code of at most that many bits and its length, or the inner node reached
// after all of them (the rest of the code is walked bit by bit from there), or
// a missing branch of the tree on the way.
constexpr int kTableBits = 11;
constexpr uint16_t kMissing = 0xFFFF;

struct Lookup {
  uint8_t length;  // bits of a whole code; 0 for the two other kinds
  uint8_t value;
  uint16_t node;   // length 0: the inner node reached, or kMissing
};

std::vector<Lookup> MakeLookup(const std::vector<Node>& nodes, int32_t root) {
  constexpr uint32_t kSize = 1u << kTableBits;
  std::vector<Lookup> table(kSize);
  auto fill = [&table](uint32_t prefix, int depth, Lookup e) {
    for (uint32_t i = prefix; i < kSize; i += 1u << depth) table[i] = e;
  };
  struct Step {
    int32_t node;
    int depth;
    uint32_t prefix;
  };
  std::vector<Step> stack{{root, 0, 0}};
  while (!stack.empty()) {
    const Step s = stack.back();
    stack.pop_back();
    const Node& n = nodes[static_cast<std::size_t>(s.node)];
    if (n.left == kNone) {
      // The walk stops at any node without a left child and gives its value.
      fill(s.prefix, s.depth, Lookup{static_cast<uint8_t>(s.depth), static_cast<uint8_t>(n.value), 0});
    } else if (s.depth == kTableBits) {
      fill(s.prefix, s.depth, Lookup{0, 0, static_cast<uint16_t>(s.node)});
    } else {
      for (uint32_t bit = 0; bit < 2; ++bit) {
        const int32_t child = bit != 0 ? n.right : n.left;
        const uint32_t prefix = s.prefix | (bit << s.depth);
        if (child == kNone) {
          fill(prefix, s.depth + 1, Lookup{0, 0, kMissing});
        } else {
          stack.push_back({child, s.depth + 1, prefix});
        }
      }
    }
  }
  return table;
}

// Two codes per look-up where both fit in kTableBits bits: an entry of the
// single table followed, on its remaining bits, by a whole second code.
struct PairLookup {
  uint8_t length;  // bits of the codes it holds; 0 for the two other kinds
  uint8_t first;   // bits of the first code (length when it holds one)
  uint8_t values[2];
  uint16_t node;   // length 0: as Lookup::node
};

std::vector<PairLookup> MakePairs(const std::vector<Lookup>& single) {
  std::vector<PairLookup> pairs(single.size());
  for (std::size_t i = 0; i < single.size(); ++i) {
    const Lookup& a = single[i];
    PairLookup& e = pairs[i];
    e = PairLookup{a.length, a.length, {a.value, 0}, a.node};
    if (a.length == 0 || a.length >= kTableBits) continue;
    // The bits after the first code; those above kTableBits - a.length are
    // unknown here, so the second code counts only when it needs none of them.
    const Lookup& b = single[i >> a.length];
    if (b.length != 0 && a.length + b.length <= kTableBits) {
      e.length = static_cast<uint8_t>(a.length + b.length);
      e.values[1] = b.value;
    }
  }
  return pairs;
}

// The output grows by doubling without clearing what it will overwrite.
class ByteOutput {
 public:
  explicit ByteOutput(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 64)) {
    data_ = std::make_unique_for_overwrite<uint8_t[]>(capacity_);
  }
  void Push(uint8_t b) {
    if (size_ == capacity_) grow();
    data_[size_++] = b;
  }
  // Room for at least count more bytes, to be written from Tail() on and
  // then taken in with Commit.
  uint8_t* Tail(std::size_t count) {
    while (capacity_ - size_ < count) grow();
    return data_.get() + size_;
  }
  void Commit(const uint8_t* tail) { size_ = static_cast<std::size_t>(tail - data_.get()); }
  ByteArray ToArray() const { return ByteArray::From(std::span<const uint8_t>(data_.get(), size_)); }

 private:
  void grow() {
    auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity_ * 2);
    std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ *= 2;
  }
  std::unique_ptr<uint8_t[]> data_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

// The eight bytes from p, the first one lowest.
inline uint64_t LoadLe64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// Reads the tree in pre-order without recursion; at most kMaxTreeNodes nodes.
// A node is a leaf when its first bit is 1; otherwise its left subtree
// follows, then a bit that is 1 when the node has no right subtree and 0 when
// the right subtree follows.
int32_t ReadTree(BitReader& in, std::vector<Node>& nodes) {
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
      nodes[static_cast<std::size_t>(current)].value = in.ReadByte();
      // current is complete: go up to the first node that may still read a
      // right subtree.
      current = kNone;
      while (!stack.empty()) {
        Frame& f = stack.back();
        if (!f.leftDone) {
          f.leftDone = true;
          if (!in.ReadBit()) {
            current = newNode();
            nodes[static_cast<std::size_t>(f.node)].right = current;
            break;
          }
        }
        stack.pop_back();
      }
      if (current == kNone) return root;
    } else {
      stack.push_back({current, false});
      const int32_t child = newNode();
      nodes[static_cast<std::size_t>(current)].left = child;
      current = child;
    }
  }
}

}  // namespace

ByteArray Compressor::Compress(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return data;

  const bool timing = TimingOn();
  int64_t started = timing ? NowNanos() : 0;
  const uint8_t* in = data.Data();
  const auto length = static_cast<std::size_t>(data.Length());
  // Four partial counts, so that runs of one value do not wait on one counter.
  std::array<std::array<int32_t, 256>, 4> partial{};
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    ++partial[0][in[i]];
    ++partial[1][in[i + 1]];
    ++partial[2][in[i + 2]];
    ++partial[3][in[i + 3]];
  }
  for (; i < length; ++i) ++partial[0][in[i]];
  std::array<int64_t, 256> weights{};
  for (std::size_t v = 0; v < 256; ++v) {
    weights[v] = int64_t{partial[0][v]} + partial[1][v] + partial[2][v] + partial[3][v];
  }

  std::vector<Node> nodes;
  nodes.reserve(kMaxTreeNodes);
  std::array<int32_t, 256> leafOf{};
  const int32_t root = BuildTree(weights, nodes, leafOf);
  if (timing) {
    LogTiming(u"符号化時間=", started);
    started = NowNanos();
  }

  // The exact size first: the tree's bits and every value's count times the
  // length of its code.
  const auto codes = MakeCodes(nodes, leafOf);
  BitCounter treeBits;
  WriteTree(nodes, root, treeBits);
  int64_t bits = treeBits.Bits();
  int maxLength = 0;
  for (std::size_t v = 0; v < 256; ++v) {
    bits += weights[v] * codes[v].length;
    maxLength = std::max(maxLength, codes[v].length);
  }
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

  BitSink out(p + 4);
  WriteTree(nodes, root, out);
  if (maxLength <= 64) {
    // Every code in one word: the usual case (a code longer than 64 bits
    // needs a value that occurs billions of times more than another).
    std::array<uint64_t, 256> word{};
    std::array<int, 256> len{};
    for (std::size_t v = 0; v < 256; ++v) {
      word[v] = codes[v].words[0];
      len[v] = codes[v].length;
    }
    for (std::size_t k = 0; k < length; ++k) out.Put(word[in[k]], len[in[k]]);
  } else {
    for (std::size_t k = 0; k < length; ++k) PutCode(out, codes[in[k]]);
  }
  out.Finish();
  if (timing) LogTiming(u"圧縮時間=", started);
  return result;
}

ByteArray Compressor::Expand(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return data;

  const bool timing = TimingOn();
  const int64_t started = timing ? NowNanos() : 0;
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
  const int64_t end = kHeaderBits + n;
  const Node& rootNode = nodes[static_cast<std::size_t>(root)];
  if (rootNode.left == kNone) {
    // A lone leaf at the root reads no bits per byte: any claimed bits would
    // never be used up.
    if (in.Position() < end) return {};
    return ByteArray(0);
  }

  const std::vector<PairLookup> table = MakePairs(MakeLookup(nodes, root));
  constexpr uint64_t kMask = (uint64_t{1} << kTableBits) - 1;
  const int64_t bitLength = int64_t{data.Length()} * 8;
  // Codes starting where a whole 8-byte word of the block follows go through
  // the table; in the last bytes, where a code may run past the block, every
  // code is walked bit by bit, exactly as decoding is defined.
  const int64_t tableEnd = bitLength - 64;
  const int64_t claimed = std::max<int64_t>(0, std::min(end, bitLength) - in.Position());
  ByteOutput out(static_cast<std::size_t>(claimed / 4));
  int64_t pos = in.Position();
  // Walks from node with the bits from pos; false for an early end or a
  // missing branch.
  auto walk = [&](int32_t node) {
    in.Seek(pos);
    while (nodes[static_cast<std::size_t>(node)].left != kNone) {
      if (in.AtEnd()) return false;
      const Node& cur = nodes[static_cast<std::size_t>(node)];
      node = in.ReadBit() ? cur.right : cur.left;
      if (node == kNone) return false;
    }
    out.Push(static_cast<uint8_t>(nodes[static_cast<std::size_t>(node)].value));
    pos = in.Position();
    return true;
  };
  // One 8-byte load holds at least 57 bits from pos: enough for five
  // look-ups of up to kTableBits bits (55), each giving one or two bytes.
  constexpr int kLookupsPerLoad = 57 / kTableBits;
  while (pos < end) {
    if (pos > tableEnd) {
      if (!walk(root)) return {};
      continue;
    }
    uint64_t window = LoadLe64(p + (pos >> 3)) >> (pos & 7);
    uint8_t* dst = out.Tail(2 * kLookupsPerLoad);
    PairLookup e{};
    for (int k = 0; k < kLookupsPerLoad && pos < end; ++k) {
      e = table[window & kMask];
      if (e.length == 0) break;
      dst[0] = e.values[0];
      dst[1] = e.values[1];
      if (pos + e.first >= end) {
        // The count ends within or right after the first code: the second
        // is not read.
        ++dst;
        pos += e.first;
        break;
      }
      dst += e.length == e.first ? 1 : 2;
      window >>= e.length;
      pos += e.length;
    }
    out.Commit(dst);
    if (e.length != 0 || pos >= end) continue;
    // A code longer than the table, or a missing branch, at pos.
    if (e.node == kMissing) return {};
    pos += kTableBits;
    if (!walk(e.node)) return {};
  }
  if (timing) LogTiming(u"解凍時間=", started);
  return out.ToArray();
}

}  // namespace orvel

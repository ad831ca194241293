#pragma once
// The system's own Huffman coder of byte arrays. Every block carries its own
// code tree, so blocks are independent. Blocks are stored and exchanged, so the
// format is fixed bit for bit:
//
//   offset 0, 4 bytes: n, the number of bits that follow (big-endian int32)
//   offset 4, (n + 7) / 8 bytes: the bit stream, least significant bit first
//     in every byte; the spare high bits of the last byte are 0.
//
// The bit stream holds the code tree in pre-order (a leaf: bit 1 and its byte
// value in 8 bits, lowest bit first; an inner node: bit 0 and its left subtree,
// then bit 0 and its right subtree), then the code of every input byte, root
// end first (0 = left, 1 = right).
//
// Each call keeps its working state to itself, so calls may run on several
// threads at once.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Compressor {
 public:
  Compressor() = delete;

  // A compressed block of data. A null or empty input is returned unchanged
  // (the same array, no header); null when the block cannot be assembled
  // (its bit count would not fit the header).
  static ByteArray Compress(const ByteArray& data);

  // The bytes a block was made from. A null or empty input is returned
  // unchanged. A block too short for its header or its code tree, or whose
  // tree has more nodes than 256 byte values can need, raises an error
  // (IndexOutOfRangeException, FormatException); a bit stream that ends early
  // or leads to a missing branch of the tree gives null.
  static ByteArray Expand(const ByteArray& data);
};

}  // namespace orvel

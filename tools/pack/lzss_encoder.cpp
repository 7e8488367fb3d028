// Greedy LZSS encoding over hash chains of 3-byte prefixes. References name
// absolute ring positions; a copy reads each ring byte before the same copy
// can overwrite it, so a match may reach back anywhere within the ring.
#include <algorithm>

#include "framework/file/lzss.h"
#include "tools/pack/pack.h"

namespace QLN::Pack {
namespace {

constexpr size_t kShortestMatch = 3;
// A source must lie at most one less than the ring size behind the position being coded, so its
// byte is still in the ring when the copy reads it.
constexpr size_t kFarthestMatch = CLzss::kRingSize - 1;
constexpr size_t kHashSize = 1 << 15;
constexpr int kChainSteps = 64;

// Mixes the three bytes at position into a 15-bit bucket, so bytes 1, 2, 3 give 1024 ^ 64 ^ 3 =
// 1091; both callers check first that three bytes remain.
size_t HashAt(std::span<const uint8_t> input, size_t position)
{
    return ((input[position] << 10) ^ (input[position + 1] << 5) ^ input[position + 2]) & (kHashSize - 1);
}

struct Match {
    size_t length = 0;
    size_t source = 0;
};

// head_ keeps the newest position in each bucket and previous_ links each position to the older
// one in its bucket, with -1 ending a chain; a bucket can mix different prefixes, so Longest
// compares bytes rather than trusting the hash.
class CMatchFinder {
public:
    explicit CMatchFinder(std::span<const uint8_t> input) : input_(input), previous_(input.size(), -1) {}

    Match Longest(size_t position) const
    {
        Match best;
        if (position + kShortestMatch > input_.size()) return best;
        const size_t longest = std::min<size_t>(CLzss::kLongestMatch, input_.size() - position);
        long candidate = head_[HashAt(input_, position)];
        for (int step = 0; step < kChainSteps && candidate >= 0; ++step, candidate = previous_[candidate]) {
            const size_t source = static_cast<size_t>(candidate);
            // Chains run newest first, so once one candidate is too far every later one is too.
            if (position - source > kFarthestMatch) break;
            size_t length = 0;
            while (length < longest && input_[source + length] == input_[position + length]) ++length;
            if (length > best.length) best = {length, source};
            if (length == longest) break;
        }
        return best;
    }

    // The encoder inserts a position only after querying it; inserting first would make Longest
    // find the position itself at distance zero.
    void Insert(size_t position)
    {
        if (position + kShortestMatch > input_.size()) return;
        long& head = head_[HashAt(input_, position)];
        previous_[position] = head;
        head = static_cast<long>(position);
    }

private:
    std::span<const uint8_t> input_;
    std::vector<long> head_ = std::vector<long>(kHashSize, -1);
    std::vector<long> previous_;
};

} // namespace

std::optional<std::vector<uint8_t>> LzssEncode(std::span<const uint8_t> input)
{
    if (input.size() <= 16) return std::nullopt;
    // Output that reaches eight bytes below the input size is abandoned, so a 100-byte input gives
    // up at 92 output bytes.
    const size_t limit = input.size() - 8;
    CMatchFinder finder(input);
    std::vector<uint8_t> output;
    size_t flagIndex = 0;
    // Starting at 8 opens a flag byte before the first item.
    int itemsInGroup = 8;
    for (size_t position = 0; position < input.size();) {
        if (itemsInGroup == 8) {
            flagIndex = output.size();
            output.push_back(0);
            itemsInGroup = 0;
        }
        Match match = finder.Longest(position);
        if (match.length >= kShortestMatch) {
            const unsigned ringPosition = (CLzss::kRingStart + match.source) & (CLzss::kRingSize - 1);
            output.push_back(static_cast<uint8_t>(ringPosition & 0xFF));
            // Bits 8 to 11 of the ring position go in the high nibble and the length minus three
            // in the low one, so position 0x9A5 with length 5 gives 0xA5, 0x92.
            output.push_back(static_cast<uint8_t>(((ringPosition >> 4) & 0xF0) | (match.length - kShortestMatch)));
        } else {
            // A set flag bit marks a literal and a clear bit marks a reference, at the bit of the
            // item's place in its group.
            output[flagIndex] |= static_cast<uint8_t>(1 << itemsInGroup);
            output.push_back(input[position]);
            match.length = 1;
        }
        ++itemsInGroup;
        for (size_t step = 0; step < match.length; ++step) finder.Insert(position + step);
        position += match.length;
        if (output.size() >= limit) return std::nullopt;
    }
    return output;
}

} // namespace QLN::Pack

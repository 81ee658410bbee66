#pragma once
// An ordered list of one-byte codes: the common form of the language, operating-system and
// product-group lists. Duplicates are kept; codes are not checked against their catalogue.

#include "project/Errors.h"
#include "project/Streams.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmo {

template <typename Tag>
class TCodeList {
public:
    void Clear() { codes.clear(); }
    int Count() const { return static_cast<int>(codes.size()); }
    void Add(std::uint8_t code) { codes.push_back(code); }

    int IndexOf(std::uint8_t code) const
    {
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code)
                return static_cast<int>(i);
        return -1;
    }

    // Fails with "Invalid variant type conversion" outside 0 .. Count-1.
    std::uint8_t Items(int position) const
    {
        if (position < 0 || position >= Count())
            throw EVariantError();
        return codes[static_cast<std::size_t>(position)];
    }

    void WriteToStream(TStream& stream) const
    {
        stream.WriteInt32(Count());
        if (!codes.empty())
            stream.WriteBuffer(codes.data(), codes.size());
    }

    // Replaces the content; on a short read the codes read so far stay.
    void ReadFromStream(TStream& stream)
    {
        Clear();
        std::int32_t n = stream.ReadInt32();
        if (n <= 0)
            return;
        // Take what the stream holds of the n codes in one read (never more, whatever n claims),
        // then fail when that was not all of them.
        auto wanted = static_cast<std::uint64_t>(n);
        auto available = std::min(wanted, stream.Remaining());
        codes.resize(static_cast<std::size_t>(available));
        stream.ReadBuffer(codes.data(), codes.size());
        if (available < wanted)
            throw EReadError();
    }

    const std::vector<std::uint8_t>& Codes() const { return codes; }
    bool operator==(const TCodeList&) const = default;

private:
    std::vector<std::uint8_t> codes;
};

} // namespace velmo

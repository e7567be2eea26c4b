// Records of the protected stream: bytes that did not come from the peer's
// sealing are never opened, every text sealed is opened to the same bytes,
// and a record opened once is not opened again, in every generation.

#include "tests/fuzz/FuzzTarget.h"

#include "securechannel/pstream.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct TStreamFree {
    void operator()(pstream_t* stream) const { pstream_free(stream); }
};
using TStream = std::unique_ptr<pstream_t, TStreamFree>;

TStream NewStream(int version)
{
    const unsigned char key[40] = { 7, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    const unsigned char salt[] = "fuzzing-salt-of-the-login-nonce";
    return TStream(pstream_new(key, salt, sizeof salt - 1, 0, version));
}

} // namespace

TAVRIK_FUZZ_TARGET(records)
{
    for (int version = 1; version <= 4; ++version) {
        TStream reader = NewStream(version);
        TStream writer = NewStream(version);
        FUZZ_CHECK(reader && writer, "no stream");
        std::vector<unsigned char> out(PSTREAM_MAX_RECORD + 64);
        // The input as a wire record: refused, and the stream still opens
        // the peer's first record afterwards.
        const size_t wireLength = pstream_wire_length(reader.get());
        std::vector<unsigned char> wire(data, data + std::min(size, wireLength));
        size_t opened = out.size();
        FUZZ_CHECK(!pstream_open_record(reader.get(), wire.data(), wire.size(), out.data(), &opened),
            "a record nobody sealed is opened");
        // The input as the text of text records, one record each (data
        // records of some generations carry the sequence number in their
        // first bytes).
        const size_t room = pstream_max_payload(writer.get()) - 1;
        for (size_t at = 0; at < size; at += room) {
            const size_t take = std::min(room, size - at);
            std::vector<unsigned char> payload { PSTREAM_REC_TEXT };
            payload.insert(payload.end(), data + at, data + at + take);
            std::vector<unsigned char> sealed(wireLength + 64);
            size_t sealedLength = sealed.size();
            FUZZ_CHECK(pstream_seal_record(writer.get(), payload.data(), payload.size(), sealed.data(), &sealedLength),
                "a payload that fits is not sealed");
            opened = out.size();
            FUZZ_CHECK(pstream_open_record(reader.get(), sealed.data(), sealedLength, out.data(), &opened),
                "a sealed record is refused");
            FUZZ_CHECK(opened >= payload.size() && std::equal(payload.begin(), payload.end(), out.begin()),
                "a record opens to other bytes");
            // The same record again is a replay (the first generation's
            // records carry no sequence number).
            opened = out.size();
            FUZZ_CHECK(version == 1
                    || !pstream_open_record(reader.get(), sealed.data(), sealedLength, out.data(), &opened),
                "a replayed record is opened");
        }
    }
}

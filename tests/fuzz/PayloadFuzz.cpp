// Payloads of the protocol managers: any answer text decodes or is refused
// without harm, and content put in the payload form decodes to the same bytes,
// whole or line by line, with its CRC checked.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/Comm/src/Payload.h"

#include <algorithm>

TAVRIK_FUZZ_TARGET(payload)
{
    const std::string bytes = FuzzText(data, size);

    // Whatever the appliance sends as an answer.
    std::string answer = bytes;
    if (DecodeDownload(answer))
        FUZZ_CHECK(answer.size() <= bytes.size(), "a decoded payload larger than its text");

    // The bytes as a payload: a header and lines of one block each.
    std::string text = PayloadHeader(Crc32OfBuffer(bytes.data(), bytes.size(), 0xFFFFFFFF));
    TPayloadDecoder decoder;
    FUZZ_CHECK(decoder.Start(text), "the header is not read");
    const size_t block = 1 + (size > 0 ? data[0] % kPayloadBlockSize : 0);
    for (size_t at = 0; at < bytes.size(); at += block) {
        const std::string line = EncodeBase64Block(bytes.data() + at, std::min(block, bytes.size() - at)) + "\r\n";
        FUZZ_CHECK(decoder.AddLine(line), "a line does not decode");
        text += line;
    }
    FUZZ_CHECK(decoder.Verified(), "the CRC does not check");
    FUZZ_CHECK(std::string(decoder.Bytes().begin(), decoder.Bytes().end()) == bytes, "line by line: other bytes");
    FUZZ_CHECK(DecodeDownload(text) && text == bytes, "whole: other bytes");
}

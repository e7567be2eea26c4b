#pragma once

// The payload form of uploads and downloads: a header line
// "format=base64,crc=<8 hexadecimal digits>", then the content in base64, one
// line per block, each line decoded on its own. The CRC is the register of
// securechannel/crc32.h (all ones at the start, no final inversion).

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kPayloadBlockSize = 12160;
constexpr std::string_view kPayloadHeaderStart = "format=base64,crc=";

// Standard base64 with "=" padding and no line breaks.
std::string EncodeBase64Block(const void* bytes, size_t count);
uint32_t Crc32OfBuffer(const void* bytes, size_t count, uint32_t start);
uint32_t Crc32OfString(std::string_view text);
// The register over the file's bytes, their count in size; 0xFFFFFFFF when it
// cannot be read.
uint32_t Crc32OfFile(const TPath& fileName, int64_t& size);
// "format=base64,crc=" and the register as 8 upper-case hexadecimal digits, with CR LF.
std::string PayloadHeader(uint32_t crc);

// Decodes a payload line by line as it arrives.
class TPayloadDecoder {
public:
    // Where decoded bytes go when they are not kept (Bytes stays empty).
    using TSink = std::function<void(const unsigned char* bytes, size_t count)>;
    void SetSink(TSink sink) { sink_ = std::move(sink); }

    // Reads the "crc" of the header line; false (nothing to decode) without one.
    bool Start(std::string_view headerLine);
    bool Started() const { return started_; }
    // One base64 line (its line break is ignored); false when it does not decode,
    // which also makes the payload fail its check.
    bool AddLine(std::string_view line);
    // The announced CRC fits in 32 bits, equals the register, and every line decoded.
    bool Verified() const;
    const std::vector<unsigned char>& Bytes() const { return bytes_; }
    // Bytes decoded so far, kept or not.
    int64_t Size() const { return size_; }

private:
    bool started_ = false;
    bool valid_ = true;
    int64_t expected_ = 0xFFFFFFFF;
    uint32_t register_ = 0xFFFFFFFF;
    int64_t size_ = 0;
    std::vector<unsigned char> bytes_;
    std::vector<unsigned char> line_;   // bytes of one line on their way to the sink
    TSink sink_;
};

// An answer that holds a payload anywhere becomes its decoded bytes when the
// payload checks; true then, and when there is no payload (nothing changes).
// False, the answer unchanged, when its "crc" is missing or does not match.
bool DecodeDownload(std::string& answer);

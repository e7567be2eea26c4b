#include "firewall/modules/Comm/src/Payload.h"

#include "firewall/modules/Comm/src/MiscFunc.h"

#include "commonlib/ZelUtils.h"
#include "securechannel/crc32.h"
#include "securechannel/str.h"

#include <cstdio>
#include <fstream>

std::string EncodeBase64Block(const void* bytes, size_t count)
{
    return Base64EncodeBuf(bytes, count);
}

uint32_t Crc32OfBuffer(const void* bytes, size_t count, uint32_t start)
{
    return update_crc32(bytes, count, start);
}

uint32_t Crc32OfString(std::string_view text)
{
    return Crc32OfBuffer(text.data(), text.size(), 0xFFFFFFFF);
}

uint32_t Crc32OfFile(const TPath& fileName, int64_t& size)
{
    size = 0;
    std::ifstream file(fileName.Bytes(), std::ios::binary);
    if (!file)
        return 0xFFFFFFFF;
    std::vector<char> block(32768);
    uint32_t crc = 0xFFFFFFFF;
    while (file) {
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<size_t>(file.gcount());
        crc = Crc32OfBuffer(block.data(), got, crc);
        size += static_cast<int64_t>(got);
    }
    return file.bad() ? 0xFFFFFFFF : crc;
}

std::string PayloadHeader(uint32_t crc)
{
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", crc);
    return std::string(kPayloadHeaderStart) + digits + "\r\n";
}

bool TPayloadDecoder::Start(std::string_view headerLine)
{
    started_ = GetKeyInt64("crc", headerLine, true, expected_, 0xFFFFFFFF);
    return started_;
}

bool TPayloadDecoder::AddLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.empty())
        return true;
    std::vector<unsigned char>& into = sink_ ? line_ : bytes_;
    const size_t before = sink_ ? 0 : bytes_.size();
    into.resize(before + line.size() / 4 * 3 + 3);
    const int n = str_b64_decode(line.data(), line.size(), into.data() + before, into.size() - before);
    if (n < 0) {
        into.resize(before);
        valid_ = false;
        return false;
    }
    into.resize(before + static_cast<size_t>(n));
    register_ = Crc32OfBuffer(into.data() + before, static_cast<size_t>(n), register_);
    size_ += n;
    if (sink_)
        sink_(line_.data(), line_.size());
    return true;
}

bool TPayloadDecoder::Verified() const
{
    return started_ && valid_ && expected_ >= 0 && expected_ <= 0xFFFFFFFF
        && static_cast<uint32_t>(expected_) == register_;
}

bool DecodeDownload(std::string& answer)
{
    size_t first = 0;
    while (first < answer.size() && static_cast<unsigned char>(answer[first]) <= 32)
        ++first;
    answer.erase(0, first);
    if (answer.find(kPayloadHeaderStart) == std::string::npos)
        return true;
    TPayloadDecoder decoder;
    size_t position = 1;
    std::string line;
    NextLine(answer, position, line, false);
    if (!decoder.Start(line))
        return false;
    while (position != 0) {
        NextLine(answer, position, line, false);
        decoder.AddLine(line);
    }
    if (!decoder.Verified())
        return false;
    answer.assign(decoder.Bytes().begin(), decoder.Bytes().end());
    return true;
}

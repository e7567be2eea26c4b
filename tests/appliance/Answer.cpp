#include "tests/appliance/Answer.h"

#include "securechannel/crc32.h"
#include "securechannel/str.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace appliance {

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The base64 of len bytes in out (replacing what it held).
void base64Into(const char* data, size_t len, std::string& out)
{
    out.resize(len / 3 * 4 + 8);
    int n = str_b64_ntop(data, len, out.data(), out.size());
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
}

std::string base64(const char* data, size_t len)
{
    std::string out;
    base64Into(data, len, out);
    return out;
}

std::string payloadHeader(uint32_t crc)
{
    char header[40];
    std::snprintf(header, sizeof header, "format=base64,crc=%08X", crc);
    return header;
}

// The length of a base64 line of len bytes with its line end.
size_t base64LineLength(size_t len)
{
    return (len + 2) / 3 * 4 + 2;
}

// The end of an answer with a body: "." and the closing status line.
std::string closingLines()
{
    return joinLines({".", statusLine(100, kCodeOk, "Ok")});
}

} // namespace

std::string statusLine(int number, const std::string& code, const std::string& msg)
{
    return std::to_string(number) + " code=" + code + " msg=\"" + msg + "\"";
}

AnswerLines singleLine(int number, const std::string& code, const std::string& msg)
{
    return {statusLine(number, code, msg)};
}

AnswerLines withBody(int opening, const std::string& msg, std::vector<std::string> body, int closing,
                     const std::string& closingMsg)
{
    AnswerLines lines;
    lines.reserve(body.size() + 3);
    lines.push_back(statusLine(opening, kCodeOk, msg));
    lines.insert(lines.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    lines.push_back(".");
    lines.push_back(statusLine(closing, closing < 200 ? kCodeOk : kCodeError, closingMsg));
    return lines;
}

std::vector<std::string> resultSection(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::vector<std::string> body{"[Result]"};
    for (const auto& [key, value] : pairs)
        body.push_back(key + "=" + value);
    return body;
}

std::string joinLines(const AnswerLines& lines)
{
    size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

size_t payloadBlockSize(int generation)
{
    return generation <= 2 ? 12159 : 12160;
}

std::vector<std::string> encodePayload(const std::string& content, size_t blockSize,
                                       std::optional<uint32_t> crcOverride)
{
    uint32_t crc = crcOverride.value_or(compute_crc32(content.data(), content.size()));
    std::vector<std::string> lines;
    lines.reserve(content.size() / std::max<size_t>(blockSize, 1) + 2);
    lines.push_back(payloadHeader(crc));
    for (size_t at = 0; at < content.size(); at += blockSize)
        lines.push_back(base64(content.data() + at, std::min(blockSize, content.size() - at)));
    return lines;
}

bool announceWrongCrc(AnswerLines& lines)
{
    for (std::string& line : lines) {
        if (!isPayloadHeader(line))
            continue;
        const size_t at = lower(line).find(",crc=");
        if (at == std::string::npos)
            return false;
        const uint32_t crc = static_cast<uint32_t>(std::strtoul(line.c_str() + at + 5, nullptr, 16));
        char wrong[16];
        std::snprintf(wrong, sizeof wrong, "%08X", wrongCrc(crc));
        line = line.substr(0, at + 5) + wrong;
        return true;
    }
    return false;
}

uint32_t wrongCrc(uint32_t crc)
{
    return crc ^ 0x5A5A5A5Au;
}

PayloadAnswer::PayloadAnswer(std::shared_ptr<const std::string> content, uint32_t crc, size_t blockSize)
    : content_(std::move(content)), blockSize_(std::max<size_t>(blockSize, 1))
{
    const std::string& bytes = *content_;
    text_ = joinLines({statusLine(101, kCodeOk, "Download"), payloadHeader(crc)});
    size_ = text_.size() + closingLines().size();
    const size_t whole = bytes.size() / blockSize_, rest = bytes.size() % blockSize_;
    size_ += whole * base64LineLength(blockSize_) + (rest ? base64LineLength(rest) : 0);
    left_ = size_;
}

bool PayloadAnswer::read(char* out, size_t count)
{
    if (count > left_)
        return false;
    left_ -= count;
    while (count > 0) {
        if (at_ == text_.size())
            nextPiece();
        const size_t now = std::min(count, text_.size() - at_);
        std::memcpy(out, text_.data() + at_, now);
        at_ += now;
        out += now;
        count -= now;
    }
    return true;
}

void PayloadAnswer::nextPiece()
{
    at_ = 0;
    const std::string& bytes = *content_;
    if (nextBlock_ < bytes.size()) {
        const size_t len = std::min(blockSize_, bytes.size() - nextBlock_);
        base64Into(bytes.data() + nextBlock_, len, text_);
        text_ += "\r\n";
        nextBlock_ += len;
        return;
    }
    text_ = closingLines();
}

bool isPayloadHeader(const std::string& line)
{
    return lower(line).rfind("format=base64,", 0) == 0;
}

PayloadDecoder::PayloadDecoder(const std::string& header)
{
    if (isPayloadHeader(header)) {
        std::string text = lower(header);
        size_t at = text.find(",crc=");
        if (at != std::string::npos) {
            std::string hex = text.substr(at + 5);
            while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' '))
                hex.pop_back();
            char* end = nullptr;
            unsigned long long value = std::strtoull(hex.c_str(), &end, 16);
            bool number = !hex.empty() && hex.size() <= 16 && end && *end == '\0';
            // Some clients announce empty content with the 64-bit all-ones value.
            allOnes_ = number && value == ~0ull;
            out_.headerOk = number && (value <= 0xFFFFFFFFull || allOnes_);
            out_.announcedCrc = static_cast<uint32_t>(value);
        }
    }
    out_.linesOk = true;
}

void PayloadDecoder::add(const std::string& line)
{
    if (!out_.linesOk)
        return;
    // At most three bytes for every four characters, and a last group of
    // fewer; the content grows by what the line holds, without filling its
    // room first.
    line_.resize(line.size() / 4 * 3 + 3);
    int n = str_b64_decode(line.data(), line.size(), line_.data(), line_.size());
    if (n < 0) {
        out_.linesOk = false;
        return;
    }
    out_.content.append(reinterpret_cast<const char*>(line_.data()), static_cast<size_t>(n));
    out_.crc = update_crc32(line_.data(), static_cast<size_t>(n), out_.crc);
}

DecodedPayload PayloadDecoder::finish()
{
    if (allOnes_ && !out_.content.empty())
        out_.headerOk = false;
    return std::move(out_);
}

DecodedPayload decodePayload(const std::string& header, const std::vector<std::string>& lines)
{
    PayloadDecoder decoder(header);
    for (const auto& line : lines)
        decoder.add(line);
    return decoder.finish();
}

} // namespace appliance

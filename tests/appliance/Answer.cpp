#include "tests/appliance/Answer.h"

#include "securechannel/crc32.h"
#include "securechannel/str.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace appliance {

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string base64(const char* data, size_t len)
{
    std::string out(len / 3 * 4 + 8, '\0');
    int n = str_b64_ntop(data, len, out.data(), out.size());
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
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

std::vector<std::string> encodePayload(const std::string& content, size_t blockSize,
                                       std::optional<uint32_t> crcOverride)
{
    char header[40];
    uint32_t crc = crcOverride.value_or(compute_crc32(content.data(), content.size()));
    std::snprintf(header, sizeof header, "format=base64,crc=%08X", crc);
    std::vector<std::string> lines;
    lines.reserve(content.size() / std::max<size_t>(blockSize, 1) + 2);
    lines.emplace_back(header);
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
        std::snprintf(wrong, sizeof wrong, "%08X", crc ^ 0x5A5A5A5Au);
        line = line.substr(0, at + 5) + wrong;
        return true;
    }
    return false;
}

bool isPayloadHeader(const std::string& line)
{
    return lower(line).rfind("format=base64,", 0) == 0;
}

DecodedPayload decodePayload(const std::string& header, const std::vector<std::string>& lines)
{
    DecodedPayload out;
    bool allOnes = false;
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
            allOnes = number && value == ~0ull;
            out.headerOk = number && (value <= 0xFFFFFFFFull || allOnes);
            out.announcedCrc = static_cast<uint32_t>(value);
        }
    }
    out.linesOk = true;
    for (const auto& line : lines) {
        int need = str_b64_pton(line.c_str(), nullptr, 0);
        if (need < 0) {
            out.linesOk = false;
            break;
        }
        std::string bytes(static_cast<size_t>(need), '\0');
        if (need > 0 && str_b64_pton(line.c_str(), reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()) != need) {
            out.linesOk = false;
            break;
        }
        out.crc = update_crc32(bytes.data(), bytes.size(), out.crc);
        out.content += bytes;
    }
    if (allOnes && !out.content.empty())
        out.headerOk = false;
    return out;
}

} // namespace appliance

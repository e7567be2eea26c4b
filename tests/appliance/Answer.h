#pragma once

// The appliance's side of the answer grammar: status lines, answers with a
// body, and the "format=base64,crc=" payload that carries files both ways.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

// Detail codes of the emulator's own status lines (eight hexadecimal digits).
inline constexpr const char* kCodeOk = "00000000";
inline constexpr const char* kCodeError = "01000000";
inline constexpr const char* kCodeWrongPassword = "00700700";   // a login refused: wrong user or password
inline constexpr const char* kCodeRebooting = "00102700";       // "SYSTEM REBOOT" accepted

// "<number> code=<code> msg=\"<msg>\"": one status line, without its line end.
std::string statusLine(int number, const std::string& code, const std::string& msg);

// An answer as lines (without line ends): a single status line, or an opening
// status line, the body, "." and a closing status line.
using AnswerLines = std::vector<std::string>;
AnswerLines singleLine(int number, const std::string& code, const std::string& msg);
AnswerLines withBody(int opening, const std::string& msg, std::vector<std::string> body,
                     int closing = 100, const std::string& closingMsg = "Ok");
// The body of a key=value answer: "[Result]" followed by the pairs.
std::vector<std::string> resultSection(const std::vector<std::pair<std::string, std::string>>& pairs);
// The lines joined, each ended by CR LF.
std::string joinLines(const AnswerLines& lines);

// The block of one base64 line of a payload sent at this protocol generation:
// 12,160 bytes as the appliances send them; at generations 1 and 2, whose
// clients append the lines without their line ends before decoding, a multiple
// of 3 bytes, so that no padding stands inside the text.
size_t payloadBlockSize(int generation);

// A payload: the header line and one base64 line per block of blockSize bytes.
// crcOverride replaces the CRC written in the header (a damaged download).
std::vector<std::string> encodePayload(const std::string& content, size_t blockSize = 12160,
                                       std::optional<uint32_t> crcOverride = std::nullopt);

// Makes the payload header among the lines announce a wrong CRC (a damaged
// download); false when the lines hold no payload.
bool announceWrongCrc(AnswerLines& lines);
// The wrong CRC that a damaged download announces for content of this CRC.
uint32_t wrongCrc(uint32_t crc);

// The answer to a download of content whose header announces crc, made as
// it goes out: the bytes of joinLines(withBody(101, "Download",
// encodePayload(*content, blockSize, crc))), one base64 line encoded at a time.
class PayloadAnswer {
public:
    PayloadAnswer(std::shared_ptr<const std::string> content, uint32_t crc, size_t blockSize = 12160);
    // The answer's length in bytes.
    size_t size() const { return size_; }
    // Copies the next count bytes to out; false past the end.
    bool read(char* out, size_t count);

private:
    // The next piece into text_: a base64 line, then the closing lines.
    void nextPiece();

    std::shared_ptr<const std::string> content_;
    size_t blockSize_;
    size_t size_ = 0;
    size_t left_ = 0;          // bytes not handed out yet
    size_t nextBlock_ = 0;     // offset of the next block of content to encode
    std::string text_;         // the piece being handed out
    size_t at_ = 0;            // in text_
};

// A payload read back: its lines after the header, decoded one by one.
struct DecodedPayload {
    bool headerOk = false;     // the header line names format base64 and a crc
    bool linesOk = false;      // every line decoded
    uint32_t announcedCrc = 0;
    uint32_t crc = 0xFFFFFFFFu; // register over the decoded bytes
    std::string content;
    bool ok() const { return headerOk && linesOk && crc == announcedCrc; }
};
// A payload decoded a line at a time, as its lines arrive. header:
// "format=base64,crc=<hex>" (any letter case, the crc with or without leading
// zeros; "ffffffffffffffff" for empty content).
class PayloadDecoder {
public:
    explicit PayloadDecoder(const std::string& header);
    // One base64 line that follows the header; a line that does not decode
    // ends the decoding.
    void add(const std::string& line);
    DecodedPayload finish();

private:
    DecodedPayload out_;
    bool allOnes_ = false;
    std::vector<unsigned char> line_;   // one line's bytes before they join the content
};
// The header and the base64 lines that follow it, decoded.
DecodedPayload decodePayload(const std::string& header, const std::vector<std::string>& lines);
// True when the line is a payload header.
bool isPayloadHeader(const std::string& line);

} // namespace appliance

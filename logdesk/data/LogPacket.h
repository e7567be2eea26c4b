#pragma once

// The packet that a filter or alarm line carries ("pktdump": the captured
// bytes as hexadecimal text, "pktdumplen" and "pktlen"), written as a packet
// capture file that the usual packet analysers read.

#include <QString>

#include <string>
#include <string_view>

// The argument of a line whose packet was kept.
constexpr std::string_view kPacketArgument = "PCKT";

// Writes the line's packet to the file, which is replaced whole or left as it
// was; false (error says why) when the line carries no packet or the file
// cannot be written.
bool WriteLogLinePacket(std::string_view line, const QString& fileName, std::string& error);

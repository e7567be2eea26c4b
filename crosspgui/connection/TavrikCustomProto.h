#pragma once

#include "crosspgui/connection/CustomProto.h"

#include <QtGlobal>

// The framer of one connection, reused for every answer: a first status
// line, and for "101", "111" and "201" a body ended by "\r\n.\r\n" and a
// final status line. The bytes of an answer may arrive in any split; each
// call searches only the bytes it has not searched yet.
class TavrikCustomProto : public CustomProto
{
public:
    // A new answer begins.
    void reset();

    // Parses the first status line from a chunk that holds it whole, with
    // its "\r\n", and appends it to the response.
    void parseHeader(const QByteArray& firstChunk, TavrikResponse& response) override;
    // Called with all bytes of the answer received so far, after every
    // chunk; true once the answer is complete, and then the response holds
    // its lines and body.
    bool isComplete(const QByteArray& buffer, TavrikResponse& response) override;
    // The bytes of the status line whose end is still awaited (the first
    // line, or the final line after the body), in an answer of size bytes;
    // 0 while the body is read.
    qsizetype openLineLength(qsizetype size) const { return openLine < 0 ? 0 : size - openLine; }

private:
    bool headerParsed = false;
    bool multiLine = false;
    qsizetype bodyStart = 0;
    qsizetype searchFrom = 0;
    qsizetype openLine = 0;
};

#include "crosspgui/connection/TavrikCustomProto.h"

#include "crosspgui/connection/AnswerClass.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <algorithm>

namespace {

const QByteArray LineEnd("\r\n");
const QByteArray BodyEnd("\r\n.\r\n");

} // namespace

void TavrikCustomProto::reset()
{
    headerParsed = false;
    multiLine = false;
    bodyStart = 0;
    searchFrom = 0;
    openLine = 0;
}

void TavrikCustomProto::parseHeader(const QByteArray& firstChunk, TavrikResponse& response)
{
    const qsizetype end = firstChunk.indexOf(LineEnd);
    const TavrikProtoResponse line(end < 0 ? firstChunk : firstChunk.left(end));
    response.appendLine(line);
    multiLine = AnswerClass::announcesBody(AnswerClass::answerClassOf(line.number()));
    bodyStart = end + 2;
    headerParsed = true;
    openLine = -1;
    // The marker's "\r\n" may be the one that ends the first line (no body).
    searchFrom = end;
}

bool TavrikCustomProto::isComplete(const QByteArray& buffer, TavrikResponse& response)
{
    if (!headerParsed) {
        const qsizetype end = buffer.indexOf(LineEnd, searchFrom);
        if (end < 0) {
            searchFrom = std::max<qsizetype>(0, buffer.size() - (LineEnd.size() - 1));
            return false;
        }
        parseHeader(buffer.left(end + LineEnd.size()), response);
    }
    if (!multiLine)
        return true;

    const qsizetype marker = buffer.indexOf(BodyEnd, searchFrom);
    if (marker < 0) {
        searchFrom = std::max(searchFrom, buffer.size() - (BodyEnd.size() - 1));
        return false;
    }
    searchFrom = marker;
    const qsizetype finalStart = marker + BodyEnd.size();
    const qsizetype finalEnd = buffer.indexOf(LineEnd, finalStart);
    if (finalEnd < 0) {
        openLine = finalStart;
        return false;
    }
    if (bodyStart < marker)
        response.setRawData(buffer.mid(bodyStart, marker - bodyStart));
    response.appendLine(TavrikProtoResponse(buffer.mid(finalStart, finalEnd - finalStart)));
    return true;
}

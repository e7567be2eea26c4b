#pragma once

#include <QByteArray>

class TavrikResponse;

// Base of the framer that tells when the bytes of an answer are complete.
class CustomProto
{
public:
    virtual ~CustomProto() = default;
    virtual bool isComplete(const QByteArray& buffer, TavrikResponse& response) = 0;
    virtual void parseHeader(const QByteArray& firstChunk, TavrikResponse& response) = 0;
};

#pragma once

#include <QByteArray>

// Base of one status line of an answer.
class CustomProtoResponse
{
public:
    virtual ~CustomProtoResponse() = default;
    // Fills the fields from the bytes of one line.
    virtual void parse(const QByteArray& line) = 0;
};

#pragma once

#include <QStringList>

// Base of one complete answer of an appliance.
class CustomResponse
{
public:
    virtual ~CustomResponse() = default;
    virtual bool isOk() const = 0;
    virtual QStringList errorLines() const = 0;
};

#pragma once

#include <QString>

// One decoded record, filled from one answer line.
class MonObject
{
public:
    virtual ~MonObject();
    virtual void decode(const QString& line) = 0;
};

#pragma once

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/data/MonSrcDst.h"

// A log line with source and destination, which may instead tell that the
// appliance's date changed (a non-empty "datechange").
class MonLogLine : public MonSrcDst
{
public:
    bool dateChanged = false;

protected:
    void decodeDateChange(const KeyValueLine& values) { dateChanged = !values.getString(QStringLiteral("datechange")).isEmpty(); }
};

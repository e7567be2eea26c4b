#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// One operating system, service or product that the vulnerability manager
// knows, from a line of "monitor pvm os|service|product".
struct PvmSoftware {
    PvmSoftware() = default;
    explicit PvmSoftware(const QString& line);

    QString name;
    QString displayName;
    QString family;
    int count = 0;   // instances found
    int type = -1;   // a SoftwareType; -1 for a line that names no software
    QString typeText;
};

// The software of the three answers, appended in turn: decoding adds to the
// list, its owner empties it before the first.
class PvmSoftwareList : public ThreadDecoderObject, public MonObjectList<PvmSoftware>
{
public:
    void decode(int id) override;
};

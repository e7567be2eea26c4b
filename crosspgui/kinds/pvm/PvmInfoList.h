#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// One information event of the vulnerability manager, from a line of
// "monitor pvm info".
struct PvmInfo {
    PvmInfo() = default;
    explicit PvmInfo(const QString& line);

    int id = -1;
    QString name;
    QString family;
    int affectedHosts = 0;
};

class PvmInfoList : public ThreadDecoderObject, public MonObjectList<PvmInfo>
{
public:
    void decode(int id) override;
};

#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QHash>
#include <QString>

// The vulnerability families of an appliance's vulnerability manager, by
// family number, decoded from the answer to "config pvm data family".
class PvmDataFamilies : public ThreadDecoderObject, public QHash<int, QString>
{
public:
    // Replaces the table with the kept answer's lines "<number>="<name>"".
    void decode(int id) override;
    // The family's name; empty for a number the table lacks.
    QString name(int number) const { return value(number); }
};

#pragma once

#include "crosspgui/data/MonObject.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QString>

// The two firmware partitions of an appliance, from "system clone".
class SystemClone : public MonObject, public ThreadDecoderObject
{
public:
    void decode(const QString& text) override;
    void decode(int id) override;

    // The backup partition's version, "<None>" when it has none.
    QString passiveVersionText() const;
    // "Backup" or "Main".
    QString activePartitionText() const;

    QString activePartition;
    QString backupVersion;
    QString backupBranch;
    QDateTime date;
    QString boot;
};

#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QHash>
#include <QIcon>
#include <QString>

// The alarm classifications an appliance names (application, protection,
// malware...), by classification number, decoded from the answer to the
// classification list command.
class ZelAlarmClassificationHash : public ThreadDecoderObject, public QHash<int, QString>
{
public:
    // Replaces the table with the kept answer's lines "<number>="<name>"".
    void decode(int id) override;
    // The picture of the classification's name; a null icon for a number the
    // table lacks, an icon without image for a name without picture.
    QIcon icon(int classification) const;
};

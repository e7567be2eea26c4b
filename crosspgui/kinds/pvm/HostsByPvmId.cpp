/*
 * Lets HostBySoftware read the common fields, then parses the same line again for the finding's
 * own detail and date.
 */
#include "crosspgui/kinds/pvm/HostsByPvmId.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

HostByPvmId::HostByPvmId(const QString& text)
    : HostBySoftware(text, ClientSoftware)
{
    const KeyValueLine line(text);
    displayVulnDetail = underscoresToBlanks(line.getString(QStringLiteral("vulndetail")));
    detectionDate = line.getDateTime(QStringLiteral("affecteddate"));
}

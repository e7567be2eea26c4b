/*
 * Fills a system log entry from one key/value line; a line without a rank gets -1, which the rank
 * floor of MonRankedLogs lets through.
 */
#include "crosspgui/kinds/system/MonSystemLog.h"

MonSystemLog::MonSystemLog(const QString& line)
{
    decode(line);
}

void MonSystemLog::decode(const QString& line)
{
    const KeyValueLine values(line);
    MonSrcDst::decode(values);
    id = values.getString(QStringLiteral("id"));
    time = values.getDateTime(QStringLiteral("time"));
    service = values.getString(QStringLiteral("service"));
    message = values.getString(QStringLiteral("msg"));
    rank = values.getInt(QStringLiteral("rank"), -1);
    decodeDateChange(values);
}

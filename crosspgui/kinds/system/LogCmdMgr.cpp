/*
 * Sends the log-space commands as text and returns the number given by send, with the category
 * code checked before it joins a command.
 */
#include "crosspgui/kinds/system/LogCmdMgr.h"

#include "crosspgui/kinds/system/LogDiskInfo.h"

#include <QDebug>

quint32 LogCmdMgr::logProperty()
{
    return send(QStringLiteral("log property"));
}

quint32 LogCmdMgr::logInfo(const QString& code)
{
    if (!LogDiskInfo::isPlainCode(code)) {
        qWarning() << "LogCmdMgr: no log info asked for the category code" << code;
        return 0;
    }
    return send(QStringLiteral("log info ") + code);
}

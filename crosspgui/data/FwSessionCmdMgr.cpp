#include "crosspgui/data/FwSessionCmdMgr.h"

quint32 FwSessionCmdMgr::list()
{
    return send(QStringLiteral("list"));
}

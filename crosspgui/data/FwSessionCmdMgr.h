#pragma once

#include "crosspgui/connection/CommandManager.h"

// The administrator-session commands of one connection.
class FwSessionCmdMgr : public CommandManager
{
    Q_OBJECT

public:
    using CommandManager::CommandManager;

    // "list": the sessions open on the appliance.
    quint32 list();
};

#pragma once

#include "crosspgui/connection/CommandManager.h"

// The log-space commands of one connection.
class LogCmdMgr : public CommandManager {
    Q_OBJECT

public:
    using CommandManager::CommandManager;

    // "log property": the state of the log disk and its categories.
    quint32 logProperty();
    // "log info <code>" for a plain category code (LogDiskInfo::isPlainCode);
    // 0, with nothing sent, for any other code.
    quint32 logInfo(const QString& code);
};

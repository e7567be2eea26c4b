#pragma once

#include "crosspgui/common/ApplicationLog.h"

// The program-wide application log, written by the user-interface thread and
// the communication thread alike. Every operation is safe without an instance.
class ApplicationDebug : public ApplicationLog
{
public:
    using ApplicationLog::ApplicationLog;

    static void createInstance(int programKind, const QString& programVersion);
    static void destroyInstance();
    // The instance's file name; empty without an instance.
    static QString fileName();
    static bool log(const QString& text);
    // True when every bit of level is on (level 0: when no bit is on).
    static bool isEnabled(quint32 level);
};

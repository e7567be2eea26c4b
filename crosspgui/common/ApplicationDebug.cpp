/*
 * Keeps one application log for the whole program behind a mutex, so any thread may write, query,
 * create or destroy it.
 */
#include "crosspgui/common/ApplicationDebug.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

QMutex instanceMutex;
std::unique_ptr<ApplicationDebug> theInstance;

} // namespace

void ApplicationDebug::createInstance(int programKind, const QString& programVersion)
{
    QMutexLocker lock(&instanceMutex);
    // A second call keeps the existing instance and ignores its arguments.
    if (!theInstance)
        theInstance = std::make_unique<ApplicationDebug>(programKind, programVersion);
}

void ApplicationDebug::destroyInstance()
{
    QMutexLocker lock(&instanceMutex);
    theInstance.reset();
}

QString ApplicationDebug::fileName()
{
    QMutexLocker lock(&instanceMutex);
    // The qualified name picks the base's member; plain fileName() would be this static method,
    // which locks the non-recursive mutex again and hangs.
    return theInstance ? theInstance->Log::fileName() : QString();
}

bool ApplicationDebug::log(const QString& text)
{
    QMutexLocker lock(&instanceMutex);
    return theInstance && theInstance->ApplicationLog::log(text);
}

bool ApplicationDebug::isEnabled(quint32 level)
{
    QMutexLocker lock(&instanceMutex);
    if (!theInstance)
        return false;
    const quint32 levels = theInstance->levelFlags();
    // With levels 3, level 1 gives true, 4 and 0 give false.
    return level == 0 ? levels == 0 : (levels & level) == level;
}

/*
 * Starts the desktop's link opener and reports failure through one callback, run before
 * HandToBrowser returns when the start fails, or later from the opener's end.
 */
#include "commonlib/BrowserHandOff.h"

#include "commonlib/AnsiText.h"
#include "commonlib/CompanionProgram.h"
#include "commonlib/IDebug.h"

#include <QProcess>

void HandToBrowser(const QString& address, QObject* context, std::function<void()> failed)
{
    TCompanionLaunch launch;
    launch.Arguments << address;
    QString reason;
    QProcess* opener = StartWatchedCompanionProgram(QStringLiteral("xdg-open"), launch, reason);
    if (opener == nullptr) {
        DebugTrace("HandToBrowser - " + QStringToAnsi(reason), 0, false);
        failed();
        return;
    }
    // With context as receiver, Qt drops the connection when it is destroyed, so failed cannot run
    // after that.
    QObject::connect(opener, &QProcess::finished, context,
                     [failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
}

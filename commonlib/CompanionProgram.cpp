/*
 * Starts another program detached or as a watched child. Both ways go through PrepareCompanion,
 * which finds the executable and builds its environment, so the rules for secrets are the same for
 * both.
 */
#include "commonlib/CompanionProgram.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

const QStringList& SuiteSecretVariables()
{
    static const QStringList variables{
        QStringLiteral("TAVRIK_PASSWORD"),         QStringLiteral("TAVRIK_BOOK_PASSWORD"),
        QStringLiteral("TAVRIK_COCKPIT_PASSWORD"), QStringLiteral("TAVRIK_COCKPIT_PROJECT_PASSWORD"),
        QStringLiteral("TAVRIK_MONITOR_PASSWORD"), QStringLiteral("TAVRIK_MONITOR_BOOK_PASSWORD"),
    };
    return variables;
}

namespace {

// The program ready to start in its folder, its environment made; false with
// the reason when there is no such executable file.
bool PrepareCompanion(QProcess& process, const QString& program, const TCompanionLaunch& launch, QString& error)
{
    // A name with a slash is taken as a path; only a bare name is looked for on the search path.
    const QFileInfo file(program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program));
    if (program.isEmpty() || !file.isFile() || !file.isExecutable()) {
        error = QStringLiteral("Program not found: ") + program;
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : SuiteSecretVariables())
        environment.remove(variable);
    // Inserted after the removal, so a secret the launch itself sets reaches the program while an
    // inherited one does not.
    environment.insert(launch.Environment);
    process.setProgram(file.absoluteFilePath());
    process.setArguments(launch.Arguments);
    process.setWorkingDirectory(file.absolutePath());
    process.setProcessEnvironment(environment);
    return true;
}

QString CannotStart(const QString& program, const QProcess& process)
{
    return QStringLiteral("Could not start ") + program + QStringLiteral(": ") + process.errorString();
}

} // namespace

bool StartCompanionProgram(const QString& program, const TCompanionLaunch& launch, QString& error)
{
    QProcess process;
    if (!PrepareCompanion(process, program, launch, error))
        return false;
    if (!process.startDetached()) {
        error = CannotStart(program, process);
        return false;
    }
    return true;
}

QProcess* StartWatchedCompanionProgram(const QString& program, const TCompanionLaunch& launch, QString& error)
{
    auto process = std::make_unique<QProcess>();
    if (!PrepareCompanion(*process, program, launch, error))
        return nullptr;
    // Its output goes where this program's goes, as a detached program's does.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    // Blocks until the program has started or failed to, so the caller learns of a failed start
    // here; on failure the unique_ptr frees the process.
    if (!process->waitForStarted()) {
        error = CannotStart(program, *process);
        return nullptr;
    }
    QProcess* running = process.release();
    running->setParent(QCoreApplication::instance());
    // deleteLater leaves the object alive while finished is still being delivered to the caller's
    // handlers. The caller must not keep the pointer beyond that.
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return running;
}

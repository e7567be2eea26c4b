#include "commonlib/CompanionProgram.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

const QStringList& SuiteSecretVariables()
{
    static const QStringList variables{
        QStringLiteral("TAVRIK_PASSWORD"),         QStringLiteral("TAVRIK_BOOK_PASSWORD"),
        QStringLiteral("TAVRIK_COCKPIT_PASSWORD"), QStringLiteral("TAVRIK_COCKPIT_PROJECT_PASSWORD"),
        QStringLiteral("TAVRIK_MONITOR_PASSWORD"), QStringLiteral("TAVRIK_MONITOR_BOOK_PASSWORD"),
    };
    return variables;
}

bool StartCompanionProgram(const QString& program, const TCompanionLaunch& launch, QString& error)
{
    const QFileInfo file(program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program));
    if (program.isEmpty() || !file.isFile() || !file.isExecutable()) {
        error = QStringLiteral("Program not found: ") + program;
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : SuiteSecretVariables())
        environment.remove(variable);
    environment.insert(launch.Environment);
    QProcess process;
    process.setProgram(file.absoluteFilePath());
    process.setArguments(launch.Arguments);
    process.setWorkingDirectory(file.absolutePath());
    process.setProcessEnvironment(environment);
    if (!process.startDetached()) {
        error = QStringLiteral("Could not start ") + program + QStringLiteral(": ") + process.errorString();
        return false;
    }
    return true;
}

#pragma once

// A home whose name is no UTF-8 (the byte 0xE9 of "café" that an older
// system left in it), alone in a folder of its own, and the start of a
// program of this build in it, which says which folder it cannot use and
// ends, having made nothing in the home nor beside it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace testsupport {

// What the started program says on its standard error until it has said
// wanted or ended (30 seconds at most); then it is ended. running: whether
// it still ran then (a box of its own waiting).
inline QByteArray StandardErrorUntil(QProcess& process, const QByteArray& wanted, bool* running = nullptr)
{
    QByteArray said;
    QElapsedTimer timer;
    timer.start();
    while (!said.contains(wanted) && timer.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        said += process.readAllStandardError();
    }
    if (running)
        *running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(5000);
    return said + process.readAllStandardError();
}

class NonUtf8Home {
public:
    NonUtf8Home() : home_(QFile::encodeName(parent_.path()).toStdString() + "/caf\xe9 home")
    {
        std::filesystem::create_directory(home_);
    }

    // Starts program in the home and waits for its refusal of the start, which
    // names the program so (the console: "the console"); empty when the
    // program said it on its standard error and then waited on its box,
    // having made nothing in the home nor beside it, else what went wrong.
    // The program is ended then.
    QString RefusedStartFailure(const QString& program, const QString& name) const
    {
        const QByteArray wanted = ("The folder " + parent_.path() + "/caf\\xE9 home"
                                   + " cannot be used: its name is not valid UTF-8 (HOME)\n\nRename that folder in "
                                     "UTF-8, or point HOME and the XDG folders at folders named in UTF-8, then start "
                                   + name + " again.\n")
                                      .toUtf8();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");   // it is ended while its box waits
        QProcess process;
        process.setProcessEnvironment(environment);
        // An environment takes names that are no UTF-8 through the shell alone.
        process.start("/bin/sh", {"-c",
                                  "HOME=\"$1/$(printf 'caf\\351 home')\"; XDG_CONFIG_HOME=\"$HOME/.config\"; "
                                  "XDG_DATA_HOME=\"$HOME/.local/share\"; XDG_CACHE_HOME=\"$HOME/.cache\"; "
                                  "export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; exec \"$2\"",
                                  "sh", parent_.path(), program});
        if (!process.waitForStarted(10000))
            return program + " did not start: " + process.errorString();
        bool waitsOnItsBox = false;
        const QByteArray said = StandardErrorUntil(process, wanted, &waitsOnItsBox);
        QString failure;
        if (!said.contains(wanted))
            failure += "It did not say " + QString::fromUtf8(wanted) + "\n";
        if (!waitsOnItsBox)
            failure += QStringLiteral("It did not wait on its box: exit code %1\n").arg(process.exitCode());
        if (const QStringList made = Made(); !made.isEmpty())
            failure += "It made " + made.join(", ") + "\n";
        return failure.isEmpty() ? failure : failure + "It said: " + QString::fromLocal8Bit(said);
    }

private:
    // What a program made in the home ("home/" and the name) or beside it.
    QStringList Made() const
    {
        QStringList made;
        for (const auto& entry : std::filesystem::directory_iterator(home_))
            made << "home/" + QFile::decodeName(entry.path().filename().c_str());
        for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(parent_.path()).toStdString()))
            if (entry.path() != home_)
                made << QFile::decodeName(entry.path().filename().c_str());
        return made;
    }

    QTemporaryDir parent_;
    std::string home_;
};

} // namespace testsupport

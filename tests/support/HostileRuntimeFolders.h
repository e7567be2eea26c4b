#pragma once

// The places a program's single-instance lock and socket may be offered that
// are not the user's own (another user's folder, one open to all, a link, an
// XDG_RUNTIME_DIR of another user or too long for a local socket, a folder
// at the lock's path), made under a folder of the test's, and the folder a
// program is to use instead. Another user's folders are made by chown to the
// spare user 65534, which needs the superuser (RuntimeCaseRuns).

#include "platform/FileLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline constexpr uid_t kOtherUser = 65534;


// A folder of that mode and owner (made when missing).
inline bool MakeOwnedFolder(const QString& path, mode_t mode, uid_t owner = ::geteuid())
{
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chmod(name.constData(), mode) == 0
           && (owner == ::geteuid() || ::chown(name.constData(), owner, owner) == 0);
}

// Another user's instance in a folder of his: it holds the lock and answers on the socket.
struct Squatter {
    Squatter(const QString& folder, const QString& key)
        : lock(platform::lockFile(QFile::encodeName(folder + "/" + key + ".lock").constData()))
    {
        server.listen(folder + "/" + key + ".socket");
    }
    ~Squatter() { platform::unlockFile(lock.descriptor); }
    bool holds() const { return lock.locked() && server.isListening(); }
    // Whether a start asked it anything.
    bool asked() { return server.hasPendingConnections() || server.waitForNewConnection(0); }
    platform::FileLockResult lock;
    QLocalServer server;
};

enum class RuntimeHostility {
    None,            // XDG_RUNTIME_DIR is the user's own
    OtherUsers0700,  // the temporary folder's "tavrik-runtime-<uid>" (no XDG_RUNTIME_DIR, as after su)
    OtherUsers0777,
    Squatted,        // another user's, 0755, with his lock and socket
    OpenToAll,       // the user's own, 0777
    Link,            // a symbolic link to a folder of the user's
    OtherUsersNamed, // XDG_RUNTIME_DIR of another user
    LongNamed,       // XDG_RUNTIME_DIR too long a path for a local socket
    LockIsAFolder,   // XDG_RUNTIME_DIR the user's own, a folder at the lock's path
    NoneOfTheUsers,  // no XDG_RUNTIME_DIR, the temporary folder's and the home's folders links
};
// ThisStartAlone: a new folder "/tmp/tavrik-runtime-<uid>-XXXXXX", whose name the program tells.
enum class RuntimeChoice { Named, Temporary, Home, ThisStartAlone };

struct RuntimeCase {
    const char* what;
    RuntimeHostility hostility;
    RuntimeChoice chosen;
};

inline const RuntimeCase kRuntimeCases[] = {
    {"XDG_RUNTIME_DIR of the user", RuntimeHostility::None, RuntimeChoice::Named},
    {"another user's folder 0700", RuntimeHostility::OtherUsers0700, RuntimeChoice::Home},
    {"another user's folder 0777", RuntimeHostility::OtherUsers0777, RuntimeChoice::Home},
    {"another user's folder with his lock and socket", RuntimeHostility::Squatted, RuntimeChoice::Home},
    {"a folder of the user's open to all", RuntimeHostility::OpenToAll, RuntimeChoice::Home},
    {"a symbolic link to a folder of the user's", RuntimeHostility::Link, RuntimeChoice::Home},
    {"another user's XDG_RUNTIME_DIR", RuntimeHostility::OtherUsersNamed, RuntimeChoice::Temporary},
    {"an XDG_RUNTIME_DIR too long for a local socket", RuntimeHostility::LongNamed, RuntimeChoice::Temporary},
    {"a folder at the lock's path", RuntimeHostility::LockIsAFolder, RuntimeChoice::Named},
};

// Where no folder of the user's own can be had, a program makes one for its
// start alone; not in kRuntimeCases, whose folders a later start finds.
inline const RuntimeCase kNoRuntimeFolderOfTheUsers = {"no folder of the user's own", RuntimeHostility::NoneOfTheUsers,
                                                       RuntimeChoice::ThisStartAlone};

// Whether the case can be made here: another user's folder needs the
// superuser; a case that cannot is said to be skipped.
inline bool RuntimeCaseRuns(const RuntimeCase& c)
{
    using H = RuntimeHostility;
    const bool otherUsers = c.hostility == H::OtherUsers0700 || c.hostility == H::OtherUsers0777
                            || c.hostility == H::Squatted || c.hostility == H::OtherUsersNamed;
    if (otherUsers && ::geteuid() != 0) {
        std::printf("[ SKIPPED  ] %s: another user's folder is made by chown, which needs the superuser\n", c.what);
        return false;
    }
    return true;
}

// Whether the process wrote the text (its output channels merged) within ms milliseconds.
inline bool SaysWithin(QProcess& process, const QByteArray& text, int ms, QByteArray& said)
{
    QElapsedTimer waited;
    waited.start();
    while (!said.contains(text) && waited.elapsed() < ms) {
        process.waitForReadyRead(100);
        said += process.readAll();
    }
    return said.contains(text);
}

// The places of one case in a new folder of "/tmp" (short, so that the
// socket paths fit): XDG_RUNTIME_DIR (when it is set), TMPDIR and HOME, with
// the hostile one made, and the folder to be used.
class RuntimePlaces {
    QTemporaryDir base_{"/tmp/tavrik-rt-XXXXXX"};   // first: the places below are in it

public:
    RuntimePlaces(const RuntimeCase& c, const QString& key)
        : setNamed(c.hostility == RuntimeHostility::None || c.hostility == RuntimeHostility::OtherUsersNamed
                   || c.hostility == RuntimeHostility::LongNamed || c.hostility == RuntimeHostility::LockIsAFolder),
          named(base_.path() + (c.hostility == RuntimeHostility::LongNamed ? "/" + QString(80, 'r') : QStringLiteral("/run"))),
          temporaryFolder(base_.path() + "/tmp"),
          home(base_.path() + "/home"),
          temporary(temporaryFolder + "/tavrik-runtime-" + QString::number(::getuid())),
          expected(c.chosen == RuntimeChoice::Named            ? named
                   : c.chosen == RuntimeChoice::Temporary      ? temporary
                   : c.chosen == RuntimeChoice::ThisStartAlone ? QString()
                                                               : home + "/.tavrik-runtime")
    {
        made = base_.isValid() && MakeOwnedFolder(temporaryFolder, 0700) && MakeOwnedFolder(home, 0700)
               && Make(c.hostility, key);
    }

    bool setNamed;
    QString named, temporaryFolder, home, temporary, expected;
    std::unique_ptr<Squatter> squatter;
    bool made = false;

    // The variables of a program's environment.
    void apply(QProcessEnvironment& environment) const
    {
        environment.insert("TMPDIR", temporaryFolder);
        environment.insert("HOME", home);
        if (setNamed)
            environment.insert("XDG_RUNTIME_DIR", named);
        else
            environment.remove("XDG_RUNTIME_DIR");
    }
    // The same in this process's own.
    void apply() const
    {
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder));
        qputenv("HOME", QFile::encodeName(home));
        if (setNamed)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(named));
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool Make(RuntimeHostility hostility, const QString& key)
    {
        switch (hostility) {
        case RuntimeHostility::None:
        case RuntimeHostility::LongNamed:
            return MakeOwnedFolder(named, 0700);
        case RuntimeHostility::OtherUsers0700:
            return MakeOwnedFolder(temporary, 0700, kOtherUser);
        case RuntimeHostility::OtherUsers0777:
            return MakeOwnedFolder(temporary, 0777, kOtherUser);
        case RuntimeHostility::Squatted:
            if (!MakeOwnedFolder(temporary, 0700))
                return false;
            squatter = std::make_unique<Squatter>(temporary, key);
            return squatter->holds() && MakeOwnedFolder(temporary, 0755, kOtherUser);
        case RuntimeHostility::OpenToAll:
            return MakeOwnedFolder(temporary, 0777);
        case RuntimeHostility::Link:
            return MakeOwnedFolder(temporary + "-target", 0700) && QFile::link(temporary + "-target", temporary);
        case RuntimeHostility::OtherUsersNamed:
            return MakeOwnedFolder(named, 0700, kOtherUser);
        case RuntimeHostility::LockIsAFolder:
            return MakeOwnedFolder(named, 0700) && QDir(named).mkdir(key + ".lock");
        case RuntimeHostility::NoneOfTheUsers:
            return MakeOwnedFolder(temporary + "-target", 0700) && QFile::link(temporary + "-target", temporary)
                   && QFile::link(temporary + "-target", home + "/.tavrik-runtime");
        }
        return false;
    }
};

// The folder a program said it made for its start alone, from what it wrote;
// empty when it named none.
inline QString FolderMadeForThisStart(const QByteArray& said)
{
    const QRegularExpression made(QStringLiteral("The runtime folder (/tmp/tavrik-runtime-%1-[^ ]{6}) is used, made for this start alone")
                                      .arg(::getuid()));
    return made.match(QString::fromLocal8Bit(said)).captured(1);
}

// Starts the program where no folder of the user's own can hold its
// single-instance lock and socket (kNoRuntimeFolderOfTheUsers), sends it the
// signal once it listens in the folder it made for this start, and says what
// went wrong: empty when the program ended with 0 and took that folder away.
inline QString EndBySignalInAFolderMadeForThisStart(const QString& program, QProcessEnvironment environment,
                                                    const QString& key, int signal)
{
    RuntimePlaces places(kNoRuntimeFolderOfTheUsers, key);
    if (!places.made)
        return QStringLiteral("the places of the case cannot be made");
    places.apply(environment);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, QStringList());
    if (!process.waitForStarted(10000))
        return QStringLiteral("the program does not start");
    QByteArray said;
    SaysWithin(process, "made for this start alone", 30000, said);
    const QString folder = FolderMadeForThisStart(said);
    QString wrong;
    QElapsedTimer waited;
    waited.start();
    while (!folder.isEmpty() && !QFileInfo::exists(folder + "/" + key + ".socket") && waited.elapsed() < 30000)
        process.waitForReadyRead(100);
    if (folder.isEmpty())
        wrong = QStringLiteral("no folder made for this start was named: ") + QString::fromLocal8Bit(said);
    else if (!QFileInfo::exists(folder + "/" + key + ".socket"))
        wrong = QStringLiteral("the program does not listen in ") + folder;
    ::kill(pid_t(process.processId()), signal);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
        return wrong + QStringLiteral("; the program does not end at the signal");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        wrong += QStringLiteral("; the program ended with %1 (%2)").arg(process.exitCode()).arg(
                     process.exitStatus() == QProcess::NormalExit ? "exit" : "signal");
    if (!folder.isEmpty() && QFileInfo::exists(folder)) {
        wrong += QStringLiteral("; ") + folder + QStringLiteral(" is left");
        QDir(folder).removeRecursively();
    }
    return wrong;
}

} // namespace testsupport

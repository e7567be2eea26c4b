#pragma once

// An X display of its own (Xvfb), on which a program started with the "xcb"
// platform shows its windows: the test looks for them by title and gives
// them the user's keys (xdotool). Both programs are in scripts/packages.txt.

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <poll.h>
#include <unistd.h>

class VirtualDisplay {
public:
    // A display number of its own, taken at random far above the desktop's:
    // the lock and socket files of the displays in /tmp are shared with the
    // tests of other network namespaces, whose abstract sockets Xvfb's own
    // choice of a free number does not see, so two servers could pick one
    // number and one of them end. A server that ends before it takes clients
    // (its number was taken meanwhile) is tried again on another.
    VirtualDisplay()
    {
        for (int attempt = 0; attempt < 20 && name.isEmpty(); ++attempt) {
            const QString number = QString::number(QRandomGenerator::global()->bounded(100, 30000));
            if (!QFileInfo::exists("/tmp/.X" + number + "-lock") && !QFileInfo::exists("/tmp/.X11-unix/X" + number))
                name = serve(number);
        }
    }
    ~VirtualDisplay()
    {
        server.terminate();
        server.waitForFinished(5000);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The titles of the windows on the display.
    QStringList windowTitles() const
    {
        QProcess info;
        info.start("xwininfo", { "-root", "-tree", "-display", name });
        info.waitForFinished(10000);
        static const QRegularExpression quoted("^\\s*0x[0-9a-f]+ \"([^\"]*)\"");
        QStringList titles;
        for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch match = quoted.match(line);
            if (match.hasMatch())
                titles << match.captured(1);
        }
        return titles;
    }

    // The environment of a program shown on this display.
    QProcessEnvironment environmentOf(QProcessEnvironment environment) const
    {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", name);
        environment.insert("ASAN_OPTIONS", "detect_leaks=0"); // the X libraries keep their caches
        return environment;
    }

    // The shown windows whose title starts with that text, as xdotool names them.
    QStringList shownWindows(const QString& title) const
    {
        const QString found
            = xdotool({ "search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) });
        return found.split('\n', Qt::SkipEmptyParts);
    }

    // Keys typed in the shown window whose title starts with that text, as
    // the user types them once a click at (x, y) of the window (a place
    // where a click does nothing else) gave it the keyboard: there is no
    // window manager. False when there is no such window.
    bool clickAndType(const QString& title, const QStringList& keys, int x, int y) const
    {
        const QStringList windows = shownWindows(title);
        if (windows.isEmpty())
            return false;
        xdotool({ "mousemove", "--window", windows.front(), QString::number(x), QString::number(y) });
        xdotool({ "click", "1" });
        xdotool({ "sleep", "0.3" });
        for (const QString& key : keys) {
            xdotool({ "key", key });
            xdotool({ "sleep", "0.3" });
        }
        return true;
    }

    // What xdotool printed.
    QString xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    QString name;

private:
    // ":number" once the server takes clients on it; empty when it ended first.
    QString serve(const QString& number)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return QString();
        server.setStandardOutputFile(QProcess::nullDevice());
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start("Xvfb", { ":" + number, "-displayfd", QString::number(fds[1]), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp" });
        server.waitForStarted(10000);
        ::close(fds[1]);
        // The server writes its display number once it takes clients; the
        // pipe ends without it when the server ends.
        QByteArray written;
        pollfd ready { fds[0], POLLIN, 0 };
        char c = 0;
        while (::poll(&ready, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            written += c;
        ::close(fds[0]);
        if (written == number.toLatin1())
            return ":" + number;
        server.kill();
        server.waitForFinished(5000);
        return QString();
    }

    QProcess server;
};

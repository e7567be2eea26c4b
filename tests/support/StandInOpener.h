#pragma once

// The desktop's opener of links for a test: while this lives the search path
// is a private folder alone, holding an "xdg-open" that records the address
// it was given and ends with the status the test chose, or no opener at all.
// Nothing is opened, and no browser of the machine is started.

#include "tests/support/RunUntil.h"
#include "tests/support/ScopedVariable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

class TStandInOpener {
public:
    // status: how the opener ends (0 when a browser came up); none: there is no opener.
    explicit TStandInOpener(std::optional<int> status)
        : path_("PATH", folder_.path().toStdString())
    {
        if (!status)
            return;
        QFile script(folder_.filePath("xdg-open"));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\nexit " + QByteArray::number(*status)
                         + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    TStandInOpener(const TStandInOpener&) = delete;
    TStandInOpener& operator=(const TStandInOpener&) = delete;

    // The addresses handed to the opener, one a run, once expected runs
    // recorded theirs and every run's end was read (the watched process is
    // freed then), or after ms milliseconds.
    std::vector<std::string> Opened(size_t expected, int ms = 30000) const
    {
        std::vector<std::string> opened;
        RunUntil(
            [&] {
                opened = Lines();
                return opened.size() >= expected && QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
            },
            ms);
        return opened;
    }

private:
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        QFile record(folder_.filePath("opened"));
        if (!record.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : record.readAll().split('\n'))
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        return lines;
    }

    QTemporaryDir folder_;
    TScopedVariable path_;
};

#pragma once

// Runs the binding test host in a temporary folder that holds a copy of it and
// fake module libraries under the names of the real ones.

#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct THostResult {
    int ExitCode = -1;
    std::vector<std::string> Lines;
};

// modules: module file name ("objectsmod.so") to fake library ("modbind_FakeFull.so").
inline THostResult RunHost(const std::string& scenario, const std::map<std::string, std::string>& modules,
    const std::string& sectionNames = std::string())
{
    THostResult result;
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString bin = QString::fromStdString(platform::folderOf(platform::programPath()));
    const QString host = folder.filePath("modbind_host");
    EXPECT_TRUE(QFile::copy(bin + "modbind_host", host));
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const auto& [name, fake] : modules)
        EXPECT_TRUE(QFile::copy(bin + QString::fromStdString(fake), folder.filePath(QString::fromStdString(name))));
    if (!sectionNames.empty()) {
        QFile file(folder.filePath("secnames.ENG"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sectionNames.data(), static_cast<qint64>(sectionNames.size()));
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(host, { QString::fromStdString(scenario) });
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (!errors.isEmpty())
        ADD_FAILURE() << "host wrote to stderr: " << errors.toStdString();
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        result.Lines.push_back(line.toStdString());
    return result;
}

// The lines that start with prefix, in order.
inline std::vector<std::string> LinesOf(const THostResult& result, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : result.Lines)
        if (line.starts_with(prefix))
            lines.push_back(line);
    return lines;
}

#pragma once

// Runs the binding test host in a temporary folder that holds a copy of it and
// fake module libraries under the names of the real ones.

#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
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

// Runs program (a file of the build's program folder) from a temporary folder
// that holds a copy of it and of the fakes, named with an "é" and a blank as a
// user's folder may be (the program finds its libraries and the files beside
// it there, and names them in its messages); modules: module file name
// ("objectsmod.so") to fake library ("modbind_FakeFull.so"); files: further
// files written there (name to content); environment: added to the program's.
inline THostResult RunHostProgram(const std::string& program, const QStringList& arguments,
    const std::map<std::string, std::string>& modules, const std::map<std::string, std::string>& files = {},
    const std::map<std::string, std::string>& environment = {})
{
    THostResult result;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/programme de José-XXXXXX"));
    EXPECT_TRUE(folder.isValid());
    const QString bin = QFile::decodeName(platform::programPath().Folder().c_str());
    const QString host = folder.filePath(QString::fromStdString(program));
    EXPECT_TRUE(QFile::copy(bin + QString::fromStdString(program), host));
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const auto& [name, fake] : modules)
        EXPECT_TRUE(QFile::copy(bin + QString::fromStdString(fake), folder.filePath(QString::fromStdString(name))));
    for (const auto& [name, content] : files) {
        QFile file(folder.filePath(QString::fromStdString(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(host, arguments);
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

// The binding test host with one scenario.
inline THostResult RunHost(const std::string& scenario, const std::map<std::string, std::string>& modules,
    const std::string& sectionNames = std::string())
{
    std::map<std::string, std::string> files;
    if (!sectionNames.empty())
        files["secnames.ENG"] = sectionNames;
    return RunHostProgram("modbind_host", { QString::fromStdString(scenario) }, modules, files);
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

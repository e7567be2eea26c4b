#pragma once

// A folder of module libraries that lacks some: every file of the program
// folder is linked into a temporary folder except the named ones, and the
// program loads its modules from there while the object lives. A test of the
// path of a missing library thus never depends on which libraries the build
// happens to hold.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "firewall/modules/src/bind/ZELDLL.h"
#include "platform/ModulePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class TModuleFolderWithout {
public:
    explicit TModuleFolderWithout(const std::vector<std::string>& missing)
    {
        EXPECT_TRUE(folder_.isValid());
        const QDir bin(QFile::decodeName(platform::programPath().Folder().c_str()));
        for (const QString& name : bin.entryList(QDir::Files)) {
            if (std::find(missing.begin(), missing.end(), name.toStdString()) == missing.end()) {
                EXPECT_TRUE(QFile::link(bin.filePath(name), folder_.filePath(name))) << name.toStdString();
            }
        }
        SetProgramModuleFolder(QStringToPath(folder_.path() + "/"));
    }
    ~TModuleFolderWithout() { SetProgramModuleFolder({}); }
    TModuleFolderWithout(const TModuleFolderWithout&) = delete;
    TModuleFolderWithout& operator=(const TModuleFolderWithout&) = delete;

private:
    QTemporaryDir folder_;
};

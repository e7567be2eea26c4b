#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A folder of the temporary folder, open to its owner only, for the files of
// one load or save; removed with everything in it when the object goes. The
// name holds the process number, so that the folder of a program killed while
// it stood is removed by the next scratch folder that any program of the
// suite makes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    bool isValid() const;
    QString path() const;
    QString filePath(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Removes the scratch folders of the user's programs that no longer run.
void RemoveStaleScratchFolders();

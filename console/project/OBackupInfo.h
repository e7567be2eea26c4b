#pragma once

// What the project keeps about the next configuration backup and the next restore.

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <string>

class TClient;

struct TCustomBackupInfo {
    virtual ~TCustomBackupInfo() = default;
    TPath Folder;
    std::string Comment;
    virtual void Reset()
    {
        Folder = TPath();
        Comment.clear();
    }
};

struct TBackupInfo : TCustomBackupInfo {};

struct TRestoreInfo : TCustomBackupInfo {
    enum TSource : uint8_t { rsLastBackup, rsLastBackupOfDay, rsSpecifiedFile };

    TRestoreInfo() { TRestoreInfo::Reset(); }
    void Reset() override
    {
        TCustomBackupInfo::Reset();
        Categories = "all";
        SynchronizeHAPeer = true;
        Source = rsLastBackup;
        FromOtherAppliance = false;
    }

    std::string Categories;
    bool SynchronizeHAPeer = true;
    TPath SpecifiedFile;
    TSource Source = rsLastBackup;
    bool FromOtherAppliance = false;
    TDateTime Day = 0;
    TClient* OtherAppliance = nullptr;   // borrowed
};

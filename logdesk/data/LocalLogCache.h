#pragma once

// Appliance log pages kept on this computer: one SQLite file per appliance
// in the local log cache folder, one record per log family, page and period.
// A page is written in one transaction with a check sum of its lines; a page
// that does not read back whole counts as absent (and is downloaded again).

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogModel.h"

#include <QDateTime>
#include <QString>

#include <set>
#include <string>
#include <vector>

class TLocalLogCache {
public:
    explicit TLocalLogCache(TPath folder);
    ~TLocalLogCache();
    TLocalLogCache(const TLocalLogCache&) = delete;
    TLocalLogCache& operator=(const TLocalLogCache&) = delete;

    // The cache file of an appliance: inside the folder whatever the name holds.
    TPath FileOf(const std::string& appliance) const;

    bool Save(const std::string& appliance, TLog type, int page, const QDateTime& start, const QDateTime& end,
              const std::vector<std::string>& lines, std::string& error);
    // False when the page is not kept or does not read back.
    bool Load(const std::string& appliance, TLog type, int page, const QDateTime& start, const QDateTime& end,
              std::vector<std::string>& lines);
    // Removes the cache files this cache used (at exit, unless the downloaded
    // files are kept); the files of other windows stay.
    void Discard();

private:
    // Opens the appliance's file (made when missing); the connection name, empty on failure.
    QString Open(const std::string& appliance, std::string& error);
    void Close();

    TPath folder_;
    std::string openAppliance_;
    std::set<std::string> used_;
    QString connection_;
};

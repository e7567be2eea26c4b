#pragma once

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

// Translation files of a test, named as the program's are ("logdesk.FRA"),
// in a folder of the test's own.
class TranslationFiles {
public:
    // The name whose extension the languages replace.
    std::string Base() const { return QStringToPath(folder_.path() + "/logdesk").Bytes(); }

    void Write(const std::string& ext, const std::string& pairs)
    {
        QFile file(PathToQString(TPath(Base() + "." + ext)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(pairs.data(), qint64(pairs.size()));
    }

private:
    QTemporaryDir folder_;
};

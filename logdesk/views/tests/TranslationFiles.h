#pragma once

#include "platform/ModulePath.h"

#include <QFile>
#include <QString>
#include <string>
#include <vector>

// Translation files of this test program, beside it as the program's own are
// ("logdesk_views_tests.FRA"), removed again when the holder goes.
class TranslationFiles {
public:
    ~TranslationFiles()
    {
        for (const QString& file : written_)
            QFile::remove(file);
    }

    void Write(const std::string& ext, const std::string& pairs)
    {
        const QString path = QString::fromStdString(platform::programPath() + "." + ext);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(pairs.data(), qint64(pairs.size()));
        written_.push_back(path);
    }

private:
    std::vector<QString> written_;
};

#pragma once

#include <QString>

// One translation file of the languages folder.
struct LanguageInfo
{
    QString code; // one of the supported language codes
    QString name; // what the file calls its language; may be empty
    QString file; // absolute path
};

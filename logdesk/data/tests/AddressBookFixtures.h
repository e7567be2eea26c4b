#pragma once

#include "commonlib/ProjectArchive.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>

// A book of the three local entries at path, as the program writes it, its
// document then marked with another format version.
inline void WriteBookOfVersion(const std::string& path, int version)
{
    TLogdeskConfiguration configuration;
    TLogdeskAddressBook book(path);
    book.AddDefaultEntries(configuration);
    ASSERT_TRUE(book.SaveWith(""));
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(path));
    ASSERT_EQ(archive.Entries.size(), 1u);
    QByteArray& document = archive.Entries[0].Data;
    const QByteArray written = "<FileFormatVersion>2</FileFormatVersion>";
    ASSERT_TRUE(document.contains(written)) << document.toStdString();
    document.replace(written, "<FileFormatVersion>" + QByteArray::number(version) + "</FileFormatVersion>");
    archive.Write(path);
}

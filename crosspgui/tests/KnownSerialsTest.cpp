/*
 * Checks that serials stored per address can be read back through a second settings object on the
 * same file, and which question, if any, a serial leads to. The file lives in a temporary folder
 * declared first, so it is removed only after the settings are gone.
 */
#include "crosspgui/datasource/KnownSerials.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KnownSerialsTest, AcceptedSerialsOutliveTheSettingsObjectPerAddress)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("monitor.cfg");
    {
        // The inner block ends here on purpose: destroying QSettings writes out pending changes
        // before the file is read again.
        QSettings settings(path, QSettings::IniFormat);
        KnownSerials serials(&settings);
        EXPECT_EQ(serials.serialOf("10.0.0.1"), "");
        serials.remember("10.0.0.1", "SN-A");
        // QSettings treats a slash in a key as a group separator, so this address tests that such
        // characters survive; the lookup below also differs in case.
        serials.remember("Host/Name\\x", "SN-B");
        serials.remember("fe80::1", "SN-C");
    }
    QSettings settings(path, QSettings::IniFormat);
    KnownSerials serials(&settings);
    EXPECT_EQ(serials.serialOf("10.0.0.1"), "SN-A");
    EXPECT_EQ(serials.serialOf("host/name\\X"), "SN-B");
    EXPECT_EQ(serials.serialOf("fe80::1"), "SN-C");
    EXPECT_EQ(serials.serialOf("10.0.0.2"), "");
    EXPECT_EQ(settings.childGroups(), QStringList { "KnownSerials" });
}

TEST(KnownSerialsTest, TheQuestionComesOnFirstSightAndOnChangeOnly)
{
    struct Case {
        const char* known;
        const char* serial;
        const char* question;
    };
    // An empty known serial means first sight, and an empty question means there is nothing to
    // ask.
    const Case cases[] = {
        { "", "SN-A",
            "Its seems to be the first time you're connecting on this firewall (SN-A), do you want to continue the "
            "connection?" },
        { "SN-A", "SN-B",
            "The 10.0.0.1 serial has changed from SN-A to SN-B, do you want to continue the connection?" },
        { "SN-A", "SN-A", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.known);
        EXPECT_EQ(KnownSerials::question("10.0.0.1", c.known, c.serial), c.question);
    }
}

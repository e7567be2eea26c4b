// The proxy auto-configuration viewer: a file shown with its line numbers,
// "Save as" writing the file's own bytes (or the edited text with the file's
// line breaks and encoding), and a target that cannot be written asked for
// again. With AUTH_PICTURES set, the viewer is saved there
// (scripts/render.sh auth).

#include "firewall/modules/Authentification/src/ViewPac.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "compo/LineNumberMemo.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/file.h>

namespace {

// Runs TestApp() before the first test, because Qt widgets cannot be created without an
// application object.
struct TAppEnvironment : ::testing::Environment {
    void SetUp() override { TestApp(); }
};
// Registered while the program's statics are initialised, so it is in place before the tests
// start. Google Test takes ownership of the pointer and deletes it.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TAppEnvironment);

// A file that cannot be opened fails the test but does not stop it: the caller goes on and
// compares with empty bytes.
QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The ASSERT leaves only this helper, not the calling test. The bytes reach the disk when file is
// destroyed at the end, before the viewer reads them.
void WriteAll(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ViewPacTest, SaveAsWritesTheFilesOwnBytesOrTheEditWithItsBreaks)
{
    struct Case {
        const char* what;
        QByteArray file;
        // Lines as the memo counts them: a final break adds none, so "a\r\nb\r\n" is 2, and an
        // empty file still has 1.
        int lines;
        const char* typed;   // typed at the end of the text; none: unedited
        QByteArray saved;
    };
    // The lone byte e9 is not valid UTF-8 and must come back unchanged, while c3 a9 must stay two
    // bytes after an edit. Typing goes in before the final break: "c" turns "a\r\nb\r\n" into
    // "a\r\nbc\r\n".
    const Case cases[] = {
        {"line feeds", "function FindProxyForURL(url, host)\n{\n  return \"DIRECT\";\n}\n", 4, nullptr,
         "function FindProxyForURL(url, host)\n{\n  return \"DIRECT\";\n}\n"},
        {"carriage returns, no final break", "a\r\nb", 2, nullptr, "a\r\nb"},
        {"8-bit text", "// caf\xe9\n", 1, nullptr, "// caf\xe9\n"},
        {"empty", "", 1, nullptr, ""},
        {"edited, carriage returns kept", "a\r\nb\r\n", 2, "c", "a\r\nbc\r\n"},
        {"edited, UTF-8 kept", "// caf\xc3\xa9\n", 1, "!", "// caf\xc3\xa9!\n"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = folder.filePath("wpad.dat");
        const QString target = folder.filePath("copy.dat");
        WriteAll(source, c.file);
        TforViewPac viewer;
        std::string error;
        ASSERT_TRUE(viewer.LoadFile(QStringToPath(source), error)) << error;
        EXPECT_EQ(viewer.Memo->document()->blockCount(), c.lines);
        EXPECT_GT(viewer.Memo->GutterWidth(), 0) << "line numbers shown";
        if (c.typed) {
            viewer.Memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(viewer.Memo, c.typed);
        }
        // Supplies the target name by code, so the click below needs nobody to choose a file.
        viewer.ChooseFileName = [&target] { return QStringToPath(target); };
        viewer.bOK->click();
        EXPECT_EQ(ReadAll(target), c.saved);
        EXPECT_TRUE(viewer.isVisible() || !viewer.isModal()) << "Save as keeps the viewer";
        // Without this, a later case that saved nothing would be compared with the copy left by
        // the one before.
        QFile::remove(target);
    }
}

TEST(ViewPacTest, ALockedTargetIsAskedForAgain)
{
    QTemporaryDir folder;
    const QString source = folder.filePath("wpad.dat");
    const QString locked = folder.filePath("locked.dat");
    const QString free = folder.filePath("free.dat");
    const QByteArray text = "function FindProxyForURL(url, host)\n{\n  if (isPlainHostName(host))\n    return \"DIRECT\";\n"
                            "  return \"PROXY proxy.corp.example:3128; DIRECT\";\n}\n";
    WriteAll(source, text);
    WriteAll(locked, "old");
    // Another program holds the target.
    QFile holder(locked);
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    // An flock lock belongs to this one opening of the file, so it also conflicts with a second
    // opening in the same process. LOCK_NB makes a lock that is already held fail the test instead
    // of hanging it.
    ASSERT_EQ(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    TforViewPac viewer;
    std::string error;
    ASSERT_TRUE(viewer.LoadFile(QStringToPath(source), error)) << error;
    int asked = 0;
    // The first request gets the locked name and later ones the free name, so asked ends at 2 when
    // the refusal leads to exactly one more question.
    viewer.ChooseFileName = [&] { return QStringToPath(++asked == 1 ? locked : free); };
    viewer.show();
    if (const char* pictures = std::getenv("AUTH_PICTURES")) {
        ASSERT_TRUE(viewer.grab().save(QDir(pictures).filePath("auth-pac-viewer.png"), "PNG"));
    }
    // Must exist before the click, since the message appears while the click is being handled.
    TMessageBoxAnswers answers;
    viewer.bOK->click();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], AnsiToQString(Format(GlobalTranslationContainer().GetMessage(2254), {PathToAnsi(QStringToPath(locked))})));
    EXPECT_EQ(asked, 2);
    holder.close();
    // The refused save must not have emptied or shortened the file it could not lock.
    EXPECT_EQ(ReadAll(locked), "old");
    EXPECT_EQ(ReadAll(free), text);
    EXPECT_EQ(viewer.bOK->text(), "&Save as");
    EXPECT_EQ(viewer.bCancel->text(), "&Close");
}

} // namespace

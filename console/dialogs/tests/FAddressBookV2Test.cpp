/*
 * Tests the address book editor on real files in a temporary folder: locking, saving, pasting,
 * cancelling and the checks on its fields. SetUp saves a book of two entries, and a test then
 * opens a window on it and edits through the window's table models. Errors and questions appear as
 * modal boxes that block the call that raised them, so a ModalScript is set up before that call,
 * and the box's text is checked once the call returns. Other programs are imitated by taking the
 * named lock or the save lock within the test itself.
 */
#include "compo/FAddressBookV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "compo/ZelProcess.h"
#include "console/project/OAddressBookAdapter.h"
#include "tests/support/HeldSaveLock.h"

#include <QCheckBox>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        file = (QStringToPath(dir.path()) / "book.dat").Bytes();
        // The order matters: row 0 is fw and row 1 is lyon wherever a test addresses a row.
        for (const char* name : {"fw", "lyon"}) {
            TABItem* item = book.AddItem(acFirewall);
            item->SetText(abfName, name);
            item->SetText(abfAddress, "192.0.2.1");
            item->SetText(abfLogin, "admin");
            item->SetText(abfPassword, "pw");
        }
        // A fatal failure in SetUp keeps the test body from running on a book that isn't there.
        ASSERT_TRUE(book.Save(file, false, ""));
    }
    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    std::string file;
    TAddressBookV2 book{false};
};

TEST_F(EditorTest, ASecondEditorOpensReadOnly)
{
    // The name is derived from the file's path, so whoever opens the same book asks for the same
    // lock.
    const std::string lockName = book.GetReadOnlyLockName(file);
    const TMutexHandle other = CreateNamedMutex(lockName);   // another program has the book open
    ASSERT_NE(other, 0);
    {
        // The inner block destroys the window before the lock is checked again; a read-only window
        // mustn't release a lock it doesn't own.
        TforAddressBookV2 window(book, 1, file, false, true, -1);
        ASSERT_TRUE(window.LoadBook());
        std::string information;
        ModalScript script({[&](QWidget* box) {
            information = BoxText(box);
            CloseBox(box);
        }});
        window.show();
        // Keeps the event loop running for up to three seconds, so the box may open during show()
        // or later.
        QTRY_COMPARE_WITH_TIMEOUT(script.Done(), size_t(1), 3000);
        EXPECT_TRUE(window.ReadOnly());
        EXPECT_TRUE(window.windowTitle().endsWith("(Read only)")) << window.windowTitle().toStdString();
        EXPECT_NE(information.find("only reading is authorized"), std::string::npos) << information;
        EXPECT_FALSE(window.bAddItem->isEnabled());
        EXPECT_FALSE(window.bSave->isVisibleTo(&window));
    }
    EXPECT_TRUE(IsNamedMutexInUse(lockName));   // the other program's lock stays
    ReleaseNamedMutex(other);

    // With the other lock gone, constructing the window is enough to take it; neither LoadBook()
    // nor show() is needed.
    TforAddressBookV2 writer(book, 1, file, false, true, -1);
    EXPECT_FALSE(writer.ReadOnly());
    EXPECT_TRUE(IsNamedMutexInUse(lockName));   // held by this window now
}

// The manager view's editor on the project's book, saved while another
// program's save of the book holds its lock.
TEST_F(EditorTest, ASaveWhileAnotherProgramSavesTheBookSaysSoAndWritesNothing)
{
    const std::string project = (QStringToPath(dir.path()) / "book.ckp").Bytes();
    {
        TProject seed;
        TClient& paris = *seed.AddClient(std::make_unique<TClient>("Paris"));
        paris.SetAddress("192.0.2.1");
        paris.SetLogin("admin");
        paris.SetPassword("pw");
        ASSERT_TRUE(seed.Save(project, ""));
    }
    // Opens the file anew at each call and so sees what is on disk at that moment. A file that
    // can't be opened gives an empty array.
    auto bytes = [&project] {
        QFile file(PathToQString(TPath(project)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    TAddressBookAdapter adapter(true);
    ASSERT_TRUE(adapter.Load(project, "", -1));
    TforAddressBookV2 window(adapter, 1, project, false, true, -1);
    ASSERT_TRUE(window.LoadBook());
    window.show();
    window.cbAddressBookEncryptInfos->setChecked(false);
    auto* source = window.sources[acFirewall];
    // Gives the window an unsaved change, so that Save has something to write.
    ASSERT_TRUE(source->setData(source->index(0, 0), QString("Lyon"), Qt::EditRole));
    std::string message;
    ModalScript script({[&](QWidget* box) {
        message = BoxText(box);
        CloseBox(box);
    }});
    {
        // Must be held for the whole click and is released at the end of the block, before the
        // file is read again.
        testsupport::HeldSaveLock other(project);   // another program's save under way
        ASSERT_TRUE(other.Locked());
        // Returns after the save attempt and its box are over, so the checks below need no wait.
        QTest::mouseClick(window.bSave, Qt::LeftButton);
    }
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_NE(message.find("Another program is saving"), std::string::npos) << message;
    // The failed save keeps the change marked as unsaved, so it can be tried again.
    EXPECT_TRUE(window.Modified());
    EXPECT_EQ(bytes(), before);
}

TEST_F(EditorTest, PasteTwiceAndTheAppliancesLimit)
{
    TforAddressBookV2 window(book, 1, file, false, true, 2);
    ASSERT_TRUE(window.LoadBook());
    window.show();
    QTableView* grid = window.grids[acFirewall];
    grid->selectRow(0);
    window.CopySelected();
    window.Paste();
    // The copy goes right after the selected row. The first paste gives fw, fw_2, lyon; with row 0
    // selected again, the second puts fw_3 between fw and fw_2.
    grid->selectRow(0);
    window.Paste();
    std::vector<std::string> names;
    for (int i = 0; i < book.Count(); ++i)
        names.push_back(book.GetItem(i)->GetText(abfName));
    EXPECT_EQ(names, (std::vector<std::string>{"fw", "fw_3", "fw_2", "lyon"}));
    EXPECT_TRUE(window.Modified());
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));

    std::string message;
    ModalScript script({[&](QWidget* box) {
        message = BoxText(box);
        CloseBox(box);
    }});
    window.AddItem();   // four appliances already, two allowed
    EXPECT_NE(message.find("This address book is limited to 2 entries."), std::string::npos) << message;
    // The refusal adds nothing: still four entries.
    EXPECT_EQ(book.Count(), 4);
}

TEST_F(EditorTest, CancelWithoutSavingLeavesTheLastSavedBook)
{
    std::string phrase, selected;
    // The first step works the editor itself. Its click on Cancel doesn't return until the
    // question is answered, so the second step plays while the first is still running.
    ModalScript script({[](QWidget* w) {
                            auto* window = static_cast<TforAddressBookV2*>(w);
                            auto* source = window->sources[acFirewall];
                            source->setData(source->index(0, 0), QString("renamed"), Qt::EditRole);
                            EXPECT_TRUE(window->Modified());
                            QTest::mouseClick(window->bCancel, Qt::LeftButton);
                        },
                        [](QWidget* box) { ClickButton(box, "&No"); }});
    EXPECT_FALSE(ShowAddressBookEditor(book, phrase, selected, nullptr, 1, file, false, true, -1));
    EXPECT_EQ(script.Done(), 2u);
    // The rename had already reached the book in memory; answering No brings back the saved
    // entries.
    ASSERT_EQ(book.Count(), 2);
    EXPECT_EQ(book.GetItem(0)->GetText(abfName), "fw");
}

// An empty book opens with one entry: left as it came, a save drops it without
// a word; begun, it stays and the save says what it lacks.
TEST_F(EditorTest, TheEntryOfAnEmptyBookGoesOnlyWhenLeftAsItCame)
{
    const std::string empty = (QStringToPath(dir.path()) / "empty.dat").Bytes();
    TAddressBookV2 none(false);
    ASSERT_TRUE(none.Save(empty, false, ""));
    {
        TforAddressBookV2 window(none, 1, empty, false, true, -1);
        ASSERT_TRUE(window.LoadBook());
        window.show();
        // The file holds no entry, so this row was put there by the window.
        ASSERT_EQ(window.sources[acFirewall]->rowCount(), 1);
        EXPECT_TRUE(window.SaveBook());
        EXPECT_EQ(window.sources[acFirewall]->rowCount(), 0);
    }
    TforAddressBookV2 window(none, 1, empty, false, true, -1);
    ASSERT_TRUE(window.LoadBook());
    window.show();
    auto* source = window.sources[acFirewall];
    ASSERT_EQ(source->rowCount(), 1);
    // Finds a column by its header title, so the test doesn't depend on the order of columns; -1
    // when no title matches.
    const auto column = [source](const char* title) {
        for (int c = 0; c < source->columnCount(); ++c)
            if (source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return c;
        return -1;
    };
    // Address and user name make the entry a begun one. The password stays empty, and that is what
    // the save must complain about.
    ASSERT_TRUE(source->setData(source->index(0, column("Address")), QString("192.0.2.9"), Qt::EditRole));
    ASSERT_TRUE(source->setData(source->index(0, column("User name")), QString("admin"), Qt::EditRole));
    std::string message;
    ModalScript script({[&](QWidget* box) {
        message = BoxText(box);
        CloseBox(box);
    }});
    EXPECT_FALSE(window.SaveBook());
    EXPECT_NE(message.find("The password is empty."), std::string::npos) << message;
    // The refused save keeps the row, so what was typed isn't lost.
    EXPECT_EQ(source->rowCount(), 1);
}

TEST_F(EditorTest, NamesAreCheckedAndPasswordsMasked)
{
    TforAddressBookV2 window(book, 1, file, true, true, -1);
    ASSERT_TRUE(window.LoadBook());
    window.show();
    auto* source = window.sources[acFirewall];
    // Five stars for a password of two letters: the mask doesn't give away the length. While
    // masked, the cell can't be edited either.
    EXPECT_EQ(source->data(source->index(0, 3), Qt::DisplayRole).toString(), "*****");
    EXPECT_FALSE(source->flags(source->index(0, 3)) & Qt::ItemIsEditable);
    window.cbRevealPasswords->setChecked(true);
    EXPECT_EQ(source->data(source->index(0, 3), Qt::DisplayRole).toString(), "pw");
    std::vector<std::string> messages;
    // A step is played once, so two boxes need two steps even though both do the same.
    ModalScript script({[&](QWidget* box) {
                            messages.push_back(BoxText(box));
                            CloseBox(box);
                        },
                        [&](QWidget* box) {
                            messages.push_back(BoxText(box));
                            CloseBox(box);
                        }});
    // Differs from the second entry, lyon, in case alone and still counts as a duplicate.
    // setData() returns false once the box is closed.
    EXPECT_FALSE(source->setData(source->index(0, 0), QString("LYON"), Qt::EditRole));
    // A name of blanks alone is treated as empty.
    EXPECT_FALSE(source->setData(source->index(0, 0), QString(" "), Qt::EditRole));
    // Fatal, because the two messages are read by index next.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("This name is duplicated."), std::string::npos);
    EXPECT_NE(messages[1].find("You must fill in the name."), std::string::npos);
    EXPECT_EQ(book.GetItem(0)->GetText(abfName), "fw");
    // Select() takes the current row, here row 1, and hands back its name.
    window.grids[acFirewall]->setCurrentIndex(source->index(1, 0));
    window.Select();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.SelectedName, "lyon");
}

} // namespace

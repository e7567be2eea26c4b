/*
 * Exercises three kinds of button: one that edits a value through a dialog, one that opens a menu
 * and one that repeats while held. The first keeps its value itself or, once associated with an
 * edit, in that edit, and a click reports through ValueChanged whether the value changed. Dialogs
 * and menus run inside the click, so the code that answers them is set up before it. The repeating
 * button is stepped with hand-made timer events instead of waiting.
 */
#include "compo/TavrikButtons.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <typeinfo>

// The button sits against the edit and takes its height but keeps its own width. The edit spans x
// 10 to 110, so the button goes to 110 on the right, or to 10 - 25 = -15 on the left, which is not
// held at 0.
TEST(TavrikButtonsTest, AssociatePlacement)
{
    TestApp();
    QWidget form, panel(&form);
    QLineEdit edit(&form);
    edit.setGeometry(10, 20, 100, 24);
    TButtonEllipsis button(&form);
    button.resize(25, 10);
    button.SetAssociate(&edit);
    EXPECT_EQ(button.Associate(), &edit);
    EXPECT_EQ(button.geometry(), QRect(110, 20, 25, 24));
    button.SetAssociateAlign(aaLeft);
    EXPECT_EQ(button.geometry(), QRect(-15, 20, 25, 24));

    // This edit has another parent than the button, so the two do not share coordinates. The
    // association is refused, the former one is dropped too, and the button stays where it was.
    QLineEdit other(&panel);
    button.move(200, 200);
    button.SetAssociate(&other);
    EXPECT_EQ(button.Associate(), nullptr);
    EXPECT_EQ(button.pos(), QPoint(200, 200));
}

TEST(TavrikButtonsTest, EllipsisValueAndColour)
{
    TestApp();
    QWidget form;
    QLineEdit edit(&form);
    TButtonEllipsis button(&form);
    button.SetNoCaption(true);
    button.SetEllipsisDialog(edColorPalette);
    EXPECT_EQ(button.width(), 25);
    EXPECT_EQ(button.NumGlyphs(), 2);
    // Two glyphs of 16 x 16 lie side by side in the one image.
    EXPECT_EQ(button.Glyph().size(), QSize(32, 16));

    button.SetAsColor(0x0000FF); // red is the low byte
    EXPECT_EQ(button.Text(), "$000000FF");
    EXPECT_EQ(button.GetAsInteger(), 0xFF);
    button.resize(25, 25);
    const QImage painted = button.grab().toImage();
    EXPECT_EQ(painted.pixelColor(button.SwatchRect().center()), QColor(Qt::red));

    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    // A rejected dialog leaves the value alone, but the click still counts for OnClick.
    AnswerNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    button.Click();
    EXPECT_EQ(button.Text(), "$000000FF");
    EXPECT_FALSE(button.ValueChanged);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.isEnabled());

    AnswerNextModal([](QWidget* dialog) {
        auto* colours = static_cast<QColorDialog*>(dialog);
        colours->setCurrentColor(QColor(0x80, 0x80, 0x80));
        colours->accept();
    });
    button.Click();
    EXPECT_EQ(button.Text(), "$00808080");
    EXPECT_TRUE(button.ValueChanged);

    // From here on the edit holds the value: Text reads from it and a new value is written to it.
    button.SetAssociate(&edit);
    edit.setText("12");
    // No answer is arranged, as this kind opens no dialog here. ValueChanged was left true by the
    // colour chosen above, so the false below shows that a click works it out anew.
    button.SetEllipsisDialog(edCustom);
    button.Click(); // the value stays what the edit holds
    EXPECT_FALSE(button.ValueChanged);
    EXPECT_EQ(button.Text(), "12");
    edit.setText(QString::fromUtf8("Дмитрий"));
    button.Click(); // also a text the 8-bit page lacks
    EXPECT_FALSE(button.ValueChanged);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Дмитрий"));

    button.SetEllipsisDialog(edRandom);
    button.Click();
    // Starting at -1 makes a failed conversion fail the range check as well.
    int32_t random = -1;
    EXPECT_TRUE(TryStrToInt(button.Text(), random));
    EXPECT_GE(random, 0);
    EXPECT_EQ(edit.text().toStdString(), button.Text());

    // This widget shares the button's parent, so it can be associated, but it has no text to edit.
    // The exception leaves Click, and the button must still end up enabled.
    QWidget notAnEdit(&form);
    button.SetAssociate(&notAnEdit);
    EXPECT_THROW(button.Click(), std::bad_cast);
    EXPECT_TRUE(button.isEnabled());
}

// A folder or file chosen in the button's dialog comes back with its name
// whole, whatever its letters: the dialog starts where the value points, the
// edit shows the chosen name, and Path names it as the disk does.
TEST(TavrikButtonsTest, AChosenFolderOrFileKeepsItsNameWhole)
{
    TestApp();
    QTemporaryDir root;
    // No single 8-bit code page holds all these scripts, so a name passed through 8-bit text on
    // the way would come back damaged for some of them.
    for (const char* name : {"été", "Дмитрий Петров", "Łukasz z Łodzi", "Σοφία", "王伟"}) {
        SCOPED_TRACE(name);
        const QString folder = QDir(root.path()).filePath(QString::fromUtf8(name));
        // The folder holds a folder and a text file of its own name, so the start folder and the
        // choice can be told apart.
        const QString inner = folder + "/" + QString::fromUtf8(name);
        const QString file = inner + ".txt";
        ASSERT_TRUE(QDir().mkpath(inner));
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
        QString startedIn;
        // The chosen name is captured by value because the answer runs later, when the parameter
        // is gone; startedIn is captured by reference to bring the result out.
        const auto choose = [&startedIn](const QString& chosen) {
            return AnswerNextModal([&startedIn, chosen](QWidget* modal) {
                auto* files = qobject_cast<QFileDialog*>(modal);
                ASSERT_TRUE(files) << modal->metaObject()->className();
                startedIn = files->directory().absolutePath();
                files->selectFile(chosen);
                // QFileDialog declares accept as protected, so it is called through QDialog, where
                // it is public; being virtual, it still runs the file dialog's own version.
                static_cast<QDialog*>(files)->accept();
            });
        };

        QWidget form;
        QLineEdit edit(&form);
        TButtonEllipsis folderButton(&form);
        folderButton.SetEllipsisDialog(edOpenDirectory);
        folderButton.SetAssociate(&edit);
        folderButton.SetPath(QStringToPath(folder));
        EXPECT_EQ(edit.text(), folder);
        choose(inner);
        folderButton.Click();
        EXPECT_EQ(startedIn, folder);
        EXPECT_TRUE(folderButton.ValueChanged);
        EXPECT_EQ(edit.text(), inner);
        EXPECT_EQ(folderButton.Path(), inner.toUtf8().toStdString());
        EXPECT_EQ(folderButton.Text(), PathToAnsi(folderButton.Path()));   // shown as 8-bit text shows a path
        // Path must lead back to the real folder on disk; Text is the 8-bit form and may have lost
        // letters.
        EXPECT_TRUE(QFileInfo(PathToQString(folderButton.Path())).isDir());

        // Without an edit the button keeps the chosen file itself.
        TButtonEllipsis fileButton(&form);
        fileButton.SetEllipsisDialog(edOpenFile);
        fileButton.SetPath(QStringToPath(inner));
        choose(file);
        fileButton.Click();
        // The value names the inner folder, yet a file dialog starts in the folder that contains
        // it, whereas the folder dialog above started in the named folder itself.
        EXPECT_EQ(startedIn, folder);
        EXPECT_TRUE(fileButton.ValueChanged);
        EXPECT_EQ(fileButton.Path(), file.toUtf8().toStdString());
        EXPECT_TRUE(QFile(PathToQString(fileButton.Path())).open(QIODevice::ReadOnly));

        // A dialog left without a choice leaves the name as it was.
        AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        folderButton.Click();
        EXPECT_FALSE(folderButton.ValueChanged);
        EXPECT_EQ(edit.text(), inner);
    }
}

TEST(TavrikButtonsTest, MenuOpensBelowTheButtonWithinTheScreen)
{
    TestApp();
    QWidget form;
    form.setGeometry(100, 100, 300, 200);
    TButtonMenu button(&form);
    EXPECT_EQ(button.width(), 89);
    // With the form at x 100 the button begins at about -50 on the screen, so the menu is held at
    // 0. The expectation is computed from the real position, since a window manager may place the
    // form elsewhere.
    button.setGeometry(-150, 10, 89, 25);
    form.show();
    const QPoint position = button.MenuPosition();
    EXPECT_EQ(position.x(), std::max(button.mapToGlobal(QPoint(0, 0)).x(), 0));
    EXPECT_EQ(position.y(), button.mapToGlobal(QPoint(0, 0)).y() + 25);
    form.move(-500, 100);
    EXPECT_EQ(button.MenuPosition().x(), 0);

    QMenu menu;
    menu.addAction("Columns");
    button.PopupMenu = &menu;
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    bool shown = false;
    // The menu holds up Click in its own event loop. The timer has to be started first, so that it
    // fires in that loop and closes the menu; otherwise Click would not return.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup == &menu;
            popup->close();
        }
    });
    button.Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.isEnabled());
}

TEST(TavrikButtonsTest, RepeatButtonCountsTimerSteps)
{
    TestApp();
    TButtonRepeat button;
    button.resize(20, 20);
    button.show();
    // The first pause has a lower limit of 50, while the repeat pause accepts 10.
    button.SetInitRepeatPause(10);
    EXPECT_EQ(button.InitRepeatPause(), 50);
    button.SetRepeatPause(10);
    EXPECT_EQ(button.RepeatPause(), 10);
    button.SetInitRepeatPause(400);
    button.SetRepeatPause(100);
    // The timer is created by the first press, not with the button.
    EXPECT_EQ(button.RepeatTimer(), nullptr);

    int clicks = 0;
    QObject::connect(&button, &QToolButton::clicked, [&] { ++clicks; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(button.RepeatTimer(), nullptr);
    QTimer* timer = button.RepeatTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 400);
    // Timer events stand for the clock: one event is one expiry.
    auto expire = [timer] {
        // The event carries the timer's own id, because QTimer ignores events with another one.
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    };
    expire(); // the first expiry
    EXPECT_EQ(clicks, 1);
    // The first expiry switches from the initial pause of 400 to the repeat pause of 100; a new
    // press must set it back.
    EXPECT_EQ(timer->interval(), 100);
    expire();
    expire();
    EXPECT_EQ(clicks, 3);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(clicks, 4); // the release inside still clicks

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(timer->interval(), 400);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 5); // a short press: the usual click only
}

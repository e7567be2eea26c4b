#include "compo/PersistentFormData.h"

#include "compo/tests/TestApp.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PersistentFormData, APlaceStoredIsRestoredAndKeptOnTheScreen)
{
    TestApp();
    QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("program.lay").toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget window;
        window.setGeometry(screen.left() + 40, screen.top() + 30, 320, 200);
        TPersistentFormData(&window, file, "TforSample").Store();
    }
    struct Case {
        const char* what;
        QString left, top, width, height;
        QRect expected;
    };
    const Case cases[] = {
        {"as stored", {}, {}, {}, {}, QRect(screen.left() + 40, screen.top() + 30, 320, 200)},
        {"beyond the right edge", QString::number(screen.right() + 500), {}, {}, {},
         QRect(screen.right() + 1 - 320, screen.top() + 30, 320, 200)},
        {"wider than the screen", {}, {}, QString::number(screen.width() + 300), {},
         QRect(screen.left(), screen.top() + 30, screen.width(), 200)},
        {"not a number", "left", {}, {}, {}, QRect(screen.left() + 5, screen.top() + 30, 320, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
        stored.beginGroup("TforSample");
        stored.setValue("Left", c.left.isEmpty() ? QString::number(screen.left() + 40) : c.left);
        stored.setValue("Top", c.top.isEmpty() ? QString::number(screen.top() + 30) : c.top);
        stored.setValue("Width", c.width.isEmpty() ? QString("320") : c.width);
        stored.setValue("Height", c.height.isEmpty() ? QString("200") : c.height);
        stored.sync();
        QWidget window;
        window.setGeometry(screen.left() + 5, screen.top() + 5, 100, 100);
        TPersistentFormData(&window, file, "TforSample").Restore();
        EXPECT_EQ(window.geometry(), c.expected);
    }
}

} // namespace

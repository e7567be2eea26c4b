#pragma once

// What the window tests render for the eye: into the folder named by
// LOGDESK_SCREENSHOT_DIR when it is set (scripts/render.sh sets it for
// the logdesk-* names), else nothing.

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

inline void SaveShot(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window->grab().save(folder + "/" + name));
    }
}

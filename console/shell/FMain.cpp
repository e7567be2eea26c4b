#include "console/shell/FMain.h"

#include "console/shell/Flaunch.h"

#include <QStatusBar>

TforMain::TforMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("forMain");
    setWindowTitle(CockpitTitle);
    statusBar()->setObjectName("sbMain");
    resize(1024, 700);
}

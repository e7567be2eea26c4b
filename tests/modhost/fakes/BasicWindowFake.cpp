// A plug-in whose export opens a window on the base form of the dialogs that
// attaches no translator of its own, for the host's caption check.

#include "compo/BasicForm.h"

#include <QLabel>
#include <QVBoxLayout>

extern "C" long ShowBasicWindow()
{
    TforBasic dialog;
    dialog.setObjectName("forPlanted");
    dialog.setWindowTitle("Window of a module");
    auto* text = new QLabel("A window that a module export opened.", dialog.ClientArea());
    text->setObjectName("labText");
    (new QVBoxLayout(dialog.ClientArea()))->addWidget(text);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

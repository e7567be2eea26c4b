// A plug-in whose export opens a modal window, for the host's picture.

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

extern "C" long ShowWindow()
{
    QDialog dialog;
    dialog.setObjectName("WindowFake");
    dialog.setWindowTitle("Window of a module");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A window that a module export opened.", &dialog));
    dialog.resize(320, 120);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

/*
 * Shows the program's about box: ShowAboutBox builds it on the stack, prepares it, then blocks
 * until it closes.
 */
#include "logdesk/views/FAbout.h"

#include "logdesk/views/LogdeskProduct.h"

#include <QImage>

TforLogdeskAboutBox::TforLogdeskAboutBox(QWidget* owner)
    : TforAboutBox(owner)
{
    setObjectName("forLogdeskAboutBox");
}

void ShowAboutBox(const QImage& picture, QWidget* owner)
{
    TforLogdeskAboutBox box(owner);
    box.PrepareForProgram(picture, kProductDisplayName);
    box.exec();
}

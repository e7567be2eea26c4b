/*
 * Shows the console's about box: ShowAboutBox builds a TforAbout on the stack, PrepareAboutBox
 * fills it, and exec holds the caller until it closes.
 */
#include "console/shell/FAbout.h"

#include "console/shell/Flaunch.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/Translator.h"

#include <QFileInfo>
#include <QImage>

TforAbout::TforAbout(QWidget* owner)
    : TforAboutBox(owner)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void PrepareAboutBox(TforAboutBox& box)
{
    const QFileInfo file(PathToQString(GetProgramFileName()));
    // The picture comes from an archive beside the program and named after it: console.exe reads
    // console.rcz in its own folder.
    QImage picture;
    LoadArchivedPicture(QStringToPath(file.absolutePath() + "/" + file.completeBaseName() + ".rcz"), "IMG_ABOUT",
                        &picture);
    box.PrepareForProgram(picture, CockpitTitle);
}

void ShowAboutBox(QWidget* owner)
{
    TforAbout box(owner);
    PrepareAboutBox(box);
    box.exec();
}

#include "console/shell/FAbout.h"

#include "console/shell/Flaunch.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslatorRepository.h"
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
    const std::string program = GetProgramFileName();
    const QFileInfo file(AnsiToQString(program));
    const std::string folder = QStringToAnsi(file.absolutePath()) + "/";
    QImage picture;
    LoadArchivedPicture(folder + QStringToAnsi(file.completeBaseName()) + ".rcz", "IMG_ABOUT", &picture);
    const TTranslatorRepository* repository = ApplicationRepository();
    const std::string language = repository != nullptr ? repository->GetCurrentLanguageExt() : std::string();
    box.Prepare(picture, CockpitTitle, GetProgramVersionText(), WebSiteUrlOf(folder, "tavrik", language));
}

void ShowAboutBox(QWidget* owner)
{
    TforAbout box(owner);
    PrepareAboutBox(box);
    box.exec();
}

#include "compo/PersistentFormData.h"

#include "commonlib/ZelFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

TPersistentFormData::TPersistentFormData(QWidget* form, std::string fileName, std::string section)
    : form_(form)
    , fileName_(std::move(fileName))
    , section_(section.empty() ? std::string(form->metaObject()->className()) : std::move(section))
{
}

std::string TPersistentFormData::DefaultFileName()
{
    const QString program = QFileInfo(QString::fromStdString(GetProgramFileName())).completeBaseName();
    return GetUserAppDataPath(std::string()) + program.toStdString() + ".lay";
}

void TPersistentFormData::Restore()
{
    QSettings file(QString::fromStdString(fileName_), QSettings::IniFormat);
    file.beginGroup(QString::fromStdString(section_));
    QRect place = form_->geometry();
    const auto read = [&](const char* key, int current) {
        bool number = false;
        const int value = file.value(key).toString().toInt(&number);
        return number ? value : current;
    };
    place.moveTo(read("Left", place.left()), read("Top", place.top()));
    place.setSize(QSize(read("Width", place.width()), read("Height", place.height())));
    if (CoordCorrection) {
        const QScreen* screen = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            place.setWidth(std::min(place.width(), area.width()));
            place.setHeight(std::min(place.height(), area.height()));
            place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
            place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
        }
    }
    form_->setGeometry(place);
}

void TPersistentFormData::Store() const
{
    if (!SaveOnClose)
        return;
    QSettings file(QString::fromStdString(fileName_), QSettings::IniFormat);
    file.beginGroup(QString::fromStdString(section_));
    const QRect place = form_->isMaximized() ? form_->normalGeometry() : form_->geometry();
    file.setValue("WindowState", form_->isMaximized() ? 2 : form_->isMinimized() ? 1 : 0);
    file.setValue("Top", place.top());
    file.setValue("Left", place.left());
    file.setValue("Width", place.width());
    file.setValue("Height", place.height());
}

/*
 * Restores a form's place from an INI section on construction and writes it back on destruction.
 * The owner's top-level window is looked up once, and its class name becomes the section, so forms
 * of one class share a saved place. RestoreLayout reads the numbers, fills gaps from the form's
 * current geometry, fits the result to the screen and then applies it. SaveLayout writes the same
 * keys.
 */
#include "compo/PersistentFormData.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <optional>

namespace {

// A value of the section as an integer; none when missing or not an integer.
std::optional<int> IntegerOf(const QSettings& file, const char* key)
{
    const QVariant value = file.value(key);
    if (!value.isValid())
        return std::nullopt;
    // The value goes through its text form: " 12 " gives 12, while "12.5" or an empty text gives
    // none, so the caller's fallback applies.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Fits one axis: the start and the length of the form on a screen length.
void KeepAxis(int& start, int& length, int screen, bool sizeable)
{
    // On a screen of 1000, start 900 with length 400 moves to 600. Start 100 with length 1200 is
    // cut to length 900 if sizeable; a fixed form keeps its 1200 and starts at 0, its end hanging
    // over.
    if (start + length <= screen)
        return;
    if (length > screen) {
        if (sizeable) {
            length = screen - start;
        } else {
            start = screen - length;
            start = std::max(start, 0);
        }
    } else {
        start = screen - length;
    }
}

bool IsSizeable(const QWidget& form)
{
    // A fixed-size form has equal minimum and maximum sizes.
    return form.minimumSize() != form.maximumSize();
}

} // namespace

TFormPlacement KeptOnScreen(TFormPlacement placement, QSize screen, bool sizeable)
{
    // Negative starts are raised first, so KeepAxis measures from the corrected start: Left -50
    // with Width 1000 on a screen 1000 wide becomes 0 and keeps its width.
    placement.Top = std::max(placement.Top, 0);
    placement.Left = std::max(placement.Left, 0);
    KeepAxis(placement.Top, placement.Height, screen.height(), sizeable);
    KeepAxis(placement.Left, placement.Width, screen.width(), sizeable);
    return placement;
}

TPersistentFormData::TPersistentFormData(QWidget* owner)
    : QObject(owner), form_(owner ? owner->window() : nullptr)
{
    setObjectName("PersistentFormData");
    const QFileInfo program(PathToQString(GetProgramFileName()));
    fileName_ = GetUserAppDataPath("") / QStringToPath(program.completeBaseName() + ".lay");
    // metaObject is virtual, so during the form's construction it names the class whose
    // constructor is running. The name is stored because by the time the form deletes its children
    // its derived part is gone, and a base class would be named.
    if (form_)
        section_ = form_->metaObject()->className();
    // CoordCorrection still has its default here, since a caller can change it only afterwards;
    // another setting takes effect at the next RestoreLayout.
    RestoreLayout();
}

TPersistentFormData::~TPersistentFormData()
{
    if (SaveOnClose)
        SaveLayout();
}

bool TPersistentFormData::ReadLayout()
{
    if (!form_ || !QFileInfo::exists(PathToQString(fileName_)))
        return false;
    QSettings file(PathToQString(fileName_), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(section_));
    return !file.childKeys().isEmpty();
}

void TPersistentFormData::RestoreLayout()
{
    if (!ReadLayout())
        return;
    QSettings file(PathToQString(fileName_), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(section_));
    const QRect current = form_->geometry();
    // x, y and move include the window frame, while width, height and resize leave it out, so each
    // fallback is in the terms in which it is applied below.
    TFormPlacement placement{IntegerOf(file, "Top").value_or(form_->y()), IntegerOf(file, "Left").value_or(form_->x()),
                             IntegerOf(file, "Width").value_or(current.width()),
                             IntegerOf(file, "Height").value_or(current.height())};
    const bool sizeable = IsSizeable(*form_);
    if (CoordCorrection) {
        const QScreen* screen = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
        placement = KeptOnScreen(placement, screen->geometry().size(), sizeable);
    }
    form_->move(placement.Left, placement.Top);
    form_->resize(placement.Width, placement.Height);
    // The state comes after move and resize, so the restored place is set while the form is still
    // in its earlier state. A fixed-size form ignores the stored state; a number other than 1 or 2
    // means normal.
    if (const std::optional<int> state = IntegerOf(file, "WindowState"); state && sizeable) {
        if (*state == 2)
            form_->setWindowState(Qt::WindowMaximized);
        else if (*state == 1)
            form_->setWindowState(Qt::WindowMinimized);
        else
            form_->setWindowState(Qt::WindowNoState);
    }
}

void TPersistentFormData::SaveLayout()
{
    if (!form_)
        return;
    const Qt::WindowStates states = form_->windowState();
    // Maximised wins when both flags are set; RestoreLayout reads the same numbers.
    const int state = states & Qt::WindowMaximized ? 2 : states & Qt::WindowMinimized ? 1 : 0;
    // A maximised or minimised form keeps the place it comes back to.
    const QRect place = state != 0 && form_->normalGeometry().isValid() ? form_->normalGeometry()
                                                                        : QRect(form_->pos(), form_->size());
    // The settings file is written to a temporary file and renamed over the old one.
    QSettings file(PathToQString(fileName_), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(section_));
    file.setValue("WindowState", state);
    file.setValue("Top", place.y());
    file.setValue("Left", place.x());
    file.setValue("Width", place.width());
    file.setValue("Height", place.height());
    file.endGroup();
    // QSettings reports a failed write through status alone, and sync forces the write so that
    // status is known here. A failure is just traced, and closing the form goes on.
    file.sync();
    if (file.status() != QSettings::NoError)
        DebugTrace("The window layout could not be written to " + PathToAnsi(fileName_), 2, false);
}

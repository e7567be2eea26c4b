#include "compo/TavrikButtons.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"
#include "compo/Frame3D.h"
#include "compo/IRes.h"
#include "compo/ProgramGlyphs.h"
#include "compo/ZelControls.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>
#include <typeinfo>

QStringList QtFilters(const std::string& filter)
{
    const QStringList parts = AnsiToQString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return filters;
}

TCustomZELButton::TCustomZELButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TCustomZELButton::SetAssociate(QWidget* value)
{
    associate_ = nullptr;
    if (value && value->parentWidget() == parentWidget())
        associate_ = value;
    if (associate_)
        PlaceNextTo(associate_);
}

void TCustomZELButton::SetAssociateAlign(TAssociateAlign value)
{
    align_ = value;
    if (associate_)
        PlaceNextTo(associate_);
}

void TCustomZELButton::SetNoCaption(bool value)
{
    noCaption_ = value;
    update();
}

void TCustomZELButton::SetGlyph(const QImage& glyph, int numGlyphs)
{
    glyph_ = glyph;
    numGlyphs_ = std::max(numGlyphs, 1);
    if (glyph.isNull()) {
        setIcon(QIcon());
        return;
    }
    const int width = glyph.width() / numGlyphs_;
    auto part = [&](int index) {
        const QImage one = glyph.copy(index * width, 0, width, glyph.height());
        return QPixmap::fromImage(WithColorSeeThrough(one, one.pixel(0, one.height() - 1)));
    };
    QIcon icon(part(0));
    if (numGlyphs_ > 1)
        icon.addPixmap(part(1), QIcon::Disabled);
    setIconSize(QSize(width, glyph.height()));
    setIcon(icon);
}

void TCustomZELButton::PlaceNextTo(QWidget* control)
{
    const int left = align_ == aaRight ? control->x() + control->width() : control->x() - width();
    setGeometry(left, control->y(), width(), control->height());
}

void TCustomZELButton::paintEvent(QPaintEvent* event)
{
    if (noCaption_ && !text().isEmpty())
        setText(QString());
    QPushButton::paintEvent(event);
}

TButtonEllipsis::TButtonEllipsis(QWidget* parent)
    : TCustomZELButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        try {
            Click();
        } catch (const std::exception& error) {
            DebugWriteLog("TButtonEllipsis", std::string("Click refused: ") + error.what(), 0);
        }
    });
}

void TButtonEllipsis::SetText(const std::string& value)
{
    TCustomZELButton::SetText(value);
    path_ = AnsiToPath(value).Bytes();
    update();
}

QLineEdit* TButtonEllipsis::Edit() const
{
    if (!Associate())
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(Associate());
    if (!edit)
        throw std::bad_cast();
    return edit;
}

TPath TButtonEllipsis::Path() const
{
    const QLineEdit* edit = Edit();
    return edit ? QStringToPath(edit->text()) : path_;
}

void TButtonEllipsis::SetPath(const TPath& path)
{
    if (QLineEdit* edit = Edit())
        edit->setText(PathToQString(path));
    TCustomZELButton::SetText(PathToAnsi(path));
    path_ = path;
    update();
}

void TButtonEllipsis::SetEllipsisDialog(TEllipsisDialog value)
{
    dialog_ = value;
    static const char* const glyphs[] = { nullptr, "TBUTTONELLIPSISOPENDIR", "TBUTTONELLIPSISOPENFILE",
        "TBUTTONCOLORPICKER", "TBUTTONELLIPSISSAVEFILE", "TBUTTONELLIPSISRANDOM" };
    if (value != edCustom) {
        SetGlyph(ProgramGlyph(glyphs[value]), 2);
        if (NoCaption())
            resize(25, height());
    }
    update();
}

int32_t TButtonEllipsis::GetAsInteger() const
{
    int32_t value = 0;
    return TryStrToInt(Text(), value) ? value : 0;
}

void TButtonEllipsis::SetAsColor(TColor color)
{
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(color));
    SetText(text);
}

QRect TButtonEllipsis::SwatchRect() const
{
    return QRect(0, 0, 22, height()).adjusted(3, 3, -3, -3);
}

QString TButtonEllipsis::ChooseFile(const QString& start)
{
    if (dialog_ == edOpenDirectory)
        return QFileDialog::getExistingDirectory(nullptr, AnsiToQString(CommonText("Select a directory")), start);
    QFileDialog dialog(this, AnsiToQString(FileDialogTitle), start);
    dialog.setOptions(FileOptions);
    dialog.setAcceptMode(dialog_ == edSaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(dialog_ == edSaveFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(FileFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(FileFilterIndex, 1) - 1, filters.first()));
    }
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TButtonEllipsis::Click()
{
    {
        TClickGuard guard(this);
        ValueChanged = false;
        QLineEdit* edit = Edit();
        if (dialog_ == edOpenDirectory || dialog_ == edOpenFile || dialog_ == edSaveFile) {
            // The name goes from the edit to the dialog and back whole.
            const TPath before = Path();
            const QString chosen = ChooseFile(PathToQString(before));
            if (!chosen.isEmpty())
                SetPath(QStringToPath(chosen));
            ValueChanged = Path() != before;
        } else {
            std::string value = edit ? QStringToAnsi(edit->text()) : Text();
            switch (dialog_) {
            case edColorPalette: {
                QColorDialog dialog(QColor(ColorToRgb(GetAsInteger())), this);
                dialog.setOptions(ColorDialogOptions);
                if (dialog.exec() == QDialog::Accepted) {
                    char text[10];
                    std::snprintf(
                        text, sizeof text, "$%08X", static_cast<uint32_t>(RgbToColor(dialog.selectedColor().rgb())));
                    value = text;
                } else {
                    value = Text();
                }
                break;
            }
            case edRandom:
                value = std::to_string(QRandomGenerator::global()->bounded(0x7FFFFFFF));
                break;
            default:
                break;
            }
            if (edit) {
                ValueChanged = QStringToAnsi(edit->text()) != value;
                if (ValueChanged)   // a text the page lacks stays as typed
                    edit->setText(AnsiToQString(value));
            } else {
                ValueChanged = Text() != value;
            }
            SetText(value);
        }
        if (OnClick)
            OnClick(this);
    }
}

void TButtonEllipsis::paintEvent(QPaintEvent* event)
{
    TCustomZELButton::paintEvent(event);
    if (dialog_ != edColorPalette)
        return;
    QPainter painter(this);
    const QRect swatch = SwatchRect();
    painter.fillRect(swatch, QColor(ColorToRgb(GetAsInteger() & 0xFFFFFF)));
    DrawFrame3D(painter, swatch, QColor(0x80, 0x80, 0x80), Qt::white);
}

TButtonMenu::TButtonMenu(QWidget* parent)
    : TCustomZELButton(parent)
{
    resize(89, height());
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

QPoint TButtonMenu::MenuPosition() const
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    return { std::max(corner.x(), 0), corner.y() + height() };
}

void TButtonMenu::Click()
{
    TClickGuard guard(this);
    if (PopupMenu)
        PopupMenu->exec(MenuPosition());
    if (OnClick)
        OnClick(this);
}

TButtonRepeat::TButtonRepeat(QWidget* parent)
    : QToolButton(parent)
{
}

void TButtonRepeat::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (!repeat_ || event->button() != Qt::LeftButton)
        return;
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, [this] { TimerExpired(); });
    }
    timer_->setInterval(initPause_);
    timer_->start();
}

void TButtonRepeat::TimerExpired()
{
    timer_->setInterval(pause_);
    if (!isDown())
        return;
    try {
        emit clicked(false);
    } catch (const std::exception& error) {
        // The click's failure ends the repeating; it goes no further than here.
        timer_->stop();
        DebugWriteLog("TButtonRepeat", std::string("Repeated click failed: ") + error.what(), 0);
    }
}

void TButtonRepeat::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    if (timer_)
        timer_->stop();
}

void TButtonRepeat::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

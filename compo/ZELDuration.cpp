/*
 * Edits a duration as a number field beside a list of units. The editor holds the bounds in
 * milliseconds and the current unit in style_; the number itself lives only in the text of the
 * field. Each text change runs CheckBounds, which converts the bounds to style_ and clamps the
 * number, while a choice in the list goes through SetDurationStyle, which converts the number.
 */
#include "compo/ZELDuration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

// Factor from each unit to the next coarser one.
const int64_t StepFactors[] = { 1000, 60, 60, 24 };

} // namespace

int64_t ConvertDuration(TZelDuration from, TZelDuration to, int64_t value)
{
    // 90000 ms to minutes is 90000 / 1000 = 90, then 90 / 60 = 1. At most one of the two loops
    // runs.
    for (int unit = from; unit < to; ++unit)
        value /= StepFactors[unit];
    // 2 hours to seconds is 2 * 60 = 120, then 120 * 60 = 7200.
    for (int unit = from; unit > to; --unit)
        value *= StepFactors[unit - 1];
    return value;
}

TZelDuration UnitIndexOfName(const std::string& text, const TZelAllDuration& names)
{
    for (int unit = adMilliSecond; unit < adDay; ++unit)
        if (SameText(names[unit], text))
            return static_cast<TZelDuration>(unit);
    return adDay;
}

TDurationEdit::TDurationEdit(TZELDurationEdit* editor)
    : QLineEdit(editor)
    , editor_(editor)
{
    setObjectName(QStringLiteral("DurationEdit"));
    setFixedWidth(90);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    // Connected after the first text is set, so that text does not call CheckBounds on an editor
    // still under construction.
    connect(this, &QLineEdit::textChanged, this, [this] { CheckBounds(); });
}

int64_t TDurationEdit::GetAsInt64() const
{
    int64_t value = 0;
    // An empty field or one that is not a number counts as 0.
    return TryStrToInt64(QStringToAnsi(text()), value) ? value : 0;
}

void TDurationEdit::SetAsInt64(int64_t value)
{
    setText(QString::number(value));
}

void TDurationEdit::CheckBounds()
{
    const TZelDuration unit = editor_->DurationStyle();
    const int64_t high = ConvertDuration(adMilliSecond, unit, editor_->MaxValueInMilliSecond());
    const int64_t low = ConvertDuration(adMilliSecond, unit, editor_->MinValueInMilliSecond());
    // SetAsInt64 changes the text and so enters CheckBounds again; that ends because the new
    // number is within the bounds. With a maximum of 3600000 ms shown in seconds, 5000 becomes
    // 3600.
    if (GetAsInt64() > high)
        SetAsInt64(high);
    if (GetAsInt64() < low)
        SetAsInt64(low);
}

void TDurationEdit::keyPressEvent(QKeyEvent* event)
{
    // Shortcuts and control characters such as Enter still reach the line edit; a minus sign does
    // not, so no negative number can be typed.
    const QString typed = event->text();
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!typed.isEmpty() && !command && event->key() != Qt::Key_Backspace && typed[0].unicode() >= 32
        && !typed[0].isDigit())
        return; // only digits and Backspace are typed
    QLineEdit::keyPressEvent(event);
}

TPeriodComboBox::TPeriodComboBox(TZELDurationEdit* editor)
    : QComboBox(editor)
    , editor_(editor)
    , translator_(new TTranslator(this))
    , names_ { "Millisecond(s)", "Second(s)", "Minute(s)", "Hour(s)", "Day(s)" }
{
    for (std::string& name : names_)
        name = translator_->TranslateText(name);
    setObjectName(QStringLiteral("PeriodComboBox"));
    setFixedWidth(90);
    // The activated signal comes only from a choice by the user, so setCurrentIndex in
    // SetDurationStyle does not lead back here.
    connect(this, &QComboBox::activated, this,
        [this](int index) { editor_->SetDurationStyle(UnitIndexOfName(QStringToAnsi(itemText(index)), names_)); });
}

void TPeriodComboBox::RebuildItems()
{
    clear();
    for (int unit = editor_->MinDurationStyle(); unit != editor_->MaxDurationStyle(); ++unit) {
        addItem(AnsiToQString(names_[unit]));
        // If the minimum unit is coarser than the maximum, the loop condition alone would run past
        // the end of names_.
        if (unit == adDay)
            break;
    }
    addItem(AnsiToQString(names_[editor_->MaxDurationStyle()]));
    setCurrentIndex(findText(AnsiToQString(names_[editor_->DurationStyle()])));
}

TZELDurationEdit::TZELDurationEdit(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    resize(180, 21);
    edit_ = new TDurationEdit(this);
    units_ = new TPeriodComboBox(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(units_);
    units_->RebuildItems();
}

int64_t TZELDurationEdit::GetValueInMilliSecond() const
{
    return ConvertDuration(style_, adMilliSecond, Value());
}

void TZELDurationEdit::SetDurationStyle(TZelDuration unit)
{
    if (!edit_ || !units_)
        return;
    // The lower limit is applied last and wins if the two limits cross.
    if (unit > maxStyle_)
        unit = maxStyle_;
    if (unit < minStyle_)
        unit = minStyle_;
    const TZelDuration previous = style_;
    const int64_t value = Value();
    // The old number is read before and style_ is set before the text changes, because CheckBounds
    // takes the unit from style_. Going from 60 minutes to 3600 seconds with a maximum of one
    // hour, a stale style_ would give a bound of 60 and cut the number to it.
    style_ = unit;
    edit_->SetAsInt64(ConvertDuration(previous, unit, value));
    const int index = units_->findText(AnsiToQString(units_->UnitNames()[unit]));
    if (units_->currentIndex() != index)
        units_->setCurrentIndex(index);
}

void TZELDurationEdit::SetMaxValueInMilliSecond(int64_t value)
{
    // A negative bound counts as 0, and the minimum is pulled down when needed so that min_ never
    // exceeds max_.
    max_ = std::max<int64_t>(value, 0);
    if (max_ < min_)
        min_ = max_;
    const int64_t shownMax = ConvertDuration(adMilliSecond, style_, max_);
    if (Value() > shownMax)
        SetValue(shownMax);
}

void TZELDurationEdit::SetMinValueInMilliSecond(int64_t value)
{
    min_ = std::max<int64_t>(value, 0);
    // Here the new minimum wins and pushes the maximum up.
    if (max_ < min_)
        max_ = min_;
    const int64_t shownMin = ConvertDuration(adMilliSecond, style_, min_);
    if (Value() < shownMin)
        SetValue(shownMin);
}

void TZELDurationEdit::SetMaxDurationStyle(TZelDuration unit)
{
    maxStyle_ = unit;
    if (minStyle_ > unit)
        minStyle_ = unit;
    if (style_ > unit)
        SetDurationStyle(unit);
    // Rebuilt last, since it selects the entry of style_ in the new list; SetDurationStyle may
    // have found no entry for the unit in the old one.
    units_->RebuildItems();
}

void TZELDurationEdit::SetMinDurationStyle(TZelDuration unit)
{
    minStyle_ = unit;
    if (maxStyle_ < unit)
        maxStyle_ = unit;
    if (style_ < unit)
        SetDurationStyle(unit);
    units_->RebuildItems();
}

/*
 * Runs a numeric edit whose text, gauge strip and pop-up track bar all show one number, last_. The
 * buttons, the arrow keys, the gauge and the track bar go through SetValue, which clamps the
 * number, rewrites the text and, when the number differs, refreshes the gauge and emits Changed.
 * Typing comes in the other way: textChanged calls TextEdited, which parses the text and stores
 * the number if it lies within the limits. showing_ keeps the two paths apart, and Validated
 * settles the text before a step or a read.
 */
#include "firewall/modules/frames/src/MFNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The slider works in whole steps from 0 to this, whatever the limits of the edit; TrackPosition
// does the scaling.
constexpr int kTrackRange = 1000;
constexpr int kButtonWidth = 11;

} // namespace

// ---- Gauge

TMFNumEditGauge::TMFNumEditGauge(TMFNumEdit* edit) : QWidget(edit), edit_(edit)
{
    setObjectName("Gauge");
    setAttribute(Qt::WA_OpaquePaintEvent); // drawn whole, off screen first
    setCursor(Qt::PointingHandCursor);
}

std::pair<double, double> TMFNumEditGauge::Scale() const
{
    if (edit_->GaugeMinValue() == 0 && edit_->GaugeMaxValue() == 0)
        return {edit_->MinValue(), edit_->MaxValue()};
    return {edit_->GaugeMinValue(), edit_->GaugeMaxValue()};
}

// The centre must lie strictly inside the scale. With the default centre 0, a scale of 0..100 has
// none and the bar grows from the left, while -50..50 has one and the bar grows to either side of
// 0.
bool TMFNumEditGauge::HasCentre() const
{
    const auto [lo, hi] = Scale();
    return lo < edit_->GaugeAroundCenter() && edit_->GaugeAroundCenter() < hi;
}

int TMFNumEditGauge::XOf(double value) const
{
    const auto [lo, hi] = Scale();
    // An empty or reversed scale is taken as 100 wide, which avoids a division by zero.
    const double span = hi - lo > 0 ? hi - lo : 100;
    // On a strip 101 wide with the scale 0..100, the value 50 gives 51; 100 gives 101, which is
    // cut to 100, the last pixel.
    return std::min(width() - 1, int(std::lround((value - lo) * (width() - 1) / span + 1)));
}

std::pair<int, int> TMFNumEditGauge::Bar(double value) const
{
    const int x = XOf(value);
    if (HasCentre()) {
        const int centre = XOf(edit_->GaugeAroundCenter());
        // At the centre both ends are equal, so paintEvent fills nothing and leaves just the
        // centre line.
        if (value == edit_->GaugeAroundCenter())
            return {centre, centre};
        return {std::min(centre, x), std::max(centre, x)};
    }
    return {0, std::max(0, x)};
}

// f is the way from the begin to the end colour in 256ths: measured from the lower limit without a
// centre, else from the centre towards the limit on the value's side. Both divisions by a half of
// the scale are reached only when HasCentre has shown that half to be above 0.
QColor TMFNumEditGauge::BarColor(double value) const
{
    const auto [lo, hi] = Scale();
    const double centre = edit_->GaugeAroundCenter();
    long f = 0;
    if (!HasCentre())
        f = hi - lo > 0 ? std::lround((value - lo) * 256 / (hi - lo)) : 0;
    else if (value >= centre)
        f = std::lround((value - centre) * 256 / (hi - centre));
    else
        f = std::lround((centre - value) * 256 / (centre - lo));
    const QColor begin = edit_->GaugeBeginColor(), end = edit_->GaugeEndColor();
    // With f = 128 a channel going from 0 to 200 becomes 100. A value outside the scale takes f
    // past 256 or below 0, and the clamp keeps the channel valid.
    auto mix = [f](int from, int to) { return std::clamp(int(from + (to - from) * f / 256), 0, 255); };
    return QColor(mix(begin.red(), end.red()), mix(begin.green(), end.green()), mix(begin.blue(), end.blue()));
}

void TMFNumEditGauge::paintEvent(QPaintEvent*)
{
    QPixmap picture(size());
    picture.fill(edit_->Colors().Background());
    QPainter painter(&picture);
    // LastValue and not Value: Value validates and may rewrite the text, which painting must not
    // do.
    const double value = edit_->LastValue();
    const auto [left, right] = Bar(value);
    if (right > left)
        painter.fillRect(QRect(left, 1, right - left, height() - 2), BarColor(value));
    if (HasCentre()) {
        painter.setPen(palette().color(QPalette::WindowText));
        const int centre = XOf(edit_->GaugeAroundCenter());
        painter.drawLine(centre, 0, centre, height() - 1);
    }
    painter.setPen(palette().color(QPalette::Button));
    painter.drawRect(0, 0, width() - 1, height() - 1);
    // The painter has to let go of the pixmap before the pixmap is drawn on the widget.
    painter.end();
    QPainter(this).drawPixmap(0, 0, picture);
}

// Turns an x into a value and sets it. On a strip 102 wide with the scale 0..100, x = 49 gives 50.
// The upper limit is reached a little before the right edge, and SetValue clamps what lies beyond,
// so a drag may leave the strip.
void TMFNumEditGauge::PickAt(int x)
{
    const auto [lo, hi] = Scale();
    if (!(hi > lo))
        return;
    const double value = x <= 0 ? lo : lo + (hi - lo) * (x + 1) / std::max(1, width() - 2);
    edit_->SetValue(edit_->RoundedToGauge(value));
}

void TMFNumEditGauge::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Moves and the release count only after a left press on the strip.
    captured_ = true;
    PickAt(int(event->position().x()));
    edit_->setFocus(Qt::MouseFocusReason);
    edit_->deselect();
}

void TMFNumEditGauge::mouseMoveEvent(QMouseEvent* event)
{
    if (captured_)
        PickAt(int(event->position().x()));
}

void TMFNumEditGauge::mouseReleaseEvent(QMouseEvent* event)
{
    if (!captured_)
        return;
    PickAt(int(event->position().x()));
    captured_ = false;
    if (edit_->AutoSelect)
        edit_->selectAll();
}

// ---- Pop-up

TMFNumEditPopupForm::TMFNumEditPopupForm(TMFNumEdit* edit)
    : QWidget(edit, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("Popup");
    // The edit keeps the keyboard focus while the track bar is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    // DropPress allows for this margin of 4 when it places the window.
    layout->setContentsMargins(4, 4, 4, 4);
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName("TrackBar");
    TrackBar->setRange(0, kTrackRange);
    TrackBar->setTickInterval(50);
    TrackBar->setTickPosition(QSlider::TicksAbove);
    TrackBar->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(TrackBar);
}

// ---- The edit

TMFNumEdit::TMFNumEdit(QWidget* parent) : TMFEdit(parent)
{
    setObjectName("NumEdit");
    // With both colours equal the bar keeps one colour until SetGaugeColors is called.
    beginColor_ = endColor_ = palette().color(QPalette::Highlight);
    Panel = new QWidget(this);
    Panel->setObjectName("Panel");
    Panel->setAutoFillBackground(true);
    Panel->setCursor(Qt::ArrowCursor);
    auto button = [this](const char* name, Qt::ArrowType arrow) {
        auto* b = new QToolButton(Panel);
        b->setObjectName(name);
        b->setArrowType(arrow);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    UpButton = button("UpButton", Qt::UpArrow);
    DownButton = button("DownButton", Qt::DownArrow);
    DropButton = button("DropButton", Qt::DownArrow);
    // Holding the button repeats its clicks, so the value keeps stepping.
    UpButton->setAutoRepeat(true);
    DownButton->setAutoRepeat(true);
    // The drop button works by press, drag and release, not by a click, so its mouse events are
    // caught in eventFilter.
    DropButton->installEventFilter(this);
    connect(UpButton, &QToolButton::clicked, this, [this] { UpClick(); });
    connect(DownButton, &QToolButton::clicked, this, [this] { DownClick(); });
    Gauge = new TMFNumEditGauge(this);
    Popup = new TMFNumEditPopupForm(this);
    // Show sets showing_ around its setText, so only text that comes from elsewhere reaches
    // TextEdited.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            TextEdited();
    });
    // Show and LayOut use the child widgets, so they come after all of them have been created.
    Show(0);
    LayOut();
}

TMFNumEdit::~TMFNumEdit() = default;

QString TMFNumEdit::Format(double value) const
{
    // The user's locale, its decimal separator and no digit grouping.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // With precision 2 and the unit "ms", 12.5 becomes "12.50 ms" in a locale with a decimal
    // point.
    QString text = precision_ < 0 ? locale.toString(value, 'g', 4) : locale.toString(value, 'f', precision_);
    if (!unit_.isEmpty())
        text += ' ' + unit_;
    return text;
}

// Cuts the unit off, then repairs what is left until the locale can read it. With the unit "ms"
// and a decimal point, "12,5 ms" is cut to "12,5" and read as 12.5.
std::optional<double> TMFNumEdit::Parse(const QString& typed) const
{
    QString text = typed;
    const int unitAt = unit_.isEmpty() ? -1 : int(text.indexOf(unit_));
    if (unitAt >= 2) {
        text = text.left(unitAt).trimmed();
    } else if (!unit_.isEmpty()) {
        // The unit may be half deleted: "12 m" no longer holds "ms", so the text is cut at its
        // first blank and gives 12.
        const int space = int(text.indexOf(' '));
        if (space >= 1)
            text = text.left(space);
    }
    // An empty text or a lone minus counts as 0, so starting a negative number is not an error.
    if (text.isEmpty() || text == "-")
        return 0.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString separator = locale.decimalPoint();
    // Going backwards, a removed blank does not shift the characters still to be looked at.
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == ' ')
            text.remove(i, 1);
        else if (!c.isDigit() && c != '-' && separator != c)
            text.replace(i, 1, separator);
    }
    if (text.startsWith(separator))
        text.prepend('0');
    if (text.endsWith(separator))
        text.append('0');
    // Text that still does not convert, such as one with two separators, gives no value; the
    // callers then keep last_.
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Equal limits mean no limits at all, and the value passes unchanged.
double TMFNumEdit::Clamped(double value) const
{
    return min_ == max_ ? value : std::min(max_, std::max(min_, value));
}

double TMFNumEdit::RoundedToGauge(double value) const
{
    // With a step of 0.5, 2.3 becomes 4.6 steps, rounds to 5 and gives 2.5.
    return IncrementGauge > 0 ? std::round(value / IncrementGauge) * IncrementGauge : value;
}

// Writes the text without running TextEdited, so no Changed is emitted and last_ stays as it is.
// setText also moves the caret to the end, so callers that care about it save it first.
void TMFNumEdit::Show(double value)
{
    showing_ = true;
    setText(Format(value));
    showing_ = false;
}

// Brings the text and last_ into agreement and returns the number. An empty text becomes 0 moved
// into the limits, so 10 for limits of 10..20. It emits no Changed, even when it rewrites the
// text.
double TMFNumEdit::Validated()
{
    if (text().isEmpty()) {
        last_ = Clamped(0);
        Show(last_);
        return last_;
    }
    const std::optional<double> parsed = Parse(text());
    if (parsed && Clamped(*parsed) == *parsed) {
        last_ = *parsed;
        return last_;
    }
    // Not a number, or out of range: the last valid value comes back.
    const int caret = cursorPosition();
    last_ = Clamped(last_);
    Show(last_);
    // One place back from where the caret was, as the character that spoiled the number stood
    // before it and is gone.
    setCursorPosition(std::max(0, caret - 1));
    Gauge->update();
    if (dropped_)
        Popup->TrackBar->setValue(TrackPosition());
    return last_;
}

double TMFNumEdit::Value()
{
    // Formatting and parsing again gives the number as shown, not as stored: 2.347 typed with two
    // decimals is returned as 2.35, while last_ keeps 2.347.
    return Parse(Format(Validated())).value_or(last_);
}

void TMFNumEdit::SetValue(double value)
{
    const double v = Clamped(value);
    const bool changed = v != last_;
    last_ = v;
    // The text is rewritten even for an unchanged number, which puts a half-edited text back into
    // its proper form.
    Show(v);
    if (!changed)
        return;
    Gauge->update();
    if (dropped_)
        Popup->TrackBar->setValue(TrackPosition());
    emit Changed();
}

void TMFNumEdit::SetMinValue(double value)
{
    if (value == min_)
        return;
    min_ = value;
    SetValue(Clamped(last_));
    // SetValue skips the repaint when the number stays the same, but the gauge's scale may follow
    // this limit.
    Gauge->update();
}

void TMFNumEdit::SetMaxValue(double value)
{
    if (value == max_)
        return;
    max_ = value;
    SetValue(Clamped(last_));
    Gauge->update();
}

void TMFNumEdit::SetPrecision(int value)
{
    precision_ = std::clamp(value, -1, 6);
    // last_ keeps its full digits here; the next Validated reads the shortened text back and drops
    // them.
    Show(last_);
}

void TMFNumEdit::SetValueUnit(const QString& unit)
{
    unit_ = unit;
    Show(last_);
}

void TMFNumEdit::SetGaugeRange(double minimum, double maximum)
{
    gaugeMin_ = minimum;
    gaugeMax_ = maximum;
    Gauge->update();
}

void TMFNumEdit::SetGaugeAroundCenter(double value)
{
    centre_ = value;
    Gauge->update();
}

void TMFNumEdit::SetGaugeColors(const QColor& begin, const QColor& end)
{
    beginColor_ = begin;
    endColor_ = end;
    Gauge->update();
}

void TMFNumEdit::SetGaugeHeight(int value)
{
    gaugeHeight_ = std::max(1, value);
    // Both size hints depend on the gauge's height, so the parent layout has to ask again.
    updateGeometry();
    LayOut();
}

void TMFNumEdit::SetTrackBarWidth(int value)
{
    // Takes effect at the next DropPress, which sizes the pop-up.
    trackBarWidth_ = std::clamp(value, 50, 300);
}

void TMFNumEdit::SetTrackBarOrientation(TTrackBarOrientation value)
{
    orientation_ = value;
    DropButton->setArrowType(value == tboHorizontal ? Qt::DownArrow : Qt::LeftArrow);
    Popup->TrackBar->setOrientation(value == tboHorizontal ? Qt::Horizontal : Qt::Vertical);
    Popup->TrackBar->setTickPosition(value == tboHorizontal ? QSlider::TicksAbove : QSlider::TicksLeft);
}

void TMFNumEdit::SetTrackBarEnabled(bool value)
{
    trackBarEnabled_ = value;
    DropButton->setVisible(value);
    LayOut();
}

// Runs for every text change not made by Show, and emits Changed even when the text is no valid
// number. Without a unit an out-of-range number stays in the text for now; with one it is clamped
// and rewritten as soon as it ends in a digit.
void TMFNumEdit::TextEdited()
{
    if (const std::optional<double> parsed = Parse(text()); parsed && Clamped(*parsed) == *parsed)
        last_ = *parsed;
    if (!unit_.isEmpty()) {
        const QString number = text().section(' ', 0, 0);
        // A number that ends in a separator is left alone, so that decimals can still be typed
        // after it.
        if (!number.isEmpty() && number.back().isDigit()) {
            const int caret = cursorPosition();
            if (const std::optional<double> parsed = Parse(text())) {
                last_ = Clamped(*parsed);
                Show(last_);
                // Show put the caret at the end; typing goes on where it was, or at the end of a
                // shorter text.
                setCursorPosition(std::min(caret, int(text().size())));
            }
        }
    }
    Gauge->update();
    emit Changed();
}

void TMFNumEdit::UpClick()
{
    setFocus();
    // Validated takes in what was typed, so the step starts from the text and not from an older
    // number.
    SetValue(Validated() + Increment);
    // Within one step of the maximum: the maximum (only where there are limits).
    if (min_ != max_ && !(last_ < max_ - Increment))
        SetValue(max_);
    if (AutoSelect)
        selectAll();
    Gauge->update();
}

void TMFNumEdit::DownClick()
{
    setFocus();
    const double value = Validated();
    // The test is made before the step. With limits 0..100 and an Increment of 10, 25 goes to 15,
    // while 10 and 8 both go to 0.
    if (min_ != max_ && !(value > min_ + Increment))
        SetValue(min_);
    else
        SetValue(value - Increment);
    if (AutoSelect)
        selectAll();
    Gauge->update();
}

void TMFNumEdit::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys step the value and are not passed on to the base class.
    if (event->key() == Qt::Key_Up) {
        UpClick();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        DownClick();
        return;
    }
    if ((event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        && (!EditorEnabled || isReadOnly()))
        return;
    TMFEdit::keyPressEvent(event);
}

void TMFNumEdit::focusOutEvent(QFocusEvent* event)
{
    // A number outside the limits moves to the nearest one, so 250 becomes 100 with limits 0..100.
    // Validated would bring back the last valid number instead. The base handler runs afterwards
    // and sees the corrected text.
    if (const std::optional<double> parsed = Parse(text()); parsed && Clamped(*parsed) != *parsed)
        SetValue(*parsed);
    TMFEdit::focusOutEvent(event);
}

QSize TMFNumEdit::minimumSizeHint() const
{
    const QFontMetrics own(font()), system(QApplication::font());
    // With both fonts 16 high and a gauge of 3 this gives 4 + 16 + 4 + 3 + 3 = 30.
    const int height = std::min(own.height(), system.height()) / 4 + own.height() + 4 + gaugeHeight_ + 3;
    return {TMFEdit::minimumSizeHint().width(), height};
}

QSize TMFNumEdit::sizeHint() const
{
    const QSize base = TMFEdit::sizeHint();
    return {base.width(), std::max(base.height() + gaugeHeight_ + 2, minimumSizeHint().height())};
}

void TMFNumEdit::resizeEvent(QResizeEvent* event)
{
    TMFEdit::resizeEvent(event);
    LayOut();
}

void TMFNumEdit::changeEvent(QEvent* event)
{
    TMFEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Gauge->update();
}

// Places the button panel at the right and the gauge along the bottom. At 100 x 30 with a gauge of
// 3 and the drop button shown, the panel spans x 73 to 98 and is 23 high, and the gauge starts at
// y 24 and is 5 high.
void TMFNumEdit::LayOut()
{
    const int dropWidth = trackBarEnabled_ ? kButtonWidth : 0;
    const int panelWidth = kButtonWidth + dropWidth + 3;
    const int panelHeight = std::max(4, height() - gaugeHeight_ - 4);
    Panel->setGeometry(width() - 4 - kButtonWidth - dropWidth - 3 + 2, 1, panelWidth, panelHeight);
    const int buttonHeight = panelHeight - 2;
    UpButton->setGeometry(0, 1, kButtonWidth, buttonHeight / 2);
    // The lower button takes the odd pixel: a height of 21 is split into 10 and 11.
    DownButton->setGeometry(0, 1 + buttonHeight / 2, kButtonWidth, buttonHeight - buttonHeight / 2);
    DropButton->setGeometry(kButtonWidth + 1, 1, kButtonWidth, buttonHeight);
    Gauge->setGeometry(2, height() - gaugeHeight_ - 5 + 2, width() - 4, gaugeHeight_ + 2);
    // These margins keep the text from running under the panel and the gauge.
    setTextMargins(0, 0, panelWidth, gaugeHeight_ + 2);
}

int TMFNumEdit::TrackPosition() const
{
    // With limits 0..100, a value of 25 lies at 250 of 1000. Without limits the range is taken as
    // 100.
    const double range = max_ - min_ > 0 ? max_ - min_ : 100;
    const int position = std::min(kTrackRange, int(std::lround((last_ - min_) * kTrackRange / range)));
    return orientation_ == tboVertical ? kTrackRange - position : position;
}

void TMFNumEdit::DropPress(const QPoint& at)
{
    const bool horizontal = orientation_ == tboHorizontal;
    QSlider* bar = Popup->TrackBar;
    const int thickness = bar->sizeHint().height() + 8;
    Popup->resize(horizontal ? QSize(trackBarWidth_, thickness) : QSize(thickness, trackBarWidth_));
    // From here on SetValue moves the slider along with the value.
    dropped_ = true;
    bar->setValue(TrackPosition());
    // The thumb under the press point.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    Popup->ensurePolished();
    const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
    const int along = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), bar->value(),
                                                      (horizontal ? groove.width() : groove.height()));
    const QPoint below = DropButton->mapToGlobal(horizontal ? QPoint(0, DropButton->height())
                                                            : QPoint(DropButton->width(), 0));
    // The window is shifted back by the thumb's offset and the layout margin. For a horizontal bar
    // at 250 with a groove 117 wide, the offset is 29, so the window starts 33 pixels left of the
    // press.
    Popup->move(horizontal ? QPoint(at.x() - along - 4, below.y()) : QPoint(below.x(), at.y() - along - 4));
    setFocus();
    deselect();
    Popup->show();
    // eventFilter keeps the press from the button, so its pressed look is set by hand until
    // DropRelease.
    DropButton->setDown(true);
}

void TMFNumEdit::DropMove(const QPoint& at)
{
    QSlider* bar = Popup->TrackBar;
    const bool horizontal = orientation_ == tboHorizontal;
    // The events belong to the drop button, which holds the mouse during the drag, so the global
    // point is mapped to the slider.
    const QPoint local = bar->mapFromGlobal(at);
    const int length = std::max(1, (horizontal ? bar->width() : bar->height()) - 1);
    // Dragging past an end stays at that end. On a horizontal bar 101 wide with limits 0..50, x =
    // 40 gives 20.
    const int position = std::clamp(horizontal ? local.x() : length - local.y(), 0, length);
    SetValue(RoundedToGauge(min_ + (max_ - min_) * position / length));
}

void TMFNumEdit::DropRelease()
{
    Popup->hide();
    DropButton->setDown(false);
    dropped_ = false;
    if (AutoSelect)
        selectAll();
}

bool TMFNumEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DropButton) {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        // Events that are no mouse events give a null pointer here and go on to the base class.
        switch (mouse ? event->type() : QEvent::None) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton)
                DropPress(mouse->globalPosition().toPoint());
            // Taken for the other mouse buttons too, so the drop button itself does not see the
            // press.
            return true;
        case QEvent::MouseMove:
            if (dropped_)
                DropMove(mouse->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            if (dropped_)
                DropRelease();
            return true;
        default:
            break;
        }
    }
    return TMFEdit::eventFilter(watched, event);
}

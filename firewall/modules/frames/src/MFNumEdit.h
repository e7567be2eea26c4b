#pragma once

// The numeric member of the MFEdit editors: a value between two limits shown
// with a fixed number of decimals and a unit, stepped with up and down
// buttons or the arrow keys, picked on a track bar that pops up under the
// drop button, or dragged on a thin gauge strip under the text.

#include "firewall/modules/frames/src/MFEdit.h"

#include <QColor>
#include <QWidget>

class QSlider;
class QToolButton;
class TMFNumEdit;

enum TTrackBarOrientation { tboHorizontal, tboVertical };

// The strip under the text: the value as a bar between the gauge's limits.
class TMFNumEditGauge : public QWidget {
    Q_OBJECT
public:
    explicit TMFNumEditGauge(TMFNumEdit* edit);

    // The scale's limits: the gauge's own, or the edit's when both are 0.
    std::pair<double, double> Scale() const;
    // The strip's x of a value.
    int XOf(double value) const;
    // The bar's ends (left < right; equal when nothing is drawn).
    std::pair<int, int> Bar(double value) const;
    QColor BarColor(double value) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PickAt(int x);
    bool HasCentre() const;

    TMFNumEdit* edit_;
    bool captured_ = false;
};

// The pop-up of the drop button: a frameless window holding the track bar.
class TMFNumEditPopupForm : public QWidget {
    Q_OBJECT
public:
    explicit TMFNumEditPopupForm(TMFNumEdit* edit);
    QSlider* TrackBar;
};

class TMFNumEdit : public TMFEdit {
    Q_OBJECT
public:
    explicit TMFNumEdit(QWidget* parent = nullptr);
    ~TMFNumEdit() override;

    // The shown value, read back from its text after the validation.
    double Value();
    // The last valid value, without validating the text.
    double LastValue() const { return last_; }
    void SetValue(double value);
    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    void SetMinValue(double value);
    void SetMaxValue(double value);
    double Increment = 1;
    int Precision() const { return precision_; }
    void SetPrecision(int value); // kept within -1 .. 6; -1: 4 significant digits
    const QString& ValueUnit() const { return unit_; }
    void SetValueUnit(const QString& unit);
    // Pasting and cutting are allowed only then.
    bool EditorEnabled = false;
    bool AutoSelect = true;

    double GaugeMinValue() const { return gaugeMin_; }
    double GaugeMaxValue() const { return gaugeMax_; }
    void SetGaugeRange(double minimum, double maximum);
    double GaugeAroundCenter() const { return centre_; }
    void SetGaugeAroundCenter(double value);
    // The step values picked on the gauge or the track bar are rounded to; 0: none.
    double IncrementGauge = 0;
    QColor GaugeBeginColor() const { return beginColor_; }
    QColor GaugeEndColor() const { return endColor_; }
    void SetGaugeColors(const QColor& begin, const QColor& end);
    int GaugeHeight() const { return gaugeHeight_; }
    void SetGaugeHeight(int value);
    int TrackBarWidth() const { return trackBarWidth_; }
    void SetTrackBarWidth(int value); // kept within 50 .. 300
    TTrackBarOrientation TrackBarOrientation() const { return orientation_; }
    void SetTrackBarOrientation(TTrackBarOrientation value);
    bool TrackBarEnabled() const { return trackBarEnabled_; }
    void SetTrackBarEnabled(bool value);
    bool DroppedDown() const { return dropped_; }

    // The text of a value: fixed decimals (or the general form), then the unit.
    QString Format(double value) const;
    // The number of a text (the unit and blanks left out, any other character
    // than a digit or "-" read as the decimal point); none when it is no number.
    std::optional<double> Parse(const QString& text) const;
    double Clamped(double value) const;
    // Rounded to IncrementGauge when it is set.
    double RoundedToGauge(double value) const;

    void UpClick();
    void DownClick();
    // At least the height of the text and the gauge.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    TMFNumEditGauge* Gauge;
    QWidget* Panel;
    QToolButton *UpButton, *DownButton, *DropButton;
    TMFNumEditPopupForm* Popup;

signals:
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double Validated();
    void Show(double value);
    void TextEdited();
    void LayOut();
    void DropPress(const QPoint& at);
    void DropMove(const QPoint& at);
    void DropRelease();
    int TrackPosition() const;

    double min_ = 0, max_ = 100, last_ = 0;
    int precision_ = 2;
    QString unit_;
    double gaugeMin_ = 0, gaugeMax_ = 0, centre_ = 0;
    QColor beginColor_, endColor_;
    int gaugeHeight_ = 3;
    int trackBarWidth_ = 125;
    TTrackBarOrientation orientation_ = tboHorizontal;
    bool trackBarEnabled_ = true;
    bool dropped_ = false;
    bool showing_ = false; // the text is being set by the edit itself
};

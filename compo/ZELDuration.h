#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <array>
#include <cstdint>
#include <string>

// Units of a duration, finest first.
enum TZelDuration { adMilliSecond, adSecond, adMinute, adHour, adDay };
// One unit name per TZelDuration.
using TZelAllDuration = std::array<std::string, 5>;

// The value in another unit: divided step by step towards coarser units (each
// division truncating towards zero), multiplied towards finer ones.
int64_t ConvertDuration(TZelDuration from, TZelDuration to, int64_t value);
// The first of the first four names equal to the text (either case); adDay
// when none is.
TZelDuration UnitIndexOfName(const std::string& text, const TZelAllDuration& names);

class TZELDurationEdit;

// The number part: digits only, kept within the editor's bounds.
class TDurationEdit : public QLineEdit {
public:
    explicit TDurationEdit(TZELDurationEdit* editor);
    int64_t GetAsInt64() const;
    void SetAsInt64(int64_t value);
    void CheckBounds();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TZELDurationEdit* editor_;
};

class TTranslator;

// The unit part: the units the editor allows, named in the current language.
class TPeriodComboBox : public QComboBox {
public:
    explicit TPeriodComboBox(TZELDurationEdit* editor);
    const TZelAllDuration& UnitNames() const { return names_; }
    void RebuildItems();

private:
    TZELDurationEdit* editor_;
    TTranslator* translator_;
    TZelAllDuration names_;
};

// A duration as a whole number in a unit chosen from a list; the bounds are in
// milliseconds and follow the unit shown.
class TZELDurationEdit : public QFrame {
public:
    explicit TZELDurationEdit(QWidget* parent = nullptr);

    int64_t MaxValueInMilliSecond() const { return max_; }
    void SetMaxValueInMilliSecond(int64_t value);
    int64_t MinValueInMilliSecond() const { return min_; }
    void SetMinValueInMilliSecond(int64_t value);
    TZelDuration DurationStyle() const { return style_; }
    void SetDurationStyle(TZelDuration unit);
    TZelDuration MaxDurationStyle() const { return maxStyle_; }
    void SetMaxDurationStyle(TZelDuration unit);
    TZelDuration MinDurationStyle() const { return minStyle_; }
    void SetMinDurationStyle(TZelDuration unit);
    // The number shown, in the unit shown.
    int64_t Value() const { return edit_->GetAsInt64(); }
    void SetValue(int64_t value) { edit_->SetAsInt64(value); }
    int64_t GetValueInMilliSecond() const;

    TDurationEdit* NumberEdit() const { return edit_; }
    TPeriodComboBox* UnitList() const { return units_; }

private:
    int64_t max_ = 3600000;
    int64_t min_ = 0;
    TZelDuration style_ = adSecond;
    TZelDuration maxStyle_ = adSecond;
    TZelDuration minStyle_ = adDay;
    TDurationEdit* edit_ = nullptr;
    TPeriodComboBox* units_ = nullptr;
};

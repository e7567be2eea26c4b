// The numeric edit with its gauge: limits, formats, steps by buttons and
// keys, typing with a unit, the gauge's bar and drag, and the track bar's
// pop-up.

#include "firewall/modules/frames/src/MFNumEdit.h"

#include "compo/tests/TestApp.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class NumEdit : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
};

// A number as the user's locale writes it: its decimal separator for ".".
std::string Localised(const char* text)
{
    return QString(text).replace('.', QLocale().decimalPoint()).toStdString();
}

std::unique_ptr<TMFNumEdit> Edit(double minimum, double maximum)
{
    auto edit = std::make_unique<TMFNumEdit>();
    edit->SetMinValue(minimum);
    edit->SetMaxValue(maximum);
    edit->resize(140, edit->sizeHint().height());
    edit->show();
    return edit;
}

TEST_F(NumEdit, ValuesAreClampedFormattedAndReadBack)
{
    struct Case {
        double minimum, maximum;
        int precision;
        const char* unit;
        double set;
        const char* shown;
        double value;
    };
    const Case cases[] = {
        {0, 100, 2, "", 42.5, "42.50", 42.5},
        {0, 100, 2, "", 150, "100.00", 100},
        {0, 100, 2, "", -3, "0.00", 0},
        {0, 100, 0, "", 4.6, "5", 5},          // rounded to the precision, also when read
        {0, 100, -1, "", 12.34567, "12.35", 12.35}, // the general form: 4 significant digits
        {0, 100, 1, "%", 7.24, "7.2 %", 7.2},
        {5, 5, 2, "", 1e6, "1000000.00", 1e6},  // equal limits: none
        {-10, 10, 9, "", 3, "3.000000", 3},    // the precision is kept within 6
        {0, 1e9, 2, "", 1234567.5, "1234567.50", 1234567.5}, // the locale's separator, no grouping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto edit = Edit(c.minimum, c.maximum);
        edit->SetPrecision(c.precision);
        edit->SetValueUnit(c.unit);
        edit->SetValue(c.set);
        EXPECT_EQ(edit->text().toStdString(), Localised(c.shown));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    }

    // Texts that are no number never raise: the last valid value comes back.
    auto edit = Edit(0, 100);
    edit->SetValue(20);
    const std::pair<const char*, const char*> typed[] = {
        {"35", "35"}, {"1,5", "1,5"}, {"abc", "1.50"}, {"250", "1.50"}, {"", "0.00"}, {"-", "-"}};
    for (const auto& [text, after] : typed) {
        edit->setText(text);
        edit->Value();
        EXPECT_EQ(edit->text().toStdString(), Localised(after)) << text;
    }
    // A text written with a point or with the locale's separator reads the same.
    EXPECT_EQ(edit->Parse("2.25"), 2.25);
    EXPECT_EQ(edit->Parse(QString("2") + QLocale().decimalPoint() + "25"), 2.25);
    EXPECT_EQ(edit->Parse("12 %"), 12.0);
    EXPECT_EQ(edit->Parse(".5"), 0.5);
    EXPECT_EQ(edit->Parse("7."), 7.0);
    EXPECT_FALSE(edit->Parse("1-2").has_value());
}

TEST_F(NumEdit, ButtonsAndArrowKeysStepAndStopAtTheLimits)
{
    struct Case {
        double from;
        bool up;
        double to;
    };
    const Case cases[] = {{98, true, 100}, {50, true, 51}, {100, true, 100}, {1, false, 0},
                          {50, false, 49}, {0, false, 0},  {1.5, false, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        auto edit = Edit(0, 100);
        edit->SetValue(c.from);
        QTest::mouseClick(c.up ? edit->UpButton : edit->DownButton, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(edit->Value(), c.to);
        edit->SetValue(c.from);
        QTest::keyClick(edit.get(), c.up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_DOUBLE_EQ(edit->Value(), c.to);
    }
    // Without limits a step never jumps to a limit.
    auto free = Edit(0, 0);
    free->SetValue(5);
    QTest::keyClick(free.get(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(free->Value(), 6);
    QTest::keyClick(free.get(), Qt::Key_Down);
    QTest::keyClick(free.get(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(free->Value(), 4);
    // Each change is told once.
    int changes = 0;
    QObject::connect(free.get(), &TMFNumEdit::Changed, [&] { ++changes; });
    free->SetValue(4);
    free->SetValue(9);
    EXPECT_EQ(changes, 1);
}

TEST_F(NumEdit, TypingWritesTheUnitBackAndKeepsTheCaret)
{
    auto edit = Edit(0, 1000);
    edit->SetPrecision(0);
    edit->SetValueUnit("ms");
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit.get(), "25");
    EXPECT_EQ(edit->text().toStdString(), "25 ms");
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_DOUBLE_EQ(edit->Value(), 25);
    // Pasting is off until the editor is enabled.
    edit->selectAll();
    QTest::keySequence(edit.get(), QKeySequence::Cut);
    EXPECT_EQ(edit->text().toStdString(), "25 ms");
}

TEST_F(NumEdit, TheGaugeDrawsAroundItsCentreAndPicksTheDraggedValue)
{
    auto edit = Edit(-10, 10);
    edit->SetGaugeAroundCenter(0);
    edit->SetGaugeColors(QColor(0, 0, 0), QColor(255, 255, 255));
    TMFNumEditGauge& gauge = *edit->Gauge;
    const int centre = gauge.XOf(0);
    const auto right = gauge.Bar(5), left = gauge.Bar(-5);
    EXPECT_EQ(right.first, centre);
    EXPECT_GT(right.second, centre);
    EXPECT_EQ(left.second, centre);
    EXPECT_LT(left.first, centre);
    EXPECT_EQ(gauge.Bar(0).first, gauge.Bar(0).second) << "no bar at the centre";
    EXPECT_EQ(gauge.BarColor(5), QColor(127, 127, 127)) << "half way from the centre to the top, truncated";
    EXPECT_EQ(gauge.BarColor(-10), QColor(255, 255, 255));

    // Without a centre inside the scale the bar starts at the left.
    auto plain = Edit(0, 100);
    EXPECT_EQ(plain->Gauge->Bar(50).first, 0);
    EXPECT_EQ(plain->Gauge->Bar(50).second, plain->Gauge->XOf(50));
    // Equal limits: the scale divides by 100.
    auto free = Edit(0, 0);
    free->resize(105, free->height());
    EXPECT_EQ(free->Gauge->XOf(50), int(std::lround(50.0 * (free->Gauge->width() - 1) / 100 + 1)));

    // Dragging picks lo + (hi - lo) * (x + 1) / (width - 2), rounded to the gauge's step.
    plain->IncrementGauge = 5;
    const int width = plain->Gauge->width();
    QTest::mousePress(plain->Gauge, Qt::LeftButton, {}, QPoint(width / 2, 1));
    const double expected = std::round(100.0 * (width / 2 + 1) / (width - 2) / 5) * 5;
    EXPECT_DOUBLE_EQ(plain->Value(), expected);
    QTest::mouseRelease(plain->Gauge, Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_DOUBLE_EQ(plain->Value(), 0) << "at the left edge: the minimum";
    EXPECT_TRUE(plain->hasSelectedText());
}

TEST_F(NumEdit, TheDropButtonPopsUpTheTrackBarWhileItIsHeld)
{
    auto edit = Edit(0, 200);
    edit->SetValue(50);
    EXPECT_FALSE(edit->DroppedDown());
    QTest::mousePress(edit->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_TRUE(edit->Popup->isVisible());
    EXPECT_EQ(edit->Popup->TrackBar->value(), 250);
    EXPECT_EQ(edit->Popup->width(), 125);
    // Moving along the bar picks the value; a set value moves the bar.
    QSlider* bar = edit->Popup->TrackBar;
    const QPoint end = bar->mapToGlobal(QPoint(bar->width() - 1, bar->height() / 2));
    QTest::mouseMove(edit->DropButton, edit->DropButton->mapFromGlobal(end));
    EXPECT_DOUBLE_EQ(edit->Value(), 200);
    edit->SetValue(100);
    EXPECT_EQ(bar->value(), 500);
    QTest::mouseRelease(edit->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(edit->Popup->isVisible());
    // Without the track bar there is no drop button.
    edit->SetTrackBarEnabled(false);
    EXPECT_FALSE(edit->DropButton->isVisibleTo(edit.get()));
    edit->SetTrackBarWidth(1000);
    EXPECT_EQ(edit->TrackBarWidth(), 300);
}

TEST_F(NumEdit, Screenshot)
{
    const char* folder = std::getenv("NUMEDIT_PICTURES");
    if (!folder)
        GTEST_SKIP() << "NUMEDIT_PICTURES names the folder of the pictures";
    QWidget form;
    form.setWindowTitle("Numeric edits");
    auto* layout = new QFormLayout(&form);
    auto add = [&](const char* label, double minimum, double maximum, double value, int precision, const char* unit) {
        auto* edit = new TMFNumEdit(&form);
        edit->SetMinValue(minimum);
        edit->SetMaxValue(maximum);
        edit->SetPrecision(precision);
        edit->SetValueUnit(unit);
        edit->SetValue(value);
        edit->setMinimumWidth(160);
        layout->addRow(label, edit);
        return edit;
    };
    add("Bandwidth share:", 0, 100, 65, 0, "%");
    add("Time-out:", 1, 3600, 300, 0, "s");
    TMFNumEdit* balance = add("Priority offset:", -10, 10, -4, 1, "");
    balance->SetGaugeAroundCenter(0);
    balance->SetGaugeColors(QColor(0, 120, 215), QColor(220, 40, 40));
    TMFNumEdit* load = add("Alarm threshold:", 0, 1, 0.82, 2, "");
    load->SetGaugeColors(QColor(40, 170, 60), QColor(220, 40, 40));
    form.resize(320, form.sizeHint().height());
    form.show();
    QTest::qWait(50);
    EXPECT_TRUE(form.grab().save(QDir(folder).filePath("numedit.png"), "PNG"));
    // The track bar of the first edit, open.
    auto* first = form.findChildren<TMFNumEdit*>().front();
    QTest::mousePress(first->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(50);
    EXPECT_TRUE(first->Popup->grab().save(QDir(folder).filePath("numedit-trackbar.png"), "PNG"));
    QTest::mouseRelease(first->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

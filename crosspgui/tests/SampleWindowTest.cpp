#include "crosspgui/kinds/traffic/SampleWindow.h"

#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

namespace {

struct Sample {
    QDateTime time;
    int value = 0;
};

const QDateTime Base = QDateTime::fromSecsSinceEpoch(1800000000);

// Samples at these seconds after Base, valued by their position.
QList<Sample> history(std::initializer_list<int> seconds, int firstValue = 0)
{
    QList<Sample> samples;
    int value = firstValue;
    for (int second : seconds)
        samples.append(Sample{Base.addSecs(second), value++});
    return samples;
}

QList<int> valuesOf(const QList<Sample>& samples)
{
    QList<int> values;
    for (const Sample& sample : samples)
        values << sample.value;
    return values;
}

} // namespace

// Each step changes the history and the window, then follows: the kept
// samples are always those a fresh copy of the window would keep, also when
// several samples share a second or the history forgot its oldest ones.
TEST(SampleWindowTest, FollowingKeepsWhatAFreshCopyKeeps)
{
    const struct {
        const char* what;
        QList<Sample> history;
        int start;
        int end;
        QList<int> kept;
    } steps[] = {
        {"first copy", history({0, 30, 60}), 0, 60, {0, 1, 2}},
        {"a new sample", history({0, 30, 60, 90}), 0, 90, {0, 1, 2, 3}},
        {"forward", history({0, 30, 60, 90, 120}), 30, 120, {1, 2, 3, 4}},
        {"two in the last second", history({0, 30, 60, 90, 120, 120}), 30, 120, {1, 2, 3, 4, 5}},
        {"a third in that second", history({0, 30, 60, 90, 120, 120, 120}), 30, 120, {1, 2, 3, 4, 5, 6}},
        {"the oldest forgotten", history({60, 90, 120, 120, 120, 150}, 2), 60, 150, {2, 3, 4, 5, 6, 7}},
        {"beyond every kept one", history({60, 90, 120, 120, 120, 150, 180}, 2), 160, 200, {8}},
        {"backward", history({60, 90, 120, 120, 120, 150, 180}, 2), 60, 90, {2, 3}},
        {"nothing inside", history({60, 90}, 2), 100, 200, {}},
    };
    SampleWindow<Sample> window;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        window.setWindow(Base.addSecs(s.start), Base.addSecs(s.end));
        window.follow(s.history);
        EXPECT_EQ(valuesOf(window.samples()), s.kept);
    }
    EXPECT_FALSE(window.setWindow(window.start(), window.end()));
    window.forget();
    EXPECT_TRUE(window.samples().isEmpty());
}

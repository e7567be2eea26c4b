// The status text of an analysis window: a text longer than its panel is
// cut in its middle, so that its end stays in sight, and its tooltip holds it whole.

#include "logdesk/views/StatusLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(StatusLabelTest, ALongTextIsCutInItsMiddleAndItsTooltipHoldsItWhole)
{
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    auto* label = new TStatusLabel(&panel);
    layout->addWidget(label, 1);
    const QString whole = "Exported to /home/test" + QString("/a folder with a long name").repeated(6)
                          + "/grid.csv (8 characters outside the code page written as <U+hhhh>); no program could "
                            "open the page";
    label->SetWhole(whole);
    struct Case {
        int width;
        bool cut;
    };
    for (const Case& c : {Case{420, true}, Case{4000, false}, Case{300, true}}) {
        SCOPED_TRACE(c.width);
        panel.resize(c.width, 30);
        panel.show();
        QApplication::processEvents();
        EXPECT_EQ(label->Whole(), whole);
        if (c.cut) {
            EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
            EXPECT_TRUE(label->text().startsWith("Exported to ")) << label->text().toStdString();
            EXPECT_TRUE(label->text().endsWith("open the page")) << label->text().toStdString();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_EQ(label->toolTip(), whole);
        } else {
            EXPECT_EQ(label->text(), whole);
            EXPECT_TRUE(label->toolTip().isEmpty());
        }
    }
    EXPECT_EQ(label->minimumSizeHint().width(), 0) << "a long text never widens the window";
}

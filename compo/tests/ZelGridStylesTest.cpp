#include "compo/ZelGridStyles.h"

#include "commonlib/ZelConfig.h"
#include "compo/IRes.h"
#include "compo/tests/TestApp.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(ZelGridStyles, RowsTakeTheUsersColoursInTurnAndSelectionItsOwn)
{
    TestApp();
    TTavrikConfiguration settings;
    const TColor odd = settings.GetColorOdd(), even = settings.GetColorEven();
    settings.WriteInteger("ColorOdd", 0x0000C0);
    settings.WriteInteger("ColorEven", 0x00C000);
    QStandardItemModel model(3, 1);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.resize(200, 150);
    ApplyGridStyles(&view);
    view.selectRow(2);
    view.show();
    const QImage picture = view.viewport()->grab().toImage();
    struct Case {
        int row;
        TColor expected;
    };
    const Case cases[] = {{0, 0x0000C0}, {1, 0x00C000}, {2, settings.GetColorSelection()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QRect cell = view.visualRect(model.index(c.row, 0));
        EXPECT_EQ(RgbToColor(picture.pixel(cell.center()) & 0xFFFFFF), c.expected);
    }
    settings.WriteInteger("ColorOdd", odd);
    settings.WriteInteger("ColorEven", even);
}

} // namespace

// The reactivation choice: the offered kinds in order, the chosen ones
// ticked, OK giving back what is ticked and Cancel leaving the choice.

#include "firewall/modules/ObjectsDB/src/FReactivation.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Runs a table of cases through ShowReactivation, each driving the real dialog from a handler
// passed to OnModal before the call that opens it. The handler checks the rows as first shown,
// ticks at most one more and clicks OK or Cancel, which lets the blocked call return. The result
// and the in-out choice are then compared with the case.
TEST(Reactivation, TheOfferedKindsAreListedAndOkGivesBackTheTickedOnes)
{
    struct Case {
        TReactivationKinds offered, chosen;
        Lines captions;
        std::vector<bool> ticked;
        int tick;     // the row ticked in the dialog, -1 none
        bool ok;
        TReactivationKinds after;
    };
    const Lines four = {"Filter activated slot", "Nat activated slot", "Url activated slot", "Vpn activated slot"};
    // A row stands for one offered bit, in ascending order, so row and bit number can differ: 0x11
    // gives Filter on row 0 and Proxy on row 1. Ticking row 1 of 15 adds 2, turning 5 into 7.
    const Case cases[] = {
        {15, 0, four, {false, false, false, false}, 3, true, 8},
        {15, 5, four, {true, false, true, false}, 1, true, 7},
        {15, 5, four, {true, false, true, false}, 1, false, 5}, // Cancel keeps the choice
        {0x11, 0x10, {"Filter activated slot", "Proxy activated slot"}, {false, true}, -1, true, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.offered) * 100 + c.chosen);
        OnModal<TforReactivation>("forReactivation", [&](TforReactivation& dialog) {
            Lines captions;
            std::vector<bool> ticked;
            for (int i = 0; i < dialog.lvKinds->count(); ++i) {
                captions.push_back(dialog.lvKinds->item(i)->text().toStdString());
                ticked.push_back(dialog.lvKinds->item(i)->checkState() == Qt::Checked);
            }
            EXPECT_EQ(captions, c.captions);
            EXPECT_EQ(ticked, c.ticked);
            if (c.tick >= 0)
                dialog.lvKinds->item(c.tick)->setCheckState(Qt::Checked);
            // Taken after the tick, so the picture shows rows 0, 1 and 2 ticked.
            if (const char* folder = std::getenv("OBJECTS_PICTURES"); folder && c.offered == 15 && c.chosen == 5) {
                EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("reactivation.png"), "PNG"));
            }
            (c.ok ? dialog.bOK : dialog.bCancel)->click();
        });
        TReactivationKinds chosen = c.chosen;
        EXPECT_EQ(ShowReactivation(c.offered, chosen), c.ok);
        EXPECT_EQ(int(chosen), int(c.after));
    }
}

} // namespace

/*
 * Checks how MonGprs decodes a modem section into operator name, signal quality and state, and
 * that clear() returns the record to its empty values.
 */
#include "crosspgui/kinds/system/MonGprs.h"

#include <gtest/gtest.h>

TEST(MonGprs, DecodesTheFirstModemSection)
{
    struct Case {
        const char* body;
        const char* operatorName;
        int quality;
        GprsState state;
    };
    // Quality is held within 0 to 5: 9 becomes 5, -2 becomes 0, and a missing or non-numeric value
    // gives 0. The operator "unknown", in either case, means unplugged, while a missing operator
    // still counts as plugged. With two sections the first one wins, so the operator is A and not
    // B.
    const Case cases[] = {
        {"[Modem]\nOperator=TestNet\nSignalQuality=4\n", "TestNet", 4, GprsPlugged},
        {"[Modem]\nOperator=unknown\nSignalQuality=3\n", "unknown", 3, GprsUnplugged},
        {"[Modem]\nOperator=UNKNOWN\n", "UNKNOWN", 0, GprsUnplugged},
        {"[Modem]\nSignalQuality=9\n", "", 5, GprsPlugged},
        {"[Modem]\nOperator=A\nSignalQuality=-2\n[Other]\nOperator=B\n", "A", 0, GprsPlugged},
        {"[Modem]\nOperator=A\nSignalQuality=good\n", "A", 0, GprsPlugged},
        // Key lines before any section are no modem.
        {"Operator=TestNet\nSignalQuality=4\n", "", 0, GprsNone},
        {"", "", 0, GprsNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        MonGprs modem;
        // The record is filled first so that leftovers show: after the empty body, "Old" and 2
        // must be gone.
        modem.decode(QStringLiteral("[Old]\nOperator=Old\nSignalQuality=2\n"));
        modem.decode(QString::fromUtf8(c.body));
        EXPECT_EQ(modem.operatorName(), c.operatorName);
        EXPECT_EQ(modem.signalQuality(), c.quality);
        EXPECT_EQ(modem.state(), c.state);
    }
}

TEST(MonGprs, ClearEmptiesTheRecord)
{
    MonGprs modem;
    modem.decode(QStringLiteral("[Modem]\nOperator=TestNet\nSignalQuality=4\n"));
    modem.clear();
    EXPECT_TRUE(modem.operatorName().isEmpty());
    EXPECT_EQ(modem.signalQuality(), 0);
    EXPECT_EQ(modem.state(), GprsNone);
}

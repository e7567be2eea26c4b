// What the slot framework asks of the module library, through its binding.

#include "firewall/modules/Vpn/src/VpnExports.h"

#include "commonlib/MessageTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(VpnExports, CapabilitiesFillTheRecordAndNothingElse)
{
    TSlotEditorCapabilities record;
    std::memset(&record, 0xA5, sizeof record);
    Capabilities(&record);
    const std::string caption = GlobalTranslationContainer().GetMessage(329);
    ASSERT_EQ(caption, "VPN slot selection");
    EXPECT_EQ(record.Length, caption.size());
    EXPECT_EQ(std::string(record.Text, record.Length), caption);
    for (size_t i = caption.size(); i < sizeof record.Text; ++i)
        ASSERT_EQ(record.Text[i], 0) << "at " << i;
    EXPECT_EQ(record.Kind, 10);
    EXPECT_EQ(record.Reserved, 0);
}

TEST(VpnExports, DeactivationIsAlwaysAllowed)
{
    for (int32_t slot : {-5, 0, 1, 10})
        EXPECT_TRUE(DeactivationAllowed(slot)) << slot;
}

// The slot handler through the binding: RealModulesTest in tests/modbind.

} // namespace

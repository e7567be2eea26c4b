#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/MonSystemDisk.h"
#include "crosspgui/systemviews/SystemDiskModel.h"
#include "crosspgui/systemviews/SystemDiskSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Disk = std::tuple<SystemDiskType, std::string, quint64, bool, SystemDiskState>;

std::vector<Disk> disksOf(const SystemDiskList& list)
{
    std::vector<Disk> disks;
    for (const SystemDiskItem& d : list)
        disks.emplace_back(d.type, d.deviceId.toStdString(), d.size, d.formatted, d.state);
    return disks;
}

} // namespace

// The list answer then the state answer, as the kind decodes them.
TEST(MonSystemDisk, DecodesTheListThenTheStateOfTheDiskInUse)
{
    const struct {
        const char* name;
        const char* list;
        const char* state;
        std::vector<Disk> disks;
    } cases[] = {
        {"second in use",
         "disk=internal dev=sda size=64000000000 formated=yes\ndisk=sdcard dev=mmcblk0 size=8000000000 formated=no\n",
         "state=used\ndevice=mmcblk0\n",
         {{DiskInternal, "sda", 64000000000ull, true, StateUnused}, {DiskSdCard, "mmcblk0", 8000000000ull, false, StateUsed}}},
        {"capitals", "disk=SDCARD dev=sdb size=10 formated=OK\n", "[Result]\nstate=INCONSISTENT\ndevice=sdb\n",
         {{DiskSdCard, "sdb", 10, true, StateInconsistent}}},
        {"unknown state", "disk=internal dev=sda size=1 formated=1\n", "state=broken\ndevice=sda\n",
         {{DiskInternal, "sda", 1, true, StateUnknown}}},
        {"additional disk in any case", "disk=\"ADDITIONNAL DISK\" dev=sdc\ndisk=usb dev=sdd\n", "",
         {{DiskAdditional, "sdc", 0, false, StateUnused}, {DiskUnknown, "sdd", 0, false, StateUnused}}},
        {"device only in the state", "", "state=used\ndevice=x\n", {{DiskUnknown, "x", 0, false, StateUsed}}},
        {"device ids keep their case", "disk=internal dev=SDA\n", "state=used\ndevice=sda\n",
         {{DiskInternal, "SDA", 0, false, StateUnused}, {DiskUnknown, "sda", 0, false, StateUsed}}},
        {"no device named", "disk=internal dev=sda\n", "state=used\n", {{DiskInternal, "sda", 0, false, StateUnused}}},
        {"line without keys", "\n\nsomething\n", "", {{DiskUnknown, "", 0, false, StateUnused}}},
        {"carriage returns", "disk=internal dev=sda formated=yes\r\n", "state=used\r\ndevice=sda\r\n",
         {{DiskInternal, "sda", 0, true, StateUsed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonSystemDisk decoder;
        decoder.decodeList(QStringLiteral("disk=internal dev=old\n"));
        decoder.decodeList(QString::fromUtf8(c.list));
        decoder.decodeState(QString::fromUtf8(c.state));
        EXPECT_EQ(disksOf(decoder.disks()), c.disks);
    }
}

TEST(MonSystemDisk, TextsAndCounts)
{
    EXPECT_EQ(MonSystemDisk::typeText(DiskAdditional), "Additionnal");
    EXPECT_EQ(MonSystemDisk::typeText(DiskSdCard), "SDCard");
    EXPECT_EQ(MonSystemDisk::stateText(StateInconsistent), "Inconsistent");
    EXPECT_EQ(MonSystemDisk::stateText(StateUnknown), "Unknown");
    SystemDiskList disks(3);
    disks[0].state = StateUsed;
    disks[2].state = StateInconsistent;
    EXPECT_EQ(countInState(disks, StateUnused), 1);
    EXPECT_EQ(countInState(disks, StateInconsistent), 1);
    EXPECT_EQ(countInState(disks, StateUnknown), 0);
}

namespace {

// The disk kind of one emulated appliance of the command set given.
class SystemDiskContainerTest : public TrafficViewsFixture
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
    }
    void TearDown() override
    {
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    bool start(int version)
    {
        emulator = appliances.add(0, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.monitorSize = 1;
        });
        if (!emulator || appliances.login(0, 0x4) < 0)
            return false;
        disks = SystemViews::systemDiskContainer(client());
        return disks != nullptr;
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    bool refreshed() const
    {
        return disks->forceRefreshInfos(false)
            && QTest::qWaitFor([&] { return !disks->isBusy() && !disks->isDecoding(); }, 20000);
    }
    std::vector<std::string> diskCommands() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(*emulator)) {
            if (line.rfind("SYSTEM LOGDISK", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientSystemDiskContainer* disks = nullptr;
};

} // namespace

TEST_F(SystemDiskContainerTest, BeforeCommandSet9NothingIsAsked)
{
    ASSERT_TRUE(start(8));
    QSignalSpy changed(disks, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(diskCommands().empty());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(disks->disks().isEmpty());
}

// The list then the state; the table shows the disks; a refused state
// keeps them.
TEST_F(SystemDiskContainerTest, TheListThenTheStateFillTheTable)
{
    ASSERT_TRUE(start(9));
    QSignalSpy changed(disks, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(diskCommands(), std::vector<std::string>({"SYSTEM LOGDISK LIST", "SYSTEM LOGDISK STATE"}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    SystemDiskModel model;
    model.setClientId(client());
    SystemDiskSortModel sorted;
    sorted.setSourceModel(&model);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 5);
    const struct {
        int row;
        const char* type;
        const char* device;
        const char* state;
        bool greenLed;
        const char* formatted;
    } rows[] = {{0, "Internal", "sda", "Used", true, "Yes"}, {1, "SDCard", "mmcblk0", "Unused", false, "No"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::Type).data().toString(), r.type);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::DeviceId).data().toString(), r.device);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::State).data().toString(), r.state);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::State).data(Qt::DecorationRole).isValid(), r.greenLed);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::Formatted).data().toString(), r.formatted);
        EXPECT_EQ(model.index(r.row, SystemDiskModel::Size).data(Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignRight | Qt::AlignVCenter));
    }
    EXPECT_EQ(model.index(0, SystemDiskModel::Size).data().toString(), formatBytes(64000000000ull));
    EXPECT_EQ(model.headerData(SystemDiskModel::Formatted, Qt::Horizontal).toString(), "Formated");
    EXPECT_EQ(model.headerData(SystemDiskModel::DeviceId, Qt::Horizontal, Qt::UserRole + 1).toString(), "DeviceId");
    EXPECT_EQ(model.index(5, 0).data().toString(), QString());

    // Sizes sort by their bytes, not by their texts.
    sorted.sort(SystemDiskModel::Size, Qt::AscendingOrder);
    EXPECT_EQ(sorted.index(0, SystemDiskModel::DeviceId).data().toString(), "mmcblk0");

    emulator->monitor()->logDisks().setList({"disk=internal dev=sda size=1", "disk=\"Additionnal disk\" dev=sdb"});
    emulator->monitor()->logDisks().setState({"state=inconsistent", "device=sdb"});
    ASSERT_TRUE(refreshed());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, SystemDiskModel::Type).data().toString(), "Additionnal");
    EXPECT_EQ(model.index(1, SystemDiskModel::State).data().toString(), "Inconsistent");
    EXPECT_TRUE(model.index(1, SystemDiskModel::State).data(Qt::DecorationRole).isValid());   // red

    emulator->monitor()->refuse("system logdisk state", true);
    emulator->monitor()->logDisks().setList({"disk=sdcard dev=mmcblk0"});
    changed.clear();
    ASSERT_TRUE(refreshed());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    ASSERT_EQ(disks->disks().size(), 2);
    EXPECT_EQ(disks->disks().at(1).deviceId, "sdb");
}

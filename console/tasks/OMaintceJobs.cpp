#include "console/tasks/OMaintceJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/bind/IMaintce.h"

namespace {

IMaintce::TBackupCategories ModuleSet(const TBackupCategories& categories)
{
    IMaintce::TBackupCategories set;
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories.test(i))
            set.Bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    return set;
}

} // namespace

bool TMaintceJobs::Backup(TBackupCategory category, const std::string& comment, const std::string& password,
                          const TPath& fileName)
{
    TBackupCategories one;
    one.set(category);
    return Sent(IMaintce::FirewallBackup(&Task()->Session(), ModuleSet(one), comment, password, fileName.Bytes(), Callback()),
                "FirewallBackup");
}

bool TMaintceJobs::BackupRaw(const std::string& categories, const std::string& comment, const std::string& password,
                             const TPath& fileName)
{
    return Sent(IMaintce::FirewallBackupRaw(&Task()->Session(), categories, comment, password, fileName.Bytes(), Callback()),
                "FirewallBackupRaw");
}

bool TMaintceJobs::Restore(const TBackupCategories& categories, const std::string& password,
                           const TPath& fileName)
{
    return Sent(IMaintce::FirewallRestore(&Task()->Session(), ModuleSet(categories), password, fileName.Bytes(), Callback()),
                "FirewallRestore");
}

bool TMaintceJobs::RestoreRaw(const std::string& categories, const std::string& password,
                              const TPath& fileName)
{
    return Sent(IMaintce::FirewallRestoreRaw(&Task()->Session(), categories, password, fileName.Bytes(), Callback()),
                "FirewallRestoreRaw");
}

void TMaintceJobs::CommandCallback(TTcpClientItem*, void*, int32_t, const std::string&, const std::string& answer,
                                   TResponseCategory category)
{
    Dispatch(
        "TMaintceJobs", category, [&] { Ready(); }, [&] { Task()->HandleCommandError(answer); });
}

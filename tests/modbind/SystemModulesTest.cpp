// The system, maintenance, mail and log module libraries of the program
// folder, each loaded by its full path: every export its binding maps is
// there (for mailpolicymod, the names its callers' binding maps).

#include "firewall/modules/src/bind/IDongle.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IUpdate.h"
#include "platform/ModulePath.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

void ExpectExports(const std::string& file, const std::vector<std::string>& names)
{
    SCOPED_TRACE(file);
    void* library = dlopen((platform::programPath().Folder() / file).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : names)
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
}

} // namespace

TEST(SystemModulesTest, EveryExportOfTheBindingIsThere)
{
    for (TModuleBinding* binding : { &ISystem::Binding(), &IHA::Binding(), &IMaintce::Binding(), &IUpdate::Binding(),
             &ILog::Binding(), &IMailSetup::Binding(), &IDongle::Binding() }) {
        std::vector<std::string> names;
        for (const TModuleExport& entry : binding->Description().Exports)
            names.emplace_back(entry.Name);
        ExpectExports(std::string(binding->Description().FileName), names);
    }
    ExpectExports("mailpolicymod.so",
        { "InitModule", "Activate", "ConfigCommunicationShow", "SendMailServerConfig", "LoadMailGroups",
            "LoadMailGroupsAsString", "SaveMailGroupDiff", "CheckMailGroupDep", "LoadTemplateList",
            "LoadTemplateListAsString", "RestoreDefaultTemplate", "SaveTemplateListDiff", "LoadMailPolicies",
            "SaveMailPoliciesDiff", "ActivateMailPolicies" });
}

#include "firewall/modules/src/bind/IUrl.h"

namespace IUrl {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "UrlGroupsEdit" },
        { "ActivateUrlGroupConfigCallBack" },
        { "DownloadUrlGroupConfigCallBack" },
        { "UploadUrlGroupConfigCallBack" },
        { "DecodeUrlGroupConfig" },
        { "UrlGroupList" },
        { "DownloadUrlGroupConfig" },
        { "UploadUrlGroupConfig" },
        { "ManageUrlRules", TLookup::Optional },
        { "UrlGroupSelect", TLookup::Optional },
        { "UrlGroupSetBaseInfos", TLookup::Optional },
        { "DownloadUrlGroupConfigV5" },
        { "UploadUrlGroupConfigV5" },
        { "DownloadUrlGroupConfigCallBackV5" },
        { "UploadUrlGroupConfigCallBackV5" },
        { "DecodeUrlGroupConfigV5" },
        { "EditUrlConfigV5" },
    };

    constexpr TModuleDescription kDescription { "urlmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadUrlModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool UrlGroupsEdit(TFirewallSession* session)
{
    return Binding().Call<bool>("UrlGroupsEdit", false, kNoPreparation, session, nullptr, session);
}

bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* config)
{
    return Binding().Call<bool>("DownloadUrlGroupConfig", false, kNoPreparation, session, nullptr, session, config);
}

bool UrlGroupList(TFirewallSession* session, TUrlGroupConfig* groups)
{
    return Binding().Call<bool>("UrlGroupList", false, kNoPreparation, session, nullptr, session, groups);
}

bool UrlGroupSelect(TFirewallSession* session, std::string& group, bool& flag, bool offerAny, bool secondListing,
    int32_t minUrls, int32_t maxUrls)
{
    return Binding().Call<bool>("UrlGroupSelect", false, kNoPreparation, session, nullptr, session, &group, &flag,
        offerAny, secondListing, minUrls, maxUrls);
}

bool DownloadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfigV5* config)
{
    return Binding().Call<bool>("DownloadUrlGroupConfigV5", false, kNoPreparation, session, nullptr, session, config);
}

bool DownloadUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "DownloadUrlGroupConfigCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool DownloadUrlGroupConfigCallBackV5(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "DownloadUrlGroupConfigCallBackV5", false, kNoPreparation, session, nullptr, session, callback);
}

bool ActivateUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "ActivateUrlGroupConfigCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool UploadUrlGroupConfigCallBack(TFirewallSession* session, TUrlGroupConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "UploadUrlGroupConfigCallBack", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool UploadUrlGroupConfigCallBackV5(TFirewallSession* session, TUrlGroupConfigV5* config, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "UploadUrlGroupConfigCallBackV5", false, kNoPreparation, session, nullptr, session, config, callback);
}

void DecodeUrlGroupConfig(TUrlGroupConfig* config, TSections* sections)
{
    Binding().CallBound("DecodeUrlGroupConfig", kNoPreparation, nullptr, nullptr, config, sections);
}

void DecodeUrlGroupConfigV5(TUrlGroupConfigV5* config, TSections* sections)
{
    Binding().CallBound("DecodeUrlGroupConfigV5", kNoPreparation, nullptr, nullptr, config, sections);
}

bool ManageUrlRules(TFirewallSession* session, std::string* slotName, std::string* slotComment, uint8_t option,
    uint8_t flag, TUrlFilterConfig* config, int32_t slotNumber)
{
    return Binding().Call<bool>("ManageUrlRules", false, kNoPreparation, session, nullptr, session, slotName,
        slotComment, option, flag, config, slotNumber);
}

bool UrlGroupSetBaseInfos(TFirewallSession* session, TUrlGroupBaseInfos* infos)
{
    return Binding().Call<bool>("UrlGroupSetBaseInfos", false, kNoPreparation, session, nullptr, session, infos);
}

bool EditUrlConfigV5(
    TFirewallSession* session, TUrlFilterConfigV5* config, TUrlGroupConfigV5* groups, std::string* slotText)
{
    return Binding().Call<bool>(
        "EditUrlConfigV5", false, kNoPreparation, session, nullptr, session, config, groups, slotText);
}

bool GetSlotHandler(TSlotHandler* handler)
{
    return GetSlotHandler(handler, TLookup::Required);
}

bool GetSlotHandler(TSlotHandler* handler, TLookup lookup)
{
    return FillSlotHandler(Binding(), *handler, 328, kSlotKindUrl, lookup);
}

} // namespace IUrl

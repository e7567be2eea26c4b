#include "firewall/modules/src/bind/OAutoUpdate.h"

void TUpdateProperty::Assign(const TUpdateProperty& source)
{
    *this = source;
}

bool TUpdateProperty::Differs(const TUpdateProperty& other) const
{
    return State != other.State || Period != other.Period || Retries != other.Retries || Url != other.Url ||
           Proxy != other.Proxy || ProxyPort != other.ProxyPort || Secure != other.Secure ||
           ProxyUser != other.ProxyUser || ProxyAuth != other.ProxyAuth || Start != other.Start;
}

bool TUpdatePropertyList::AnyDiffers(const TUpdatePropertyList& other) const
{
    for (int i = 0; i < other.Count(); ++i)
        if (i >= Count() || GetItem(i)->Differs(*other.GetItem(i)))
            return true;
    return false;
}

TUpdateProperty& TUpdatePropertyList::Add()
{
    return *items_.emplace_back(std::make_unique<TUpdateProperty>());
}

void TAutoUpdateConfig::Assign(const TAutoUpdateConfig& source)
{
    Version = source.Version;
    const int count = source.Properties.Count(); // source may be this configuration
    for (int i = 0; i < count; ++i) {
        const TUpdateProperty copy = *source.Properties.GetItem(i);
        Properties.Add().Assign(copy);
    }
}

bool TAutoUpdateConfig::AnyEnabled() const
{
    for (int i = 0; i < Properties.Count(); ++i)
        if (Properties.GetItem(i)->State)
            return true;
    return false;
}

bool TAutoUpdateConfig::IsDifferent(const TAutoUpdateConfig& other) const
{
    return Properties.AnyDiffers(other.Properties);
}

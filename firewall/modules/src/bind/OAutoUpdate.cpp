#include "firewall/modules/src/bind/OAutoUpdate.h"

void TUpdateProperty::Assign(const TUpdateProperty& source)
{
    *this = source;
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

/*
 * Gives settings sections a default save and load that only clear the modified flag.
 */
#include "crosspgui/common/ConfigItem.h"

ConfigItem::ConfigItem(QSettings* settings)
    : settings(settings)
{
}

ConfigItem::~ConfigItem() = default;

void ConfigItem::save()
{
    clearModified();
}

void ConfigItem::load()
{
    clearModified();
}

void ConfigItem::clearModified()
{
    modified = false;
}

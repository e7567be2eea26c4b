#pragma once

class QSettings;

// One section of the monitor's settings file. The settings object is
// borrowed: the configuration owns it and outlives every item. A section's
// setters set `modified`; its save and load end with clearModified().
class ConfigItem
{
public:
    explicit ConfigItem(QSettings* settings);
    virtual ~ConfigItem();

    virtual void save();
    virtual void load();
    virtual void setDefaults() = 0;

    void clearModified();

protected:
    // Sets the member and marks the section modified when the value changes.
    template <typename T>
    void changeValue(T& member, const T& value)
    {
        if (member != value) {
            member = value;
            modified = true;
        }
    }

    QSettings* settings;
    bool modified = false;
};

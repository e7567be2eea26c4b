/*
 * Decodes the appliance's list of update modules and its list of DNS servers, and answers simple
 * questions about the modules. Each decode empties its list and then fills it from the text the
 * object holds, so the result reflects the last answer only. A module's state word becomes a code
 * through stateFromText, and its constructor derives key and label from the section name. The
 * queries then scan the list at each call and cache nothing.
 */
#include "crosspgui/kinds/system/Livefeed.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The keys must be in upper case, since they are compared exactly with the upper-case form of the
// name.
const struct {
    const char* key;
    const char* label;
} Labels[] = {
    {"ANTISPAM", QT_TRANSLATE_NOOP("LIVEFEED", "Tavrik antispam database")},
    {"VADERETRO", QT_TRANSLATE_NOOP("LIVEFEED", "Vaderetro antispam database")},
    {"PATTERNS", QT_TRANSLATE_NOOP("LIVEFEED", "Zel pattern database")},
    {"KASPERSKY", QT_TRANSLATE_NOOP("LIVEFEED", "Kaspersky antivirus database")},
    {"CLAMAV", QT_TRANSLATE_NOOP("LIVEFEED", "Tavrik antivirus database")},
    {"URLFILTERING", QT_TRANSLATE_NOOP("LIVEFEED", "Tavrik url filtering database")},
    {"OPTENET", QT_TRANSLATE_NOOP("LIVEFEED", "Optenet url filtering database")},
    {"PVM", QT_TRANSLATE_NOOP("LIVEFEED", "Veyrac database")},
    {"AUTOUPDATE", QT_TRANSLATE_NOOP("LIVEFEED", "Livefeed")},
    {"ROOTCERTIFICATES", QT_TRANSLATE_NOOP("LIVEFEED", "Root Certificates")},
};

// Two spellings, "NEVER STARTED" and "NEVER START", lead to the same state.
const struct {
    const char* text;
    int state;
} StateTexts[] = {
    {"UPTODATE", Livefeed::UpToDate},         {"FAILED", Livefeed::Failed},
    {"RUNNING", Livefeed::Running},           {"DISABLED", Livefeed::Disabled},
    {"NEVER STARTED", Livefeed::NeverStarted}, {"NEVER START", Livefeed::NeverStarted},
    {"NOT AVAILABLE", Livefeed::NotAvailable}, {"BROKEN", Livefeed::Broken},
};

} // namespace

Livefeed::Livefeed(const QString& moduleName, int moduleState, const QDateTime& last)
    : name(moduleName)
    , key(moduleName.toUpper())
    , label(moduleName)
    , state(moduleState)
    , lastUpdate(last)
{
    // label already holds the plain name, which stays when no key matches. "Pvm" gives the key
    // "PVM" and the label "Veyrac database". The label is translated once, here, and not again on
    // a later change of language.
    for (const auto& entry : Labels) {
        if (key == QLatin1String(entry.key))
            label = QCoreApplication::translate("LIVEFEED", entry.label);
    }
}

void LivefeedList::decode(int)
{
    clear();
    IniFile sections;
    sections.loadFromString(text(), false);
    for (const QString& section : sections.sectionNames())
        append(Livefeed(section, stateFromText(sections.getString(section, QStringLiteral("state"), QString())),
                        sections.getDateTime(section, QStringLiteral("last"), QDateTime())));
}

int LivefeedList::stateFromText(const QString& text)
{
    const QString upper = text.toUpper();
    for (const auto& entry : StateTexts) {
        if (upper == QLatin1String(entry.text))
            return entry.state;
    }
    // A section without a state also ends here, since its text is empty, and so counts in
    // allDisabled.
    return Livefeed::Disabled;
}

int LivefeedList::countInState(int wanted) const
{
    return int(std::count_if(cbegin(), cend(), [wanted](const Livefeed& module) { return module.state == wanted; }));
}

QDateTime LivefeedList::lastUpdate() const
{
    QDateTime latest;
    for (const Livefeed& module : *this) {
        // Modules without a valid date are passed over. While latest is null the first valid date
        // is taken as it is, and later ones must exceed it.
        if (module.lastUpdate.isValid() && (latest.isNull() || module.lastUpdate > latest))
            latest = module.lastUpdate;
    }
    return latest;
}

bool LivefeedList::allDisabled() const
{
    return countInState(Livefeed::Disabled) == size();
}

Livefeed LivefeedList::find(const QString& moduleName) const
{
    for (const Livefeed& module : *this) {
        if (module.name.compare(moduleName, Qt::CaseInsensitive) == 0)
            return module;
    }
    return Livefeed();
}

void DnsList::decode(int)
{
    clear();
    IniFile sections;
    sections.loadFromString(text(), false);
    for (const QString& key : sections.keys(QStringLiteral("server")))
        append({sections.getString(QStringLiteral("server"), key, QString()), key.toInt()});
}

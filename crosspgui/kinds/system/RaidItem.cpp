/*
 * Turns the RAID answer into a tree in two passes: decodeText first makes every section a direct
 * child of the decoding item, then moves the members each array names under that array. A parent
 * owns its children through unique_ptr, while the pointer back to the parent owns nothing. Two
 * tables translate the appliance's type and status words into enum values and display texts.
 */
#include "crosspgui/kinds/system/RaidItem.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const struct {
    // Compared whole and with case, unlike the status words, which may stand anywhere in the text.
    const char* value;
    int type;
    const char* text;
} Types[] = {
    {"RAID_DISK", RaidItem::Disk, QT_TRANSLATE_NOOP("RAID", "Hard disk")},
    {"RAID-0", RaidItem::Raid0, QT_TRANSLATE_NOOP("RAID", "Stripped array (Raid 0)")},
    {"RAID-1", RaidItem::Raid1, QT_TRANSLATE_NOOP("RAID", "Mirrored array (Raid 1)")},
    {"HOTSPARE", RaidItem::HotSpare, QT_TRANSLATE_NOOP("RAID", "Backup hard disk")},
};

// In the order the words are tried.
const struct {
    const char* word;
    int status;
    const char* text;
} Statuses[] = {
    {"Optimal", RaidItem::Optimal, QT_TRANSLATE_NOOP("RAID", "Optimal")},
    {"Reconstruct", RaidItem::Reconstructing, QT_TRANSLATE_NOOP("RAID", "Reconstructing (%1%)")},
    {"Replaced Drive", RaidItem::Replaced, QT_TRANSLATE_NOOP("RAID", "Replaced disk")},
    {"Missing", RaidItem::Missing, QT_TRANSLATE_NOOP("RAID", "Disk is missing")},
    {"Degraded", RaidItem::Degraded, QT_TRANSLATE_NOOP("RAID", "Degraded")},
    {"Failed", RaidItem::Failed, QT_TRANSLATE_NOOP("RAID", "Failure (disk not found ?)")},
};

const char UnknownText[] = QT_TRANSLATE_NOOP("RAID", "Unknown");

} // namespace

RaidItem::RaidItem(RaidItem* parent, bool root)
    : isRoot(root)
    , parent(parent)
{
}

void RaidItem::decode(int)
{
    decodeText(text());
}

RaidItem* RaidItem::child(int position) const
{
    return position >= 0 && position < childCount() ? children[size_t(position)].get() : nullptr;
}

int RaidItem::row() const
{
    if (!parent)
        return -1;
    // Searched anew on each call, because decodeText moves items between parents and shifts their
    // positions.
    const auto found = std::find_if(parent->children.begin(), parent->children.end(),
                                    [this](const std::unique_ptr<RaidItem>& item) { return item.get() == this; });
    return found == parent->children.end() ? -1 : int(found - parent->children.begin());
}

RaidItem* RaidItem::findChild(const QString& childName) const
{
    for (const std::unique_ptr<RaidItem>& item : children) {
        if (item->name == childName)
            return item.get();
    }
    return nullptr;
}

int RaidItem::countInStatus(int wanted) const
{
    // The root has no status of its own; without the isRoot test its default would count as one
    // more item in StatusUnknown.
    int count = !isRoot && status == wanted ? 1 : 0;
    for (const std::unique_ptr<RaidItem>& item : children)
        count += item->countInStatus(wanted);
    return count;
}

int RaidItem::typeFromText(const QString& text)
{
    for (const auto& entry : Types) {
        if (text == QLatin1String(entry.value))
            return entry.type;
    }
    return TypeUnknown;
}

QString RaidItem::typeText(int type)
{
    for (const auto& entry : Types) {
        if (entry.type == type)
            return QCoreApplication::translate("RAID", entry.text);
    }
    return QCoreApplication::translate("RAID", UnknownText);
}

int RaidItem::statusFromText(const QString& text)
{
    // The first word found wins, with case respected: a text holding both "Optimal" and "Degraded"
    // gives Optimal.
    for (const auto& entry : Statuses) {
        if (text.contains(QLatin1String(entry.word)))
            return entry.status;
    }
    return StatusUnknown;
}

QString RaidItem::statusText(int status, int progress)
{
    for (const auto& entry : Statuses) {
        if (entry.status != status)
            continue;
        const QString text = QCoreApplication::translate("RAID", entry.text);
        // Only this text has a place for the number: progress 45 gives "Reconstructing (45%)"
        // before translation.
        return status == Reconstructing ? text.arg(progress) : text;
    }
    return QCoreApplication::translate("RAID", UnknownText);
}

void RaidItem::decodeText(const QString& answer)
{
    IniFile sections;
    sections.loadFromString(answer, false);
    // Destroys the former subtree, so pointers obtained earlier from child or findChild no longer
    // hold.
    children.clear();
    QStringList arrays;
    for (const QString& section : sections.sectionNames()) {
        auto item = std::make_unique<RaidItem>(this);
        item->name = section;
        item->address = sections.getString(section, QStringLiteral("Address"), QString());
        item->type = typeFromText(sections.getString(section, QStringLiteral("Type"), QString()));
        QString statusText = sections.getString(section, QStringLiteral("Status"), QString());
        item->status = statusFromText(statusText);
        if (item->status == Reconstructing) {
            // Leaves just the number: "Reconstruct 45%" becomes " 45", then 45. A remainder that
            // is not a number gives 0.
            statusText.remove(QStringLiteral("Reconstruct"), Qt::CaseInsensitive).remove(QLatin1Char('%'));
            item->progress = statusText.trimmed().toInt();
        }
        children.push_back(std::move(item));
        // Arrays are only noted here, since their members may come in later sections that have no
        // item yet.
        if (section.contains(QLatin1String("RAID_ARRAY_")))
            arrays.append(section);
    }
    for (const QString& section : std::as_const(arrays)) {
        RaidItem* array = findChild(section);
        // An array that an earlier one took as its member is no longer a direct child. Skipping it
        // also keeps two arrays that name each other from ending up owning one another.
        if (!array)
            continue;
        const QStringList members
            = sections.getString(section, QStringLiteral("Children"), QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& member : members) {
            const auto found = std::find_if(children.begin(), children.end(),
                                            [&](const std::unique_ptr<RaidItem>& item) { return item->name == member; });
            // An array naming itself must stay where it is, or it would own itself and drop out of
            // the tree. Names without a section are skipped too.
            if (found == children.end() || found->get() == array)
                continue;
            std::unique_ptr<RaidItem> moved = std::move(*found);
            // The emptied entry has to go before the next search, which reads the name of every
            // entry. The array pointer survives the erase because it leads to the item, not to its
            // place in the vector.
            children.erase(found);
            moved->parent = array;
            array->children.push_back(std::move(moved));
        }
    }
}

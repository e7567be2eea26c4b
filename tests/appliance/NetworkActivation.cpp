/*
 * Keeps one undo copy per family in the "networkundo" area: a marker "kept <family>" and, for each
 * record, its header prefixed with "record <family>". keepActivated() fills it once and then does
 * nothing until activateFamily() drops it, so a cancel goes back to the last activation however
 * many changes followed.
 */
#include "tests/appliance/NetworkActivation.h"

#include <algorithm>

namespace appliance {

namespace {

// The records of the family: headers "<family> ..." and "<family>s" (the
// settings of the gateways), "router" with the routes.
bool ofFamily(const Record& record, const std::string& family)
{
    if (record.header.empty())
        return false;
    const std::string& word = record.header[0];
    return word == family || word == family + "s" || (family == "route" && word == "router");
}

bool undoHolds(Area& undo, const std::string& family)
{
    return std::any_of(undo.begin(), undo.end(), [&](const Record& r) { return r.header.size() == 2 && r.header[0] == "kept" && r.header[1] == family; });
}

void dropUndo(Area& undo, const std::string& family)
{
    undo.erase(std::remove_if(undo.begin(), undo.end(),
                   [&](const Record& r) { return r.header.size() >= 2 && r.header[1] == family; }),
        undo.end());
}

} // namespace

void keepActivated(Store& store, const std::string& family)
{
    Area& undo = store.area("networkundo");
    if (undoHolds(undo, family))
        return;
    // The marker shows that a copy exists even when the family had no records, so a cancel can
    // still remove those added since.
    undo.push_back(Record{{"kept", family}, {}});
    for (const Record& r : store.area("network"))
        if (ofFamily(r, family)) {
            Record copy = r;
            copy.header.insert(copy.header.begin(), {"record", family});
            undo.push_back(std::move(copy));
        }
}

void activateFamily(Store& store, const std::string& family, bool cancel)
{
    Area& undo = store.area("networkundo");
    // Without a marker a cancel must not erase the family, as there is nothing to put back.
    if (!cancel || !undoHolds(undo, family)) {
        dropUndo(undo, family);
        return;
    }
    Area& network = store.area("network");
    network.erase(std::remove_if(network.begin(), network.end(), [&](const Record& r) { return ofFamily(r, family); }),
        network.end());
    // Restored records go to the end of the area, in their former order among themselves.
    for (const Record& r : undo)
        if (r.header.size() > 2 && r.header[0] == "record" && r.header[1] == family)
            network.push_back(Record{{r.header.begin() + 2, r.header.end()}, r.fields});
    dropUndo(undo, family);
}

} // namespace appliance

/*
 * Keeps a list of appliances whose firmware branch must be asked for by serial number, splits it
 * into request-sized groups and writes the answers back. Groups hold the same item objects as the
 * full list, so ApplyAnswer on a group also fills in the branch there.
 */
#include "firewall/modules/src/webupdate/OBranchWebUpdate.h"

#include "commonlib/ZelString.h"

#include <sstream>

bool BranchKnownByWebOnly(const TVersion& firmware)
{
    // 8.0.3 itself is not below the limit, so 8.0.2 gives true and 8.0.3 false.
    return firmware.CompareToStr("8.0.3") < 0;
}

void TBranchWebUpdate::AddItem(const std::string& serial, const std::string& login, const std::string& password)
{
    auto item = std::make_shared<TBranchWebUpdateItem>();
    item->Serial = serial;
    item->SupportData = {login, password};
    items_.push_back(std::move(item));
}

int TBranchWebUpdate::IndexOfSerial(const std::string& serial) const
{
    // With duplicate serials the first one is found, so an answer sets the branch of that item
    // alone.
    for (int i = 0; i < Count(); ++i)
        if (SameText((*this)[i].Serial, serial))
            return i;
    return -1;
}

std::string TBranchWebUpdate::SerialsText() const
{
    std::string text;
    for (const auto& item : items_)
        text += item->Serial + "\r\n";
    return text;
}

std::vector<std::string> TBranchWebUpdate::Serials() const
{
    std::vector<std::string> serials;
    for (const auto& item : items_)
        serials.push_back(item->Serial);
    return serials;
}

void TBranchWebUpdate::ApplyAnswer(const std::string& answer)
{
    std::istringstream lines(UpperCaseStr(answer));
    for (std::string line; std::getline(lines, line);) {
        const size_t semicolon = line.find(';');
        const std::string serial = Trim(line.substr(0, semicolon));
        // A blank serial is ruled out first, so an empty line cannot match an item whose serial is
        // empty.
        const int index = serial.empty() ? -1 : IndexOfSerial(serial);
        if (index < 0)
            continue;
        int branch = 0;
        // The range check comes before the cast to eight bits: "300" becomes 0 and not 44.
        if (semicolon == std::string::npos || !TryStrToInt(Trim(line.substr(semicolon + 1)), branch) || branch < 0 ||
            branch > 255)
            branch = 0;
        (*this)[index].Branch = static_cast<uint8_t>(branch);
    }
}

TBranchWebUpdateList::TBranchWebUpdateList(const TBranchWebUpdate& all)
{
    for (size_t i = 0; i < all.items_.size(); ++i) {
        // A new group starts at items 0, 10, 20 and so on: 23 items give groups of 10, 10 and 3,
        // and an empty list gives none.
        if (i % kGroupSize == 0)
            groups_.emplace_back();
        groups_.back().items_.push_back(all.items_[i]);
    }
}

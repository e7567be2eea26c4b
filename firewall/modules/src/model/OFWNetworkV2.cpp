/*
 * Reads networks from the appliance's list answers, holds address and mask as text, and filters
 * and exports the result. Load passes DecodeNetworkList to the shared loader, and the decoder
 * builds the objects from either answer form. Later edits go through SetMarked, while Commit,
 * Delete and CheckUsage leave the command work to TFWNetworkV2Cmd.
 */
#include "firewall/modules/src/model/OFWNetworkV2.h"

#include "firewall/modules/src/model/OFWNetworkV2cmd.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

TFWNetworkV2::TFWNetworkV2(TFirewallSession* session, std::string_view name, bool global) : TFWObjectV2(session)
{
    Kind = fwoNETWORK;
    ImageIndex = 9;
    SetName(name);
    SetGlobal(global);
    // Comes last so that the setters above cannot leave another state behind.
    State = fwsNEW;
}

void TFWNetworkV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

void TFWNetworkV2::SetAddress(std::string_view value)
{
    SetMarked(address_, value);
}

void TFWNetworkV2::SetMask(std::string_view value)
{
    SetMarked(mask_, value);
}

bool TFWNetworkV2::Commit()
{
    return TFWNetworkV2Cmd::CommitObject(*this);
}

bool TFWNetworkV2::Delete(bool force)
{
    return TFWNetworkV2Cmd::DeleteObject(*this, force);
}

TFWObjectUsage TFWNetworkV2::CheckUsage()
{
    return TFWNetworkV2Cmd::CheckObject(*this);
}

std::unique_ptr<TZelCSVItem> TFWNetworkV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    // The column order is kind, name, address, mask, comment and scope, with "-1" for global and
    // "0" for local.
    for (const std::string& field : {std::string("Network"), GetName(), address_, mask_, GetComment(),
                                     std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    return row;
}

std::string TFWNetworkV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + address_ + "/" + mask_;
}

bool TFWNetworkV2::IsDummyNetwork() const
{
    return SameText(address_, "0.0.0.0") || SameText(address_, "255.255.255.255");
}

void TFWNetworksContainer::ApplyFilter()
{
    const TNetworkFilter& f = Filter;
    const TObjectPattern name(f.Name), comment(f.Comment), mask(f.Mask), address(f.Address);
    // The patterns are built once, outside the lambda, and a network has to match all four.
    FilterBy(f.Scope, [&](TFWNetworkV2& network) {
        return name.Matches(network.GetName()) && comment.Matches(network.GetComment())
               && mask.Matches(network.GetMask()) && address.Matches(network.GetAddress());
    });
}

void DecodeNetworkList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                       TFWObjectsContainer& items)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    DecodeObjectList<TFWNetworkV2>(
        answer, global, {" ,", 9}, items, [&](const TZelParser& parser, const std::string& line) {
            const size_t eq = line.find('=');
            const std::string name = current ? parser.ReadString("name", "") : line.substr(0, eq);
            auto network = std::make_unique<TFWNetworkV2>(session, name, false);
            if (current) {
                network->SetAddress(parser.ReadString("ip", ""));
                network->SetMask(parser.ReadString("mask", ""));
            } else {
                // In the older form the name is itself the key. A missing value becomes "0", which
                // has no slash, so the network gets the address "0" and its mask stays empty.
                const std::string value = parser.ReadString(name, "0");
                const size_t slash = value.find('/');
                if (slash == std::string::npos) {
                    network->SetAddress(value);
                } else {
                    const std::string rest = eq == std::string::npos ? std::string() : line.substr(eq + 1);
                    network->SetAddress(rest.substr(0, rest.find('/')));
                    network->SetMask(value.substr(slash + 1));
                }
            }
            network->SetColor(parser.ReadString("color", ""));
            return network;
        });
}

bool TFWNetworksV2::Load(bool waitShown)
{
    LoadObjectLists<TFWNetworkV2Cmd>(Session, *this, 269, waitShown, false, DecodeNetworkList);
    RefileByScope();
    return true;
}

#include "firewall/modules/src/model/OFWProtocolV2.h"

#include "firewall/modules/src/model/OFWProtocolV2Cmd.h"

#include "commonlib/TransConsts.h"

TFWProtocolV2::TFWProtocolV2(TFirewallSession* session, std::string_view name, bool global) : TFWObjectV2(session)
{
    Kind = fwoPROTOCOL;
    ImageIndex = 21;
    SetName(name);
    SetGlobal(global);
    State = fwsNEW;
}

void TFWProtocolV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

void TFWProtocolV2::SetProtocolNumber(std::string_view value)
{
    SetMarked(protocolNumber_, value);
}

bool TFWProtocolV2::Commit()
{
    return TFWProtocolV2Cmd::CommitObject(*this);
}

bool TFWProtocolV2::Delete(bool force)
{
    return TFWProtocolV2Cmd::DeleteObject(*this, force);
}

TFWObjectUsage TFWProtocolV2::CheckUsage()
{
    return TFWProtocolV2Cmd::CheckObject(*this);
}

std::unique_ptr<TZelCSVItem> TFWProtocolV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    for (const std::string& field :
         {std::string("Protocol"), GetName(), protocolNumber_, GetComment(), std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    return row;
}

std::string TFWProtocolV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + protocolNumber_;
}

void TFWProtocolsContainer::ApplyFilter()
{
    const TProtocolFilter& f = Filter;
    const TObjectPattern name(f.Name), number(f.Number), comment(f.Comment);
    FilterBy(f.Scope, [&](TFWProtocolV2& protocol) {
        return name.Matches(protocol.GetName()) && number.Matches(protocol.GetProtocolNumber())
               && comment.Matches(protocol.GetComment());
    });
}

void DecodeProtocolList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                        TFWObjectsContainer& items)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    DecodeObjectList<TFWProtocolV2>(
        answer, global, {" ,", 21}, items, [&](const TZelParser& parser, const std::string& line) {
            const std::string name = current ? parser.ReadString("name", "") : line.substr(0, line.find('='));
            auto protocol = std::make_unique<TFWProtocolV2>(session, name, false);
            protocol->SetProtocolNumber(parser.ReadString(current ? std::string_view("protonumber") : name, ""));
            protocol->SetColor(parser.ReadString("color", ""));
            return protocol;
        });
}

bool TFWProtocolsV2::Load(bool waitShown)
{
    LoadObjectLists<TFWProtocolV2Cmd>(Session, *this, 271, waitShown, false, DecodeProtocolList);
    RefileByScope();
    return true;
}

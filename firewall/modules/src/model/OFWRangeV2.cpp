#include "firewall/modules/src/model/OFWRangeV2.h"

#include "firewall/modules/src/model/OFWRangeV2cmd.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

TFWRangeV2::TFWRangeV2(TFirewallSession* session, std::string_view name, bool global) : TFWObjectV2(session)
{
    Kind = fwoRANGE;
    ImageIndex = 13;
    SetName(name);
    SetGlobal(global);
    State = fwsNEW;
}

void TFWRangeV2::SetBegin(std::string_view value)
{
    if (value == beginAddress_)
        return;
    beginAddress_ = Trim(value);
    SetState(fwsMODIFIED);
}

void TFWRangeV2::SetEnd(std::string_view value)
{
    if (value == endAddress_)
        return;
    endAddress_ = Trim(value);
    SetState(fwsMODIFIED);
}

void TFWRangeV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

bool TFWRangeV2::Commit()
{
    return TFWRangeV2Cmd::CommitObject(*this);
}

bool TFWRangeV2::Delete(bool force)
{
    return TFWRangeV2Cmd::DeleteObject(*this, force);
}

TFWObjectUsage TFWRangeV2::CheckUsage()
{
    return TFWRangeV2Cmd::CheckObject(*this);
}

std::unique_ptr<TZelCSVItem> TFWRangeV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    for (const std::string& field : {std::string("Range"), GetName(), beginAddress_, endAddress_, GetComment(),
                                     std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    return row;
}

std::string TFWRangeV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + beginAddress_ + " -> " + endAddress_;
}

bool TFWRangeV2::IsDummyRange() const
{
    return SameText(beginAddress_, "0.0.0.0") || SameText(endAddress_, "255.255.255.255");
}

void TFWRangesContainer::ApplyFilter()
{
    const TRangeFilter& f = Filter;
    const TObjectPattern name(f.Name), begin(f.Begin), end(f.End), comment(f.Comment);
    FilterBy(f.Scope, [&](TFWRangeV2& range) {
        return name.Matches(range.GetDisplayName()) && begin.Matches(range.GetBeginAddress())
               && end.Matches(range.GetEndAddress()) && comment.Matches(range.GetComment());
    });
}

void DecodeRangeList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                     TFWObjectsContainer& items)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    DecodeObjectList<TFWRangeV2>(
        answer, global, {" ,", 13}, items, [&](const TZelParser& parser, const std::string& line) {
            const std::string name = current ? parser.ReadString("name", "") : line.substr(0, line.find('='));
            auto range = std::make_unique<TFWRangeV2>(session, name, false);
            if (current) {
                range->SetBegin(parser.ReadString("begin", ""));
                range->SetEnd(parser.ReadString("end", ""));
            } else {
                const std::string value = parser.ReadString(name, "");
                const size_t colon = value.find(':');
                range->SetBegin(colon == std::string::npos ? std::string() : value.substr(0, colon));
                range->SetEnd(colon == std::string::npos ? value : value.substr(colon + 1));
            }
            range->SetColor(parser.ReadString("color", ""));
            return range;
        });
}

bool TFWRangesV2::Load(bool waitShown)
{
    LoadObjectLists<TFWRangeV2Cmd>(Session, *this, 1629, waitShown, false, DecodeRangeList);
    RefileByScope();
    return true;
}

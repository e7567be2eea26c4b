#include "firewall/modules/src/network/OVLan.h"

#include "commonlib/ZelString.h"

void TVLan::Reset()
{
    TInterface::Reset();
    ResetMember();
    Kind = ikVLan;
    MTU = 1496;
    Tag.clear();
    Physical = nullptr;
}

void TVLan::Assign(const TVLan& other)
{
    TInterface::Assign(other);
    AssignMember(other);
    Tag = other.Tag;
    Physical = other.Physical;
}

bool TVLan::IsAddressingComplete() const
{
    return Physical != nullptr && TBridgeMember::IsAddressingComplete();
}

void TVLan::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
{
    TInterfaceAnswer a(lines);
    ReadMemberAnswer(a, defaultColor);
    Tag = a.String("Tag");
}

std::string TVLan::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TVLan>(*this, reference);
    TInterfaceArgs args;
    if (Tag != r.Tag)
        args.Word("Tag", Tag);
    if (Physical && ReferencesDiffer(Physical, r.Physical))
        args.Word("Physical", Physical->Identifier);
    AddMemberChanges(args, r);
    AddFastRouteChange(args, r);
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

std::string TVLan::GetCreateArguments(TCommandVersion version) const
{
    TInterfaceArgs args;
    args.Quoted("Name", Name);
    if (Bridge) {
        args.Word("Bridge", Bridge->Identifier);
    } else if (IsDHCP()) {
        args.Word("Address", "DHCP");
        AddDHCPCreateArguments(args, version);
    } else {
        args.Quoted("Address", GetAddress());
        args.Quoted("Mask", GetMask());
    }
    args.Word("Tag", Tag);
    args.Number("MTU", MTU);
    args.Word("Physical", Physical ? Physical->Identifier : std::string());
    args.Flag("Private", Private);
    args.Colour("Color", Color);
    args.Flag("Protected", Protected);
    args.Number("Type", Type);
    args.Quoted("Comment", Comment);
    return args.Text();
}

bool TVLan::Differs(const TInterface& other) const
{
    if (TBridgeMember::Differs(other))
        return true;
    const auto& o = static_cast<const TVLan&>(other); // same kind: checked by the base
    return Tag != o.Tag || ReferencesDiffer(Physical, o.Physical);
}

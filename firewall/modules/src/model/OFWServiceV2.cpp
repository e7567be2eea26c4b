#include "firewall/modules/src/model/OFWServiceV2.h"

#include "firewall/modules/src/model/OFWServiceV2Cmd.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

const std::array<std::string_view, 2> ProtocolWords{"tcp", "udp"};

uint8_t ProtocolOfText(std::string_view text)
{
    return text.find("udp") != std::string_view::npos ? 1 : 0;
}

bool IsUdpWord(std::string_view word)
{
    return word == "udp";
}

TFWServiceV2::TFWServiceV2(TFirewallSession* session, std::string_view name, bool global) : TFWObjectV2(session)
{
    Kind = fwoSERVICE;
    ImageIndex = 17;
    SetName(name);
    SetGlobal(global);
    State = fwsNEW;
}

void TFWServiceV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

void TFWServiceV2::SetPort(std::string_view value)
{
    SetMarked(port_, value);
}

void TFWServiceV2::SetToPort(std::string_view value)
{
    SetMarked(toPort_, value == "0" ? std::string_view() : value);
}

void TFWServiceV2::SetProtocol(uint8_t value)
{
    SetMarked(protocol_, value);
}

void TFWServiceV2::SetProtocolWord(std::string_view word)
{
    if (SameText(word, "tcp"))
        SetProtocol(0);
    else if (SameText(word, "udp"))
        SetProtocol(1);
}

void TFWServiceV2::SetPlugin(std::string_view value)
{
    SetMarked(plugin_, value);
}

bool TFWServiceV2::IsPortRange() const
{
    return !Trim(port_).empty() && !Trim(toPort_).empty();
}

bool TFWServiceV2::Commit()
{
    return TFWServiceV2Cmd::CommitObject(*this);
}

bool TFWServiceV2::Delete(bool force)
{
    return TFWServiceV2Cmd::DeleteObject(*this, force);
}

TFWObjectUsage TFWServiceV2::CheckUsage()
{
    return TFWServiceV2Cmd::CheckObject(*this);
}

std::unique_ptr<TZelCSVItem> TFWServiceV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    for (const std::string& field :
         {std::string("Service"), GetName(), port_, toPort_, std::string(ProtocolWords[protocol_ == 1 ? 1 : 0]), plugin_,
          GetComment(), std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    return row;
}

std::string TFWServiceV2::GetHint()
{
    std::string hint = TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + port_;
    if (!toPort_.empty())
        hint += " -> " + toPort_;
    return hint;
}

void TFWServicesContainer::ApplyFilter()
{
    const TServiceFilter& f = Filter;
    const TObjectPattern name(f.Name), comment(f.Comment), port(f.Port), toPort(f.ToPort), protocol(f.Protocol), plugin(f.Plugin);
    FilterBy(f.Scope, [&](TFWServiceV2& service) {
        return name.Matches(service.GetName()) && comment.Matches(service.GetComment())
               && port.Matches(service.GetPort()) && toPort.Matches(service.GetToPort())
               && protocol.Matches(ProtocolWords[service.GetProtocol() == 1 ? 1 : 0])
               && plugin.Matches(service.GetPlugin());
    });
}

TFWServicesV2::TFWServicesV2(TFirewallSession* session, TFWObjectStorePtr store)
    : TFWServicesContainer(std::move(store)), Session(session), TCP(Store()), UDP(Store()), Global(Store()),
      Local(Store()), UDPGlobal(Store()), UDPLocal(Store()), TCPGlobal(Store()), TCPLocal(Store())
{
}

std::array<TFWServicesContainer*, 3> TFWServicesV2::SubContainersOf(const TFWServiceV2& service)
{
    const bool udp = service.GetProtocol() == 1;
    const bool global = service.GetGlobal();
    return {udp ? &UDP : &TCP, global ? &Global : &Local,
            udp ? (global ? &UDPGlobal : &UDPLocal) : (global ? &TCPGlobal : &TCPLocal)};
}

TFWServiceV2* TFWServicesV2::FindByPort(std::string_view port) const
{
    for (int i = 0; i < Count(); ++i)
        if (Object(i)->GetPort() == port)
            return Object(i);
    return nullptr;
}

TFWServiceV2* TFWServicesV2::AddService(std::string_view name, bool global)
{
    TFWServiceV2* service = Store()->Keep(std::make_unique<TFWServiceV2>(Session, name, global));
    Items.AddSorted(service);
    for (TFWServicesContainer* sub : SubContainersOf(*service))
        sub->Items.AddSorted(service);
    return service;
}

bool TFWServicesV2::CommitAll()
{
    for (int i = 0; i < Count(); ++i) {
        if (!Item(i)->Commit())
            return false;
    }
    return true;
}

bool TFWServicesV2::RemoveObject(TFWServiceV2& service)
{
    const std::string name = service.GetDisplayName();
    bool fromSubs = false;
    for (TFWServicesContainer* sub : SubContainersOf(service))
        fromSubs = sub->RemoveByDisplayName(name) || fromSubs;
    return RemoveByDisplayName(name) && fromSubs;
}

namespace {

// The port part of an older-form line: "<port>[:<toport>]/<protocol>...".
void decodeOlderService(const std::string& line, TFWServiceV2& service)
{
    const size_t eq = line.find('=');
    const std::string rest = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    const size_t slash = rest.find('/');
    const size_t colon = rest.find(':');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        service.SetPort(rest.substr(0, colon));
        const size_t end = rest.find('/', colon);
        service.SetToPort(rest.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1));
    } else {
        service.SetPort(rest.substr(0, slash));
    }
    if (slash == std::string::npos)
        return;
    const std::string afterSlash = rest.substr(slash + 1);
    service.SetProtocol(ProtocolOfText(afterSlash.substr(0, afterSlash.find_first_of(", "))));
}

} // namespace

void DecodeServiceList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                       TFWObjectsContainer& items)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    TObjectListForm form{" ", 17};
    form.ReadsLocalFirst = false;
    form.MessageLoopPerObject = !global;
    DecodeObjectList<TFWServiceV2>(
        answer, global, form, items, [&](const TZelParser& parser, const std::string& line) {
            const std::string name = current ? parser.ReadString("name", "") : line.substr(0, line.find('='));
            auto service = std::make_unique<TFWServiceV2>(session, name, false);
            if (current) {
                service->SetPort(parser.ReadString("port", ""));
                service->SetToPort(parser.ReadString("toport", ""));
                service->SetProtocol(ProtocolOfText(parser.ReadString("proto", "")));
            } else {
                decodeOlderService(line, *service);
            }
            service->SetPlugin(parser.ReadString("plugin", ""));
            service->SetColor(parser.ReadString("color", ""));
            return service;
        });
}

bool TFWServicesV2::Load(bool waitShown)
{
    LoadObjectLists<TFWServiceV2Cmd>(Session, *this, 270, waitShown, false, DecodeServiceList);
    Refile();
    return true;
}

void TFWServicesV2::Refile()
{
    for (TFWServicesContainer* sub : {&TCP, &UDP, &Global, &Local, &UDPGlobal, &UDPLocal, &TCPGlobal, &TCPLocal})
        sub->Items.Clear();
    for (int i = 0; i < Count(); ++i) {
        for (TFWServicesContainer* sub : SubContainersOf(*Object(i)))
            sub->Items.AddSorted(Object(i));
    }
}

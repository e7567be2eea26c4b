/*
 * Holds one project in memory (clients, reporting items, the topology tree, update lists and view
 * settings) and moves it to and from an archive whose main entry is an XML document, with one
 * enciphered diagram per topology beside it. Loading clears the project, fills it from the
 * document, then attaches the diagrams by topology number. Saving first merges what another
 * program has written into the same file since it was read, then writes a new archive and carries
 * the old view and desktop entries over. That merge rests on the keys, identifiers and prints
 * remembered at the last read or write. Lists and tree share one identifier registry.
 */
#include "console/project/OProject.h"

#include "commonlib/OAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "console/project/OConfig.h"
#include "console/project/OProjectSettings.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelCrypto.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"
#include "commonlib/ZelXML.h"

#include <QFile>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// ---- Settings, dates and helpers ----

std::string ProjectDateTimeToStr(double value)
{
    TDateTimeParts parts;
    // A value that can't be decoded becomes an empty text, which RequiredDateTime later reads back
    // as 0 instead of rejecting it.
    if (!TryDecodeDateTime(value, parts))
        return std::string();
    std::string text = Format("%.2d/%.2d/%.4d", {parts.day, parts.month, parts.year});
    // The time is written only when some part of it isn't zero: 5 March 2024 at midnight gives
    // "05/03/2024", at 14:07:09 it gives "05/03/2024 14:07:09". A text without a time therefore
    // means midnight.
    if (parts.hour != 0 || parts.minute != 0 || parts.second != 0)
        text += Format(" %.2d:%.2d:%.2d", {parts.hour, parts.minute, parts.second});
    return text;
}

// Reads day/month/year with an optional time, the form ProjectDateTimeToStr writes, and also
// looser ones such as "5/3/2024 14:07". The pattern checks digit counts only, so 45/13/2024 passes
// it and the ranges are left to TryEncodeDateTime.
bool TryStrToProjectDateTime(std::string_view text, double& value)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch match = form.match(AnsiToQString(text));
    if (!match.hasMatch())
        return false;
    TDateTimeParts parts;
    parts.day = match.captured(1).toInt();
    parts.month = match.captured(2).toInt();
    // The year is passed on as written: "24" is the year 24 here, not 2024.
    parts.year = match.captured(3).toInt();
    // Groups that took no part in the match are captured as empty text, and toInt makes 0 of them,
    // so a date alone is midnight and a missing second is zero.
    parts.hour = match.captured(4).toInt();
    parts.minute = match.captured(5).toInt();
    parts.second = match.captured(6).toInt();
    return TryEncodeDateTime(parts, value);
}

namespace {

// Kept with its dot because it is appended to names and handed to FindByExtension, while
// NativeSuffix has none because QFileInfo::suffix returns the suffix without it.
constexpr std::string_view DocumentExtension = ".rly";
constexpr const char* NativeSuffix = "ckp";   // of project files this console writes
constexpr std::string_view DiagramExtension = ".grp";
// Entries that WriteDocument doesn't produce; Save copies them from the former archive.
constexpr std::array<std::string_view, 2> SettingsExtensions{".vie", ".dsk"};

// The file's name without its folder and last extension, as an archive entry names it (UTF-8).
std::string Base(const TPath& fileName)
{
    // Only the last suffix goes: "site.north.ckp" gives "site.north".
    return QFileInfo(PathToQString(fileName)).completeBaseName().toStdString();
}

// Used for SuperviseValidate, MonitoringOn, BreakPoint and PATCH. The readers take these back with
// ReadBool, which has to go on accepting "-1" as true.
std::string Flag(bool value)
{
    return value ? "-1" : "0";
}

// A number of the document; a text that is not one is a damaged file.
int32_t RequiredInteger(const TZelXmlNode& node, const std::string& name)
{
    // There is no default here: a missing element hands an empty text to the conversion, so it is
    // treated just like an unreadable one.
    int32_t value = 0;
    if (!TryStrToInt(node.ReadString(name, std::string()), value))
        throw EConvertError(Format("'%s' is not a valid integer value", {node.ReadString(name, std::string())}));
    return value;
}

double RequiredFloat(const TZelXmlNode& node, const std::string& name, double defaultValue)
{
    const TZelXmlNode* child = node.FindChild(name);
    if (!child)
        return defaultValue;
    bool ok = false;
    const double value = AnsiToQString(Trim(child->Value)).toDouble(&ok);
    if (!ok)
        throw EConvertError(Format("'%s' is not a valid floating point value", {child->Value}));
    return value;
}

// Missing: the smallest date (1 January 100); present but unreadable: a damaged file.
double RequiredDateTime(const TZelXmlNode& node, const std::string& name)
{
    const TZelXmlNode* child = node.FindChild(name);
    double value = 0;
    if (!child) {
        TryEncodeDate(100, 1, 1, value);
        return value;
    }
    // An element that is present but empty keeps the 0 set above, so there are three outcomes:
    // missing gives the year 100, empty gives 0, and unreadable text throws.
    if (!child->Value.empty() && !TryStrToProjectDateTime(child->Value, value))
        throw EConvertError(Format("'%s' is not a valid date and time", {child->Value}));
    return value;
}

std::string FloatText(double value)
{
    return QStringToAnsi(QString::number(value, 'g', 15));
}

// The text of an element that holds one "line" child per line.
std::string ReadLinesOf(const TZelXmlNode& node, const std::string& name)
{
    const TZelXmlNode* lines = node.FindChild(name);
    return lines ? lines->ReadLines("line") : std::string();
}

std::vector<TZelXmlNode*> Children(const TZelXmlNode& node, const std::string& name)
{
    std::vector<TZelXmlNode*> list;
    node.GetChildren(name, list);
    return list;
}

void WriteViewBounds(TZelXmlNode& node, const TViewData& view)
{
    node.WriteInteger("Left", view.GetBound(0));
    node.WriteInteger("Top", view.GetBound(1));
    node.WriteInteger("Width", view.GetBound(2));
    node.WriteInteger("Height", view.GetBound(3));
    node.WriteString("WindowState", WindowStateToStr(view.WindowState));
}

// The reset comes first so that a document without the section leaves the view at its defaults and
// not at the bounds of the project open before. A section that lacks single values falls back to
// 300 by 200 at the origin.
void ReadViewBounds(const TZelXmlNode* node, TViewData& view)
{
    view.Reset();
    if (!node)
        return;
    view.SetBound(0, node->ReadInteger("Left", 0));
    view.SetBound(1, node->ReadInteger("Top", 0));
    view.SetBound(2, node->ReadInteger("Width", 300));
    view.SetBound(3, node->ReadInteger("Height", 200));
    view.WindowState = StrToWindowState(node->ReadString("WindowState", "wsNormal"));
}

// The entity a topology object stands for, made from the object's element.
std::unique_ptr<TEntity> MakeEntity(const TZelXmlNode& object, uint8_t kind)
{
    // The category picks the class: computers become stations, the topology kind becomes a
    // placeholder that points at another topology, and the rest are plain entities that carry
    // their kind.
    const TEntityCategory category = KindCategory(kind);
    std::unique_ptr<TEntity> entity;
    if (category == ecComputer)
        entity = std::make_unique<TCockpitStation>(object.ReadString("Name", std::string()));
    else if (kind == kKindTopology)
        entity = std::make_unique<TTopologyEntity>(object.ReadString("Name", std::string()));
    else
        entity = std::make_unique<TEntity>(kind, object.ReadString("Name", std::string()));
    entity->SetObjectType(kind);
    // A placeholder holds only a reference to its topology. It leaves here without address,
    // comment or login, matching WriteObject, which stores just TopologyID for it.
    if (auto* placeholder = dynamic_cast<TTopologyEntity*>(entity.get())) {
        placeholder->TopologyID = object.ReadInteger("TopologyID", -1);
        return entity;
    }
    entity->SetAddress(object.ReadString("Address", std::string()));
    entity->Description = ReadLinesOf(object, "Comment");
    // Within the network category kind 24 has no login; WriteObject likewise leaves out its
    // address, login and password.
    const bool withLogin = category == ecComputer || category == ecHardware || (category == ecNetwork && kind != 24);
    if (withLogin) {
        entity->SetLogin(object.ReadString("Login", std::string()));
        entity->SetPassword(object.ReadString("Password", std::string()));
    }
    return entity;
}

// Writes an entity as ReadTopology expects to find it. How much is stored depends on the kind, so
// a field added here needs its counterpart in MakeEntity.
void WriteObject(TZelXmlNode& objects, const TEntity& entity)
{
    TZelXmlNode& object = *objects.AddChild("Object");
    object.WriteString("Id", std::to_string(entity.ID));
    // A client is stored by its identifier alone, since its data stands in the "Clients" section.
    // ReadTopology resolves the number against the client list, which is why clients must be read
    // before topologies.
    if (dynamic_cast<const TClient*>(&entity))
        return;
    const uint8_t kind = entity.ObjectType();
    object.WriteString("ObjectType", std::string(EntityKindNames.at(kind % kEntityKindCount)));
    const TEntityCategory category = KindCategory(kind);
    if (!KindInSet(kind, CategoryKinds[category]))
        return;   // a kind of no category
    // This relies on the order of the category values: those up to ecHardware store a name and,
    // except for kind 24, an address and login.
    if (category <= ecHardware) {
        object.WriteString("Name", entity.Name());
        object.WriteLines("Comment", "line", entity.Description);
        if (kind != 24) {
            object.WriteString("Address", entity.Address());
            object.WriteString("Login", entity.Login());
            object.WriteString("Password", entity.Password());
        }
    } else if (const auto* placeholder = dynamic_cast<const TTopologyEntity*>(&entity)) {
        object.WriteInteger("TopologyID", placeholder->TopologyID);
    } else {
        object.WriteLines("Comment", "line", entity.Description);
    }
}

void WriteTopology(TZelXmlNode& node, const TTopology& topology)
{
    node.WriteString("Name", topology.Name);
    node.WriteLines("Description", "line", topology.Description);
    node.WriteInteger("Id", topology.ID);
    TZelXmlNode& objects = *node.FindChild("Objects", true);
    for (const TEntity* entity : topology.Entities().Items())
        WriteObject(objects, *entity);
    // Links are stored as pairs of identifiers, so the objects at both ends need distinct numbers
    // within this topology. Reading looks them up in this topology's own entities only.
    const TConnectionList links = topology.GetLinks();
    if (links.Count() > 0) {
        TZelXmlNode& connections = *node.FindChild("Connections", true);
        for (int i = 0; i < links.Count(); ++i) {
            TZelXmlNode& connection = *connections.AddChild("Connection");
            connection.WriteString("Name", "Connection" + std::to_string(i));
            connection.WriteInteger("ObjectSrc", links.GetItem(i)->ObjectSrc->ID);
            connection.WriteInteger("ObjectDst", links.GetItem(i)->ObjectDst->ID);
        }
    }
    if (topology.Topologies().Count() > 0) {
        TZelXmlNode& children = *node.FindChild("Topologies", true);
        for (int i = 0; i < topology.Topologies().Count(); ++i)
            WriteTopology(*children.AddChild("Topology"), *topology.Topologies().GetTopology(i));
    }
}

// Fills the topology from its element and recurses into its children. Objects must come before
// connections, because a link is found by the identifiers of entities already added. Numbers
// missing from the file are left at -1 here, and ReadDocument assigns them once the whole tree is
// known.
void ReadTopology(const TZelXmlNode& node, TTopology& topology, const TClientList& clients)
{
    topology.Clear();
    topology.ID = node.ReadInteger("Id", -1);
    topology.Name = node.ReadString("Name", "<unamed>");
    topology.Description = ReadLinesOf(node, "Description");
    if (const TZelXmlNode* objects = node.FindChild("Objects"))
        for (const TZelXmlNode* object : Children(*objects, "Object")) {
            // A client's Id may be negative (another program numbers its entries with a checksum).
            const int32_t id = object->ReadInteger("Id", -1);
            // The element is tested for as well as read, because -1 can be a genuine client
            // number: without the test an object lacking an Id would be taken for the client
            // numbered -1.
            if (TClient* client = object->FindChild("Id") ? clients.FindByID(id) : nullptr) {
                topology.Entities().Add(client);
                continue;
            }
            std::unique_ptr<TEntity> entity
                = MakeEntity(*object, KindFromStoredName(object->ReadString("ObjectType", std::string())));
            entity->ID = id;
            topology.Entities().Add(entity.release());   // the topology frees what is not a client
        }
    if (const TZelXmlNode* connections = node.FindChild("Connections"))
        for (const TZelXmlNode* connection : Children(*connections, "Connection")) {
            TEntity* source = topology.Entities().FindByID(connection->ReadInteger("ObjectSrc", -1));
            TEntity* destination = topology.Entities().FindByID(connection->ReadInteger("ObjectDst", -1));
            // A connection with an end that isn't in this topology is dropped without an error,
            // and the rest of the document still loads.
            if (source && destination)
                source->Link(destination);
        }
    if (const TZelXmlNode* children = node.FindChild("Topologies"))
        for (const TZelXmlNode* child : Children(*children, "Topology")) {
            // The child is attached to its parent before it is filled, so the pointer stays valid
            // while the recursion adds further levels below it.
            TTopology* sub = topology.AddTopology(std::make_unique<TTopology>(&topology, std::string()));
            ReadTopology(*child, *sub, clients);
        }
}

// Visits a topology before its children. The visitor is passed by value and copied at each level,
// so one that gathers a result must capture it by reference, as the callers here do.
template <class Visit>
void ForEachTopology(TTopology& topology, Visit visit)
{
    visit(topology);
    for (int i = 0; i < topology.Topologies().Count(); ++i)
        ForEachTopology(*topology.Topologies().GetTopology(i), visit);
}

// GetTopology hands out a modifiable child even from a constant parent; the cast keeps the
// recursion in this overload, so the visitor sees constant topologies at every depth.
template <class Visit>
void ForEachTopology(const TTopology& topology, Visit visit)
{
    visit(topology);
    for (int i = 0; i < topology.Topologies().Count(); ++i)
        ForEachTopology(static_cast<const TTopology&>(*topology.Topologies().GetTopology(i)), visit);
}

// The smallest value ≥ 0 not used; -1 when none below 2^31 is free.
int32_t SmallestFree(std::vector<int32_t>& used)
{
    // After sorting, one pass is enough. For 3, 1, -5, 0, 1 the order is -5, 0, 1, 1, 3: the
    // negative is skipped, 0 and 1 raise the candidate to 2, the second 1 is now below it and
    // skipped, 3 lies above and ends the search, so the answer is 2. The caller's vector is left
    // sorted.
    std::sort(used.begin(), used.end());
    int64_t candidate = 0;
    for (int32_t id : used) {
        if (id < candidate)
            continue;
        if (id > candidate)
            break;
        ++candidate;
    }
    // The candidate is 64 bits wide so that it can step past the greatest 32-bit number without
    // overflowing and then be recognised as out of range.
    return candidate > INT32_MAX ? -1 : static_cast<int32_t>(candidate);
}

void WriteComment(TZelXmlNode& node, const std::string& text)
{
    node.WriteLines("Comment", "line", text);
}

// The tag of a reporting item's element in the book's "LogdeskClients" section, by its kind.
std::string ReportingTag(uint8_t kind)
{
    static constexpr std::array<std::string_view, 3> tags{"Collector", "Database", "Autoreport"};
    // The three kinds must be consecutive from kKindCollector in the order of the table. Another
    // kind gives an index outside it, and at() throws.
    return std::string(tags.at(kind - kKindCollector));
}

// Which fields are written depends on the kind: an autoreport has neither login nor port.
// ReadReporting fills what is left out with its defaults.
void WriteReporting(TZelXmlNode& parent, const TReportingItem& item)
{
    const uint8_t kind = item.ObjectType();
    TZelXmlNode& node = *parent.AddChild(ReportingTag(kind));
    node.WriteInteger("Id", item.ID);
    node.WriteString("Name", item.Name());
    node.WriteBool("Enabled", item.Enabled);
    node.WriteString("Address", item.Address());
    if (kind != kKindAutoreport) {
        node.WriteString("Login", item.Login());
        node.WriteString("Password", item.Password());
    }
    if (kind == kKindCollector || kind == kKindDatabase)
        node.WriteInteger("Port", item.Port);
    node.WriteInteger("ObjectType", kind);
    WriteComment(node, item.Description);
}

// The element written here is also what EntityBookPrint computes its print from, so a change in
// the fields can affect whether a client counts as changed here. ReadClient must take the same
// names back.
void WriteClient(TZelXmlNode& parent, const TClient& client)
{
    TZelXmlNode& node = *parent.AddChild("Client");
    node.WriteInteger("Id", client.ID);
    node.WriteString("Name", client.Name());
    node.WriteBool("Enabled", client.Enabled);
    WriteComment(node, client.Description);
    node.WriteString("Address", client.Address());
    node.WriteString("Login", client.Login());
    node.WriteString("Password", client.Password());
    node.WriteString("company", client.Company);
    node.WriteString("location", client.Location);
    node.WriteString("zipcode", client.Zipcode);
    node.WriteString("country", client.Country);
    node.WriteString("city", client.City);
    node.WriteString("Lastname", client.Lastname);
    node.WriteString("Firstname", client.FirstName);
    node.WriteString("Email", client.Email);
    node.WriteInteger("ObjectType", client.ObjectType());
    node.WriteString("SuperviseFirstInvaldatedConfigDate", FloatText(client.SuperviseFirewallCheckDate));
    node.WriteString("SupervisePassword", client.SuperviseGenerationPassword);
    node.WriteString("SuperviseValidate", Flag(client.SuperviseFirewallValidBackup));
    // No date is stored as 0 and written as an empty text, which ReadClient turns back into 0.
    node.WriteString("LastGetInfosDate",
                     client.LastGetInfosDate == 0 ? std::string() : ProjectDateTimeToStr(client.LastGetInfosDate));
    for (int flag = 0; flag < kTaskFlagCount; ++flag)
        node.WriteBool(std::string(TaskFlagNames[static_cast<size_t>(flag)]), client.GetTaskFlag(flag));
    if (client.Attributs().Count() > 0) {
        TZelXmlNode& list = *node.FindChild("Attributs", true);
        for (int i = 0; i < client.Attributs().Count(); ++i) {
            const TAttribut* attribut = client.Attributs().GetItem(i);
            if (SameText(attribut->Name, "HA Status"))
                continue;   // live state, read again from the appliance
            TZelXmlNode& item = *list.AddChild("Attribut");
            item.WriteString("Name", attribut->Name);
            item.WriteString("Value", attribut->Value);
        }
    }
    // One filled field is enough for all of them to be written, empty ones included, because
    // ReadClient assigns them by position. With only the third one filled, two empty elements must
    // stand before it.
    if (std::any_of(client.Custom.begin(), client.Custom.end(), [](const std::string& c) { return !c.empty(); })) {
        TZelXmlNode& fields = *node.FindChild("CustomFields", true);
        for (const std::string& custom : client.Custom)
            fields.AddChild("Field")->Value = custom;
    }
    // Numbered from 0 without gaps, as the reader stops at the first number it doesn't find.
    if (!client.ModifiedFiles.Empty()) {
        TZelXmlNode& files = *node.FindChild("ClientModifiedFiles", true);
        // The appliance's names of its files, 8-bit text as it reports them.
        for (int i = 0; i < client.ModifiedFiles.Count(); ++i)
            files.WriteString("file" + std::to_string(i), client.ModifiedFiles[i]);
    }
    node.WriteString("MonitoringOn", Flag(client.MonitoringOn));
}

std::unique_ptr<TReportingItem> ReadReporting(const TZelXmlNode& node, uint8_t kind)
{
    // The kind stored in the element wins over the one implied by its tag; the tag's kind only
    // serves when ObjectType is missing. The default port below still goes by the tag.
    auto item = std::make_unique<TReportingItem>(static_cast<uint8_t>(node.ReadInteger("ObjectType", kind)),
                                                 node.ReadString("Name", ""));
    item->ID = node.ReadInteger("Id", -1);
    item->Enabled = node.ReadBool("Enabled", true);
    item->SetAddress(node.ReadString("Address", std::string()));
    item->SetLogin(node.ReadString("Login", std::string()));
    item->SetPassword(node.ReadString("Password", std::string()));
    // A database entry without a port takes the server's default one.
    item->Port = node.ReadInteger("Port", kind == kKindDatabase ? 0 : 1380);
    item->Description = ReadLinesOf(node, "Comment");
    return item;
}

// The reporting kind of a "LogdeskClients" element's tag, 0 for another tag.
uint8_t ReportingKindOfTag(const std::string& tag)
{
    return tag == "Collector" ? kKindCollector : tag == "Database" ? kKindDatabase : tag == "Autoreport" ? kKindAutoreport : 0;
}

// Builds a client from its element without adding it to the project, so it serves both loading and
// the comparison with another program's entry. Missing values get defaults, with two exceptions to
// note: a check date that isn't a number throws, whereas an unreadable LastGetInfosDate quietly
// becomes 0.
std::unique_ptr<TClient> ReadClient(const TZelXmlNode& node)
{
    auto client = std::make_unique<TClient>(node.ReadString("Name", std::string()));
    client->ID = node.ReadInteger("Id", -1);
    client->Enabled = node.ReadBool("Enabled", true);
    client->Description = ReadLinesOf(node, "Comment");
    client->SetAddress(node.ReadString("Address", std::string()));
    client->SetLogin(node.ReadString("Login", std::string()));
    client->SetPassword(node.ReadString("Password", std::string()));
    client->Company = node.ReadString("company", std::string());
    client->Location = node.ReadString("location", std::string());
    client->Zipcode = node.ReadString("zipcode", std::string());
    client->Country = node.ReadString("country", std::string());
    client->City = node.ReadString("city", std::string());
    client->Lastname = node.ReadString("Lastname", std::string());
    client->FirstName = node.ReadString("Firstname", std::string());
    client->Email = node.ReadString("Email", std::string());
    const int32_t kind = node.ReadInteger("ObjectType", 1);
    // A kind outside the ecTavrik category would make this client something else in the
    // topologies, so it is replaced by 1.
    client->SetObjectType(KindCategory(kind) == ecTavrik ? static_cast<uint8_t>(kind) : 1);
    client->SuperviseFirewallCheckDate = RequiredFloat(node, "SuperviseFirstInvaldatedConfigDate", -1);
    client->SuperviseGenerationPassword = node.ReadString("SupervisePassword", std::string());
    client->SuperviseFirewallValidBackup = node.ReadBool("SuperviseValidate", false);
    double date = 0;
    client->LastGetInfosDate = TryStrToProjectDateTime(node.ReadString("LastGetInfosDate", ""), date) ? date : 0;
    for (int flag = 0; flag < kTaskFlagCount; ++flag)
        client->SetTaskFlag(flag, node.ReadBool(std::string(TaskFlagNames[static_cast<size_t>(flag)]), false));
    if (const TZelXmlNode* list = node.FindChild("Attributs"))
        for (const TZelXmlNode* item : Children(*list, "Attribut"))
            client->Attributs().SetValue(item->ReadString("Name", std::string()),
                                         item->ReadString("Value", std::string()));
    if (const TZelXmlNode* fields = node.FindChild("CustomFields")) {
        const std::vector<TZelXmlNode*> values = Children(*fields, "Field");
        // Bounded on both sides: surplus elements are ignored, and with fewer elements the
        // remaining fields keep their initial value.
        for (size_t i = 0; i < values.size() && i < client->Custom.size(); ++i)
            client->Custom[i] = values[i]->Value;
    }
    if (const TZelXmlNode* files = node.FindChild("ClientModifiedFiles")) {
        const std::string prefix = files->FindChild("0") ? std::string() : "file";   // older files: "0", "1", ...
        // Reads until the first missing number: with file0, file1 and file3, only the first two
        // are taken.
        for (int i = 0; files->FindChild(prefix + std::to_string(i)); ++i)
            client->ModifiedFiles.Add(files->ReadString(prefix + std::to_string(i), std::string()));
    }
    client->MonitoringOn = node.ReadBool("MonitoringOn", true);
    return client;
}

// The tag of the entity's element in the book's sections.
std::string BookTag(const TEntity& entity)
{
    // The tag is part of the key under which prints are stored, so it has to equal the tag the
    // element is written with.
    const auto* reporting = dynamic_cast<const TReportingItem*>(&entity);
    return reporting ? ReportingTag(reporting->ObjectType()) : "Client";
}

// BookElementPrint of the element the entity is written as.
int32_t EntityBookPrint(const TEntity& entity)
{
    // Writes the entity under a throwaway parent and prints the resulting element, so the value is
    // comparable with prints taken from a document. The parent has exactly one child, since each
    // writer adds one.
    TZelXmlNode parent("Entity");
    if (const auto* reporting = dynamic_cast<const TReportingItem*>(&entity))
        WriteReporting(parent, *reporting);
    else
        WriteClient(parent, static_cast<const TClient&>(entity));
    return BookElementPrint(*parent.Children.front());
}

// The entity takes what the programs sharing the book keep of the element's entry.
void TakeBookValues(TEntity& entity, const TZelXmlNode& element)
{
    const uint8_t reporting = ReportingKindOfTag(element.Name);
    // The element goes through the same readers as a full load, so missing fields get the same
    // defaults. The entity read here is temporary and freed on return; only the values below are
    // copied.
    const std::unique_ptr<TEntity> read = reporting ? std::unique_ptr<TEntity>(ReadReporting(element, reporting))
                                                    : std::unique_ptr<TEntity>(ReadClient(element));
    // Only these shared values are replaced. The rest, such as a client's task flags, custom
    // fields, company data and attributes other than the serial, stays as this project has it, and
    // so does the identifier.
    entity.SetName(read->Name());
    entity.SetAddress(read->Address());
    entity.SetLogin(read->Login());
    entity.SetPassword(read->Password());
    entity.Description = read->Description;
    if (auto* item = dynamic_cast<TReportingItem*>(&entity))
        item->Port = static_cast<const TReportingItem&>(*read).Port;
    else
        entity.SetSerial(read->GetSerial());
}

} // namespace

// ---- The project ----

TProject::TProject(TChangeEvent onChange, TLoadStepEvent onLoadStep, TFirewallModelList* models)
    : OnChange(std::move(onChange))
    , OnLoadStep(std::move(onLoadStep))
    , clients_(models)
    , root_(std::make_unique<TTopology>(nullptr, "Root"))
{
    // Clients, reporting items and the tree draw on one registry, so a number taken in one of them
    // isn't handed out again for another. A new root needs the same call, as in Clear.
    clients_.SetIDs(&entityIDs_);
    reportings_.SetIDs(&entityIDs_);
    root_->SetIDs(&entityIDs_);
    // The root holds 0, which makes 1 the first number for other topologies; ReadStreams relies on
    // this when it accepts only numbers above 0.
    root_->ID = 0;
    UpdateFolder = TGlobalConfig().UpdateFolder;
    WebSettings.Load();
}

TProject::~TProject()
{
    // The callbacks go first, so nothing outside is called with a project that is half destroyed.
    OnChange = nullptr;
    OnLoadStep = nullptr;
    root_.reset();   // frees the entities that are not clients
    ClearEntities();
}

// Resets plain values only; entities and the tree are left to Clear. The remembered keys,
// identifiers and prints go together with the file name and password, because they describe that
// file and mean nothing for another.
void TProject::ResetFields()
{
    FlatViewData.Reset();
    TopologicalViewData.Reset();
    ManagerViewData.Reset();
    status_ = psNotLoaded;
    fileName_ = TPath();
    password_.clear();
    bookKeys_.clear();
    documentIds_.clear();
    bookPrints_.clear();
    Name.clear();
    ProgramVersion.clear();
    FileFormatVersion = "2";
    GetInfosFrequency = 2;
    AutomaticGetInfos = false;
    AlarmIndicator = 0;
    ShowAlarmsInTopology = true;
    HideHint = false;
    ResourceLists.Clear();
    UpdateFolder = TGlobalConfig().UpdateFolder;
    WebSettings.Load();
}

// Empties the project inside its own update bracket. Called within an outer one, as Load does, it
// raises no change event by itself; called alone, it raises one at the end.
void TProject::Clear()
{
    BeginUpdate();
    ResetFields();
    // The deployment keeps its choices but never the clients that are freed now.
    Dispatching.SourceClient = nullptr;
    Dispatching.Destinations.clear();
    // The tree is replaced before the clients are freed, so no old topology is left pointing at
    // them. The new root needs the registry and number 0 again.
    root_ = std::make_unique<TTopology>(nullptr, "Root");
    root_->SetIDs(&entityIDs_);
    root_->ID = 0;
    ClearEntities();
    EndUpdate(false);
}

// Each entity is taken out of topologies and deployment before it is deleted, as both hold plain
// pointers to it. The lists are cleared only after the loop, which walks their items.
void TProject::ClearEntities()
{
    for (TClient* client : clients_.Items()) {
        RemoveEntityFromTopologies(client);
        Dispatching.RemoveClient(client);
        delete client;
    }
    clients_.Clear();
    for (TEntity* item : reportings_.Items()) {
        RemoveEntityFromTopologies(item);
        delete item;
    }
    reportings_.Clear();
}

// Ignored during an update as well as when nothing changes; the flag given to the outermost
// EndUpdate then decides.
void TProject::SetModified(bool value)
{
    if (value == modified_ || updateCount_ > 0)
        return;
    modified_ = value;
    if (OnChange)
        OnChange(*this, value);
}

// Leaves one level of update. With two levels open on a modified project, the inner
// EndUpdate(false) brings the count to 1 and SetModified ignores it; the outer one brings it to 0,
// clears the flag and raises OnChange. If the flag already has the wanted value, the outermost
// level still raises OnChange, so listeners learn of the new contents.
void TProject::EndUpdate(bool modified)
{
    updateCount_ = std::max(0, updateCount_ - 1);
    if (modified == modified_) {
        if (updateCount_ == 0 && OnChange)
            OnChange(*this, modified);
    } else {
        SetModified(modified);
    }
}

// Takes ownership and gives the client the smallest free number. The returned pointer stays the
// project's and is valid until the client is removed or the project cleared.
TClient* TProject::AddClient(std::unique_ptr<TClient> client)
{
    const int32_t id = NextFreeEntityID();
    return AddClientWithID(std::move(client), id);
}

// The number must be free, as it isn't checked here. It is set before the client joins the list,
// whose identifiers are recorded in the shared registry.
TClient* TProject::AddClientWithID(std::unique_ptr<TClient> client, int32_t id)
{
    client->ID = id;
    TClient* added = client.release();   // the project frees its clients
    clients_.Add(added);
    return added;
}

// Hands the client back to the caller after taking it out of all topologies and the deployment.
// One that isn't in the list gives null and isn't touched, so ownership is never claimed for a
// foreign pointer.
std::unique_ptr<TClient> TProject::RemoveClient(TClient* client)
{
    if (clients_.IndexOf(client) < 0)
        return nullptr;
    RemoveEntityFromTopologies(client);
    Dispatching.RemoveClient(client);
    clients_.Remove(client);
    return std::unique_ptr<TClient>(client);
}

// The pointers returned by the removals are dropped, which frees the entities. The list must
// therefore name each entity once, and the caller must not use them afterwards. Entities that are
// neither clients nor reporting items are passed over.
void TProject::RemoveEntities(const std::vector<TEntity*>& entities)
{
    for (TEntity* entity : entities) {
        if (auto* client = dynamic_cast<TClient*>(entity))
            RemoveClient(client);
        else if (auto* item = dynamic_cast<TReportingItem*>(entity))
            RemoveReportingItem(item);
    }
}

TReportingItem* TProject::AddReportingItem(std::unique_ptr<TReportingItem> item)
{
    item->ID = NextFreeEntityID();
    TReportingItem* added = item.release();   // the project frees its reporting items
    reportings_.Add(added);
    return added;
}

std::unique_ptr<TReportingItem> TProject::RemoveReportingItem(TReportingItem* item)
{
    if (reportings_.IndexOf(item) < 0)
        return nullptr;
    RemoveEntityFromTopologies(item);
    reportings_.Remove(item);
    return std::unique_ptr<TReportingItem>(item);
}

// The check on root_ is for the destructor, which drops the tree before it clears the entities.
void TProject::RemoveEntityFromTopologies(const TEntity* entity)
{
    if (root_)
        ForEachTopology(*root_, [entity](TTopology& topology) { topology.Entities().Remove(entity); });
}

// Names are unique among siblings, without regard to case; a taken name gives null and changes
// nothing. The same name may occur under another parent.
TTopology* TProject::AddTopology(TTopology& parent, const std::string& name)
{
    for (int i = 0; i < parent.Topologies().Count(); ++i)
        if (SameText(parent.Topologies().GetTopology(i)->Name, name))
            return nullptr;
    // Taken before the new topology is in the tree, so whatever number it starts with doesn't
    // count as used.
    const int32_t id = NextFreeTopologyID();
    TTopology* topology = parent.AddTopology(std::make_unique<TTopology>(&parent, name));
    topology->ID = id;
    return topology;
}

void TProject::RemoveTopology(TTopology* topology)
{
    // The root has no owning list to be removed from, so it can't be deleted this way.
    if (topology && topology->OwningList())
        topology->OwningList()->Remove(topology);
}

int32_t TProject::NextFreeEntityID() const
{
    return entityIDs_.SmallestFree();
}

// Numbers of topologies are separate from those of entities, so the same value may occur in both.
// As the root counts with its 0, a tree with 0, 1 and 3 gives 2.
int32_t TProject::NextFreeTopologyID() const
{
    std::vector<int32_t> used;
    ForEachTopology(*root_, [&used](const TTopology& topology) { used.push_back(topology.ID); });
    return SmallestFree(used);
}

int32_t TProject::MaxEntityID() const
{
    return entityIDs_.Greatest();
}

// Reporting items and clients come first, whatever topology is given. After that a given topology
// is searched alone and the root isn't consulted; without one the search covers the whole tree.
TEntity* TProject::FindEntity(int32_t id, const TTopology* topology) const
{
    if (TEntity* item = reportings_.FindByID(id))
        return item;
    if (TClient* client = clients_.FindByID(id))
        return client;
    return topology ? topology->FindEntity(id, false) : root_->FindEntity(id, true);
}

// If a number occurs twice, the first one wins in the order of the walk, parents before children.
// The walk itself can't be cut short, so the later visits just do nothing.
TTopology* TProject::FindTopology(int32_t id) const
{
    TTopology* found = nullptr;
    ForEachTopology(*root_, [&found, id](TTopology& topology) {
        if (!found && topology.ID == id)
            found = &topology;
    });
    return found;
}

// Compares an appliance with the known clients. 1 means its serial is known at this address, 2
// that it is known only at other addresses, 3 that the serial is new but a client with a serial of
// its own already sits at the address, and 0 that nothing conflicts. A client at the address
// without a serial yet still gives 0.
int TProject::CheckClientIdentity(const std::string& serial, const std::string& address) const
{
    std::vector<TClient*> sameSerial;
    if (clients_.ListBySerial(serial, sameSerial)) {
        for (const TClient* client : sameSerial)
            if (SameText(client->Address(), address))
                return 1;
        return 2;
    }
    std::vector<TClient*> atAddress;
    clients_.ListByAddress(address, atAddress);
    for (const TClient* client : atAddress)
        if (!client->GetSerial().empty())
            return 3;
    return 0;
}

TClientList TProject::ClientsOutsideTopology(const TTopology& topology) const
{
    TClientList outside;
    for (TClient* client : clients_.Items())
        if (topology.Entities().IndexOf(client) < 0)
            outside.Add(client);
    return outside;
}

// Starts the list again with one item per deployment destination; items of an earlier run are
// lost. Only the identifier is kept, so RenumberEntity has to correct the lists when a client's
// number changes.
void TProject::ResetUpdateList(TUpdateKind kind)
{
    TUpdateList& list = UpdateLists.GetList(kind);
    list.Clear();
    for (const TClient* client : Dispatching.Destinations)
        AddUpdateItem(list)->ClientId = client->ID;
}

void TProject::SetWebSiteOfflineMode(bool value)
{
    TTavrikConfiguration().SetWebSiteOfflineMode(value);
    // The mode is stored in the shared configuration, so the project's copy is read again to
    // follow it.
    WebSettings.Load();
}

std::string TProject::StatusText() const
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    switch (status_) {
    case psBadPassword:
        return messages.GetMessage(1244);
    case psNotLoaded:
        return messages.GetMessageFmt(1628, {PathToAnsi(fileName_)});
    case psTooRecent:
        return messages.GetMessage(1233);
    case psCorrupted:
        return messages.GetMessage(1369);
    default:
        return std::string();
    }
}

// ---- The document ----

void TProject::WriteDocument(TZelXmlNode& root) const
{
    TZelXmlNode& general = *root.FindChild("General", true);
    general.WriteString("Name", Name);
    const std::string version = GetFileVersionStr(GetProgramFileName(), 7, '.');
    if (!version.empty())
        general.WriteString("ProgramVersion", version);
    // The version is written as a constant, not taken from FileFormatVersion, because the document
    // is always in the current form whatever was read.
    general.WriteString("FileFormatVersion", "2");
    general.WriteInteger("GetInfosFrequency", GetInfosFrequency);
    general.WriteBool("AutomaticGetInfos", AutomaticGetInfos);
    general.WriteInteger("AlarmIndicator", AlarmIndicator);
    general.WriteBool("ShowAlarmsInTopology", ShowAlarmsInTopology);
    general.WriteBool("HideHint", HideHint);
    general.WritePath("ScriptFileName", ScriptFileName.Bytes());
    general.WriteBool("SuperviceConfigState", SuperviceConfigState);
    general.WriteInteger("SuperviceConfigPasswordType", SuperviceConfigPasswordType);
    general.WriteString("SuperviceConfigPassword", SuperviceConfigPassword);
    general.WritePath("SuperviceConfigComparisonExe", SuperviceConfigComparisonExe.Bytes());
    general.WriteString("SuperviceConfigComparisonExeParams", SuperviceConfigComparisonExeParams);

    TZelXmlNode& flat = *root.FindChild("FlatViewDatas", true);
    WriteViewBounds(flat, FlatViewData);
    // Each column has an element of its own name next to the bounds, so a column must not be
    // called Left, Top, Width, Height or WindowState.
    for (const TColumnData& column : FlatViewData.Columns()) {
        TZelXmlNode& node = *flat.FindChild(column.Name, true);
        node.WriteBool("ColVisible", column.ColVisible);
        node.WriteInteger("ColIndex", column.ColIndex);
        node.WriteInteger("ColWidth", column.ColWidth);
        node.WriteInteger("ColGroupIndex", column.ColGroupIndex);
    }
    WriteViewBounds(*root.FindChild("TopologicalViewDatas", true), TopologicalViewData);

    TZelXmlNode& logdesk = *root.FindChild("LogdeskClients", true);
    // Grouped by kind, so the order between items of different kinds isn't kept by a save.
    for (uint8_t kind : {kKindCollector, kKindDatabase, kKindAutoreport}) {
        std::vector<TReportingItem*> items;
        reportings_.ListByKind(kind, items);
        for (const TReportingItem* item : items)
            WriteReporting(logdesk, *item);
    }

    TZelXmlNode& clients = *root.FindChild("Clients", true);
    // Ghosted clients are left out, so they are gone after the next load.
    for (const TClient* client : clients_.Items())
        if (!client->Ghosted)
            WriteClient(clients, *client);

    TZelXmlNode& dispatch = *root.FindChild("Dispatch", true);
    TZelXmlNode& objects = *dispatch.FindChild("Objects", true);
    for (size_t i = 0; i < OldObjectKindNames.size(); ++i)
        objects.WriteBool(std::string(OldObjectKindNames[i]), Dispatching.OldObjectKinds[i]);
    for (size_t i = 0; i < ObjectKindNames.size(); ++i)   // a shared name holds the current firmware's value
        objects.WriteBool(std::string(ObjectKindNames[i]), Dispatching.ObjectKinds[i]);
    // Written only while the stored number still leads to the very same client, not just to some
    // client with that number.
    if (Dispatching.SourceClient && clients_.FindByID(Dispatching.SourceClientId) == Dispatching.SourceClient)
        dispatch.WriteInteger("SourceClient", Dispatching.SourceClientId);
    // Membership is checked by pointer against the client list first, and the number is read only
    // from those found there.
    std::vector<const TClient*> destinations;
    for (const TClient* client : Dispatching.Destinations)
        if (clients_.IndexOf(client) >= 0)
            destinations.push_back(client);
    if (!destinations.empty()) {
        TZelXmlNode& list = *dispatch.FindChild("DestinationClients", true);
        for (const TClient* client : destinations)
            list.AddChild("DestinationClient")->Value = std::to_string(client->ID);
    }

    WriteTopology(*root.FindChild("Topology", true), *root_);
    TZelXmlNode& downloaded = *root.FindChild("Downloaded", true);
    const TResourceList& files = ResourceLists.Downloaded();
    for (int i = 0; i < files.Count(); ++i) {
        // A file that has gone from the update folder is dropped from the list; ReadDocument makes
        // the same check again when loading.
        if (!QFileInfo::exists(PathToQString(files[i].LocalPath(UpdateFolder.Bytes()))))
            continue;
        TZelXmlNode& entry = *downloaded.AddChild("Binarie");
        entry.WritePath("Filename", files[i].GetFileName());
        entry.WriteString("Hash", files[i].Hash);
    }

    for (int kind = 0; kind < kUpdateKindCount; ++kind) {
        const TUpdateList& list = UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        // The path's last part names the item and those before it the sections around it. For
        // "A/B/Item" the loop steps into A, then B, and leaves start at 4, so the item name is
        // "Item". A path without a slash puts the items directly under the root.
        const std::string path(UpdateKindPaths[static_cast<size_t>(kind)]);
        TZelXmlNode* parent = &root;
        size_t start = 0;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start = slash + 1))
            parent = parent->FindChild(path.substr(start, slash - start), true);
        const std::string itemName = path.substr(start);
        for (int i = 0; i < list.Count(); ++i) {
            const TUpdateItem& item = *list.GetItem(i);
            TZelXmlNode& node = *parent->AddChild(itemName);
            node.WriteInteger("Id", item.ClientId);
            node.WriteString("LastUpdate", ProjectDateTimeToStr(item.LastUpdate));
            node.WriteString("LastSchedule", ProjectDateTimeToStr(item.LastSchedule));
            node.WriteString("BreakPoint", Flag(item.BreakPoint));
            if (const auto* version = dynamic_cast<const TVersionUpdateItem*>(&item)) {
                node.WriteString("Version", version->Version.GetAsString());
                node.WriteInteger("Type", version->Storage);
                node.WriteString("PATCH", Flag(version->Patch));
                node.WritePath("Filename", version->FileName.Bytes());
            } else if (const auto* script = dynamic_cast<const TScriptUpdateItem*>(&item)) {
                node.WritePath("Filename", script->FileName.Bytes());
            }
        }
    }
}

// Fills the project in an order that matters: clients must exist before the deployment and the
// topologies, which refer to them by number. A missing section gives defaults, but a few required
// values throw when damaged, leaving the project half filled; Load answers that by clearing it.
void TProject::ReadDocument(const TZelXmlNode& root)
{
    // Stands in for a missing section, so that every read from it yields its default without a
    // null check.
    static const TZelXmlNode empty("empty");
    auto child = [&root](const char* name) -> const TZelXmlNode& {
        const TZelXmlNode* found = root.FindChild(name);
        return found ? *found : empty;
    };
    const TZelXmlNode& general = child("General");
    Name = general.ReadString("Name", "<noname>");
    ProgramVersion = general.ReadString("ProgramVersion", std::string());
    FileFormatVersion = general.ReadString("FileFormatVersion", std::string());
    GetInfosFrequency = general.ReadInteger("GetInfosFrequency", 1);
    AutomaticGetInfos = general.ReadBool("AutomaticGetInfos", false);
    AlarmIndicator = static_cast<uint8_t>(general.ReadInteger("AlarmIndicator", 0));
    ShowAlarmsInTopology = general.ReadBool("ShowAlarmsInTopology", true);
    HideHint = general.ReadBool("HideHint", false);
    ScriptFileName = general.ReadPath("ScriptFileName", std::string()).Bytes();
    SuperviceConfigState = general.ReadBool("SuperviceConfigState", false);
    SuperviceConfigPasswordType = static_cast<uint8_t>(general.ReadInteger("SuperviceConfigPasswordType", 0));
    SuperviceConfigPassword = general.ReadString("SuperviceConfigPassword", std::string());
    SuperviceConfigComparisonExe = general.ReadPath("SuperviceConfigComparisonExe", std::string()).Bytes();
    SuperviceConfigComparisonExeParams = general.ReadString("SuperviceConfigComparisonExeParams", std::string());
    WebSettings.Load();

    const TZelXmlNode* flat = root.FindChild("FlatViewDatas");
    ReadViewBounds(flat, FlatViewData);
    if (flat)
        for (const TColumnData& column : FlatViewData.Columns()) {
            const TZelXmlNode* node = flat->FindChild(column.Name);
            if (!node)
                continue;
            FlatViewData.SetColumnVisible(column.Name, node->ReadBool("ColVisible", true));
            FlatViewData.SetColumnIndex(column.Name, node->ReadInteger("ColIndex", 0));
            FlatViewData.SetColumnWidth(column.Name, node->ReadInteger("ColWidth", 50));
            FlatViewData.SetColumnGroupIndex(column.Name, node->ReadInteger("ColGroupIndex", -1));
        }
    ReadViewBounds(root.FindChild("TopologicalViewDatas"), TopologicalViewData);

    // Frees the entities of the previous contents before new ones with possibly the same numbers
    // are added.
    ClearEntities();
    const TZelXmlNode& logdesk = child("LogdeskClients");
    for (const auto& [name, kind] : {std::pair{"Collector", kKindCollector}, std::pair{"Database", kKindDatabase},
                                     std::pair{"Autoreport", kKindAutoreport}})
        for (const TZelXmlNode* node : Children(logdesk, name))
            reportings_.Add(ReadReporting(*node, kind).release());   // the project frees its reporting items
    for (const TZelXmlNode* node : Children(child("Clients"), "Client"))
        clients_.Add(ReadClient(*node).release());   // the project frees its clients

    const TZelXmlNode& dispatch = child("Dispatch");
    const TZelXmlNode& objects = dispatch.FindChild("Objects") ? *dispatch.FindChild("Objects") : empty;
    for (size_t i = 0; i < OldObjectKindNames.size(); ++i)
        Dispatching.OldObjectKinds[i] = objects.ReadBool(std::string(OldObjectKindNames[i]), true);
    for (size_t i = 0; i < ObjectKindNames.size(); ++i)
        Dispatching.ObjectKinds[i] = objects.ReadBool(std::string(ObjectKindNames[i]), true);
    const int32_t source = dispatch.ReadInteger("SourceClient", -1);
    // As in ReadTopology, the element's presence is tested because a client may really be numbered
    // -1.
    Dispatching.SetSource(dispatch.FindChild("SourceClient") ? clients_.FindByID(source) : nullptr);
    Dispatching.Destinations.clear();
    if (const TZelXmlNode* list = dispatch.FindChild("DestinationClients"))
        for (const TZelXmlNode* node : Children(*list, "DestinationClient")) {
            int32_t id = -1;
            // Texts that aren't numbers and numbers without a client are skipped, so an outdated
            // destination doesn't spoil the load.
            TClient* client = TryStrToInt(node->Value, id) ? clients_.FindByID(id) : nullptr;
            if (client)
                Dispatching.Destinations.push_back(client);
        }

    if (const TZelXmlNode* topology = root.FindChild("Topology"))
        ReadTopology(*topology, *root_, clients_);
    // The document may carry another number or name for its root; both are set back before free
    // numbers are sought, so that 0 counts as taken.
    root_->ID = 0;
    root_->Name = "Root";
    ForEachTopology(*root_, [this](TTopology& topology) {   // parents before children
        // Each number is assigned before the next is sought, so two unnumbered topologies in a
        // tree with 0 and 2 get 1 and 3.
        if (topology.ID < 0)
            topology.ID = NextFreeTopologyID();
    });
    ResourceLists.Clear();
    UpdateFolder = TGlobalConfig().UpdateFolder;
    if (const TZelXmlNode* downloaded = root.FindChild("Downloaded"))
        for (const TZelXmlNode* node : Children(*downloaded, "Binarie")) {
            auto item = std::make_unique<TResourceItem>();
            // An unacceptable file name costs only this entry. Caught here, it doesn't reach Load,
            // which would discard the whole project.
            try {
                item->SetFileName(node->ReadPath("Filename", std::string()).Bytes());
            } catch (const std::exception& e) {
                DebugTrace("TProject.Load: Downloaded: " + std::string(e.what()), 0, false);
                continue;
            }
            item->SetHash(node->ReadString("Hash", std::string()));
            if (QFileInfo::exists(PathToQString(item->LocalPath(UpdateFolder.Bytes()))))
                ResourceLists.Downloaded().Add(std::move(item));
        }

    UpdateLists.Clear();
    for (int kind = 0; kind < kUpdateKindCount; ++kind) {
        const std::string path(UpdateKindPaths[static_cast<size_t>(kind)]);
        const TZelXmlNode* parent = &root;
        size_t start = 0;
        // Follows the same path as WriteDocument, but creates nothing: once a section is missing
        // the loop ends and this kind's list stays empty.
        for (size_t slash = path.find('/'); parent && slash != std::string::npos;
             slash = path.find('/', start = slash + 1))
            parent = parent->FindChild(path.substr(start, slash - start));
        if (!parent)
            continue;
        TUpdateList& list = UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        for (const TZelXmlNode* node : Children(*parent, path.substr(start))) {
            TUpdateItem& item = *AddUpdateItem(list);
            // An update item without a readable client number is treated as damage to the
            // document, unlike an unknown destination above.
            item.ClientId = RequiredInteger(*node, "Id");
            item.LastUpdate = RequiredDateTime(*node, "LastUpdate");
            item.LastSchedule = RequiredDateTime(*node, "LastSchedule");
            item.BreakPoint = node->ReadBool("BreakPoint", false);
            if (auto* version = dynamic_cast<TVersionUpdateItem*>(&item)) {
                version->Version.SetAsString(node->ReadString("Version", std::string()));
                version->Storage = node->ReadInteger("Type", 0);
                version->Patch = node->ReadBool("PATCH", false);
                version->FileName = node->ReadPath("Filename", std::string()).Bytes();
            } else if (auto* script = dynamic_cast<TScriptUpdateItem*>(&item)) {
                script->FileName = node->ReadPath("Filename", std::string()).Bytes();
            }
        }
    }
}

// ---- The file ----

int32_t TProject::ReadDocumentEntry(const TArchiveEntry& entry, const std::string& password)
{
    TScratchFolder dir;
    TZelXmlFiller xml;
    const int32_t status = ReadProjectDocument(entry, password, xml, QStringToPath(dir.path()));
    if (status == psLoaded) {
        ReadDocument(*xml.Root());
        // Done only after ReadDocument has succeeded, and from the same tree, so what is
        // remembered matches what the project holds.
        RememberBook(*xml.Root());
    }
    return status;
}

// Records the state of the file that later saves compare with: the keys tell which elements were
// there, the prints what they contained, and the identifiers which numbers were in use.
void TProject::RememberBook(const TZelXmlNode& root)
{
    bookKeys_ = BookElementKeys(root);
    documentIds_ = DocumentEntityIds(root);
    bookPrints_ = BookElementPrints(root);
}

// Finds a number that is free in the project, in the file as it is now and in the file as it was
// read. If 4 is the first free one here but the file uses 4 and 5, the result is 6. The third
// check keeps a number whose entity was deleted since from passing to a different one.
int32_t TProject::FreeEntityID(const std::set<int32_t>& document) const
{
    int32_t id = NextFreeEntityID();
    while (id >= 0 && (document.count(id) || documentIds_.count(id) || FindEntity(id, nullptr)))
        id = id == INT32_MAX ? -1 : id + 1;
    if (id < 0)
        throw std::runtime_error("No identifier is free for another entity");
    return id;
}

void TProject::RenumberEntity(TEntity& entity, int32_t id)
{
    // Kept because the update lists still carry the old number and are matched by it below. The
    // deployment's destinations are pointers and need no change.
    const int32_t former = entity.ID;
    entity.ID = id;
    entityIDs_.Renumber(&entity);
    if (!dynamic_cast<TClient*>(&entity))
        return;
    // What names the client by its identifier follows it (the diagrams' stored
    // layouts are the views' business: the client is laid out anew there).
    if (Dispatching.SourceClient == &entity)
        Dispatching.SourceClientId = id;
    for (int kind = 0; kind < kUpdateKindCount; ++kind) {
        TUpdateList& list = UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetItem(i)->ClientId == former)
                list.GetItem(i)->ClientId = id;
    }
}

// Brings another program's changes to the file into the project before it is overwritten. It acts
// in two cases: the target is the file this project was loaded from, or the file was absent at the
// load and has appeared since. Writing over some other file merges nothing. The function throws if
// that document can't be read, and Save then stops before writing.
void TProject::TakeBookChangesSince(TProjectArchive& former, const TPath& fileName,
                                    const std::string& password)
{
    const auto sameFile = [&fileName](const TPath& other) {
        return !other.empty() && AbsoluteFilePath(fileName) == AbsoluteFilePath(other);
    };
    const TArchiveEntry* document = former.FindByExtension(std::string(DocumentExtension));
    const bool readHere = status_ == psLoaded && sameFile(fileName_);
    const bool writtenSince = status_ == psNotLoaded && sameFile(absentFileName_);
    if (!document || !(readHere || writtenSince))
        return;
    TScratchFolder dir;
    TZelXmlFiller current;
    // The file still carries the password it was read with, even if this save sets a new one. Only
    // a file that appeared since is tried with the password of the save.
    if (ReadProjectDocument(*document, readHere ? password_ : password, current, QStringToPath(dir.path())) != psLoaded)
        throw std::runtime_error(readHere ? "The document of " + PathToAnsi(fileName)
                                                + " no longer reads under the password it was read with; it was not written."
                                          : "The book another program wrote in " + PathToAnsi(fileName)
                                                + " since does not read under the password of this save; it was not written.");
    // Of a book written since, every element is another program's.
    static const std::set<std::string> noKeys;
    static const std::set<int32_t> noIds;
    const std::set<std::string>& known = readHere ? bookKeys_ : noKeys;
    const std::set<int32_t>& readIds = readHere ? documentIds_ : noIds;
    const std::set<int32_t> ids = DocumentEntityIds(*current.Root());
    // Only elements whose keys were not in the book when it was read count as added. One the user
    // deleted here has a known key, so it isn't brought back.
    const std::vector<const TZelXmlNode*> added = BookElementsAddedSince(*current.Root(), known);
    for (const TZelXmlNode* element : added) {
        const uint8_t reporting = ReportingKindOfTag(element->Name);
        std::unique_ptr<TEntity> entity;
        if (reporting)
            entity = ReadReporting(*element, reporting);
        else
            entity = ReadClient(*element);
        // The identifier (negative ones too) stays with the entry another program
        // gave it; one of this project that holds it, made since the read, takes another.
        if (!element->FindChild("Id")) {
            entity->ID = FreeEntityID(ids);
        } else if (TEntity* holder = FindEntity(entity->ID, nullptr)) {
            // If the number was in the document at the read, its holder here is the older owner
            // and the newcomer gets another. Otherwise the holder was made here since, and it
            // gives way. Say 9 is free at the read, then both sides create an entry 9: the other
            // program's keeps 9 and this project's moves.
            if (readIds.count(entity->ID))
                entity->ID = FreeEntityID(ids);
            else
                RenumberEntity(*holder, FreeEntityID(ids));
        }
        if (reporting)
            reportings_.Add(entity.release());   // the project frees its reporting items
        else
            clients_.Add(static_cast<TClient*>(entity.release()));
    }
    std::vector<TEntity*> removed;
    // A file that appeared since has no earlier state to compare with, so only additions are
    // possible there.
    const bool changed = readHere && TakeBookValuesChangedSince(*current.Root(), removed);
    if (added.empty() && !changed && removed.empty())
        return;
    // A handler takes over the removal, for instance to let go of the entities before they are
    // freed. It is also called with an empty list when there were only additions or changed
    // values.
    if (OnBookChangedElsewhere)
        OnBookChangedElsewhere(removed);
    else
        RemoveEntities(removed);
}

// Compares three states of each entity: as read, as it is here, and as it is in the file. Changed
// here means this project's values stand, whatever the file says; changed only there means they
// are taken over; missing there but unchanged here means it is removed. Returns whether values
// were taken over; the removals are reported separately through the list.
bool TProject::TakeBookValuesChangedSince(const TZelXmlNode& current, std::vector<TEntity*>& removed)
{
    // The book's elements of the document as it is now, by key.
    std::map<std::string, const TZelXmlNode*> now;
    const auto collect = [&now](const TZelXmlNode* section, const std::string& tag) {
        if (section)
            for (const TZelXmlNode* element : Children(*section, tag))
                if (element->FindChild("Id"))
                    now[BookElementKey(tag, element->ReadInteger("Id", 0))] = element;
    };
    collect(current.FindChild("Clients"), "Client");
    for (uint8_t kind : {kKindCollector, kKindDatabase, kKindAutoreport})
        collect(current.FindChild("LogdeskClients"), ReportingTag(kind));
    bool changed = false;
    const auto visit = [&](TEntity& entity) {
        const auto read = bookPrints_.find(BookElementKey(BookTag(entity), entity.ID));
        if (read == bookPrints_.end() || EntityBookPrint(entity) != read->second)
            return;   // new here, or changed here: this project's values stand
        const auto there = now.find(read->first);
        if (there == now.end()) {
            // Only noted at this point: the loops below walk the lists by index, and removing an
            // entry meanwhile would make them skip its neighbour.
            removed.push_back(&entity);
        } else if (BookElementPrint(*there->second) != read->second) {
            TakeBookValues(entity, *there->second);
            changed = true;
        }
    };
    for (int i = 0; i < clients_.Count(); ++i)
        visit(*clients_.GetClient(i));
    for (int i = 0; i < reportings_.Count(); ++i)
        visit(*reportings_.GetReporting(i));
    return changed;
}

// Attaches the stored diagrams to their topologies. It needs the tree and password_ in place, so
// Load calls it after the document has been read and the password set.
void TProject::ReadStreams(TProjectArchive& archive)
{
    static const QRegularExpression diagramName(QStringLiteral("^(\\d+)\\.grp$"),
                                                QRegularExpression::CaseInsensitiveOption);
    TScratchFolder dir;
    for (const TArchiveEntry& entry : archive.Entries) {
        const QRegularExpressionMatch match = diagramName.match(QString::fromStdString(entry.Name));
        bool isNumber = false;
        const int32_t id = match.hasMatch() ? match.captured(1).toInt(&isNumber) : -1;
        // A number too large for 32 bits fails the conversion, 0 is the root, which has no diagram
        // entry, and an unknown number has no topology; all three are skipped.
        TTopology* topology = isNumber && id > 0 ? FindTopology(id) : nullptr;
        if (!topology)
            continue;
        // Named after the parsed number, not the entry, so "007.grp" is unpacked as "7.grp".
        const TPath path = QStringToPath(dir.filePath(QStringLiteral("%1.grp").arg(id)));
        ExtractEntryTo(entry, path);
        std::vector<uint8_t> bytes;
        // Emptied beforehand, so a diagram that can't be deciphered is left empty and not
        // outdated.
        topology->Diagram.clear();
        try {
            if (DecryptFileToBuffer(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(password_),
                                    path, bytes))
                topology->Diagram = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        } catch (const ECryptoError& e) {   // an older cipher: the topology is laid out again
            DebugTrace("TProject.Load: " + entry.Name + ": " + e.what(), 0, false);
        }
    }
}

// True for a project whose file has another suffix than the one written here, compared without
// regard to case. A project without a file isn't foreign.
bool TProject::IsForeignFormat() const
{
    return !fileName_.empty()
        && QFileInfo(PathToQString(fileName_)).suffix().compare(QLatin1String(NativeSuffix), Qt::CaseInsensitive) != 0;
}

// Replaces the project with the file's contents and returns the status, which is also kept in
// status_. Errors while reading the document or diagrams don't leave as exceptions; they become
// psCorrupted with a message. The OnLoadStep events report the archive opened, the document read
// and the diagrams done, and the last one is missing when the document didn't load.
int32_t TProject::Load(const TPath& fileName, const std::string& password)
{
    status_ = psNotLoaded;
    absentFileName_ = TPath();
    if (!QFile::exists(PathToQString(fileName))) {
        // An absent file leaves the current contents alone; only the status changes. The path is
        // remembered so that a save can tell that another program has created the file in the
        // meantime.
        absentFileName_ = fileName;
        return status_;
    }
    // Opened before Clear so that the change event waits until the whole load is finished.
    BeginUpdate();
    Clear();
    int32_t result = psCorrupted;
    TProjectArchive archive;
    const TArchiveEntry* document = archive.Read(fileName) ? archive.FindByExtension(std::string(DocumentExtension))
                                                            : nullptr;
    if (OnLoadStep)
        OnLoadStep(*this, 1);
    try {
        if (document)
            result = ReadDocumentEntry(*document, password);
        if (OnLoadStep)
            OnLoadStep(*this, 2);
        if (result == psLoaded) {
            fileName_ = fileName;
            // Must be set before ReadStreams, which deciphers the diagrams with it.
            password_ = password;
            int32_t format = -1;
            // A version that is missing or isn't a number counts as -1 and so never as too recent.
            if (!TryStrToInt(FileFormatVersion, format))
                format = -1;
            if (format > kProjectFormatVersion)
                result = psTooRecent;
            else
                ReadStreams(archive);
            if (OnLoadStep)
                OnLoadStep(*this, 3);
        }
    } catch (const std::exception& e) {   // a damaged value: nothing of the file is kept
        Clear();
        result = psCorrupted;
        if (OnMessage)
            OnMessage(PathToAnsi(fileName) + ": " + e.what(), 1);
    }
    if (result != psLoaded && result != psTooRecent)
        Clear();
    // Set after Clear, which puts the status back to psNotLoaded, and before EndUpdate, so that
    // OnChange listeners already see the result.
    status_ = result;
    EndUpdate(false);
    return status_;
}

// Writes the project to the file and returns false, after a message, if that fails. The new
// archive is built completely before the old one is replaced. File name, password and the
// remembered state of the book change only once the write has succeeded.
bool TProject::Save(const TPath& fileName, const std::string& password)
{
    const QString path = PathToQString(fileName);
    const bool exists = QFile::exists(path);
    if (const std::string refused = ReadOnlyFileRefusal(fileName); !refused.empty()) {
        if (OnMessage)
            OnMessage(refused, 2);
        return false;
    }
    // Held from reading the file as it is now to the rename of the new one.
    const TFileSaveLock lock(fileName);
    if (!lock.IsLocked()) {
        if (OnMessage)
            OnMessage(lock.Error(), 1);
        return false;
    }
    TProjectArchive former;
    // A file that doesn't exist counts as a valid, empty archive, so the later steps need no case
    // of their own for it. An existing file that isn't an archive brings a message, but the save
    // goes on without anything from it.
    const bool formerIsZip = !exists || former.Read(fileName);
    if (status_ != psCorrupted && !formerIsZip && OnMessage)
        OnMessage(GlobalTranslationContainer().GetMessageFmt(1613, {PathToAnsi(fileName)}), 2);
    std::set<std::string> writtenKeys;
    std::set<int32_t> writtenIds;
    std::map<std::string, int32_t> writtenPrints;
    try {
        // Has to come before WriteDocument, so that entries added by another program are part of
        // what is written.
        if (exists && formerIsZip)
            TakeBookChangesSince(former, fileName, password);
        TScratchFolder dir;
        if (!dir.isValid())
            throw std::runtime_error("Cannot create a temporary folder");
        TProjectArchive archive;
        TZelXmlFiller xml;
        const std::string documentName = Base(fileName) + std::string(DocumentExtension);
        xml.SetFilename((QStringToPath(dir.path()) / documentName).Bytes());
        xml.Clear();
        WriteDocument(*xml.Root());
        archive.Put(documentName, XmlDocumentBytes(xml, password));
        // Taken from the tree just written, since that is what the file will hold and what the
        // next save must compare with.
        writtenKeys = BookElementKeys(*xml.Root());
        writtenIds = DocumentEntityIds(*xml.Root());
        writtenPrints = BookElementPrints(*xml.Root());

        const TPath diagram = QStringToPath(dir.filePath(QStringLiteral("diagram.grp")));
        std::string error;
        ForEachTopology(static_cast<const TTopology&>(*root_), [&](const TTopology& topology) {
            // The walk can't be stopped from inside, so after a first error the remaining visits
            // return at once and the exception is thrown after it. The root is left out because
            // ReadStreams accepts no entry for it.
            if (&topology == root_.get() || !error.empty())
                return;
            const QByteArray& bytes = topology.Diagram;
            if (!EncryptBufferToFile(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(password),
                                     {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())},
                                     diagram)) {
                error = "Cannot encipher the diagram of " + topology.Name;
                return;
            }
            // One scratch file serves all diagrams, so its bytes are read into the archive before
            // the next topology overwrites it.
            std::string enciphered;
            if (ReadFileBytes(diagram, enciphered, &error))
                archive.Put(std::to_string(topology.ID) + std::string(DiagramExtension),
                            QByteArray::fromStdString(enciphered));
        });
        if (!error.empty())
            throw std::runtime_error(error);
        if (formerIsZip)   // the views and the desktop stay until they are written again
            for (std::string_view extension : SettingsExtensions)
                if (const TArchiveEntry* entry = former.FindByExtension(std::string(extension)))
                    archive.Entries.push_back(*entry);
        archive.Write(fileName, EntryWriter);
    } catch (const std::exception& e) {
        if (OnMessage)
            OnMessage(e.what(), 1);
        return false;
    }
    // The carried views and desktop entries follow the new password.
    const std::string formerPassword = password_;
    if (formerIsZip && formerPassword != password)
        for (int kind : {0, 1})
            if (const TProjectSettings settings(kind); settings.Exists(fileName))
                settings.ChangePassword(fileName, formerPassword, password);
    fileName_ = fileName;
    password_ = password;
    bookKeys_ = std::move(writtenKeys);
    documentIds_ = std::move(writtenIds);
    bookPrints_ = std::move(writtenPrints);
    SetModified(false);
    // Together with the file name this makes the next save to the same path treat the file as read
    // here and merge later changes by others.
    status_ = psLoaded;
    return true;
}

// Converts an address book by copying its items into the project form, saving that to a temporary
// file and loading it like any project. On success the result is psNotLoaded, not psLoaded: the
// contents are there and marked as modified, but belong to no file. The current project is cleared
// first, so a failed import leaves it empty.
int32_t TProject::ImportAddressBook(const TPath& fileName, const std::string& password)
{
    Clear();
    TAddressBookV2 book(false);
    if (!book.Load(fileName.Bytes(), password, -1)) {
        status_ = psBadPassword;
        return status_;
    }
    TAddressBookV2Ckp projectForm(false, std::string());
    for (int i = 0; i < book.Count(); ++i)
        projectForm.AddItem(book.GetItem(i)->GetCategory())->Assign(*book.GetItem(i));
    const TPath temporary = GetUniqueTempFileName("~", ".tmp");
    QFile::remove(PathToQString(temporary));   // the name only: the book makes its own archive
    // A random phrase for the temporary archive, two 64-bit numbers in hexadecimal, needed only
    // between this save and the load after it.
    const std::string phrase = QStringToAnsi(
        QString::number(QRandomGenerator::system()->generate64(), 16) + QString::number(QRandomGenerator::system()->generate64(), 16));
    const bool saved = projectForm.SaveToProjectFile(temporary.Bytes(), phrase);
    const int32_t loaded = saved ? Load(temporary.Bytes(), phrase) : psNotLoaded;
    QFile::remove(PathToQString(temporary));
    QFile::remove(PathToQString(temporary.WithSuffix(".bak")));
    // Load has recorded the temporary file and its phrase as the project's own. Both are dropped,
    // otherwise the next save would aim at a file that is already deleted.
    fileName_ = TPath();
    password_.clear();
    status_ = loaded == psLoaded ? psNotLoaded : loaded;   // on success: a project without a file yet
    if (loaded == psLoaded)
        SetModified(true);
    return status_;
}

// Answers without a password by looking at how the document entry begins. A file that can't be
// read as an archive, or has no document, gives false.
bool IsProjectEncrypted(const TPath& fileName)
{
    TProjectArchive archive;
    const TArchiveEntry* document
        = archive.Read(fileName) ? archive.FindByExtension(std::string(DocumentExtension)) : nullptr;
    return document && document->Data.startsWith("!ENCRYPT=");
}

bool IsWritableFile(const TPath& fileName)
{
    // A file that doesn't exist gives false as well, so this can't be used to ask whether a new
    // one could be created.
    return QFileInfo::exists(PathToQString(fileName)) && !IsReadOnlyFile(fileName);
}

TPath DefaultProjectFileName()
{
    return GetDefaultAddressBookFileName(2).Bytes();
}

/*
 * Turns a list of objects into rows of a comma-separated file. The list is first put in order,
 * then each object makes its own row, and the table writes the header and the rows together. The
 * objects are only read through the caller's pointers and stay the caller's.
 */
#include "firewall/modules/ObjectsDB/src/ObjectCSV.h"

#include "firewall/modules/src/model/OFWGroupV2.h"

#include "commonlib/ZelCSV.h"

#include <algorithm>
#include <functional>
#include <set>

std::vector<TFWObjectV2*> OrderForExport(const std::vector<TFWObjectV2*>& objects)
{
    std::vector<TFWObjectV2*> ordered;
    std::vector<TFWGroupV2*> groups;
    for (TFWObjectV2* object : objects)
        if (object->Kind == fwoGROUP)
            groups.push_back(static_cast<TFWGroupV2*>(object));
        else
            ordered.push_back(object);
    // Only groups the caller passed are placed. A member group outside this set is neither written
    // nor searched for further groups.
    const std::set<TFWObjectV2*> exported(groups.begin(), groups.end());
    std::set<TFWObjectV2*> visited;
    std::function<void(TFWGroupV2*)> place = [&](TFWGroupV2* group) {
        // Marked before its members are looked at, so a cycle ends here: with A holding B and B
        // holding A, starting at A gives B, then A.
        if (!visited.insert(group).second)
            return;
        TFWObjectSortedList& members = group->GetMembers();
        for (int i = 0; i < members.GetCount(); ++i) {
            TFWObjectV2* member = members.GetItem(i);
            if (member->Kind == fwoGROUP && exported.count(member))
                place(static_cast<TFWGroupV2*>(member));
        }
        // Added after the loop over its members, which puts held groups first.
        ordered.push_back(group);
    };
    for (TFWGroupV2* group : groups)
        place(group);
    return ordered;
}

std::string ObjectFileHeader()
{
    static const char* const lines[] = {
        "; Tavrik CSV OBJECT BASE",
        ";",
        "; Format: ",
        "; User,LastName,Login,FirstName,Description,Email,Password,Phone",
        "; Host,Name,IP,MacAddress,Comment,ResolveType,HostType,Scope",
        "; Range,Name,LowIP,HighIP,Comment,Scope",
        "; Network,Name,Address,Mask,Comment,Scope",
        "; Protocol,Name,IPNumber,Comment,Scope",
        "; Service,Name,Port,HighPort,Protocol,Plugin,Comment,Scope",
        "; ServiceGroup,Name,Scope,Member1,Member2,...",
        "; UserGroup,Name,Member1,Member2,...",
        "; Group,Name,Comment,Scope,Member1,Member2,...",
        ";",
        ";",
        ";",
    };
    std::string header;
    for (const char* line : lines)
        header += std::string(line) + "\r\n";
    return header;
}

void SaveObjectFile(const std::vector<TFWObjectV2*>& objects, const TPath& fileName)
{
    TZelCSV table;
    table.Separator = ',';
    table.CommentChar = '#';
    table.QuoteChar = '"';
    // An object whose ToCSVItem gives nothing is left out of the file without an error.
    for (TFWObjectV2* object : OrderForExport(objects))
        if (std::unique_ptr<TZelCSVItem> row = object->ToCSVItem())
            table.Add(std::move(row));
    table.SaveToFile(fileName, ObjectFileHeader());
}

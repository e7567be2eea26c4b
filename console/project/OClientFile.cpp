#include "console/project/OClientFile.h"

#include "console/project/OProject.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <QCoreApplication>

#include <cctype>

std::vector<TClientFileColumn> DefaultClientFileColumns()
{
    std::vector<TClientFileColumn> columns;
    for (const std::string& name : TClient(std::string()).GetPropertyNames())
        columns.push_back({name, true});
    return columns;
}

bool IsPasswordColumn(const std::string& name)
{
    return SameText(name, "Password") || SameText(name, "SuperviseGenerationPassword");
}

bool IsClientFileSeparatorAllowed(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return c != '#' && c != '.' && !std::isdigit(u) && !std::isalpha(u) && u > ' ';
}

void BuildClientTable(const std::vector<const TClient*>& clients, const std::vector<TClientFileColumn>& columns,
                      TZelCSV& table)
{
    table.Clear();
    int rows = 0;
    for (const TClient* client : clients) {
        TZelCSVItem* row = table.Add();
        for (const TClientFileColumn& column : columns)
            row->Add(column.Visible ? JoinLines(client->GetMacroValue("$" + column.Name + "$", std::string()), "  ")
                                    : std::string());
        if (++rows % 100 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

int ImportClientRows(const TZelCSV& table, const std::vector<TClientFileColumn>& columns, TProject& project)
{
    const TStringList known = TClient(std::string()).GetPropertyNames();
    int added = 0;
    for (int r = 0; r < table.Count(); ++r) {
        const TZelCSVItem& row = *table.GetItem(r);
        if (row.Empty())
            continue;
        auto client = std::make_unique<TClient>(std::string());
        try {
            for (int j = 0; j < row.Count() && j < static_cast<int>(columns.size()); ++j)
                if (known.IndexOf(columns[static_cast<size_t>(j)].Name) >= 0)
                    client->SetProperty(columns[static_cast<size_t>(j)].Name, row[j]);
        } catch (const EConvertError&) {
            continue;   // a flag that is no flag: not a usable client
        }
        if (client->Name().empty() || client->Address().empty() || client->Login().empty()
            || client->Password().empty())
            continue;   // not a usable client
        project.AddClient(std::move(client));
        ++added;
        if (r % 100 == 99)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (added > 0)
        project.SetModified(true);
    return added;
}

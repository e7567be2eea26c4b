// The suite's folders stand on floors: a folder includes only folders of a
// lower floor. Four tables: the tree's top folders (the libraries under the
// programs, each module library a folder of its own, the three programs side
// by side), the monitor's own folders, whose families' data kinds share one
// floor and may use each other's records, the console's own folders, and the
// session library's folders and root files. The
// tests read the include lines of every source and name each arrow that runs
// up or sideways, and each class whose members are defined in another folder
// than its header's. Tests, benchmarks and the window-shot programs stand
// beside every floor and are left out.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

namespace {

struct Floor
{
    const char* folder;
    int level;
};

const Floor treeFloors[] = {
    {"platform", 0},
    {"commonlib", 1},
    {"securechannel", 1},
    {"fwmodels", 1},
    {"glossa", 2},
    {"tracelib", 2},
    {"sealib", 2},
    {"firewall/modules/Comm", 3},   // the protocol managers
    {"firewall/modules/src", 4},    // the session library
    {"compo", 5},
    {"firewall/modules/frames", 6}, // the frames the module windows share
    {"firewall/modules", 7},        // each module library in a folder of its own
    {"console", 8},
    {"crosspgui", 8},
    {"logdesk", 8},
};
constexpr const char* ModulesFolder = "firewall/modules";

const Floor monitorFloors[] = {
    {"common", 0},
    {"connection", 1},
    {"addressbook", 1},
    {"data", 2},
    {"kinds/system", 3},
    {"kinds/traffic", 3},
    {"kinds/pvm", 3},
    {"kinds/ipsec", 3},
    {"report", 4}, // the synthesis report, from the families' models
    {"trafficviews", 5},
    {"systemviews", 5},
    {"ipsec", 5},
    {"pvm", 5},
    {"dashboard", 5},
    {"datasource", 5}, // the appliances' list, its model and its connections
    {"tools", 6},      // the settings windows, over the data sources' settings
    {"shell", 7},
    {"app", 8},
    {"pictures", 8}, // the build-time picture maker
};
constexpr int KindsLevel = 3;

const Floor consoleFloors[] = {
    {"project", 0}, // the project, its appliances and settings
    {"tasks", 1},   // the tasks run on many appliances
    {"dialogs", 2},
    {"shell", 3},   // the main window and its views' frame
    {"manager", 4}, // the manager view
    {"views", 5},   // the flat, topological and task views
    {"app", 6},
};

// The session library's own floors. Its root holds files of several floors,
// so an entry names a folder ("model"), a root file ("OFirewallSession.cpp"),
// a root file's name without its extension, for its header and source
// ("OSessionPool"), or the start of root files' names ("OConnectClient*").
// Files of the root that stand on one floor may include each other.
constexpr const char* SessionFolder = "firewall/modules/src";
const Floor sessionFloors[] = {
    // the connection: the session thread with its command queue and login,
    // the protocol-manager binding, the result lists, the login's trust values
    {"OConnectClient*", 0},
    {"MainThread", 0},
    {"OResultList", 0},
    {"Iprotomgr", 0},
    {"OTrust", 0},
    // the session as the models see it: its class, which knows the models it
    // holds by name only, and the command builder base, with their helpers
    {"OFirewallSession.h", 1},
    {"OFirewallSessionRelease.h", 1},
    {"OCmdDomain", 1},
    {"SessionScopes.h", 1},
    {"SilentSection.h", 1},
    {"SessionUi", 1},
    {"BindingUi", 1},
    {"CommandValue", 1},
    {"DefFirewall", 1},
    {"ZELVersion", 1},
    {"model", 2},   // the configuration object model
    {"network", 3}, // the network, high-availability and older-firmware models
    {"rules", 4},   // slots and rules
    // the session with the models it holds, and its pool
    {"OFirewallSession.cpp", 5},
    {"SessionInterfaceColors.cpp", 5},
    {"OSessionPool", 5},
    {"bind", 6},      // the module libraries' bindings
    {"tasks", 6},     // the task framework
    {"webupdate", 7}, // the web update, its transfers and its tasks
};

// The monitor's and the console's own folders, each under its program's folder.
struct Program
{
    const char* name;
    const char* folder;
    const Floor* floors;
    size_t floorCount;
    int sideBySideLevel; // a floor whose folders may include each other; -1: none
};

void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.name;
}

const Program programs[] = {
    {"monitor", "crosspgui", monitorFloors, std::size(monitorFloors), KindsLevel},
    {"console", "console", consoleFloors, std::size(consoleFloors), -1},
};

QString treeFolder()
{
    return QDir::cleanPath(QStringLiteral(TREE_SOURCE_DIR));
}

int levelOf(const Floor* floors, size_t count, const QString& folder)
{
    for (size_t i = 0; i < count; ++i) {
        if (folder == QLatin1String(floors[i].folder))
            return floors[i].level;
    }
    return -1;
}

template <size_t N>
int levelOf(const Floor (&floors)[N], const QString& folder)
{
    return levelOf(floors, N, folder);
}

int levelOf(const Program& program, const QString& folder)
{
    return levelOf(program.floors, program.floorCount, folder);
}

// The tree folder of a file: the longest folder of the table it lies in;
// for a module library, its own folder ("firewall/modules/Nat").
QString treeFolderOf(const QString& relativePath)
{
    QString best;
    for (const Floor& floor : treeFloors) {
        const QString folder = QLatin1String(floor.folder);
        if (relativePath.startsWith(folder + '/') && folder.size() > best.size())
            best = folder;
    }
    if (best == QLatin1String(ModulesFolder))
        return relativePath.section('/', 0, 2);
    return best.isEmpty() ? relativePath.section('/', 0, 0) : best;
}

int treeLevelOf(const QString& folder)
{
    if (folder.startsWith(QLatin1String(ModulesFolder) + '/') && levelOf(treeFloors, folder) < 0)
        return levelOf(treeFloors, QLatin1String(ModulesFolder));
    return levelOf(treeFloors, folder);
}

// The program's folder of a file (relative to the program's folder): the
// longest folder of its table it lies in ("kinds/system" for a file of a
// family's data kinds), else its top folder.
QString programFolderOf(const Program& program, const QString& relativePath)
{
    QString best;
    for (size_t i = 0; i < program.floorCount; ++i) {
        const QString folder = QLatin1String(program.floors[i].folder);
        if (relativePath.startsWith(folder + '/') && folder.size() > best.size())
            best = folder;
    }
    return best.isEmpty() ? relativePath.section('/', 0, 0) : best;
}

struct Include
{
    QString from;
    QString to;
};

bool besideTheFloors(const QString& relativePath)
{
    const QStringList parts = relativePath.split('/');
    return parts.contains(QLatin1String("tests")) || parts.contains(QLatin1String("shots"));
}

struct Source
{
    QString path; // relative to the tree
    QStringList lines;
};

// The headers and sources under folder (relative to the tree) that match patterns.
QList<Source> sourcesUnder(const QString& folder, const QStringList& patterns)
{
    const QDir root(treeFolder());
    QList<Source> sources;
    QDirIterator it(root.filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (besideTheFloors(relative))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << relative.toStdString();
            continue;
        }
        sources.append({relative, QString::fromUtf8(file.readAll()).split('\n')});
    }
    return sources;
}

// The top folders of the tree's floors.
QStringList treeTops()
{
    QStringList tops;
    for (const Floor& floor : treeFloors) {
        const QString top = QString::fromLatin1(floor.folder).section('/', 0, 0);
        if (!tops.contains(top))
            tops.append(top);
    }
    return tops;
}

// The headers and sources of the tree's floors that match patterns.
QList<Source> treeSources(const QStringList& patterns)
{
    QList<Source> sources;
    for (const QString& top : treeTops())
        sources.append(sourcesUnder(top, patterns));
    return sources;
}

// The header of the tree that an include's text names from a file (paths
// relative to the tree), as the compiler finds it: beside the including file
// first (a bare name, "../bind/IPKI.h"), then from the tree's top; empty for
// a header outside the tree.
QString includedHeader(const QString& from, const QString& text)
{
    const QDir root(treeFolder());
    const QString beside = QDir::cleanPath(QFileInfo(from).path() + '/' + text);
    if (!beside.startsWith(QLatin1String("../")) && QFileInfo(root.filePath(beside)).isFile())
        return beside;
    const QString top = QDir::cleanPath(text);
    if (!top.startsWith(QLatin1String("../")) && QFileInfo(root.filePath(top)).isFile())
        return top;
    return {};
}

// The includes of the tree's headers in a source, both paths relative to the tree.
QList<Include> includesOf(const Source& source)
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> includes;
    for (const QString& line : source.lines) {
        const QRegularExpressionMatch match = includeLine.match(line);
        if (!match.hasMatch())
            continue;
        const QString header = includedHeader(source.path, match.captured(1));
        if (!header.isEmpty())
            includes.append({source.path, header});
    }
    return includes;
}

// Every include of a header of the tree under folder (relative to the tree),
// from the sources there, both paths relative to the tree.
QList<Include> includesUnder(const QString& folder)
{
    QList<Include> includes;
    for (const Source& source : sourcesUnder(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}))
        includes.append(includesOf(source));
    return includes;
}

// Every include from the sources of the tree's floors.
QList<Include> treeIncludes()
{
    QList<Include> includes;
    for (const QString& top : treeTops())
        includes.append(includesUnder(top));
    return includes;
}

// The includes of a folder's own headers from its sources, relative to it.
QList<Include> includesWithin(const QString& folder)
{
    const QString prefix = folder + '/';
    QList<Include> includes;
    for (const Include& include : includesUnder(folder)) {
        if (include.to.startsWith(prefix))
            includes.append({include.from.mid(prefix.size()), include.to.mid(prefix.size())});
    }
    return includes;
}

// A program's includes of its own headers, relative to its folder.
QList<Include> programIncludes(const Program& program)
{
    return includesWithin(QLatin1String(program.folder));
}

// The folder a file stands in: its program's folder for a file of the
// monitor or the console, else its tree folder.
QString floorFolderOf(const QString& relativePath)
{
    for (const Program& program : programs) {
        const QString prefix = QLatin1String(program.folder) + '/';
        if (relativePath.startsWith(prefix))
            return prefix + programFolderOf(program, relativePath.mid(prefix.size()));
    }
    return treeFolderOf(relativePath);
}

TEST(TreeFloors, EveryFolderHasItsFloor)
{
    const QList<Include> includes = treeIncludes();
    ASSERT_FALSE(includes.isEmpty()) << "no sources under " << treeFolder().toStdString();
    for (const Include& include : includes) {
        for (const QString& path : {include.from, include.to})
            EXPECT_GE(treeLevelOf(treeFolderOf(path)), 0) << path.toStdString() << ": its folder is not in the floor table";
    }
}

TEST(TreeFloors, NoArrowRunsUpOrSideways)
{
    for (const Include& include : treeIncludes()) {
        const QString from = treeFolderOf(include.from);
        const QString to = treeFolderOf(include.to);
        if (from == to)
            continue;
        EXPECT_LT(treeLevelOf(to), treeLevelOf(from))
            << include.from.toStdString() << " -> " << include.to.toStdString() << " runs from "
            << from.toStdString() << " (floor " << treeLevelOf(from) << ") to " << to.toStdString() << " (floor "
            << treeLevelOf(to) << ")";
    }
}

class ProgramFloors : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramFloors, EveryFolderHasItsFloor)
{
    const Program& program = GetParam();
    const QList<Include> includes = programIncludes(program);
    ASSERT_FALSE(includes.isEmpty()) << "no " << program.name << " sources under " << treeFolder().toStdString();
    for (const Include& include : includes) {
        for (const QString& path : {include.from, include.to})
            EXPECT_GE(levelOf(program, programFolderOf(program, path)), 0)
                << path.toStdString() << ": its folder is not in the floor table";
    }
}

TEST_P(ProgramFloors, NoArrowRunsUp)
{
    const Program& program = GetParam();
    for (const Include& include : programIncludes(program)) {
        const QString from = programFolderOf(program, include.from);
        const QString to = programFolderOf(program, include.to);
        const int fromLevel = levelOf(program, from);
        const int toLevel = levelOf(program, to);
        if (from == to || (fromLevel == program.sideBySideLevel && toLevel == program.sideBySideLevel))
            continue;
        EXPECT_LT(toLevel, fromLevel) << include.from.toStdString() << " -> " << include.to.toStdString()
                                      << " runs from floor " << fromLevel << " to floor " << toLevel;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFloors, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// The floor of a file of the session library (path relative to its folder),
// by its most precise entry; -1 when none names it.
int sessionLevelOf(const QString& path)
{
    if (path.contains('/'))
        return levelOf(sessionFloors, path.section('/', 0, 0));
    const QString stem = path.section('.', 0, 0);
    const auto precisionOf = [&](const QString& entry) {
        if (entry == path)
            return 3;
        if (entry == stem)
            return 2;
        return entry.endsWith('*') && path.startsWith(entry.chopped(1)) ? 1 : 0;
    };
    int level = -1;
    int precision = 0;
    for (const Floor& floor : sessionFloors) {
        const int match = precisionOf(QLatin1String(floor.folder));
        if (match > precision) {
            precision = match;
            level = floor.level;
        }
    }
    return level;
}

// What a file stands with: its folder, or for a file of the root, its floor.
QString sessionUnitOf(const QString& path)
{
    return path.contains('/') ? path.section('/', 0, 0) : QStringLiteral("root %1").arg(sessionLevelOf(path));
}

// Each include of the session library's own headers (paths relative to its
// folder) that runs up or sideways, said in a line.
QStringList sessionArrowsUp(const QList<Include>& includes)
{
    QStringList arrows;
    for (const Include& include : includes) {
        const int from = sessionLevelOf(include.from);
        const int to = sessionLevelOf(include.to);
        if (sessionUnitOf(include.from) != sessionUnitOf(include.to) && to >= from)
            arrows.append(QStringLiteral("%1 (floor %2) -> %3 (floor %4)")
                              .arg(include.from).arg(from).arg(include.to).arg(to));
    }
    return arrows;
}

TEST(SessionFloors, EveryFileHasItsFloor)
{
    const QList<Include> includes = includesWithin(QLatin1String(SessionFolder));
    ASSERT_FALSE(includes.isEmpty()) << "no session library sources under " << treeFolder().toStdString();
    for (const Include& include : includes) {
        for (const QString& path : {include.from, include.to})
            EXPECT_GE(sessionLevelOf(path), 0) << path.toStdString() << ": it is not in the floor table";
    }
}

TEST(SessionFloors, NoArrowRunsUpOrSideways)
{
    for (const QString& arrow : sessionArrowsUp(includesWithin(QLatin1String(SessionFolder))))
        ADD_FAILURE() << arrow.toStdString();
}

// The check names an include planted where it does not belong, and only such.
TEST(SessionFloors, APlantedArrowUpIsNamed)
{
    struct Case {
        const char* from;
        const char* to;
        bool named;
    };
    const Case cases[] = {
        {"model/OFWUserV2.cpp", "bind/IPKI.h", true},                // the model into a module binding
        {"model/OFWObjectCmd.cpp", "network/OAddress.h", true},      // the model into the network models
        {"OFirewallSession.h", "model/OFWObjectV2List.h", true},     // the session's class into the model
        {"OCmdDomain.cpp", "bind/BindingUi.h", true},                // the builder base into the bindings
        {"OConnectClientLogin.cpp", "OFirewallSession.h", true},     // the connection into the session
        {"OResultList.cpp", "OSessionPool.h", true},                 // the connection into the pool
        {"tasks/OTask.h", "bind/ModuleBinding.h", true},             // sideways
        {"rules/OFilter.cpp", "rules/OSlot.h", false},
        {"rules/OFilter.cpp", "model/OFWHostV2.h", false},
        {"network/OInterface.cpp", "model/OFWObjectCmd.h", false},
        {"OFirewallSession.cpp", "model/OFWObjectV2List.h", false},
        {"OConnectClient.cpp", "OConnectClientInternal.h", false},   // one floor of the root
        {"OSessionPool.cpp", "OTrust.h", false},
        {"webupdate/OUpdateTask.h", "tasks/OTask.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(sessionArrowsUp({{QLatin1String(c.from), QLatin1String(c.to)}}).size(), c.named ? 1 : 0);
    }
}

// An include is read in each of its forms: from the tree's top, by a bare
// name beside the including file, and by a path relative to it.
TEST(SessionFloors, APlantedArrowUpInEachFormIsNamed)
{
    const QString prefix = QLatin1String(SessionFolder) + '/';
    struct Case {
        const char* from;   // in the session library
        const char* line;
        const char* header; // what it includes, in the session library; empty: no header of the tree
        bool named;
    };
    const Case cases[] = {
        {"OConnectClientLogin.cpp", "#include \"OFirewallSession.h\"", "OFirewallSession.h", true},
        {"OConnectClientLogin.cpp", "#include \"./OSessionPool.h\"", "OSessionPool.h", true},
        {"model/OFWUserV2.cpp", "#include \"../bind/IPKI.h\"", "bind/IPKI.h", true},
        {"model/OFWUserV2.cpp", "  #  include \"../network/OAddress.h\"", "network/OAddress.h", true},
        {"model/OFWUserV2.cpp", "#include \"firewall/modules/src/bind/IPKI.h\"", "bind/IPKI.h", true},
        {"rules/OFilter.cpp", "#include \"OSlot.h\"", "rules/OSlot.h", false},
        {"rules/OFilter.cpp", "#include \"../model/OFWHostV2.h\"", "model/OFWHostV2.h", false},
        {"OConnectClient.cpp", "#include \"OConnectClientInternal.h\"", "OConnectClientInternal.h", false},
        {"OConnectClient.cpp", "#include \"NoSuchHeader.h\"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ": " + c.line);
        const QList<Include> read = includesOf({prefix + QLatin1String(c.from), {QLatin1String(c.line)}});
        if (*c.header == 0) {
            EXPECT_TRUE(read.isEmpty());
            continue;
        }
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0].to.toStdString(), (prefix + QLatin1String(c.header)).toStdString());
        const QList<Include> within = {{QLatin1String(c.from), read[0].to.mid(prefix.size())}};
        EXPECT_EQ(sessionArrowsUp(within).size(), c.named ? 1 : 0);
    }
    // Up the tree's floors in a relative form.
    const QList<Include> read
        = includesOf({QStringLiteral("commonlib/ZelString.cpp"), {QStringLiteral("#include \"../compo/BasicForm.h\"")}});
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].to.toStdString(), "compo/BasicForm.h");
    EXPECT_GT(treeLevelOf(treeFolderOf(read[0].to)), treeLevelOf(treeFolderOf(read[0].from)));
}

// A class is declared in one folder's header and its members are defined
// there too: a folder never fills in a class of another floor (a record of
// the data floor whose window methods a view would define, say).
TEST(ClassFloors, EveryClassIsDefinedInTheFolderOfItsHeader)
{
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:class|struct)\\s+(?:\\w+\\s+)?([A-Za-z_]\\w*)\\s*(?:final\\s*)?(?::[^;]*)?\\{?\\s*$"));
    static const QRegularExpression definition(
        QStringLiteral("^[A-Za-z_][\\w:<>,\\s\\*&]*?\\b([A-Za-z_]\\w*)::~?[A-Za-z_]\\w*\\s*\\("));
    // Declared in more than one folder: no folder can be told for it.
    QHash<QString, QSet<QString>> declaredIn;
    for (const Source& header : treeSources({QStringLiteral("*.h")})) {
        for (const QString& line : header.lines) {
            const QRegularExpressionMatch match = declaration.match(line);
            if (match.hasMatch())
                declaredIn[match.captured(1)].insert(floorFolderOf(header.path));
        }
    }
    ASSERT_TRUE(declaredIn.contains(QStringLiteral("MonLog")));
    for (const Source& source : treeSources({QStringLiteral("*.cpp")})) {
        const QString folder = floorFolderOf(source.path);
        for (const QString& line : source.lines) {
            const QRegularExpressionMatch match = definition.match(line);
            if (!match.hasMatch())
                continue;
            const QSet<QString> folders = declaredIn.value(match.captured(1));
            if (folders.size() != 1 || folders.contains(folder))
                continue;
            ADD_FAILURE() << source.path.toStdString() << " defines a member of " << match.captured(1).toStdString()
                          << ", declared in " << folders.begin()->toStdString() << ": " << line.trimmed().toStdString();
        }
    }
}

} // namespace

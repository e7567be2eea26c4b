// The suite's folders stand on floors: a folder includes only folders of a
// lower floor. Two tables: the tree's top folders (the libraries under the
// programs, each module library a folder of its own, the three programs side
// by side), and the monitor's own folders, whose families' data kinds share
// one floor and may use each other's records. The tests read the include
// lines of every source and name each arrow that runs up or sideways. Tests,
// benchmarks and the window-shot programs stand beside every floor and are
// left out.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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
    {"datasource", 5},
    {"tools", 5},
    {"shell", 6},
    {"app", 7},
    {"pictures", 7}, // the build-time picture maker
};
constexpr int KindsLevel = 3;

QString treeFolder()
{
    return QDir::cleanPath(QStringLiteral(TREE_SOURCE_DIR));
}

template <size_t N>
int levelOf(const Floor (&floors)[N], const QString& folder)
{
    for (const Floor& floor : floors) {
        if (folder == QLatin1String(floor.folder))
            return floor.level;
    }
    return -1;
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

// "kinds/system" for a file of a family's data kinds, else the top folder.
QString monitorFolderOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split('/');
    if (parts.size() > 2 && parts.first() == QLatin1String("kinds"))
        return parts[0] + '/' + parts[1];
    return parts.first();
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

// Every include of a header of the tree under folder (relative to the tree),
// from the sources there, both paths relative to the tree.
QList<Include> includesUnder(const QString& folder)
{
    const QDir root(treeFolder());
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+/[^\"]+)\""));
    QList<Include> includes;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (besideTheFloors(relative))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << relative.toStdString();
            continue;
        }
        while (!file.atEnd()) {
            const QRegularExpressionMatch match = includeLine.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch() && QFile::exists(root.filePath(match.captured(1))))
                includes.append({relative, match.captured(1)});
        }
    }
    return includes;
}

// Every include from the sources of the tree's floors.
QList<Include> treeIncludes()
{
    QStringList tops;
    for (const Floor& floor : treeFloors) {
        const QString top = QString::fromLatin1(floor.folder).section('/', 0, 0);
        if (!tops.contains(top))
            tops.append(top);
    }
    QList<Include> includes;
    for (const QString& top : tops)
        includes.append(includesUnder(top));
    return includes;
}

// The monitor's includes of its own headers, relative to crosspgui/.
QList<Include> monitorIncludes()
{
    const QString prefix = QStringLiteral("crosspgui/");
    QList<Include> includes;
    for (const Include& include : includesUnder(QStringLiteral("crosspgui"))) {
        if (include.to.startsWith(prefix))
            includes.append({include.from.mid(prefix.size()), include.to.mid(prefix.size())});
    }
    return includes;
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

TEST(IncludeFloors, EveryFolderHasItsFloor)
{
    const QList<Include> includes = monitorIncludes();
    ASSERT_FALSE(includes.isEmpty()) << "no monitor sources under " << treeFolder().toStdString();
    for (const Include& include : includes) {
        for (const QString& path : {include.from, include.to})
            EXPECT_GE(levelOf(monitorFloors, monitorFolderOf(path)), 0)
                << path.toStdString() << ": its folder is not in the floor table";
    }
}

TEST(IncludeFloors, NoArrowRunsUp)
{
    for (const Include& include : monitorIncludes()) {
        const QString from = monitorFolderOf(include.from);
        const QString to = monitorFolderOf(include.to);
        const int fromLevel = levelOf(monitorFloors, from);
        const int toLevel = levelOf(monitorFloors, to);
        if (from == to || (fromLevel == KindsLevel && toLevel == KindsLevel))
            continue;
        EXPECT_LT(toLevel, fromLevel) << include.from.toStdString() << " -> " << include.to.toStdString()
                                      << " runs from floor " << fromLevel << " to floor " << toLevel;
    }
}

} // namespace

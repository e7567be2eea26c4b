// The monitor's folders stand on floors: a folder includes only folders of a
// lower floor. The data kinds of the families share one floor and may use
// each other's records. This test reads the include lines of every source of
// the monitor and names each arrow that runs up or sideways.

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

const Floor floors[] = {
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

QString crosspguiFolder()
{
    return QDir::cleanPath(QStringLiteral(CROSSPGUI_TEST_DATA "/../.."));
}

// "kinds/system" for a file of a family's data kinds, else the top folder.
QString folderOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split('/');
    if (parts.size() > 2 && parts.first() == QLatin1String("kinds"))
        return parts[0] + '/' + parts[1];
    return parts.first();
}

int levelOf(const QString& folder)
{
    for (const Floor& floor : floors) {
        if (folder == QLatin1String(floor.folder))
            return floor.level;
    }
    return -1;
}

struct Include
{
    QString from;
    QString to;
};

// Every include of a monitor header in the monitor's own sources (the tests,
// crosspgui/tests and app/tests, stand beside every floor and are left out).
QList<Include> monitorIncludes()
{
    const QDir root(crosspguiFolder());
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s+\"crosspgui/([^\"]+)\""));
    QList<Include> includes;
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String("tests/")) || relative.contains(QLatin1String("/tests/")))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << relative.toStdString();
            continue;
        }
        while (!file.atEnd()) {
            const QRegularExpressionMatch match = includeLine.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch())
                includes.append({relative, match.captured(1)});
        }
    }
    return includes;
}

bool runsUp(const Include& include)
{
    const QString from = folderOf(include.from);
    const QString to = folderOf(include.to);
    if (from == to)
        return false;
    const int fromLevel = levelOf(from);
    const int toLevel = levelOf(to);
    if (fromLevel == KindsLevel && toLevel == KindsLevel)
        return false;
    return toLevel >= fromLevel;
}

TEST(IncludeFloors, EveryFolderHasItsFloor)
{
    const QList<Include> includes = monitorIncludes();
    ASSERT_FALSE(includes.isEmpty()) << "no sources under " << crosspguiFolder().toStdString();
    for (const Include& include : includes) {
        for (const QString& path : {include.from, include.to})
            EXPECT_GE(levelOf(folderOf(path)), 0) << path.toStdString() << ": its folder is not in the floor table";
    }
}

TEST(IncludeFloors, NoArrowRunsUp)
{
    for (const Include& include : monitorIncludes()) {
        EXPECT_FALSE(runsUp(include)) << include.from.toStdString() << " -> " << include.to.toStdString()
                                      << " runs from floor " << levelOf(folderOf(include.from)) << " to floor "
                                      << levelOf(folderOf(include.to));
    }
}

} // namespace

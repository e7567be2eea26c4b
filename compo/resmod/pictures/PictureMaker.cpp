/*
 * Finds icons in an installed icon theme, draws pictures with QPainter where none fits, and saves
 * a finished set as PNG files together with the .qrc list that names them. A picture's name drives
 * the choice: ThemeIconInName tests it against IconChoices and lets FindThemeIcon look for the
 * file, while DrawPicture works out shape and colour from the same name. An empty path means that
 * no icon was found, and MakePicture in ResmodPictures.cpp then draws instead. MakePictureLibrary
 * frames the whole run and calls `make` only once the application object exists.
 */
#include "compo/resmod/pictures/PictureMaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

// FindThemeIcon expects a folder for each size below it, named like 16x16, and in that a folder
// for each category.
const QString ThemeFolder = QStringLiteral("/usr/share/icons/Adwaita");

// The picture vocabulary: a word and the theme icon that shows it. Names are
// matched against the words in this order, first match wins: a word added at
// the end can only change the pictures of names no word above it matches.
struct TIconChoice {
    const char* word;
    // The file name without folder, size or suffix; FindThemeIcon adds ".png" or
    // "-symbolic.symbolic.png".
    const char* icon;
};
// A word also matches name parts that merely begin with it, which is why the order matters:
// "clear" stands above "cle" and "users" above "user". With "cle" first, "clear_16x16" would show
// dialog-password.
const TIconChoice IconChoices[] = {
    { "add", "list-add" },
    { "remove", "list-remove" },
    { "cancel", "process-stop" },
    { "ok", "object-select" },
    { "supervise_ok", "emblem-ok" },
    { "copy", "edit-copy" },
    { "modify", "document-edit" },
    { "refresh", "view-refresh" },
    { "play", "media-playback-start" },
    { "pause", "media-playback-pause" },
    { "redresh", "view-refresh" },
    { "exit", "application-exit" },
    { "open_file", "document-open" },
    { "export", "document-save-as" },
    { "import", "document-open" },
    { "trash", "user-trash" },
    { "clear", "edit-clear" },
    { "information", "dialog-information" },
    { "infos", "dialog-information" },
    { "warning", "dialog-warning" },
    { "be_carefull", "dialog-warning" },
    { "interrogation", "help-about" },
    { "key", "dialog-password" },
    { "cle", "dialog-password" },
    { "users", "system-users" },
    { "user", "avatar-default" },
    { "mail", "mail-unread" },
    { "send", "mail-send" },
    { "certificate", "application-certificate" },
    { "web", "web-browser" },
    { "url", "insert-link" },
    { "planete", "web-browser" },
    { "global", "network-workgroup" },
    { "network", "network-wired" },
    { "nerwork", "network-wired" },
    { "host", "computer" },
    { "firewall", "network-server" },
    { "connect", "network-transmit-receive" },
    { "disconnect", "network-offline" },
    { "alarm", "alarm" },
    { "chrono", "alarm" },
    { "logs", "text-x-generic" },
    { "events", "x-office-calendar" },
    { "rapport", "x-office-document" },
    { "sheet", "x-office-spreadsheet" },
    { "files", "folder" },
    { "database", "drive-harddisk" },
    { "raid", "drive-multidisk" },
    { "statistics", "x-office-presentation" },
    { "stats", "x-office-presentation" },
    { "graphics", "x-office-drawing" },
    { "translation", "preferences-desktop-locale" },
    { "engrenage", "emblem-system" },
    { "config", "preferences-system" },
    { "advanced", "preferences-other" },
    { "system", "computer" },
    { "plugins", "application-x-addon" },
    { "proxy", "preferences-system-network-proxy" },
    { "proxies", "preferences-system-network-proxy" },
    { "vpn", "network-vpn" },
    { "filter", "view-filter" },
    { "forbidden", "action-unavailable" },
    { "flag", "mail-mark-important" },
    { "swap", "object-flip-horizontal" },
    { "sort", "view-sort-descending" },
    { "node_collapse", "list-remove" },
    { "node_expand", "list-add" },
    { "wizard", "tools-check-spelling" },
    { "ellipsis", "view-more-horizontal" },
    { "combo", "go-down" },
    { "antivirus", "security-high" },
    { "antispam", "mail-mark-junk" },
    { "slots", "x-office-calendar" },
    { "qos", "network-cellular-signal-excellent" },
    { "bandwidth", "network-cellular-signal-excellent" },
    { "protocol", "network-transmit" },
    { "service", "network-server" },
    { "objects", "view-grid" },
    { "objet", "view-grid" },
    { "panel", "view-dual" },
    { "zel", "security-medium" },
    { "about", "help-about" },
    { "help", "help-browser" },
    { "save", "document-save" },
    { "find", "edit-find" },
    { "new_contact", "contact-new" },
    { "address_book", "x-office-address-book" },
    { "previous", "go-previous" },
    { "next", "go-next" },
    { "hide", "window-minimize" },
    { "maximize", "window-maximize" },
    { "cascade", "view-paged" },
    { "tile", "view-grid" },
    { "power", "system-shutdown" },
    { "dashboard", "view-app-grid" },
    { "generic", "application-x-generic" },
    { "vulnerability", "security-low" },
    { "feed", "application-rss+xml" },
    { "hardware", "drive-harddisk" },
    { "ipsec", "channel-secure" },
};

} // namespace

QString FindThemeIcon(const QString& icon, int size)
{
    // The rising order is what the early return below relies on: the first size that is large
    // enough is then also the smallest. A size without a folder lists no categories and is passed
    // over.
    static const int sizes[] = { 8, 16, 22, 24, 32, 48, 64, 96, 256, 512 };
    QString best;
    for (int s : sizes) {
        const QDir dir(QStringLiteral("%1/%2x%2").arg(ThemeFolder).arg(s));
        for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // The plain file is preferred to the symbolic one of the same category.
            for (const QString& file : { icon + ".png", icon + "-symbolic.symbolic.png" }) {
                const QString path = dir.filePath(category + "/" + file);
                if (QFile::exists(path)) {
                    // A hit that is too small is kept as a fallback. For size 20, a 16x16 file is
                    // remembered, then replaced by a 22x22 one, or returned at the end if no
                    // larger folder has the icon.
                    best = path;
                    if (s >= size)
                        return best;
                    // Reached only for sizes that are too small. It leaves just the loop over the
                    // two file names, so the remaining categories are still searched and the last
                    // hit among them is kept.
                    break;
                }
            }
        }
    }
    return best;
}

QString ThemeIconOfWord(const QString& word, int size)
{
    for (const TIconChoice& choice : IconChoices) {
        // The whole word must be equal, so "add_16x16" finds nothing here. The first equal entry
        // decides: unlike ThemeIconInName, this does not try further entries when the theme lacks
        // the icon.
        if (word == QLatin1String(choice.word))
            return FindThemeIcon(QLatin1String(choice.icon), size);
    }
    return {};
}

QString ThemeIconInName(const QString& name, int size)
{
    for (const TIconChoice& choice : IconChoices) {
        // The word must start the name or follow a "_", so "ok" does not match "book", but nothing
        // is asked of what comes after it. The words go into the pattern unescaped and must
        // therefore hold no characters special to regular expressions.
        const QRegularExpression word(QStringLiteral("(^|_)%1").arg(QLatin1String(choice.word)));
        if (word.match(name).hasMatch()) {
            const QString path = FindThemeIcon(QLatin1String(choice.icon), size);
            // When the theme lacks the icon the search goes on: "users_16x16" without a
            // system-users file still gets avatar-default through "user".
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

void DrawThemeIcon(QPainter& painter, const QString& iconFile, QSize cell)
{
    const int side = qMin(cell.width(), cell.height());
    const QImage themed = QImage(iconFile).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The offsets centre the icon in a cell that is not square: in a 24 by 16 cell a square icon
    // becomes 16 by 16 and starts at x = 4.
    painter.drawImage((cell.width() - themed.width()) / 2, (cell.height() - themed.height()) / 2, themed);
}

QColor ColourOf(const QString& name)
{
    // Only the part before the first "_" is hashed, so "mail_new" and "mail_old" share a colour.
    const uint hash = qHash(name.section('_', 0, 0));
    // The remainder keeps the hue within 0 to 359, the range fromHsv accepts. Saturation and value
    // are fixed, so only the hue differs between names.
    return QColor::fromHsv(static_cast<int>(hash % 360), 150, 200);
}

void DrawTitledPanel(QPainter& painter, const QString& title, QSize size, const QColor& colour)
{
    const QRect area(QPoint(0, 0), size);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour.darker(140));
    painter.fillRect(area, gradient);
    QFont font = painter.font();
    // The title follows the tighter side but never drops below 8 pixels: a 200 by 90 panel gives
    // min(30, 25) = 25, a 64 by 18 one gives 6 and is raised to 8.
    font.setPixelSize(qMax(8, qMin(size.height() / 3, size.width() / 8)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, title);
}

// The tests run from special names to general ones and the first that fits returns. The painter
// keeps the pen, brush, font and render hint set here, so a caller that goes on drawing with it
// must set its own.
void DrawPicture(QPainter& painter, const QString& name, QSize size)
{
    const QRect area(QPoint(0, 0), size);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("empty"))
        return;
    if (name.startsWith("led_") || name.startsWith("round_button")) {
        // The order decides for names with several of these words: "led_grey_off" takes the colour
        // of "off", and "round_button_down_red" that of "down". A name with none of them becomes
        // green.
        QColor colour = name.contains("black")                 ? Qt::black
            : name.contains("blue")                            ? QColor(40, 90, 220)
            : name.contains("off")                             ? QColor(90, 90, 90)
            : name.contains("grey")                            ? QColor(160, 160, 160)
            : name.contains("yellow") || name.contains("gold") ? QColor(230, 200, 40)
            : name.contains("warning")                         ? QColor(240, 140, 20)
            : name.contains("down")                            ? QColor(150, 30, 30)
            : name.contains("orange")                          ? QColor(245, 130, 30)
            : name.contains("red")                             ? QColor(210, 40, 40)
                                                               : QColor(40, 180, 60);
        painter.setBrush(colour);
        painter.setPen(colour.darker(150));
        // The inset leaves room for the outline, which is drawn centred on the ellipse's edge.
        painter.drawEllipse(area.adjusted(1, 1, -2, -2));
        return;
    }
    if (name.startsWith("checked") || name.startsWith("unchecked")) {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::darkGray);
        // One pixel less in width and height, because the outline adds one; otherwise the right
        // and bottom edges would fall outside the picture.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (name.startsWith("checked")) {
            painter.setPen(QPen(Qt::black, 2));
            // The tick is two strokes that meet at the bottom: in a 16 by 16 box from (3, 8) to
            // (7, 12), then up to (13, 3).
            painter.drawLine(3, size.height() / 2, size.width() / 2 - 1, size.height() - 4);
            painter.drawLine(size.width() / 2 - 1, size.height() - 4, size.width() - 3, 3);
        }
        return;
    }
    if (name.startsWith("gauge_")) {
        const QColor colour = name.contains("transp") ? GlyphBackground.darker(110)
            : name.contains("jauge")                  ? QColor(40, 90, 220)
                                                      : QColor(170, 190, 230);
        // Spans the full width but leaves two rows free above and below, so a piece must be more
        // than 4 pixels high to show anything.
        painter.fillRect(area.adjusted(0, 2, 0, -2), colour);
        return;
    }
    const QColor colour = ColourOf(name);
    if (size.width() >= 64 || size.height() >= 64) {
        QString title = name;
        // Drops the size from the title: "backup_server_300x50" is written as "BACKUP SERVER". The
        // spaces put in for "_" are also where the panel can wrap the text.
        title.remove(QRegularExpression("_\\d+x\\d+$"));
        DrawTitledPanel(painter, title.replace('_', ' ').toUpper(), size, colour);
        return;
    }
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    // The half pixels put the thin outline on pixel centres, so that antialiasing does not spread
    // it over two rows.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -1.5, -1.5), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(qMax(6, size.height() * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, name.left(1).toUpper());
}

int MakePictureLibrary(int argc, char** argv, const QString& listName, const QString& prefix,
    const std::function<std::vector<TPictureFile>()>& make)
{
    // Must come first: text cannot be drawn without an application object, and Qt removes the
    // options it knows, such as -platform, from argc and argv before the arguments are counted.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", qPrintable(QFileInfo(argv[0]).fileName()));
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The list is written to a temporary file that replaces the old one only at commit, so an
    // early return leaves the former list in place. Pictures already saved stay. The output folder
    // itself must exist, since the list is opened before any folder is made.
    QSaveFile qrc(out.filePath(listName + ".qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"" << prefix << "\">\n";
    for (const TPictureFile& picture : make()) {
        const QString relative = "pictures/" + picture.alias;
        const QString file = out.filePath(relative);
        // An alias may contain folders: "a/b.png" needs "pictures/a" to be made before the save.
        if (!out.mkpath(QFileInfo(relative).path()) || !picture.picture.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        list << "    <file alias=\"" << picture.alias << "\">" << relative << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    // Moves the text still buffered in the stream into the file; commit would otherwise miss it.
    list.flush();
    if (list.status() != QTextStream::Ok || !qrc.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    return 0;
}

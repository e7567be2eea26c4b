// Makes the pictures of the resource library: for each name of ResNames a PNG
// of the size the name ends with, from an icon of the installed freedesktop
// icon theme where one fits, otherwise drawn here; and the resource list that
// compiles them into the library under ":/resmod/<name>.png".
#include "compo/IRes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace {

const QString ThemeFolder = QStringLiteral("/usr/share/icons/Adwaita");
const QColor Background(0xEF, 0xEF, 0xEF);

// Words of a picture name and the theme icon that shows them, first match wins.
struct TIconChoice {
    const char* word;
    const char* icon;
};
const TIconChoice IconChoices[] = {
    { "add", "list-add" },
    { "remove", "list-remove" },
    { "cancel", "process-stop" },
    { "ok", "object-select" },
    { "supervise_ok", "emblem-ok" },
    { "copy", "edit-copy" },
    { "modify", "document-edit" },
    { "refresh", "view-refresh" },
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
};

QString FindThemeIcon(const QString& icon, int size)
{
    static const int sizes[] = { 8, 16, 22, 24, 32, 48, 64, 96, 256, 512 };
    QString best;
    for (int s : sizes) {
        const QDir dir(QStringLiteral("%1/%2x%2").arg(ThemeFolder).arg(s));
        for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& file : { icon + ".png", icon + "-symbolic.symbolic.png" }) {
                const QString path = dir.filePath(category + "/" + file);
                if (QFile::exists(path)) {
                    best = path;
                    if (s >= size)
                        return best;
                    break;
                }
            }
        }
    }
    return best;
}

QString IconFor(const QString& name, int size)
{
    for (const TIconChoice& choice : IconChoices) {
        const QRegularExpression word(QStringLiteral("(^|_)%1").arg(QLatin1String(choice.word)));
        if (word.match(name).hasMatch()) {
            const QString path = FindThemeIcon(QLatin1String(choice.icon), size);
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

QColor ColourOf(const QString& name)
{
    const uint hash = qHash(name.section('_', 0, 0));
    return QColor::fromHsv(static_cast<int>(hash % 360), 150, 200);
}

// A picture drawn for this project: a coloured tile with the name's initial,
// LEDs as discs, check boxes, gauge pieces and large pictures as titled panels.
void DrawPicture(QPainter& painter, const QString& name, QSize size)
{
    const QRect area(QPoint(0, 0), size);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name.startsWith("led_") || name.startsWith("round_button")) {
        QColor colour = name.contains("black")                 ? Qt::black
            : name.contains("blue")                            ? QColor(40, 90, 220)
            : name.contains("off")                             ? QColor(90, 90, 90)
            : name.contains("yellow") || name.contains("gold") ? QColor(230, 200, 40)
            : name.contains("warning")                         ? QColor(240, 140, 20)
            : name.contains("down")                            ? QColor(150, 30, 30)
                                                               : QColor(40, 180, 60);
        painter.setBrush(colour);
        painter.setPen(colour.darker(150));
        painter.drawEllipse(area.adjusted(1, 1, -2, -2));
        return;
    }
    if (name.startsWith("checked") || name.startsWith("unchecked")) {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (name.startsWith("checked")) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(3, size.height() / 2, size.width() / 2 - 1, size.height() - 4);
            painter.drawLine(size.width() / 2 - 1, size.height() - 4, size.width() - 3, 3);
        }
        return;
    }
    if (name.startsWith("gauge_")) {
        const QColor colour = name.contains("transp") ? Background.darker(110)
            : name.contains("jauge")                  ? QColor(40, 90, 220)
                                                      : QColor(170, 190, 230);
        painter.fillRect(area.adjusted(0, 2, 0, -2), colour);
        return;
    }
    const QColor colour = ColourOf(name);
    if (size.width() >= 64 || size.height() >= 64) {
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        gradient.setColorAt(0, colour.lighter(140));
        gradient.setColorAt(1, colour.darker(140));
        painter.fillRect(area, gradient);
        QFont font = painter.font();
        font.setPixelSize(qMax(8, qMin(size.height() / 3, size.width() / 8)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        QString title = name;
        title.remove(QRegularExpression("_\\d+x\\d+$"));
        painter.drawText(
            area.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, title.replace('_', ' ').toUpper());
        return;
    }
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -1.5, -1.5), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(qMax(6, size.height() * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, name.left(1).toUpper());
}

QImage MakePicture(const QString& name)
{
    const QRegularExpressionMatch match = QRegularExpression("(\\d+)x(\\d+)").match(name);
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(16, 16);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Background);
    QPainter painter(&picture);
    // Strips of two square glyphs (32 by 16) hold the picture and its grey twin.
    const bool strip = size.width() == 2 * size.height();
    const QSize cell = strip ? QSize(size.height(), size.height()) : size;
    const QString icon
        = cell.width() <= 48 && cell.height() <= 48 ? IconFor(name, qMax(cell.width(), cell.height())) : QString();
    QImage glyph(cell, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    {
        QPainter cellPainter(&glyph);
        if (!icon.isEmpty()) {
            const int side = qMin(cell.width(), cell.height());
            const QImage themed = QImage(icon).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            cellPainter.drawImage((cell.width() - themed.width()) / 2, (cell.height() - themed.height()) / 2, themed);
        } else {
            DrawPicture(cellPainter, name, cell);
        }
    }
    painter.drawImage(0, 0, glyph);
    if (strip) {
        QImage grey = glyph;
        GrayBitmap(grey);
        painter.drawImage(cell.width(), 0, grey);
    }
    painter.end();
    if (name.contains("_gris") || name.contains("_grey") || name.contains("_clair"))
        GrayBitmap(picture);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: resmod_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath("pictures");
    QFile qrc(out.filePath("resmod.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/resmod\">\n";
    for (int index = 1; index < TavrikResCount; ++index) {
        const QString name = QString::fromLatin1(ResNames[index]);
        const QString file = out.filePath("pictures/" + name + ".png");
        if (!MakePicture(name).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        list << "    <file alias=\"" << name << ".png\">pictures/" << name << ".png</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    return 0;
}

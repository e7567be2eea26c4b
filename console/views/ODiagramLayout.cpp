#include "console/views/ODiagramLayout.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr char kMagic[4] = {'T', 'V', 'D', 'G'};
constexpr quint16 kVersion = 1;
// The fewest bytes one stored object or link takes: bounds the counts a stream may claim.
constexpr qint64 kObjectBytes = 4 + 4 * 8;
constexpr qint64 kLinkBytes = 4 + 4 + 4 + 4 + 4 + 1 + 1 + 1 + 1 + 1;

bool CountFits(QDataStream& in, quint32 count, qint64 each)
{
    const QIODevice* device = in.device();
    return in.status() == QDataStream::Ok && qint64(count) * each <= device->size() - device->pos();
}

} // namespace

Qt::PenStyle LinkPenStyle(int linkType)
{
    switch (linkType) {
    case 1:
        return Qt::DashDotDotLine;
    case 2:
        return Qt::DashLine;
    default:
        return Qt::SolidLine;
    }
}

QByteArray TDiagramLayout::Write() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic, sizeof kMagic);
    out << kVersion << quint32(Objects.size());
    for (const TDiagramObjectLayout& object : Objects)
        out << qint32(object.EntityID) << object.Rect.x() << object.Rect.y() << object.Rect.width()
            << object.Rect.height();
    out << quint32(Links.size());
    for (const TDiagramLinkLayout& link : Links) {
        out << qint32(link.SourceID) << qint32(link.DestID) << quint32(link.Points.size());
        for (const QPointF& point : link.Points)
            out << point.x() << point.y();
        out << link.Label << quint32(link.Color.rgb()) << quint8(link.PenStyle) << quint8(link.Width)
            << qint8(link.Picture) << link.SourceArrow << link.DestArrow;
    }
    return bytes;
}

bool TDiagramLayout::Read(const QByteArray& bytes)
{
    Objects.clear();
    Links.clear();
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof kMagic];
    quint16 version = 0;
    if (in.readRawData(magic, sizeof magic) != int(sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic))
        return false;
    in >> version;
    quint32 count = 0;
    in >> count;
    if (version == 0 || version > kVersion || !CountFits(in, count, kObjectBytes))
        return false;
    TDiagramLayout read;
    for (quint32 i = 0; i < count; ++i) {
        qint32 id = 0;
        double x = 0, y = 0, width = 0, height = 0;
        in >> id >> x >> y >> width >> height;
        read.Objects.push_back({id, QRectF(x, y, width, height)});
    }
    in >> count;
    if (!CountFits(in, count, kLinkBytes))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        TDiagramLinkLayout link;
        qint32 source = 0, dest = 0;
        quint32 points = 0;
        in >> source >> dest >> points;
        if (!CountFits(in, points, 16))
            return false;
        link.SourceID = source;
        link.DestID = dest;
        for (quint32 p = 0; p < points; ++p) {
            double x = 0, y = 0;
            in >> x >> y;
            link.Points.emplace_back(x, y);
        }
        quint32 rgb = 0;
        quint8 pen = 0, width = 0;
        qint8 picture = 0;
        in >> link.Label >> rgb >> pen >> width >> picture >> link.SourceArrow >> link.DestArrow;
        link.Color = QColor::fromRgb(rgb);
        link.PenStyle = pen;
        link.Width = width;
        link.Picture = picture;
        read.Links.push_back(std::move(link));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    *this = std::move(read);
    return true;
}

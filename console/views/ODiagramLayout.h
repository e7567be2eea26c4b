#pragma once

// The stored layout of one topology's diagram: where each entity's object
// sits and how each link between two objects looks. Written into the
// topology's "<id>.grp" entry in a versioned form of our own.

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

struct TDiagramObjectLayout {
    int32_t EntityID = -1;
    QRectF Rect;
};

struct TDiagramLinkLayout {
    int32_t SourceID = -1, DestID = -1;
    std::vector<QPointF> Points;   // intermediate points, source to destination
    QString Label;
    QColor Color = Qt::black;
    uint8_t PenStyle = Qt::SolidLine;
    uint8_t Width = 1;
    int8_t Picture = -1;   // encryption picture: -1 none, 3 low, 4 high
    bool SourceArrow = false, DestArrow = false;
};

struct TDiagramLayout {
    std::vector<TDiagramObjectLayout> Objects;
    std::vector<TDiagramLinkLayout> Links;

    QByteArray Write() const;
    // False, with the layout left empty, for a stream that is not a layout of
    // ours (an older diagram format, a newer version, cut or damaged bytes).
    bool Read(const QByteArray& bytes);
};

// The link types' pen styles (Ethernet, wifi, dialup, VPN, custom).
Qt::PenStyle LinkPenStyle(int linkType);

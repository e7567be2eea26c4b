/*
 * Draws the small interface tiles and picks the one that fits an interface's kind and state. The
 * tiles are drawn once into an image list, and the choice returns a position in that list, so the
 * order of drawing and the numbers in the switch belong together. The session must be set before a
 * picture is chosen, since a dial-up's picture depends on the command version.
 */
#include "firewall/modules/Network/src/DNetwork.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OBridgeMember.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/ImageList.h"

#include "commonlib/ZelString.h"

#include <QPainter>

#include <cassert>

namespace {

// Tiles: 0-9 enabled (Ethernet, Wi-Fi, bridge, VLAN unprotected/protected, dial-up off/on/backup),
// 10-16 the disabled ones, greyed.
void AddPictures(TImageList& images)
{
    struct Tile {
        char letter;
        QColor colour;
        bool shield;
    };
    const QColor blue(50, 110, 200), green(50, 150, 80), brown(150, 100, 50), violet(120, 80, 170),
        grey(150, 150, 150), orange(220, 140, 30);
    // The order is fixed by GetInterfaceImageIndex: for all but dial-ups, the disabled tile stands
    // exactly 10 places after the enabled one. Insert a tile and those numbers must move too.
    const Tile tiles[] = {{'E', blue, false},   {'E', blue, true},    {'W', green, false}, {'W', green, true},
                          {'B', brown, false},  {'V', violet, false}, {'V', violet, true}, {'D', grey, false},
                          {'D', green, false},  {'D', orange, false}, {'E', grey, false},  {'E', grey, true},
                          {'W', grey, false},   {'W', grey, true},    {'B', grey, false},  {'V', grey, false},
                          {'V', grey, true}};
    for (const Tile& tile : tiles)
        images.Add(InterfaceTile(tile.letter, tile.colour, tile.shield, 16));
}

} // namespace

QPixmap InterfaceTile(char letter, const QColor& colour, bool shield, int size)
{
    // All drawing uses 16-unit coordinates and is scaled: at size 32 the scale is 2 and the
    // 11-pixel letter comes out at 22.
    const qreal scale = size / 16.0;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    if (shield) {
        painter.setBrush(QColor(230, 190, 40));
        painter.drawEllipse(QRectF(10, 10, 6, 6));
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 14, 16), Qt::AlignCenter, QString(QChar(letter)));
    // Painting has to end before the pixmap is handed back, as the painter is still in scope at
    // the return.
    painter.end();
    return picture;
}

TdmNetwork::TdmNetwork()
    : images_(std::make_unique<TImageList>(16, 16))
{
    AddPictures(*images_);
}

TdmNetwork::~TdmNetwork() = default;

int32_t TdmNetwork::GetInterfaceImageIndex(const TNetworkConfig& config, const TInterface& item) const
{
    assert(session_ && "the session is set before the pictures are chosen");
    // Only for kinds whose objects are TBridgeMember, because the cast is unchecked. A disabled,
    // protected Wi-Fi interface gives 3 + 10 = 13, the grey W with the dot.
    const auto member = [&](int32_t open, int32_t shielded) {
        const bool protectedMember = static_cast<const TBridgeMember&>(item).Protected;
        return (protectedMember ? shielded : open) + (item.State ? 0 : 10);
    };
    switch (item.Kind) {
    case ikEthernet:
        return member(0, 1);
    case ikWifi:
        return member(2, 3);
    case ikVLan:
        return member(5, 6);
    case ikBridge:
        return item.State ? 4 : 14;
    case ikDialup: {
        const auto& dialup = static_cast<const TDialup&>(item);
        // A disabled carrier shows a PPPoE dial-up as off, whatever its own state says. A carrier
        // that is not found changes nothing, and the checks below decide.
        if (dialup.DialType == dtPPPoE)
            if (const TInterface* carrier = config.Interfaces().FindByName(dialup.PPPoEInterface);
                carrier && !carrier->State)
                return 7;
        // From command version 6 on the State flag decides; below that the DialStatus text does,
        // and a text other than off, on or backup has no picture.
        if (session_->GetCommandVersion() >= 6)
            return dialup.State ? 8 : 7;
        if (SameText(dialup.DialStatus, "off"))
            return 7;
        if (SameText(dialup.DialStatus, "on"))
            return 8;
        return SameText(dialup.DialStatus, "backup") ? 9 : -1;
    }
    default:
        return -1;
    }
}

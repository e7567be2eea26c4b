/*
 * Edits the look of a diagram link in a modal dialog. EditNewLinkStyle and EditLinkStyle both
 * remove the VPN entry, load the link into the controls, run the dialog and store the controls
 * back only when it is accepted. A link carries no type of its own here: the type is read from its
 * colour on loading, and the pen style is derived from the chosen type on storing. Choosing a type
 * resets the colour and the encryption level, which dictates the order of the steps in LoadLink.
 */
#include "console/views/FLinkStyle.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "compo/GroupBoxEx.h"
#include "compo/IRes.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The encryption levels in combo order and the picture each puts on the link.
constexpr int kEncryptionPictures[] = {-1, 3, 4};

// The order of the items matters: LoadLink and StoreLink treat index 0 as no arrow and index 1 as
// an arrow.
QComboBox* ArrowCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems({"None", "Arrow"});
    return combo;
}

} // namespace

QColor LinkTypeColor(int linkType)
{
    // Types outside 0 to 4 are pulled to the nearest end, so 9 gives the custom colour and -1 the
    // Ethernet one.
    const TLinkColor& c = LinkColors.at(static_cast<size_t>(std::clamp(linkType, 0, 4)));
    return QColor(c.Red, c.Green, c.Blue);
}

int LinkTypeOfColor(const QColor& color)
{
    // Only red, green and blue are compared; the alpha channel plays no part in finding the type.
    return LinkTypeFromColor({uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())});
}

TforLinkStyle::TforLinkStyle(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forLinkStyle");
    setWindowTitle("Link style");
    auto* layout = new QGridLayout(ClientArea());

    rgLinkType = new QGroupBox("Types", ClientArea());
    rgLinkType->setObjectName("rgLinkType");
    auto* types = new QVBoxLayout(rgLinkType);
    linkTypes = new QButtonGroup(rgLinkType);
    int id = 0;
    // The ids run from 0 in this order and are used directly as link type numbers, so the captions
    // have to match LinkTypeColor as well as the initial vpnPosition_ and customPosition_.
    for (const char* caption : {"Ethernet", "wifi", "dialup", "VPN", "custom"}) {
        auto* entry = new QRadioButton(caption, rgLinkType);
        types->addWidget(entry);
        linkTypes->addButton(entry, id++);
    }
    types->addStretch();
    // idClicked comes from user clicks only, not from setChecked, which is why SelectEntry calls
    // the handler itself.
    connect(linkTypes, &QButtonGroup::idClicked, this, [this] { rgLinkTypeClick(); });

    gbProperties = new TGroupBoxEx(ClientArea());
    gbProperties->setObjectName("gbProperties");
    gbProperties->setTitle("Properties");
    auto* properties = new QVBoxLayout(gbProperties);
    bLinkColor = new TButtonEllipsis(gbProperties);
    bLinkColor->setObjectName("bLinkColor");
    bLinkColor->setText("Color of &link...");
    bLinkColor->SetEllipsisDialog(edColorPalette);
    bLinkColor->setMinimumWidth(150);
    SetButtonColor(LinkTypeColor(4));
    properties->addWidget(bLinkColor);
    properties->addStretch();

    gbAttributs = new QGroupBox("Attributes", ClientArea());
    gbAttributs->setObjectName("gbAttributs");
    auto* attributes = new QFormLayout(gbAttributs);
    cbThroughtputHigh = new QCheckBox("High throughtput", gbAttributs);
    cbThroughtputHigh->setObjectName("cbThroughtputHigh");
    cbEncryptionLevel = new QComboBox(gbAttributs);
    cbEncryptionLevel->setObjectName("cbEncryptionLevel");
    // The three messages must stay in step with kEncryptionPictures, since the combo index is used
    // to look up the picture.
    for (int message : {632, 1431, 1433})
        cbEncryptionLevel->addItem(AnsiToQString(GlobalTranslationContainer().GetMessage(message)));
    cbEncryptionLevel->setCurrentIndex(0);
    attributes->addRow(cbThroughtputHigh);
    attributes->addRow("Encryption level:", cbEncryptionLevel);

    auto* labelRow = new QHBoxLayout;
    eLinkLabel = new TTavrikEdit(ClientArea());
    eLinkLabel->setObjectName("eLinkLabel");
    // The filter lets Enter and Escape close the dialog while the cursor is in the label.
    eLinkLabel->installEventFilter(this);
    labelRow->addWidget(new QLabel("Link label:", ClientArea()));
    labelRow->addWidget(eLinkLabel, 1);

    gbSource = new QGroupBox("Source", ClientArea());
    gbSource->setObjectName("gbSource");
    cbSourceArrow = ArrowCombo(gbSource, "cbSourceArrow");
    auto* source = new QFormLayout(gbSource);
    source->addRow("Arrow:", cbSourceArrow);
    gbDest = new QGroupBox("Destination", ClientArea());
    gbDest->setObjectName("gbDest");
    cbDestArrow = ArrowCombo(gbDest, "cbDestArrow");
    auto* dest = new QFormLayout(gbDest);
    dest->addRow("Arrow:", cbDestArrow);

    layout->addWidget(rgLinkType, 0, 0, 2, 1);
    layout->addWidget(gbProperties, 0, 1);
    layout->addWidget(gbAttributs, 1, 1);
    layout->addLayout(labelRow, 2, 0, 1, 2);
    layout->addWidget(gbSource, 3, 0);
    layout->addWidget(gbDest, 3, 1);
    // This has to come last: it runs rgLinkTypeClick, which uses the properties box, the colour
    // button and the encryption combo.
    SelectEntry(0);
}

void TforLinkStyle::RemoveVpnEntry()
{
    // After the first call "custom" sits at position 3, the value vpnPosition_ still holds, so a
    // second pass would delete the custom entry.
    if (vpnRemoved_)
        return;
    QAbstractButton* vpn = linkTypes->button(vpnPosition_);
    QAbstractButton* custom = linkTypes->button(customPosition_);
    // The choice is read before the buttons leave the group. A checked VPN entry passes its check
    // mark on to "custom", so one entry remains chosen.
    const bool wasCustom = custom->isChecked() || vpn->isChecked();
    linkTypes->removeButton(vpn);
    delete vpn;
    linkTypes->removeButton(custom);
    // Custom moves from id 4 to 3 to keep the ids without a gap, because SelectEntry clamps by the
    // number of buttons.
    --customPosition_;
    linkTypes->addButton(custom, customPosition_);
    vpnRemoved_ = true;
    if (wasCustom)
        custom->setChecked(true);
}

// Ids 0 to 2 are the types themselves. Once VPN is removed, id 3 belongs to "custom" and is
// translated back to type 4.
int TforLinkStyle::GetLinkType() const
{
    const int entry = linkTypes->checkedId();
    return vpnRemoved_ && entry == customPosition_ ? 4 : entry;
}

// Accepts a link type as well as a position: with four entries left, both 3 and 4 end at id 3,
// "custom". It also resets the colour and encryption, so values of a link have to be set after
// this call.
void TforLinkStyle::SelectEntry(int entry)
{
    const QList<QAbstractButton*> entries = linkTypes->buttons();
    QAbstractButton* button = linkTypes->button(std::clamp(entry, 0, int(entries.size()) - 1));
    button->setChecked(true);
    rgLinkTypeClick();
}

void TforLinkStyle::rgLinkTypeClick()
{
    const int type = GetLinkType();
    // The colour can be chosen freely only for the custom type; the others show their default
    // colour.
    gbProperties->setEnabled(type == 4);
    SetButtonColor(LinkTypeColor(type));
    cbEncryptionLevel->setCurrentIndex(0);
}

QColor TforLinkStyle::ButtonColor() const
{
    // The mask keeps the 24 colour bits of the number held by the button and drops the top byte.
    return QColor(ColorToRgb(bLinkColor->GetAsInteger() & 0xFFFFFF));
}

void TforLinkStyle::SetButtonColor(const QColor& color)
{
    // Ten characters fit exactly: the dollar sign, eight hex digits and the closing zero.
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(RgbToColor(color.rgb())));
    bLinkColor->SetText(text);
    bLinkColor->update();
}

int TforLinkStyle::EncryptionPicture() const
{
    // An index of -1, when nothing is selected, is clamped to 0 and gives -1; index 2 gives
    // picture 4.
    return kEncryptionPictures[std::clamp(cbEncryptionLevel->currentIndex(), 0, 2)];
}

void TforLinkStyle::LoadLink(const TDiagramLinkLayout& link)
{
    eLinkLabel->setText(link.Label);
    // The type's entry: after "VPN" is gone, types from 3 on take the last entry ("custom").
    SelectEntry(LinkTypeOfColor(link.Color));
    // SelectEntry has just put the type's default colour on the button, so the link's own colour
    // is restored afterwards. The encryption level below follows for the same reason.
    SetButtonColor(link.Color);
    // StoreLink writes width 4 or 1, and the limit of 3 separates the two.
    cbThroughtputHigh->setChecked(link.Width > 3);
    const auto* picture = std::find(std::begin(kEncryptionPictures), std::end(kEncryptionPictures), link.Picture);
    // The position in the table is the combo index: picture 4 gives 2, and a picture not in the
    // table falls back to 0.
    cbEncryptionLevel->setCurrentIndex(
        picture == std::end(kEncryptionPictures) ? 0 : int(picture - std::begin(kEncryptionPictures)));
    cbSourceArrow->setCurrentIndex(link.SourceArrow ? 1 : 0);
    cbDestArrow->setCurrentIndex(link.DestArrow ? 1 : 0);
}

void TforLinkStyle::StoreLink(TDiagramLinkLayout& link) const
{
    link.Label = eLinkLabel->text();
    link.Color = ButtonColor();
    // The pen style is not loaded from the link but worked out from the chosen type each time.
    link.PenStyle = uint8_t(LinkPenStyle(GetLinkType()));
    link.Width = cbThroughtputHigh->isChecked() ? 4 : 1;
    link.Picture = int8_t(EncryptionPicture());
    link.SourceArrow = cbSourceArrow->currentIndex() == 1;
    link.DestArrow = cbDestArrow->currentIndex() == 1;
}

void TforLinkStyle::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    eLinkLabel->setFocus();
}

bool TforLinkStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eLinkLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // Returning true keeps the key from the edit and from any further handling, so the
            // dialog is closed just once.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return TforBasic::eventFilter(watched, event);
}

bool EditLinkStyle(TDiagramLinkLayout& link, QWidget* parent)
{
    TforLinkStyle dialog(parent);
    // VPN has to go before LoadLink, because SelectEntry clamps to the entries present at that
    // moment.
    dialog.RemoveVpnEntry();
    dialog.LoadLink(link);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.StoreLink(link);
    return true;
}

bool EditNewLinkStyle(TDiagramLinkLayout& link, int linkType, QWidget* parent)
{
    // The type is handed over through the colour: LoadLink turns it back into an entry, so no
    // separate parameter is needed.
    link.Color = LinkTypeColor(linkType);
    return EditLinkStyle(link, parent);
}

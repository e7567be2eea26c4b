#pragma once

// The link style dialog of the topology diagram: a link's type, colour,
// label, throughput, encryption level and arrows.

#include "console/views/ODiagramLayout.h"

#include "compo/BasicForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TButtonEllipsis;
class TGroupBoxEx;
class TTavrikEdit;

// The default colour of a link type (Ethernet 0, wifi 1, dialup 2, VPN 3, custom 4).
QColor LinkTypeColor(int linkType);
// The type whose default colour the colour is; 4 ("custom") for any other.
int LinkTypeOfColor(const QColor& color);

class TforLinkStyle : public TforBasic {
    Q_OBJECT
public:
    explicit TforLinkStyle(QWidget* owner = nullptr);

    // The dialog never offers "VPN": the entry goes, "custom" takes its place.
    void RemoveVpnEntry();
    // The chosen type: once "VPN" is gone, the custom entry gives 4.
    int GetLinkType() const;
    void SelectEntry(int entry);
    // Fills the dialog from a link and writes the choice back to it.
    void LoadLink(const TDiagramLinkLayout& link);
    void StoreLink(TDiagramLinkLayout& link) const;
    // The picture of the chosen encryption level (-1, 3 or 4).
    int EncryptionPicture() const;

    QGroupBox* rgLinkType;
    QButtonGroup* linkTypes;
    TGroupBoxEx* gbProperties;
    TButtonEllipsis* bLinkColor;
    QGroupBox* gbAttributs;
    QCheckBox* cbThroughtputHigh;
    QComboBox* cbEncryptionLevel;
    TTavrikEdit* eLinkLabel;
    QGroupBox *gbSource, *gbDest;
    QComboBox *cbSourceArrow, *cbDestArrow;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rgLinkTypeClick();
    QColor ButtonColor() const;
    void SetButtonColor(const QColor& color);

    int vpnPosition_ = 3;
    int customPosition_ = 4;
    bool vpnRemoved_ = false;
};

// A new link: the dialog starts from the link's label, type (by its colour),
// width, encryption picture and arrows; on OK the link takes the choice.
bool EditNewLinkStyle(TDiagramLinkLayout& link, int linkType, QWidget* parent);
// An existing link: its own values, its type read from its colour.
bool EditLinkStyle(TDiagramLinkLayout& link, QWidget* parent);

/*
 * Builds the hardware form once and refills it from the data kinds of the current appliance. The
 * constructor creates the boxes and then attaches the RAID and disk models to their trees, while
 * setClientId stores the appliance, hands it to both models and redraws the boxes. The update
 * methods read the shared client member, look up the kind they need, and then either hide their
 * box or fill and show it. The RAID and disk rows come from the models, so the methods for those
 * two boxes only deal with visibility and layout.
 */
#include "crosspgui/systemviews/HardwareWidget.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/common/WindowHelpers.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/systemviews/HardwareKinds.h"
#include "crosspgui/systemviews/RaidModel.h"
#include "crosspgui/systemviews/SystemDiskModel.h"
#include "crosspgui/systemviews/SystemDiskSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/common/FormParts.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>
#include <QTreeView>

using FormParts::gridOf;
using FormParts::named;
using HardwareKinds::formText;
using HardwareKinds::propertiesOf;

namespace {

// Goes through QIcon, which scales a larger image down to the requested size but does not enlarge
// a smaller one. A path without an image gives a null pixmap, which leaves the label blank.
QPixmap picture(const QString& path, int size)
{
    return QIcon(path).pixmap(size, size);
}

} // namespace

HardwareWidget::HardwareWidget()
{
    // Must run first: tvRaid and tvDisks are null until the form is built, and the lines below use
    // them.
    setupForm();
    raidModel = new RaidModel(this);
    tvRaid->setModel(raidModel);
    tvRaid->setAlternatingRowColors(true);
    diskModel = new SystemDiskModel(this);
    diskSortModel = new SystemDiskSortModel(this);
    // The tree shows the sort model and not diskModel itself, so a click on a header reorders only
    // the proxy's rows. Indexes taken from tvDisks therefore belong to diskSortModel and need
    // mapping before they are used on diskModel.
    diskSortModel->setSourceModel(diskModel);
    tvDisks->setModel(diskSortModel);
    tvDisks->setAlternatingRowColors(true);
    tvDisks->setSortingEnabled(true);
    tvDisks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvDisks->addCopyToClipboardAction();
    diskColumnsMenu = new TreeViewColumnsMenu(tvDisks, QStringLiteral("hardware_forms"), QStringLiteral("tvDisks"),
                                              MonitorConfig::instance()->settings());
}

// Stacks the boxes in one column, with a gap left in the row numbers at 3, 4 and 7. Empty rows and
// hidden boxes take no height, so the visible boxes close up when an appliance lacks some
// hardware.
void HardwareWidget::setupForm()
{
    setObjectName(QStringLiteral("HardwareForm"));
    resize(931, 1599);
    auto* grid = gridOf(this, "gridLayout");
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(setupHighAvailability(), 0, 0);
    grid->addWidget(setupGprs(), 1, 0);
    grid->addWidget(setupCryptoCard(), 2, 0);

    gbRaid = named(new QGroupBox(formText("Raid"), this), "gbRaid");
    tvRaid = named(new QTreeView(gbRaid), "tvRaid");
    tvRaid->setMaximumHeight(120);
    tvRaid->setSortingEnabled(false);
    gridOf(gbRaid, "gridLayout5")->addWidget(tvRaid, 0, 0);
    grid->addWidget(gbRaid, 5, 0);

    gbDisks = named(new QGroupBox(formText("Log disks"), this), "gbDisks");
    tvDisks = named(new TreeView(gbDisks), "tvDisks");
    tvDisks->setMaximumHeight(120);
    tvDisks->setToolTip(QString());
    tvDisks->setWhatsThis(QString());
    gridOf(gbDisks, "gridLayout16")->addWidget(tvDisks, 0, 0);
    grid->addWidget(gbDisks, 6, 0);
    // The expanding spacer in the last row takes the spare height, which keeps the boxes together
    // at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
}

// Starts from a copy of this widget's font, so making it bold at 8 points changes the label alone
// and not the form.
QLabel* HardwareWidget::valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = font();
    bold.setPointSize(8);
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Takes two cells, the caption at column and the value at column + 1, so a second pair in the same
// row has to start two columns further: pairs at 0 and 2 fill columns 0 to 3. The grid must
// already be installed on its box, because the caption gets its parent from the grid.
void HardwareWidget::addPair(QGridLayout* grid, int row, int column, const char* captionName, const char* caption,
                             QLabel* value)
{
    grid->addWidget(named(new QLabel(formText(caption), grid->parentWidget()), captionName), row, column);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, column + 1);
}

QGroupBox* HardwareWidget::setupGprs()
{
    gbGprs = named(new QGroupBox(formText("3G modem"), this), "gbGprs");
    gbGprs->setMinimumSize(0, 0);
    auto* grid = gridOf(gbGprs, "gridLayout_4");
    // The captions and values sit in two nested grids. A layout is not a widget, so the labels are
    // given gbGprs as their parent, and the outer grid takes ownership of both layouts when they
    // are added.
    auto* captions = named(new QGridLayout, "glGprsLabel");
    captions->setSizeConstraint(QLayout::SetMaximumSize);
    captions->addWidget(named(new QLabel(formText("Signal quality:"), gbGprs), "labGprsSignalQuality"), 0, 0);
    captions->addWidget(named(new QLabel(formText("Operator:"), gbGprs), "labGprsOperator"), 1, 0);
    auto* values = named(new QGridLayout, "glGprsValue");
    labGprsSignalQualityIcon = valueLabel(gbGprs, "labGprsSignalQualityIcon");
    labOperatorValue = valueLabel(gbGprs, "labOperatorValue");
    values->addWidget(labGprsSignalQualityIcon, 0, 0);
    values->addWidget(labOperatorValue, 1, 0);
    grid->addLayout(captions, 0, 0);
    grid->addLayout(values, 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    return gbGprs;
}

// Uses a grid of three columns: the picture and the state text (spanning two) in row 0, the error
// box across all three in row 1, then the flow box over columns 0 and 1 beside the request box in
// column 2.
QGroupBox* HardwareWidget::setupCryptoCard()
{
    gbCryptocard = named(new QGroupBox(formText("Cryptographic card"), this), "gbCryptocard");
    auto* grid = gridOf(gbCryptocard, "gridLayout1");
    imgCryptoState = named(new QLabel(gbCryptocard), "imgCryptoState");
    imgCryptoState->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    labCryptoState = valueLabel(gbCryptocard, "labCryptoState");
    grid->addWidget(imgCryptoState, 0, 0);
    grid->addWidget(labCryptoState, 0, 1, 1, 2);

    gbCryptoCardError = named(new QGroupBox(formText("Error informations"), gbCryptocard), "gbCryptoCardError");
    auto* errors = gridOf(gbCryptoCardError, "gridLayout2");
    labLibVersionValue = valueLabel(gbCryptoCardError, "labLibVersionValue");
    labDriverVersionValue = valueLabel(gbCryptoCardError, "labDriverVersionValue");
    labStatsErrorValue = valueLabel(gbCryptoCardError, "labStatsErrorValue");
    labInternalErrorValue = valueLabel(gbCryptoCardError, "labInternalErrorValue");
    labAsymErrorValue = valueLabel(gbCryptoCardError, "labAsymErrorValue");
    labSymErrorValue = valueLabel(gbCryptoCardError, "labSymErrorValue");
    addPair(errors, 0, 0, "labLibVersion", "Library version:", labLibVersionValue);
    addPair(errors, 0, 2, "labDriverVersion", "Driver version:", labDriverVersionValue);
    addPair(errors, 1, 0, "labStatsError", "Stats error:", labStatsErrorValue);
    addPair(errors, 1, 2, "labInternalError", "Internal error:", labInternalErrorValue);
    addPair(errors, 2, 0, "labAsymError", "Asymmetric operation error:", labAsymErrorValue);
    addPair(errors, 2, 2, "labSymError", "Symmetric operation error:", labSymErrorValue);
    grid->addWidget(gbCryptoCardError, 1, 0, 1, 3);

    // The flow and request boxes are kept in local variables only, since they are shown and hidden
    // together with their parent gbCryptocard. Their value labels are members because
    // updateCryptoCard refills them.
    auto* flow = named(new QGroupBox(formText("Flow"), gbCryptocard), "gbCryptoFlow");
    flow->setAlignment(Qt::AlignHCenter);
    auto* flows = gridOf(flow, "gridLayout3");
    labRdmByteFlowValue = valueLabel(flow, "labRdmByteFlowValue");
    labDESFlowValue = valueLabel(flow, "labDESFlowValue");
    addPair(flows, 0, 0, "labRdmByteFlow", "Random bytes generated:", labRdmByteFlowValue);
    addPair(flows, 1, 0, "labDESFlow", "Encrypted/decrypted with DES/3DES bytes:", labDESFlowValue);
    // The request box next to this one has four rows against two here, so the spacer absorbs the
    // difference and keeps both pairs at the top.
    flows->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    grid->addWidget(flow, 2, 0, 1, 2);

    auto* request = named(new QGroupBox(formText("Request"), gbCryptocard), "gbCryptoRequest");
    request->setAlignment(Qt::AlignHCenter);
    auto* requests = gridOf(request, "gridLayout4");
    labRdmGenRequestValue = valueLabel(request, "labRdmGenRequestValue");
    labDHRequestValue = valueLabel(request, "labDHRequestValue");
    labRSARequestValue = valueLabel(request, "labRSARequestValue");
    labDESRequestValue = valueLabel(request, "labDESRequestValue");
    addPair(requests, 0, 0, "labRdmGenRequest", "Random generation:", labRdmGenRequestValue);
    addPair(requests, 1, 0, "labDHRequest", "Diffie-Hellman:", labDHRequestValue);
    addPair(requests, 2, 0, "labRSARequest", "RSA:", labRSARequestValue);
    addPair(requests, 3, 0, "labDESRequest", "DES/3DES:", labDESRequestValue);
    grid->addWidget(request, 2, 2);
    return gbCryptocard;
}

void HardwareWidget::setClientId(const ClientId& newClient)
{
    if (newClient.isSameSource(client))
        return;
    // Stored before anything is redrawn, because the update methods take the appliance from this
    // member and not from a parameter.
    client = newClient;
    raidModel->setClientId(client);
    // The column layout is restored once, for the first appliance. Later switches skip this, so
    // the columns stay as the user has arranged them.
    if (diskColumnsPending) {
        diskColumnsMenu->restoreColumns({});
        diskColumnsPending = false;
    }
    diskModel->setClientId(client);
    // Comes after both models have the new appliance, since updateRaid expands the tree and
    // measures its columns from the rows present at that moment.
    updateAll();
}

void HardwareWidget::updateAll()
{
    updateHighAvailability(true);
    updateRaid(true);
    updateCryptoCard(true);
    updateGprs();
    updateDisks(true);
}

void HardwareWidget::updateGprs()
{
    const auto* interfaces = templateOf<const ClientInterfacesContainer>(client, TrafficViews::InterfacesRow, true);
    const MonGprs gprs = interfaces ? interfaces->gprs() : MonGprs();
    // There is no default branch, so a state other than these three would leave the box as it was.
    switch (gprs.state()) {
    case GprsNone:
        gbGprs->hide();
        break;
    case GprsUnplugged:
        gbGprs->show();
        // Messages set at run time use tr() and so the class's own translation context, while the
        // fixed captions go through formText and the "HardwareForm" context. A text moved from one
        // to the other needs its translation moved too.
        labOperatorValue->setText(tr("Gprs device is unplugged"));
        labGprsSignalQualityIcon->setPixmap(picture(QStringLiteral(":/Resources/16x16/3g-signal-0.png"), 16));
        break;
    case GprsPlugged:
        gbGprs->show();
        labOperatorValue->setText(gprs.operatorName());
        labGprsSignalQualityIcon->setText(QString());
        // The signal quality becomes part of the file name, so a quality of 3 loads
        // 3g-signal-3.png. A value without a matching picture leaves the label blank.
        labGprsSignalQualityIcon->setPixmap(
            picture(QStringLiteral(":/Resources/16x16/3g-signal-%1.png").arg(gprs.signalQuality()), 16));
        break;
    }
}

void HardwareWidget::updateCryptoCard(bool changed)
{
    if (!changed)
        return;
    // The properties decide whether the box appears, not the card's own kind. When the card is
    // announced but its kind is absent, the box is still shown, filled from a default CryptoCard.
    if (!propertiesOf(client).cryptoCard) {
        gbCryptocard->hide();
        return;
    }
    const auto* container = templateOf<const ClientCryptoCardContainer>(client, SystemViews::CryptoCardRow, true);
    const CryptoCard card = container ? container->card() : CryptoCard();
    QString state = card.state ? tr("Cryptographic card is enabled.") : tr("Cryptographic card is disabled.");
    imgCryptoState->setPixmap(picture(card.state ? QStringLiteral(":/Resources/12x12/led_green.png")
                                                 : QStringLiteral(":/Resources/12x12/led_grey.png"),
                                      12));
    gbCryptoCardError->setVisible(card.hasError());
    // The error text is added to the enabled or disabled sentence, but the warning picture
    // replaces the LED. An enabled card with state error 5 reads "Cryptographic card is enabled.
    // Error occured ! (state error: 5)", the second part in red.
    if (card.hasError()) {
        state += QLatin1Char(' ')
            + formatColored(tr("Error occured ! (state error: %1)").arg(card.stateError), QColor(Qt::red));
        imgCryptoState->setPixmap(picture(QStringLiteral(":/Resources/16x16/warning.png"), 16));
    }
    labCryptoState->setTextFormat(Qt::RichText);
    labCryptoState->setText(state);
    // Filled even while the error box is hidden, so values of the previous appliance do not linger
    // in it.
    labLibVersionValue->setText(card.libraryVersion);
    labDriverVersionValue->setText(card.driverVersion);
    labStatsErrorValue->setText(card.statsError);
    labInternalErrorValue->setText(card.intError);
    labAsymErrorValue->setText(card.asymError);
    labSymErrorValue->setText(card.symError);
    labRdmByteFlowValue->setText(QString::number(card.rngFlow));
    labDESFlowValue->setText(QString::number(card.desFlow));
    labRdmGenRequestValue->setText(QString::number(card.rngRequests));
    labDHRequestValue->setText(QString::number(card.dhRequests));
    labRSARequestValue->setText(QString::number(card.rsaRequests));
    labDESRequestValue->setText(QString::number(card.desRequests));
    gbCryptocard->show();
}

void HardwareWidget::updateRaid(bool changed)
{
    if (!changed)
        return;
    if (!propertiesOf(client).raid) {
        gbRaid->hide();
        return;
    }
    gbRaid->show();
    // Painting is held back while the tree is expanded and resized, which avoids showing the
    // intermediate steps. Both early returns come before this line, so updates are always switched
    // on again at the end.
    tvRaid->setUpdatesEnabled(false);
    // Expanding has to come before resizing, because a column is measured on the items laid out in
    // the view and collapsed children would not count.
    expandAllItems(tvRaid);
    for (int column = 0; column < raidModel->columnCount(); ++column)
        tvRaid->resizeColumnToContents(column);
    tvRaid->setUpdatesEnabled(true);
}

void HardwareWidget::updateDisks(bool changed)
{
    if (!changed)
        return;
    const ClientSystemDiskContainer* disks = SystemViews::systemDiskContainer(client);
    // A missing disk kind and an empty disk list are treated alike: both hide the box. The rows
    // themselves are diskModel's work.
    gbDisks->setVisible(disks && !disks->disks().isEmpty());
}

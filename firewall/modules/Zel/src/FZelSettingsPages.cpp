// The settings pages of the intrusion-prevention window: connections,
// fragments, address translation, routing and analysis. Each control stands
// for one setting of the model; the pages are filled by LoadControls and
// copied back at Send. Values are kept within their bounds by the controls.

#include "firewall/modules/Zel/src/FZelConfiguration.h"

#include "compo/Translator.h"

#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kDefaultMss = 1400;

const char* const kNatWarning
    = "If you modify the <b>NAT timeout</b> value, the firewall needs to <b>reboot</b> !";

} // namespace

QCheckBox* TforZelConfiguration::AddCheck(QBoxLayout* layout, QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(AnsiToQString(Tr(caption)), parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QSpinBox* TforZelConfiguration::AddSeconds(QFormLayout* form, QWidget* parent, const char* name, const char* caption,
                                          const char* unit, int minimum, int maximum, int initial)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(initial);
    spin->setSuffix(" " + AnsiToQString(Tr(unit)));
    spin->setMinimumWidth(140);
    spin->setAlignment(Qt::AlignRight);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow(AnsiToQString(Tr(caption)), spin);
    return spin;
}

void TforZelConfiguration::SetRowVisible(QSpinBox* spin, bool visible)
{
    if (auto* form = qobject_cast<QFormLayout*>(spin->parentWidget()->layout()))
        form->setRowVisible(spin, visible);
}

void TforZelConfiguration::BuildSettingsPages()
{
    // Connections.
    auto* connections = new QVBoxLayout(tsStatefulConnections);
    cbHalfOpen = AddCheck(connections, tsStatefulConnections, "cbHalfOpen", "Enable TCP connection half open support");
    cbReload = AddCheck(connections, tsStatefulConnections, "cbReload", "Keep TCP sessions on reboot");
    cbDropConnexEndAuthPeriod = AddCheck(connections, tsStatefulConnections, "cbDropConnexEndAuthPeriod",
                                         "Drop connection when the authentication period is out");
    auto* mss = new QHBoxLayout;
    cbEnableMssLimit = new QCheckBox(AnsiToQString(Tr("Enable MSS limit:")), tsStatefulConnections);
    cbEnableMssLimit->setObjectName("cbEnableMssLimit");
    NeMssLimit = new QSpinBox(tsStatefulConnections);
    NeMssLimit->setObjectName("NeMssLimit");
    NeMssLimit->setRange(140, 65535);
    NeMssLimit->setValue(65535);
    NeMssLimit->setSuffix(" " + AnsiToQString(Tr("bytes")));
    NeMssLimit->setMinimumWidth(140);
    NeMssLimit->setAlignment(Qt::AlignRight);
    mss->addWidget(cbEnableMssLimit);
    mss->addWidget(NeMssLimit);
    mss->addStretch(1);
    connections->addLayout(mss);
    connect(cbEnableMssLimit, &QCheckBox::clicked, this, [this] { cbEnableMssLimitClick(); });
    cbAdvancedTCPProtection
        = AddCheck(connections, tsStatefulConnections, "cbAdvancedTCPProtection", "Advanced TCP protection");

    connections->addWidget(new QLabel(AnsiToQString(Tr("Timeout:")), tsStatefulConnections));
    pcConnections = new QTabWidget(tsStatefulConnections);
    pcConnections->setObjectName("pcConnections");
    auto* standard = new QWidget(pcConnections);
    standard->setObjectName("tsStandard");
    auto* standardForm = new QFormLayout(standard);
    neTCPConnectionTimeout = AddSeconds(standardForm, standard, "neTCPConnectionTimeout", "TCP Connection timeout:",
                                        "seconds", 30, 604800, 30);
    neUDPConnectionTimeOut = AddSeconds(standardForm, standard, "neUDPConnectionTimeOut", "UDP Connection timeout:",
                                        "seconds", 30, 3600, 120);
    neICMPTimeOut = AddSeconds(standardForm, standard, "neICMPTimeOut", "ICMP messages timeout:", "seconds", 2, 60, 10);
    pcConnections->addTab(standard, AnsiToQString(Tr("Standard")));
    tsAdvancedTimeouts = new QWidget(pcConnections);
    tsAdvancedTimeouts->setObjectName("tsAdvanced");
    auto* advancedForm = new QFormLayout(tsAdvancedTimeouts);
    neSYNTimeOut = AddSeconds(advancedForm, tsAdvancedTimeouts, "neSYNTimeOut", "Connection opening timeout (SYN):",
                              "seconds", 10, 60, 20);
    neFINTimeOut = AddSeconds(advancedForm, tsAdvancedTimeouts, "neFINTimeOut", "Connection closing timeout (FIN):",
                              "seconds", 10, 3600, 480);
    neChildConnectionTimeout = AddSeconds(advancedForm, tsAdvancedTimeouts, "neChildConnectionTimeout",
                                          "Child connection timeout:", "seconds", 10, 60, 30);
    neClosedConnectionTimeout = AddSeconds(advancedForm, tsAdvancedTimeouts, "neClosedConnectionTimeout",
                                           "Closed connection timeout:", "seconds", 2, 60, 20);
    neFlushTimeOut = AddSeconds(advancedForm, tsAdvancedTimeouts, "neFlushTimeOut",
                                "Flush timeout when saturation occurs:", "minutes", 1, 2880, 1);
    neTCPSmallWindow = AddSeconds(advancedForm, tsAdvancedTimeouts, "neTCPSmallWindow", "Small TCP window:", "seconds",
                                  10, 604800, 10);
    pcConnections->addTab(tsAdvancedTimeouts, AnsiToQString(Tr("Advanced")));
    pcConnections->setCurrentIndex(0);
    connections->addWidget(pcConnections);
    connections->addStretch(1);

    // Fragments.
    auto* fragments = new QVBoxLayout(tsStatefulFragments);
    gbFragmentState = new QGroupBox(AnsiToQString(Tr("Keep fragment state")), tsStatefulFragments);
    gbFragmentState->setObjectName("gbFragmentState");
    gbFragmentState->setCheckable(true);
    auto* fragmentForm = new QFormLayout(gbFragmentState);
    neFragLimit = AddSeconds(fragmentForm, gbFragmentState, "neFragLimit", "Fragment minimal size:", "bytes", 140,
                             32767, 140);
    neFragmentTimeout
        = AddSeconds(fragmentForm, gbFragmentState, "neFragmentTimeout", "Fragment timeout :", "seconds", 2, 30, 2);
    fragments->addWidget(gbFragmentState);
    fragments->addStretch(1);

    // Translation.
    auto* translation = new QVBoxLayout(tsTranslation);
    auto* warning = new QHBoxLayout;
    auto* picture = new QLabel(tsTranslation);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->addWidget(picture);
    auto* warningText = new QLabel(AnsiToQString(Tr(kNatWarning)), tsTranslation);
    warningText->setWordWrap(true);
    warning->addWidget(warningText, 1);
    translation->addLayout(warning);
    auto* natForm = new QFormLayout;
    neTranslationTimeout = AddSeconds(natForm, tsTranslation, "neTranslationTimeout", "NAT timeout :", "minutes", 5,
                                      1092, 1092);
    translation->addLayout(natForm);
    cbNatOrder = AddCheck(translation, tsTranslation, "cbNatOrder", "NAT is preceeding VPN");
    translation->addStretch(1);

    // Routing.
    auto* routing = new QVBoxLayout(tsRouting);
    cbLoadBalancingHost = AddCheck(routing, tsRouting, "cbLoadBalancingHost", "Host load balancing");
    cbLoadBalancingConnection = AddCheck(routing, tsRouting, "cbLoadBalancingConnection", "Connection load balancing");
    routing->addStretch(1);

    // Analysis.
    auto* analysis = new QVBoxLayout(tsAnalyse);
    cbDataTracking = AddCheck(analysis, tsAnalyse, "cbDataTracking", "Data tracking");
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    cbPatternMatching = new QCheckBox(AnsiToQString(Tr("Pattern matching")), tsAnalyse);
    cbPatternMatching->setObjectName("cbPatternMatching");
    indented->addWidget(cbPatternMatching, 1);
    analysis->addLayout(indented);
    connect(cbDataTracking, &QCheckBox::clicked, this, [this] { cbDataTrackingClick(); });
    auto* scan = new QHBoxLayout;
    labPortScanDetection = new QLabel(AnsiToQString(Tr("Port scan detection:")), tsAnalyse);
    labPortScanDetection->setObjectName("labPortScanDetection");
    tbPortScan = new QSlider(Qt::Horizontal, tsAnalyse);
    tbPortScan->setObjectName("tbPortScan");
    tbPortScan->setRange(1, 16);
    tbPortScan->setValue(8);
    tbPortScan->setTickPosition(QSlider::TicksBelow);
    tbPortScan->setMaximumWidth(240);
    lblPpsval = new QLabel(tsAnalyse);
    lblPpsval->setObjectName("lblPpsval");
    lblPpsval->setMinimumWidth(70);
    connect(tbPortScan, &QSlider::valueChanged, this, [this] { tbPortScanChange(); });
    scan->addWidget(labPortScanDetection);
    scan->addWidget(tbPortScan, 1);
    scan->addWidget(lblPpsval);
    scan->addStretch(1);
    analysis->addLayout(scan);
    tbPortScanChange();
    cbAutoICMP = AddCheck(analysis, tsAnalyse, "cbAutoICMP", "Automatic ICMP messages filtering");
    cbRewrite = AddCheck(analysis, tsAnalyse, "cbRewrite", "Rewrite TCP sequence number with strong random");
    analysis->addStretch(1);
}

void TforZelConfiguration::cbEnableMssLimitClick()
{
    const bool enable = cbEnableMssLimit->isChecked();
    // The edit starts again from the usual limit each time it is enabled.
    if (enable && !NeMssLimit->isEnabled())
        NeMssLimit->setValue(kDefaultMss);
    NeMssLimit->setEnabled(enable);
}

void TforZelConfiguration::tbPortScanChange()
{
    lblPpsval->setText(QString::number(tbPortScan->value()) + " " + AnsiToQString(Tr("port/s")));
}

void TforZelConfiguration::cbDataTrackingClick()
{
    const bool tracking = cbDataTracking->isChecked();
    cbPatternMatching->setEnabled(tracking && FirstProfileSelected());
    bZELPluginDefaultConfig->setEnabled(tracking && HasModifyRight());
    if (tracking)
        AddPluginNodes();
    else
        RemovePluginNodes();
}

void TforZelConfiguration::FillSettings()
{
    const OZEL::TZELConfig& c = *config_;
    gbFragmentState->setChecked(c.KeepFrag);
    tbPortScan->setValue(c.PortScanRate);
    tbPortScanChange();
    neFragLimit->setValue(c.FragLimit);
    neFragmentTimeout->setValue(c.FragmentStateTimeout);
    neTCPConnectionTimeout->setValue(c.TCPDataTimeout);
    neTCPSmallWindow->setValue(c.TCPSmallWindowTimeout);
    neUDPConnectionTimeOut->setValue(c.UDPDataTimeout);
    neSYNTimeOut->setValue(c.SYNTimeout);
    neFINTimeOut->setValue(c.HalfCloseTimeout);
    neClosedConnectionTimeout->setValue(c.ClosedTimeout);
    neChildConnectionTimeout->setValue(c.SkeletonTimeout);
    neICMPTimeOut->setValue(c.IcmpStateTimeout);
    // Whole minutes; the remainder is dropped.
    neFlushTimeOut->setValue(c.PurgeTimeout / kSecondsPerMinute);
    neTranslationTimeout->setValue(c.NatExpire / kSecondsPerMinute);
    cbNatOrder->setChecked(c.NatOrder);
    cbAutoICMP->setChecked(c.AutoIcmp);
    if (Version() < 6) {
        cbLoadBalancingHost->setChecked(c.Hostlb);
        cbLoadBalancingConnection->setChecked(c.Connlb);
    }
    cbDataTracking->setChecked(c.DataTracking);
    dataTrackingAtLoad_ = c.DataTracking;
    bZELPluginDefaultConfig->setEnabled(c.DataTracking && HasModifyRight());
    cbPatternMatching->setChecked(c.PatternMatching);
    cbDropConnexEndAuthPeriod->setChecked(c.RemoveState);
    cbReload->setChecked(c.Reload);
    cbRewrite->setChecked(c.SeqRewrite);
    cbAdvancedTCPProtection->setChecked(c.SecureTCP);
    cbHalfOpen->setChecked(c.HalfOpen);
    cbEnableMssLimit->setChecked(c.MSSLimit != 0);
    NeMssLimit->setEnabled(false);
    cbEnableMssLimitClick();
    NeMssLimit->setValue(c.MSSLimit != 0 ? c.MSSLimit : kDefaultMss);
}

void TforZelConfiguration::CollectSettings()
{
    OZEL::TZELConfig& c = *config_;
    c.KeepFrag = gbFragmentState->isChecked();
    c.PortScanRate = tbPortScan->value();
    c.FragLimit = neFragLimit->value();
    c.FragmentStateTimeout = neFragmentTimeout->value();
    c.TCPDataTimeout = neTCPConnectionTimeout->value();
    c.TCPSmallWindowTimeout = neTCPSmallWindow->value();
    c.UDPDataTimeout = neUDPConnectionTimeOut->value();
    c.SYNTimeout = neSYNTimeOut->value();
    c.HalfCloseTimeout = neFINTimeOut->value();
    c.ClosedTimeout = neClosedConnectionTimeout->value();
    c.SkeletonTimeout = neChildConnectionTimeout->value();
    c.IcmpStateTimeout = neICMPTimeOut->value();
    c.PurgeTimeout = neFlushTimeOut->value() * kSecondsPerMinute;
    c.NatExpire = neTranslationTimeout->value() * kSecondsPerMinute;
    c.NatOrder = cbNatOrder->isChecked();
    c.AutoIcmp = cbAutoICMP->isChecked();
    if (Version() < 6) {
        c.Hostlb = cbLoadBalancingHost->isChecked();
        c.Connlb = cbLoadBalancingConnection->isChecked();
    }
    c.DataTracking = cbDataTracking->isChecked();
    c.PatternMatching = cbPatternMatching->isChecked();
    c.RemoveState = cbDropConnexEndAuthPeriod->isChecked();
    c.Reload = cbReload->isChecked();
    c.SeqRewrite = cbRewrite->isChecked();
    c.SecureTCP = cbAdvancedTCPProtection->isChecked();
    c.HalfOpen = cbHalfOpen->isChecked();
    c.MSSLimit = cbEnableMssLimit->isChecked() ? NeMssLimit->value() : 0;
}

void TforZelConfiguration::ApplySettingsRules(bool first)
{
    const int32_t version = Version();
    const bool older = version == 1;
    for (QSpinBox* spin : {neFragmentTimeout, neFlushTimeOut, neChildConnectionTimeout, neSYNTimeOut,
                           neUDPConnectionTimeOut, neFINTimeOut, neClosedConnectionTimeout, neICMPTimeOut})
        SetRowVisible(spin, !older);
    cbPatternMatching->setVisible(!older);
    cbDropConnexEndAuthPeriod->setVisible(!older);
    pcConnections->setTabVisible(pcConnections->indexOf(tsAdvancedTimeouts), !older);
    if (!older) {
        // The settings global to the appliance are edited with the first profile only.
        for (QWidget* global : std::initializer_list<QWidget*>{
                 cbReload, cbDropConnexEndAuthPeriod, cbHalfOpen, neFlushTimeOut, cbAutoICMP, labPortScanDetection,
                 tbPortScan, lblPpsval, neTranslationTimeout, cbNatOrder, gbFragmentState, cbDataTracking,
                 cbLoadBalancingHost})
            global->setEnabled(first);
        cbPatternMatching->setEnabled(first && cbDataTracking->isChecked());
    }
    cbNatOrder->setVisible(version >= 3);
    cbAdvancedTCPProtection->setVisible(version >= 6);
    SetRowVisible(neTCPSmallWindow, version >= 6);
}

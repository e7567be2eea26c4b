#pragma once

// The dialogs of the filter rule options that do not fit a grid cell: the
// action with its pass options, the QoS queue with the fairness, and the
// intrusion-prevention options. Each works on the rule it is given and
// returns true when it was closed with OK.

#include "firewall/modules/frames/src/FSessionBasic.h"

#include "compo/BasicForm.h"
#include "commonlib/ZelUtils.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TFilterRule;
class TFWObjectV2List;
class TFirewallSession;
class TProfileList;
class TQosConfig;

class TforFilterActions : public TforBasic {
    Q_OBJECT
public:
    TforFilterActions(QWidget* owner, TFilterRule& rule, bool delegAllowed, TCommandVersion commandVersion);

    QRadioButton *rbNone, *rbPass, *rbBlock, *rbReset, *rbDeleg;
    QCheckBox *cbCount, *cbRate, *cbBandwidth, *cbDscp, *cbTos;
    QLabel *labTcp, *labUdp, *labIcmp;
    QLineEdit *edTcp, *edUdp, *edIcmp, *edBandwidth;
    QComboBox *cbBandwidthUnit, *cbDscpList;
    QSpinBox* seTos;
    QWidget *panDscp, *panBandwidth, *panTos;

    // Enables the options as the checked action and boxes allow.
    void UpdateEnabling();

protected:
    bool CloseQuery(int result) override;

private:
    void Show();
    // False with the reason shown when a typed value is out of range.
    bool CheckValues();
    void Save();

    TFilterRule& rule_;
    bool delegAllowed_;
    TCommandVersion commandVersion_;
    int32_t customDscp_ = -1;
};

class TforFilterRuleQOS : public TforSessionBasic {
    Q_OBJECT
public:
    TforFilterRuleQOS(QWidget* owner, TFilterRule& rule, TQosConfig* qos, TFirewallSession* session);

    QComboBox* cbQID;
    QComboBox* cbFairness;
    QPushButton* bEditQos;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void FillQueues();
    void EditQosConfiguration();

    TFilterRule& rule_;
    TQosConfig* qos_;
    std::string queue_;
};

class TforFilterZELOptions : public TforBasic {
    Q_OBJECT
public:
    TforFilterZELOptions(QWidget* owner, TFilterRule& rule, const TProfileList* profiles);

    QComboBox* cbProfile;
    QCheckBox* cbNoPlugin;
    QCheckBox* cbNoMatch;

protected:
    bool CloseQuery(int result) override;

private:
    TFilterRule& rule_;
    const TProfileList* profiles_;
};

bool ShowFilterActions(TFilterRule& rule, TFWObjectV2List* objects, bool delegAllowed, TCommandVersion commandVersion);
bool ShowFilterRuleQos(TFilterRule& rule, TQosConfig* qos, TFirewallSession* session);
bool ShowFilterZelOptions(TFilterRule& rule, const TProfileList* profiles);

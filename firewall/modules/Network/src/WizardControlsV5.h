#pragma once

// Small helpers of the older-firmware wizards' pages.

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include "firewall/modules/src/network/OInterfacesV5_0.h"

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <utility>

class QCheckBox;
class QFormLayout;
class QRadioButton;
class QSpinBox;

namespace WizardControlsV5 {

// A control of the page, named as the form names it.
template <class T>
T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// A caption of the page, named as the form names it, so that the translator finds it.
inline QLabel* Caption(QWidget* parent, const char* name, const char* text)
{
    auto* label = Named<QLabel>(parent, name);
    label->setText(text);
    return label;
}

// The edit's text, trimmed.
inline std::string Text(const QLineEdit* edit)
{
    return Trim(QStringToAnsi(edit->text()));
}

// The address question of the bridge and VLAN wizards: "Address" with the
// address and netmask (a well-formed address fills a bad netmask with its
// class mask), or "DHCP" with the host name, the lease time (60 to 10000) and
// the default route.
struct TAddressQuestion {
    QRadioButton* rbAddress = nullptr;
    QRadioButton* rbDHCP = nullptr;
    QLineEdit* edAddress = nullptr;
    QLineEdit* edMask = nullptr;
    QLineEdit* edHostname = nullptr;
    QSpinBox* seLeaseTime = nullptr;
    QCheckBox* cbDefaultRoute = nullptr;

    // The controls added to the page's form under the question.
    void Build(QWidget* page, QFormLayout* form, const char* question);
    void Show(const OInterfacesV5_0::TInterface& item);
    // The faulty control and the message to show (97, 98, 96); null when none.
    std::pair<QWidget*, int> Fault() const;
    void Store(OInterfacesV5_0::TInterface& item) const;
    // The fields of the chosen answer enabled, the others not.
    void EnableChoice() const;
};

} // namespace WizardControlsV5

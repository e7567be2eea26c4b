/*
 * Checks the names under which the firewall itself can be chosen in a VPN tunnel, taken from two
 * interface models that describe nearly the same network. Current fills the one model and Older
 * the other, both through Named, so that their listings can be compared. LocalNames turns a model
 * into a list of names, IsLocalName looks a name up in such a list, and TVPNDynLocalForm offers
 * the list in a combo box. Each test builds its own models, so no state passes between them. The
 * last test creates widgets and therefore needs a QApplication.
 */
#include "firewall/modules/Vpn/src/VpnLocalNames.h"

#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/OInterfacesV5_0.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Returns the item it was given, so that a caller can add an interface, fill it and set its bridge
// or exclusion in one expression.
template <class Interface> Interface* Named(Interface* item, const std::string& name, int addresses, bool hidden = false)
{
    item->Name = name;
    item->Addresses.Clear();
    for (int i = 0; i < addresses; ++i)
        item->Addresses.Add("10.0." + std::to_string(i) + ".1", "255.255.255.0", "");
    item->Hidden = hidden;
    return item;
}

// A bridge br with three addresses and its member, a bridge without name, an
// Ethernet outside bridges with two addresses, a hidden one, a VLAN and a
// dial-up.
void Current(TInterfaces& model)
{
    TBridge* br = Named(model.AddBridge("Bridge0"), "br", 3);
    // The bare name Firewall in the expected lists comes from this nameless bridge; the older
    // model has no such bridge and no such name.
    Named(model.AddBridge("Bridge1"), "", 1);
    // A bridge member is listed from neither model, so Firewall_in must not appear.
    Named(model.AddEthernet("Ethernet0"), "in", 1)->SetBridge(br);
    Named(model.AddEthernet("Ethernet1"), "out", 2);
    Named(model.AddEthernet("Ethernet2"), "dmz", 1, true);
    Named(model.AddVLan("Vlan0"), "voice", 1);
    Named(model.AddDialup("Dialup0"), "adsl", 1);
}

// The older model: the same, with an excluded physical interface.
void Older(OInterfacesV5_0::TInterfaceList& model)
{
    auto* br = Named(model.AddBridge(), "br", 3);
    Named(model.AddRealInterface(), "in", 1)->Bridge = br;
    Named(model.AddRealInterface(), "out", 2);
    Named(model.AddRealInterface(), "dmz", 1)->Excluded = true;
    Named(model.AddVLan(), "voice", 1);
    Named(model.AddDialup(), "adsl", 1);
}

TEST(VpnLocalNames, ListedFromBothInterfaceModels)
{
    TInterfaces current;
    Current(current);
    OInterfacesV5_0::TInterfaceList older;
    Older(older);
    struct Case {
        const char* name;
        Names listed;
        Names expected;
    };
    // The second argument puts Firewall_dialups first and the Any entry last, the third lets in
    // hidden or excluded interfaces. Further addresses are numbered from 1, so br with three
    // addresses ends at Firewall_br_2. The VLAN is listed from the current model only.
    const Case cases[] = {
        {"current", LocalNames(current, false, false),
         {"Firewall_br", "Firewall_br_1", "Firewall_br_2", "Firewall", "Firewall_out", "Firewall_out_1",
          "Firewall_voice", "Firewall_adsl"}},
        {"current, special names", LocalNames(current, true, false),
         {"Firewall_dialups", "Firewall_br", "Firewall_br_1", "Firewall_br_2", "Firewall", "Firewall_out",
          "Firewall_out_1", "Firewall_voice", "Firewall_adsl", "<Any>"}},
        {"current, hidden too", LocalNames(current, false, true),
         {"Firewall_br", "Firewall_br_1", "Firewall_br_2", "Firewall", "Firewall_out", "Firewall_out_1",
          "Firewall_dmz", "Firewall_voice", "Firewall_adsl"}},
        {"older", LocalNames(older, false, false),
         {"Firewall_br", "Firewall_br_1", "Firewall_br_2", "Firewall_out", "Firewall_out_1", "Firewall_adsl"}},
        {"older, excluded too", LocalNames(older, false, true),
         {"Firewall_br", "Firewall_br_1", "Firewall_br_2", "Firewall_out", "Firewall_out_1", "Firewall_dmz",
          "Firewall_adsl"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.listed, c.expected) << c.name;
}

TEST(VpnLocalNames, CheckedAgainstTheListingWithHiddenInterfaces)
{
    TInterfaces current;
    Current(current);
    OInterfacesV5_0::TInterfaceList older;
    Older(older);
    const Names now = LocalNames(current, false, true), before = LocalNames(older, false, true);
    struct Case {
        const char* name;
        bool special;
        bool current, older;
    };
    // Names match without regard to case. Special names pass only through the third argument,
    // since both lists were made without them.
    const Case cases[] = {
        {"firewall_BR_2", false, true, true},  {"Firewall_br_3", false, false, false},
        {"Firewall_in", false, false, false},  {"Firewall_dmz", false, true, true},
        {"Firewall_voice", false, true, false}, {"Firewall", false, true, false},
        {"<Any>", false, false, false},        {"<any>", true, true, true},
        {"Firewall_dialups", false, false, false}, {"Firewall_dialups", true, true, true},
        {"Firewall_adsl", false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLocalName(c.name, now, c.special), c.current) << c.name << " current";
        EXPECT_EQ(IsLocalName(c.name, before, c.special), c.older) << c.name << " older";
    }
}

} // namespace

#include "firewall/modules/Vpn/src/FVPNDynLocal.h"

#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

TEST(VpnLocalNames, TheChoiceOffersTheNamesAndGivesTheSelectedOne)
{
    TInterfaces current;
    Current(current);
    const Names names = LocalNames(current, true, false);
    TVPNDynLocalForm form(names);
    ASSERT_EQ(form.cbInterfaces->count(), static_cast<int>(names.size()));
    EXPECT_EQ(form.Chosen(), "Firewall_dialups");
    // With the special names in the list, index 0 is Firewall_dialups, 1 to 3 are the names of br
    // and 4 is the bare Firewall.
    form.cbInterfaces->setCurrentIndex(4);
    EXPECT_EQ(form.Chosen(), "Firewall");
    EXPECT_EQ(form.windowTitle(), "Local Firewall");
    EXPECT_EQ(form.bOK->text(), "&OK");
    // The picture is taken only when the environment names a folder for it; an ordinary run skips
    // this.
    if (const char* folder = std::getenv("VPN_PICTURES")) {
        form.cbInterfaces->setCurrentIndex(5);
        form.show();
        form.adjustSize();
        QApplication::processEvents();
        ASSERT_TRUE(form.grab().save(QDir(folder).filePath("local-firewall.png"), "PNG"));
    }
    TVPNDynLocalForm empty({});
    EXPECT_EQ(empty.Chosen(), "");
}

} // namespace

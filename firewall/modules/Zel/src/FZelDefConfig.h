#pragma once

// The chooser of the intrusion-prevention window that resets ticked groups of
// one profile's settings to the appliance's defaults, one restore command per
// group; a group that fails is named and the others still go.

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QListWidget;
class TProfile;
class TZELCmd;
class TZelInfoZone;

class TforZelDefaultConfig : public TforBasic {
    Q_OBJECT
public:
    // allCategories: the profile is the first one; otherwise only Connection and ICMP are offered.
    TforZelDefaultConfig(TZELCmd& command, TProfile& profile, bool allCategories, QWidget* owner = nullptr);

    // True when the window closed with OK (the caller then reads the profile again).
    static bool Execute(TZELCmd& command, TProfile& profile, bool allCategories);

    bool SendingAllowed() const;
    void ShowCategoryHelp(int index);
    void lbZELDefaultConfigClickCheck();
    void bOKClick();
    // The group numbers of the entries, in their order.
    const std::vector<int>& Groups() const { return groups_; }

    QListWidget* lbZELDefaultConfig;
    TZelInfoZone* aiZELDefaultConfigHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TZELCmd& command_;
    TProfile& profile_;
    std::vector<int> groups_;
    int helpShown_ = 0;
};

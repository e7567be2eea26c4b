#pragma once

// How much of the unciphered data the SSL plugin analyses, one level of three.

#include "compo/BasicForm.h"

class QButtonGroup;
class QGroupBox;
class TZelInfoZone;
namespace OZEL {
class TPluginParamItem;
class TSimpleList;
}

class TforSSLDataLevel : public TforBasic {
    Q_OBJECT
public:
    // levels: the window's list of data levels.
    TforSSLDataLevel(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& levels, QWidget* owner = nullptr);

    // On OK the chosen level (1 to 3) becomes the parameter's value.
    static bool Execute(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& levels);
    void WriteChoice();
    // The selected position; -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int position);

    TZelInfoZone* htmlDataLevelHelp;
    QGroupBox* rgPlainDataLevel;

private:
    OZEL::TPluginParamItem& param_;
    QButtonGroup* levels_;
};

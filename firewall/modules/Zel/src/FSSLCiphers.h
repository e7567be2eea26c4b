#pragma once

// The cipher strengths the SSL plugin accepts, ticked in a list; at least one.

#include "compo/BasicForm.h"

class TImgCheckListBox;
class TZelInfoZone;
namespace OZEL {
class TPluginParamItem;
class TSimpleList;
}

class TforSSLCipher : public TforBasic {
    Q_OBJECT
public:
    // strengths: the window's list of cipher strengths.
    TforSSLCipher(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& strengths, QWidget* owner = nullptr);

    // On OK the sum of the ticked strengths becomes the parameter's value.
    static bool Execute(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& strengths);
    void lbSSLCiphersClickCheck();
    void WriteChoice();

    TZelInfoZone* htmlDefaultProfileHelp;
    TImgCheckListBox* lbSSLCiphers;

private:
    OZEL::TPluginParamItem& param_;
    const OZEL::TSimpleList& strengths_;
};

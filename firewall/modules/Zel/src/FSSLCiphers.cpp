#include "firewall/modules/Zel/src/FSSLCiphers.h"

#include "firewall/modules/Zel/src/ImgListBox.h"
#include "firewall/modules/Zel/src/OPluginPropDataSource.h"
#include "firewall/modules/Zel/src/ZelPictures.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

TforSSLCipher::TforSSLCipher(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& strengths, QWidget* owner)
    : TforBasic(owner)
    , param_(param)
    , strengths_(strengths)
{
    setObjectName("forSSLCipher");
    setWindowTitle("SSL plugin cipher strength");
    auto* layout = new QVBoxLayout(ClientArea());
    htmlDefaultProfileHelp = new TZelInfoZone(ClientArea());
    htmlDefaultProfileHelp->setObjectName("htmlDefaultProfileHelp");
    htmlDefaultProfileHelp->SetCaption("You must choose at least one cipher strength.");
    htmlDefaultProfileHelp->setMaximumHeight(44);
    layout->addWidget(htmlDefaultProfileHelp);
    lbSSLCiphers = new TImgCheckListBox(ClientArea());
    lbSSLCiphers->setObjectName("lbSSLCiphers");
    lbSSLCiphers->SetItemHeight(16);
    lbSSLCiphers->SetImages(ZelPictures(TZelPictures::CipherStrengths, lbSSLCiphers));
    lbSSLCiphers->OnClickCheck = [this] { lbSSLCiphersClickCheck(); };
    layout->addWidget(lbSSLCiphers, 1);
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();

    int64_t value = 0;
    const bool known = TryClampedValue(param_, value);
    for (int i = 0; i < strengths_.Count(); ++i) {
        const OZEL::TSimpleListItem* strength = strengths_.Item(i);
        lbSSLCiphers->AddItem(AnsiToQString(strength->Text1), known && (value & strength->Value) == strength->Value);
    }
    lbSSLCiphersClickCheck();
    resize(380, 250);
}

bool TforSSLCipher::Execute(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& strengths)
{
    TforSSLCipher dialog(param, strengths, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.WriteChoice();
    return true;
}

void TforSSLCipher::lbSSLCiphersClickCheck()
{
    bool any = false;
    for (int i = 0; i < lbSSLCiphers->count(); ++i)
        any = any || lbSSLCiphers->Checked(i);
    bOK->setEnabled(any);
}

void TforSSLCipher::WriteChoice()
{
    int64_t sum = 0;
    for (int i = 0; i < lbSSLCiphers->count(); ++i)
        if (lbSSLCiphers->Checked(i))
            sum += strengths_.Item(i)->Value;
    param_.SetClampedValue(sum);
}

#include "firewall/modules/Zel/src/FSSLDataLevel.h"

#include "firewall/modules/Zel/src/OPluginPropDataSource.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TforSSLDataLevel::TforSSLDataLevel(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& levels, QWidget* owner)
    : TforBasic(owner)
    , param_(param)
{
    setObjectName("forSSLDataLevel");
    setWindowTitle("Plain data analysis level");
    auto* layout = new QVBoxLayout(ClientArea());
    htmlDataLevelHelp = new TZelInfoZone(ClientArea());
    htmlDataLevelHelp->setObjectName("htmlDataLevelHelp");
    htmlDataLevelHelp->SetCaption("You must choose at least one cipher strength.");
    htmlDataLevelHelp->setMaximumHeight(44);
    layout->addWidget(htmlDataLevelHelp);
    rgPlainDataLevel = new QGroupBox("Level", ClientArea());
    rgPlainDataLevel->setObjectName("rgPlainDataLevel");
    auto* choices = new QVBoxLayout(rgPlainDataLevel);
    levels_ = new QButtonGroup(this);
    layout->addWidget(rgPlainDataLevel);
    layout->addStretch(1);
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();

    for (int i = 0; i < levels.Count(); ++i) {
        auto* choice = new QRadioButton(AnsiToQString(levels.Item(i)->Text1), rgPlainDataLevel);
        choices->addWidget(choice);
        levels_->addButton(choice, i);
    }
    int64_t value = 0;
    if (TryClampedValue(param_, value))
        SetItemIndex(int(value - 1));
    resize(380, 230);
}

bool TforSSLDataLevel::Execute(OZEL::TPluginParamItem& param, const OZEL::TSimpleList& levels)
{
    TforSSLDataLevel dialog(param, levels, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.WriteChoice();
    return true;
}

int TforSSLDataLevel::ItemIndex() const
{
    return levels_->checkedId();
}

void TforSSLDataLevel::SetItemIndex(int position)
{
    if (QAbstractButton* choice = levels_->button(position))
        choice->setChecked(true);
}

void TforSSLDataLevel::WriteChoice()
{
    // Without a selection 0 goes in, which the bounds raise to the lowest level.
    param_.SetClampedValue(ItemIndex() + 1);
}

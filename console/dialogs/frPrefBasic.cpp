#include "console/dialogs/frPrefBasic.h"

#include "compo/Translator.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TfrmPrefBasic::TfrmPrefBasic(QWidget* parent)
    : QWidget(parent)
    , Translator(new TTranslator(this))
{
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
}

bool TfrmPrefBasic::CheckSettings()
{
    ClearError();
    return true;
}

void TfrmPrefBasic::LoadSettings(TTavrikConfiguration&) {}

void TfrmPrefBasic::SaveSettings(TTavrikConfiguration&) {}

void TfrmPrefBasic::SetAppMode(TApplicationMode) {}

void TfrmPrefBasic::Retranslate() { Translator->Translate(); }

void TfrmPrefBasic::SetError(const std::string& text, QWidget* control)
{
    error_ = text;
    errorControl_ = control;
}

void TfrmPrefBasic::ClearError() { SetError({}, nullptr); }

bool TfrmPrefBasic::GetError(std::string& text) const
{
    text = error_;
    return !error_.empty();
}

bool TfrmPrefBasic::GetErrorControl(QWidget*& control) const
{
    control = errorControl_;
    return control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

TfrmPrefBtCentered::TfrmPrefBtCentered(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , Translator(new TTranslator(this))
{
    setObjectName("frmPrefBtCentered");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    btCentered = new QPushButton(caption, this);
    btCentered->setObjectName("btCentered");
    btCentered->setMinimumWidth(160);
    layout->addStretch(1);
    layout->addWidget(btCentered);
    layout->addStretch(1);
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
}

void TfrmPrefBtCentered::Retranslate() { Translator->Translate(); }

QGroupBox* PrefGroup(const char* name, const QString& caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

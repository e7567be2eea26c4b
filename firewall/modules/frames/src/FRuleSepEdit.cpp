/*
 * Builds a small form for a separator's caption and colour and runs it modally over values held by
 * the caller. SetValues fills the controls before the form runs, and only an OK copies the results
 * back through the references, so a cancel leaves the caller's caption and colour untouched.
 */
#include "firewall/modules/frames/src/FRuleSepEdit.h"

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"
#include "compo/ZelMessageDlg.h"

#include <QGridLayout>
#include <QLabel>

TforRuleSepEdit::TforRuleSepEdit(QWidget* owner)
    : TforBasic(owner)
    , edCaption(new TTavrikEdit(ClientArea()))
    , bColor(new TButtonEllipsis(ClientArea()))
{
    setObjectName("forRuleSepEdit");
    setWindowTitle("Separator edition");
    resize(364, 172);
    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(12, 12, 12, 8);
    auto* label = new QLabel("Caption :", ClientArea());
    label->setBuddy(edCaption);
    edCaption->setObjectName("edCaption");
    edCaption->SetLabelIsVisible(false);
    bColor->setObjectName("bColor");
    bColor->SetEllipsisDialog(edColorPalette);
    bColor->ColorDialogOptions = QColorDialog::DontUseNativeDialog;
    bColor->setMinimumSize(100, 25);
    bColor->setText("Color...");
    layout->addWidget(label, 0, 0);
    layout->addWidget(edCaption, 0, 1);
    layout->addWidget(bColor, 1, 1, Qt::AlignLeft);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
}

void TforRuleSepEdit::SetValues(const std::string& caption, TColor color)
{
    edCaption->setText(AnsiToQString(caption));
    // Selected and focused, so that typing at once replaces the old caption.
    edCaption->selectAll();
    edCaption->setFocus();
    bColor->SetAsColor(color);
}

std::string TforRuleSepEdit::Caption() const
{
    return Trim(QStringToAnsi(edCaption->text()));
}

TColor TforRuleSepEdit::Color() const
{
    // Only the low 24 bits count as the colour: 0xFF112233 would come back as 0x112233.
    return bColor->GetAsInteger() & 0xFFFFFF;
}

bool EditSeparatorValues(std::string& caption, TColor& color, QWidget* parent)
{
    TforRuleSepEdit dialog(parent);
    dialog.SetValues(caption, color);
    if (dialog.exec() != mrOk)
        return false;
    caption = dialog.Caption();
    color = dialog.Color();
    // True means closed with OK, even when neither value differs from before.
    return true;
}

bool EditSeparator(TRule& rule, QWidget* parent)
{
    // A separator is itself a TRule: its caption lives in the rule's Comment field.
    return EditSeparatorValues(rule.Comment, rule.Color, parent);
}

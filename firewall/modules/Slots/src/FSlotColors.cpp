/*
 * Loads the slot colours from the configuration and lets the user edit them in a table with rows 0
 * to 10, the row index being the slot number. While the dialog is open, the background of column 1
 * is where the edited colours live: double clicks and the reset change it, and CloseQuery() copies
 * it to the configuration on OK.
 */
#include "firewall/modules/Slots/src/FSlotColors.h"

#include "firewall/modules/Slots/src/SlotTexts.h"

#include "commonlib/ZelConfig.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Reads eleven entries, 0 included. Stored values are not in Qt's format, so they pass through
// ColorToRgb() here and RgbToColor() on the way back.
void TSlotColors::Load()
{
    const TTavrikConfiguration config;
    for (int n = 0; n <= 10; ++n)
        Of[n] = QColor::fromRgb(ColorToRgb(config.GetSlotColor(n)));
}

TdlgSlotColors::TdlgSlotColors(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName(QStringLiteral("dlgSlotColors"));
    setWindowTitle(tr("Slot colors"));
    auto* layout = new QVBoxLayout(ClientArea());
    grColors = new QTreeWidget(ClientArea());
    grColors->setObjectName(QStringLiteral("grColors"));
    grColors->setHeaderLabels({tr("Index"), tr("Color")});
    grColors->setRootIsDecorated(false);
    grColors->header()->setStretchLastSection(true);
    grColors->setColumnWidth(0, 60);
    TSlotColors colors;
    colors.Load();
    for (int n = 0; n <= 10; ++n) {
        auto* item = new QTreeWidgetItem(grColors, {QString::number(n), QString()});
        item->setBackground(1, colors.Of[n]);
    }
    layout->addWidget(grColors);
    auto* buttons = new QHBoxLayout;
    bReset = new QPushButton(tr("Reset colors"), ClientArea());
    bReset->setObjectName(QStringLiteral("bReset"));
    buttons->addWidget(bReset);
    buttons->addStretch();
    layout->addLayout(buttons);
    bCancel->hide();
    // Held in a member so that the way of choosing can be replaced; a replacement must return an
    // invalid colour for "no choice".
    ChooseColor = [this](const QColor& current) { return QColorDialog::getColor(current, this); };
    connect(grColors, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { RowDoubleClicked(item); });
    connect(bReset, &QPushButton::clicked, this, [this] {
        // The question is asked here, not in ResetColors(), which acts at once when called
        // directly.
        if (ZelConfirm(GlobalTranslationContainer().GetMessage(322)))
            ResetColors();
    });
    resize(260, 340);
}

bool TdlgSlotColors::Execute(QWidget* owner)
{
    TdlgSlotColors dialog(owner ? owner : QApplication::activeWindow());
    return dialog.exec() == mrOk;
}

QColor TdlgSlotColors::ColorOf(int number) const
{
    // The item is used unchecked, so number must lie in 0 to 10.
    return grColors->topLevelItem(number)->background(1).color();
}

void TdlgSlotColors::SetColorOf(int number, const QColor& color)
{
    grColors->topLevelItem(number)->setBackground(1, color);
}

// Changes the rows alone; the stored colours stay until OK.
void TdlgSlotColors::ResetColors()
{
    for (int n = 0; n <= 10; ++n)
        SetColorOf(n, QColor::fromRgb(ColorToRgb(TTavrikConfiguration::DefaultSlotColor(n))));
}

void TdlgSlotColors::RowDoubleClicked(QTreeWidgetItem* item)
{
    const int number = grColors->indexOfTopLevelItem(item);
    const QColor chosen = ChooseColor(ColorOf(number));
    // A cancelled colour dialog returns an invalid colour, and the row then keeps its old one.
    if (chosen.isValid())
        SetColorOf(number, chosen);
}

bool TdlgSlotColors::CloseQuery(int result)
{
    if (result == mrOk) {
        TTavrikConfiguration config;
        // All eleven colours are written, changed or not, before the base class is asked about
        // closing.
        for (int n = 0; n <= 10; ++n)
            config.SetSlotColor(n, RgbToColor(ColorOf(n).rgb()));
    }
    return TforBasic::CloseQuery(result);
}

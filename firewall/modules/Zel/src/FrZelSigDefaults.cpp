/*
 * Edits one alarm template that is packed into a 32-bit number, with one box for the template and
 * a group of controls for custom values. Init has to fill the boxes before SetTemplate is called,
 * because a position is selected only when it names an existing entry. SetTemplate spreads the
 * bytes of the number over the controls and remembers the number, GetTemplate packs the controls
 * again, and Modified compares the two. A change of template or level runs cbTemplateClick, which
 * enables the controls that count for the current choice.
 */
#include "firewall/modules/Zel/src/FrZelSigDefaults.h"

#include "compo/ImgListComboBox.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "firewall/modules/Zel/src/ZelPictures.h"
#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/AnsiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Position of the custom template in cbTemplate; at this position alone the action, level and dump
// controls enter the packed value.
constexpr int kCustom = 4;

// An image combo box whose entries show the pictures of their kind.
TImgListComboBox* Choice(const char* name, TZelPictures pictures, QWidget* parent)
{
    auto* box = new TImgListComboBox(parent);
    box->setObjectName(name);
    box->SetImages(ZelPictures(pictures, box));
    return box;
}

// Selects position when it names an entry; otherwise the box keeps its choice.
void SelectPosition(QComboBox* box, int position)
{
    if (position >= 0 && position < box->count())
        box->setCurrentIndex(position);
}

} // namespace

TfrZelSignatureDefaults::TfrZelSignatureDefaults(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frZelSignatureDefaults");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    htmlZelSigDefaultsHelp = new TZelInfoZone(this);
    htmlZelSigDefaultsHelp->setObjectName("htmlZelSigDefaultsHelp");
    htmlZelSigDefaultsHelp->setMaximumHeight(110);
    layout->addWidget(htmlZelSigDefaultsHelp);
    auto* form = new QFormLayout;
    cbTemplate = Choice("cbTemplate", TZelPictures::Templates, this);
    form->addRow("Template:", cbTemplate);
    layout->addLayout(form);
    gbCustomizedValues = new QGroupBox("Customized default values", this);
    gbCustomizedValues->setObjectName("gbCustomizedValues");
    auto* custom = new QFormLayout(gbCustomizedValues);
    cbDefaultAction = Choice("cbDefaultAction", TZelPictures::Actions, gbCustomizedValues);
    cbDefaultLevel = Choice("cbDefaultLevel", TZelPictures::Levels, gbCustomizedValues);
    cbDefaultDump = new QCheckBox("Dump the packet", gbCustomizedValues);
    cbDefaultDump->setObjectName("cbDefaultDump");
    custom->addRow("Default Action:", cbDefaultAction);
    custom->addRow("Default Level:", cbDefaultLevel);
    custom->addRow(cbDefaultDump);
    layout->addWidget(gbCustomizedValues);
    layout->addStretch(1);
    // Both signals also fire while Init clears and fills the boxes, so cbTemplateClick has to cope
    // with a current index of -1.
    connect(cbTemplate, &QComboBox::currentIndexChanged, this, [this] { cbTemplateClick(); });
    connect(cbDefaultLevel, &QComboBox::currentIndexChanged, this, [this] { cbTemplateClick(); });
}

void TfrZelSignatureDefaults::Init()
{
    auto* translator = new TTranslator(this);
    const auto fill = [&](QComboBox* box, std::span<const std::string_view> words, size_t count) {
        // Clearing keeps a second Init from doubling the entries, but it also drops the selection,
        // so SetTemplate has to follow Init.
        box->clear();
        for (size_t i = 0; i < count; ++i)
            box->addItem(AnsiToQString(translator->TranslateText(std::string(words[i]))));
    };
    fill(cbTemplate, OZEL::AlarmTemplateWords, OZEL::AlarmTemplateWords.size());
    fill(cbDefaultAction, OZEL::AlarmActionWords, OZEL::AlarmActionWords.size());
    fill(cbDefaultLevel, OZEL::AlarmLevelWords, OZEL::AlarmLevelWords.size());
    htmlZelSigDefaultsHelp->SetCaption(translator->TranslateText(
        "Use the settings displayed here to set default values that will apply to new <b>ZEL Signatures</b>.<br><br>"
        "Livefeed can modify <b>ZEL Signatures database</b> so that your firewall stay aware about new threats."));
    translator->AttachToRepository();
    translator->Translate();
    cbTemplateClick();
}

void TfrZelSignatureDefaults::SetTemplate(int32_t packed)
{
    // One byte per control, lowest first: 0x01020104 gives template 4 (custom), action 1, level 2
    // and a ticked dump box.
    SelectPosition(cbTemplate, packed & 0xFF);
    SelectPosition(cbDefaultAction, (packed >> 8) & 0xFF);
    SelectPosition(cbDefaultLevel, (packed >> 16) & 0xFF);
    cbDefaultDump->setChecked(((packed >> 24) & 0xFF) != 0);
    cbTemplateClick();
    // From here on Modified measures against the number as it was passed in.
    loaded_ = packed;
}

int32_t TfrZelSignatureDefaults::GetTemplate() const
{
    const int chosen = std::max(0, cbTemplate->currentIndex());
    // Whatever is left in the disabled custom group is packed as zeros, so changing it cannot
    // count as a modification of a fixed template.
    if (chosen != kCustom)
        return OZEL::PackAlarmTemplate(uint8_t(chosen), 0, 0, false);
    const int level = std::max(0, cbDefaultLevel->currentIndex());
    // Level 0 forces the dump flag off: cbTemplateClick disables the box at that level but leaves
    // its tick in place.
    return OZEL::PackAlarmTemplate(uint8_t(chosen), uint8_t(std::max(0, cbDefaultAction->currentIndex())),
                                   uint8_t(level), cbDefaultDump->isChecked() && level != 0);
}

bool TfrZelSignatureDefaults::Modified() const
{
    return GetTemplate() != loaded_;
}

void TfrZelSignatureDefaults::cbTemplateClick()
{
    const bool custom = cbTemplate->currentIndex() == kCustom;
    gbCustomizedValues->setEnabled(custom);
    cbDefaultDump->setEnabled(custom && cbDefaultLevel->currentIndex() > 0);
}

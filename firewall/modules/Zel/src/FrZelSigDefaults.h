#pragma once

// The frame that edits one packed alarm template: the template (low, medium,
// high, internet or custom) and, for the custom one, the action, the level
// and whether the packet is dumped.

#include <QWidget>

#include <cstdint>

class QCheckBox;
class TImgListComboBox;
class QGroupBox;
class TZelInfoZone;

class TfrZelSignatureDefaults : public QWidget {
    Q_OBJECT
public:
    explicit TfrZelSignatureDefaults(QWidget* parent = nullptr);

    void Init();
    void SetTemplate(int32_t packed);
    int32_t GetTemplate() const;
    // The template differs from the one last set.
    bool Modified() const;
    void cbTemplateClick();

    TZelInfoZone* htmlZelSigDefaultsHelp;
    TImgListComboBox* cbTemplate;
    QGroupBox* gbCustomizedValues;
    TImgListComboBox* cbDefaultAction;
    TImgListComboBox* cbDefaultLevel;
    QCheckBox* cbDefaultDump;

private:
    int32_t loaded_ = 0;
};

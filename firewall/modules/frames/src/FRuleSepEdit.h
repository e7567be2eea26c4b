#pragma once

// The dialog that edits a separator line of a rule grid: its caption and colour.

#include "compo/BasicForm.h"

#include "commonlib/ZelColors.h"

#include <string>

class TButtonEllipsis;
class TTavrikEdit;

class TforRuleSepEdit : public TforBasic {
    Q_OBJECT
public:
    explicit TforRuleSepEdit(QWidget* owner = nullptr);

    void SetValues(const std::string& caption, TColor color);
    // The trimmed caption and the chosen colour.
    std::string Caption() const;
    TColor Color() const;

    TTavrikEdit* edCaption;
    TButtonEllipsis* bColor;
};

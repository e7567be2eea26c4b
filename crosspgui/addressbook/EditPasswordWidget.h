#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

class QLineEdit;

// A new password typed twice; OK needs two equal, non-empty texts.
class EditPasswordWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    explicit EditPasswordWidget(const QString& initialText);

    QString password() const;

    bool validate() override;
    void apply() override { }

private:
    QLineEdit* passwordEdit;
    QLineEdit* confirmationEdit;
};

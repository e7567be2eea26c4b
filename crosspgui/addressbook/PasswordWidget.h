/*
 * Accepts whatever is typed: validate() refuses nothing and apply() stores nothing, so the text is
 * fetched through password().
 */
#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

class QLineEdit;

// One masked field for an existing password.
class PasswordWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    explicit PasswordWidget(const QString& initialText);

    QString password() const;

    bool validate() override { return true; }
    void apply() override { }

private:
    QLineEdit* passwordEdit;
};

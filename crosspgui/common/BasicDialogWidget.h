#pragma once

#include <QWidget>

// The content of a BasicDialog: the fields of a form. Built without a
// parent; the dialog adopts it.
class BasicDialogWidget : public QWidget
{
public:
    BasicDialogWidget();

    // True when the entered values allow OK; tells the user what is wrong.
    virtual bool validate() = 0;
    // Takes the entered values over.
    virtual void apply() = 0;
    // Changes that Cancel would discard.
    virtual bool isModified();
    // Undoes what the content changed while open.
    virtual void cancel();
    // The base focuses the first focusable field.
    virtual void setInitialFocus();
};

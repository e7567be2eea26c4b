#pragma once

class QWidget;

// Shows form borderless inside control at 0,0 with the control's client size
// (kept while the control is resized); the control takes the form's minimum
// size as its own and the form the control's colour.
void EmbedFormInControl(QWidget* form, QWidget* control);

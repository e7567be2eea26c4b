#pragma once

// Small helpers of the older-firmware wizards' pages.

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QLineEdit>

#include <string>

namespace WizardControlsV5 {

// A control of the page, named as the form names it.
template <class T>
T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// The edit's text, trimmed.
inline std::string Text(const QLineEdit* edit)
{
    return Trim(QStringToAnsi(edit->text()));
}

} // namespace WizardControlsV5

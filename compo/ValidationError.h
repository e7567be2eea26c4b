#pragma once

// The first failed check of a wizard or a dialog: the page to show, the
// message, the control to focus.

#include <cstdint>
#include <string>

class QWidget;

struct TValidationError {
    int32_t Page = -1; // -1: no error
    std::string Message;
    QWidget* Control = nullptr;
};

// Back to no error.
inline void ResetValidationError(TValidationError& error)
{
    error = TValidationError();
}

#pragma once

// The question about an appliance whose serial number the project does not know yet.

#include "compo/BasicForm.h"

#include <string>

class QPlainTextEdit;
class TTranslator;

class TforSerialUnknown : public TforBasic {
    Q_OBJECT
public:
    explicit TforSerialUnknown(QWidget* owner = nullptr);

    QPlainTextEdit* memMessage;
    TTranslator* Translator;
};

// True for "&Yes".
bool AskUnknownSerial(const std::string& message);

/*
 * Builds the pieces the antivirus windows are put together from: check boxes with an explanation,
 * bounded number edits, message edits, and the group box that joins the last two. The returned
 * widgets belong to the parent passed in, so callers keep the pointers only to read and write
 * values. Object names are formed from the caller's name with a fixed prefix or suffix.
 */
#include "firewall/modules/Antivirus/src/AVFormParts.h"
#include "compo/ZelControls.h"

#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QSpinBox>
#include <QVBoxLayout>

QCheckBox* FlagWithInfo(const char* name, const char* caption, const char* info, QVBoxLayout* layout, QWidget* page)
{
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(name);
    auto* text = new QLabel(info, page);
    text->setObjectName(QString(name) + "Info");
    text->setWordWrap(true);
    text->setContentsMargins(22, 0, 0, 8);
    text->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(box);
    layout->addWidget(text);
    return box;
}

TArchiveFlags ArchiveFlags(const char* packedName, const char* archivesName, QVBoxLayout* layout, QWidget* page)
{
    // Braced initialisers run left to right, so the box for packedName lands in the layout above
    // the one for archivesName.
    return {FlagWithInfo(packedName, "Analyse packet files",
                         "Enable the unpacking engine (Diet, Pklite, Lzexe, Exepack...)", layout, page),
            FlagWithInfo(archivesName, "Analyse compressed files",
                         "Enable the extracting engine and checks archives (zip, arj, lha, rar, cab...)", layout, page)};
}

QSpinBox* NumberEdit(int low, int high, int value, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    // The range comes before the value: a new spin box runs from 0 to 99, so 421 set first would
    // be cut to 99.
    edit->setRange(low, high);
    edit->setValue(value);
    edit->setMaximumWidth(90);
    return edit;
}

namespace {

// Never answers Intermediate: one refused character makes the line edit drop the whole keystroke
// or paste. Empty text is acceptable.
class TVirusMessageValidator : public QValidator {
public:
    TVirusMessageValidator(bool refuseNameChars, QObject* parent) : QValidator(parent), refuseNameChars_(refuseNameChars) {}
    State validate(QString& input, int&) const override
    {
        for (QChar c : input) {
            // Must precede the cast to char below, which keeps only the low byte: U+0141 would
            // otherwise be tested as 0x41, the letter A.
            if (c.unicode() < 32 || c.unicode() > 127)
                return Invalid;
            if (refuseNameChars_ && IsCharOfClass(char(c.unicode()), ccName)) {
                QApplication::beep();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    bool refuseNameChars_;
};

} // namespace

QLineEdit* VirusMessageEdit(QWidget* parent, bool refuseNameChars)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(1000);
    // The edit does not own its validator; as its parent it deletes it all the same.
    edit->setValidator(new TVirusMessageValidator(refuseNameChars, edit));
    return edit;
}

TVirusMessageGroup VirusMessageGroup(const char* service, const char* title, int code, bool refuseNameChars,
                                     QVBoxLayout* layout, QWidget* page)
{
    const QString name(service);
    TVirusMessageGroup group { new QGroupBox(title, page), nullptr, nullptr };
    group.Box->setObjectName("gb" + name);
    auto* form = new QFormLayout(group.Box);
    auto row = [&](const char* caption, const char* part, QWidget* field) {
        field->setObjectName("ed" + name + part);
        AddNamedRow(form, "lab" + name + part, caption, field);
    };
    // With code 0 group.Code stays null, so the caller must not use it: "Pop3" gets only
    // edPop3Message, "Smtp" gets edSmtpCode as well.
    if (code != 0) {
        group.Code = NumberEdit(400, 599, code, group.Box);
        row("Error code:", "Code", group.Code);
    }
    group.Message = VirusMessageEdit(group.Box, refuseNameChars);
    row("Message:", "Message", group.Message);
    layout->addWidget(group.Box);
    return group;
}

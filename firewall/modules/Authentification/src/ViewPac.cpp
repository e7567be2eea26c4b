/*
 * Shows a text file in a memo with line numbers and saves a copy of it under a chosen name.
 * LoadFile keeps the raw bytes and notes the encoding, the line break and whether the text ends
 * with one; SaveTo needs these to write edited text back in the same form. Closing with the OK
 * button runs the save and leaves the window open.
 */
#include "firewall/modules/Authentification/src/ViewPac.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/LineNumberMemo.h"
#include "compo/SaveDialog.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>

TforViewPac::TforViewPac(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forViewPac");
    setWindowTitle(QString());
    Memo = new TLineNumberMemo(ClientArea());
    Memo->setObjectName("Memo");
    Memo->UseFileLook();
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    Memo->setFont(font);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
    bOK->setText("&Save as");
    // With both switched off, the Enter key does not press "Save as".
    bOK->setDefault(false);
    bOK->setAutoDefault(false);
    bCancel->setText("&Close");
    ChooseFileName = [this] {
        return QStringToPath(QFileDialog::getSaveFileName(this, QString(), "wpad.dat"));
    };
    auto* translator = new TTranslator(this);
    translator->setObjectName("transFrameScript");
    translator->AttachToRepository();
    translator->Translate();
    resize(640, 480);
}

bool TforViewPac::LoadFile(const TPath& fileName, std::string& error)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        error = PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    bytes_.assign(bytes.constData(), size_t(bytes.size()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // One invalid UTF-8 sequence makes the whole file be read again as 8-bit text, and SaveTo then
    // writes edited text that way too.
    utf8_ = !decoder.hasError();
    if (!utf8_)
        text = AnsiToQString(bytes_);
    // Must be noted before the breaks are reduced to "\n". A single "\r\n" decides for the file,
    // so "a\r\nb\n" is written with "\r\n" throughout once edited.
    lineBreak_ = text.contains("\r\n") ? "\r\n" : "\n";
    finalBreak_ = text.endsWith('\n');
    text.replace("\r\n", "\n");
    // Keeps the memo from showing an empty last line: "a\nb\n" appears as two lines, not three.
    // SaveTo puts the break back.
    if (finalBreak_)
        text.chop(1);
    Memo->setPlainText(text);
    Memo->document()->setModified(false);
    return true;
}

bool TforViewPac::SaveTo(const TPath& fileName, std::string& error) const
{
    // Unedited text is saved from the bytes as read, so mixed line breaks survive in the copy.
    std::string bytes = bytes_;
    if (Memo->document()->isModified()) {
        QString text = Memo->toPlainText();
        text.replace("\n", lineBreak_);
        if (finalBreak_)
            text += lineBreak_;
        bytes = utf8_ ? text.toUtf8().toStdString() : QStringToAnsi(text);
    }
    // QSaveFile replaces the target only in commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(PathToQString(fileName));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
        && file.commit())
        return true;
    error = PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString());
    return false;
}

// An empty name means the dialog was cancelled and is no error. Returning false for Accepted is
// what stops the window from closing.
bool TforViewPac::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforBasic::CloseQuery(result);
    // "Save as" keeps the viewer open.
    const TPath target = ExecuteSaveDialog(ChooseFileName, 2254);
    std::string error;
    if (!target.empty() && !SaveTo(target, error))
        ZelShowMessage(error, kMessageError);
    return false;
}

void ShowPacFile(const TPath& fileName)
{
    TforViewPac viewer(QApplication::activeWindow());
    std::string error;
    if (!viewer.LoadFile(fileName, error)) {
        ZelShowMessage(error, kMessageError);
        return;
    }
    viewer.exec();
}

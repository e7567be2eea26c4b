/*
 * Hosts the file reader in one reusable window, whose closing, from the title bar or from the
 * reader's own OnClose, only hides it.
 */
#include "console/dialogs/FLogReader.h"

#include "console/dialogs/FrFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TforLogReader::TforLogReader(QWidget* parent) : QDialog(parent), reader_(new TfraFileSynMemo(this))
{
    setObjectName("forLogReader");
    setWindowTitle(AnsiToQString(TranslateResourceString("LogReader", "LogReader")));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    reader_->setObjectName("Reader");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(reader_);
    resize(820, 560);
    reader_->OnClose = [this] { close(); };
}

void TforLogReader::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps QDialog from treating the closing as a rejection; the window and
    // its reader live on.
    event->ignore();
    hide();
    setResult(QDialog::Accepted);
}

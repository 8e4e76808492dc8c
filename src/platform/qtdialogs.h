#pragma once

#include "platform/dialogs.h"

#include <QStringList>

class QWidget;

// The program's questions as Qt's own message boxes and file, folder and colour pickers,
// each modal over the active window.
class QtDialogs : public Dialogs
{
public:
    Answer message(const QString &text, const QString &title, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok) override;
    Answer detailedMessage(const QString &text, const QString &title, const QString &informative,
                           Icon icon) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QString pickFolder(const QString &title, const QString &startFolder) override;
    QColor pickColor(const QColor &initial) override;
};

// "Description|*.a;*.b|Other|*.c" -> {"Description (*.a *.b)", "Other (*.c)"}, the form
// QFileDialog::setNameFilters takes. A description that already ends with its patterns in
// brackets is kept as it is; a pair without patterns is dropped.
QStringList qtNameFilters(const QString &filter);

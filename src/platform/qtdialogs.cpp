/*
 * Shows the program's message boxes and its file, folder and colour pickers with Qt widgets. Each
 * one runs modally with exec() over whichever window is active. qtNameFilters turns a request's
 * filter string into Qt name filters for both file pickers. An open request goes to
 * OpenFileDialog, and a save request goes to QFileDialog. The pickers return an empty value when
 * their dialog is not accepted.
 */
#include "platform/qtdialogs.h"

#include "platform/openfiledialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Null when no window of the program is active, which makes the dialog a top-level window.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

// A dialog inherits the style sheets of the window it is parented to; its own sheet wins
// over them, so every dialog reads dark on light whichever window is active.
const char *const kDialogStyle = R"(
QDialog { background: #ececec; color: #141414; }
QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton, QDialog QGroupBox { color: #141414; background: transparent; }
QDialog QPushButton, QDialog QToolButton {
    color: #141414; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fafafa, stop:1 #dcdcdc);
    border: 1px solid #8c8c8c; border-radius: 3px; padding: 4px 12px;
}
QDialog QToolButton { padding: 2px; }
QDialog QPushButton:hover, QDialog QToolButton:hover { border-color: #3a6ea5; }
QDialog QPushButton:pressed, QDialog QToolButton:pressed { background: #c8c8c8; }
QDialog QPushButton:default { border: 2px solid #3a6ea5; }
QDialog QPushButton:disabled, QDialog QToolButton:disabled { color: #767676; }
QDialog QLineEdit, QDialog QComboBox, QDialog QSpinBox, QDialog QAbstractItemView {
    color: #141414; background: white; border: 1px solid #8c8c8c;
    selection-color: white; selection-background-color: #2f5f96;
}
QDialog QAbstractItemView::item:selected { color: white; background: #2f5f96; }
QDialog QHeaderView::section { color: #141414; background: #e0e0e0; border: 1px solid #b4b4b4; padding: 2px 4px; }
)";

void applyDialogLook(QWidget *dialog)
{
    dialog->setStyleSheet(QString::fromLatin1(kDialogStyle));
}

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Buttons::Ok, and any value outside the switch, give a lone Ok button.
QMessageBox::StandardButtons toQt(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// What closing the box without a button (Escape, the title bar) means for each set.
Dialogs::Answer dismissed(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::OkCancel: return Dialogs::Answer::Cancel;
    case Dialogs::Buttons::YesNo: return Dialogs::Answer::No;
    case Dialogs::Buttons::Ok: break;
    }
    return Dialogs::Answer::Ok;
}

// Leading dots are stripped because setDefaultSuffix takes a suffix without one: ".txt" and
// "..txt" both become "txt". An absolute fileName sets the folder itself, overriding
// request.folder. A relative one only preselects its name.
QString runSaveDialog(const FileDialogRequest &request)
{
    QFileDialog dialog(dialogParent(), request.title);
    applyDialogLook(&dialog);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    QString suffix = request.defaultExtension;
    while (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty()) {
        const QFileInfo start(request.fileName);
        if (start.isAbsolute())
            dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string if nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QStringList qtNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Walks description and pattern pairs, so an unpaired trailing part is dropped. Worked
    // example: "Images|*.png; *.jpg|" splits into three parts, and only the first pair is used,
    // giving "Images (*.png *.jpg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        // Patterns made only of spaces are empty after trimming and are removed here. A pair left
        // with no patterns is skipped.
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        const QString bracketed = u'(' + patterns.join(u' ') + u')';
        // A pair without a description shows just its bracketed patterns.
        if (description.isEmpty())
            result.append(bracketed);
        else if (description.endsWith(bracketed))
            result.append(description);
        else
            result.append(description + u' ' + bracketed);
    }
    return result;
}

Dialogs::Answer QtDialogs::message(const QString &text, const QString &title, Icon icon,
                                   Buttons buttons)
{
    const QString shownTitle = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    QMessageBox box(toQt(icon), shownTitle, text, toQt(buttons), dialogParent());
    applyDialogLook(&box);
    box.exec();
    // A result that is none of the four standard buttons is mapped by dismissed() for this set of
    // buttons.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
    }
    return dismissed(buttons);
}

// Only an Ok button is offered, so the answer is always Ok whatever closed the box.
Dialogs::Answer QtDialogs::detailedMessage(const QString &text, const QString &title, const QString &informative,
                                           Icon icon)
{
    const QString shownTitle = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    QMessageBox box(toQt(icon), shownTitle, text, QMessageBox::Ok, dialogParent());
    box.setInformativeText(informative);
    box.exec();
    return Answer::Ok;
}

QString QtDialogs::openFile(const FileDialogRequest &request)
{
    OpenFileDialog dialog(dialogParent(), request.title, qtNameFilters(request.filter));
    applyDialogLook(&dialog);
    const QFileInfo start(request.fileName);
    // Each openFolder is tried only when the one before it returns false. The order is: the folder
    // of an absolute fileName, then request.folder, then the current directory.
    if (!(start.isAbsolute() && dialog.openFolder(start.path())) && !dialog.openFolder(request.folder))
        dialog.openFolder(QDir::currentPath());
    // The name is preselected only when the request gives one, whichever folder was opened.
    if (!request.fileName.isEmpty())
        dialog.selectName(start.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenPath();
}

QString QtDialogs::saveFile(const FileDialogRequest &request)
{
    return runSaveDialog(request);
}

// ShowDirsOnly limits the listing to folders. The result is empty when the dialog is cancelled.
QString QtDialogs::pickFolder(const QString &title, const QString &startFolder)
{
    QFileDialog dialog(dialogParent(), title, startFolder);
    applyDialogLook(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// A cancelled dialog returns a default-constructed QColor, which is invalid, so callers can tell
// it apart from any chosen colour.
QColor QtDialogs::pickColor(const QColor &initial)
{
    QColorDialog dialog(initial, dialogParent());
    applyDialogLook(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedColor();
}

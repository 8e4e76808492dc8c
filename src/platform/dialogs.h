#pragma once

#include <QColor>
#include <QString>

struct FileDialogRequest
{
    QString title;            // empty: the system's default title
    QString fileName;         // starting name
    QString filter;           // "Description|*.ext" pairs separated by "|"
    QString defaultExtension; // added with a dot when the user types a name without one
    bool promptOverwrite = false;
    QString folder;           // where the dialog opens when `fileName` names no folder; empty: the working folder
};

// Every modal question the program asks goes through here, so tests answer from a script.
class Dialogs
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    virtual Answer message(const QString &text, const QString &title, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;
    // A message with a smaller second text under it: the detail that helps mend a failure.
    virtual Answer detailedMessage(const QString &text, const QString &title, const QString &informative, Icon icon)
    {
        return message(informative.isEmpty() ? text : text + QStringLiteral("\n\n") + informative, title, icon);
    }
    // Both return "" when cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    virtual QString pickFolder(const QString &title, const QString &startFolder) = 0;
    // Returns an invalid colour when cancelled.
    virtual QColor pickColor(const QColor &initial) = 0;
};

/*
 * Stands in for the program's dialogs in tests: each call records what was asked in a public list,
 * then answers with the next item of its queue, or a default once that queue is empty. A test
 * fills the queues before acting and reads the lists afterwards.
 */
#include "scripteddialogs.h"

Dialogs::Answer ScriptedDialogs::message(const QString &text, const QString &title, Icon icon, Buttons buttons)
{
    messages.append({text, title, icon, buttons, QString()});
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no scripted answer, a yes/no question gets Yes and any other message gets Ok.
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

Dialogs::Answer ScriptedDialogs::detailedMessage(const QString &text, const QString &title,
                                                 const QString &informative, Icon icon)
{
    messages.append({text, title, icon, Buttons::Ok, informative});
    return answers.isEmpty() ? Answer::Ok : answers.dequeue();
}

QString ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    fileRequests.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    // Open and save dialogs share one queue and one request list, so answers are used in call
    // order, whatever the kind of each call.
    fileRequests.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedDialogs::pickFolder(const QString &title, const QString &startFolder)
{
    folderTitles << title;
    folderStarts << startFolder;
    return folders.isEmpty() ? QString() : folders.dequeue();
}

QColor ScriptedDialogs::pickColor(const QColor &)
{
    return colors.isEmpty() ? QColor() : colors.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &m : messages)
        out << m.text;
    return out;
}

#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers the program's questions from a script and records what was asked.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
        QString informative = {};
    };

    // Queued answers, used in order; an empty queue answers Ok / Yes and cancels pickers.
    QQueue<Answer> answers;
    QQueue<QString> files;   // open and save dialogs
    QQueue<QString> folders;
    QQueue<QColor> colors;

    QList<Shown> messages;
    QList<FileDialogRequest> fileRequests;
    QStringList folderTitles;
    QStringList folderStarts; // where each folder browser was asked to open

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    Answer detailedMessage(const QString &text, const QString &title, const QString &informative,
                           Icon icon) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QString pickFolder(const QString &title, const QString &startFolder) override;
    QColor pickColor(const QColor &initial) override;

    QStringList texts() const; // the texts of every message shown, in order
};

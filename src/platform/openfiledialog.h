#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The program's open-file dialog. Qt's own leaves out every file whose name is not UTF-8
// (an old disk's Latin-1 names), so this one lists a folder itself: such names are shown
// as well as they can be read and handed back byte for byte (see FileNames).
class OpenFileDialog : public QDialog
{
    Q_OBJECT
public:
    // `filters` in Qt's form ("Lists (*.vtrl)"); none: every file.
    OpenFileDialog(QWidget *parent, const QString &title, const QStringList &filters);

    // Shows `folder` (its readable text in the location box); false when it cannot be read.
    bool openFolder(const QString &folder);
    QString folder() const { return folder_; }
    void selectName(const QString &name);
    // The chosen path after the dialog was accepted.
    QString chosenPath() const { return chosen_; }

    QListWidget *entries() const { return entries_; }
    QLineEdit *fileName() const { return fileName_; }

    static constexpr int kNameRole = Qt::UserRole;       // the entry's name, byte for byte
    static constexpr int kFolderRole = Qt::UserRole + 1; // true for a folder

private:
    void fill();
    void up();
    void locationEntered();
    void itemActivated(QListWidgetItem *item);
    void currentChanged(QListWidgetItem *item);
    void tryAccept();
    bool matches(const QString &name) const;

    QLineEdit *location_;
    QToolButton *up_;
    QListWidget *entries_;
    QLineEdit *fileName_;
    QComboBox *types_;
    QString folder_;
    QString selectedName_; // the real name behind what the file-name box shows
    QString chosen_;
    QStringList patterns_; // of the current type; empty: every file
    QList<QStringList> filterPatterns_;
};

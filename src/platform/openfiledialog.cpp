/*
 * Builds a dialog that lists folders itself through FolderListing, showing each name through
 * FileNames::readable while keeping the raw name in the item's kNameRole data. openFolder() sets
 * folder_ and calls fill(). Moving through the list feeds selectedName_ and the file-name box.
 * tryAccept() then either turns the text into chosen_ and accepts, or opens the folder it names.
 * patterns_ follows the type box through filterPatterns_, whose indexes line up with the box's
 * items.
 */
#include "platform/openfiledialog.h"

#include "platform/filenames.h"
#include "platform/folderlisting.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

namespace {

// "Lists (*.vtrl *.m3u)" -> {"*.vtrl", "*.m3u"}
QStringList patternsOf(const QString &filter)
{
    // The last parenthesised group is used. In "Lists (*.vtrl *.m3u)", '(' is at 6 and ')' at 19,
    // so mid(7, 12) gives "*.vtrl *.m3u". Missing or reversed parentheses give no patterns, which
    // means every file.
    const qsizetype open = filter.lastIndexOf(u'('), close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {};
    QStringList patterns = filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    // A lone "*" is dropped, so "All files (*)" yields an empty list, and matches() lets
    // everything through.
    patterns.removeAll(QStringLiteral("*"));
    return patterns;
}

QString parentOf(const QString &folder)
{
    const qsizetype slash = folder.lastIndexOf(u'/');
    // A slash at 0 or no slash at all gives the root: "/music" and "/" both give "/", while "/a/b"
    // gives "/a".
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

QString joined(const QString &folder, const QString &name)
{
    // This avoids a double slash at the root: joined("/", "x") gives "/x".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

OpenFileDialog::OpenFileDialog(QWidget *parent, const QString &title, const QStringList &filters) : QDialog(parent)
{
    setObjectName(QStringLiteral("OpenFileDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Open") : title);
    setAccessibleName(windowTitle());
    resize(620, 420);

    auto *grid = new QGridLayout(this);
    auto *lookIn = new QLabel(QStringLiteral("Look in:"), this);
    location_ = new QLineEdit(this);
    location_->setObjectName(QStringLiteral("location"));
    location_->setAccessibleName(QStringLiteral("Look in"));
    lookIn->setBuddy(location_);
    up_ = new QToolButton(this);
    up_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up_->setToolTip(QStringLiteral("Up one folder"));
    up_->setAccessibleName(up_->toolTip());
    grid->addWidget(lookIn, 0, 0);
    grid->addWidget(location_, 0, 1);
    grid->addWidget(up_, 0, 2);

    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("entries"));
    entries_->setAccessibleName(QStringLiteral("Folders and files"));
    entries_->setUniformItemSizes(true);
    grid->addWidget(entries_, 1, 0, 1, 3);

    auto *nameLabel = new QLabel(QStringLiteral("File name:"), this);
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("fileName"));
    fileName_->setAccessibleName(QStringLiteral("File name"));
    nameLabel->setBuddy(fileName_);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(fileName_, 2, 1, 1, 2);

    auto *typeLabel = new QLabel(QStringLiteral("Files of type:"), this);
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("types"));
    types_->setAccessibleName(QStringLiteral("Files of type"));
    typeLabel->setBuddy(types_);
    for (const QString &filter : filters) {
        types_->addItem(filter);
        filterPatterns_ << patternsOf(filter);
    }
    // With no filters, one catch-all item is added with an empty pattern list, so filterPatterns_
    // is never empty.
    if (filters.isEmpty()) {
        types_->addItem(QStringLiteral("All files (*)"));
        filterPatterns_ << QStringList();
    }
    patterns_ = filterPatterns_.value(0);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(types_, 3, 1, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(up_, &QToolButton::clicked, this, &OpenFileDialog::up);
    connect(location_, &QLineEdit::returnPressed, this, &OpenFileDialog::locationEntered);
    connect(entries_, &QListWidget::itemActivated, this, &OpenFileDialog::itemActivated);
    connect(entries_, &QListWidget::currentItemChanged, this, &OpenFileDialog::currentChanged);
    // The connection is made only after the items are added, so filling the box never calls fill()
    // before a folder is set.
    connect(types_, &QComboBox::currentIndexChanged, this, [this](int index) {
        patterns_ = filterPatterns_.value(index);
        fill();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fileName_->setFocus();
}

bool OpenFileDialog::openFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QString clean = QDir::cleanPath(folder);
    if (!clean.startsWith(u'/'))
        clean = QDir::cleanPath(QDir::currentPath() + u'/' + clean);
    // On failure, folder_, the list and the location box are left as they were.
    if (!FolderListing::canList(clean))
        return false;
    folder_ = clean;
    location_->setText(FileNames::readable(folder_));
    up_->setEnabled(folder_ != QLatin1String("/"));
    fill();
    return true;
}

void OpenFileDialog::selectName(const QString &name)
{
    // Names are compared raw. setCurrentRow() fires currentChanged(), which fills selectedName_
    // and the file-name box.
    for (int i = 0; i < entries_->count(); ++i) {
        if (entries_->item(i)->data(kNameRole).toString() == name) {
            entries_->setCurrentRow(i);
            return;
        }
    }
    // A name that is not listed must not count as picked in tryAccept(), so the old selectedName_
    // is cleared.
    selectedName_.clear();
    fileName_->setText(name);
}

bool OpenFileDialog::matches(const QString &name) const
{
    if (patterns_.isEmpty())
        return true;
    for (const QString &pattern : patterns_) {
        // The wildcard becomes a whole-string match, tried case-insensitively against the readable
        // form, so "*.M3U" matches "song.m3u".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(FileNames::readable(name)).hasMatch())
            return true;
    }
    return false;
}

void OpenFileDialog::fill()
{
    // Clearing the list may report a null current item, and currentChanged() ignores it.
    entries_->clear();
    QList<FolderListing::Entry> all = FolderListing::list(folder_);
    FolderListing::sortNaturally(all);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Folders first, then the files of the chosen type; hidden entries stay out of sight.
    for (const bool folders : {true, false}) {
        for (const FolderListing::Entry &entry : std::as_const(all)) {
            if (entry.hidden || (entry.kind == FolderListing::Kind::Folder) != folders)
                continue;
            if (!folders && !matches(entry.name))
                continue;
            auto *item = new QListWidgetItem(folders ? folderIcon : fileIcon, FileNames::readable(entry.name), entries_);
            // The item's text is the readable form, and the raw name travels in kNameRole.
            item->setData(kNameRole, entry.name);
            item->setData(kFolderRole, folders);
        }
    }
}

void OpenFileDialog::up()
{
    const QString from = folder_;
    // After moving from "/a/b" to "/a", the entry "b" is selected. At the root the button is
    // disabled.
    if (openFolder(parentOf(folder_)))
        selectName(from.mid(from.lastIndexOf(u'/') + 1));
}

void OpenFileDialog::locationEntered()
{
    // A location that cannot be listed is put back to the folder still shown.
    if (!openFolder(location_->text()))
        location_->setText(FileNames::readable(folder_));
}

void OpenFileDialog::itemActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->data(kFolderRole).toBool()) {
        openFolder(joined(folder_, item->data(kNameRole).toString()));
        return;
    }
    // Activating a file makes it the selection, then tries to accept it at once.
    currentChanged(item);
    tryAccept();
}

void OpenFileDialog::currentChanged(QListWidgetItem *item)
{
    // Selecting a folder leaves the file-name box alone, so a typed name survives browsing.
    if (!item || item->data(kFolderRole).toBool())
        return;
    selectedName_ = item->data(kNameRole).toString();
    fileName_->setText(item->text());
}

void OpenFileDialog::tryAccept()
{
    const QString typed = fileName_->text();
    // An empty box with a folder current opens that folder. Otherwise nothing happens.
    if (typed.isEmpty()) {
        if (QListWidgetItem *item = entries_->currentItem(); item && item->data(kFolderRole).toBool())
            itemActivated(item);
        return;
    }
    // What was picked in the list goes back by its real name; anything else as typed, even
    // a name that does not exist yet.
    const bool picked = !selectedName_.isEmpty() && typed == FileNames::readable(selectedName_);
    const QString path = picked ? joined(folder_, selectedName_)
                         : typed.startsWith(u'/') ? typed
                                                  : joined(folder_, typed);
    // A typed path that names a listable folder opens it instead of being chosen.
    if (!picked && FolderListing::canList(path)) {
        fileName_->clear();
        openFolder(path);
        return;
    }
    // chosen_ is set before accept(), so chosenPath() holds it once the dialog returns.
    chosen_ = path;
    accept();
}

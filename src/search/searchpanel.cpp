/*
 * Builds the black search panel through DesignSurface, then creates the host, controller and
 * actions in that order, since each takes the ones made before it. It wires the buttons and the
 * header to them and answers the SearchView calls they make back. The result columns are refitted
 * whenever the list's viewport resizes or its font changes. The destructor takes down the actions,
 * then the controller, before any widget, and gives back the wait pointer if a search left it set.
 */
#include "search/searchpanel.h"

#include "jukebox/drivelist.h"
#include "platform/designsurface.h"
#include "platform/programfolder.h"
#include "search/jukeboxsearchhost.h"
#include "search/middleelidedelegate.h"
#include "search/resultsactions.h"
#include "search/searchcontroller.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// The Part's seven types, then the formats people keep their music in today.
const char *const kFileTypes[] = {"mp3", "wav", "wmv", "cda", "wma", "mid", "midi", "flac", "ogg", "opus", "m4a"};

// The `SearchPanel` selector matches this class by its meta-object name. The type selectors below
// reach every child button, combo and tree.
const char *const kPanelStyle = R"(
SearchPanel { background: black; border: none; }
QPushButton { color: black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff3a2a, stop:1 #b00000);
              border: 1px solid #ff9080; border-radius: 3px; }
QPushButton:hover { color: #202020; border-color: #ffd0c0; }
QPushButton:pressed { background: #800000; color: black; }
QPushButton:disabled { color: #400000; background: #802020; }
QComboBox, QComboBox QAbstractItemView { color: yellow; background: black;
    selection-color: black; selection-background-color: yellow; }
QTreeView { color: #ffff80; background: black; alternate-background-color: #101010;
            selection-background-color: #304030; selection-color: #c0ffc0; border: 1px solid #2a2a30; }
QHeaderView::section { color: black; background: #c0c0c0; border: 1px solid #606060; padding: 1px 4px; }
)";

// Widths of the first four columns as shares of what "File Size" leaves; it takes the rest.
const double kColumnShares[] = {0.28, 0.21, 0.22, 0.29};
// The widest size a row usually shows, and the room a cell keeps around its text (pixels).
const char *const kWidestSize = "0000.00 MB";
// For example, if "0000.00 MB" measures 78 pixels, the File Size column is kept at least 90 wide.
constexpr int kCellPadding = 12;

// The captions' and the red buttons' lettering.
const DesignSurface::Font kRedFont{FontFamily::Display, 14.25, Weight::Bold, Slant::Italic};

// Makes a label in the red lettering, styled and fitted to its text. `twips` is passed through as
// the label's place.
QLabel *caption(QWidget *parent, const char *name, const char *text, const QRect &twips, const char *style)
{
    auto *label = DesignSurface::make<QLabel>(parent, {name, twips, kRedFont}, QString::fromLatin1(text));
    label->setStyleSheet(QString::fromLatin1(style));
    DesignSurface::setFitText(label, label->text()); // the wide display font must not clip it
    return label;
}

QPushButton *redButton(QWidget *parent, const char *name, const char *text, const QRect &twips)
{
    auto *b = DesignSurface::make<QPushButton>(parent, {name, twips, kRedFont}, QString::fromLatin1(text));
    // Clicking a button leaves keyboard focus where it was, for instance on the results list.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// For example, yellow gives "color: #ffff00; background: black;".
QString statusStyle(const QColor &color) { return QStringLiteral("color: %1; background: black;").arg(color.name()); }

} // namespace

SearchPanel::SearchPanel(QWidget *parent, const Jukebox &jukebox, TransportView &jukeboxView, const Drives &drives,
                         std::function<bool()> reconnectDevices)
    : QFrame(parent), host_(std::make_unique<JukeboxSearchHost>(jukebox, jukeboxView, std::move(reconnectDevices)))
{
    setObjectName(QStringLiteral("Frame7"));
    // The frame paints the style sheet's black background behind every control.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kPanelStyle));
    buildControls(drives);
    controller_ = std::make_unique<SearchController>(
        *this, *host_, drives, ProgramFolder::stateFolder() + QStringLiteral("/Registry1.dat"));
    // ResultsActions holds references to the host and the controller, so it must be made after
    // both.
    actions_ = std::make_unique<ResultsActions>(*this, *host_, *controller_);
    // The model is set before fitColumns(), which sizes columns the model provides.
    lstV1_->setModel(&controller_->model());
    fitColumns();
    // Signals are connected last, so no click reaches actions_ or controller_ before they exist.
    connectControls();
}

SearchPanel::~SearchPanel()
{
    // The controller waits for a running walk; the pointer goes back before the window does.
    actions_.reset();
    // The actions go first because they refer to the controller. Resetting the controller waits
    // for any running walk.
    controller_.reset();
    if (busyPointer_)
        QApplication::restoreOverrideCursor();
}

void SearchPanel::buildControls(const Drives &drives)
{
    QLabel *lookIn = caption(this, "Label22", "Look in:", {480, 460, 1200, 400}, "color: white; background: transparent;");

    drive2_ = new DriveList(drives, this);
    drive2_->setObjectName(QStringLiteral("Drive2"));
    drive2_->setAccessibleName(QStringLiteral("Look in:"));
    // Where the user keeps music, rather than a walk of the whole system disk; without a
    // music folder, the drive that holds the user's files.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // The music folder is used only if it is named, is not the home folder itself and exists as a
    // folder. Otherwise qMax keeps the index at 0 when driveOf() gives a negative.
    if (!music.isEmpty() && music != QDir::homePath() && QFileInfo(music).isDir()) {
        drive2_->addFolder({QDir::cleanPath(music), QStringLiteral("Music")});
        drive2_->setCurrentIndex(0);
    } else {
        drive2_->setCurrentIndex(qMax(0, drive2_->driveOf(QDir::homePath())));
    }
    DesignSurface::place(drive2_, 1800, 360, 4425, 495);
    DesignSurface::setFont(drive2_, FontFamily::Sans, 9.75, Weight::Bold);

    QLabel *fileType = caption(this, "Label27", "File Type:", {6480, 360, 2000, 400}, "color: white; background: transparent;");

    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setToolTip(QStringLiteral("Choose the file type"));
    combo3_->setAccessibleName(QStringLiteral("File Type:"));
    // The types are listed in kFileTypes order, with "mp3" chosen first.
    for (const char *type : kFileTypes)
        combo3_->addItem(QString::fromLatin1(type));
    combo3_->setCurrentIndex(0);
    DesignSurface::place(combo3_, 8640, 300, 3135, 495);
    DesignSurface::setFont(combo3_, FontFamily::Sans, 9.75, Weight::Bold);
    // Screen readers on Linux name a drop-down list by its label and read its text.
    lookIn->setBuddy(drive2_);
    fileType->setBuddy(combo3_);

    cmdsearch_ = redButton(this, "cmdsearch", "Search", {480, 1080, 1935, 735});
    command39_ = redButton(this, "Command39", "ADD", {2640, 1080, 1095, 735});
    // The panel never shows ADD again; addButton() hands it out.
    command39_->hide();
    command43_ = redButton(this, "Command43", "STOP", {3960, 1080, 1215, 735});
    command40_ = redButton(this, "Command40", "EXIT", {5400, 1080, 1215, 735});

    label26_ = new QLabel(this);
    label26_->setObjectName(QStringLiteral("Label26"));
    label26_->setWordWrap(true);
    // The status starts yellow. setStatusColor() replaces the whole sheet, so the black background
    // is set again each time.
    label26_->setStyleSheet(statusStyle(Qt::yellow));
    DesignSurface::place(label26_, 6720, 960, 5775, 975);
    DesignSurface::setFont(label26_, FontFamily::Display, 12, Weight::Bold, Slant::Italic);

    caption(this, "Label24", "SEARCH USB/SD/CD/DVD FOR MUSIC  ", {480, 1920, 5175, 375},
            "color: #ff0000; background: transparent;");

    lstV1_ = new QTreeView(this);
    lstV1_->setObjectName(QStringLiteral("LstV1"));
    lstV1_->setAccessibleName(QStringLiteral("Search results"));
    lstV1_->setRootIsDecorated(false);
    lstV1_->setItemsExpandable(false);
    lstV1_->setUniformRowHeights(true); // rows are not measured one by one: 100,000 scroll at once
    lstV1_->setAllColumnsShowFocus(true);
    lstV1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstV1_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstV1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstV1_->setIconSize(QSize(16, 16));
    // Header clicks drive ResultsActions::columnClick(). The indicator stays hidden until
    // showSortIndicator() is first called.
    lstV1_->header()->setSectionsClickable(true);
    lstV1_->header()->setSortIndicatorShown(false);
    lstV1_->header()->setStretchLastSection(false); // fitColumns() sizes every column
    // The columns always fit the list's width, eliding what is too long.
    lstV1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Folders are told apart by their last parts: the middle goes.
    lstV1_->setItemDelegateForColumn(SearchResultsModel::Path, new MiddleElideDelegate(lstV1_));
    DesignSurface::place(lstV1_, 480, 2400, 12135, 4215);
    DesignSurface::setFont(lstV1_, FontFamily::Sans, 9.75);
    // The window scales the list, and a vertical scroll bar comes and goes with the rows:
    // either way the columns are fitted to the room left.
    lstV1_->viewport()->installEventFilter(this);
    lstV1_->installEventFilter(this);
}

void SearchPanel::fitColumns()
{
    // For example, a viewport 800 wide with sizeWidth 90 leaves rest 710. The shares come to 198,
    // 149, 156 and 205, so used is 708 and File Size gets max(90, 92) = 92: whatever truncation
    // drops goes to the last column.
    const int width = lstV1_->viewport()->width();
    const int sizeWidth = std::max(lstV1_->header()->minimumSectionSize(),
                                   lstV1_->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestSize)) + kCellPadding);
    // In a viewport narrower than sizeWidth, the first four columns get width 0.
    const int rest = std::max(0, width - sizeWidth);
    int used = 0;
    for (int c = 0; c < int(std::size(kColumnShares)); ++c) {
        const int share = int(rest * kColumnShares[c]);
        lstV1_->setColumnWidth(c, share);
        used += share;
    }
    lstV1_->setColumnWidth(SearchResultsModel::FileSize, std::max(sizeWidth, width - used));
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool resized = watched == lstV1_->viewport() && event->type() == QEvent::Resize;
    const bool refont = watched == lstV1_ && event->type() == QEvent::FontChange;
    if (resized || refont)
        fitColumns();
    // Events are only watched, never consumed.
    return QFrame::eventFilter(watched, event);
}

void SearchPanel::connectControls()
{
    // Each lambda uses the panel's own members, and the connections end with the panel because it
    // is the context object.
    connect(cmdsearch_, &QPushButton::clicked, this, [this] { controller_->search(); });
    connect(command39_, &QPushButton::clicked, this, [this] { actions_->add(); });
    connect(command43_, &QPushButton::clicked, this, [this] { actions_->stop(); });
    connect(command40_, &QPushButton::clicked, this, [this] { actions_->exit(); });
    connect(lstV1_->header(), &QHeaderView::sectionClicked, this, [this](int section) { actions_->columnClick(section); });
    connect(lstV1_, &QTreeView::doubleClicked, this, [this] { actions_->doubleClick(); });
}

QString SearchPanel::chosenDrive() const { return drive2_->mountPoint(drive2_->currentIndex()); }

bool SearchPanel::chosenIsFolder() const { return drive2_->isFolder(drive2_->currentIndex()); }

QString SearchPanel::fileType() const { return combo3_->currentText(); }

void SearchPanel::setSearching(bool on)
{
    // Override pointers stack, so busyPointer_ makes sure exactly one is pushed per search and a
    // repeated false never pops one set by others.
    if (on != busyPointer_) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        busyPointer_ = on;
    }
    cmdsearch_->setEnabled(!on);
    cmdsearch_->setText(on ? QStringLiteral("SEARCHING") : QStringLiteral("Search"));
}

QString SearchPanel::status() const { return label26_->text(); }

void SearchPanel::setStatus(const QString &text) { label26_->setText(text); }

void SearchPanel::setStatusColor(const QColor &color) { label26_->setStyleSheet(statusStyle(color)); }

int SearchPanel::selectedRow() const
{
    const QModelIndexList rows = lstV1_->selectionModel()->selectedRows();
    // Single selection means the first selected row is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SearchPanel::showStopButton() { command43_->show(); }

void SearchPanel::hidePanel() { hide(); }

void SearchPanel::showSortIndicator(int column, Qt::SortOrder order)
{
    // Once a column has been clicked, the indicator stays shown.
    lstV1_->header()->setSortIndicatorShown(true);
    lstV1_->header()->setSortIndicator(column, order);
}

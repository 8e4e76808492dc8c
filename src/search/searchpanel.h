#pragma once

#include "jukebox/jukebox.h"
#include "search/searchview.h"

#include <QFrame>
#include <functional>
#include <memory>

class DriveList;
class Drives;
class JukeboxSearchHost;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class ResultsActions;
class SearchController;
class TransportView;

// The music-search panel `Frame7`: pick a drive and a file type, walk the drive, and play
// or add what it found. Owns its controls and the controllers behind them.
class SearchPanel : public QFrame, public SearchView
{
    Q_OBJECT
public:
    // `reconnectDevices` runs the start-up's tray, CD and mixer steps; false when the
    // mixer check failed (its message shown).
    // `jukeboxView` is the jukebox's part of the window, which the search holds at rest.
    SearchPanel(QWidget *parent, const Jukebox &jukebox, TransportView &jukeboxView, const Drives &drives,
                std::function<bool()> reconnectDevices);
    ~SearchPanel() override;

    SearchController &controller() { return *controller_; }
    ResultsActions &actions() { return *actions_; }
    QTreeView *results() const { return lstV1_; }
    QPushButton *addButton() const { return command39_; }

    QString chosenDrive() const override;
    bool chosenIsFolder() const override;
    QString fileType() const override;
    void setSearching(bool on) override;
    QString status() const override;
    void setStatus(const QString &text) override;
    void setStatusColor(const QColor &color) override;
    int selectedRow() const override;
    void showStopButton() override;
    void hidePanel() override;
    void showSortIndicator(int column, Qt::SortOrder order) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(const Drives &drives);
    void fitColumns();
    void connectControls();

    DriveList *drive2_ = nullptr;
    QComboBox *combo3_ = nullptr;
    QPushButton *cmdsearch_ = nullptr;
    QPushButton *command39_ = nullptr; // ADD
    QPushButton *command43_ = nullptr; // STOP
    QPushButton *command40_ = nullptr; // EXIT
    QLabel *label26_ = nullptr;        // status
    QTreeView *lstV1_ = nullptr;
    bool busyPointer_ = false; // the override pointer is ours to restore

    std::unique_ptr<JukeboxSearchHost> host_;
    std::unique_ptr<SearchController> controller_;
    std::unique_ptr<ResultsActions> actions_;
};

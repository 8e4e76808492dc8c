#pragma once

#include "search/drivewalker.h"
#include "search/searchresultsmodel.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

class Drives;
class SearchHost;
class SearchView;

// The "Search" button: walks the chosen drive on a worker thread while the window goes on
// painting, then fills the results, the status and "Registry1.dat".
class SearchController : public QObject
{
    Q_OBJECT
public:
    static const QColor kFoundColor;   // blue
    static const QColor kNothingColor; // red

    SearchController(SearchView &view, SearchHost &host, const Drives &drives, QString foundListPath,
                     QObject *parent = nullptr);
    ~SearchController() override; // stops and waits for a running walk

    void search(); // cmdsearch_Click
    bool running() const { return running_; }
    qint64 foundCount() const { return foundCount_; } // of the last search
    SearchResultsModel &model() { return model_; }

Q_SIGNALS:
    void finished(); // the rows, the status and the file are all in place

private:
    void finish(DriveWalker::Result result);

    SearchView &view_;
    SearchHost &host_;
    const Drives &drives_;
    const QString foundListPath_;
    SearchResultsModel model_;
    qint64 foundCount_ = 0;
    bool running_ = false;
    std::thread worker_;           // owned by the UI thread; joined before the next walk
    std::atomic<bool> cancel_{false}; // set by the UI thread on destruction only
};

/*
 * Runs one drive walk at a time. search() runs on the UI thread: it holds the jukebox, clears the
 * rows and count, settles the root, and starts a worker thread. The worker walks the root, writes
 * the found-list file and posts finish() back to the UI thread as a queued call. finish() joins
 * the worker, fills the count, status and model, and emits finished(). running_ blocks a second
 * walk until finish() clears it, and cancel_ is the only state the worker reads while it runs.
 */
#include "search/searchcontroller.h"

#include "platform/dialogs.h"
#include "platform/drives.h"
#include "search/foundlistfile.h"
#include "search/searchhost.h"
#include "search/searchview.h"

#include <QLoggingCategory>

// Messages below info are dropped by default, so the qCDebug line prints only when logging rules
// enable this category.
Q_LOGGING_CATEGORY(lcSearch, "vantrel.search", QtInfoMsg) // diagnostics: off unless asked for

// Blue for found and red for none, light enough to read on the panel's black (contrast
// above 4.5:1; the darker 0,0,192 and 192,0,0 give 1.8:1 and 3.2:1).
const QColor SearchController::kFoundColor(64, 128, 255);
const QColor SearchController::kNothingColor(255, 64, 64);

SearchController::SearchController(SearchView &view, SearchHost &host, const Drives &drives,
                                   QString foundListPath, QObject *parent)
    : QObject(parent), view_(view), host_(host), drives_(drives), foundListPath_(std::move(foundListPath)),
      model_(this)
{
}

SearchController::~SearchController()
{
    // The walk is given cancel_ so it can end early, and it is joined before the members it
    // captured through `this` go away.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void SearchController::search()
{
    // A click during a walk is ignored.
    if (running_)
        return;
    host_.stopJukebox();
    const QString type = view_.fileType();
    view_.setSearching(true);
    model_.clear();
    foundCount_ = 0;
    QString root = view_.chosenDrive();
    // A drive unmounted since the list was read may have left its empty folder behind.
    bool mounted = false;
    // The root counts as present only if some listed volume is mounted exactly there. For example,
    // an unplugged drive whose mount point is still listed gives an empty root, and the worker
    // then skips the walk and reports an empty result.
    const QList<DriveVolume> volumes = drives_.volumes();
    for (const DriveVolume &v : volumes)
        mounted = mounted || v.mountPoint == root;
    if (!mounted && !view_.chosenIsFolder())
        root.clear();

    running_ = true;
    // Assigning to a std::thread that is still joinable would terminate the program, so any
    // earlier thread is joined first.
    if (worker_.joinable())
        worker_.join();
    // The root, type and list path are copied into the lambda, so the worker reads no widget
    // state.
    worker_ = std::thread([this, root, type, listPath = foundListPath_] {
        auto result = std::make_shared<DriveWalker::Result>();
        if (!root.isEmpty())
            *result = DriveWalker::walk(root, type, &cancel_);
        // An empty result leaves the file unwritten, and a failed write is only logged.
        if (!result->files.empty() && !FoundListFile::write(listPath, result->files))
            qCDebug(lcSearch) << "could not write" << listPath;
        // finish() changes widgets and the model, so it must run on the UI thread through the
        // queued call, not on the worker.
        QMetaObject::invokeMethod(this, [this, result] { finish(std::move(*result)); }, Qt::QueuedConnection);
    });
}

void SearchController::finish(DriveWalker::Result result)
{
    // The call was posted as the worker's last step, so this join waits at most for the thread to
    // exit.
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    foundCount_ = qint64(result.files.size());
    if (foundCount_ > 0) {
        view_.setStatusColor(kFoundColor);
        // For example, 12 files give "Search complete. 12 file(s) Found".
        view_.setStatus(QStringLiteral("Search complete. ") + QString::number(foundCount_)
                        + QStringLiteral(" file(s) Found"));
        model_.setRows(std::move(result.files));
    } else {
        view_.setStatusColor(kNothingColor);
        view_.setStatus(QStringLiteral("Search complete. No file(s) Found"));
    }
    // Idle again before the message, so its box does not show the busy pointer.
    view_.setSearching(false);
    // A missing root overrides the status just set with the "Drive is Empty !" text and colour,
    // then shows a critical box.
    if (result.root == DriveWalker::Root::Missing) {
        view_.setStatusColor(kNothingColor);
        view_.setStatus(QStringLiteral("Drive is Empty !"));
        host_.dialogs().message(QStringLiteral("Drive is Empty"), QStringLiteral("Drive Empty !"),
                                Dialogs::Icon::Critical);
    }
    Q_EMIT finished();
}

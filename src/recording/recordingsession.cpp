/*
 * Runs one take at a time between the recorder, the user's dialogs and two timers. start asks for
 * a folder, builds the take from the settings and starts the recorder; stop, pause and resume move
 * the state, and setState announces each change and, on going idle, stops the elapsed-time tick.
 * The recorder reports back through the listener methods, which show a message and fall back to
 * idle on failure. Timer25 checks on each tick whether a take runs and then enables Timer24, which
 * moves the clock; until attachTimers is called nothing counts.
 */
#include "recording/recordingsession.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString title() { return QCoreApplication::applicationName(); }

} // namespace

RecordingSession::RecordingSession(Recorder &recorder, Dialogs &dialogs) : recorder_(recorder), dialogs_(dialogs)
{
    recorder_.setListener(this);
}

// Clearing the listener here keeps the recorder from holding a pointer to a destroyed session.
RecordingSession::~RecordingSession() { recorder_.setListener(nullptr); }

void RecordingSession::attachTimers(TimerTable &timers, TimerTable::Handle timer24, TimerTable::Handle timer25)
{
    timers_ = &timers;
    timer24_ = timer24;
    timers.setHandler(timer24, [this] { Timer24_Timer(); });
    // The tick starter is rested only when its check left Timer24 as it was; a check that just
    // started the count leaves it running.
    timers.setHandler(timer25, [this, timer25] {
        // What it watches changes only by the user's doings and the recorder's messages.
        const bool counting = timers_->isEnabled(timer24_);
        Timer25_Timer();
        if (counting == timers_->isEnabled(timer24_))
            timers_->rest(timer25);
    });
}

void RecordingSession::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    for (const WmaProfile &profile : recorder_.wmaProfiles())
        wmaProfiles_ << profile.name;
    // -1 marks no profile when the recorder lists none.
    settings_.wmaProfile = wmaProfiles_.isEmpty() ? -1 : 0;
    devices_ = recorder_.deviceNames();
    if (!devices_.isEmpty())
        chooseDevice(0);
}

void RecordingSession::chooseDevice(int device)
{
    settings_.device = device;
    inputs_ = recorder_.inputNames(device);
    settings_.input = inputs_.isEmpty() ? -1 : 0;
}

void RecordingSession::setPitchStep(int step)
{
    settings_.pitchStep = step;
    recorder_.setPitch(settings_.pitch());
}

void RecordingSession::setVolumeStep(int step)
{
    settings_.volumeStep = step;
    recorder_.setVolume(settings_.volume());
}

bool RecordingSession::start()
{
    if (takeRuns())
        return true;
    // The clock is reset before the folder dialog, so even a cancelled start shows zero.
    clock_.reset();
    Q_EMIT elapsedChanged();
    const QString folder = dialogs_.pickFolder(QStringLiteral("Select Folder"), QString());
    if (folder.isEmpty())
        return false;
    dialogs_.message(QStringLiteral("You selected : ") + folder, title());

    const RecordSettings take = settings_.take(folder);
    // Stored and announced before the refusal check, so a refused MP3 take still shows its file
    // name; Timer25 also needs it non-empty before it starts the count.
    outputFile_ = QDir::toNativeSeparators(take.outputFile);
    Q_EMIT outputFileChanged(outputFile_);
    const QString refusal = settings_.refusal();
    if (!refusal.isEmpty()) {
        dialogs_.message(refusal, title());
        return false;
    }
    QString why;
    // On failure `why` carries the recorder's reason into the detailed message.
    if (!recorder_.start(take, &why)) {
        failed(QStringLiteral("The recording could not start."), why);
        return false;
    }
    setState(State::Recording);
    if (folder == QLatin1String("/"))
        dialogs_.message(QStringLiteral("You selected the Root folder which is not allowed"), title());
    return true;
}

void RecordingSession::stop()
{
    if (!takeRuns())
        return;
    // The recorder stops first; going idle then disables Timer24.
    recorder_.stop();
    setState(State::Idle);
}

void RecordingSession::pause()
{
    if (state_ != State::Recording)
        return;
    recorder_.pause();
    setState(State::Paused);
}

void RecordingSession::resume()
{
    if (state_ != State::Paused)
        return;
    recorder_.resume();
    setState(State::Recording);
}

void RecordingSession::setState(State state)
{
    // A repeated state emits nothing and touches no timer.
    if (state == state_)
        return;
    state_ = state;
    // timers_ is null before attachTimers. Only going idle disables the tick here; enabling is
    // left to Timer25.
    if (state_ == State::Idle && timers_)
        timers_->setEnabled(timer24_, false);
    Q_EMIT stateChanged(state_);
}

void RecordingSession::Timer25_Timer()
{
    // Emitted on every check, also before a take runs, so the window can be made at the first one.
    Q_EMIT tickStarterChecked();
    // Counts only while a take runs, so the clock never runs over nothing (the folder
    // browser is modal and timers fire behind it).
    if (!outputFile_.isEmpty() && takeRuns() && timers_)
        timers_->setEnabled(timer24_, true);
}

void RecordingSession::Timer24_Timer()
{
    clock_.tick();
    Q_EMIT elapsedChanged();
}

void RecordingSession::failed(const QString &text, const QString &why)
{
    // The state goes idle before the modal message, so both views already show the stopped take
    // behind it.
    setState(State::Idle);
    dialogs_.detailedMessage(text, title(), why, Dialogs::Icon::Critical);
}

void RecordingSession::recordingFailed(const QString &why)
{
    failed(QStringLiteral("The recording broke off and was not saved."), why);
}

void RecordingSession::recordingRefused(const QString &why)
{
    failed(QStringLiteral("The recording could not start."), why);
}

// A clean finish shows nothing and the state is left as it is; only an error is reported.
void RecordingSession::recordingFinished(const QString &, const QString &error)
{
    if (!error.isEmpty())
        dialogs_.detailedMessage(QStringLiteral("The recording could not be saved."), title(), error,
                                 Dialogs::Icon::Critical);
}

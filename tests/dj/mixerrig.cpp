/*
 * Builds the DJ test rig: the constructor registers the main window's three timers on the virtual
 * clock and attaches them to the mixer, the strips and the engine, and the helpers drive the mixer
 * as the panel's list would.
 */
#include "mixerrig.h"

MixerRig::MixerRig()
{
    // The main window's intervals; all three run from its creation.
    const DjTimers::Ids ids{timers.add(QStringLiteral("TimeDJ"), 100, true),
                            timers.add(QStringLiteral("Timer150"), 100, true),
                            timers.add(QStringLiteral("Timer200"), 100, true)};
    DjTimers::attach(timers, ids, mixer, strips, engine);
}

QStringList MixerRig::addTracks(int deck, const QList<std::pair<QString, double>> &tracks)
{
    QStringList paths;
    for (const auto &[name, seconds] : tracks) {
        const QString file = path(name + QStringLiteral(".mp3"));
        backend.lengths[file] = seconds;
        mixer.addToList(deck, file);
        paths << file;
    }
    return paths;
}

void MixerRig::doubleClickRow(int deck, int row)
{
    // The fake view hands this row back from selectedRow, as a selection made in the panel's list
    // would be.
    view.of(deck).selected = row;
    mixer.listDoubleClicked(deck);
}

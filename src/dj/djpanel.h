#pragma once

#include "dj/djview.h"

#include <QFrame>

class DeckSlider;
class QLabel;
class QPushButton;
class QTreeWidget;
class SpectrumStripWidget;

// The DJ panel (Frame9): two decks with their displays, position sliders, track lists and
// buttons, the cross-fader, "Auto DJ", the launch buttons and the two pictures. It only
// shows and reports; the controllers decide.
//
// Places left for other features: the VU meter (meterPlace()), the recording controls
// (right of the burner button and the row under the fader), the effect pads (bottom band).
class DjPanel : public QFrame, public DjView
{
    Q_OBJECT
public:
    explicit DjPanel(QWidget *parent = nullptr);

    // Where the VU meter goes, in twips on the panel; a meter placed here is laid out with
    // the rest of the panel.
    static QRect meterPlace() { return {240, 240, 7680, 1950}; }

    void addTrackRow(int deck, const QString &song, const QString &artist, const QString &path) override;
    int selectedRow(int deck) const override;
    void setArtistText(int deck, const QString &text) override;
    void setSongText(int deck, const QString &text) override;
    void setTimeText(int deck, const QString &text) override;
    void setPositionValue(int deck, int value) override;
    void setFaderValue(int value) override;
    void setStrip(int deck, const QImage &frame) override;

    QTreeWidget *trackList(int deck) const { return decks_[index(deck)].list; }
    DeckSlider *positionSlider(int deck) const { return decks_[index(deck)].position; }
    DeckSlider *fader() const { return fader_; }

Q_SIGNALS:
    void playClicked(int deck);
    void pauseClicked(int deck);
    void stopClicked(int deck);
    void positionClicked(int deck, int percent);
    void listDoubleClicked(int deck);
    void addFileClicked(int deck);
    void addFolderClicked(int deck);
    void faderMoved(int value);
    void faderPressed();
    void autoDjToggled(bool on);
    void hideClicked();
    void volumeMixerClicked();
    void burnerClicked();
    void exitClicked();

private:
    struct DeckControls
    {
        QLabel *artist = nullptr;
        QLabel *song = nullptr;
        QLabel *time = nullptr;
        SpectrumStripWidget *strip = nullptr;
        DeckSlider *position = nullptr;
        QTreeWidget *list = nullptr;
    };
    static int index(int deck) { return deck == 2 ? 1 : 0; }
    void buildDeck(int deck);
    void buildButtons();
    void buildShared();

    DeckControls decks_[2];
    DeckSlider *fader_ = nullptr;
};

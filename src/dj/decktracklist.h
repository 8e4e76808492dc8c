#pragma once

#include <QTreeWidget>

// A deck's track list: "Song" and "Artist" columns that keep their design widths (1900 and
// 1440 of the list's 3735 twips) at whatever scale the panel is shown.
class DeckTrackList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DeckTrackList(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

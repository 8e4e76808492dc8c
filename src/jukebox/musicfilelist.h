#pragma once

#include <QListWidget>

class ListScrollExtent;

// The add-music panel's `lstFiles`: full paths of the matching files, several selectable.
// Its tool tip follows the current entry as the pointer moves or presses on it.
class MusicFileList : public QListWidget
{
    Q_OBJECT
public:
    explicit MusicFileList(QWidget *parent = nullptr);

    QStringList selectedEntries() const; // in list order

    // Sets the horizontal scroll extent to the widest entry plus a scroll bar's width.
    void horizental1();
    int horizontalExtent() const; // pixels; 0 offers no scroll bar

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    void showCurrentAsTip();

    ListScrollExtent *extent_ = nullptr; // null only while it is being made
};

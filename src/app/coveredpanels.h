#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Panels shown over others (the search panel, the add-music panel, the DJ panel) hide what
// lies under them from the eye only: Qt still offers the controls beneath to assistive
// technology as showing and to the Tab key. This keeps a list of such covers on the
// dashboard and answers whether a widget lies wholly under a visible one stacked above it;
// the dashboard's accessible tree and its Tab order leave such widgets out.
class CoveredPanels : public QObject
{
    Q_OBJECT
public:
    // `dashboard` is the parent of the covers and of the panels they cover.
    explicit CoveredPanels(QWidget *dashboard);

    void addCover(QWidget *cover);
    bool isCovered(const QWidget *widget) const;

    // Marks `container` so that its accessible children leave out the covered ones.
    static void markContainer(QWidget *container);
    // The instance that answers for the window holding `widget`; null when none does.
    static const CoveredPanels *of(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *dashboard_;
    QList<QPointer<QWidget>> covers_;
};

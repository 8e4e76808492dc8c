#pragma once

#include <QAccessibleWidget>

// The accessible face of a dashboard container (the dashboard itself, a panel): as Qt's
// own, but without the children that a panel above covers, and reported invisible itself
// while it is covered.
class CoveredAccessible : public QAccessibleWidget
{
public:
    explicit CoveredAccessible(QWidget *widget);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QAccessibleInterface *> offered() const; // the children not covered
};

#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>

// Handlers reach the window's controls by the names the window gives them, so a panel
// that another feature has not placed yet is simply skipped.
namespace NamedWidgets {

template <class T = QWidget>
T *find(const QWidget *root, const QString &name)
{
    if (root->objectName() == name)
        return qobject_cast<T *>(const_cast<QWidget *>(root));
    return root->findChild<T *>(name);
}

inline void setVisible(const QWidget *root, std::initializer_list<const char *> names, bool visible)
{
    for (const char *name : names)
        if (QWidget *w = find(root, QString::fromLatin1(name)))
            w->setVisible(visible);
}

inline void show(const QWidget *root, std::initializer_list<const char *> names) { setVisible(root, names, true); }
inline void hide(const QWidget *root, std::initializer_list<const char *> names) { setVisible(root, names, false); }

} // namespace NamedWidgets

#pragma once

#include <QIcon>

// The program's icon, drawn here: three glowing lines meeting in a "Y" on a dark rounded
// square, at the sizes desktops ask for.
QIcon programIcon();

#pragma once

#include <QPixmap>

// `ImageList1`'s two small pictures, drawn in code: "k1" a note, shown on every row, and
// "t1" a disc.
enum class SearchIcon { K1, T1 };

QPixmap searchIcon(SearchIcon which); // 16 x 16 px

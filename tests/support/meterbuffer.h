#pragma once

#include <QtGlobal>
#include <vector>

// A buffer of the meter's size, silent but for one sample per channel.
inline std::vector<qint16> meterBuffer(int left, int right)
{
    std::vector<qint16> b(5120, 0);
    b[100] = qint16(left);
    b[301] = qint16(right);
    return b;
}

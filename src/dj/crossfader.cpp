/*
 * Splits a fader value into two deck volumes, the turned-down deck first.
 */
#include "dj/crossfader.h"

std::array<CrossFader::Setting, 2> CrossFader::law(int value)
{
    if (value <= 0)
        return {{{2, value + 100}, {1, 100}}};
    return {{{1, 100 - value}, {2, 100}}};
}

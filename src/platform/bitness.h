#pragma once

#include <QString>

// "64" on a 64-bit system, else "32".
QString bitnessText();

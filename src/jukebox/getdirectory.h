#pragma once

#include <QString>

// The folder part of a path, up to and including its last "/"; empty when it has none.
QString getDirectory(const QString &path);

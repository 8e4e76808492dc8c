#pragma once

#include "controls/meter/metersettings.h"

#include <QString>
#include <QStringView>

#include <span>
#include <variant>

enum class MeterType
{
    Int16,
    Int32,
    Colour, // 0x00BBGGRR, written as 0x hex
};

// One saved property: its name, how its text reads and the field that holds it.
struct MeterProperty
{
    using Field = std::variant<qint16 MeterSettings::*, qint32 MeterSettings::*,
                               quint32 MeterSettings::*>;

    const char *name;
    MeterType type;
    Field field;
};

class MeterProperties
{
public:
    // In the order in which they are read and written.
    static std::span<const MeterProperty> all();
    // Case-insensitive; nullptr for a name the meter does not have.
    static const MeterProperty *find(QStringView name);

    // Reads text into the property's field; on failure leaves the field alone and says why.
    static bool parse(const MeterProperty &property, const QString &text, MeterSettings &into,
                      QString *error = nullptr);
    static QString format(const MeterProperty &property, const MeterSettings &from);
    static bool isDefault(const MeterProperty &property, const MeterSettings &settings);
};

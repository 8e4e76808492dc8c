#include "controls/meter/meterproperties.h"

#include <array>
#include <limits>
#include <optional>

namespace {

using S = MeterSettings;
using T = MeterType;

const std::array<MeterProperty, 7> kProperties{{
    {"Style", T::Int32, &S::style},
    {"Meter3BackColor", T::Colour, &S::meter3BackColor},
    {"Orientation", T::Int32, &S::orientation},
    {"Separation", T::Int32, &S::separation},
    {"BackColor", T::Colour, &S::backColor},
    {"NeedleColor", T::Colour, &S::needleColor},
    {"NeedleWidth", T::Int16, &S::needleWidth},
}};

// Decimal within [min, max], or 0x hex of at most `bits` bits taken as the field's
// two's complement pattern.
std::optional<qint64> readWhole(const QString &text, qint64 min, qint64 max, int bits)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const quint64 v = t.mid(2).toULongLong(&ok, 16);
        if (!ok || t.size() == 2 || v >> bits != 0)
            return std::nullopt;
        if (min < 0 && (v >> (bits - 1)) != 0)
            return qint64(v) - (qint64(1) << bits);
        return qint64(v);
    }
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

} // namespace

std::span<const MeterProperty> MeterProperties::all()
{
    return kProperties;
}

const MeterProperty *MeterProperties::find(QStringView name)
{
    for (const MeterProperty &p : kProperties)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool MeterProperties::parse(const MeterProperty &property, const QString &text,
                            MeterSettings &into, QString *error)
{
    std::optional<qint64> v;
    switch (property.type) {
    case T::Int16:
        v = readWhole(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), 16);
        if (v)
            into.*std::get<qint16 S::*>(property.field) = qint16(*v);
        break;
    case T::Int32:
        v = readWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 32);
        if (v)
            into.*std::get<qint32 S::*>(property.field) = qint32(*v);
        break;
    case T::Colour:
        v = readWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max(), 32);
        if (v)
            into.*std::get<quint32 S::*>(property.field) = quint32(*v);
        break;
    }
    if (!v && error) {
        const char *expected = property.type == T::Int16 ? "a whole number of 16 bits"
                               : property.type == T::Int32 ? "a whole number of 32 bits"
                                                           : "a colour, decimal or 0x-hex, 32 bits";
        *error = QStringLiteral("cannot read \"%1\" as %2 for %3")
                     .arg(text, QLatin1String(expected), QLatin1String(property.name));
    }
    return v.has_value();
}

QString MeterProperties::format(const MeterProperty &property, const MeterSettings &from)
{
    switch (property.type) {
    case T::Int16:
        return QString::number(from.*std::get<qint16 S::*>(property.field));
    case T::Int32:
        return QString::number(from.*std::get<qint32 S::*>(property.field));
    case T::Colour:
        return QStringLiteral("0x")
            + QString::number(from.*std::get<quint32 S::*>(property.field), 16)
                  .rightJustified(8, QLatin1Char('0'))
                  .toUpper();
    }
    return {};
}

bool MeterProperties::isDefault(const MeterProperty &property, const MeterSettings &settings)
{
    static const MeterSettings defaults;
    return std::visit([&](auto field) { return settings.*field == defaults.*field; }, property.field);
}

/*
 * Maps the meter's saved property names to fields of MeterSettings through one fixed table and
 * converts each value between text and its typed form. find picks a table entry by name. parse
 * writes text into that entry's field, format reads the field back as text, and isDefault compares
 * it with a default-constructed MeterSettings. Each step reaches the field through the entry's
 * member pointer.
 */
#include "controls/meter/meterproperties.h"

#include "controls/common/propertytext.h"

#include <array>

namespace {

using S = MeterSettings;
using T = MeterType;

// The order here is the order all() hands out. Each entry's type must name the same width as the
// alternative held in its field, because parse and format fetch the pointer with std::get for that
// width and would throw on a mismatch.
const std::array<MeterProperty, 7> kProperties{{
    {"Style", T::Int32, &S::style},
    {"Meter3BackColor", T::Colour, &S::meter3BackColor},
    {"Orientation", T::Int32, &S::orientation},
    {"Separation", T::Int32, &S::separation},
    {"BackColor", T::Colour, &S::backColor},
    {"NeedleColor", T::Colour, &S::needleColor},
    {"NeedleWidth", T::Int16, &S::needleWidth},
}};

} // namespace

std::span<const MeterProperty> MeterProperties::all()
{
    return kProperties;
}

const MeterProperty *MeterProperties::find(QStringView name)
{
    // A linear scan in which the first entry whose name matches, ignoring case, wins.
    for (const MeterProperty &p : kProperties)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool MeterProperties::parse(const MeterProperty &property, const QString &text,
                            MeterSettings &into, QString *error)
{
    bool ok = false;
    const char *expected = "";
    switch (property.type) {
    case T::Int16:
        expected = PropertyText::kExpectInt16;
        // The assignment inside the condition records success, which the error check below relies
        // on.
        if (const auto v = PropertyText::readInt16(text); (ok = v.has_value()))
            into.*std::get<qint16 S::*>(property.field) = *v;
        break;
    case T::Int32:
        expected = PropertyText::kExpectInt32;
        if (const auto v = PropertyText::readInt32(text); (ok = v.has_value()))
            into.*std::get<qint32 S::*>(property.field) = *v;
        break;
    case T::Colour:
        expected = PropertyText::kExpectColour;
        if (const auto v = PropertyText::readColour(text); (ok = v.has_value()))
            into.*std::get<quint32 S::*>(property.field) = *v;
        break;
    }
    // expected still names the form the property's type wanted, so the message can say what the
    // text should have looked like.
    if (!ok && error)
        *error = PropertyText::cannotRead(text, expected, property.name);
    return ok;
}

QString MeterProperties::format(const MeterProperty &property, const MeterSettings &from)
{
    switch (property.type) {
    case T::Int16:
        return QString::number(from.*std::get<qint16 S::*>(property.field));
    case T::Int32:
        return QString::number(from.*std::get<qint32 S::*>(property.field));
    case T::Colour:
        return PropertyText::formatColour(from.*std::get<quint32 S::*>(property.field));
    }
    // Reached only for a type value outside the three enumerators.
    return {};
}

bool MeterProperties::isDefault(const MeterProperty &property, const MeterSettings &settings)
{
    // Built once on first use, so each property's default is whatever a fresh MeterSettings holds.
    static const MeterSettings defaults;
    return std::visit([&](auto field) { return settings.*field == defaults.*field; }, property.field);
}

/*
 * Links each persisted display property name to a field of MorphSettings through a table of member
 * pointers, and converts text to field values and back. find looks a name up in the table. parse
 * reads text by the property's type into a settings object, format writes it back as text, and
 * same and isDefault compare one field across two settings objects. In each entry the MorphType
 * must match the member-pointer alternative stored in field, because parse and format pick the
 * std::get alternative by type, and a mismatch throws std::bad_variant_access.
 */
#include "controls/morphdisplay/morphproperties.h"

#include "controls/common/propertytext.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>

namespace {

using S = MorphSettings;
using T = MorphType;
using W = MorphWrite;

// The size 45 matches the entries listed. Names are in alphabetical order because all() returns
// this array as the save order.
const std::array<MorphProperty, 45> kProperties{{
    {"BackAngle", T::Float, W::Background, &S::backAngle},
    {"BackColor1", T::Colour, W::Background, &S::backColor1},
    {"BackColor2", T::Colour, W::Background, &S::backColor2},
    {"BackMiddleOut", T::Bool, W::Background, &S::backMiddleOut},
    {"BorderColor", T::Colour, W::Repaint, &S::borderColor},
    {"BorderWidth", T::Int16, W::Repaint, &S::borderWidth},
    {"BurnInColor", T::Colour, W::Rebuild, &S::burnInColor},
    {"BurnInColorNeg", T::Colour, W::Rebuild, &S::burnInColorNeg},
    {"CurveBottomLeft", T::Int32, W::Repaint, &S::curveBottomLeft},
    {"CurveBottomRight", T::Int32, W::Repaint, &S::curveBottomRight},
    {"CurveTopLeft", T::Int32, W::Repaint, &S::curveTopLeft},
    {"CurveTopRight", T::Int32, W::Repaint, &S::curveTopRight},
    {"DecimalSeparator", T::Enum, W::Rebuild, &S::decimalSeparator},
    {"InterDigitGap", T::Int32, W::Rebuild, &S::interDigitGap},
    {"InterDigitGapExp", T::Int32, W::Rebuild, &S::interDigitGapExp},
    {"InterSegmentGap", T::Int32, W::Rebuild, &S::interSegmentGap},
    {"InterSegmentGapExp", T::Int32, W::Rebuild, &S::interSegmentGapExp},
    {"NumDigits", T::Int32, W::Rebuild, &S::numDigits},
    {"NumDigitsExp", T::Int32, W::Rebuild, &S::numDigitsExp},
    {"Picture", T::Picture, W::Picture, &S::picture},
    {"PictureMode", T::Enum, W::Rebuild, &S::pictureMode},
    {"Seg3DAngle", T::Float, W::StoreOnly, &S::seg3DAngle},
    {"Seg3DColor1", T::Colour, W::Rebuild3D, &S::seg3DColor1},
    {"Seg3DColor2", T::Colour, W::Rebuild3D, &S::seg3DColor2},
    {"Seg3DMiddleOut", T::Bool, W::StoreOnly, &S::seg3DMiddleOut},
    {"SegmentFillStyle", T::Enum, W::Rebuild, &S::segmentFillStyle},
    {"SegmentHeight", T::Int32, W::Rebuild, &S::segmentHeight},
    {"SegmentHeightExp", T::Int32, W::Rebuild, &S::segmentHeightExp},
    {"SegmentLitColor", T::Colour, W::Rebuild, &S::segmentLitColor},
    {"SegmentLitColorNeg", T::Colour, W::Rebuild, &S::segmentLitColorNeg},
    {"SegmentStyle", T::Enum, W::Rebuild, &S::segmentStyle},
    {"SegmentStyleExp", T::Enum, W::Rebuild, &S::segmentStyleExp},
    {"SegmentWidth", T::Int32, W::Rebuild, &S::segmentWidth},
    {"SegmentWidthExp", T::Int32, W::Rebuild, &S::segmentWidthExp},
    {"ShowBurnIn", T::Bool, W::Rebuild, &S::showBurnIn},
    {"ShowExponent", T::Bool, W::Rebuild, &S::showExponent},
    {"ShowThousandsSeparator", T::Bool, W::Rebuild, &S::showThousandsSeparator},
    {"Theme", T::Enum, W::Theme, &S::theme},
    {"ThousandsGrouping", T::Int32, W::Redraw, &S::thousandsGrouping},
    {"ThousandsSeparator", T::Enum, W::RebuildNotifyLate, &S::thousandsSeparator},
    {"Value", T::Text, W::Value, &S::value},
    {"XOffset", T::Int32, W::Rebuild, &S::xOffset},
    {"XOffsetExp", T::Int32, W::Rebuild, &S::xOffsetExp},
    {"YOffset", T::Int32, W::Rebuild, &S::yOffset},
    {"YOffsetExp", T::Int32, W::Rebuild, &S::yOffsetExp},
}};

// Accepts a 0x or 0X hex whole number, or decimal text with an optional leading '+'. The '+' is
// stripped because std::from_chars rejects it. Surrounding spaces are trimmed before the prefix
// checks.
std::optional<float> readFloat(const QString &text)
{
    QByteArray t = text.trimmed().toLatin1();
    // The hex result is cut to 32 unsigned bits and then converted to float, so "0x10" gives
    // 16.0f.
    if (t.startsWith("0x") || t.startsWith("0X")) {
        const auto v = PropertyText::readWhole(text, 0, 0, 32);
        return v ? std::optional<float>(float(quint32(*v))) : std::nullopt;
    }
    if (t.startsWith('+'))
        t.remove(0, 1);
    float v = 0;
    const auto [end, ec] = std::from_chars(t.constData(), t.constData() + t.size(), v);
    // Text left over after the number, as in "1.5x", rejects the whole value. Empty text is
    // rejected as well.
    if (t.isEmpty() || ec != std::errc() || end != t.constData() + t.size())
        return std::nullopt;
    return v;
}

std::optional<bool> readBool(const QString &text)
{
    // Case and surrounding spaces are ignored, so " TRUE " reads as true, while "yes" or "2" give
    // nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Supplies the expected-value wording for parse's "cannot read" message. Text never fails, and a
// Picture failure carries its own reason, so both fall through to the generic wording.
const char *expected(MorphType type)
{
    switch (type) {
    case T::Float:
        return "a number";
    case T::Colour:
        return PropertyText::kExpectColour;
    case T::Bool:
        return "0, 1, false or true";
    case T::Int16:
        return PropertyText::kExpectInt16;
    case T::Int32:
    case T::Enum:
        return PropertyText::kExpectInt32;
    case T::Text:
    case T::Picture:
        break;
    }
    return "a value";
}

} // namespace

std::span<const MorphProperty> MorphProperties::all()
{
    return kProperties;
}

// Does a linear, case-insensitive scan of the table, and the first matching name wins.
const MorphProperty *MorphProperties::find(QStringView name)
{
    for (const MorphProperty &p : kProperties)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool MorphProperties::parse(const MorphProperty &property, const QString &text,
                            MorphSettings &into, QString *error)
{
    // why is set only by the picture reader. So a failure with an empty why means a typed read
    // failed. Each case writes the field only after its read succeeds.
    bool ok = true;
    QString why;
    switch (property.type) {
    case T::Float:
        if (const auto v = readFloat(text))
            into.*std::get<float S::*>(property.field) = *v;
        else
            ok = false;
        break;
    case T::Colour:
        if (const auto v = PropertyText::readColour(text))
            into.*std::get<quint32 S::*>(property.field) = *v;
        else
            ok = false;
        break;
    case T::Bool:
        if (const auto v = readBool(text))
            into.*std::get<bool S::*>(property.field) = *v;
        else
            ok = false;
        break;
    case T::Int16:
        if (const auto v = PropertyText::readInt16(text))
            into.*std::get<qint16 S::*>(property.field) = *v;
        else
            ok = false;
        break;
    case T::Int32:
    case T::Enum:
        if (const auto v = PropertyText::readInt32(text))
            into.*std::get<qint32 S::*>(property.field) = *v;
        else
            ok = false;
        break;
    case T::Text:
        // Text is stored exactly as given and never fails.
        into.*std::get<QString S::*>(property.field) = text;
        break;
    case T::Picture: {
        // Empty text and an unreadable picture both return a null picture. Only why tells them
        // apart, so empty text clears the picture without an error.
        MorphPicture picture = MorphPicture::fromText(text, &why);
        if (!why.isEmpty())
            ok = false;
        else
            into.*std::get<MorphPicture S::*>(property.field) = picture;
        break;
    }
    }
    // Example: BorderWidth given "abc" gets the cannotRead message with the Int16 wording. A
    // missing picture file gives "cannot read picture "x.png": ... for Picture".
    if (!ok && error) {
        *error = why.isEmpty() ? PropertyText::cannotRead(text, expected(property.type), property.name)
                               : QStringLiteral("%1 for %2").arg(why, QLatin1String(property.name));
    }
    return ok;
}

// The per-type inverse of parse. For floats, std::to_chars without a precision writes the shortest
// text that reads back to the same value. If that conversion fails, the result is empty text.
QString MorphProperties::format(const MorphProperty &property, const MorphSettings &from)
{
    switch (property.type) {
    case T::Float: {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer,
                                             from.*std::get<float S::*>(property.field));
        return ec == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
    }
    case T::Colour:
        return PropertyText::formatColour(from.*std::get<quint32 S::*>(property.field));
    case T::Bool:
        // Booleans are written as words, although parse also accepts 0 and 1.
        return from.*std::get<bool S::*>(property.field) ? QStringLiteral("true")
                                                         : QStringLiteral("false");
    case T::Int16:
        return QString::number(from.*std::get<qint16 S::*>(property.field));
    case T::Int32:
    case T::Enum:
        return QString::number(from.*std::get<qint32 S::*>(property.field));
    case T::Text:
        return from.*std::get<QString S::*>(property.field);
    case T::Picture:
        return (from.*std::get<MorphPicture S::*>(property.field)).toText();
    }
    return {};
}

bool MorphProperties::isDefault(const MorphProperty &property, const MorphSettings &settings)
{
    // Built once on the first call. A fresh MorphSettings holds every property's default.
    static const MorphSettings defaults;
    return same(property, settings, defaults);
}

bool MorphProperties::same(const MorphProperty &property, const MorphSettings &a,
                           const MorphSettings &b)
{
    // std::visit dispatches on the alternative actually held in field. Non-float fields use
    // operator==, which for MorphPicture compares kind, path and pixels.
    return std::visit(
        [&](auto field) {
            if constexpr (std::is_same_v<decltype(field), float S::*>) {
                // Bit for bit, so that a NaN written in is saved too and -0 is not 0.
                return std::memcmp(&(a.*field), &(b.*field), sizeof(float)) == 0;
            } else {
                return a.*field == b.*field;
            }
        },
        property.field);
}

#include "controls/morphdisplay/morphproperties.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using S = MorphSettings;
using T = MorphType;
using W = MorphWrite;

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

// A whole number, decimal within [min, max] or 0x hex of at most `bits` bits taken as
// the two's complement pattern of the field.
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

std::optional<float> readFloat(const QString &text)
{
    QByteArray t = text.trimmed().toLatin1();
    if (t.startsWith("0x") || t.startsWith("0X")) {
        const auto v = readWhole(text, 0, 0, 32);
        return v ? std::optional<float>(float(quint32(*v))) : std::nullopt;
    }
    if (t.startsWith('+'))
        t.remove(0, 1);
    float v = 0;
    const auto [end, ec] = std::from_chars(t.constData(), t.constData() + t.size(), v);
    if (t.isEmpty() || ec != std::errc() || end != t.constData() + t.size())
        return std::nullopt;
    return v;
}

std::optional<bool> readBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString expected(MorphType type)
{
    switch (type) {
    case T::Float:
        return QStringLiteral("a number");
    case T::Colour:
        return QStringLiteral("a colour, decimal or 0x-hex, 32 bits");
    case T::Bool:
        return QStringLiteral("0, 1, false or true");
    case T::Int16:
        return QStringLiteral("a whole number of 16 bits");
    case T::Int32:
    case T::Enum:
        return QStringLiteral("a whole number of 32 bits");
    case T::Text:
    case T::Picture:
        break;
    }
    return QStringLiteral("a value");
}

} // namespace

std::span<const MorphProperty> MorphProperties::all()
{
    return kProperties;
}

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
    constexpr qint64 i32min = std::numeric_limits<qint32>::min();
    constexpr qint64 i32max = std::numeric_limits<qint32>::max();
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
        if (const auto v = readWhole(text, i32min, std::numeric_limits<quint32>::max(), 32))
            into.*std::get<quint32 S::*>(property.field) = quint32(*v);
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
        if (const auto v = readWhole(text, std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max(), 16))
            into.*std::get<qint16 S::*>(property.field) = qint16(*v);
        else
            ok = false;
        break;
    case T::Int32:
    case T::Enum:
        if (const auto v = readWhole(text, i32min, i32max, 32))
            into.*std::get<qint32 S::*>(property.field) = qint32(*v);
        else
            ok = false;
        break;
    case T::Text:
        into.*std::get<QString S::*>(property.field) = text;
        break;
    case T::Picture: {
        MorphPicture picture = MorphPicture::fromText(text, &why);
        if (!why.isEmpty())
            ok = false;
        else
            into.*std::get<MorphPicture S::*>(property.field) = picture;
        break;
    }
    }
    if (!ok && error) {
        *error = why.isEmpty() ? QStringLiteral("cannot read \"%1\" as %2 for %3")
                                     .arg(text, expected(property.type),
                                          QLatin1String(property.name))
                               : QStringLiteral("%1 for %2").arg(why, QLatin1String(property.name));
    }
    return ok;
}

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
        return QStringLiteral("0x")
            + QString::number(from.*std::get<quint32 S::*>(property.field), 16)
                  .rightJustified(8, QLatin1Char('0'))
                  .toUpper();
    case T::Bool:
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
    static const MorphSettings defaults;
    return same(property, settings, defaults);
}

bool MorphProperties::same(const MorphProperty &property, const MorphSettings &a,
                           const MorphSettings &b)
{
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

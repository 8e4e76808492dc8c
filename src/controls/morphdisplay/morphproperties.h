#pragma once

#include "controls/morphdisplay/morphsettings.h"

#include <QString>
#include <QStringView>

#include <span>
#include <variant>

// What storing a property sets off on the display.
enum class MorphWrite
{
    StoreOnly,         // kept for saving; shows at a later rebuild if at all
    Repaint,           // border and outline: repaint the whole display
    Background,        // regenerate the background gradient, then repaint
    Rebuild3D,         // rebuild the 3D strips and everything else, then repaint
    Redraw,            // redraw every cell
    Value,             // redraw the cells that changed; the host hears of it afterwards
    Picture,           // rebuild with the new picture, redraw every cell
    Theme,             // apply a preset
    Rebuild,           // rebuild shapes, images and positions, redraw every cell
    RebuildNotifyLate, // as Rebuild, the host hearing of it after the drawing
};

enum class MorphType
{
    Float,   // decimal text
    Colour,  // 0x00BBGGRR, written as 0x hex
    Bool,    // 0/1 or false/true
    Int16,
    Int32,
    Enum,    // a whole number, any value kept
    Text,
    Picture, // a file path or an embedded PNG
};

// One persisted property: its name, how its text reads, what a write sets off and the
// field of MorphSettings that holds it. Defaults are those of a fresh MorphSettings.
struct MorphProperty
{
    using Field = std::variant<float MorphSettings::*, quint32 MorphSettings::*,
                               bool MorphSettings::*, qint16 MorphSettings::*,
                               qint32 MorphSettings::*, QString MorphSettings::*,
                               MorphPicture MorphSettings::*>;

    const char *name;
    MorphType type;
    MorphWrite write;
    Field field;
};

class MorphProperties
{
public:
    // Every property in alphabetical order of name, the order in which they are saved.
    static std::span<const MorphProperty> all();
    // Case-insensitive; nullptr for a name the display does not have.
    static const MorphProperty *find(QStringView name);

    // Reads text into the property's field; on failure leaves the field alone and says why.
    static bool parse(const MorphProperty &property, const QString &text, MorphSettings &into,
                      QString *error = nullptr);
    static QString format(const MorphProperty &property, const MorphSettings &from);
    static bool isDefault(const MorphProperty &property, const MorphSettings &settings);
    // Whether the property holds the same value in both; floats bit for bit.
    static bool same(const MorphProperty &property, const MorphSettings &a, const MorphSettings &b);
};

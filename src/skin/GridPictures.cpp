#include "skin/GridPictures.h"

#include "skin/Fonts.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/PicturePainting.h"
#include "skin/TCoHStyle.h"

#include <QPainterPath>

#include <array>
#include <cmath>
#include <optional>

namespace vt {
namespace {

constexpr int PowerWidth = 185;
constexpr int PowerHeight = 50;
constexpr int SlotSide = 25;
constexpr int DetailSide = 27;
constexpr int SymbolSide = 17;
constexpr int IconSide = 21;
constexpr int CaptionWidth = 154;
constexpr int CaptionHeight = 12;
constexpr int NumberLimit = 999;

enum class Look { CoH, CoV, Both };

// The left and right tones of a look; the mixed look runs from blue to red.
std::pair<StylePalette, StylePalette> LookPalettes(Look look) {
    const StylePalette blue = PaletteOf(clCoH);
    const StylePalette red = PaletteOf(clCoV);
    if (look == Look::CoV) return {red, red};
    if (look == Look::Both) return {blue, red};
    return {blue, blue};
}

QLinearGradient Across(double width, const QColor& left, const QColor& right) {
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    return g;
}

// ---- power pictures --------------------------------------------------------

QImage PowerBackground(Look look) {
    const auto [left, right] = LookPalettes(look);
    QImage image = Canvas(PowerWidth, PowerHeight);
    QPainter painter(&image);
    Smooth(painter);

    // The tile: a deep body lit from the top, a bright rim. The rows above and
    // below it stay clear, so the grid shows between the rows of powers and the
    // set captions sit in that gap.
    const QRectF tile(0.5, 2.5, PowerWidth - 1, PowerHeight - 5);
    QLinearGradient body(0, 0, 0, PowerHeight);
    body.setColorAt(0, Mix(Mix(left.Base, right.Base, 0.5), Qt::black, 0.25));
    body.setColorAt(1, Mix(Mix(left.Deep, right.Deep, 0.5), Qt::black, 0.3));
    painter.setBrush(body);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(tile, 7, 7);
    if (look == Look::Both) { // tint the halves
        QLinearGradient tint =
            Across(PowerWidth, QColor(left.Base.red(), left.Base.green(), left.Base.blue(), 90),
                   QColor(right.Base.red(), right.Base.green(), right.Base.blue(), 90));
        painter.setBrush(tint);
        painter.drawRoundedRect(tile, 7, 7);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(Across(PowerWidth, left.Light, right.Light)), 1));
    painter.drawRoundedRect(tile, 7, 7);

    // The name plate behind the caption, dark so the bright text reads.
    painter.setPen(QPen(QBrush(Across(PowerWidth, left.Base, right.Base)), 1));
    painter.setBrush(QColor(6, 8, 16));
    painter.drawRoundedRect(QRectF(24.5, 6.5, 156, 13), 4, 4);

    // The recess the six slots sit in.
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawRoundedRect(QRectF(26.5, 18.5, 151, 26), 12.5, 12.5);

    // The icon's socket.
    painter.setBrush(Qt::black);
    painter.setPen(QPen(left.Light, 1.2));
    painter.drawEllipse(QPointF(14.5, 17.5), 11.5, 11.5);
    return image;
}

// Initials of a power's name, leaving out a bracketed archetype ("Dull Pain
// (Tanker)" is "DP").
QString Initials(const QString& text) {
    QString name = text;
    const qsizetype open = name.indexOf(u'(');
    const qsizetype close = name.lastIndexOf(u')');
    if (open >= 0 && close > open) name.remove(open, close - open + 1);
    QString initials;
    bool wordStart = true;
    for (const QChar c : name) {
        if (c.isSpace() || c == u'-') {
            wordStart = true;
            continue;
        }
        if (wordStart && c.isLetterOrNumber()) initials += c.toUpper();
        wordStart = false;
        if (initials.size() == 2) break;
    }
    return initials;
}

QImage PowerIcon(int key, const QString& caption) {
    QImage image = Canvas(IconSide, IconSide);
    QPainter painter(&image);
    Smooth(painter);
    const QColor hue = SpreadHue(key, 170, 235);
    const QPointF centre(IconSide / 2.0, IconSide / 2.0);
    QRadialGradient disc(centre - QPointF(3, 3), IconSide * 0.75);
    disc.setColorAt(0, Mix(hue, Qt::white, 0.45));
    disc.setColorAt(0.6, hue);
    disc.setColorAt(1, Scaled(hue, 0.45));
    painter.setBrush(disc);
    painter.setPen(QPen(Mix(hue, Qt::white, 0.6), 1));
    painter.drawEllipse(centre, 9.5, 9.5);
    const QString mark = caption.isEmpty() ? QString::number(key) : Initials(caption);
    painter.setFont(FittedFont(mark, 17, 10, 7, true));
    ShadowedText(painter, QRectF(0, 0, IconSide, IconSide), Qt::AlignCenter, mark, Qt::white,
                 QColor(0, 0, 0, 170));
    return image;
}

QImage PowerCaption(int key, const QString& caption) {
    const QString text = caption.isEmpty() ? QStringLiteral("Power %1").arg(key) : caption;
    QImage image = Canvas(CaptionWidth, CaptionHeight);
    QPainter painter(&image);
    Smooth(painter);
    painter.setFont(FittedFont(text, CaptionWidth - 2, 11, 9, true));
    painter.setPen(QColor(255, 244, 208));
    painter.drawText(QRectF(1, -1, CaptionWidth - 1, CaptionHeight + 2), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    return image;
}

// ---- slot bases ------------------------------------------------------------

// Science, Magic, Natural, Mutant, Technology.
QColor OriginColour(int origin) {
    static const std::array<QColor, 6> colours = {QColor(200, 200, 210), QColor(70, 200, 255),
                                                  QColor(178, 96, 255),  QColor(96, 214, 72),
                                                  QColor(250, 220, 50),  QColor(255, 140, 56)};
    return colours[static_cast<std::size_t>(origin >= 1 && origin <= 5 ? origin : 0)];
}

// Hamidon, Eden, Sewer.
QColor FamilyColour(int family) {
    static const std::array<QColor, 4> colours = {QColor(120, 230, 150), QColor(150, 240, 80),
                                                  QColor(230, 160, 60), QColor(60, 210, 190)};
    return colours[static_cast<std::size_t>(family >= 1 && family <= 3 ? family : 0)];
}

const QColor TrainingColour(196, 200, 210);
const QColor InventionColour(255, 180, 40);

enum class Grade { Empty, TO, DO, SO, HO, IO };

struct BaseSpec {
    Grade grade = Grade::Empty;
    int variant = 0; // origin or family
    Look look = Look::CoH;
};

void DarkCentre(QPainter& painter, QPointF centre, double radius, const QColor& tint) {
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, Mix(tint, Qt::black, 0.82));
    fill.setColorAt(1, Mix(tint, Qt::black, 0.93));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, radius, radius);
}

void Ring(QPainter& painter, QPointF centre, double radius, const QColor& colour, double width) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width));
    painter.drawEllipse(centre, radius, radius);
}

// The dark plate at the bottom of a filled slot that the level number sits on.
void NumberPlate(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 215));
    painter.drawRoundedRect(QRectF(6, 17.2, 13, 7.6), 3, 3);
}

QImage SlotBase(const BaseSpec& kind, int side, bool withPlate = false) {
    QImage image = Canvas(side, side);
    QPainter painter(&image);
    Smooth(painter);
    const double scale = side / double(SlotSide);
    painter.scale(scale, scale);
    const QPointF centre(12.5, 12.5);
    switch (kind.grade) {
    case Grade::Empty: {
        const auto [left, right] = LookPalettes(kind.look);
        DarkCentre(painter, centre, 11, Mix(left.Base, right.Base, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(Across(SlotSide, left.Light, right.Light)), 1.4));
        painter.drawEllipse(centre, 10.8, 10.8);
        painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
        painter.drawEllipse(centre, 9.4, 9.4);
        break;
    }
    case Grade::TO:
        DarkCentre(painter, centre, 11.5, TrainingColour);
        Ring(painter, centre, 10.8, TrainingColour, 1.6);
        break;
    case Grade::DO: {
        const QColor origin = OriginColour(kind.variant);
        DarkCentre(painter, centre, 11.5, origin);
        const QRectF box(centre.x() - 10.8, centre.y() - 10.8, 21.6, 21.6);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(origin, 2.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(box, 90 * 16, 180 * 16);
        painter.setPen(QPen(TrainingColour, 2.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(box, 270 * 16, 180 * 16);
        break;
    }
    case Grade::SO: {
        const QColor origin = OriginColour(kind.variant);
        DarkCentre(painter, centre, 11.5, origin);
        Ring(painter, centre, 10.6, origin, 2.6);
        Ring(painter, centre, 8.6, Scaled(origin, 0.45), 1);
        break;
    }
    case Grade::HO: {
        const QColor family = FamilyColour(kind.variant);
        DarkCentre(painter, centre, 11.5, family);
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const double angle = (60.0 * i + 30.0) * M_PI / 180.0;
            hexagon << centre + QPointF(11.2 * std::cos(angle), 11.2 * std::sin(angle));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(family, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolygon(hexagon);
        break;
    }
    case Grade::IO:
        DarkCentre(painter, centre, 11.5, InventionColour);
        Ring(painter, centre, 10.8, InventionColour, 2);
        Ring(painter, centre, 8.4, QColor(255, 110, 30), 1);
        break;
    }
    if (withPlate && kind.grade != Grade::Empty) NumberPlate(painter);
    return image;
}

// ---- symbols ---------------------------------------------------------------

QColor ClassColour(int enhClass) {
    static const std::array<QColor, 8> colours = {
        QColor(200, 200, 200), QColor(255, 214, 64), QColor(96, 232, 110),  QColor(80, 200, 255),
        QColor(150, 150, 255), QColor(255, 150, 60), QColor(236, 100, 224), QColor(255, 88, 80)};
    return colours[static_cast<std::size_t>(enhClass >= 1 && enhClass <= 7 ? enhClass : 0)];
}

QLinearGradient Lit(const QColor& colour) {
    QLinearGradient g(0, 0, 0, SymbolSide);
    g.setColorAt(0, Mix(colour, Qt::white, 0.35));
    g.setColorAt(1, Scaled(colour, 0.7));
    return g;
}

// Symbols are drawn smaller and raised inside a slot, where the level number
// takes the bottom rows.
void Place(QPainter& painter, bool inSlot) {
    if (!inSlot) return;
    constexpr double scale = 0.74;
    painter.translate(SymbolSide * (1 - scale) / 2, 0.2);
    painter.scale(scale, scale);
}

QImage ClassSymbol(int enhClass, bool inSlot) {
    QImage image = Canvas(SymbolSide, SymbolSide);
    QPainter painter(&image);
    Smooth(painter);
    Place(painter, inSlot);
    const QColor colour = ClassColour(enhClass);
    const QPointF c(8.5, 8.5);
    switch (enhClass) {
    case 1: // accuracy: cross-hairs
        Ring(painter, c, 5.6, colour, 1.6);
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(8.5, 0.5), QPointF(8.5, 5));
        painter.drawLine(QPointF(8.5, 12), QPointF(8.5, 16.5));
        painter.drawLine(QPointF(0.5, 8.5), QPointF(5, 8.5));
        painter.drawLine(QPointF(12, 8.5), QPointF(16.5, 8.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(c, 1.4, 1.4);
        break;
    case 2: { // heal: a cross
        QPainterPath cross;
        cross.addRoundedRect(QRectF(6, 1.5, 5, 14), 1.2, 1.2);
        cross.addRoundedRect(QRectF(1.5, 6, 14, 5), 1.2, 1.2);
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 0.8));
        painter.setBrush(Lit(colour));
        painter.drawPath(cross.simplified());
        break;
    }
    case 3: // recharge: a clock face
        Ring(painter, c, 6.6, colour, 1.5);
        painter.setPen(QPen(Mix(colour, Qt::white, 0.4), 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c, QPointF(8.5, 4));
        painter.drawLine(c, QPointF(12, 10));
        break;
    case 4: { // defence: a shield
        QPainterPath shield;
        shield.moveTo(2.5, 2.5);
        shield.lineTo(14.5, 2.5);
        shield.lineTo(14.5, 8);
        shield.cubicTo(14.5, 12, 11, 14.5, 8.5, 15.8);
        shield.cubicTo(6, 14.5, 2.5, 12, 2.5, 8);
        shield.closeSubpath();
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 1));
        painter.setBrush(Lit(colour));
        painter.drawPath(shield);
        painter.setPen(QPen(Scaled(colour, 0.4), 1.2));
        painter.drawLine(QPointF(8.5, 4.5), QPointF(8.5, 13.5));
        break;
    }
    case 5: { // resistance: an armour plate
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const double angle = (60.0 * i - 90.0) * M_PI / 180.0;
            hexagon << c + QPointF(7.4 * std::cos(angle), 7.4 * std::sin(angle));
        }
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 1));
        painter.setBrush(Lit(colour));
        painter.drawPolygon(hexagon);
        painter.setBrush(Scaled(colour, 0.35));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(c, 2.6, 2.6);
        break;
    }
    case 6: { // fear: a warning sign
        const QPolygonF sign({QPointF(8.5, 1.2), QPointF(16, 15.2), QPointF(1, 15.2)});
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Lit(colour));
        painter.drawPolygon(sign);
        painter.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8.5, 6), QPointF(8.5, 10.2));
        painter.drawPoint(QPointF(8.5, 13));
        break;
    }
    case 7: { // to-hit debuff: an eye struck through
        QPainterPath eye;
        eye.moveTo(1, 8.5);
        eye.quadTo(8.5, 1.5, 16, 8.5);
        eye.quadTo(8.5, 15.5, 1, 8.5);
        painter.setPen(QPen(colour, 1.4));
        painter.setBrush(Scaled(colour, 0.3));
        painter.drawPath(eye);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Mix(colour, Qt::white, 0.3));
        painter.drawEllipse(c, 2.6, 2.6);
        painter.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, 15), QPointF(14, 2));
        break;
    }
    default:
        break;
    }
    return image;
}

// Named invention sets: a cut gem, each set its own colour.
QImage SetGem(int set, bool inSlot) {
    QImage image = Canvas(SymbolSide, SymbolSide);
    QPainter painter(&image);
    Smooth(painter);
    Place(painter, inSlot);
    const QColor hue = SpreadHue(set, 180, 245);
    const QPolygonF gem({QPointF(5, 1.5), QPointF(12, 1.5), QPointF(16, 6), QPointF(8.5, 16), QPointF(1, 6)});
    painter.setPen(QPen(Mix(hue, Qt::white, 0.55), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Lit(hue));
    painter.drawPolygon(gem);
    painter.setPen(QPen(Mix(hue, Qt::white, 0.7), 0.8));
    painter.drawLine(QPointF(1, 6), QPointF(16, 6));
    painter.drawLine(QPointF(5, 1.5), QPointF(6.5, 6));
    painter.drawLine(QPointF(12, 1.5), QPointF(10.5, 6));
    painter.drawLine(QPointF(6.5, 6), QPointF(8.5, 16));
    painter.drawLine(QPointF(10.5, 6), QPointF(8.5, 16));
    return image;
}

// Hamidon, Eden and Sewer pieces: a nucleus, a crystal, a drop.
QImage FamilySymbol(int family) {
    QImage image = Canvas(SymbolSide, SymbolSide);
    QPainter painter(&image);
    Smooth(painter);
    const QColor colour = FamilyColour(family);
    const QPointF c(8.5, 8.5);
    if (family == 1) {
        painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            painter.drawLine(c + QPointF(5 * std::cos(a), 5 * std::sin(a)),
                             c + QPointF(7.6 * std::cos(a), 7.6 * std::sin(a)));
        }
        QRadialGradient core(c - QPointF(1.5, 1.5), 6);
        core.setColorAt(0, Mix(colour, Qt::white, 0.6));
        core.setColorAt(1, Scaled(colour, 0.6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(core);
        painter.drawEllipse(c, 4.6, 4.6);
    } else if (family == 2) {
        const QPolygonF crystal({QPointF(8.5, 0.8), QPointF(14.5, 5), QPointF(14.5, 12), QPointF(8.5, 16.2),
                                 QPointF(2.5, 12), QPointF(2.5, 5)});
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 1));
        painter.setBrush(Lit(colour));
        painter.drawPolygon(crystal);
        painter.setPen(QPen(Scaled(colour, 0.45), 1));
        painter.drawLine(QPointF(8.5, 0.8), QPointF(8.5, 16.2));
        painter.drawLine(QPointF(2.5, 5), QPointF(14.5, 12));
    } else {
        QPainterPath drop;
        drop.moveTo(8.5, 1);
        drop.cubicTo(12, 6, 14.5, 8.5, 14.5, 11);
        drop.arcTo(QRectF(2.5, 5, 12, 11.5), 0, -180);
        drop.cubicTo(2.5, 8.5, 5, 6, 8.5, 1);
        painter.setPen(QPen(Mix(colour, Qt::white, 0.5), 1));
        painter.setBrush(Lit(colour));
        painter.drawPath(drop);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(QPointF(6.5, 10.5), 1.4, 2);
    }
    return image;
}

QImage LevelNumber(int level) {
    QImage image = Canvas(13, 8);
    QPainter painter(&image);
    Smooth(painter);
    painter.setFont(PictureFont(9, true));
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRectF(0, -1, 13, 10), Qt::AlignHCenter | Qt::AlignBottom, QString::number(level));
    return image;
}

QImage UniqueStar() {
    QImage image = Canvas(12, 12);
    QPainter painter(&image);
    Smooth(painter);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 5.8 : 2.5;
        const double angle = (-90.0 + 36.0 * i) * M_PI / 180.0;
        star << QPointF(6 + radius * std::cos(angle), 6.4 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(255, 150, 20), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 222, 40));
    painter.drawPolygon(star);
    return image;
}

QImage SetMarker(bool on) {
    QImage image = Canvas(28, 18);
    QPainter painter(&image);
    Smooth(painter);
    QLinearGradient fill(0, 0, 0, 18);
    fill.setColorAt(0, on ? QColor(60, 196, 84) : QColor(58, 60, 68));
    fill.setColorAt(1, on ? QColor(12, 88, 28) : QColor(20, 21, 26));
    painter.setBrush(fill);
    painter.setPen(QPen(on ? QColor(170, 255, 170) : QColor(112, 116, 128), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 17), 4, 4);
    painter.setFont(PictureFont(9, true));
    ShadowedText(painter, QRectF(0, 0, 28, 18), Qt::AlignCenter, QStringLiteral("SET"),
                 on ? QColor(255, 255, 255) : QColor(150, 154, 166));
    return image;
}

// ---- tray ------------------------------------------------------------------

// The yellow ring of a chosen tray icon: a soft glow under a bright line.
void SelectionRing(QPainter& painter) {
    painter.setPen(QPen(QColor(255, 200, 60, 110), 3));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 22, 22), 5, 5);
    painter.setPen(QPen(QColor(255, 226, 110), 1.4));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 22, 22), 5, 5);
}

QImage SelectionFrame(bool on) {
    QImage image = Canvas(SlotSide, SlotSide);
    QPainter painter(&image);
    Smooth(painter);
    painter.setBrush(Qt::black);
    if (on) {
        SelectionRing(painter);
    } else {
        painter.setPen(QPen(QColor(92, 98, 112), 1));
        painter.drawRoundedRect(QRectF(1.5, 1.5, 22, 22), 5, 5);
    }
    return image;
}

const std::array<const char*, 6> GradeCodes = {"", "TO", "DO", "SO", "HO", "IO"};

BaseSpec GradeBase(int grade, int origin) {
    switch (grade) {
    case 1:
        return {Grade::TO, 0, Look::CoH};
    case 2:
        return {Grade::DO, origin, Look::CoH};
    case 3:
        return {Grade::SO, origin, Look::CoH};
    case 4:
        return {Grade::HO, 1, Look::CoH};
    default:
        return {Grade::IO, 0, Look::CoH};
    }
}

QImage GradeIcon(int grade, int origin, bool on) {
    QImage image = SlotBase(GradeBase(grade, origin), SlotSide);
    QPainter painter(&image);
    Smooth(painter);
    painter.setFont(PictureFont(9, true));
    ShadowedText(painter, QRectF(0, 0, SlotSide, SlotSide), Qt::AlignCenter,
                 QLatin1String(GradeCodes[static_cast<std::size_t>(grade)]), QColor(255, 255, 255));
    // The chosen grade wears the class row's ring; the others are dimmed.
    if (on) {
        painter.setBrush(Qt::NoBrush);
        SelectionRing(painter);
    }
    painter.end();
    if (!on) DarkenPicture(image);
    return image;
}

QImage LevelIcon(int n, bool on) {
    const bool wide = n == 4;
    const QSize size = wide ? QSize(26, 46) : QSize(22, 22);
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    Smooth(painter);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, on ? QColor(255, 220, 100) : QColor(46, 50, 62));
    fill.setColorAt(1, on ? QColor(196, 124, 16) : QColor(16, 18, 24));
    painter.setBrush(fill);
    painter.setPen(QPen(on ? QColor(255, 244, 190) : QColor(96, 102, 118), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    const int relative = n - 4;
    const QString text =
        (relative < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(relative));
    painter.setFont(PictureFont(wide ? 12 : 10, true));
    painter.setPen(on ? QColor(30, 16, 0) : QColor(206, 210, 222));
    painter.drawText(QRectF(0, 0, size.width(), size.height()), Qt::AlignCenter, text);
    return image;
}

std::optional<Look> LookOfName(const QString& name, const QString& suffix) {
    if (name == QLatin1String("coh") + suffix) return Look::CoH;
    if (name == QLatin1String("cov") + suffix) return Look::CoV;
    if (name == QLatin1String("both") + suffix) return Look::Both;
    return {};
}

// On/Off + "Origin" + o + "EnhPower" + n, or On/Off + "EnhPower" + n.
QImage GradeIconPicture(const QString& name) {
    const bool on = name.startsWith(QLatin1String("on"));
    if (!on && !name.startsWith(QLatin1String("off"))) return {};
    const QString rest = name.mid(on ? 2 : 3);
    if (auto n = NumberAfter(rest, QStringLiteral("enhpower"), 5)) return GradeIcon(*n, 1, on);
    // "origin" o "enhpower" n, o and n 1..5
    if (auto o = NumberAfter(rest.left(7), QStringLiteral("origin"), 5))
        if (auto n = NumberAfter(rest.mid(7), QStringLiteral("enhpower"), 5)) return GradeIcon(*n, *o, on);
    if (auto n = NumberAfter(rest, QStringLiteral("enhlevel"), 7)) return LevelIcon(*n, on);
    return {};
}

// "TOOrigin", "DOOrigin3", ... and the larger "EnhSOOrigin3" of the details.
QImage OriginPicture(const QString& name) {
    const bool detail = name.startsWith(QLatin1String("enh"));
    const QString rest = detail ? name.mid(3) : name;
    const int side = detail ? DetailSide : SlotSide;
    const bool plate = !detail;
    if (rest == QLatin1String("toorigin")) return SlotBase({Grade::TO, 0, Look::CoH}, side, plate);
    if (rest == QLatin1String("ioorigin")) return SlotBase({Grade::IO, 0, Look::CoH}, side, plate);
    if (detail && rest == QLatin1String("hoorigin")) return SlotBase({Grade::HO, 1, Look::CoH}, side);
    if (auto o = NumberAfter(rest, QStringLiteral("doorigin"), 5))
        return SlotBase({Grade::DO, *o, Look::CoH}, side, plate);
    if (auto o = NumberAfter(rest, QStringLiteral("soorigin"), 5))
        return SlotBase({Grade::SO, *o, Look::CoH}, side, plate);
    if (!detail)
        if (auto f = NumberAfter(rest, QStringLiteral("hoorigin"), 3))
            return SlotBase({Grade::HO, *f, Look::CoH}, side, plate);
    return {};
}

} // namespace

QImage GridPicture(const QString& name, const PictureLibrary& library) {
    if (auto look = LookOfName(name, QStringLiteral("power"))) return PowerBackground(*look);
    if (auto look = LookOfName(name, QStringLiteral("slot")))
        return SlotBase({Grade::Empty, 0, *look}, SlotSide);
    if (auto key = NumberAfter(name, QStringLiteral("iconon"), NumberLimit))
        return PowerIcon(*key, library.Caption(QStringLiteral("pwr") + QString::number(*key)));
    if (auto key = NumberAfter(name, QStringLiteral("pwr"), NumberLimit))
        return PowerCaption(*key, library.Caption(name));
    if (auto c = NumberAfter(name, QStringLiteral("enh"), 7)) return ClassSymbol(*c, true);
    if (auto c = NumberAfter(name, QStringLiteral("enhtype"), 7)) return ClassSymbol(*c, false);
    if (auto s = NumberAfter(name, QStringLiteral("ioenh"), NumberLimit)) return SetGem(*s, true);
    if (auto s = NumberAfter(name, QStringLiteral("iosel"), NumberLimit)) return SetGem(*s, false);
    if (auto f = NumberAfter(name, QStringLiteral("hosel"), 3)) return FamilySymbol(*f);
    if (auto level = NumberAfter(name, QStringLiteral("no"), 99)) return LevelNumber(*level);
    if (name == QLatin1String("uniquestar")) return UniqueStar();
    if (name == QLatin1String("ioseton")) return SetMarker(true);
    if (name == QLatin1String("iosetoff")) return SetMarker(false);
    if (name == QLatin1String("selon")) return SelectionFrame(true);
    if (name == QLatin1String("seloff")) return SelectionFrame(false);
    if (QImage origin = OriginPicture(name); !origin.isNull()) return origin;
    return GradeIconPicture(name);
}

} // namespace vt

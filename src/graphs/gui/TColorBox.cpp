/*
 * Fills a combo box with the listed colours, each item carrying its colour as item data, so
 * selection and lookup go through findData and currentData. A colour that is not listed is
 * appended when it is set and named by PylColorName.
 */
#include "graphs/gui/TColorBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

struct TListedColor {
    TPylColor color;
    const char* name;
};

// Standard colours in the order of the platform's colour lists, then the extended ones.
constexpr TListedColor kListed[TColorBox::ListedColorCount] = {
    {PylColors::Black, "Black"}, {PylColors::Maroon, "Maroon"},   {PylColors::Green, "Green"},
    {PylColors::Olive, "Olive"}, {PylColors::Navy, "Navy"},       {PylColors::Purple, "Purple"},
    {PylColors::Teal, "Teal"},   {PylColors::Gray, "Gray"},       {PylColors::Silver, "Silver"},
    {PylColors::Red, "Red"},     {PylColors::Lime, "Lime"},       {PylColors::Yellow, "Yellow"},
    {PylColors::Blue, "Blue"},   {PylColors::Fuchsia, "Fuchsia"}, {PylColors::Aqua, "Aqua"},
    {PylColors::White, "White"}, {0xC0DCC0, "MoneyGreen"},        {0xF0CAA6, "SkyBlue"},
    {0xF0FBFF, "Cream"},         {0xA4A0A0, "MedGray"},
};

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const TListedColor& c : kListed)
        addItem(Swatch(c.color), QString::fromLatin1(c.name), c.color);
    setCurrentIndex(0);
}

TPylColor TColorBox::Color() const
{
    // With no selection, as in an empty box or at index -1, black is returned instead of an
    // invalid value.
    return currentIndex() >= 0 ? static_cast<TPylColor>(currentData().toInt()) : PylColors::Black;
}

void TColorBox::SetColor(TPylColor color)
{
    // Colours are matched by item data, and an unlisted colour is appended only once. For example,
    // a chart colour missing from the list becomes item 20, right after the 20 listed colours, and
    // setting it again finds that item.
    int index = findData(color);
    if (index < 0) {
        addItem(Swatch(color), ColorName(color), color);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TColorBox::SetColorIndex(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

QString TColorBox::ColorName(TPylColor color)
{
    for (const TListedColor& c : kListed)
        if (c.color == color)
            return QString::fromLatin1(c.name);
    return PylColorName(color);
}

QIcon TColorBox::Swatch(TPylColor color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(PylToQColor(color));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    // The outline lies one pixel inside the 16 by 12 pixmap, so a white swatch still shows its
    // edge.
    p.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

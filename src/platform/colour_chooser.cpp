/*
 * Asks for a colour through the Qt dialog, or through a replacement function when one is set, and
 * converts between QColor and colour words.
 */
#include "platform/colour_chooser.h"

#include <QColorDialog>

namespace {

ColourChooserAnswer& Override() {
    static ColourChooserAnswer answer;
    return answer;
}

QColor FromWord(uint32_t word) {
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

uint32_t ToWord(const QColor& colour) {
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

} // namespace

std::optional<uint32_t> ChooseColour(QWidget* owner, uint32_t initial) {
    if (Override()) {
        return Override()(initial);
    }
    QColor chosen = QColorDialog::getColor(FromWord(initial), owner);
    // getColor reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return ToWord(chosen);
}

void OverrideColourChooser(ColourChooserAnswer answer) {
    Override() = std::move(answer);
}

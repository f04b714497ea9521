/*
 * Lets the user edit a working copy of the syntax colours, next to an untouched copy of the
 * starting ones. Begin fills both, the colour buttons and Restore change only the working copy,
 * and OK compares the two to choose the end code. The rows are painted by the dialog itself, and
 * their places are derived from the geometry of the buttons beside them, so the buttons must exist
 * before any row is laid out. EditEditorColours writes the result back only after an accepted run.
 */
#include "editor/text_colour_dlg.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <cstdio>

#include "editor/formula_edit.h"
#include "help/caption_help.h"
#include "help/help_topics.h"
#include "platform/colour_chooser.h"
#include "platform/message_box.h"
#include "store/dialog_units_dlg.h"
#include "store/editor_colours.h"
#include "ui/bevel_frame.h"

namespace {

// Places in dialog units.
constexpr QSize kDialogSize(228, 130);
constexpr int kColourButtonX = 151;
constexpr int kColourButtonTop = 7;
constexpr int kColourButtonStep = 17;
constexpr QSize kPushButtonSize(38, 15);
constexpr QPoint kOkPlace(183, 82);
constexpr QPoint kCancelPlace(183, 32);
constexpr QPoint kRestorePlace(183, 57);

constexpr int kNameLeft = 16;

constexpr const char kRestoreQuestion[] = "Restore to default colors?";

// One index selects a category's name, its colour and its button, so the two counts have to agree.
static_assert(kColourCategoryCount == kSyntaxColourCount);

// The sixteen colours a 16-colour face may use.
const QColor kFaceGrey(192, 192, 192);
const QColor kFaceShadow(128, 128, 128);

// A small painter's palette: four coloured dots on a white board outlined in black.
void DrawPalette(QPainter& p, QPoint at) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The one-pixel outline adds to the given size, so the board covers 12 by 10 pixels.
    p.drawRect(at.x(), at.y(), 11, 9);
    const QColor dots[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 128, 0),
                           QColor(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        // The dots form a two by two grid: i = 3 gives column 1 and row 1, so its dot starts 7
        // pixels right of and 6 below the corner.
        p.fillRect(at.x() + 2 + (i % 2) * 5, at.y() + 2 + (i / 2) * 4, 3, 2, dots[i]);
    }
}

// The face of a colour button, raised, or sunken with the picture moved one pixel.
QPixmap ColourButtonFace(bool pressed) {
    QPixmap face(CTextColourDlg::kFaceSize, CTextColourDlg::kFaceSize);
    face.fill(kFaceGrey);
    QPainter p(&face);
    // Swapping the light and dark edges is what turns the raised bevel into a sunken one.
    QColor light = pressed ? Qt::black : Qt::white;
    QColor dark = pressed ? Qt::white : Qt::black;
    DrawBevelFrame(p, face.rect(), light, dark);
    DrawBevelFrame(p, face.rect().adjusted(1, 1, -1, -1), kFaceGrey,
                   pressed ? kFaceGrey : kFaceShadow);
    int shift = pressed ? 1 : 0;
    // Unpressed, the 12 by 10 picture sits centred in the 20-pixel face, with 4 pixels free at
    // each side and 5 above and below.
    DrawPalette(p, QPoint(4 + shift, 5 + shift));
    return face;
}

// A button drawn only by its two faces, sized to them.
class CFaceButton : public QAbstractButton {
public:
    CFaceButton(QPixmap up, QPixmap down, QWidget* parent)
        : QAbstractButton(parent), up(std::move(up)), down(std::move(down)) {
        // The parameter `up` hides the member and has already been moved from, so the size must be
        // read through this->up.
        setFixedSize(this->up.size());
        // The button is reached with the Tab key; a click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override { return up.size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, isDown() ? down : up);
    }

private:
    QPixmap up;
    QPixmap down;
};

} // namespace

CTextColourDlg::CTextColourDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Text color options"));
    // Converting through the dialog's font ties the size and all the button places below to the
    // same units.
    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogSize));

    QPixmap up = ColourButtonFace(false);
    QPixmap down = ColourButtonFace(true);
    for (int i = 0; i < kSyntaxColourCount; ++i) {
        auto* button = new CFaceButton(up, down, this);
        // This text is not visible, because CFaceButton paints nothing but its pixmaps.
        button->setText(QStringLiteral("x"));
        button->setObjectName(QString::number(kFirstColourButtonId + i));
        button->move(units.Point({kColourButtonX, kColourButtonTop + i * kColourButtonStep}));
        // The index is captured by value, so each button keeps its own category after the loop has
        // moved on.
        connect(button, &QAbstractButton::clicked, this, [this, i] { PickColour(i); });
        colourButtons[i] = button;
    }
    auto makeButton = [this, &units](const char* caption, int id, QPoint place) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::number(id));
        button->setGeometry(QRect(units.Point(place), units.Size(kPushButtonSize)));
        return button;
    };
    okButton = makeButton("OK", kOkId, kOkPlace);
    cancelButton = makeButton("Cancel", kCancelId, kCancelPlace);
    restoreButton = makeButton("Restore", kRestoreId, kRestorePlace);
    // Enter presses OK unless another push button has the focus.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &CTextColourDlg::FinishOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(restoreButton, &QPushButton::clicked, this, &CTextColourDlg::Restore);

    InstallCaptionHelp(this, kTextColourHelpPage);
}

// With a null pointer the previous starting colours stay in force, which are the defaults on a
// fresh dialog. The working copy is reset in either case, so edits from an earlier run do not
// carry over.
void CTextColourDlg::Begin(const TextColours* editorColours) {
    if (editorColours != nullptr) {
        initialColours = *editorColours;
    }
    colours = initialColours;
    update();
}

int CTextColourDlg::Run(const TextColours* editorColours) {
    Begin(editorColours);
    return exec();
}

// The lowest byte is red, so the word 0x000080FF reads "FF 80 00". The text takes eight characters
// and its terminator, well within the buffer.
QString CTextColourDlg::HexText(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", unsigned(word & 0xFF),
                  unsigned((word >> 8) & 0xFF), unsigned((word >> 16) & 0xFF));
    return QString::fromLatin1(text);
}

// name from the left margin to m1, swatch from m1 to m2 - 4, hex text from m2 + 4 to 10 pixels
// before the button
CTextColourDlg::RowRects CTextColourDlg::RowLayout(int category) const {
    QRect client = rect();
    QRect button = colourButtons[category]->geometry();
    int top = button.top() + 2;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A button 20 pixels high
    // with its top at 100 gives the range 102 to 118, which is 16 rows of pixels.
    int bottom = button.bottom() + 1 - 2; // exclusive, as the button's own bottom edge
    int a = client.left() + kNameLeft;
    int z = button.left() - 10;
    // With a = 16 and z = 216, m1 is 110 and m2 is 163: the name covers 16 to 109, the swatch 110
    // to 158 and the hex text 167 to 215.
    int m1 = (a + z) / 2 - 6;
    int m2 = (m1 + z) / 2;
    auto span = [top, bottom](int left, int right) {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    // The strip has the button's full height and starts at the dialog's edge, so it encloses the
    // three areas but stops just short of the button.
    QRect strip(QPoint(client.left(), button.top()), QPoint(button.left() - 1, button.bottom()));
    return {span(a, m1), span(m1, m2 - 4), span(m2 + 4, z), strip};
}

void CTextColourDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    for (int i = 0; i < kSyntaxColourCount; ++i) {
        PaintRow(painter, i);
    }
}

void CTextColourDlg::PaintRow(QPainter& painter, int category) {
    RowRects row = RowLayout(category);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(row.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromLatin1(kColourCategoryNames[category].data(),
                                         qsizetype(kColourCategoryNames[category].size())));
    // a raised frame, and a sunken one inside it
    painter.fillRect(row.swatch, ColourFromWord(colours[category]));
    DrawBevelFrame(painter, row.swatch, Qt::white, Qt::black);
    // The colours are swapped against the outer frame, one pixel further in, which makes the inner
    // edge look sunken.
    DrawBevelFrame(painter, row.swatch.adjusted(1, 1, -1, -1), Qt::black, Qt::white);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(row.hex, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     HexText(colours[category]));
}

// a colour that differs from the row's own is taken and its row painted again at once
void CTextColourDlg::PickColour(int category) {
    std::optional<uint32_t> chosen = ChooseColour(this, colours[category]);
    if (!chosen || *chosen == colours[category]) {
        return;
    }
    colours[category] = *chosen;
    repaint(RowLayout(category).strip);
}

void CTextColourDlg::Restore() {
    if (ShowMessage(this, kRestoreQuestion, MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    // The starting colours are left alone, so Cancel still discards the restore, and OK accepts it
    // only if the defaults differ from what the dialog began with.
    colours = kDefaultSyntaxColours;
    repaint();
}

// nothing changed: the dialog ends just as Cancel ends it
void CTextColourDlg::FinishOk() {
    // Values are compared rather than edits tracked, so a colour changed and then changed back
    // counts as unchanged.
    if (colours == initialColours) {
        reject();
    } else {
        accept();
    }
}

bool EditEditorColours(QWidget* owner, CFormulaEdit& editor) {
    CTextColourDlg dialog(owner);
    // Rejected covers both Cancel and an OK without changes; the editor is not touched in either
    // case.
    if (dialog.Run(&editor.Colours()) == QDialog::Rejected) {
        return false;
    }
    editor.SetColours(dialog.Colours());
    return true;
}

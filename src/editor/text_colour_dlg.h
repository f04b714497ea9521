#pragma once

#include <QDialog>
#include <QRect>
#include <array>

#include "editor/formula_painter.h"

class CFormulaEdit;
class QAbstractButton;
class QPushButton;

// "Text color options": the seven colours of the formula editor's syntax colouring, one row per
// category with its name, a swatch and the colour's red, green and blue bytes, and beside each row
// a button that opens the colour chooser. The dialog edits a copy; the caller takes the result.
class CTextColourDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFirstColourButtonId = 1027; // one button per category, in order
    static constexpr int kOkId = 1005;
    static constexpr int kCancelId = 1006;
    static constexpr int kRestoreId = 1007;
    static constexpr int kFaceSize = 20; // the buttons' faces are 20 x 20 pixels

    explicit CTextColourDlg(QWidget* parent = nullptr);

    // Takes the editor's colours and runs the dialog modally; the end code (Accepted only when a
    // colour changed).
    int Run(const TextColours* editorColours);
    // Takes the starting colours without running; Run does this first.
    void Begin(const TextColours* editorColours);

    const TextColours& Colours() const { return colours; }
    const TextColours& InitialColours() const { return initialColours; }

    QAbstractButton* ColourButton(int category) const { return colourButtons[category]; }
    QPushButton* OkButton() const { return okButton; }
    QPushButton* CancelButton() const { return cancelButton; }
    QPushButton* RestoreButton() const { return restoreButton; }

    // Where a category's row draws its name, swatch and hex text, in client coordinates.
    struct RowRects {
        QRect name;
        QRect swatch;
        QRect hex;
        QRect strip; // what a new colour of this row repaints
    };
    RowRects RowLayout(int category) const;

    // "%02X %02X %02X" of the red, green and blue bytes of a colour word.
    static QString HexText(uint32_t word);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickColour(int category);
    void Restore();
    void FinishOk();
    void PaintRow(QPainter& painter, int category);

    TextColours initialColours = kDefaultSyntaxColours;
    TextColours colours = kDefaultSyntaxColours;
    std::array<QAbstractButton*, kSyntaxColourCount> colourButtons{};
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* restoreButton;
};

// The "Text colors" command: runs the dialog on the editor's colours and, unless it ended as
// Cancel, copies its colours into the editor and repaints it. True when the colours changed.
bool EditEditorColours(QWidget* owner, CFormulaEdit& editor);

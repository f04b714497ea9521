#pragma once

#include <QWidget>
#include <string>

class CFormulaView;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The editor's small find bar: a search text, Next, Previous and "Match case". A find selects the
// hit in the editor and brings it into view, wrapping around the ends of the text. Escape hides
// the bar and gives the editor the focus again.
class CFindBar : public QWidget {
    Q_OBJECT

public:
    CFindBar(CFormulaView& view, QWidget* parent);

    // Shows the bar with the search text selected, ready for typing.
    void Open();
    // Hides the bar and gives the editor the focus again.
    void Close();
    // False, with the selection unchanged, when the text does not hold the search text.
    bool FindNext();
    bool FindPrevious();

    QLineEdit* SearchEdit() const { return search; }
    QCheckBox* MatchCaseBox() const { return matchCase; }
    int PreferredHeight() const;

signals:
    // The bar was hidden: its place belongs to the editor again.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Find(bool forward);

    CFormulaView& view;
    QLineEdit* search;
    QPushButton* next;
    QPushButton* previous;
    QCheckBox* matchCase;
};

// Offset of the nearest occurrence of `needle` in `text` after `from` (forward) or before it,
// wrapping around; npos when there is none. Without matchCase ASCII letters compare alike.
std::size_t FindWrapped(const std::string& text, const std::string& needle, std::size_t from,
                        bool forward, bool matchCase);

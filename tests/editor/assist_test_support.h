/*
 * Gives the keyword assist tests a real window to type into and short ways to read back what the
 * editor, the keyword list and the signature tip show. Open must have returned true before the
 * other non-static members are used, because it fills in the view, list and tip pointers last.
 * After that, keys go to the view, and the results are read from the model, the list and the tip.
 */
#pragma once

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <string>

#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "editor/keyword_assist.h"
#include "editor/keyword_list.h"
#include "editor/signature_tip.h"
#include "editor_test_support.h"
#include "engine/keyword_table.h"

// A shown, active window holding one formula editor with the keyword lists loaded and the focus
// in its view; F2 is answered by recording the word instead of opening help.
struct AssistWindow {
    // Owns the editor through Qt's parent chain, so the raw pointers below die with it.
    std::unique_ptr<QWidget> window;
    CFormulaEdit* edit = nullptr;
    CFormulaView* view = nullptr;
    CKeywordAssist* assist = nullptr;
    CKeywordList* list = nullptr;
    CSignatureTip* tip = nullptr;
    std::vector<std::string> helpWords;

    bool Open(QSize size = {420, 260}) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new CFormulaEdit;
        layout->addWidget(edit);
        edit->LoadKeywords(g_keywordTable);
        window->resize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return false;
        }
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            return false;
        }
        view = edit->View();
        assist = edit->Assist();
        list = assist->List();
        tip = assist->Tip();
        // The callback captures `this`, so the struct must stay where it is once Open has run.
        assist->SetKeywordHelp([this](const std::string& word) { helpWords.push_back(word); });
        view->setFocus();
        // Focus may arrive only after events are processed, so the result is waited for rather
        // than read at once.
        return QTest::qWaitFor([this] { return view->hasFocus(); });
    }

    void Type(const char* text) { QTest::keyClicks(view, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, key, modifiers);
    }
    std::string Text() const { return edit->GetText(); }
    TextPos Caret() const { return view->Model().Caret(); }

    // The cell of a text position on the screen.
    QPoint ScreenCell(TextPos pos) const {
        return view->viewport()->mapToGlobal(view->CellOf(pos));
    }

    // Scans the table in order and gives the first match, or -1 when the name is absent.
    static int IndexOf(const char* name) {
        for (int32_t i = 0; i < g_keywordTable.count; ++i) {
            if (std::string(g_keywordTable.entries[i]->name) == name) {
                return i;
            }
        }
        return -1;
    }
    std::string SelectedName() const {
        const KeywordEntry* entry = list->SelectedEntry();
        return entry != nullptr ? entry->name : "";
    }
    // An empty string stands both for a hidden tip and for one without an entry.
    std::string HintName() const {
        return tip->IsShown() && tip->Entry() != nullptr ? tip->Entry()->name : "";
    }
};

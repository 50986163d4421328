#pragma once

#include <QString>
#include <functional>

#include "worksheets/gui/TPylForm.h"

class TAziFrame;

// How the desktop creates a kind of document window and what it asks of it.
// Each document window class registers one; the desktop then writes the
// window's record (its TPylForm::SaveToStream) when the window exists and
// HasRecord allows, and on loading creates the window with Create and lets
// it read its record (TPylForm::LoadFromStream). The status window is
// built in; the data editor, notepad, graph and results windows register
// themselves.
struct TDesktopWindowClass {
    TWindowKind Kind = TWindowKind::None;
    // Creates the window, registers it with the workspace and shows it in
    // the document area (TAziFrame::AddDocumentWindow). text is the
    // window's creation text: the notepad's title text, empty for the
    // others.
    std::function<TPylForm*(TAziFrame& frame, const QString& text)> Create;
    // Whether the record is written (results: a current sheet exists;
    // graphs: a current graph exists). Absent: always.
    std::function<bool(const TPylForm& window)> HasRecord;
    // Results sheets or graph pages the record holds. Absent: 0.
    std::function<int(const TPylForm& window)> PageCount;

    // Registers (or replaces) the class of a kind; Unregister removes it.
    static void Register(const TDesktopWindowClass& windowClass);
    static void Unregister(TWindowKind kind);
    // nullptr when no class of that kind is registered.
    static const TDesktopWindowClass* Find(TWindowKind kind);
};

#pragma once

class QWidget;

// The program's main window, over which message boxes and dialogs are centred;
// nullptr before it exists and after it is gone.
QWidget* MainForm();
void SetMainForm(QWidget* form);

// Moves a top-level widget of its current size over the centre of the main
// window (CenterOnMainForm), or of the screen when there is no main window.
void CenterWidgetOnMainForm(QWidget* widget);

#include "shell/gui/TAziWorkspace.h"

#include "model/TAzi2Dat.h"

TAziWorkspace::TAziWorkspace() = default;
TAziWorkspace::~TAziWorkspace() = default;

void TAziWorkspace::SetDataSet(std::unique_ptr<TAzi2Dat> data)
{
    dataSet_ = std::move(data);
}

std::unique_ptr<TAzi2Dat> TAziWorkspace::TakeDataSet()
{
    return std::move(dataSet_);
}

TWindowKind TAziWorkspace::KindOf(const TPylForm* window) const
{
    if (!window)
        return TWindowKind::None;
    if (window == Notepad)
        return TWindowKind::Notepad;
    if (window == GraphWin)
        return TWindowKind::GraphWindow;
    if (window == ResultsWin)
        return TWindowKind::ResultsWindow;
    if (window == DataEditor)
        return TWindowKind::DataEditor;
    if (window == StatusWin)
        return TWindowKind::StatusWindow;
    return TWindowKind::None;
}

void TAziWorkspace::SetWindow(TWindowKind kind, TPylForm* window)
{
    switch (kind) {
        case TWindowKind::StatusWindow:
            StatusWin = window;
            break;
        case TWindowKind::DataEditor:
            DataEditor = window;
            break;
        case TWindowKind::ResultsWindow:
            ResultsWin = window;
            break;
        case TWindowKind::GraphWindow:
            GraphWin = window;
            break;
        case TWindowKind::Notepad:
            Notepad = window;
            break;
        case TWindowKind::None:
            break;
    }
}

TPylForm* TAziWorkspace::Window(TWindowKind kind) const
{
    switch (kind) {
        case TWindowKind::StatusWindow:
            return StatusWin;
        case TWindowKind::DataEditor:
            return DataEditor;
        case TWindowKind::ResultsWindow:
            return ResultsWin;
        case TWindowKind::GraphWindow:
            return GraphWin;
        case TWindowKind::Notepad:
            return Notepad;
        case TWindowKind::None:
            break;
    }
    return nullptr;
}

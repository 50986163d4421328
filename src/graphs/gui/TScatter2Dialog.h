#pragma once

#include "graphs/gui/TBaseGraphDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TPylScatterChart;

// "Two Sample Plots": the scatter plot of two variables (circular or linear) or the Q-Q plot
// of two circular samples, with 0-360 scaling of circular axes (scatter plot only), reversed
// axes and the symbol size. No Options page and no legend title. Settings of section
// "ScatterGraph".
//
// OK needs two ticked variables, or one with a subgroup variable for the Q-Q plot (its two
// samples are then two subgroups).
//
// Use: TScatter2Dialog dlg(data) for a new plot, or dlg(data, &chart) to edit a
// TAziScatterChart or a Q-Q plot's TPylUniformChart (the graph type is then fixed); exec();
// then ApplyTwoSampleSettings(chart), giving the page the caption it returns unless that is
// empty. When editing, ReverseChanged tells whether the axes are to be exchanged.
class TScatter2Dialog : public TBaseGraphDialog {
    Q_OBJECT
public:
    static constexpr int MainHelpTopic = 60000;
    // Ids of GraphType.
    enum { kScatterplot = 0, kQQPlot = 1 };

    explicit TScatter2Dialog(TAzi2Dat& data, TPylScatterChart* chart = nullptr,
                             QWidget* parent = nullptr);

    bool IsQQPlot() const;
    // Whether ReverseXY differs from its state when the dialog opened.
    bool ReverseChanged() const;
    // Applies the choices and returns "Scatterplot" or "Q-Q Plot", or an empty text when the
    // chart has a GraphName of its own. A scatter plot (TAziScatterChart) gets the 0-360
    // scaling and axes labelled by its variable types; a Q-Q plot (TPylUniformChart) the Q-Q
    // kind without extension.
    QString ApplyTwoSampleSettings(TPylScatterChart& chart) const;

    int HelpTopicOfPage() const override;

    QGroupBox* GraphTypeBox = nullptr;
    QButtonGroup* GraphType = nullptr;
    QCheckBox* Scale360 = nullptr;
    QCheckBox* ReverseXY = nullptr;
    QLabel* SymbSizeLabel = nullptr;
    QSpinBox* SymbSize = nullptr;

public slots:
    void accept() override;
    void GraphTypeClick();

protected:
    void SaveOptions() override;

private:
    bool FReverseAtStart = false;
};

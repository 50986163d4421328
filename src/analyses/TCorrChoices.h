#pragma once

// The choices of the Correlations dialog; settings section "PairwiseTests".
struct TCorrChoices {
    // Circular-linear instead of circular-circular.
    bool CircLin = false;
    // Jackknifed probabilities of the circular-circular correlation.
    bool Jackknife = false;

    // From "CircCirc", "CircLin" and "CircCircProb".
    static TCorrChoices Load();
    void Save() const;
};
